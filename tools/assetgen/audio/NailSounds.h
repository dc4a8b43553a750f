// SPDX-License-Identifier: MIT
// The nail station's sounds: its map jingle, the file, the soak bowl's
// bubbles, the dryer's air, and the words of the helper's lines (spoken
// with the salon's voices like every other line).
#pragma once

#include <vector>

#include "tools/assetgen/audio/SoundCatalogue.h"

namespace assetgen {

/// The station's effects and loops: "sfx/map/nails.mp3" and the tools' sounds.
std::vector<SoundRecipe> nailEffects();

/// The helper's lines "sfx/nails/1.mp3" to "4.mp3": 1 greets on entry, 2 to 4
/// praise the dried nails.
inline constexpr int kNailLineCount = 4;
const char* nailLine(int n);

}  // namespace assetgen
