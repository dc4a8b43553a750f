// SPDX-License-Identifier: MIT
#include "tools/assetgen/art/Art.h"

#include "tools/assetgen/art/AppIcon.h"
#include "tools/assetgen/art/figures/Figures.h"
#include "tools/assetgen/art/scenery/Scenery.h"

namespace assetgen {

void generateArt(const std::filesystem::path& root, Manifest& manifest) {
    generateFigures(root, manifest);
    generateScenery(root, manifest);
    generateAppIcons(root, manifest);
}

}  // namespace assetgen
