// SPDX-License-Identifier: MIT
// The textures of the particle effects, drawn with cairo.
#pragma once

#include <filesystem>
#include <string>

namespace assetgen {

/// Draws the particle texture `name` (one of particleTextures()) as a PNG at `file`.
void drawParticleTexture(const std::string& name, const std::filesystem::path& file);

}  // namespace assetgen
