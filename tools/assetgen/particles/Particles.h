// SPDX-License-Identifier: MIT
// The particle files of the game and the textures they refer to.
#pragma once

#include <filesystem>

#include "tools/assetgen/Manifest.h"

namespace assetgen {

/// Writes every particle file under `root` ("particles/...") with the images
/// they refer to.
void generateParticles(const std::filesystem::path& root, Manifest& manifest);

}  // namespace assetgen
