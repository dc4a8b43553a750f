// SPDX-License-Identifier: MIT
// SpriteLayer: its image, and dragging within bounds and back.
#include <gtest/gtest.h>

#include "ToolkitTest.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "toolkit/ButtonLayer.h"
#include "toolkit/LayoutEntry.h"
#include "toolkit/SpriteLayer.h"

using engine::Size;
using engine::Vec2;
using toolkittest::ToolkitTest;

namespace {

// Checks the image a layer shows, its size, and how it follows a finger, with or without bounds.
// The fixture registers two images of known size, 100 x 50 and 300 x 200, and the expected numbers
// derive from these. The drag tests build a scene, register the layer for touches on its parent,
// run the scene and then compare positions after simulated touches.
class SpriteLayerTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        addImage("small.png", 100, 50);
        addImage("large.png", 300, 200);
    }
    // The key stands in for a file name: layers and sprites created with the same string get this
    // filled image, so the tests need no picture on disk.
    static void addImage(const std::string& key, int w, int h) {
        engine::TextureCache::getInstance().addImage(key,
                                                     engine::Image::createFilled(w, h, {200, 100, 50, 255}));
    }
};

}  // namespace

TEST_F(SpriteLayerTest, CreateTakesNothingAnImageOrASize) {
    auto plain = SpriteLayer::create();
    EXPECT_EQ(plain->getContentSize(), director().getVisibleSize());
    EXPECT_FALSE(plain->getSprite());
    EXPECT_EQ(plain->getAnchorPoint(), (Vec2{0.5f, 0.5f}));

    auto fromFile = SpriteLayer::create("small.png");
    EXPECT_EQ(fromFile->getContentSize(), (Size{100, 50}));
    auto image = fromFile->getSprite();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getTag(), SpriteLayer::IMAGE_TAG);
    EXPECT_EQ(image->getLocalZOrder(), 0);
    // The image sits at the middle of the content, half of 100 x 50.
    EXPECT_EQ(image->getPosition(), (Vec2{50, 25}));

    auto sprite = engine::Sprite::create("large.png");
    auto fromSprite = SpriteLayer::create(sprite);
    EXPECT_EQ(fromSprite->getSprite(), sprite);
    EXPECT_EQ(fromSprite->getContentSize(), (Size{300, 200}));

    // Another layer can serve as the image. It is kept as the same object, not unwrapped to the
    // sprite inside it, and its content size becomes the outer layer's.
    auto inner = SpriteLayer::create("small.png");
    auto fromLayer = SpriteLayer::create(inner);
    EXPECT_EQ(fromLayer->getSprite(), inner);
    EXPECT_EQ(fromLayer->getContentSize(), (Size{100, 50}));

    auto sized = SpriteLayer::create(40, 30);
    EXPECT_EQ(sized->getContentSize(), (Size{40, 30}));
    EXPECT_FALSE(sized->getSprite());
}

TEST_F(SpriteLayerTest, ALargerReplacementImageKeepsTheOldSizeAndPlace) {
    auto layer = SpriteLayer::create("small.png");
    // Moved off the default centre (50, 25), so the check below can tell a position carried over
    // from the old image from a fresh centring.
    layer->getSprite()->setPosition(60, 20);
    layer->setSprite("large.png");
    EXPECT_EQ(layer->getContentSize(), (Size{100, 50}));
    // getSprite() may also return a layer, so the result is cast before the image file is read.
    auto image = std::dynamic_pointer_cast<engine::Sprite>(layer->getSprite());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getImageFile(), "large.png");
    EXPECT_EQ(image->getPosition(), (Vec2{60, 20}));
    // A count of one shows that the old image was removed and not merely covered.
    EXPECT_EQ(layer->getChildrenCount(), 1u);
}

TEST_F(SpriteLayerTest, WithoutAutosizeTheImageIsCentredInTheContent) {
    auto layer = SpriteLayer::create(400, 400);
    // Set before the image arrives, so that the 100 x 50 picture leaves the 400 x 400 content size
    // alone.
    layer->autosize = false;
    layer->setSprite("small.png");
    EXPECT_EQ(layer->getContentSize(), (Size{400, 400}));
    EXPECT_EQ(layer->getSprite()->getPosition(), (Vec2{200, 200}));
}

