// SPDX-License-Identifier: MIT
#include "tools/assetgen/audio/SoundCatalogue.h"

#include <algorithm>
#include <string>

#include "tools/assetgen/art/scenery/Cast.h"
#include "tools/assetgen/audio/Effects.h"
#include "tools/assetgen/audio/Music.h"
#include "tools/assetgen/audio/NailSounds.h"
#include "tools/assetgen/audio/Speech.h"
#include "tools/assetgen/audio/WavFile.h"

namespace assetgen {

namespace {

// --- Voices ---

// Every character speaks with a neural voice of her or his own: the mean
// pitches stand 2.3 semitones apart for the women, 2.6 for the men (whose
// lines' measured means wander further from the aim), so no two characters
// can be taken for each other. The girls and the helper come from the two female
// voices, their formants moved up a little (a shorter throat sounds younger
// without the chipmunk of a faster playback); the men come from the male
// voice, each with his own pitch, throat and pace. A build without the model
// hub speaks with the packaged voices: festival's HMM voice "slt" for the
// women (its pitch moved without its formants), flite's "rms" and "awb" for
// the men, set apart by a slight speed-up.
struct Character {
    NeuralVoice neural;
    SpeakingVoice fallback;
};

constexpr const char* kWoman = "en_US-ljspeech-medium";
constexpr const char* kYoungWoman = "en_GB-cori-high";
constexpr const char* kMan = "en_US-john-medium";

// The salon's cheerful helper who greets each station and praises the picks.
constexpr NeuralVoice kHelperVoice{kYoungWoman, 200, 0.5, 1.0};
constexpr Character kHelper{kHelperVoice, {Synthesiser::Hmm, "", 265, 0.92, 1.0}};
constexpr Character kHelperDress{kHelperVoice, {Synthesiser::Hmm, "", 285, 0.92, 1.0}};
// The man dress-up room's voice.
constexpr Character kPartner{{kMan, 114, 0.0, 1.0}, {Synthesiser::Flite, "rms", 0, 0.95, 1.04}};

// The four girls of the home screen say their names, and the four men of the
// carousel theirs when they come to the front; the names are those on their signs.
struct Introduction {
    const char* greeting;
    Character who;
};
constexpr Introduction kGirls[4] = {
    {"Hi! I'm", {{kWoman, 229, 2.0, 0.95}, {Synthesiser::Hmm, "", 250, 0.92, 1.0}}},
    {"Hello! I'm", {{kYoungWoman, 261, 2.5, 1.0}, {Synthesiser::Hmm, "", 225, 0.95, 1.0}}},
    {"Hi there! I'm", {{kWoman, 298, 2.5, 1.05}, {Synthesiser::Hmm, "", 205, 0.97, 1.0}}},
    {"Hey! I'm", {{kYoungWoman, 345, 3.0, 0.92}, {Synthesiser::Hmm, "", 275, 0.9, 1.0}}},
};
constexpr Introduction kMen[4] = {
    {"Hey! I'm", {{kMan, 132, 0.5, 0.95}, {Synthesiser::Flite, "rms", 0, 0.95, 1.0}}},
    {"Hi! I'm", {{kMan, 98, -1.0, 1.1}, {Synthesiser::Flite, "awb", 0, 0.95, 1.0}}},
    {"Hello! I'm", {{kMan, 153, 1.0, 0.9}, {Synthesiser::Flite, "rms", 0, 0.92, 1.1}}},
    {"Hi there! I'm", {{kMan, 84, -1.5, 1.15}, {Synthesiser::Flite, "awb", 0, 0.92, 1.08}}},
};

std::string introduce(const Introduction& who, const char* name) {
    return std::string(who.greeting) + " " + name + "!";
}

constexpr const char* kSpaLines[11] = {
    "Welcome to the spa!",        // 1: entering
    "So bubbly!",                 // 2: the sponge's foam reaches the face
    "Squeaky clean!",             // 3: the shower is put down
    "Wow!",                       // 4
    "A cool face mask!",          // 5: the mask brush reaches the face
    "Perfect skin!",              // 6: the last spot is gone
    "Let's fix those eyebrows!",  // 7: the tweezers are first picked up
    "Beautiful!",                 // 8
    "Yay!",                       // 9
    "Cucumbers! So fresh!",       // 10: the first cucumber slice
    "So soft and smooth!",        // 11: the cream is on
};
constexpr const char* kMakeupLines[13] = {
    "Let's do your makeup!",  // 1: entering; 2 to 12 praise every third pick
    "Wow!",
    "Beautiful!",
    "Yay!",
    "Gorgeous!",
    "So pretty!",
    "Amazing!",
    "I love it!",
    "Lovely!",
    "Fantastic!",
    "Perfect!",
    "Stunning!",
    "Super!",
};
constexpr const char* kDressLines[11] = {
    "Let's find a pretty outfit!",  // 1: entering; 2 to 11 praise every third pick
    "Wow!",
    "So cute!",
    "Beautiful!",
    "I love it!",
    "Gorgeous!",
    "Yay!",
    "Fabulous!",
    "So stylish!",
    "Pretty!",
    "Amazing!",
};
constexpr const char* kManLines[5] = {
    "Time to look sharp!",  // 1: entering; 2 to 5 every third pick
    "Cool!",
    "Awesome!",
    "Nice choice!",
    "Looking good!",
};

/// How a line ends: a greeting and "Wow!" lift, praise settles.
Ending endingOf(const std::string& line, bool praise) {
    if (line == "Wow!") return Ending::Rise;
    return praise ? Ending::Fall : Ending::Level;
}

/// A spoken line; praise (`twinkle`) gets a little sparkle under the voice.
SoundRecipe voice(std::string path, std::string line, const Character& who, Ending ending, bool twinkle,
                  uint64_t seed) {
    std::string hmmLine = who.fallback.synthesiser == Synthesiser::Hmm ? line : std::string();
    NeuralLine neural{line, who.neural, ending};
    return {std::move(path), SoundKind::Voice,
            [neural, fallback = who.fallback, twinkle, seed](const RenderContext& context) {
                Sound s = context.neural ? levelNeuralLine(readWavMono(context.neural->wavOf(neural)))
                                         : speak(neural.text, fallback, context.scratch, context.labels);
                if (twinkle) {
                    Sound sparkle = sfx::praiseTwinkle(seed);
                    Sound both(std::max(s.seconds(), sparkle.seconds()), 1);
                    both.mix(s, 0.0);
                    both.mix(sparkle, 0.0, 0.33);
                    // The sparkle rings on past the word; a short tail ends the
                    // line soon after it, so the next sound is not kept waiting.
                    both.trimQuietEnd(0.05);
                    both.fadeTail(0.05, 0.02);
                    both.normalizeLoudness(Sound::kLoudnessTarget, Sound::kPeakCeiling);
                    return both;
                }
                return s;
            },
            std::move(hmmLine), std::move(neural)};
}

SoundRecipe effect(std::string path, Sound (*make)()) {
    return {std::move(path), SoundKind::Effect, [make](const RenderContext&) { return make(); }};
}

SoundRecipe loop(std::string path, Sound (*make)()) {
    return {std::move(path), SoundKind::Loop, [make](const RenderContext&) { return make(); }};
}

SoundRecipe background(std::string path, Sound (*make)()) {
    return {std::move(path), SoundKind::Music, [make](const RenderContext&) { return make(); }};
}

}  // namespace

std::vector<SoundRecipe> soundCatalogue() {
    std::vector<SoundRecipe> all;

    // --- Musics ---
    all.push_back(background("sfx/bgs/1.mp3", music::homeTheme));
    all.push_back(background("sfx/bgs/2.mp3", music::stationTheme));
    all.push_back(background("sfx/bgs/3.mp3", music::danceTheme));
    all.push_back(background("sfx/bgs/4.mp3", music::waltzTheme));

    // --- Interface ---
    all.push_back(effect("sfx/common/arrow.mp3", sfx::arrowButton));
    all.push_back(effect("sfx/common/bottom icon click.mp3", sfx::bottomIconClick));
    all.push_back(effect("sfx/common/camera.mp3", sfx::cameraShutter));
    all.push_back(effect("sfx/common/menu toggle.mp3", sfx::menuToggle));
    all.push_back(effect("sfx/common/menu-item-click.mp3", sfx::menuItemClick));
    all.push_back(effect("sfx/common/right side icon click.mp3", sfx::sideIconClick));
    all.push_back(effect("sfx/common/share close.mp3", sfx::shareClose));
    all.push_back(effect("sfx/common/swipe left.mp3", [] { return sfx::swipe(true); }));
    all.push_back(effect("sfx/common/swipe right.mp3", [] { return sfx::swipe(false); }));

    // --- Home ---
    all.push_back(effect("sfx/home/1.mp3", sfx::titleSparkle));
    for (int i = 0; i < 4; ++i)
        all.push_back(voice("sfx/home/c" + std::to_string(i + 1) + ".mp3",
                            introduce(kGirls[i], scenery::kGirlNames[i]), kGirls[i].who, Ending::Rise, false,
                            0));

    // --- Map ---
    all.push_back(effect("sfx/map/s1.mp3", [] { return sfx::stageJingle(1); }));
    all.push_back(effect("sfx/map/s2.mp3", [] { return sfx::stageJingle(2); }));
    all.push_back(effect("sfx/map/s3.mp3", [] { return sfx::stageJingle(3); }));
    all.push_back(effect("sfx/map/spa.mp3", sfx::spaJingle));
    all.push_back(effect("sfx/map/makup.mp3", sfx::makeupJingle));
    all.push_back(effect("sfx/map/dressup.mp3", sfx::dressJingle));
    all.push_back(effect("sfx/map/man.mp3", sfx::manJingle));
    all.push_back(effect("sfx/map/re.mp3", sfx::returnJingle));
    all.push_back(effect("sfx/map/sky.mp3", sfx::skyJingle));
    all.push_back(effect("sfx/map/cafe.mp3", sfx::cafeJingle));

    // --- Character choice ---
    all.push_back(
        voice("sfx/characters/1.mp3", "Who will be your partner?", kHelper, Ending::Rise, false, 0));
    for (int i = 0; i < 4; ++i)
        all.push_back(voice("sfx/characters/" + std::to_string(i + 2) + ".mp3",
                            introduce(kMen[i], scenery::kManNames[i]), kMen[i].who, Ending::Rise, false, 0));

    // --- Spa ---
    for (int i = 0; i < 11; ++i) {
        const std::string line = kSpaLines[i];
        const bool praise = line == "Wow!" || line == "Beautiful!" || line == "Yay!";
        // The welcome lifts like a greeting; the remarks on the work settle like praise.
        const Ending ending = i == 0 ? Ending::Rise : i == 6 ? Ending::Level : endingOf(line, true);
        all.push_back(voice("sfx/spa/" + std::to_string(i + 1) + ".mp3", line, kHelper, ending, praise,
                            500 + uint64_t(i)));
    }
    all.push_back(loop("sfx/spa/p1_bubble on face.mp3", sfx::foamLoop));
    all.push_back(loop("sfx/spa/p1_p2_p4_shower.mp3", sfx::showerLoop));
    all.push_back(effect("sfx/spa/p1_sponge select.mp3", sfx::spongeSelect));
    all.push_back(loop("sfx/spa/p2_facial scrub on face.mp3", sfx::scrubLoop));
    all.push_back(effect("sfx/spa/p2_scrub select.mp3", sfx::scrubSelect));
    all.push_back(loop("sfx/spa/p3_forcep sound on eyebrow.mp3", sfx::tweezersLoop));
    all.push_back(effect("sfx/spa/p3_forcept select.mp3", sfx::tweezersSelect));
    all.push_back(effect("sfx/spa/p3_pimple tool select.mp3", sfx::pimpleToolSelect));
    all.push_back(loop("sfx/spa/p3_steam face.mp3", sfx::steamLoop));
    all.push_back(effect("sfx/spa/p3_steam machine select.mp3", sfx::steamMachineSelect));
    all.push_back(effect("sfx/spa/p4_cucumber eye mask on & off eyes.mp3", sfx::cucumberPad));
    all.push_back(loop("sfx/spa/p4_facial mask on face.mp3", sfx::maskLoop));
    all.push_back(effect("sfx/spa/p4_facial mask tool select.mp3", sfx::maskToolSelect));
    all.push_back(loop("sfx/spa/p5_sun oil on face.mp3", sfx::oilLoop));
    all.push_back(loop("sfx/spa/p6_powder on face 3.mp3", [] { return sfx::powderLoop(3); }));
    all.push_back(loop("sfx/spa/p6_powder on face 4.mp3", [] { return sfx::powderLoop(4); }));
    all.push_back(effect("sfx/spa/p6_powder sponge select.mp3", sfx::powderSpongeSelect));
    all.push_back(effect("sfx/spa/p6_powder tool select.mp3", sfx::powderToolSelect));

    // --- Makeup ---
    for (int i = 0; i < 13; ++i)
        all.push_back(voice("sfx/makeup/" + std::to_string(i + 1) + ".mp3", kMakeupLines[i], kHelper,
                            endingOf(kMakeupLines[i], i > 0), i > 0, 600 + uint64_t(i)));
    all.push_back(effect("sfx/makeup/p1_makeup tool select.mp3", sfx::makeupToolSelect));

    // --- Girl dress-up ---
    for (int i = 0; i < 11; ++i)
        all.push_back(voice("sfx/dress/" + std::to_string(i + 1) + ".mp3", kDressLines[i], kHelperDress,
                            endingOf(kDressLines[i], i > 0), i > 0, 700 + uint64_t(i)));

    // --- Man dress-up ---
    for (int i = 0; i < 5; ++i)
        all.push_back(voice("sfx/man/" + std::to_string(i + 1) + ".mp3", kManLines[i], kPartner,
                            endingOf(kManLines[i], i > 0), false, 0));

    // --- Show ---
    for (int i = 1; i <= 3; ++i)
        all.push_back({"sfx/show/" + std::to_string(i) + ".mp3", SoundKind::Effect,
                       [i](const RenderContext&) { return sfx::stageFlourish(i); }});

    // --- Nails ---
    for (SoundRecipe& r : nailEffects()) all.push_back(std::move(r));
    for (int i = 1; i <= kNailLineCount; ++i)
        all.push_back(voice("sfx/nails/" + std::to_string(i) + ".mp3", nailLine(i), kHelper,
                            i == 1 ? Ending::Rise : Ending::Fall, i > 1, 800 + uint64_t(i)));

    return all;
}

}  // namespace assetgen
