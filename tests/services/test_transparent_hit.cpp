// SPDX-License-Identifier: MIT
// The pixel test: a node, as drawn with its children, is transparent where
// neither it nor a visible child has a drawn pixel.
#include "ServicesTest.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Sprite.h"

using servicestest::ServicesTest;

namespace {

// 40 x 40 opaque blue with a transparent 20 x 20 hole in the middle
// (pixels 10..29 both ways).
engine::ImagePtr ringImage() {
    std::vector<uint8_t> rgba(40 * 40 * 4);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            bool hole = x >= 10 && x < 30 && y >= 10 && y < 30;
            uint8_t* p = &rgba[static_cast<size_t>((y * 40 + x) * 4)];
            p[0] = 0;
            p[1] = 0;
            p[2] = 255;
            p[3] = hole ? 0 : 255;
        }
    }
    return engine::Image::createFromRGBA(40, 40, rgba.data());
}

}  // namespace

class TransparentHitTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Under a scaled, moved parent, so that the world transform matters.
        holder = engine::Node::create();
        holder->setPosition(100, 200);
        holder->setScale(2);
        ring = engine::Sprite::createWithImage(ringImage());
        ring->setPosition(50, 50);
        holder->addChild(ring);
        // A small red square filling the lower-left quarter of the hole
        // (local 10..20 of the ring, y up).
        patch = engine::Sprite::createWithImage(engine::Image::createFilled(10, 10, {255, 0, 0, 255}));
        patch->setAnchorPoint({0, 0});
        patch->setPosition(10, 10);
        ring->addChild(patch);
        root->addChild(holder);
    }
    void TearDown() override {
        holder.reset();
        ring.reset();
        patch.reset();
        ServicesTest::TearDown();
    }
    engine::NodePtr holder;
    engine::SpritePtr ring, patch;
};

TEST_F(TransparentHitTest, HoleIsTransparentRingAndChildAreNot) {
    struct Case {
        engine::Vec2 local;
        bool transparent;
        const char* what;
    };
    const Case cases[] = {
        {{5, 5}, false, "ring corner"},
        {{35, 20}, false, "ring side"},
        {{25, 25}, true, "hole"},
        {{15, 15}, false, "child in the hole"},
        {{25, 15}, true, "hole beside the child"},
        {{-5, 20}, true, "outside the image"},
        {{45, 45}, true, "outside the image"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utils()->transparentHitTest(ring.get(), c.local), c.transparent) << c.what;
}

TEST_F(TransparentHitTest, InvisibleOrFadedPartsAreNotDrawn) {
    patch->setVisible(false);
    EXPECT_TRUE(utils()->transparentHitTest(ring.get(), {15, 15})) << "hidden child";
    patch->setVisible(true);
    patch->setOpacity(0);
    EXPECT_TRUE(utils()->transparentHitTest(ring.get(), {15, 15})) << "child at opacity 0";
    ring->setVisible(false);
    EXPECT_TRUE(utils()->transparentHitTest(ring.get(), {5, 5})) << "hidden node";
    EXPECT_TRUE(utils()->transparentHitTest(nullptr, {5, 5}));
}

TEST_F(TransparentHitTest, TurnedNodeIsTestedAsDrawn) {
    ring->setRotation(90);
    // Turning about the centre keeps the ring and the hole where they were,
    // and the child's local point turns with the node.
    EXPECT_FALSE(utils()->transparentHitTest(ring.get(), {5, 5}));
    EXPECT_TRUE(utils()->transparentHitTest(ring.get(), {25, 25}));
    EXPECT_FALSE(utils()->transparentHitTest(ring.get(), {15, 15}));
}

TEST_F(TransparentHitTest, TestLeavesTheScreenAlone) {
    director().composeFrame();
    uint64_t composed = director().getCanvas().getComposeCount();
    utils()->transparentHitTest(ring.get(), {25, 25});
    director().composeFrame();
    EXPECT_EQ(director().getCanvas().getComposeCount(), composed) << "nothing changed on screen";
}
