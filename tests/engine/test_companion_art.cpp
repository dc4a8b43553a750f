// SPDX-License-Identifier: MIT
// Pictures with a companion drawn at twice the size ("<name>@2x.png"): frames
// composed at 1.5 or more frame pixels per design unit draw the companion,
// which matches the 1x picture scaled up where it is flat and is sharper at
// its edges; everything else keeps drawing the 1x picture.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "EngineTest.h"
#include "engine/Canvas.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace {

constexpr int kSide = 64;                        // the 1x picture, design units
constexpr double kRadius = 26, kRing = 3;        // the disc and its dark outline
constexpr float kCentreX = 320, kCentreY = 480;  // where the sprite stands

// A disc with a dark outline drawn at `scale` surface pixels per picture pixel,
// the way the generator draws a picture and its companion.
ImagePtr drawDisc(int scale) {
    auto image = Image::create(kSide * scale, kSide * scale);
    cairo_t* cr = cairo_create(image->getSurface());
    cairo_scale(cr, scale, scale);
    cairo_arc(cr, kSide / 2.0, kSide / 2.0, kRadius, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.95, 0.45, 0.6);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.35, 0.1, 0.25);
    cairo_set_line_width(cr, kRing);
    cairo_stroke(cr);
    cairo_destroy(cr);
    image->markDirty();
    return image;
}

// Luminance of a frame pixel (the frame is opaque).
double lumaAt(const Image& frame, int x, int y) {
    const uint32_t p = frame.pixelAt(x, y);
    return 0.299 * ((p >> 16) & 255) + 0.587 * ((p >> 8) & 255) + 0.114 * (p & 255);
}

class CompanionArt : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_folder = enginetest::scratchFolder("companion_art");
        // "disc" has its companion; "lone" is the same 1x picture without one.
        ASSERT_TRUE(drawDisc(1)->savePNG((m_folder / "disc.png").string()));
        ASSERT_TRUE(drawDisc(2)->savePNG((m_folder / "disc@2x.png").string()));
        ASSERT_TRUE(drawDisc(1)->savePNG((m_folder / "lone.png").string()));
        // A companion of the wrong size is another picture.
        ASSERT_TRUE(drawDisc(1)->savePNG((m_folder / "odd.png").string()));
        ASSERT_TRUE(drawDisc(3)->savePNG((m_folder / "odd@2x.png").string()));
    }
    std::string file(const char* name) const { return (m_folder / name).string(); }

    // The frame composed at `scale` frame pixels per design unit with the
    // picture `name` in the middle of a white room.
    const Image& compose(const char* name, double scale) {
        auto scene = Scene::create();
        auto room = Sprite::createWithImage(Image::createFilled(640, 960, {255, 255, 255, 255}));
        room->setAnchorPoint({0, 0});
        scene->addChild(room);
        m_sprite = Sprite::create(file(name));
        m_sprite->setPosition({kCentreX, kCentreY});
        scene->addChild(m_sprite);
        start(scene);
        director().getCanvas().setPixelSize(static_cast<int>(std::lround(640 * scale)),
                                            static_cast<int>(std::lround(960 * scale)));
        director().composeFrame();
        return director().getCanvas().getFrame();
    }
    std::filesystem::path m_folder;
    SpritePtr m_sprite;
};

