// SPDX-License-Identifier: MIT
// Builds a small scene of every kind of drawn node and writes it as
// "engine_showcase.png" in the build folder, to be looked at by eye; the
// test itself checks a few landmark pixels of it.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineTest.h"
#include "engine/Canvas.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// An upward arrow on a transparent ground: shows orientation and turning.
ImagePtr arrowImage() {
    // Cairo's y runs down, so the tip at y 0 is the picture's top. The head takes the upper 60
    // rows and the shaft the 100 below it.
    auto image = Image::create(80, 160);
    cairo_t* cr = cairo_create(image->getSurface());
    cairo_set_source_rgb(cr, 0.1, 0.3, 0.9);
    cairo_rectangle(cr, 30, 60, 20, 100);
    cairo_fill(cr);
    cairo_move_to(cr, 40, 0);
    cairo_line_to(cr, 80, 60);
    cairo_line_to(cr, 0, 60);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_destroy(cr);
    // The pixels were painted through the bare surface, behind the image's back, so the image is
    // told of the change once the context is gone.
    image->markDirty();
    return image;
}

ImagePtr faceImage() {
    auto image = Image::create(200, 200);
    cairo_t* cr = cairo_create(image->getSurface());
    cairo_arc(cr, 100, 100, 95, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1.0, 0.85, 0.7);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_arc(cr, 65, 80, 12, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, 135, 80, 12, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.9, 0.1, 0.3);
    cairo_set_line_width(cr, 8);
    // Cairo's angles grow clockwise on the screen as y points down. The arc from 0.2 pi to 0.8 pi
    // therefore passes 0.5 pi, the lowest point of the circle, and curves as a smile.
    cairo_arc(cr, 100, 110, 50, 0.2 * M_PI, 0.8 * M_PI);  // a smile: the picture's bottom
    cairo_stroke(cr);
    cairo_destroy(cr);
    image->markDirty();
    return image;
}

ImagePtr stripes() {
    auto image = Image::create(600, 120);
    cairo_t* cr = cairo_create(image->getSurface());
    for (int i = 0; i < 6; ++i) {
        // Red alternates with i % 2 and blue steps through 0, 0.4 and 0.8 with i % 3. No pair of
        // remainders repeats within six stripes, so each has its own colour and a scrolled view
        // shows which part is visible.
        cairo_set_source_rgb(cr, i % 2 ? 0.2 : 0.9, 0.6, i % 3 * 0.4);
        cairo_rectangle(cr, i * 100, 0, 100, 120);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    image->markDirty();
    return image;
}

}  // namespace

using Showcase = EngineTest;

TEST_F(Showcase, SceneOfEveryDrawnNodeRendersHeadless) {
    // Frame and design size are equal, so one design unit is one frame pixel and the landmark
    // checks below need no scaling.
    director().setFrameSize({640, 1136});
    director().setDesignResolutionSize({640, 1136});
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({250, 220, 235, 255}), -10);

    auto face = Sprite::createWithImage(faceImage());
    face->setPosition({170, 900});
    scene->addChild(face);

    auto tinted = Sprite::createWithImage(faceImage());
    tinted->setPosition({470, 900});
    tinted->setScale(0.6f);
    tinted->setColor({120, 200, 255});
    tinted->setOpacity(200);
    scene->addChild(tinted);

    auto upright = Sprite::createWithImage(arrowImage());
    upright->setPosition({120, 640});
    scene->addChild(upright);
    auto turned = Sprite::createWithImage(arrowImage());
    turned->setPosition({320, 640});
    turned->setRotation(30);  // leans to the right
    scene->addChild(turned);
    auto quarter = Sprite::createWithImage(arrowImage());
    quarter->setPosition({520, 640});
    quarter->setRotation(90);  // points right
    scene->addChild(quarter);

    auto label = Label::create("Salon engine: y up, 30\xC2\xB0 clockwise", "DejaVu Sans", 30);
    label->setColor({60, 20, 90});
    label->setPosition({320, 480});
    scene->addChild(label);
    auto boxed = Label::create("Centred text in a box that wraps onto more lines", "DejaVu Serif", 24,
                               {300, 110}, TextHAlignment::Center, TextVAlignment::Center);
    boxed->setColor({0, 90, 40});
    boxed->setPosition({320, 390});
    scene->addChild(boxed);
    auto boxFrame = LayerColor::create({255, 255, 255, 120}, 300, 110);
    // The layer is placed by its lower left corner, the label by its centre. Half of 300 x 110
    // taken from (320, 390) gives (170, 335), which puts the frame exactly behind the text box.
    boxFrame->setPosition({170, 335});
    scene->addChild(boxFrame, -1);

    auto frame = LayerColor::create({80, 80, 80, 255}, 420, 44);
    // The same sum centres this frame on the bar: (320 - 210, 280 - 22) is (110, 258). It is 20
    // wider and 20 higher than the bar, which leaves a border of 10 on each side.
    frame->setPosition({110, 258});
    scene->addChild(frame);
    auto bar =
        ProgressTimer::create(Sprite::createWithImage(Image::createFilled(400, 24, {40, 200, 60, 255})));
    // A midpoint at x 0 makes the bar grow from its left edge, and the change rate of 1 and 0 lets
    // only its width follow the percentage. At 60 % it covers 240 of 400 pixels, from x 120 to
    // 360.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(60);
    bar->setPosition({320, 280});
    scene->addChild(bar);

    auto content = Sprite::createWithImage(stripes());
    content->setAnchorPoint({0, 0});
    auto container = Node::create();
    container->setContentSize(content->getContentSize());
    container->addChild(content);
    auto view = ScrollView::create({400, 120}, container);
    view->setPosition({120, 80});
    // The content is 600 wide and the view 400. Moving it left by 150 shows its columns 150 to
    // 550, so content is cut off on both sides and the clipping can be checked.
    view->setContentOffset({-150, 0});
    scene->addChild(view);

    start(scene);
    std::string path = std::string(SALON_BINARY_DIR) + "/engine_showcase.png";
    ASSERT_TRUE(director().saveScreenshot(path));

    // Pixels of the frame are counted from the top row down, while nodes are placed from the
    // bottom up, which is why the checks below use 1136 minus the design y.
    const Image& shot = director().getCanvas().getFrame();
    EXPECT_EQ(shot.getWidth(), 640);
    EXPECT_EQ(shot.getHeight(), 1136);
    // The background shows in a corner.
    EXPECT_EQ(shot.colorAt(5, 5), (Color4B{250, 220, 235, 255}));
    // The progress bar: filled at 50 %, empty (grey frame) at 70 %.
    EXPECT_EQ(shot.colorAt(120 + 200, 1136 - 280), (Color4B{40, 200, 60, 255}));
    // x is 400 here, past the bar's filled end at 360 but inside the grey frame, which reaches to
    // 530.
    EXPECT_EQ(shot.colorAt(120 + 280, 1136 - 280), (Color4B{80, 80, 80, 255}));
    // The scroll view clips: its content does not spill left of the view.
    EXPECT_EQ(shot.colorAt(110, 1136 - 140), (Color4B{250, 220, 235, 255}));
    // The upright arrow's tip is above its centre (y up).
    EXPECT_GT(shot.colorAt(120, 1136 - 640 - 70).b, 150);
}
