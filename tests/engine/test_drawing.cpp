// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>

#include "EngineTest.h"
#include "engine/Actions.h"
#include "engine/Canvas.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/ProgressTimer.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

using namespace engine;
using enginetest::EngineTest;
namespace fs = std::filesystem;

namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

// An image whose top half is `top` and bottom half `bottom`.
ImagePtr twoBands(int w, int h, Color4B top, Color4B bottom) {
    // The width is widened to size_t before multiplying, so the byte count is not computed in int.
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Row 0 is the top row. With an odd height the division rounds down and the bottom
            // band gets the extra row: 5 rows split into 2 and 3.
            Color4B c = y < h / 2 ? top : bottom;
            uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return Image::createFromRGBA(w, h, rgba.data());
}

}  // namespace

// Fixture with an empty running scene and a way to read back drawn pixels. Nodes are placed in
// design units with y up, while pixels are read with y down, so in the usual 640 x 960 frame a
// node at (100, 100) is looked for at pixel (100, 860).
class Drawing : public EngineTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, before a scene is created and started.
        EngineTest::SetUp();
        scene = Scene::create();
        start(scene);
    }
    /// The frame pixel at (x, y) in frame pixels, y from the top.
    Color4B pixel(int x, int y) {
        // Composes before reading, so a test can change a node and check the pixel at once,
        // without running a frame.
        director().composeFrame();
        return director().getCanvas().getFrame().colorAt(x, y);
    }
    // The running scene, to which the tests add their nodes.
    ScenePtr scene;
};

TEST_F(Drawing, EqualZChildrenAreDrawnInInsertionOrder) {
    auto red = Sprite::createWithImage(Image::createFilled(20, 20, kRed));
    auto green = Sprite::createWithImage(Image::createFilled(20, 20, kGreen));
    red->setPosition({100, 100});
    green->setPosition({100, 100});
    scene->addChild(red);
    scene->addChild(green);
    EXPECT_EQ(pixel(100, 860), kGreen);
    // A higher z order outweighs insertion order, so red is now drawn last and covers green.
    red->setLocalZOrder(1);
    EXPECT_EQ(pixel(100, 860), kRed);
}

TEST_F(Drawing, ANodeScaledToNothingHidesOnlyItselfNotTheNodesAfterIt) {
    auto hidden = Sprite::createWithImage(Image::createFilled(20, 20, kRed));
    hidden->setPosition({100, 100});
    hidden->setScale(0);  // a name sign waiting to grow
    auto after = Sprite::createWithImage(Image::createFilled(20, 20, kGreen));
    after->setPosition({200, 100});
    scene->addChild(hidden);
    // The higher z order makes sure this sprite is drawn after the hidden one, so a draw pass that
    // stopped at the zero scale would lose it.
    scene->addChild(after, 1);
    EXPECT_EQ(pixel(200, 860), kGreen);
    EXPECT_NE(pixel(100, 860), kRed);
    hidden->setScale(1);
    EXPECT_EQ(pixel(100, 860), kRed);
}

TEST_F(Drawing, YPointsUpAndRotationTurnsClockwise) {
    // Top band red, bottom band blue: the top of the picture is up on screen.
    auto sprite = Sprite::createWithImage(twoBands(40, 40, kRed, kBlue));
    sprite->setPosition({320, 800});  // 160 px below the top of a 960 px frame
    scene->addChild(sprite);
    // The centre lies at frame row 160 and the sprite covers rows 140 to 180, so row 150 is in the
    // upper band and row 170 in the lower.
    EXPECT_EQ(pixel(320, 150), kRed);
    EXPECT_EQ(pixel(320, 170), kBlue);
    // A quarter turn clockwise brings the top (red) to the right.
    sprite->setRotation(90);
    EXPECT_EQ(pixel(330, 160), kRed);
    EXPECT_EQ(pixel(310, 160), kBlue);
}

