// SPDX-License-Identifier: MIT
// Every image of the game: figures, items, tools, backgrounds, buttons.
#pragma once

#include <filesystem>

#include "tools/assetgen/Manifest.h"

namespace assetgen {

/// Writes every image under `root` (resolution-dependent images under "iPhone/").
void generateArt(const std::filesystem::path& root, Manifest& manifest);

}  // namespace assetgen
