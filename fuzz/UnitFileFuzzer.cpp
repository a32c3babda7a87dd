// The unit file reader: a file is accepted or refused with a reason; every
// preset block of an accepted one gives coefficient counts and coefficients
// within their limits.
//
// The input edits a valid file of the full size (UnitFileInput.h). Only the
// blocks an input edits are read again: the others are the valid file's,
// read once. The download of a file is the model_unit_download target.

#include "FuzzInput.h"
#include "UnitFileInput.h"

#include <cmath>
#include <memory>

namespace {

void checkBlock(std::span<const std::uint8_t, qx::kPresetBlockSize> block)
{
    static const auto buffers = std::make_unique<qx::FirBuffers>();
    const auto image = block.first<qx::kStoredPresetImageSize>();
    for (int count : qx::firCountsOf(image.subspan(1)))
        qxfuzz::check(count >= 0 && count <= qx::kFirSlots, "coefficient counts are within the area");
    const auto reads =
        qx::readFirImage(block.subspan<qx::kStoredPresetImageSize, qx::kFirImageSize>(), *buffers);
    for (std::size_t c = 0; c < qx::kChannelCount; ++c) {
        if (reads[c].kind != qx::FirAreaKind::Coefficients) {
            qxfuzz::check((*buffers)[c] == qx::unitImpulse(), "a refused area reads as a unit impulse");
            continue;
        }
        for (float v : (*buffers)[c])
            qxfuzz::check(std::isfinite(v) && std::abs(v) <= qx::kFirCoefficientLimit,
                          "coefficients are within the limit");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qxfuzz::EditedFile& file = qxfuzz::unitFileInput();
    static const bool validRead = [&file] {
        for (int k = 0; k < qx::kStoredPresetCount; ++k)
            checkBlock(qx::unitFileBlock(file.bytes(), k));
        return true;
    }();
    (void)validRead;
    const qxfuzz::RestoreWhenDone restore{file};

    qxfuzz::InputReader in(data, size);
    file.take(in);
    const std::span<const std::uint8_t> bytes = file.bytes();
    const qx::FileResult result = qx::checkUnitFile(bytes);
    if (!result.ok()) {
        qxfuzz::check(!result.textId.empty(), "a refused file says why");
        return 0;
    }
    for (int k = 0; k < qx::kStoredPresetCount; ++k)
        if (file.edited(qxfuzz::unitBlockAt(k), qx::kPresetBlockSize))
            checkBlock(qx::unitFileBlock(bytes, k));
    return 0;
}
