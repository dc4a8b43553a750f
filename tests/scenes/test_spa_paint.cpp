// SPDX-License-Identifier: MIT
// Foam, scrub cream and the facial mask as a child paints them: five loose
// strokes, a zigzag down the face, one for each leg. The committed play
// scripts (tests/e2e/scripts/spa_zigzag_*.txt) walk from home to the spa and
// paint each of the three layers so; the test plays them in the headless game
// and looks at the face-mask layer after each layer's fifth stroke. The
// scripts are written by tools/playscripts/write_spa_zigzag_scripts.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ScriptPlay.h"
#include "SpaPaths.h"
#include "SpaZigzag.h"
#include "engine/Director.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"

using apptest::App;
using namespace spatest;
using namespace scene_spa;
using namespace spazigzag;

namespace {

using scripttest::scriptPath;

/// What a layer's paint covers, seen on its drawing surface.
struct Coverage {
    float measure = 1;      ///< the layer's transparency measure
    float byMeasure = 0;    ///< share of the image's own cover that the measure says is painted
    float onFace = 0;       ///< share of the image's solid pixels outside the towel that are painted
    float thinnestRow = 1;  ///< the least painted row of the face (its wider rows)
    int thinnestRowY = -1;
};

/// `layer`'s paint; `towel` hides the pixels it lies over from the face.
Coverage coverageOf(const ScratchLayer& layer, const engine::Sprite& towel) {
    Coverage c;
    const engine::Image& surface = layer.renderTexture->getImage();
    const engine::Image& image = *layer.scratchSprite->getImage();
    const engine::Image& cloth = *towel.getImage();
    const int w = std::min(surface.getWidth(), image.getWidth());
    const int h = std::min(surface.getHeight(), image.getHeight());
    constexpr int kSeen = 26;  // the measure's own threshold, 0.1 of full alpha
    long clear = 0, face = 0, painted = 0;
    std::vector<int> rowFace(static_cast<size_t>(h)), rowPainted(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int alpha = image.alphaAt(x, y);
            if (alpha <= kSeen) ++clear;
            if (alpha < 128) continue;  // the image's own faint fringe is not yet face
            const Vec2 world = layer.convertToWorldSpace({x + 0.5f, static_cast<float>(h - y) - 0.5f});
            const Vec2 t = towel.convertToNodeSpace(world);
            const int tx = static_cast<int>(t.x), ty = cloth.getHeight() - 1 - static_cast<int>(t.y);
            if (t.x >= 0 && t.y >= 0 && tx < cloth.getWidth() && ty >= 0 && cloth.alphaAt(tx, ty) > 128)
                continue;  // under the towel
            ++face;
            ++rowFace[static_cast<size_t>(y)];
            if (surface.alphaAt(x, y) > kSeen) {
                ++painted;
                ++rowPainted[static_cast<size_t>(y)];
            }
        }
    const float total = static_cast<float>(surface.getWidth()) * static_cast<float>(surface.getHeight());
    c.measure = layer.getPercentageTransparent();
    const float full = static_cast<float>(clear) / total;  // the measure of a fully painted image
    c.byMeasure = (1 - c.measure) / (1 - full);
    c.onFace = face ? static_cast<float>(painted) / static_cast<float>(face) : 0;
    const int widest = *std::max_element(rowFace.begin(), rowFace.end());
    for (int y = 0; y < h; ++y) {
        const int n = rowFace[static_cast<size_t>(y)];
        if (n * 2 < widest) continue;  // the face's narrow top and chin
        const float f = static_cast<float>(rowPainted[static_cast<size_t>(y)]) / static_cast<float>(n);
        if (f < c.thinnestRow) {
            c.thinnestRow = f;
            c.thinnestRowY = y;
        }
    }
    return c;
}

/// The towel over her hair: the model layer's sprite above every paint layer.
engine::SpritePtr towelOf(App& app) {
    engine::SpritePtr top;
    for (const engine::NodePtr& n : model(app)->getChildren())
        if (auto l = std::dynamic_pointer_cast<SpriteLayer>(n); l && l->getLocalZOrder() == 16)
            top = std::dynamic_pointer_cast<engine::Sprite>(l->getSprite());
    return top;
}

TEST(SpaPaint, FiveLooseStrokesCoverEachPaintLayerWithoutBands) {
    for (const Device& d : kDevices) {
        SCOPED_TRACE(d.name);
        App app(apptest::AppOptions{.frame = apptest::AppOptions::frameOf(d.deviceClass)});
        std::map<std::string, Coverage> seen;
        const std::string script = scriptPath(std::string("spa_zigzag_") + d.name + ".txt");
        ASSERT_TRUE(scripttest::play(app, script, [&](const std::string& name) {
            ScratchLayerPtr mask = scratch(app, kScratchMaskTag);
            engine::SpritePtr towel = towelOf(app);
            if (mask && towel) seen[name] = coverageOf(*mask, *towel);
        })) << script;
        for (const Paint& p : kPaints) {
            SCOPED_TRACE(p.name);
            ASSERT_TRUE(seen.count(p.name)) << "the script's checkpoint";
            const Coverage& c = seen[p.name];
            std::printf("%s %s: measure %.3f, covered %.3f, face %.3f, thinnest row %.2f at %d\n", d.name,
                        p.name, c.measure, c.byMeasure, c.onFace, c.thinnestRow, c.thinnestRowY);
            EXPECT_GE(c.byMeasure, 0.9f);
            EXPECT_GE(c.onFace, 0.9f);
            // A band is a strip of face left bare between two strokes.
            EXPECT_GE(c.thinnestRow, 0.6f) << "row " << c.thinnestRowY;
        }
    }
}

/// The frame as the player sees it, as packed ARGB pixels.
std::vector<uint32_t> frameOf(App& app) {
    const engine::Size size = engine::Director::getInstance().getVisibleSize();
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    engine::Director::getInstance().drawScene(cr, w, h);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y)
        std::memcpy(&pixels[static_cast<size_t>(y) * static_cast<size_t>(w)], data + y * stride,
                    static_cast<size_t>(w) * 4);
    cairo_surface_destroy(surface);
    (void)app;
    return pixels;
}