TEST_F(Drawing, ColourTintsAndOpacityFades) {
    auto sprite = Sprite::createWithImage(Image::createFilled(20, 20, kWhite));
    sprite->setPosition({50, 50});
    scene->addChild(sprite);
    sprite->setColor({255, 0, 0});
    EXPECT_EQ(pixel(50, 910), kRed);
    sprite->setOpacity(128);
    Color4B faded = pixel(50, 910);
    // White tinted red at opacity 128 over the black frame gives 255 * 128 / 255 = 128; the
    // tolerance allows for rounding.
    EXPECT_NEAR(faded.r, 128, 1);
    EXPECT_EQ(faded.g, 0);
}

// The parent is a plain node that draws nothing itself, so the change in the pixels can only come
// from its opacity reaching the child.
TEST_F(Drawing, ACascadedFadeDimsTheChildsPixels) {
    auto parent = Node::create();
    auto child = Sprite::createWithImage(Image::createFilled(20, 20, kWhite));
    child->setPosition({50, 50});
    parent->addChild(child);
    scene->addChild(parent);
    parent->setOpacity(0);
    EXPECT_EQ(pixel(50, 910), (Color4B{0, 0, 0, 255}));
    parent->setOpacity(128);
    EXPECT_NEAR(pixel(50, 910).r, 128, 1);
}

TEST_F(Drawing, LayerColorFillsItsBox) {
    auto layer = LayerColor::create({0, 0, 255, 255}, 100, 50);
    layer->setPosition({10, 10});
    scene->addChild(layer);
    // The layer is placed by its bottom-left corner: from (10, 10) it spans x 10 to 110 and frame
    // rows 900 to 950, so x 20 is inside and x 120 outside.
    EXPECT_EQ(pixel(20, 940), kBlue);
    EXPECT_EQ(pixel(120, 940), (Color4B{0, 0, 0, 255}));
    // Created without a size, a layer takes the visible size.
    EXPECT_EQ(LayerColor::create({1, 2, 3, 4})->getContentSize(), director().getVisibleSize());
}

TEST_F(Drawing, AnUnchangedFrameIsNotRecomposed) {
    scene->addChild(Sprite::createWithImage(Image::createFilled(20, 20, kWhite)));
    EXPECT_TRUE(director().composeFrame());
    uint64_t count = director().getCanvas().getComposeCount();
    // These frames run but change nothing visible, so the next compose request returns false and
    // the compose count stays the same.
    director().advance(0.5);
    EXPECT_FALSE(director().composeFrame());
    EXPECT_EQ(director().getCanvas().getComposeCount(), count);
    scene->getChildren()[0]->setPositionX(30);
    EXPECT_TRUE(director().composeFrame());
}

