// SPDX-License-Identifier: MIT
// The scratch layers' drawing surface: a render texture that can also say how
// much of itself is transparent.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/RenderTexture.h"

class EnhancedRenderTexture;
using EnhancedRenderTexturePtr = std::shared_ptr<EnhancedRenderTexture>;

class EnhancedRenderTexture : public engine::RenderTexture {
public:
    static EnhancedRenderTexturePtr create(int width, int height);
    EnhancedRenderTexture(int width, int height) : engine::RenderTexture(width, height) {}

    /// The fraction (0.0 to 1.0) of all pixels whose alpha is at most
    /// `transparentAlpha` (0.0 to just under 1.0). Counts again only the
    /// bands of rows changed since the last measure at the same threshold
    /// (pixels changed through getImagePtr() must be reported through
    /// pixelsChanged); still, call it once per stroke, not per frame.
    float getPercentageTransparent(float transparentAlpha = 0.1f) const;

    std::string describe() const override { return "EnhancedRenderTexture"; }

protected:
    void rowsChanged(int y0, int y1) override;

private:
    static constexpr int kBandRows = 16;
    // Transparent pixels per band of rows at the last threshold, and the bands changed since.
    mutable std::vector<uint32_t> m_bandCounts;
    mutable std::vector<uint8_t> m_bandChanged;
    mutable uint32_t m_countedBound = 0;  // 0: nothing counted yet
};