TEST(SpaPaint, TheSteamShowsOverHerFace) {
    for (const Device& d : kDevices) {
        SCOPED_TRACE(d.name);
        App app(apptest::AppOptions{.frame = apptest::AppOptions::frameOf(d.deviceClass)});
        engine::seed(26);  // the puffs' spread repeats
        toSpa(app);
        showPage(app, 3);
        Carry carry(app, tool(app, 3, 1));
        const engine::Rect face = canvasRect(app, kScratchMaskTag);
        std::shared_ptr<engine::ParticleSystem> steam;
        long seen = 0, looks = 0;
        for (int i = 0; i < 120; ++i) {  // two seconds held still below her face, puffing
            carry.pointAt({face.midX() + static_cast<float>(i % 2), face.minY() + 60});
            app.frame();
            if (i % 15 != 14 || i < 44) continue;
            // Every quarter of a second once the first puffs have risen: the
            // pixels the steam changes by at least a fifth of the colour range.
            for (const engine::NodePtr& n : root(app)->getChildByTag(kBackgroundLayerTag)->getChildren())
                if (auto p = std::dynamic_pointer_cast<engine::ParticleSystem>(n); p && p->isActive())
                    steam = p;
            ASSERT_NE(steam, nullptr);
            ++looks;
            const std::vector<uint32_t> with = frameOf(app);
            steam->setVisible(false);
            const std::vector<uint32_t> without = frameOf(app);
            steam->setVisible(true);
            for (size_t k = 0; k < with.size(); ++k) {
                int most = 0;
                for (int shift : {0, 8, 16}) {
                    const int a = static_cast<int>((with[k] >> shift) & 0xff);
                    const int b = static_cast<int>((without[k] >> shift) & 0xff);
                    most = std::max(most, std::abs(a - b));
                }
                if (most >= 51) ++seen;
            }
        }
        seen /= looks;
        std::printf("%s: steam shows on %ld pixels\n", d.name, seen);
        EXPECT_GE(seen, 3000) << "steam a child can see";
        carry.release();
    }
}

}  // namespace
