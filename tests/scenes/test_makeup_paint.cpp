// SPDX-License-Identifier: MIT
// The eye makeup as a child paints it: one pass of a pen or a lash brush
// along each lid lays the liner as one clean line at full strength and the
// painted lashes in place of her natural ones (not beside them); shadow
// brushed all round the eyes stays on the lids.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "MakeupPaths.h"
#include "engine/Sprite.h"
#include "env/DeviceClass.h"

using apptest::App;
using namespace makeuptest;
using namespace scene_makeup;

namespace {

struct Device {
    const char* name;
    DeviceClass deviceClass;
};

const Device kDevices[] = {
    {"iphone4", DeviceClass::IPhone4}, {"iphone5", DeviceClass::IPhone5}, {"ipad", DeviceClass::IPad}};

constexpr int kSeen = 26;  // the transparency measure's threshold, 0.1 of full alpha

/// Share of `image`'s solid pixels that `layer`'s surface shows at no less
/// than three quarters of the image's own alpha.
float solidShare(const ScratchLayer& layer, const engine::Image& image) {
    const engine::Image& surface = layer.renderTexture->getImage();
    long solid = 0, shown = 0;
    for (int y = 0; y < std::min(surface.getHeight(), image.getHeight()); ++y)
        for (int x = 0; x < std::min(surface.getWidth(), image.getWidth()); ++x) {
            const int a = image.alphaAt(x, y);
            if (a < 128) continue;
            ++solid;
            if (surface.alphaAt(x, y) * 4 >= a * 3) ++shown;
        }
    return solid ? static_cast<float>(shown) / static_cast<float>(solid) : 0;
}

/// Share of the pixels where `old` is solid and `now` clear that the surface
/// leaves clear: what is left of the old picture beside the new one.
float clearedShare(const ScratchLayer& layer, const engine::Image& old, const engine::Image& now) {
    const engine::Image& surface = layer.renderTexture->getImage();
    long only = 0, cleared = 0;
    for (int y = 0; y < std::min(surface.getHeight(), old.getHeight()); ++y)
        for (int x = 0; x < std::min(surface.getWidth(), old.getWidth()); ++x) {
            if (old.alphaAt(x, y) < 128 || now.alphaAt(x, y) > kSeen) continue;
            ++only;
            if (surface.alphaAt(x, y) <= kSeen) ++cleared;
        }
    return only ? static_cast<float>(cleared) / static_cast<float>(only) : 1;
}

/// The world box of `image`'s solid pixels as `layer` shows them, in the
/// viewer's left half of the layer (`left`) or its right half.
engine::Rect solidBox(const ScratchLayer& layer, const engine::Image& image, bool left) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    const int w = image.getWidth(), h = image.getHeight();
    for (int y = 0; y < h; ++y)
        for (int x = left ? 0 : w / 2; x < (left ? w / 2 : w); ++x)
            if (image.alphaAt(x, y) >= 128) {
                const engine::Vec2 p =
                    layer.convertToWorldSpace({x + 0.5f, static_cast<float>(h - y) - 0.5f});
                x0 = std::min(x0, p.x);
                x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y);
                y1 = std::max(y1, p.y);
            }
    return {x0, y0, x1 - x0, y1 - y0};
}

/// Lifts a tool off its page and draws its tool point once along each eye,
/// straight through the middle of what `target`'s picture holds there, as a
/// child runs a pen along a lid: one stroke, from the outer corner of the
/// left eye to the outer corner of the right one.
void alongTheLids(App& app, int page, int index, int target) {
    showPage(app, page);
    auto [finger, reach] = lift(app, tool(app, page, index), visiblePoint(app, page, index));
    ScratchLayerPtr l = layer(app, target);
    const engine::Image& image = *l->scratchSprite->getImage();
    for (bool left : {true, false}) {
        const engine::Rect box = solidBox(*l, image, left);
        const float y = box.origin.y + box.size.height / 2;
        for (int i = 0; i <= 10; ++i) {
            const float f = static_cast<float>(i) / 10;
            const engine::Vec2 at{box.origin.x + box.size.width * f, y};
            finger = at - reach;
            app.move(finger.x, finger.y);
            app.frame();
        }
    }
    app.up(finger.x, finger.y);
    app.advance(0.6);
}

struct LidCase {
    const char* name;
    int page, index;  ///< the painting tool on the bench
    int target;
    bool replacesNatural;  ///< paints over her natural lashes
    float whole;           ///< the least share of the picture laid at full strength
};

