#include "services/EnhancedRenderTexture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

EnhancedRenderTexturePtr EnhancedRenderTexture::create(int width, int height) {
    return std::make_shared<EnhancedRenderTexture>(width, height);
}

float EnhancedRenderTexture::getPercentageTransparent(float transparentAlpha) const {
    const engine::Image& image = getImage();
    const int width = image.getWidth();
    const int height = image.getHeight();
    if (width <= 0 || height <= 0) return 1.0f;
    // A pixel counts as transparent when its alpha is at or below the threshold.
    const float clamped = std::clamp(transparentAlpha, 0.0f, 1.0f);
    const uint32_t limit = static_cast<uint32_t>(std::floor(clamped * 255.0f + 1e-4f));
    // Native-endian ARGB32: alpha is the top byte of each 32-bit word, so
    // alpha <= limit is one unsigned comparison of the whole word.
    if (limit >= 255) return 1.0f;
    const uint32_t bound = (limit + 1) << 24;
    const uint8_t* row = image.getData();
    uint64_t transparent = 0;
    for (int y = 0; y < height; ++y, row += image.getStride()) {
        const uint32_t* px = reinterpret_cast<const uint32_t*>(row);
        uint32_t count = 0;
        for (int x = 0; x < width; ++x) count += px[x] < bound ? 1u : 0u;
        transparent += count;
    }
    return static_cast<float>(static_cast<double>(transparent) / (static_cast<double>(width) * height));
}