TEST_F(SpriteLayerTest, ADraggedLayerKeepsTheFingersOffsetAndStillCallsItsHandlers) {
    auto root = Layer::create();
    auto layer = SpriteLayer::create("small.png");
    layer->setPosition(200, 200);
    layer->moveOnTouch = true;
    std::vector<std::string> journal;
    layer->touchMovedHandler = [&](Layer*, float, float) { journal.push_back("moved"); };
    layer->tapHandler = [&](Layer*) { journal.push_back("tap"); };
    root->addChild(layer);
    root->addToTouchResponders(layer);
    run(root);
    down(210, 190);
    // Finger minus layer position: (210 - 200, 190 - 200). Each move subtracts this again, so a
    // finger at (310, 290) puts the layer at (300, 300).
    EXPECT_EQ(layer->touchOffset, (Vec2{10, -10}));
    move(310, 290);
    EXPECT_EQ(layer->getPosition(), (Vec2{300, 300}));
    up(310, 290);
    EXPECT_EQ(layer->getPosition(), (Vec2{300, 300}));  // no move back unless asked
    // The release still counts as a tap although the finger travelled 100 points on each axis.
    EXPECT_EQ(journal, (std::vector<std::string>{"moved", "tap"}));
}

TEST_F(SpriteLayerTest, AutoCentringPutsTheFingerAtTheScaledOffset) {
    auto root = Layer::create();
    auto layer = SpriteLayer::create("small.png");
    layer->setPosition(200, 200);
    layer->setScale(2);
    layer->moveOnTouch = true;
    layer->moveOnTouchAutoCenter = true;
    layer->moveOnTouchCenterOffset = {10, 5};
    root->addChild(layer);
    root->addToTouchResponders(layer);
    run(root);
    down(150, 180);
    // The layer jumps at touch-down, before any move. The offset (10, 5) is multiplied by the
    // scale 2, so the position is (150 - 20, 180 - 10).
    EXPECT_EQ(layer->getPosition(), (Vec2{130, 170}));
    move(400, 400);
    EXPECT_EQ(layer->getPosition(), (Vec2{380, 390}));
}

// The centre is held half the unscaled content away from each side: x from 100 + 50 to 500 - 50, y
// from 100 + 25 to 400 - 25. At scale 2 the limits are the same, so at (150, 125) the drawn box
// starts at (50, 75), outside the bounds.
TEST_F(SpriteLayerTest, BoundsHoldTheUnscaledContentAndAScaledLayerMayOverhang) {
    struct Case {
        float scale;
        Vec2 finger;
        Vec2 centre;
    };
    // Box (100,100)-(500,400); content 100 x 50; the finger holds the centre.
    const Case cases[] = {
        {1, {300, 250}, {300, 250}},  // inside: follows
        {1, {0, 250}, {150, 250}},    // left edge on the box's left edge
        {1, {900, 250}, {450, 250}},  // right edge on the right edge
        {1, {300, 0}, {300, 125}},   {1, {300, 999}, {300, 375}},
        {1, {0, 999}, {150, 375}},  // each axis on its own
        {2, {0, 0}, {150, 125}},    // scaled: the same centre, so the scaled box overhangs
    };
    for (const Case& c : cases) {
        auto root = Layer::create();  // a new scene each time
        auto layer = SpriteLayer::create("small.png");
        layer->setPosition(300, 250);
        layer->setScale(c.scale);
        layer->moveOnTouch = true;
        layer->moveBounds = engine::Rect(100, 100, 400, 300);
        root->addChild(layer);
        root->addToTouchResponders(layer);
        run(root);
        // Touching the exact centre makes the finger's offset zero, so the expected centres are
        // the finger positions after clamping.
        down(300, 250);
        move(c.finger.x, c.finger.y);
        EXPECT_EQ(layer->getPosition(), c.centre)
            << "scale " << c.scale << " finger " << c.finger.x << "," << c.finger.y;
        up(c.finger.x, c.finger.y);
    }
}