const LidCase kLids[] = {
    {"eyeliner pen 1", 3, 4, Eyeline, false, 0.9f},
    // The lower lashes lie below the pass.
    {"lash brush 1", 5, 4, Eyelash, true, 0.85f},
};

TEST(MakeupPaint, OnePassAlongEachLidLaysTheLinerAndTheLashesWhole) {
    for (const Device& d : kDevices)
        for (const LidCase& c : kLids) {
            SCOPED_TRACE(std::string(d.name) + ", " + c.name);
            App app(apptest::AppOptions{.frame = apptest::AppOptions::frameOf(d.deviceClass)});
            startToMakeup(app);
            touchTool(app, c.page, c.index);  // its picture is set at the touch
            alongTheLids(app, c.page, c.index, c.target);
            ScratchLayerPtr l = layer(app, c.target);
            const float whole = solidShare(*l, *l->scratchSprite->getImage());
            std::printf("%s %s: %.3f of the picture at full strength\n", d.name, c.name, whole);
            EXPECT_GE(whole, c.whole) << "a clean line, not a dashed grey one";
            if (!c.replacesNatural) continue;
            engine::SpritePtr natural = engine::Sprite::create("makeup/eyelash/0.png");
            ASSERT_TRUE(natural && natural->getImage());
            const float cleared = clearedShare(*l, *natural->getImage(), *l->scratchSprite->getImage());
            std::printf("%s %s: %.3f of the natural lashes gone\n", d.name, c.name, cleared);
            EXPECT_GE(cleared, 0.9f) << "natural lashes beside the painted ones";
        }
}

/// Sweeps the tool point of a carried tool row by row over the whole of
/// `target`, as a child scrubs shadow all round the eyes.
void allOver(App& app, int page, int index, int target) {
    showPage(app, page);
    auto [finger, reach] = lift(app, tool(app, page, index), visiblePoint(app, page, index));
    const engine::Rect box = worldBox(layer(app, target));
    bool right = true;
    for (float y = box.minY(); y <= box.maxY(); y += 12) {
        for (float x = 0; x <= box.size.width; x += 12) {
            finger = engine::Vec2{right ? box.minX() + x : box.maxX() - x, y} - reach;
            app.move(finger.x, finger.y);
        }
        right = !right;
    }
    app.up(finger.x, finger.y);
    app.advance(0.6);
}

TEST(MakeupPaint, ShadowBrushedAllRoundTheEyesStaysOnTheLids) {
    for (const Device& d : kDevices) {
        SCOPED_TRACE(d.name);
        App app(apptest::AppOptions{.frame = apptest::AppOptions::frameOf(d.deviceClass)});
        startToMakeup(app);
        touchTool(app, 4, 3);  // the palette: colour 1
        allOver(app, 4, 4, Eyeshadow);
        ScratchLayerPtr shadow = layer(app, Eyeshadow);
        const engine::Image& surface = shadow->renderTexture->getImage();
        float lowest = 1e9f;
        for (int y = 0; y < surface.getHeight(); ++y)
            for (int x = 0; x < surface.getWidth(); ++x)
                if (surface.alphaAt(x, y) > kSeen)
                    lowest = std::min(
                        lowest,
                        shadow->convertToWorldSpace({x + 0.5f, static_cast<float>(surface.getHeight() - y)})
                            .y);
        // Under the eye: below the eye whites, or over their lowest quarter
        // (the lower lid and the lower lashes).
        engine::NodePtr whites;
        for (const engine::NodePtr& n : face(app)->getChildren())
            if (n->getTag() == kEyeWhites && std::dynamic_pointer_cast<engine::Sprite>(n)) whites = n;
        ASSERT_NE(whites, nullptr);
        auto sprite = std::static_pointer_cast<engine::Sprite>(whites);
        const engine::Image& w = *sprite->getImage();
        float low = 1e9f, high = -1e9f;
        for (int y = 0; y < w.getHeight(); ++y)
            for (int x = 0; x < w.getWidth(); ++x)
                if (w.alphaAt(x, y) > 128) {
                    const float wy =
                        sprite->convertToWorldSpace({x + 0.5f, static_cast<float>(w.getHeight() - y)}).y;
                    low = std::min(low, wy);
                    high = std::max(high, wy);
                }
        std::printf("%s: shadow down to %.1f, eye whites %.1f to %.1f\n", d.name, lowest, low, high);
        EXPECT_LT(lowest, 1e9f) << "the brush painted";
        EXPECT_GE(lowest, low + (high - low) / 4) << "shadow under the eye";
    }
}

}  // namespace
