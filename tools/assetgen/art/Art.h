// SPDX-License-Identifier: MIT
// Every image of the game: figures, items, tools, backgrounds, buttons.
#pragma once

#include <filesystem>

#include "tools/assetgen/Manifest.h"

namespace assetgen {

/// Writes every image under `root` (resolution-dependent images under "iPhone/");
/// with `companions`, each drawn picture also at twice its size as "<name>@2x.png"
/// (or .jpg) beside it, for screens with more pixels per point.
void generateArt(const std::filesystem::path& root, Manifest& manifest, bool companions);

}  // namespace assetgen
