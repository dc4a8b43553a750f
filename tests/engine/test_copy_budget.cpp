// SPDX-License-Identifier: MIT
// Turned and scaled pictures make no copies in motion; the filtered and
// tinted copies that are made stay within their byte budget, and a node at
// rest is drawn exactly again; the texture cache keeps its unused images
// within a budget of its own.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineTest.h"
#include "engine/Canvas.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

/// The linear part of a turn by `degrees` and a scale by `scale`.
struct Turn {
    float a, b, c, d;
};
Turn turn(double degrees, double scale = 1.0) {
    const double r = degrees * kDegree;
    return {static_cast<float>(scale * std::cos(r)), static_cast<float>(scale * std::sin(r)),
            static_cast<float>(-scale * std::sin(r)), static_cast<float>(scale * std::cos(r))};
}

// The filtered copy of a picture shrunk at rest (made on the second request).
const Image::Baked* resting(Image& image, Turn t) {
    image.getBaked(t.a, t.b, t.c, t.d, {0, 0, 64, 64}, {}, 255);
    return image.getBaked(t.a, t.b, t.c, t.d, {0, 0, 64, 64}, {}, 255);
}

/// The frame pixels of a whole frame, for comparison.
std::vector<uint32_t> framePixels() {
    const Image& frame = Director::getInstance().getCanvas().getFrame();
    std::vector<uint32_t> out;
    for (int y = 0; y < frame.getHeight(); ++y)
        for (int x = 0; x < frame.getWidth(); ++x) out.push_back(frame.pixelAt(x, y));
    return out;
}

}  // namespace

class CopyBudget : public EngineTest {};

TEST_F(CopyBudget, CopiesStayWithinTheBudgetAndTheLeastRecentlyUsedGoFirst) {
    auto image = Image::createFilled(64, 64, {200, 40, 40, 255});
    auto other = Image::createFilled(64, 64, {40, 40, 200, 255});
    const Image::Baked* kept = resting(*other, turn(30, 0.5));
    ASSERT_NE(kept, nullptr);
    const size_t one = Image::getCopyBytes();
    Image::setCopyBudget(3 * one + one / 2);
    for (int i = 1; i <= 8; ++i) {
        Image::beginFrame();  // each a frame of its own
        ASSERT_NE(resting(*image, turn(i * 5.0, 0.5)), nullptr);
        resting(*other, turn(30, 0.5));  // used every time: stays
        EXPECT_LE(Image::getCopyBytes(), Image::getCopyBudget());
    }
    const size_t before = Image::getCopyBytes();
    EXPECT_EQ(resting(*other, turn(30, 0.5)), resting(*other, turn(30, 0.5)));
    ASSERT_NE(resting(*image, turn(40, 0.5)), nullptr);  // the newest is still there: nothing made
    EXPECT_EQ(Image::getCopyBytes(), before);
    // Within one frame a copy that would push out one used in it is not
    // made (the picture is sampled instead): one more fits beside two.
    Image::beginFrame();
    ASSERT_NE(resting(*other, turn(30, 0.5)), nullptr);
    ASSERT_NE(resting(*image, turn(40, 0.5)), nullptr);
    int made = 0;
    for (int i = 20; i < 24; ++i) made += resting(*image, turn(i * 5.0, 0.5)) != nullptr;
    EXPECT_EQ(made, 1);
    image.reset();  // an image's copies go with it
    EXPECT_EQ(Image::getCopyBytes(), one);
}

TEST_F(CopyBudget, ANodeThatComesToRestIsDrawnExactlyAgainWithoutAnyChange) {
    auto scene = Scene::create();
    start(scene);
    auto image = Image::createFilled(80, 60, {200, 40, 40, 255});
    auto sprite = Sprite::createWithImage(image);
    sprite->setPosition({200, 300});
    scene->addChild(sprite);
    for (int i = 0; i < 10; ++i) {  // turning: the nearest pixels, no copy made
        sprite->setRotation(10.0f + i * 0.07f);
        director().stepFrame(Director::kFrameInterval);
        director().composeFrame();
        ASSERT_EQ(Image::getCopyBytes(), 0u) << "frame " << i;
    }
    const uint64_t composed = director().getCanvas().getComposeCount();
    director().stepFrame(Director::kFrameInterval);  // nothing changes
    EXPECT_TRUE(director().composeFrame());
    EXPECT_EQ(director().getCanvas().getComposeCount(), composed + 1);
    const auto atRest = framePixels();
    director().stepFrame(Director::kFrameInterval);
    EXPECT_FALSE(director().composeFrame());  // and then it stays

    // The same sprite drawn at that turn from the start.
    auto still = Sprite::createWithImage(Image::createFilled(80, 60, {200, 40, 40, 255}));
    still->setPosition({200, 300});
    still->setRotation(sprite->getRotation());
    scene->removeChild(sprite);
    scene->addChild(still);
    director().stepFrame(Director::kFrameInterval);
    director().composeFrame();
    EXPECT_EQ(framePixels(), atRest);
}

