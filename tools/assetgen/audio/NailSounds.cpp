// SPDX-License-Identifier: MIT
#include "tools/assetgen/audio/NailSounds.h"

#include <algorithm>
#include <string>

#include "tools/assetgen/audio/Effects.h"

namespace assetgen {

namespace {

// nailLine numbers these from 1 in this order, so the greeting must stay first and the three lines
// of praise after it.
constexpr const char* kNailLines[kNailLineCount] = {
    "Let's paint your nails!",
    "Beautiful nails!",
    "So shiny!",
    "Perfect manicure!",
};

}  // namespace

// Nothing is rendered here: each entry pairs a file path with a function that makes the sound when
// it is called, and none of them uses the render context.
std::vector<SoundRecipe> nailEffects() {
    std::vector<SoundRecipe> all;
    all.push_back(
        {"sfx/map/nails.mp3", SoundKind::Effect, [](const RenderContext&) { return sfx::makeupJingle(); }});
    all.push_back(
        {"sfx/nails/file.mp3", SoundKind::Loop, [](const RenderContext&) { return sfx::scrubLoop(); }});
    all.push_back(
        {"sfx/nails/bubbles.mp3", SoundKind::Loop, [](const RenderContext&) { return sfx::foamLoop(); }});
    all.push_back(
        {"sfx/nails/dryer.mp3", SoundKind::Loop, [](const RenderContext&) { return sfx::steamLoop(); }});
    return all;
}

const char* nailLine(int n) {
    // n must be 1 to kNailLineCount and is not checked; 1 reads entry 0, the greeting.
    return kNailLines[n - 1];
}

}  // namespace assetgen
