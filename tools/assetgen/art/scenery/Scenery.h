// SPDX-License-Identifier: MIT
// Everything around the figures: backgrounds, home and map, tools, buttons,
// menus, popups, the loading screen, More Games art, brushes.
#pragma once

#include <filesystem>

#include "tools/assetgen/Manifest.h"

namespace assetgen {

void generateScenery(const std::filesystem::path& root, Manifest& manifest);

}  // namespace assetgen
