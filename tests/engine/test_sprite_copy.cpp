// SPDX-License-Identifier: MIT
// Upright, unscaled sprites are copied pixel for pixel; whatever the route,
// the frame must hold what plain cairo painting of the same picture gives.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>

#include "EngineTest.h"
#include "engine/Canvas.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// A soft round picture on transparent corners, as game art is: an opaque
// middle, a feathered rim and wide empty margins; the left half is redder.
ImagePtr softBall(int w, int h) {
    auto image = Image::create(w, h);
    cairo_t* cr = cairo_create(image->getSurface());
    // For the 120 x 120 ball the radius is 48: opaque up to 33.6 pixels from the middle, then
    // fading to nothing at 48, which leaves 12 clear pixels on each side. Beyond the last stop a
    // gradient keeps that stop's colour, here alpha 0, so the corners stay empty.
    cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0, w * 0.4);
    cairo_pattern_add_color_stop_rgba(glow, 0.0, 0.9, 0.5, 0.2, 1);
    cairo_pattern_add_color_stop_rgba(glow, 0.7, 0.3, 0.6, 0.9, 1);
    cairo_pattern_add_color_stop_rgba(glow, 1.0, 0.3, 0.6, 0.9, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    cairo_set_source_rgba(cr, 1, 0, 0, 0.5);
    cairo_rectangle(cr, 0, 0, w / 2.0, h);
    // ATOP keeps the alpha already there, so the red only recolours the ball. With the default
    // OVER the rectangle would fill the clear left margin with half-transparent red.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_fill(cr);
    cairo_destroy(cr);
    // The drawing went to the surface behind the image's back, so the image is told afterwards,
    // once the context is gone.
    image->markDirty();
    return image;
}

// The cases fill these fields by position, so a field moved or added here must be moved or added
// in each case below.
struct CopyCase {
    const char* name;
    int srcX, srcY, w, h;  // the shown rectangle of a 240 x 120 sheet of two balls
    // May be negative, which puts part of the sprite outside the frame.
    int x, y;              // its top-left in frame pixels
    uint8_t opacity;
    Color3B tint;
    bool clipped;  // inside a scroll view that cuts it
};

}  // namespace

class SpriteCopy : public EngineTest, public ::testing::WithParamInterface<CopyCase> {};

