// SPDX-License-Identifier: MIT
#include "tools/assetgen/art/Art.h"

#include "tools/assetgen/art/AppIcon.h"
#include "tools/assetgen/art/ArtScale.h"
#include "tools/assetgen/art/figures/Figures.h"
#include "tools/assetgen/art/scenery/Scenery.h"

namespace assetgen {

void generateArt(const std::filesystem::path& root, Manifest& manifest, bool companions) {
    generateFigures(root, manifest);
    generateScenery(root, manifest);
    generateAppIcons(root, manifest);
    if (!companions) return;
    // The same pictures at twice the size, beside them; the desktop's icons
    // come in their own sizes already.
    setArtScale(2);
    generateFigures(root, manifest);
    generateScenery(root, manifest);
    setArtScale(1);
}

}  // namespace assetgen