// The background covers all 640 x 960 pixels, so while it shows it overwrites whatever the last
// frame left. Once it is hidden nothing does that, and the frame must be cleared to black or the
// old blue would remain.
TEST_F(Drawing, AFrameIsClearedAgainWhenItsFullScreenBackgroundGoes) {
    auto background = Sprite::createWithImage(Image::createFilled(640, 960, kBlue));
    background->setAnchorPoint({0, 0});
    scene->addChild(background);
    auto dot = LayerColor::create(kRed, 10, 10);
    dot->setPosition({100, 100});
    scene->addChild(dot);
    EXPECT_EQ(pixel(5, 5), kBlue);
    EXPECT_EQ(pixel(105, 855), kRed);
    dot->setPositionX(300);
    EXPECT_EQ(pixel(105, 855), kBlue);  // no trace of the old dot
    background->setVisible(false);
    EXPECT_EQ(pixel(5, 5), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(pixel(305, 855), kRed);
}

TEST_F(Drawing, AScaledSpriteLooksTheSameWhenDrawnFromItsBakedCopy) {
    auto sprite = Sprite::createWithImage(twoBands(40, 40, kRed, kBlue));
    sprite->setScale(1.5f);
    sprite->setRotation(10);
    sprite->setPosition({200, 200});
    scene->addChild(sprite);
    director().composeFrame();
    auto first = director().getCanvas().getFrame().colorAt(200, 745);
    // Forces another composition although nothing has moved; without it composeFrame would keep
    // the frame as it is and the copy would not be drawn.
    Node::markVisualChange();
    director().composeFrame();  // the second request of the same transform draws the baked copy
    Node::markVisualChange();
    director().composeFrame();
    auto again = director().getCanvas().getFrame().colorAt(200, 745);
    // The direct drawing and the copy may be filtered slightly differently, so the colours need
    // only agree within 2 levels.
    EXPECT_NEAR(first.r, again.r, 2);
    EXPECT_NEAR(first.b, again.b, 2);
    // Scaled by 1.5, each band is 30 pixels high, so 20 pixels above and below the centre are well
    // inside the bands even with the 10 degree turn.
    EXPECT_EQ(pixel(200, 760 - 20), kRed);  // centre at y 960 - 200
    EXPECT_EQ(pixel(200, 760 + 20), kBlue);
}

TEST_F(Drawing, FrameIsScaledFromDesignUnitsToPixels) {
    director().setFrameSize({1280, 1920});
    auto layer = LayerColor::create(kRed, 10, 10);
    scene->addChild(layer);
    // A frame 1280 pixels wide for 640 design units has 2 pixels per unit, so the 10 unit layer is
    // 20 pixels wide: column 19 is inside and column 21 outside.
    EXPECT_EQ(pixel(19, 1900), kRed);
    EXPECT_EQ(pixel(21, 1900), (Color4B{0, 0, 0, 255}));
}

TEST_F(Drawing, ScrollViewClipsItsContentUnlessToldNot) {
    auto content = LayerColor::create(kGreen, 400, 400);
    auto view = ScrollView::create({100, 100}, content);
    view->setPosition({100, 100});
    scene->addChild(view);
    // The view covers 100 to 200 in both directions and its content reaches to 500. Pixel (150,
    // 810) is design point (150, 150), inside both; x 250 is inside the content only.
    EXPECT_EQ(pixel(150, 810), kGreen);                   // inside the view
    EXPECT_EQ(pixel(250, 810), (Color4B{0, 0, 0, 255}));  // content, but outside the view
    view->setClippingToBounds(false);
    EXPECT_EQ(pixel(250, 810), kGreen);
    // With a duration the offset is animated, and isScrolling stays true until the movement has
    // ended.
    view->setContentOffset({-50, -30}, 0.5f);
    EXPECT_TRUE(view->isScrolling());
    director().advance(0.5);
    EXPECT_EQ(view->getContentOffset(), (Vec2{-50, -30}));
    EXPECT_FALSE(view->isScrolling());
    // Content of 400 in a view of 100 fills the view for offsets from -300 to 0, so 50 and 20
    // leave a gap at the edge. They are kept as given, not clamped.
    view->setContentOffset({50, 20});  // beyond the end is allowed
    EXPECT_EQ(view->getContentOffset(), (Vec2{50, 20}));
}

TEST_F(Drawing, ProgressBarShowsItsPercentageFromTheLeft) {
    auto bar = ProgressTimer::create(Sprite::createWithImage(Image::createFilled(100, 10, kRed)));
    // The midpoint is the side the bar grows from, here the left edge. The change rate picks the
    // axis that follows the percentage: x does, y stays at full height.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPosition({150, 100});  // spans x 100..200
    scene->addChild(bar);
    EXPECT_EQ(pixel(105, 860), (Color4B{0, 0, 0, 255}));  // empty at first
    bar->setPercentage(60);
    EXPECT_EQ(pixel(105, 860), kRed);
    // 60 percent of 100 pixels reaches from x 100 to x 160, so 155 is filled and 165 is not.
    EXPECT_EQ(pixel(155, 860), kRed);
    EXPECT_EQ(pixel(165, 860), (Color4B{0, 0, 0, 255}));
    Rect f = bar->getVisibleFraction();
    EXPECT_FLOAT_EQ(f.minX(), 0);
    EXPECT_FLOAT_EQ(f.maxX(), 0.6f);
    EXPECT_FLOAT_EQ(f.size.height, 1);
}

TEST_F(Drawing, LabelMeasuresAndDrawsItsText) {
    auto label = Label::create("Hello", "DejaVu Sans", 40);
    EXPECT_GT(label->getContentSize().width, 60);
    EXPECT_GT(label->getContentSize().height, 30);
    auto boxed = Label::create("a long line that has to wrap", "DejaVu Sans", 20, {100, 200},
                               TextHAlignment::Center, TextVAlignment::Center);
    // A label given a box reports the box as its content size; the extent of the wrapped text is
    // kept apart in getTextSize.
    EXPECT_EQ(boxed->getContentSize(), (Size{100, 200}));
    EXPECT_GT(boxed->getTextSize().height, 40);  // wrapped onto several lines
    label->setColor({255, 255, 0});
    label->setPosition({320, 480});
    scene->addChild(label);
    director().composeFrame();
    const Image& frame = director().getCanvas().getFrame();
    // Counts clearly yellow pixels around the label's centre instead of testing one, since the
    // exact shape of the letters depends on the font. The thresholds leave out the dim pixels at
    // the smoothed edges.
    int yellow = 0;
    for (int y = 440; y < 520; ++y)
        for (int x = 240; x < 400; ++x) {
            Color4B c = frame.colorAt(x, y);
            if (c.r > 200 && c.g > 200 && c.b < 50) ++yellow;
        }
    EXPECT_GT(yellow, 100);
}

TEST_F(Drawing, AMissingFontFallsBackToAnInstalledOne) {
    auto label = Label::create("Salon", "No Such Font Family 123", 30);
    EXPECT_GT(label->getContentSize().width, 30);
    // The family really used can be asked for, and it is set even when the requested one does not
    // exist.
    EXPECT_FALSE(label->getResolvedFontFamily().empty());
}

// --- Render texture ---

TEST_F(Drawing, EraseWithAHalfTransparentBrushHalvesTheAlphaEachStamp) {
    auto rt = RenderTexture::create(64, 64);
    rt->clear(kRed);
    auto brush = Sprite::createWithImage(Image::createFilled(16, 16, {255, 255, 255, 128}));
    brush->setPosition({32, 32});
    rt->drawNode(brush, BlendMode::Erase);
    // Erasing multiplies the alpha by one minus the brush's alpha: 255 * (1 - 128 / 255) = 127.
    // The second stamp works on that result, 127 * 127 / 255 = 63, so stamps add up and do not
    // start afresh.
    EXPECT_NEAR(rt->alphaAt(32, 32), 127, 1);
    // readPixel gives the colour with the alpha divided out again, so red stays 255 while the
    // pixel fades.
    EXPECT_EQ(rt->readPixel(32, 32).r, 255);  // colour stays, only less of it
    EXPECT_EQ(rt->alphaAt(5, 5), 255);        // outside the brush: untouched
    rt->drawNode(brush, BlendMode::Erase);
    EXPECT_NEAR(rt->alphaAt(32, 32), 64, 1);
}

// Inside the source's box a masked draw replaces the texture with the source, its alpha scaled by
// the alpha the texture had there. Outside the box the texture is left alone.
TEST_F(Drawing, MaskKeepsTheSourceOnlyWhereTheTextureHasAlpha) {
    auto rt = RenderTexture::create(64, 64);
    // Texture: left half opaque blue, right half half-transparent blue... top band outside the source stays.
    auto left = LayerColor::create(kBlue, 32, 64);
    rt->drawNode(left);
    auto right = LayerColor::create({0, 0, 255, 128}, 32, 64);
    right->setPosition({32, 0});
    rt->drawNode(right);
    // Source: a green square over the lower 48 rows (y 0..48 up from the bottom).
    auto source = Sprite::createWithImage(Image::createFilled(64, 48, kGreen));
    source->setAnchorPoint({0, 0});
    rt->drawNode(source, BlendMode::Mask);
    // The source is 48 rows high and stands on the bottom edge, so it covers rows 16 to 63 from
    // the top. Row 40 lies under it and row 5 above it.
    EXPECT_EQ(rt->readPixel(10, 40), kGreen);  // under the source, texture opaque
    Color4B half = rt->readPixel(50, 40);      // under the source, texture half transparent
    EXPECT_EQ(half.g, 255);
    EXPECT_NEAR(half.a, 128, 1);
    EXPECT_EQ(rt->readPixel(10, 5), kBlue);  // above the source's box: unchanged
    // Where the source is transparent inside its box, nothing is kept.
    auto holed = Sprite::createWithImage(twoBands(64, 20, {0, 0, 0, 0}, kGreen));
    holed->setAnchorPoint({0, 0});
    rt->drawNode(holed, BlendMode::Mask);
    // This source covers rows 44 to 63: its clear band 44 to 53 wipes the texture, and its green
    // band 54 to 63 is kept because the earlier mask left the texture opaque there.
    EXPECT_EQ(rt->alphaAt(10, 50), 0);  // transparent top band of the source
    EXPECT_EQ(rt->readPixel(10, 60), kGreen);
}

// The node is drawn without being added to a scene. In a texture 50 rows high the 10 unit layer
// covers rows 40 to 49 and its child rows 45 to 49, so (2, 47) hits the child and (8, 41) only the
// parent.
TEST_F(Drawing, NormalDrawPlacesTheNodeWithYUpAndChildren) {
    auto rt = RenderTexture::create(100, 50);
    auto node = LayerColor::create(kRed, 10, 10);
    node->addChild(LayerColor::create(kGreen, 5, 5));
    node->setPosition({0, 0});
    rt->drawNode(node);
    EXPECT_EQ(rt->readPixel(2, 47), kGreen);  // bottom-left corner, child on top
    EXPECT_EQ(rt->readPixel(8, 41), kRed);
    EXPECT_EQ(rt->alphaAt(50, 25), 0);
    rt->clear({0, 0, 0, 0});
    EXPECT_EQ(rt->alphaAt(2, 47), 0);
}

TEST_F(Drawing, RenderTextureSavesJpegOnlyInsideTheWritableDirectory) {
    fs::path dir = fs::path(SALON_BINARY_DIR) / "test-writable-rt";
    // Empties the folder first, so a picture found there must come from this run.
    fs::remove_all(dir);
    FileUtils::getInstance().setWritablePath(dir.string());
    auto rt = RenderTexture::create(32, 16);
    rt->clear(kRed);
    EXPECT_TRUE(rt->saveToFile("shot.jpg"));
    auto back = Image::createFromFile((dir / "shot.jpg").string());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getWidth(), 32);
    // JPEG is lossy, so red is only required to be close to 255.
    EXPECT_GT(back->colorAt(16, 8).r, 240);
    EXPECT_FALSE(rt->saveToFile("../escape.jpg"));
    EXPECT_FALSE(rt->saveToFile(".."));
    // A false result alone is not enough: nothing may have been written beside the writable folder
    // either.
    EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.jpg"));
}