// Scaling in motion, upright, is drawn from the picture's own pixels: a
// breath makes no copy, and the picture at rest is drawn exactly again.
TEST_F(CopyBudget, ABreathingPictureMakesNoCopies) {
    auto scene = Scene::create();
    start(scene);
    auto sprite = Sprite::createWithImage(Image::createFilled(300, 400, {200, 40, 40, 255}));
    sprite->setPosition({320, 480});
    scene->addChild(sprite);
    director().stepFrame(Director::kFrameInterval);
    director().composeFrame();
    const size_t before = Image::getCopyBytes();
    for (int i = 0; i < 120; ++i) {
        sprite->setScale(1.015f + 0.015f * std::sin(i * 0.1f));
        director().stepFrame(Director::kFrameInterval);
        director().composeFrame();
        ASSERT_EQ(Image::getCopyBytes(), before) << "frame " << i;
    }
    for (int i = 0; i < 3; ++i) {  // at rest: the exact copy
        director().stepFrame(Director::kFrameInterval);
        director().composeFrame();
    }
    const auto atRest = framePixels();
    auto still = Sprite::createWithImage(Image::createFilled(300, 400, {200, 40, 40, 255}));
    still->setPosition({320, 480});
    still->setScale(sprite->getScale());
    scene->removeChild(sprite);
    scene->addChild(still);
    for (int i = 0; i < 2; ++i) {
        director().stepFrame(Director::kFrameInterval);
        director().composeFrame();
    }
    EXPECT_EQ(framePixels(), atRest);
}

TEST_F(CopyBudget, APulsingTintIsSteppedSoItsCopiesComeBack) {
    EXPECT_EQ(Image::steppedTint({255, 255, 255}), (Color3B{255, 255, 255}));
    EXPECT_EQ(Image::steppedTint({0, 3, 4}), (Color3B{0, 0, 8}));
    EXPECT_EQ(Image::steppedTint({253, 130, 12}), (Color3B{255, 128, 16}));
    auto scene = Scene::create();
    start(scene);
    auto sprite = Sprite::createWithImage(Image::createFilled(50, 50, {255, 255, 255, 255}));
    sprite->setPosition({100, 100});
    scene->addChild(sprite);
    size_t afterFirstPulse = 0;
    for (int i = 0; i < 120; ++i) {  // two pulses between white and pink
        auto g = static_cast<uint8_t>(155 + 100 * std::cos(i * 2 * 3.14159265 / 60));
        sprite->setColor({255, g, g});
        director().stepFrame(Director::kFrameInterval);
        director().composeFrame();
        if (i == 59) afterFirstPulse = Image::getCopyBytes();
    }
    EXPECT_GT(afterFirstPulse, 0u);
    EXPECT_EQ(Image::getCopyBytes(), afterFirstPulse);  // the second pulse made no new copy
    EXPECT_LE(afterFirstPulse, 30u * 50 * 50 * 4);      // 200 levels of green in some 26 steps
}

TEST_F(CopyBudget, TheTextureCacheDropsItsLeastRecentlyUsedUnusedImagesPastItsBudget) {
    auto& cache = TextureCache::getInstance();
    const size_t one = 100 * 100 * 4;
    cache.setByteBudget(3 * one);
    auto shown = Image::create(100, 100);
    cache.addImage("shown", shown);  // held by a node, say
    cache.addImage("a", Image::create(100, 100));
    cache.addImage("b", Image::create(100, 100));
    cache.getImage("a");
    cache.addImage("a");  // used again: "b" is now the oldest unused
    cache.addImage("c", Image::create(100, 100));
    EXPECT_NE(cache.getImage("shown"), nullptr);
    EXPECT_NE(cache.getImage("a"), nullptr);
    EXPECT_EQ(cache.getImage("b"), nullptr);
    EXPECT_NE(cache.getImage("c"), nullptr);
    EXPECT_LE(cache.getByteCount(), cache.getByteBudget());
    cache.setByteBudget(one);  // in use, "shown" stays even past the budget
    EXPECT_NE(cache.getImage("shown"), nullptr);
    EXPECT_EQ(cache.getTextureCount(), 1);
}
