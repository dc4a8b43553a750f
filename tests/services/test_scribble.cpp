// SPDX-License-Identifier: MIT
// The scribble painter on the desktop: joined strokes checked on pixels, the
// strengths its callers rely on, and blending against the stroke's start.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/Sprite.h"
#include "services/EnhancedRenderTexture.h"
#include "services/Scribble.h"

using namespace engine;

namespace {

SpritePtr roundBrush(int size) {
    auto image = Image::create(size, size);
    cairo_t* cr = cairo_create(image->getSurface());
    cairo_arc(cr, size / 2.0, size / 2.0, size / 2.0, 0, 6.2832);
    cairo_fill(cr);
    cairo_destroy(cr);
    image->markDirty();
    return Sprite::createWithImage(image);
}

class ScribbleTest : public ::testing::Test {
protected:
    void SetUp() override {
        setConsoleLogging(false);
        engine::resetProcessState();
        // A 400 x 100 surface whose node coordinates are the canvas's.
        surface = EnhancedRenderTexture::create(400, 100);
        surface->setPosition(200, 50);
        image = Sprite::createWithImage(Image::createFilled(400, 100, {20, 120, 220, 255}));
    }
    void TearDown() override { engine::resetProcessState(); }
    /// A painter of `type` at `opacity` (0..1) with a round brush of `size`.
    ScribblePtr painter(ScribbleBrushType type, float opacity, int size = 16, bool blend = false) {
        auto p = Scribble::create(roundBrush(size));
        p->getBrush()->setOpacity(static_cast<uint8_t>(std::lround(255 * opacity)));
        p->setBrushType(type, blend);
        return p;
    }
    /// One pass along the surface's middle row, from x 10 to 390, in two fast moves.
    void pass(Scribble& p) {
        for (float x : {10.0f, 200.0f, 390.0f}) p.paint(image, *surface, {x, 50});
    }
    EnhancedRenderTexturePtr surface;
    SpritePtr image;
};

TEST_F(ScribbleTest, AFastStrokeLeavesAContinuousLine) {
    auto p = painter(eScribbleBrushTypeBrush, 1.0f);
    p->paint(image, *surface, {10, 50});
    p->paint(image, *surface, {390, 50});  // one move across the whole surface
    for (int x = 10; x <= 390; ++x) {
        ASSERT_EQ(surface->readPixel(x, 50), (Color4B{20, 120, 220, 255})) << "gap at x " << x;
        ASSERT_GT(surface->alphaAt(x, 45), 200) << "thin at x " << x;  // the line keeps most of its width
    }
    EXPECT_EQ(surface->alphaAt(200, 20), 0);  // nowhere else
}

TEST_F(ScribbleTest, StampsOfAStepAreAtMostAThirdOfTheBrushApartAndCarryOver) {
    float carried = 0;
    EXPECT_EQ(Scribble::stampsAlong(std::nullopt, {5, 5}, 10, carried).size(), 1u);
    auto stamps = Scribble::stampsAlong(Vec2{0, 0}, {25, 0}, 10, carried);
    ASSERT_EQ(stamps.size(), 2u);
    EXPECT_FLOAT_EQ(stamps[1].x, 20);
    EXPECT_FLOAT_EQ(carried, 5);
    // The next step goes on from where the last stamp was, not from its own start.
    stamps = Scribble::stampsAlong(Vec2{25, 0}, {31, 0}, 10, carried);
    ASSERT_EQ(stamps.size(), 1u);
    EXPECT_FLOAT_EQ(stamps[0].x, 30);
}

TEST_F(ScribbleTest, ErasingReachesTransparentAndPaintingTheFullImage) {
    // Passes along the row until it is done: erased below the measure's
    // threshold (0.1), or painted exactly to the image.
    struct Case {
        const char* name;
        ScribbleBrushType type;
        float opacity;
        int fewestPasses, mostPasses;
        uint8_t alphaLeft;  // erasing: what stays at most once done
    } cases[] = {
        {"erase at 0 clears at once", eScribbleBrushTypeEaser, 0.0f, 1, 1, 0},
        {"erase at 0.9 takes several passes", eScribbleBrushTypeEaser, 0.9f, 3, 12, 25},
        {"paint at full opacity reveals at once", eScribbleBrushTypeBrush, 1.0f, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool erase = c.type == eScribbleBrushTypeEaser;
        if (erase)
            surface->clear({20, 120, 220, 255});
        else
            surface->clear({0, 0, 0, 0});
        auto done = [&] {
            for (int x = 20; x <= 380; x += 7) {
                if (erase ? surface->alphaAt(x, 50) > c.alphaLeft
                          : surface->readPixel(x, 50) != (Color4B{20, 120, 220, 255}))
                    return false;
            }
            return true;
        };
        int passes = 0;
        while (!done() && passes < 50) {
            auto p = painter(c.type, c.opacity);
            pass(*p);
            ++passes;
        }
        EXPECT_GE(passes, c.fewestPasses);
        EXPECT_LE(passes, c.mostPasses);
    }
}

TEST_F(ScribbleTest, TheWholeSurfaceScratchedOutMeasuresOneAndScratchedInZero) {
    for (ScribbleBrushType type : {eScribbleBrushTypeEaser, eScribbleBrushTypeBrush}) {
        const bool erase = type == eScribbleBrushTypeEaser;
        if (erase)
            surface->clear({20, 120, 220, 255});
        else
            surface->clear({0, 0, 0, 0});
        auto p = painter(type, erase ? 0.0f : 1.0f, 40);
        // Zigzag rows over the whole surface, each row one fast move.
        for (float y = 0; y <= 100; y += 20) {
            p->paint(image, *surface, {-20, y});
            p->paint(image, *surface, {420, y});
        }
        EXPECT_FLOAT_EQ(surface->getPercentageTransparent(), erase ? 1.0f : 0.0f);
    }
}

TEST_F(ScribbleTest, BlendingMixesWithTheStrokesStartAndNeverGoesBeyond) {
    surface->clear({255, 255, 255, 255});
    auto p = painter(eScribbleBrushTypeBrush, 0.5f, 16, true);
    p->saveCanvasTexture(*surface);
    for (int i = 0; i < 5; ++i) pass(*p);  // going over it again keeps the lighter mix
    const Color4B mixed = surface->readPixel(200, 50);
    EXPECT_NEAR(mixed.r, (255 + 20) / 2, 2);
    EXPECT_NEAR(mixed.g, (255 + 120) / 2, 2);
    EXPECT_NEAR(mixed.b, (255 + 220) / 2, 2);
    EXPECT_EQ(mixed.a, 255);
    EXPECT_EQ(surface->readPixel(200, 10), (Color4B{255, 255, 255, 255}));
}

TEST_F(ScribbleTest, OneStrokeOverTwoSurfacesJoinsEachOnItsOwn) {
    // The shower washes two layers with one painter: each surface's line is whole.
    auto other = EnhancedRenderTexture::create(400, 100);
    other->setPosition(200, 50);
    surface->clear({20, 120, 220, 255});
    other->clear({20, 120, 220, 255});
    auto p = painter(eScribbleBrushTypeEaser, 0.0f);
    for (float x : {10.0f, 390.0f}) {
        p->paint(image, *surface, {x, 50});
        p->paint(image, *other, {x, 50});
    }
    for (int x = 10; x <= 390; x += 5) {
        EXPECT_EQ(surface->alphaAt(x, 50), 0) << x;
        EXPECT_EQ(other->alphaAt(x, 50), 0) << x;
    }
}

}  // namespace