// The texture can be placed and added like any node, and its content size is the size it was
// created with.
TEST_F(Drawing, ARenderTextureShowsInTheTreeLikeASprite) {
    auto rt = RenderTexture::create(20, 20);
    rt->clear(kGreen);
    rt->setPosition({100, 100});
    scene->addChild(rt);
    EXPECT_EQ(pixel(100, 860), kGreen);
    EXPECT_EQ(rt->getContentSize(), (Size{20, 20}));
}

// --- Caches and files ---

class TextureFiles : public Drawing {
protected:
    // Writes two small pictures and makes their folder the only search path, so the tests can load
    // them by bare name.
    void SetUp() override {
        Drawing::SetUp();
        // One folder per test: ctest runs the tests side by side.
        dir = fs::path(SALON_BINARY_DIR) / "test-textures" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(dir);
        Image::createFilled(8, 4, kRed)->savePNG((dir / "a.png").string());
        Image::createFilled(8, 4, kGreen)->savePNG((dir / "b.png").string());
        FileUtils::getInstance().setSearchPaths({dir.string()});
    }
    void TearDown() override {
        // The search paths belong to a shared instance and would otherwise still point at this
        // test's folder in the next test.
        FileUtils::getInstance().setSearchPaths({});
        Drawing::TearDown();
    }
    fs::path dir;
};

