// SPDX-License-Identifier: MIT
// Contact sheets for looking at the scenery: one PNG per folder of images,
// thumbnails on a checkerboard with their names.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen::scenery {

/// `names` are relative to `root` ("iPhone/menu/5.png"); sheets go to `outDir`.
void writeContactSheets(const std::filesystem::path& root, const std::vector<std::string>& names,
                        const std::filesystem::path& outDir);

}  // namespace assetgen::scenery

namespace assetgen::scenery {

/// Screens put together from the written images at the places the game puts them
/// (map with signs and touch areas, loading screen, save popup, rate-us and
/// More Games popups, a station with its bench background and menu).
void writeCompositions(const std::filesystem::path& root, const std::filesystem::path& outDir);

}  // namespace assetgen::scenery
