#include <gtest/gtest.h>

#include "engine/Image.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "services/EnhancedRenderTexture.h"

using namespace engine;

TEST(EnhancedRenderTexture, MeasuresTheShareOfTransparentPixels) {
    auto surface = EnhancedRenderTexture::create(100, 50);
    EXPECT_FLOAT_EQ(surface->getPercentageTransparent(), 1.0f);

    surface->clear({255, 0, 0, 255});
    EXPECT_FLOAT_EQ(surface->getPercentageTransparent(), 0.0f);

    // Erase the left quarter with an opaque brush: a quarter becomes transparent.
    auto brush = Sprite::createWithImage(Image::createFilled(25, 50, {0, 0, 0, 255}));
    brush->setPosition(12.5f, 25.0f);
    surface->drawNode(*brush, BlendMode::Erase);
    EXPECT_NEAR(surface->getPercentageTransparent(), 0.25f, 0.001f);
}

TEST(EnhancedRenderTexture, ThresholdDecidesWhatCountsAsTransparent) {
    auto surface = EnhancedRenderTexture::create(10, 10);
    surface->clear({0, 0, 0, 51});  // alpha 0.2
    struct Case {
        float threshold;
        float expected;
    } cases[] = {{0.1f, 0.0f}, {0.2f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(surface->getPercentageTransparent(c.threshold), c.expected) << c.threshold;
    }
}