// Shows one sprite through the engine, paints the same picture with plain cairo calls into a
// surface of the frame's size, and compares the two pixel by pixel.
TEST_P(SpriteCopy, FrameMatchesPlainCairoPainting) {
    const CopyCase& c = GetParam();
    auto sheet = Image::create(240, 120);
    {
        auto ball = softBall(120, 120);
        cairo_t* cr = cairo_create(sheet->getSurface());
        cairo_set_source_surface(cr, ball->getSurface(), 0, 0);
        cairo_paint(cr);
        cairo_set_source_surface(cr, ball->getSurface(), 120, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        sheet->markDirty();
    }
    auto scene = Scene::create();
    start(scene);
    // A first frame is composed before its size is read: the background, the flipped y positions
    // and the expected surface are all worked out from fw and fh. The reference is read again
    // after each later compose.
    director().composeFrame();
    const Image& frame = director().getCanvas().getFrame();
    int fw = frame.getWidth(), fh = frame.getHeight();
    // The same opaque colour is painted under the expected picture below; the two must be changed
    // together.
    auto background = Sprite::createWithImage(Image::createFilled(fw, fh, {40, 180, 90, 255}));
    background->setAnchorPoint({0, 0});
    scene->addChild(background, -1);
    auto sprite = Sprite::create();
    sprite->setTextureRect(sheet, {static_cast<float>(c.srcX), static_cast<float>(c.srcY),
                                   static_cast<float>(c.w), static_cast<float>(c.h)});
    sprite->setAnchorPoint({0, 0});
    sprite->setOpacity(c.opacity);
    sprite->setColor(c.tint);
    // Lies inside the sprite, so the view cuts it on all four sides: a ball at 50,60 is shown only
    // from 60 to 120 across and from 75 to 125 down.
    const int clipX = c.x + 10, clipY = c.y + 15, clipW = 60, clipH = 50;  // frame pixels, y down
    if (c.clipped) {
        auto view = ScrollView::create({static_cast<float>(clipW), static_cast<float>(clipH)});
        view->setPosition({static_cast<float>(clipX), static_cast<float>(fh - clipY - clipH)});
        // Relative to the view's bottom-left corner, y up. For the ball at 50,60 this gives
        // -10,-55: its bottom lies 55 below the view's and its top, at 65, lies 15 above the
        // view's height of 50.
        sprite->setPosition({static_cast<float>(c.x - clipX), static_cast<float>(clipY + clipH - c.y - c.h)});
        view->getContainer()->addChild(sprite);
        scene->addChild(view);
    } else {
        // Nodes count y upwards from the bottom and the case counts it downwards from the top, so
        // the sprite's lower edge is what remains of the height under it.
        sprite->setPosition({static_cast<float>(c.x), static_cast<float>(fh - c.y - c.h)});
        scene->addChild(sprite);
    }
    // Twice: the first frame of a picture and the ones after may take different routes.
    for (int round = 0; round < 2; ++round) {
        // Nothing in the scene changes between the rounds, so the second frame has to be forced.
        director().getCanvas().forceCompose();

        cairo_surface_t* expected = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, fw, fh);
        cairo_t* cr = cairo_create(expected);
        cairo_set_source_rgb(cr, 40 / 255.0, 180 / 255.0, 90 / 255.0);
        cairo_paint(cr);
        if (c.clipped) {
            cairo_rectangle(cr, clipX, clipY, clipW, clipH);
            cairo_clip(cr);
        }
        cairo_rectangle(cr, c.x, c.y, c.w, c.h);
        // Clips intersect, so this one narrows the view's clip. It also keeps the rest of the
        // sheet out, as the source below is the whole sheet and not the shown rectangle.
        cairo_clip(cr);
        // Moves the sheet so that its pixel srcX,srcY lands on x,y: for "part of a ball" the
        // sheet's origin goes to 70,280.
        cairo_set_source_surface(cr, sheet->getTintedSurface(c.tint), c.x - c.srcX, c.y - c.srcY);
        cairo_paint_with_alpha(cr, c.opacity / 255.0);
        cairo_destroy(cr);
        cairo_surface_flush(expected);

        const unsigned char* want = cairo_image_surface_get_data(expected);
        int stride = cairo_image_surface_get_stride(expected);
        int wrong = 0;
        for (int y = 0; y < fh; ++y)
            for (int x = 0; x < fw; ++x) {
                uint32_t got = frame.pixelAt(x, y);
                uint32_t exp = reinterpret_cast<const uint32_t*>(want + static_cast<size_t>(y) * stride)[x];
                // Each of the four channels may be off by one for rounding: 200 against 201
                // passes, 200 against 202 does not.
                for (int shift = 0; shift < 32; shift += 8)
                    if (std::abs(static_cast<int>((got >> shift) & 255) -
                                 static_cast<int>((exp >> shift) & 255)) > 1) {
                        // Only the first three wrong pixels are printed, but the count goes on, so
                        // the check after the loops still tells how many there were.
                        if (wrong++ < 3)
                            ADD_FAILURE() << c.name << ": pixel " << x << "," << y << std::hex << " got "
                                          << got << " expected " << exp;
                        // A pixel counts once, however many of its channels differ.
                        break;
                    }
            }
        EXPECT_EQ(wrong, 0) << c.name << ", frame " << round;
        cairo_surface_destroy(expected);
    }
}

// The last case starts at -40,-30, so only the lower right 80 x 90 pixels of the ball can reach
// the frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteCopy,
    ::testing::Values(CopyCase{"whole ball", 0, 0, 120, 120, 50, 60, 255, {}, false},
                      CopyCase{"faded", 0, 0, 120, 120, 50, 60, 140, {}, false},
                      CopyCase{"tinted", 0, 0, 120, 120, 50, 60, 255, {255, 120, 200}, false},
                      CopyCase{"second ball of the sheet only", 120, 0, 120, 120, 50, 60, 255, {}, false},
                      CopyCase{"part of a ball", 130, 20, 70, 90, 200, 300, 255, {}, false},
                      CopyCase{"inside a scroll view", 0, 0, 120, 120, 50, 60, 255, {}, true},
                      CopyCase{
                          "faded inside a scroll view", 120, 0, 120, 120, 50, 60, 200, {120, 200, 255}, true},
                      CopyCase{"over the frame's corner", 0, 0, 120, 120, -40, -30, 255, {}, false}),
    [](const ::testing::TestParamInfo<CopyCase>& param) {
        std::string name;
        // Test names may hold only letters, digits and underscores: "over the frame's corner"
        // becomes "over_the_frame_s_corner". Two cases whose names end up equal would clash. The
        // cast is needed because isalnum is undefined for negative values.
        for (const char* p = param.param.name; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });
