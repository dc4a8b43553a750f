#include "tools/assetgen/art/figures/Figures.h"

namespace assetgen {

void generateFigures(const std::filesystem::path&, Manifest&) {}

}  // namespace assetgen
