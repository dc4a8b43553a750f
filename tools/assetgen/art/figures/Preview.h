// SPDX-License-Identifier: MIT
// Compositions of the generated figure images, for looking at them: the parts
// are read back from the files and placed where the game places them.
#pragma once

#include <filesystem>

namespace assetgen::figures {

void writePreviews(const std::filesystem::path& imageRoot, const std::filesystem::path& outDir);

}  // namespace assetgen::figures
