// SPDX-License-Identifier: MIT
// The still part of a scene is composed once and reused below what moves:
// every change to a node below the moving one shows in the next frames
// exactly as a composition from scratch draws it.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/Canvas.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

// A round picture with soft edges: scaled and turned copies show their filtering.
ImagePtr disc(int size, double r, double g, double b) {
    // Radial fade from an opaque centre through a 0.9 alpha ring at 70 percent of the radius to
    // nothing at the rim. Cairo pads a gradient past its last stop, so the corners of the square
    // image stay fully transparent and the disc has no hard edge anywhere.
    auto image = Image::create(size, size);
    cairo_t* cr = cairo_create(image->getSurface());
    cairo_pattern_t* fade =
        cairo_pattern_create_radial(size / 2.0, size / 2.0, 0, size / 2.0, size / 2.0, size / 2.0);
    cairo_pattern_add_color_stop_rgba(fade, 0, r, g, b, 1);
    cairo_pattern_add_color_stop_rgba(fade, 0.7, r * 0.5, g, b * 0.8, 0.9);
    cairo_pattern_add_color_stop_rgba(fade, 1, r, g, b, 0);
    cairo_set_source(cr, fade);
    cairo_paint(cr);
    cairo_pattern_destroy(fade);
    cairo_destroy(cr);
    // The drawing went straight to the cairo surface, past the image's own methods, so the image
    // is marked once the last write is done.
    image->markDirty();
    return image;
}

// Handles to the nodes that the cases change one at a time. Resetting the struct drops this
// fixture's hold on the previous scene.
struct Room {
    ScenePtr scene;
    NodePtr group;   // holds a and b
    SpritePtr a, b;  // in the group, a below b
    LabelPtr label;
    RenderTexturePtr canvasShown;   // a render texture drawn as a node
    RenderTexturePtr canvasHidden;  // one shown only through `picture`
    SpritePtr picture;
    ProgressTimerPtr bar;
    SpritePtr brush;   // stamped into render textures, never in the tree
    SpritePtr moving;  // on top: moves every frame
};

// The largest difference of one channel between two frames.
int largestDifference(const Image& x, const Image& y) {
    // Takes the worst single channel, not a sum: pixels 0xff102030 and 0xff122030 differ by 2.
    // Only x's size is walked, so y must be at least as large.
    int worst = 0;
    for (int row = 0; row < x.getHeight(); ++row)
        for (int col = 0; col < x.getWidth(); ++col) {
            uint32_t p = x.pixelAt(col, row), q = y.pixelAt(col, row);
            // Each 8-bit channel is cut out and widened to int before subtracting, since an
            // unsigned difference would wrap when q is the brighter one.
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(static_cast<int>((p >> shift) & 255) -
                                                 static_cast<int>((q >> shift) & 255)));
        }
    return worst;
}

