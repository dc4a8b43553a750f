// SPDX-License-Identifier: MIT
// The scratch layer: both modes after a reset, its own stamping, the
// transparency measure, and the absent values it must live with.
#include <cairo.h>

#include <memory>

#include "ToolkitTest.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "toolkit/ScratchLayer.h"

namespace {

using engine::Color4B;
using engine::Image;
using engine::ImagePtr;
using engine::Sprite;
using engine::SpritePtr;

/// An image whose left `opaqueShare` of columns is `color`, the rest transparent.
ImagePtr leftPart(int w, int h, float opaqueShare, Color4B color) {
    auto image = Image::create(w, h);
    cairo_t* cr = cairo_create(image->getSurface());
    cairo_set_source_rgba(cr, color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0);
    cairo_rectangle(cr, 0, 0, w * opaqueShare, h);
    cairo_fill(cr);
    cairo_destroy(cr);
    image->markDirty();
    return image;
}

SpritePtr square(int size, Color4B color) {
    return Sprite::createWithImage(Image::createFilled(size, size, color));
}

class ScratchLayerTest : public toolkittest::ToolkitTest {
protected:
    /// A 200 x 100 layer of `image` centred at (320, 480) in a running scene, prepared and reset.
    ScratchLayerPtr makeLayer(bool scratchOut, const ImagePtr& image, const SpritePtr& brush) {
        auto layer = ScratchLayer::create();
        layer->scratchOut = scratchOut;
        layer->scratchSprite = Sprite::createWithImage(image);
        layer->brushSprite = brush;
        layer->setupScratch(true);
        layer->reset();
        layer->setPosition(320, 480);
        root->addChild(layer);
        return layer;
    }
    void SetUp() override {
        ToolkitTest::SetUp();
        root = Layer::create();
        run(root);
    }
    /// One stamp at a point of the layer's own coordinates.
    static void stampAt(ScratchLayer& layer, float x, float y) {
        layer.scratchPoint = engine::Vec2{x, y};
        layer.stamp();
    }
    LayerPtr root;
};

TEST_F(ScratchLayerTest, AfterAResetScratchInShowsNothingAndScratchOutItsImage) {
    auto image = leftPart(200, 100, 0.25f, {200, 50, 50, 255});
    auto in = makeLayer(false, image, square(20, {0, 0, 0, 255}));
    EXPECT_FLOAT_EQ(in->getPercentageTransparent(), 1.0f);
    auto out = makeLayer(true, image, square(20, {0, 0, 0, 255}));
    // Only what the image leaves transparent by itself.
    EXPECT_NEAR(out->getPercentageTransparent(), 0.75f, 0.001f);
    EXPECT_EQ(out->getContentSize(), (engine::Size{200, 100}));
    EXPECT_EQ(out->renderTexture->readPixel(10, 50), (Color4B{200, 50, 50, 255}));
}

TEST_F(ScratchLayerTest, ErasingWithAHalfBrushHalvesThenQuartersTheAlpha) {
    auto layer = makeLayer(true, Image::createFilled(200, 100, {0, 0, 255, 255}), square(20, {0, 0, 0, 128}));
    stampAt(*layer, 50, 50);
    EXPECT_NEAR(layer->renderTexture->alphaAt(50, 50), 127, 1);
    stampAt(*layer, 50, 50);
    EXPECT_NEAR(layer->renderTexture->alphaAt(50, 50), 63, 1);
    EXPECT_EQ(layer->renderTexture->alphaAt(70, 50), 255);  // beside the brush
}

TEST_F(ScratchLayerTest, ScratchInStampRevealsTheImageOnlyUnderTheBrush) {
    auto image = Image::createFilled(200, 100, {10, 200, 30, 255});
    auto layer = makeLayer(false, image, square(20, {255, 255, 255, 255}));
    stampAt(*layer, 100, 50);
    EXPECT_EQ(layer->renderTexture->readPixel(100, 50), (Color4B{10, 200, 30, 255}));
    EXPECT_EQ(layer->renderTexture->alphaAt(115, 50), 0);
    // Over the image's edge the stamp takes nothing from beyond it and stays on the surface.
    stampAt(*layer, 195, 2);
    EXPECT_EQ(layer->renderTexture->readPixel(199, 99), (Color4B{10, 200, 30, 255}));
    stampAt(*layer, -500, 900);  // far outside: nothing, no fault
    EXPECT_NEAR(layer->getPercentageTransparent(), 1.0f - (20.0f * 20 + 15 * 12) / 20000.0f, 0.0005f);
}

TEST_F(ScratchLayerTest, AbsentValuesDoNothing) {
    // No image: setupScratch makes nothing, the empty layer measures fully transparent.
    auto empty = ScratchLayer::create();
    empty->setupScratch(true);
    empty->reset();
    stampAt(*empty, 10, 10);
    EXPECT_EQ(empty->renderTexture, nullptr);
    EXPECT_FLOAT_EQ(empty->getPercentageTransparent(), 1.0f);

    // No brush, or scratch-in without its brush texture: stamps do nothing.
    auto image = Image::createFilled(200, 100, {10, 200, 30, 255});
    auto noBrush = makeLayer(true, image, nullptr);
    stampAt(*noBrush, 50, 50);
    EXPECT_FLOAT_EQ(noBrush->getPercentageTransparent(), 0.0f);
    auto in = ScratchLayer::create();
    in->scratchOut = false;
    in->scratchSprite = Sprite::createWithImage(image);
    in->brushSprite = square(20, {255, 255, 255, 255});
    in->setupScratch();  // without brush preparation
    in->reset();
    stampAt(*in, 50, 50);
    EXPECT_FLOAT_EQ(in->getPercentageTransparent(), 1.0f);
}

TEST_F(ScratchLayerTest, TheLayerKeepsItsImagesWhenTheCallerLetsGo) {
    auto layer =
        makeLayer(false, Image::createFilled(200, 100, {10, 200, 30, 255}), square(20, {255, 255, 255, 255}));
    // The station lets its own references go; the layer's shared ones keep the pictures.
    std::weak_ptr<Sprite> image = layer->scratchSprite;
    stampAt(*layer, 100, 50);
    EXPECT_FALSE(image.expired());
    EXPECT_EQ(layer->renderTexture->readPixel(100, 50).a, 255);
}

TEST_F(ScratchLayerTest, ANewImageAfterSetupAndResetIsRevealedByTheSameSurface) {
    auto layer =
        makeLayer(false, Image::createFilled(200, 100, {10, 200, 30, 255}), square(20, {255, 255, 255, 255}));
    stampAt(*layer, 100, 50);
    auto surface = layer->renderTexture;
    layer->scratchSprite = Sprite::createWithImage(Image::createFilled(200, 100, {250, 0, 0, 255}));
    layer->setupScratch(true);
    layer->reset();
    EXPECT_EQ(layer->renderTexture, surface);
    EXPECT_FLOAT_EQ(layer->getPercentageTransparent(), 1.0f);
    stampAt(*layer, 100, 50);
    EXPECT_EQ(layer->renderTexture->readPixel(100, 50), (Color4B{250, 0, 0, 255}));
}

TEST_F(ScratchLayerTest, TouchesStampOncePerEventAndReachTheHandlers) {
    auto layer = makeLayer(true, Image::createFilled(200, 100, {0, 0, 255, 255}), square(10, {0, 0, 0, 255}));
    root->addToTouchResponders(layer);
    int handled = 0;
    layer->touchMovedHandler = [&handled](Layer*, float, float) { ++handled; };
    layer->tapHandler = [&handled](Layer*) { ++handled; };
    // The layer's box spans (220..420, 430..530) on the canvas.
    down(240, 480);
    move(400, 480);  // a fast move: one stamp, not joined
    up(400, 480);
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(layer->renderTexture->alphaAt(20, 50), 0);
    EXPECT_EQ(layer->renderTexture->alphaAt(180, 50), 0);
    EXPECT_EQ(layer->renderTexture->alphaAt(100, 50), 255);
}

TEST_F(ScratchLayerTest, EnteringAndLeavingAreLoggedAndLeavingReleasesTheBrushTexture) {
    auto layer =
        makeLayer(false, Image::createFilled(200, 100, {10, 200, 30, 255}), square(20, {255, 255, 255, 255}));
    layer->setTag(13);
    ASSERT_NE(layer->brushTexture, nullptr);
    layer->removeFromParent();
    root->addChild(layer);
    layer->removeFromParent();
    EXPECT_EQ(layer->brushTexture, nullptr);
    EXPECT_TRUE(log().contains("unregister scratch tick callback for layer tag 13"));
    EXPECT_TRUE(log().contains("register scratch tick callback for layer tag 13"));
}

}  // namespace