TEST_F(TextureFiles, UnusedTexturesLeaveTheCacheAndUsedOnesStay) {
    auto& cache = TextureCache::getInstance();
    auto sprite = Sprite::create("a.png");
    EXPECT_EQ(sprite->getContentSize(), (Size{8, 4}));
    EXPECT_EQ(sprite->getImageFile(), "a.png");
    // The returned image is not kept, so the cache is the only holder of "b.png" and
    // removeUnusedTextures may drop it. "a.png" stays because the sprite holds it.
    ASSERT_NE(cache.addImage("b.png"), nullptr);
    EXPECT_EQ(cache.getTextureCount(), 2);
    EXPECT_EQ(cache.addImage("a.png"), sprite->getImage());  // the same image, not a second copy
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureCount(), 1);
    EXPECT_EQ(cache.getImage("a.png"), sprite->getImage());
    // Unlike removeUnusedTextures this also drops images in use. Their holders are unaffected, but
    // the cache no longer knows them.
    cache.removeAllTextures();
    EXPECT_EQ(cache.getTextureCount(), 0);
    EXPECT_NE(sprite->getImage(), nullptr);  // the sprite keeps its own reference
}

TEST_F(TextureFiles, AMissingImageGivesNullAndOneLogLine) {
    LogCapture log;
    EXPECT_EQ(TextureCache::getInstance().addImage("missing.png"), nullptr);
    // Counted before the sprite below asks for the same missing file, so the one line belongs to
    // this single request.
    EXPECT_EQ(log.count("TextureCache: cannot load missing.png"), 1);
    auto sprite = Sprite::create("missing.png");  // an empty sprite, not a crash
    EXPECT_EQ(sprite->getContentSize(), (Size{0, 0}));
    scene->addChild(sprite);
    director().composeFrame();
}

