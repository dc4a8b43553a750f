// SPDX-License-Identifier: MIT
#include "services/EnhancedRenderTexture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

// Measures how much of the texture is transparent without rescanning it all: the pixels are
// counted in bands of 16 rows and each band's count is kept. rowsChanged only marks bands, and the
// next getPercentageTransparent recounts the marked ones and adds up all the counts. The kept
// counts fit one threshold and one number of bands, so a change of either starts them afresh.
EnhancedRenderTexturePtr EnhancedRenderTexture::create(int width, int height) {
    return std::make_shared<EnhancedRenderTexture>(width, height);
}

// `y1` is exclusive: rows 10 to 20 mark bands 0 and 1. Before the first measure there are no bands
// to mark, and that measure counts them all anyway.
void EnhancedRenderTexture::rowsChanged(int y0, int y1) {
    if (m_bandChanged.empty()) return;
    for (int band = std::max(0, y0) / kBandRows;
         band * kBandRows < y1 && band < static_cast<int>(m_bandChanged.size()); ++band)
        m_bandChanged[static_cast<size_t>(band)] = 1;
}

float EnhancedRenderTexture::getPercentageTransparent(float transparentAlpha) const {
    const engine::Image& image = getImage();
    const int width = image.getWidth();
    const int height = image.getHeight();
    if (width <= 0 || height <= 0) return 1.0f;
    // A pixel counts as transparent when its alpha is at or below the threshold.
    const float clamped = std::clamp(transparentAlpha, 0.0f, 1.0f);
    // The small addition keeps a threshold given as n/255 from rounding down to n-1; 0.1 gives
    // 25.5 and so 25.
    const uint32_t limit = static_cast<uint32_t>(std::floor(clamped * 255.0f + 1e-4f));
    // Every alpha qualifies here, and the shift below would overflow to 0 and match no pixel.
    if (limit >= 255) return 1.0f;
    // Native-endian ARGB32: alpha is the top byte of each 32-bit word, so
    // alpha <= limit is one unsigned comparison of the whole word.
    const uint32_t bound = (limit + 1) << 24;
    const size_t bands = static_cast<size_t>((height + kBandRows - 1) / kBandRows);
    // `bound` is at least 1 << 24, so the initial 0 forces a full count.
    if (bound != m_countedBound || m_bandCounts.size() != bands) {
        m_bandCounts.assign(bands, 0);
        m_bandChanged.assign(bands, 1);
        m_countedBound = bound;
    }
    uint64_t transparent = 0;
    for (size_t band = 0; band < bands; ++band) {
        if (m_bandChanged[band]) {
            const int y0 = static_cast<int>(band) * kBandRows, y1 = std::min(height, y0 + kBandRows);
            uint32_t count = 0;
            for (int y = y0; y < y1; ++y) {
                const auto* px = reinterpret_cast<const uint32_t*>(image.getData() + static_cast<size_t>(y) *
                                                                                         image.getStride());
                for (int x = 0; x < width; ++x) count += px[x] < bound ? 1u : 0u;
            }
            m_bandCounts[band] = count;
            m_bandChanged[band] = 0;
        }
        transparent += m_bandCounts[band];
    }
    return static_cast<float>(static_cast<double>(transparent) / (static_cast<double>(width) * height));
}
