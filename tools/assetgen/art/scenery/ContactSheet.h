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
