// SPDX-License-Identifier: MIT
// Sounds and musics of the game.
#pragma once

#include <filesystem>

#include "tools/assetgen/Manifest.h"

namespace assetgen {

/// Writes every sound effect and music under `root` ("sfx/...").
void generateAudio(const std::filesystem::path& root, Manifest& manifest);

}  // namespace assetgen
