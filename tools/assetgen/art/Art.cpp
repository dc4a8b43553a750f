#include "tools/assetgen/art/Art.h"

namespace assetgen {

// Filled in by the art side of the generator.
void generateArt(const std::filesystem::path&, Manifest&) {}

}  // namespace assetgen
