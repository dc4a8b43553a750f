// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>

#include "engine/Image.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "services/EnhancedRenderTexture.h"

using namespace engine;

// Measures the share of transparent pixels, from 0 to 1, on surfaces that were filled, erased or
// edited by known amounts. The measure depends on an alpha threshold and recounts only changed
// parts while that threshold stays the same, so pixels written directly have to be reported
// through pixelsChanged.
TEST(EnhancedRenderTexture, MeasuresTheShareOfTransparentPixels) {
    auto surface = EnhancedRenderTexture::create(100, 50);
    EXPECT_FLOAT_EQ(surface->getPercentageTransparent(), 1.0f);

    surface->clear({255, 0, 0, 255});
    EXPECT_FLOAT_EQ(surface->getPercentageTransparent(), 0.0f);

    // Erase the left quarter with an opaque brush: a quarter becomes transparent.
    auto brush = Sprite::createWithImage(Image::createFilled(25, 50, {0, 0, 0, 255}));
    // Centred at 12.5, the brush covers x from 0 to 25 over the full height: 1250 of 5000 pixels,
    // or 0.25.
    brush->setPosition(12.5f, 25.0f);
    surface->drawNode(*brush, BlendMode::Erase);
    EXPECT_NEAR(surface->getPercentageTransparent(), 0.25f, 0.001f);
}

TEST(EnhancedRenderTexture, ThresholdDecidesWhatCountsAsTransparent) {
    auto surface = EnhancedRenderTexture::create(10, 10);
    surface->clear({0, 0, 0, 51});  // alpha 0.2
    // A pixel counts when its alpha is at or below the threshold: 51 / 255 = 0.2 counts at 0.2 and
    // 0.5, but not at 0.1 or 0.
    struct Case {
        float threshold;
        float expected;
    } cases[] = {{0.1f, 0.0f}, {0.2f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(surface->getPercentageTransparent(c.threshold), c.expected) << c.threshold;
    }
}

TEST(EnhancedRenderTexture, AMeasureAfterStampsEqualsACountOfTheWholeSurface) {
    // Only the changed bands are counted again; the result must be what a full count gives.
    auto surface = EnhancedRenderTexture::create(200, 300);
    surface->clear({255, 0, 0, 255});
    EXPECT_FLOAT_EQ(surface->getPercentageTransparent(), 0.0f);
    auto brush = Sprite::createWithImage(Image::createFilled(30, 30, {0, 0, 0, 255}));
    // The third stamp reaches over the right and upper edge, to 205 and 305. The fourth overlaps
    // the second by 20 rows, whose pixels must not be counted twice.
    const Vec2 stamps[] = {{15, 15}, {100, 150}, {190, 290}, {100, 160}};
    for (const Vec2& at : stamps) {
        brush->setPosition(at);
        surface->drawNode(*brush, BlendMode::Erase, brush->getBoundingBox());
        // The last measure before this one used the default threshold too, so this one can build
        // on its count.
        const float measured = surface->getPercentageTransparent();
        surface->getPercentageTransparent(0.5f);  // another threshold counts everything again
        EXPECT_FLOAT_EQ(measured, surface->getPercentageTransparent()) << at.x;
    }
    // Pixels changed directly and reported are counted too.
    auto& image = *surface->getImagePtr();
    std::memset(image.getMutableData(), 0, static_cast<size_t>(image.getStride()) * 10);
    // Writing through the pointer tells the surface nothing. Without this report the next measure
    // could keep its old count for these ten rows.
    surface->pixelsChanged(0, 0, 200, 10);
    const float measured = surface->getPercentageTransparent();
    surface->getPercentageTransparent(0.5f);
    EXPECT_FLOAT_EQ(measured, surface->getPercentageTransparent());
}
