// The scratch layers' drawing surface: a render texture that can also say how
// much of itself is transparent.
#pragma once

#include <memory>

#include "engine/RenderTexture.h"

class EnhancedRenderTexture;
using EnhancedRenderTexturePtr = std::shared_ptr<EnhancedRenderTexture>;

class EnhancedRenderTexture : public engine::RenderTexture {
public:
    static EnhancedRenderTexturePtr create(int width, int height);
    EnhancedRenderTexture(int width, int height) : engine::RenderTexture(width, height) {}

    /// The fraction (0.0 to 1.0) of all pixels whose alpha is at most
    /// `transparentAlpha` (0.0 to just under 1.0). Reads the whole surface:
    /// call it once per stroke, not per frame.
    float getPercentageTransparent(float transparentAlpha = 0.1f) const;

    std::string describe() const override { return "EnhancedRenderTexture"; }
};