TEST_F(CompanionArt, IsDrawnFromOneAndAHalfFramePixelsPerDesignUnit) {
    const struct {
        double scale;
        bool companion;
    } cases[] = {{1.0, false}, {1.37, false}, {1.5, true}, {2.0, true}, {3.0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        resetProcessState();
        compose("disc.png", c.scale);
        const Image& image = *m_sprite->getImage();
        // Decoded only for a frame that draws it.
        EXPECT_EQ(image.getCompanionBytes() > 0, c.companion);
        if (c.companion) {
            EXPECT_EQ(image.getCompanionBytes(), size_t(4) * kSide * kSide * 4);
            EXPECT_GE(TextureCache::getInstance().getByteCount(), image.getCompanionBytes());
        }
    }
}

TEST_F(CompanionArt, MatchesTheUpscaleWhereFlatAndIsSharperAtEdges) {
    for (const double scale : {2.0, 3.0}) {
        SCOPED_TRACE(scale);
        resetProcessState();
        const Image& withCompanion = compose("disc.png", scale);
        const ImagePtr a = Image::create(withCompanion.getWidth(), withCompanion.getHeight());
        std::copy_n(withCompanion.getData(), withCompanion.getStride() * withCompanion.getHeight(),
                    a->getMutableData());
        const Image& b = compose("lone.png", scale);
        ASSERT_EQ(m_sprite->getImage()->getCompanion(), nullptr);

        // Frame pixels around the disc: flat inside and outside the outline,
        // the edges in the band of the outline.
        const double cx = kCentreX * scale, cy = (960 - kCentreY) * scale;
        const double inner = (kRadius - kRing / 2) * scale, outer = (kRadius + kRing / 2) * scale;
        double flatWorst = 0, energyA = 0, energyB = 0;
        for (int y = static_cast<int>(cy - 40 * scale); y < cy + 40 * scale; ++y)
            for (int x = static_cast<int>(cx - 40 * scale); x < cx + 40 * scale; ++x) {
                const double r = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                const bool flat = r < inner - 2 * scale || r > outer + 2 * scale;
                if (flat) {
                    flatWorst = std::max(flatWorst, std::fabs(lumaAt(*a, x, y) - lumaAt(b, x, y)));
                    continue;
                }
                // Gradient energy: a sharp edge puts its step into fewer, steeper pixels.
                const double ax = lumaAt(*a, x + 1, y) - lumaAt(*a, x, y),
                             ay = lumaAt(*a, x, y + 1) - lumaAt(*a, x, y);
                const double bx = lumaAt(b, x + 1, y) - lumaAt(b, x, y),
                             by = lumaAt(b, x, y + 1) - lumaAt(b, x, y);
                energyA += ax * ax + ay * ay;
                energyB += bx * bx + by * by;
            }
        EXPECT_LE(flatWorst, 3.0);
        EXPECT_GT(energyA, 1.3 * energyB);
    }
}

TEST_F(CompanionArt, MissingOrUnfitCompanionsDrawTheOneXPicture) {
    const struct { const char* name; } cases[] = {{"lone.png"}, {"odd.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetProcessState();
        const Image& frame = compose(c.name, 2.0);
        EXPECT_EQ(m_sprite->getImage()->getCompanion(), nullptr);
        EXPECT_EQ(m_sprite->getImage()->getCompanionBytes(), 0u);
        // The disc is drawn all the same: its middle is pink, not the room's white.
        const uint32_t middle =
            frame.pixelAt(static_cast<int>(kCentreX * 2), static_cast<int>((960 - kCentreY) * 2));
        EXPECT_LT((middle >> 8) & 255, 200u);
    }
}

TEST_F(CompanionArt, PicturesChangedOrMadeInMemoryHaveNone) {
    EXPECT_EQ(Image::companionPath("/a/b.c/d.png"), "/a/b.c/d@2x.png");
    EXPECT_EQ(Image::companionPath("/a/b.c/d"), "/a/b.c/d@2x");
    ImagePtr decoded = Image::createFromFile(file("disc.png"));
    ASSERT_TRUE(decoded);
    EXPECT_NE(decoded->getCompanion(), nullptr);
    // A scratch layer painted at run time: its own pixels, not the file's.
    ImagePtr painted = Image::createFromFile(file("disc.png"));
    painted->getMutableData()[0] = 255;
    painted->markDirty();
    EXPECT_EQ(painted->getCompanion(), nullptr);
    EXPECT_EQ(drawDisc(1)->getCompanion(), nullptr);
}

}  // namespace
