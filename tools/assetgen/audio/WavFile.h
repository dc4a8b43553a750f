// SPDX-License-Identifier: MIT
// 16-bit PCM WAV files: written as the encoder's input, read back from the
// speech synthesiser.
#pragma once

#include <filesystem>

#include "tools/assetgen/audio/Sound.h"

namespace assetgen {

/// Writes `sound` as 16-bit PCM at Sound::kRate; throws on an I/O failure.
void writeWav(const std::filesystem::path& path, const Sound& sound);

/// Reads a 16-bit PCM WAV (any rate, mono or stereo) as a mono sound resampled
/// to Sound::kRate * `speedUp`'s inverse: played at kRate it sounds `speedUp`
/// times faster and higher. Throws when the file is not such a WAV.
Sound readWavMono(const std::filesystem::path& path, double speedUp = 1.0);

}  // namespace assetgen
