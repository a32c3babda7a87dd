/*
 * Builds, checks and reads preset files: a marker, the record's preset parameter slice, the FIR
 * coefficient image and a closing CR LF. Encoding copies the parameter slice out of a UnitRecord
 * and has encodeFirImage write the coefficients straight into the file buffer. Every reader goes
 * through checkPresetFile first, so exact size, marker and field ranges are settled before any
 * caller's record or buffers change. decodePresetFile copies the checked parts out, while
 * takePresetFile writes them into a live record and buffers. openPresetFile and savePresetFile
 * wrap these with the file store's limited read and replacing write.
 */
#include "model/PresetFile.h"

#include "model/RecordRanges.h"

#include <algorithm>
#include <string>
#include <utility>

namespace qx {

bool hasFileMarker(std::span<const std::uint8_t> file)
{
    // The size test runs first, so std::equal never reads past a short span. Each marker char is
    // cast to an unsigned byte, so the match does not depend on whether char is signed.
    return file.size() >= kFileMarkerSize &&
           std::equal(kFileMarker.begin(), kFileMarker.end(), file.begin(),
                      [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
}

namespace {

// Precondition: the file holds at least the marker plus the parameters. The exact-size test in
// checkPresetFile guarantees that for every caller here.
std::span<const std::uint8_t, rec::kPresetParamsSize> parametersOf(std::span<const std::uint8_t> file)
{
    return file.subspan(kFileMarkerSize).first<rec::kPresetParamsSize>();
}

// The image starts after the marker and the parameters (16 + 1244 = 1260 in the layout) and runs
// for kFirImageSize bytes.
std::span<const std::uint8_t, kFirImageSize> firImageOf(std::span<const std::uint8_t> file)
{
    return file.subspan(kFileMarkerSize + rec::kPresetParamsSize).first<kFirImageSize>();
}

} // namespace

// Only the preset slice of the record is overwritten. Bytes before kPresetParamsStart and past its
// end keep their values, and that is how a file merges into the live record.
void applyPresetParameters(UnitRecord& record,
                           std::span<const std::uint8_t, rec::kPresetParamsSize> parameters)
{
    std::copy(parameters.begin(), parameters.end(), record.begin() + rec::kPresetParamsStart);
}

// The image is encoded in place: no copy of it.
Bytes encodePresetFileWithoutEnd(const UnitRecord& record, const FirBuffers& buffers)
{
    Bytes file;
    file.reserve(kPresetFileSize); // room for the end a complete file takes
    // The buffer is resized to its final length before any copy. The marker, the parameters and
    // the image span are then written in place; nothing is appended.
    file.resize(kFileMarkerSize + rec::kPresetParamsSize + kFirImageSize);
    std::copy(kFileMarker.begin(), kFileMarker.end(), file.begin());
    const auto params = std::span(record).subspan(rec::kPresetParamsStart, rec::kPresetParamsSize);
    std::copy(params.begin(), params.end(), file.begin() + kFileMarkerSize);
    // The record supplies the per-channel coefficient counts that encodeFirImage writes. The span
    // covers exactly the file's image region.
    encodeFirImage(buffers, firCountsOf(record),
                   std::span(file).subspan(kFileMarkerSize + rec::kPresetParamsSize).first<kFirImageSize>());
    return file;
}

Bytes encodePresetFile(const UnitRecord& record, const FirBuffers& buffers)
{
    Bytes file = encodePresetFileWithoutEnd(record, buffers);
    file.push_back('\r');
    file.push_back('\n');
    return file;
}

FileResult checkPresetFile(std::span<const std::uint8_t> file)
{
    // The exact size is kPresetFileSize (99566 bytes), so any extra or missing byte refuses the
    // file. The two closing bytes are counted, but their values are never checked.
    if (file.size() != kPresetFileSize) {
        return {FileStatus::WrongSize, kFileErrorText,
                "preset file of " + std::to_string(file.size()) + " bytes"};
    }
    if (!hasFileMarker(file)) {
        return {FileStatus::BadMarker, kFileErrorText, "preset file without its marker"};
    }
    // The check runs on a zeroed scratch record that holds only the file's parameters, so a
    // refusal leaves the caller's record alone. The zero bytes outside the slice never exceed a
    // range that starts at 0.
    UnitRecord record{};
    applyPresetParameters(record, parametersOf(file));
    if (const auto wrong = firstFieldOutOfRange(record)) {
        return {FileStatus::OutOfRange, kFileErrorText, "preset file: " + describe(*wrong)};
    }
    return {};
}

PresetFileDecode decodePresetFile(std::span<const std::uint8_t> file)
{
    // On refusal the contents stay default-built, with all-zero parameters and an empty image.
    PresetFileDecode decode{checkPresetFile(file), {}};
    if (decode.result.ok()) {
        const auto params = parametersOf(file);
        std::copy(params.begin(), params.end(), decode.contents.parameters.begin());
        const auto image = firImageOf(file);
        decode.contents.firImage.assign(image.begin(), image.end());
    }
    return decode;
}

// Read straight from the file's bytes: no copy of the coefficient image.
PresetFileTake takePresetFile(std::span<const std::uint8_t> file, UnitRecord& record, FirBuffers& buffers)
{
    PresetFileTake take{checkPresetFile(file), {}};
    if (take.result.ok()) {
        applyPresetParameters(record, parametersOf(file));
        // The parameters are applied before the image is read. firReads reports, per channel, how
        // that channel's coefficients were taken.
        take.firReads = readFirImage(firImageOf(file), buffers);
    }
    return take;
}

PresetFileTake openPresetFile(const std::filesystem::path& path, UnitRecord& record, FirBuffers& buffers)
{
    // The read is capped at the preset file size. A read failure is returned unchanged, and
    // neither the record nor the buffers are touched.
    FileRead read = readFileLimited(path, kPresetFileSize);
    if (!read.result.ok()) {
        return {std::move(read.result), {}};
    }
    return takePresetFile(read.bytes, record, buffers);
}

FileResult savePresetFile(const std::filesystem::path& path, const UnitRecord& record,
                          const FirBuffers& buffers)
{
    return writeFileReplacing(path, encodePresetFile(record, buffers));
}

std::filesystem::path presetFileName(const std::filesystem::path& chosen)
{
    return nameWithExtension(chosen, "prs");
}

} // namespace qx
