#pragma once
// The unit file the unit-file targets edit (see EditedFile.h): presets 1, 2
// and 20 used with the factory default, the others empty; preset 2's InB
// holds 100 coefficients. Edited are the marker, the header, each preset
// image and line end, and each coefficient area and its count.

#include "EditedFile.h"

#include "model/LUnitControl.h"
#include "model/UnitFile.h"

#include <memory>

namespace qxfuzz {

inline std::size_t unitBlockAt(int k)
{
    return qx::kUnitFileHeaderEnd + qx::kPresetBlockSize * static_cast<std::size_t>(k);
}

inline Bytes validUnitFile()
{
    LUnitControl unit;
    unit.LoadFactoryDefault();
    qx::MemoryHeader header{};
    std::array<qx::StoredPresetImage, qx::kStoredPresetCount> images{};
    std::array<bool, qx::kStoredPresetCount> used{};
    std::array<qx::Bytes, qx::kStoredPresetCount> fir;
    auto coefficients = std::make_unique<qx::FirBuffers>(qx::unitImpulseBuffers());
    for (int s = 0; s < 100; ++s)
        (*coefficients)[1][static_cast<std::size_t>(s)] = 0.01F * static_cast<float>(s % 7) - 0.02F;
    for (int k : {0, 1, 19}) {
        auto& image = images[static_cast<std::size_t>(k)];
        image[0] = static_cast<std::uint8_t>(k + 1);
        std::copy_n(unit.record().begin(), image.size() - 1, image.begin() + 1);
        qx::FirCounts counts{};
        if (k == 1) {
            qx::writeWord(std::span(image).subspan(1), qx::rec::firCount(1), 100);
            counts[1] = 100;
        }
        used[static_cast<std::size_t>(k)] = true;
        fir[static_cast<std::size_t>(k)] =
            qx::encodeFirImage(k == 1 ? *coefficients : qx::unitImpulseBuffers(), counts);
    }
    return qx::encodeUnitFile({header, images, used, fir});
}

inline FileLayout unitFileLayout()
{
    FileLayout l;
    l.markerSize = qx::kFileMarkerSize;
    l.parts.push_back({qx::kFileMarkerSize, qx::kMemoryHeaderSize});
    for (int k = 0; k < qx::kStoredPresetCount; ++k) {
        l.parts.push_back({unitBlockAt(k), qx::kStoredPresetImageSize});
        l.parts.push_back({unitBlockAt(k) + qx::kPresetBlockSize - 2, 2});
        for (int c = 0; c < qx::kChannelCount; ++c) {
            l.areas.push_back(unitBlockAt(k) + qx::kStoredPresetImageSize +
                              qx::kFirAreaSize * static_cast<std::size_t>(c));
            l.countFields.push_back(unitBlockAt(k) + 1 + qx::rec::firCount(c));
        }
    }
    return l;
}

// The file, made once.
inline EditedFile& unitFileInput()
{
    static EditedFile file(validUnitFile(), unitFileLayout(), 4096);
    return file;
}

} // namespace qxfuzz
