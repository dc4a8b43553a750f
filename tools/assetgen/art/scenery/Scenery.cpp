#include "tools/assetgen/art/scenery/Scenery.h"

namespace assetgen {

void generateScenery(const std::filesystem::path&, Manifest&) {}

}  // namespace assetgen
