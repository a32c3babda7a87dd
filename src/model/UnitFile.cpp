/*
 * Builds a unit file from its parts and checks one read from disk. The check tests size and marker
 * first, then the parameter ranges of every used preset. A decoded file keeps the whole byte
 * buffer and a copy of its memory header. openUnitFile joins reading, checking and decoding, and
 * writes its output only on success.
 */
#include "model/UnitFile.h"

#include "model/RecordRanges.h"

#include <algorithm>
#include <string>
#include <utility>

namespace qx {

namespace {

void appendFirImage(Bytes& file, const Bytes& image)
{
    // A short image is padded with 0xFF and a long one is cut, so every block keeps its size. For
    // example, a 100-byte image gives those 100 bytes, then kFirImageSize - 100 bytes of 0xFF.
    const std::size_t used = std::min(image.size(), kFirImageSize);
    file.insert(file.end(), image.begin(), image.begin() + static_cast<std::ptrdiff_t>(used));
    file.insert(file.end(), kFirImageSize - used, std::uint8_t{0xFF});
}

FileResult refused(FileStatus status, std::string detail)
{
    return {status, kUnitFileErrorText, std::move(detail)};
}

} // namespace

Bytes encodeUnitFile(const UnitFileParts& parts)
{
    Bytes file(kFileMarker.begin(), kFileMarker.end());
    file.reserve(kUnitFileSize);
    file.insert(file.end(), parts.header.begin(), parts.header.end());
    for (std::size_t k = 0; k < kStoredPresetCount; ++k) {
        if (parts.presetUsed[k]) {
            file.insert(file.end(), parts.presetImages[k].begin(), parts.presetImages[k].end());
        } else {
            // An unused slot is all 'd', so its byte 1 is not 0xFF, and unitFileBlockUsed later
            // reads it as empty.
            file.insert(file.end(), kStoredPresetImageSize, kEmptyPresetByte);
        }
        appendFirImage(file, parts.firImages[k]);
        file.push_back('\r');
        file.push_back('\n');
    }
    return file;
}

FileResult checkUnitFile(std::span<const std::uint8_t> file)
{
    // Size is checked first, because every block span taken below relies on the file being exactly
    // kUnitFileSize long.
    if (file.size() != kUnitFileSize) {
        return refused(FileStatus::WrongSize, "unit file of " + std::to_string(file.size()) + " bytes");
    }
    if (!hasFileMarker(file)) {
        return refused(FileStatus::BadMarker, "unit file without its marker");
    }
    // The presets a download sends: their images are record bytes 0-1244
    // behind the preset-number byte.
    for (int k = 0; k < kStoredPresetCount; ++k) {
        const auto block = unitFileBlock(file, k);
        if (!unitFileBlockUsed(block)) {
            continue;
        }
        if (const auto wrong = firstFieldOutOfRange(block.subspan(1, kStoredPresetImageSize - 1))) {
            // Stops at the first field out of range and names the preset counted from 1.
            return refused(FileStatus::OutOfRange, "unit file preset " + std::to_string(k + 1) + ": " + describe(*wrong));
        }
    }
    return {};
}

UnitFileDecode decodeUnitFile(Bytes file)
{
    UnitFileDecode decode{checkUnitFile(file), {}};
    if (decode.result.ok()) {
        // The header sits right behind the marker. It is copied before the buffer is moved into
        // the contents.
        const auto header = std::span(file).subspan(kFileMarkerSize, kMemoryHeaderSize);
        std::copy(header.begin(), header.end(), decode.contents.header.begin());
        decode.contents.file = std::move(file);
    }
    return decode;
}

FileResult openUnitFile(const std::filesystem::path& path, UnitFileContents& into)
{
    FileRead read = readFileLimited(path, kUnitFileSize);
    if (!read.result.ok()) {
        return {read.result.status, kUnitFileErrorText, std::move(read.result.detail)};
    }
    UnitFileDecode decode = decodeUnitFile(std::move(read.bytes));
    if (decode.result.ok()) {
        into = std::move(decode.contents);
    }
    return std::move(decode.result);
}

std::filesystem::path unitFileName(const std::filesystem::path& chosen)
{
    return nameWithExtension(chosen, "unt");
}

} // namespace qx
