// SPDX-License-Identifier: MIT
// The game's icon for the desktop (menu, task bar, window): the first girl's
// head and shoulders, cut from her home-screen figure, on a rounded pink tile.
#pragma once

#include <filesystem>

#include "tools/assetgen/Manifest.h"

namespace assetgen {

/// The icon sizes the desktop's hicolor theme has, in pixels.
inline constexpr int kAppIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

/// Writes "icons/salon-N.png" for every size of kAppIconSizes; the figure
/// images must already be under `root`.
void generateAppIcons(const std::filesystem::path& root, Manifest& manifest);

}  // namespace assetgen
