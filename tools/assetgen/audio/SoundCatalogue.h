// Every sound file of the game, by the name the game plays it under, with
// the recipe that makes it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/audio/Sound.h"

namespace assetgen {

enum class SoundKind {
    Effect,  ///< played once
    Loop,    ///< played looped while a tool works; seamless end to start
    Voice,   ///< a spoken line
    Music,   ///< a background music, stereo, looped
};

struct SoundRecipe {
    std::string path;  ///< relative to the output root, "sfx/..."
    SoundKind kind;
    /// Renders the sound; `scratch` is a file name the recipe may use for the speech synthesiser.
    std::function<Sound(const std::filesystem::path& scratch)> make;
};

/// All sounds, musics first (they take longest, so a pool starts them first).
std::vector<SoundRecipe> soundCatalogue();

}  // namespace assetgen
