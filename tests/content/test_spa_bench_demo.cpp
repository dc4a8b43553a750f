// SPDX-License-Identifier: MIT
// A headless demonstration, not a shipped screen: the spa bench under a
// face-mask scratch layer; the sponge is lifted off the bench, strokes foam
// across the layer in a few fast moves and is put back. The stroke must be
// continuous along the sponge's tool point, and the frame is written to
// build/release/screenshots/spa-bench-stroke.png to be looked at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "content/config_bench.h"
#include "content/config_tools.h"
#include "engine/Canvas.h"
#include "engine/FileUtils.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "toolkit/ToolkitTest.h"

using engine::Vec2;

namespace {

class SpaBenchDemo : public toolkittest::ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        const std::string assets = SALON_TEST_ASSETS;
        engine::FileUtils::getInstance().setSearchPaths({assets + "/iPhone", assets});
        __G__iOSValueSelector = [] { return DeviceClass::IPhone4; };
        __G__iOSValue2SelectsTablet = [] { return false; };
        __G__canvasSize = {640, 960};
    }
    void TearDown() override {
        engine::FileUtils::getInstance().setSearchPaths({});
        ToolkitTest::TearDown();
    }
};

TEST_F(SpaBenchDemo, TheSpongeStrokesAContinuousLineOfFoamAndGoesBack) {
    auto root = Layer::create();
    run(root);
    root->addChild(engine::LayerColor::create({236, 196, 180, 255}), -1);

    // The face-mask layer: scratch-in, the foam image, revealed by the small brush.
    auto mask = ScratchLayer::create();
    mask->scratchOut = false;
    mask->scratchSprite = engine::Sprite::create("spa/spa-bubble.png");
    mask->brushSprite = engine::Sprite::create("dot-large.png");
    mask->setupScratch();
    mask->reset();
    mask->setPosition(320, 620);
    root->addChild(mask, 13);

    auto bench = config_bench::createSpaBench();
    bench->setPosition(bench->getContentSize().width / 2, bench->getContentSize().height / 2);
    root->addChild(bench, 1001);
    bench->setTouchPriority(30);
    root->addToTouchResponders(bench);

    ToolLayerPtr sponge = bench->getTool(1, 2);
    ASSERT_NE(sponge, nullptr);
    auto smallBrush = engine::Sprite::create("dot-small.png");
    std::vector<float> measures;
    config_tools::performScratch(sponge, mask, false, smallBrush, [&](float m) { measures.push_back(m); });
    std::vector<Vec2> painted;  // the tool points the strokes were painted at
    sponge->addTouchMovedAction([&](ToolLayer* t, float, float) { painted.push_back(*t->toolPoint); });

    // Lift: down on the sponge, then up across the bench.
    const Vec2 home = sponge->getPosition();
    const Vec2 start = sponge->convertToWorldSpace(
        {sponge->getContentSize().width / 2, sponge->getContentSize().height / 2});
    down(start.x, start.y);
    move(start.x, start.y + 40);
    ASSERT_TRUE(sponge->isCarried());
    // A fast zigzag over the foam, a few big moves, then still for one event.
    const std::vector<Vec2> path = {{180, 470}, {460, 520}, {200, 640}, {470, 700}, {250, 790}, {250, 790}};
    for (Vec2 p : path) {
        move(p.x, p.y);
        frames(1);
    }
    director().getCanvas().forceCompose();
    std::filesystem::create_directories(std::string(SALON_BINARY_DIR) + "/screenshots");
    director().getCanvas().getFrame().savePNG(std::string(SALON_BINARY_DIR) +
                                              "/screenshots/spa-bench-stroke-carried.png");
    up(250, 790);
    frames(40);
    EXPECT_FALSE(sponge->isCarried());
    EXPECT_EQ(sponge->getPosition(), home);
    ASSERT_EQ(measures.size(), 1u);
    EXPECT_LT(measures[0], 1.0f);

    // Continuous: wherever the tool point went over the layer, the foam shows as the image has it.
    const engine::Image& surface = mask->renderTexture->getImage();
    const engine::Image& foam = *mask->scratchSprite->getImage();
    int checked = 0;
    for (size_t i = 1; i < painted.size(); ++i) {
        const Vec2 a = painted[i - 1], b = painted[i];
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        for (float s = 0; s <= length; s += 1) {
            const Vec2 p{a.x + (b.x - a.x) * s / std::max(length, 1.0f),
                         a.y + (b.y - a.y) * s / std::max(length, 1.0f)};
            const Vec2 local = mask->renderTexture->convertToNodeSpace(p);
            const int x = static_cast<int>(std::lround(local.x));
            const int y = foam.getHeight() - static_cast<int>(std::lround(local.y));
            if (x < 0 || y < 0 || x >= foam.getWidth() || y >= foam.getHeight()) continue;
            ASSERT_EQ(surface.pixelAt(x, y), foam.pixelAt(x, y)) << "gap at " << p.x << ", " << p.y;
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000);

    director().getCanvas().forceCompose();
    EXPECT_TRUE(director().getCanvas().getFrame().savePNG(std::string(SALON_BINARY_DIR) +
                                                          "/screenshots/spa-bench-stroke.png"));
}

}  // namespace