// Run at the frame's own size and composed larger for sharper screens, at a
// whole and an odd scale.
class Backdrop : public enginetest::EngineTest, public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        build();
    }

    void build() {
        room = {};
        m_frames = 0;
        room.scene = Scene::create();
        auto background = Sprite::createWithImage(Image::createFilled(640, 960, {230, 210, 220, 255}));
        background->setAnchorPoint({0, 0});
        room.scene->addChild(background, -1);
        room.group = Node::create();
        room.group->setPosition({40, 60});
        room.scene->addChild(room.group);
        room.a = Sprite::createWithImage(disc(120, 0.9, 0.3, 0.4));
        room.a->setPosition({150, 300});
        room.group->addChild(room.a);
        room.b = Sprite::createWithImage(disc(100, 0.2, 0.5, 0.9));
        room.b->setPosition({200, 330});
        room.group->addChild(room.b);
        room.label = Label::create("Hello", "DejaVu Sans", 40);
        room.label->setPosition({320, 700});
        room.scene->addChild(room.label);
        room.brush = Sprite::createWithImage(disc(40, 1, 1, 1));
        room.brush->setPosition({60, 60});
        room.canvasShown = RenderTexture::create(160, 160);
        room.canvasShown->clear({40, 120, 60, 255});
        room.canvasShown->setPosition({480, 520});
        room.scene->addChild(room.canvasShown);
        room.canvasHidden = RenderTexture::create(160, 160);
        room.canvasHidden->clear({120, 60, 160, 255});
        room.canvasHidden->setVisible(false);
        room.scene->addChild(room.canvasHidden);
        room.picture = Sprite::createWithImage(room.canvasHidden->getImagePtr());
        room.picture->setPosition({480, 300});
        room.scene->addChild(room.picture);
        room.bar = ProgressTimer::create(
            Sprite::createWithImage(Image::createFilled(300, 30, {250, 250, 250, 255})));
        room.bar->setPercentage(50);
        room.bar->setPosition({320, 860});
        room.scene->addChild(room.bar);
        room.moving = Sprite::createWithImage(Image::createFilled(60, 60, {20, 20, 20, 255}));
        room.scene->addChild(room.moving, 10);
        director().getCanvas().setTracksChanges(true);
        const double scale = GetParam();
        if (scale != 1)
            director().getCanvas().setPixelSize(static_cast<int>(std::lround(640 * scale)),
                                                static_cast<int>(std::lround(960 * scale)));
        start(room.scene);
    }

    // One frame in which the top sprite has moved. Every pixel that differs
    // from the frame before lies in the boxes the canvas says it changed
    // (what the window rewrites).
    void frame() {
        ++m_frames;
        room.moving->setPosition({static_cast<float>(100 + (m_frames * 37) % 440),
                                  static_cast<float>(100 + (m_frames * 53) % 760)});
        director().stepFrame(Director::kFrameInterval);
        Canvas& canvas = director().getCanvas();
        if (canvas.getComposeCount() == 0) {
            director().composeFrame();
            return;
        }
        const std::vector<uint8_t> before(
            canvas.getFrame().getData(),
            canvas.getFrame().getData() +
                static_cast<size_t>(canvas.getFrame().getStride()) * canvas.getFrame().getHeight());
        if (!director().composeFrame()) return;
        EXPECT_EQ(changedOutsideBoxes(before), 0) << "frame " << m_frames;
    }

    // The pixels of the frame that differ from `before` outside the changed boxes.
    int changedOutsideBoxes(const std::vector<uint8_t>& before) {
        const Canvas& canvas = director().getCanvas();
        const Image& now = canvas.getFrame();
        const auto& boxes = canvas.getChangedBoxes();
        int outside = 0;
        for (int y = 0; y < now.getHeight(); ++y)
            for (int x = 0; x < now.getWidth(); ++x) {
                const size_t at = static_cast<size_t>(y) * now.getStride() + static_cast<size_t>(x) * 4;
                if (std::equal(before.begin() + static_cast<std::ptrdiff_t>(at),
                               before.begin() + static_cast<std::ptrdiff_t>(at + 4), now.getData() + at))
                    continue;
                const bool inside = std::any_of(boxes.begin(), boxes.end(), [&](const PixelBox& b) {
                    return x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1;
                });
                if (!inside) ++outside;
            }
        return outside;
    }

    // The largest channel difference between the frame as composed and the
    // same frame composed from scratch.
    int differenceFromScratch() {
        // Replaces the canvas's frame with the one composed from scratch, so the picture under
        // test has to be copied out first. Frames run after this call continue from the fresh
        // composition.
        Canvas& canvas = director().getCanvas();
        ImagePtr composed = Image::create(canvas.getFrame().getWidth(), canvas.getFrame().getHeight());
        // Copies whole rows, including any padding. This relies on a new Image of the same width
        // having the same stride as the frame.
        std::copy(canvas.getFrame().getData(),
                  canvas.getFrame().getData() +
                      static_cast<size_t>(canvas.getFrame().getStride()) * canvas.getFrame().getHeight(),
                  composed->getMutableData());
        canvas.composeFromScratch();
        return largestDifference(*composed, canvas.getFrame());
    }

    Room room;
    int m_frames = 0;
};

