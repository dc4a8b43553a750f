// SPDX-License-Identifier: MIT
// A stamp into a render texture changes only its own box, and the frame that
// shows the texture afterwards is what a texture drawn afresh would give: what
// is kept about the untouched rest (drawing plan, opaque flag) stays right.
#include <gtest/gtest.h>

#include <cstring>

#include "EngineTest.h"
#include "engine/Canvas.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

/// A frame showing a 400 x 300 texture; the same pictures drawn through a
/// texture marked changed as a whole give the reference.
class Stamps : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        surface = RenderTexture::create(400, 300);
        surface->setPosition(320, 480);
        scene->addChild(surface);
        start(scene);
    }
    /// The frame's pixels after composing it.
    std::vector<uint8_t> frame() {
        director().getCanvas().forceCompose();
        const Image& f = director().getCanvas().getFrame();
        return {f.getData(), f.getData() + static_cast<size_t>(f.getStride()) * f.getHeight()};
    }
    /// The frame after the texture's pixels were copied into a fresh texture in its place.
    std::vector<uint8_t> referenceFrame() {
        auto fresh = RenderTexture::create(400, 300);
        const Image& src = surface->getImage();
        std::memcpy(fresh->getImagePtr()->getMutableData(), src.getData(),
                    static_cast<size_t>(src.getStride()) * src.getHeight());
        fresh->getImagePtr()->markDirty();
        fresh->setPosition(surface->getPosition());
        surface->setVisible(false);
        scene->addChild(fresh);
        auto pixels = frame();
        fresh->removeFromParent();
        surface->setVisible(true);
        return pixels;
    }
    ScenePtr scene;
    RenderTexturePtr surface;
};

SpritePtr disc(int size, Color4B color) {
    auto image = Image::create(size, size);
    cairo_t* cr = cairo_create(image->getSurface());
    cairo_set_source_rgba(cr, color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0);
    cairo_arc(cr, size / 2.0, size / 2.0, size / 2.0, 0, 6.2832);
    cairo_fill(cr);
    cairo_destroy(cr);
    image->markDirty();
    return Sprite::createWithImage(image);
}

}  // namespace

TEST_F(Stamps, AStampChangesOnlyItsBox) {
    surface->clear({0, 200, 0, 255});
    auto brush = disc(40, {0, 0, 0, 255});
    brush->setPosition(100, 100);
    // The box covers the left half of the brush: the right half is not drawn.
    surface->drawNode(*brush, BlendMode::Erase, {80, 80, 20, 40});
    EXPECT_EQ(surface->alphaAt(95, 200), 0);     // inside the box, under the brush
    EXPECT_EQ(surface->alphaAt(105, 200), 255);  // under the brush, outside the box
    // A box beyond the texture is clamped, not a fault.
    surface->drawNode(*brush, BlendMode::Erase, {-50, -50, 2000, 2000});
    EXPECT_EQ(surface->alphaAt(105, 200), 0);
}

TEST_F(Stamps, FramesAfterStampsMatchAFreshlyDrawnTexture) {
    // Opaque at first (drawn as a plain copy), then holes and new colour come
    // and go in a few bands; the kept plan and opaque flag must follow.
    surface->clear({30, 60, 90, 255});
    frame();
    struct Step {
        BlendMode mode;
        float x, y;
        int size;
        Color4B color;
    } steps[] = {
        {BlendMode::Erase, 200, 150, 50, {0, 0, 0, 255}},       // a hole in the middle
        {BlendMode::Erase, 10, 290, 30, {0, 0, 0, 128}},        // a half-erased corner
        {BlendMode::Normal, 200, 150, 60, {250, 0, 0, 255}},    // the hole filled again
        {BlendMode::Erase, 399, 0, 40, {0, 0, 0, 255}},         // over the edge
        {BlendMode::Normal, 10, 290, 30, {0, 250, 0, 255}},     // the corner opaque again
        {BlendMode::Normal, 200, 150, 700, {10, 10, 10, 255}},  // all opaque again
    };
    for (const Step& s : steps) {
        auto brush = disc(s.size, s.color);
        brush->setPosition(s.x, s.y);
        surface->drawNode(*brush, s.mode, brush->getBoundingBox());
        SCOPED_TRACE(s.x);
        EXPECT_TRUE(frame() == referenceFrame());
    }
}
