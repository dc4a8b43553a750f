// SPDX-License-Identifier: MIT
// Every sound file of the game, by the name the game plays it under, with
// the recipe that makes it.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/assetgen/audio/NeuralSpeech.h"
#include "tools/assetgen/audio/Sound.h"
#include "tools/assetgen/audio/Speech.h"

namespace assetgen {

enum class SoundKind {
    Effect,  ///< played once
    Loop,    ///< played looped while a tool works; seamless end to start
    Voice,   ///< a spoken line
    Music,   ///< a background music, stereo, looped
};

/// What a recipe may use while it renders.
struct RenderContext {
    std::filesystem::path scratch;  ///< a file name for the speech synthesiser's output
    const SpeechLabels& labels;     ///< the labels of every line of `SoundRecipe::hmmLine`
    /// The lines the neural voices spoke, or null when the packaged voices speak.
    const NeuralSpeech* neural;
};

struct SoundRecipe {
    std::string path;  ///< relative to the output root, "sfx/..."
    SoundKind kind;
    std::function<Sound(const RenderContext&)> make;
    /// The line the recipe speaks with the HMM voice, labelled before any recipe runs.
    std::string hmmLine = {};
    /// The line the recipe speaks with a neural voice, spoken before any recipe runs.
    std::optional<NeuralLine> neuralLine = {};
};

/// All sounds, musics first (they take longest, so a pool starts them first).
std::vector<SoundRecipe> soundCatalogue();

}  // namespace assetgen