TEST_F(TextureFiles, PixelsDecodePremultiplied) {
    std::vector<uint8_t> rgba = {255, 0, 0, 128, 0, 0, 255, 255};
    auto image = Image::createFromRGBA(2, 1, rgba.data());
    ASSERT_TRUE(image->savePNG((dir / "half.png").string()));
    auto back = Image::createFromFile("half.png");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->alphaAt(0, 0), 128);
    // pixelAt gives the stored value with red in bits 16 to 23, already multiplied by alpha: 255 *
    // 128 / 255 = 128. colorAt divides the alpha out again and returns the original 255.
    EXPECT_EQ((back->pixelAt(0, 0) >> 16) & 255, 128u);  // premultiplied red
    EXPECT_EQ(back->colorAt(0, 0), (Color4B{255, 0, 0, 128}));
    EXPECT_EQ(back->colorAt(1, 0), kBlue);
}

TEST_F(TextureFiles, SpriteFramesShowTheirRectangle) {
    auto atlas = twoBands(10, 10, kRed, kBlue);
    // The rectangle counts y from the top of the picture: starting at row 5 with a height of 5 it
    // takes the lower, blue half. The sprite has the size of the rectangle, not of the whole
    // picture.
    SpriteFrameCache::getInstance().addSpriteFrame("lower", {atlas, {0, 5, 10, 5}});
    auto sprite = Sprite::createWithSpriteFrameName("lower");
    EXPECT_EQ(sprite->getContentSize(), (Size{10, 5}));
    sprite->setPosition({50, 50});
    scene->addChild(sprite);
    EXPECT_EQ(pixel(50, 910), kBlue);
}

TEST_F(TextureFiles, ScreenshotWritesAPngOfTheFrameSize) {
    director().setFrameSize({320, 480});
    scene->addChild(LayerColor::create(kRed, 10, 10));
    std::string path = (dir / "screen.png").string();
    // No frame is composed beforehand, so the screenshot has to bring the picture up to date
    // itself for the new layer to appear in it.
    ASSERT_TRUE(director().saveScreenshot(path));
    auto shot = Image::createFromFile(path);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getWidth(), 320);
    EXPECT_EQ(shot->getHeight(), 480);
    // A 320 pixel frame for 640 design units has half a pixel per unit, so the layer covers 5 x 5
    // pixels in the bottom-left corner, rows 475 to 479.
    EXPECT_EQ(shot->colorAt(2, 478), kRed);
}
