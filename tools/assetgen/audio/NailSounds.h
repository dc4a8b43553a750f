// The nail station's sounds: its map jingle, the file, the soak bowl's
// bubbles, the dryer's air and the helper's lines.
#pragma once

#include <vector>

#include "tools/assetgen/audio/SoundCatalogue.h"

namespace assetgen {

/// The recipes of "sfx/nails/..." and "sfx/map/nails.mp3"; the helper speaks with `helper`.
std::vector<SoundRecipe> nailSounds(const SpeakingVoice& helper);

}  // namespace assetgen
