#include "tools/assetgen/audio/NailSounds.h"

#include <algorithm>
#include <string>

#include "tools/assetgen/audio/Effects.h"

namespace assetgen {

namespace {

// 1 greets on entry; 2 to 4 praise the dried nails.
constexpr const char* kNailLines[4] = {
    "Let's paint your nails!",
    "Beautiful nails!",
    "So shiny!",
    "Perfect manicure!",
};

}  // namespace

std::vector<SoundRecipe> nailSounds(const SpeakingVoice& helper) {
    std::vector<SoundRecipe> all;
    all.push_back(
        {"sfx/map/nails.mp3", SoundKind::Effect, [](const RenderContext&) { return sfx::makeupJingle(); }});
    all.push_back(
        {"sfx/nails/file.mp3", SoundKind::Loop, [](const RenderContext&) { return sfx::scrubLoop(); }});
    all.push_back(
        {"sfx/nails/bubbles.mp3", SoundKind::Loop, [](const RenderContext&) { return sfx::foamLoop(); }});
    all.push_back(
        {"sfx/nails/dryer.mp3", SoundKind::Loop, [](const RenderContext&) { return sfx::steamLoop(); }});
    for (int i = 0; i < 4; ++i) {
        const std::string line = kNailLines[i];
        const bool praise = i > 0;
        const uint64_t seed = 800 + uint64_t(i);
        all.push_back({"sfx/nails/" + std::to_string(i + 1) + ".mp3", SoundKind::Voice,
                       [line, helper, praise, seed](const RenderContext& context) {
                           Sound s = speak(line, helper, context.scratch, context.labels);
                           if (!praise) return s;
                           Sound sparkle = sfx::praiseTwinkle(seed);
                           Sound both(std::max(s.seconds(), sparkle.seconds()), 1);
                           both.mix(s, 0.0);
                           both.mix(sparkle, 0.0, 0.22);
                           both.fadeTail(0.15);
                           both.normalizeLoudness(Sound::kLoudnessTarget, Sound::kPeakCeiling);
                           return both;
                       },
                       helper.synthesiser == Synthesiser::Hmm ? line : std::string()});
    }
    return all;
}

}  // namespace assetgen
