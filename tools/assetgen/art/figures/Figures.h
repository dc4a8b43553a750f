// SPDX-License-Identifier: MIT
// The girls and the men, and everything worn or applied on them: faces and
// close-ups, makeup styles, hair, dresses, shoes, jewellery, the men's clothes.
#pragma once

#include <filesystem>

#include "tools/assetgen/Manifest.h"

namespace assetgen {

void generateFigures(const std::filesystem::path& root, Manifest& manifest);

}  // namespace assetgen