TEST_P(Backdrop, OnlyTheMovingTopIsDrawnOverAStillScene) {
    for (int i = 0; i < 6; ++i) frame();
    Canvas& canvas = director().getCanvas();
    EXPECT_GT(canvas.getBackdropDraws(), 8u);  // everything but the top sprite
    // What changed is where the top sprite was and is, a small part of the frame.
    int64_t area = 0;
    for (const PixelBox& box : canvas.getChangedBoxes()) area += int64_t(box.x1 - box.x0) * (box.y1 - box.y0);
    EXPECT_GT(area, 0);
    EXPECT_LT(area, 640 * 960 * GetParam() * GetParam() / 16);
    EXPECT_EQ(differenceFromScratch(), 0);
    // Still frames stay unrecomposed.
    const uint64_t count = canvas.getComposeCount();
    director().stepFrame(Director::kFrameInterval);
    EXPECT_FALSE(director().composeFrame());
    EXPECT_EQ(canvas.getComposeCount(), count);
}

TEST_P(Backdrop, EveryChangeBelowTheMovingNodeShows) {
    struct Case {
        const char* what;
        std::function<void(Room&)> change;
        bool inMotion;  // drawn rounded in the first frame, exactly once at rest
    };
    const Case cases[] = {
        {"position",
         [](Room& r) {
             r.a->setPosition({170, 290});
         },
         false},
        {"scale", [](Room& r) { r.a->setScale(1.3f); }, true},
        {"rotation", [](Room& r) { r.a->setRotation(25); }, true},
        {"opacity", [](Room& r) { r.a->setOpacity(120); }, false},
        {"colour",
         [](Room& r) {
             r.a->setColor({255, 128, 0});
         },
         true},
        {"hidden", [](Room& r) { r.a->setVisible(false); }, false},
        {"z order", [](Room& r) { r.a->setLocalZOrder(1); }, false},
        {"anchor",
         [](Room& r) {
             r.a->setAnchorPoint({0, 0});
         },
         false},
        {"flipped", [](Room& r) { r.b->setFlippedX(true); }, false},
        {"child added",
         [](Room& r) {
             auto extra = Sprite::createWithImage(disc(80, 0.1, 0.8, 0.2));
             extra->setPosition({120, 350});
             r.group->addChild(extra);
         },
         false},
        {"child removed", [](Room& r) { r.a->removeFromParent(); }, false},
        {"moved to another parent",
         [](Room& r) {
             SpritePtr keep = r.b;
             keep->removeFromParent();
             r.scene->addChild(keep);
         },
         false},
        {"texture", [](Room& r) { r.a->setTexture(disc(90, 0.3, 0.9, 0.3)); }, false},
        {"texture rect",
         [](Room& r) {
             r.a->setTextureRect(r.a->getImage(), {0, 0, 60, 120});
         },
         false},
        {"pixels of a shown image",
         [](Room& r) {
             auto* px = reinterpret_cast<uint32_t*>(r.a->getImage()->getMutableData());
             for (int i = 0; i < 120 * 40; ++i) px[i] = 0xff00ff00;
             r.a->getImage()->markDirty();
         },
         false},
        {"render texture stamped", [](Room& r) { r.canvasShown->drawNode(r.brush); }, false},
        {"render texture shown by a sprite stamped", [](Room& r) { r.canvasHidden->drawNode(r.brush); },
         false},
        {"label text", [](Room& r) { r.label->setString("Goodbye"); }, false},
        {"parent position",
         [](Room& r) {
             r.group->setPosition({10, 20});
         },
         false},
        {"parent opacity", [](Room& r) { r.group->setOpacity(100); }, false},
        {"parent colour",
         [](Room& r) {
             r.group->setColor({255, 100, 100});
         },
         true},
        {"parent hidden", [](Room& r) { r.group->setVisible(false); }, false},
        {"cascade off",
         [](Room& r) {
             r.group->setOpacity(100);
             r.group->setCascadeOpacityEnabled(false);
         },
         false},
        {"bar percentage", [](Room& r) { r.bar->setPercentage(80); }, false},
        {"bar sprite colour",
         [](Room& r) {
             r.bar->getSprite()->setColor({255, 0, 0});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::resetProcessState();
        build();
        for (int i = 0; i < 6; ++i) frame();
        ASSERT_GT(director().getCanvas().getBackdropDraws(), 0u);
        c.change(room);
        frame();
        // Composed at another scale every sprite is a scaled one: a change
        // draws it with the nearest pixels first, exactly once at rest.
        if (!c.inMotion && GetParam() == 1) {
            EXPECT_LE(differenceFromScratch(), 1);
        }
        // Settled, and composed over a backdrop again.
        for (int i = 0; i < 6; ++i) frame();
        EXPECT_GT(director().getCanvas().getBackdropDraws(), 0u);
        EXPECT_LE(differenceFromScratch(), 1);
    }
}

// Sparks over the still scene, some turned and some upright, some adding light:
// only the boxes they drew in are restored from the backdrop, and no trace of
// an earlier frame's sparks stays behind.
TEST_P(Backdrop, MovingParticlesLeaveNoTrace) {
    cairo_surface_t* dot = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 24, 16);
    cairo_t* cr = cairo_create(dot);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_paint(cr);
    cairo_destroy(cr);
    auto texture = std::make_shared<const ParticleTexture>(dot);
    cairo_surface_destroy(dot);
    for (bool additive : {false, true}) {
        SCOPED_TRACE(additive ? "adding light" : "blended");
        auto config = std::make_shared<ParticleEmitterConfig>();
        config->maxParticles = 60;
        config->duration = -1;
        config->emitterType = ParticleEmitterConfig::EmitterType::Gravity;
        config->angleVariance = 180;
        config->speed = 120;
        config->particleLifespan = 0.8f;
        config->startParticleSize = 30;
        config->startParticleSizeVariance = 20;
        config->finishParticleSize = 10;
        config->rotationStartVariance = 90;
        config->startColor = {1.0f, 0.6f, 0.3f, 0.9f};
        config->finishColor = {0.4f, 0.5f, 1.0f, 0.5f};
        config->sourcePosition = {320, 480};
        config->sourcePositionVariance = {250, 400};
        config->blendFuncSource = 1;
        config->blendFuncDestination = additive ? 1 : 771;
        auto sparks = ParticleSystem::createWithConfig(config, texture);
        sparks->setPosition({320, 480});
        room.scene->addChild(sparks, 20);
        for (int i = 0; i < 40; ++i) frame();
        EXPECT_GT(director().getCanvas().getBackdropDraws(), 8u);
        EXPECT_EQ(differenceFromScratch(), 0);
        sparks->removeFromParent();
    }
}

// Still pictures above the one that moves: the frame is made again only
// where the moving one was and is, and what lies above it there, cut at the
// edge of that box, joins seamlessly with what stayed.
TEST_P(Backdrop, StillPicturesAboveWhatMovesStayWhole) {
    auto disc1 = Sprite::createWithImage(disc(300, 0.2, 0.8, 0.6));
    disc1->setPosition({300, 450});
    disc1->setOpacity(180);
    room.scene->addChild(disc1, 11);
    auto bar = Sprite::createWithImage(Image::createFilled(500, 40, {250, 240, 120, 255}));
    bar->setPosition({320, 300});
    bar->setRotation(12);
    room.scene->addChild(bar, 12);
    auto soft = Sprite::createWithImage(disc(200, 0.9, 0.9, 0.2));
    soft->setPosition({250, 650});
    soft->setScale(1.3f);
    room.scene->addChild(soft, 13);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_GT(director().getCanvas().getBackdropDraws(), 8u);
    EXPECT_EQ(differenceFromScratch(), 0);
}

// Sparks drawn first over the backdrop restore their boxes as they draw:
// those whose box overlaps no earlier one in one pass, the others over what
// was restored first. Sparse and dense, turned, coloured, adding light, at
// the frame's edges, with a sprite and other sparks drawn above them: every
// frame shows what a composition from scratch does.
TEST_P(Backdrop, SparksDrawnFirstOverTheBackdropLeaveNoTrace) {
    auto square = [](bool coloured) {
        cairo_surface_t* dot = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 24, 16);
        cairo_t* cr = cairo_create(dot);
        cairo_pattern_t* fade = cairo_pattern_create_radial(12, 8, 0, 12, 8, 12);
        cairo_pattern_add_color_stop_rgba(fade, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(fade, 0.6, coloured ? 0.9 : 1, coloured ? 0.4 : 1, 1, 0.7);
        cairo_pattern_add_color_stop_rgba(fade, 1, 1, 1, 1, 0);
        cairo_set_source(cr, fade);
        cairo_paint(cr);
        cairo_pattern_destroy(fade);
        cairo_destroy(cr);
        auto texture = std::make_shared<const ParticleTexture>(dot);
        cairo_surface_destroy(dot);
        return texture;
    };
    struct Case {
        const char* what;
        int count;            // particles at most
        float spread, speed;  // units about the middle; units a second
        float turn;           // degrees of turn at birth, either way
        bool coloured, white, additive, edges, above;
    };
    const Case cases[] = {
        {"sparse", 12, 300, 40, 0, false, false, false, false, false},
        {"dense", 120, 80, 60, 0, false, false, false, false, false},
        {"turned", 40, 250, 40, 60, false, false, false, false, false},
        {"coloured texture", 60, 200, 50, 0, true, false, false, false, false},
        {"untinted", 60, 200, 50, 0, false, true, false, false, false},
        {"adding light", 60, 150, 50, 0, false, false, true, false, false},
        {"at the edges", 60, 700, 80, 0, false, false, false, true, false},
        {"more sparks above", 60, 200, 50, 0, true, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::resetProcessState();
        build();
        auto config = std::make_shared<ParticleEmitterConfig>();
        config->maxParticles = c.count;
        config->duration = -1;
        config->emitterType = ParticleEmitterConfig::EmitterType::Gravity;
        config->angleVariance = 180;
        config->speed = c.speed;
        config->particleLifespan = 1.0f;
        config->startParticleSize = 30;
        config->startParticleSizeVariance = 14;
        config->finishParticleSize = 12;
        config->rotationStartVariance = c.turn;
        config->startColor = c.white ? ParticleEmitterConfig::Color{1, 1, 1, 0.9f}
                                     : ParticleEmitterConfig::Color{1.0f, 0.6f, 0.3f, 0.9f};
        config->finishColor = c.white ? ParticleEmitterConfig::Color{1, 1, 1, 0.4f}
                                      : ParticleEmitterConfig::Color{0.4f, 0.5f, 1.0f, 0.5f};
        config->sourcePosition = {320, 480};
        config->sourcePositionVariance = {c.spread, c.edges ? 600 : c.spread};
        config->blendFuncSource = 1;
        config->blendFuncDestination = c.additive ? 1 : 771;
        auto texture = square(c.coloured);
        // Below the moving sprite: the sparks are the lowest change, drawn first over the backdrop.
        room.scene->addChild(ParticleSystem::createWithConfig(config, texture), 5);
        if (c.above) room.scene->addChild(ParticleSystem::createWithConfig(config, square(false)), 6);
        for (int i = 0; i < 40; ++i) frame();
        EXPECT_GT(director().getCanvas().getBackdropDraws(), 8u);
        EXPECT_EQ(differenceFromScratch(), 0);
    }
}

// Moving sprites over the backdrop, one over the other: an opaque picture
// hides what lies under it, but a see-through one (less than full opacity,
// soft edges, a turned picture's edges) or a node drawn otherwise between them
// must leave everything below it showing, in every frame as they move.
TEST_P(Backdrop, OnlyOpaquePixelsHideWhatIsBelow) {
    struct Case {
        const char* what;
        std::function<NodePtr()> make;  // the picture over the lower one
    };
    auto filled = [](int w, int h, Color4B colour) {
        return Sprite::createWithImage(Image::createFilled(w, h, colour));
    };
    const Case cases[] = {
        {"opaque",
         [&] {
             return filled(160, 140, {30, 200, 90, 255});
         }},
        {"opacity below full",
         [&] {
             auto s = filled(160, 140, {30, 200, 90, 255});
             s->setOpacity(200);
             return s;
         }},
        {"tinted",
         [&] {
             auto s = filled(160, 140, {200, 200, 250, 255});
             s->setColor({255, 128, 0});
             return s;
         }},
        {"see-through picture",
         [&] {
             return filled(160, 140, {30, 200, 90, 180});
         }},
        {"soft edges", [] { return Sprite::createWithImage(disc(170, 0.2, 0.9, 0.5)); }},
        {"turned",
         [&] {
             auto s = filled(160, 140, {30, 200, 90, 255});
             s->setRotation(30);
             return s;
         }},
        {"scaled",
         [&] {
             auto s = filled(160, 140, {30, 200, 90, 255});
             s->setScale(1.25f);
             return s;
         }},
        {"a parent of half opacity",
         [&] {
             auto parent = Node::create();
             parent->setOpacity(128);
             parent->setCascadeOpacityEnabled(true);
             parent->addChild(filled(160, 140, {30, 200, 90, 255}));
             return parent;
         }},
        {"a label between",
         [&] {
             auto parent = Node::create();
             auto label = Label::create("Hello", "DejaVu Sans", 60);
             parent->addChild(label);
             auto top = filled(90, 60, {30, 200, 90, 255});
             top->setPosition({0, 150});
             parent->addChild(top);
             return parent;
         }},
        {"a colour layer between",
         [&] {
             auto parent = Node::create();
             parent->addChild(LayerColor::create({250, 250, 120, 150}, 180, 120));
             auto top = filled(90, 60, {30, 200, 90, 255});
             top->setPosition({60, 40});
             parent->addChild(top, 1);
             return parent;
         }},
        {"sparks adding light between",
         [&] {
             cairo_surface_t* dot = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
             cairo_t* cr = cairo_create(dot);
             cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
             cairo_paint(cr);
             cairo_destroy(cr);
             auto texture = std::make_shared<const ParticleTexture>(dot);
             cairo_surface_destroy(dot);
             auto config = std::make_shared<ParticleEmitterConfig>();
             config->maxParticles = 40;
             config->duration = -1;
             config->emitterType = ParticleEmitterConfig::EmitterType::Gravity;
             config->angleVariance = 180;
             config->speed = 80;
             config->particleLifespan = 0.5f;
             config->startParticleSize = 30;
             config->startColor = {1.0f, 0.6f, 0.3f, 0.9f};
             config->finishColor = {0.4f, 0.5f, 1.0f, 0.5f};
             config->sourcePositionVariance = {60, 60};
             config->blendFuncSource = 1;
             config->blendFuncDestination = 1;
             auto parent = Node::create();
             parent->addChild(ParticleSystem::createWithConfig(config, texture));
             auto top = filled(70, 70, {30, 200, 90, 255});
             top->setPosition({40, 120});
             parent->addChild(top, 1);
             return parent;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::resetProcessState();
        build();
        auto lower = Sprite::createWithImage(disc(240, 0.9, 0.6, 0.1));
        auto lowerSolid = filled(200, 200, {160, 40, 120, 255});
        NodePtr upper = c.make();
        room.scene->addChild(lowerSolid, 11);
        room.scene->addChild(lower, 12);
        room.scene->addChild(upper, 13);
        for (int i = 0; i < 24; ++i) {
            const float t = static_cast<float>(i);
            lowerSolid->setPosition({200 + 9 * t, 400 + 5 * t});
            lower->setPosition({260 - 6 * t, 380 + 7 * t});
            upper->setPosition({230 + 4 * t, 420 + 3 * t});
            frame();
        }
        EXPECT_GT(director().getCanvas().getBackdropDraws(), 8u);
        EXPECT_EQ(differenceFromScratch(), 0);
    }
}

TEST_P(Backdrop, ANodeChangedWithoutNamingItComposesInFull) {
    for (int i = 0; i < 6; ++i) frame();
    ASSERT_GT(director().getCanvas().getBackdropDraws(), 0u);
    Node::markVisualChange();
    frame();
    EXPECT_EQ(director().getCanvas().getBackdropDraws(), 0u);
    EXPECT_EQ(differenceFromScratch(), 0);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Scales, Backdrop, ::testing::Values(1.0, 2.0, 1.37),
                         [](const ::testing::TestParamInfo<double>& scale) {
                             return scale.param == 1
                                        ? std::string("Frame")
                                        : "Scaled" + std::to_string(static_cast<int>(scale.param * 100));
                         });