TEST_F(SpriteLayerTest, BoundsAreWorldCoordinatesConvertedIntoTheParents) {
    auto root = Layer::create();
    auto panel = Layer::create();
    panel->setPosition(100, 0);
    root->addChild(panel);
    // The touch passes through two levels: the panel is registered with the root, and the layer
    // with the panel.
    root->addToTouchResponders(panel);
    auto layer = SpriteLayer::create("small.png");
    layer->setPosition(200, 200);  // world (300, 200)
    layer->moveOnTouch = true;
    layer->moveBounds = engine::Rect(0, 0, 640, 960);
    panel->addChild(layer);
    panel->addToTouchResponders(layer);
    run(root);
    down(300, 200);
    move(0, 200);
    // The world centre stops at x = 50, half the width from the edge; less the panel's 100 that is
    // -50 in the parent's coordinates.
    EXPECT_EQ(layer->getPosition(), (Vec2{-50, 200}));  // left edge on world x 0
}

TEST_F(SpriteLayerTest, ARestoringLayerGoesBackIn02SecondsIgnoringTouches) {
    auto root = Layer::create();
    auto layer = SpriteLayer::create("small.png");
    layer->setPosition(200, 200);
    layer->moveOnTouch = true;
    layer->restoreOnTouchEnded = true;
    // Counts touches that reach the layer, which shows whether a tap was ignored.
    int began = 0;
    layer->touchBeganHandler = [&](Layer*, float, float) {
        ++began;
        return true;
    };
    root->addChild(layer);
    root->addToTouchResponders(layer);
    run(root);
    down(200, 200);
    move(400, 400);
    up(400, 400);
    EXPECT_EQ(layer->originalPosition, (Vec2{200, 200}));
    frames(6);
    // Aimed at where the layer is at this moment, so an unchanged count cannot come from a tap
    // that missed.
    tap(layer->getPositionX(), layer->getPositionY());  // on its way home: not touchable
    EXPECT_EQ(began, 1);
    frames(6);
    EXPECT_EQ(layer->getPosition(), (Vec2{200, 200}));
    // Touches come back once the layer is home, and the next tap is counted.
    EXPECT_TRUE(layer->isTouchEnabled);
    tap(200, 200);
    EXPECT_EQ(began, 2);
}

// Layout coordinates give the lower left corner of the box, while the layer's position is its
// centre. The image is used for SpriteLayer and ButtonLayer, but deriving from ButtonLayer is not
// enough: ToolLike is created without it.
TEST_F(SpriteLayerTest, ALayoutImageIsUsedOnlyByTheClassesThatShowIt) {
    class ToolLike : public ButtonLayer {
    public:
        // Hides the inherited create functions, so that ToolLike::create() yields a ToolLike and
        // the cast at the end can succeed.
        static std::shared_ptr<ToolLike> create() { return std::make_shared<ToolLike>(); }
    };
    auto root = Layer::create();
    root->layout({
        {.x = 0,
         .y = 0,
         .z = 0,
         .tag = 10,
         .touch = -1,
         .layerClass = layerClass<SpriteLayer>(),
         .image = "small.png"},
        {.x = 20,
         .y = 30,
         .z = 1,
         .tag = 11,
         .touch = 2,
         .layerClass = layerClass<ButtonLayer>(),
         .image = "large.png",
         .scale = 1.0f},
        {.x = 0,
         .y = 0,
         .z = 0,
         .tag = 12,
         .touch = -1,
         .layerClass = layerClass<ToolLike>(),
         .image = "small.png"},
    });
    auto background = std::dynamic_pointer_cast<SpriteLayer>(root->getChildByTag(10));
    ASSERT_TRUE(background);
    EXPECT_EQ(background->getContentSize(), (Size{100, 50}));
    EXPECT_EQ(background->getPosition(), (Vec2{50, 25}));  // its box's corner at (0, 0)

    auto button = std::dynamic_pointer_cast<ButtonLayer>(root->getChildByTag(11));
    ASSERT_TRUE(button);
    // For a button the layout image becomes the sprite of its "normal" state.
    EXPECT_EQ(button->getState(), "normal");
    EXPECT_TRUE(button->normalSprite());
    EXPECT_EQ(button->getContentSize(), (Size{300, 200}));
    // Corner plus half the image: (20 + 150, 30 + 100).
    EXPECT_EQ(button->getPosition(), (Vec2{170, 130}));
    // One point inside the corner at (20, 30).
    EXPECT_TRUE(button->touchHit(21, 31));

    auto tool = std::dynamic_pointer_cast<ToolLike>(root->getChildByTag(12));
    ASSERT_TRUE(tool);
    EXPECT_FALSE(tool->getSprite());
}
