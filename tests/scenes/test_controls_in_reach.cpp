// SPDX-License-Identifier: MIT
// Every control a child needs, in every scene and on every device class, lies
// on the screen (or on a bench that scrolls to it and shows that it does), and
// nothing drawn above it hides it and no other responder takes its touch.
// The controls are found by walking each scene's touch responder chains, not
// from what the play scripts tap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ScenePaths.h"
#include "content/config_bench.h"
#include "engine/Canvas.h"
#include "engine/RenderTexture.h"
#include "env/common.h"
#include "env/config_preload.h"
#include "env/makeover_state.h"
#include "env/routes.h"
#include "scenes/scene_characters.h"
#include "scenes/scene_dress.h"
#include "scenes/scene_dress_ladybro.h"
#include "scenes/scene_home.h"
#include "scenes/scene_makeup.h"
#include "scenes/scene_map.h"
#include "scenes/scene_show.h"
#include "scenes/scene_spa.h"
#include "toolkit/BenchLayer.h"
#include "toolkit/ButtonLayer.h"
#include "toolkit/ScrollLayer.h"

using apptest::App;
using apptest::AppOptions;

namespace {

struct Control {
    LayerPtr layer;
    /// The scroll layer whose container holds it, if any.
    std::shared_ptr<ScrollLayer> scroller;
};

bool shownWithAncestors(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

engine::Rect worldBox(const engine::Node& node) {
    const engine::Size& s = node.getContentSize();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (engine::Vec2 corner : {engine::Vec2{0, 0}, {s.width, 0}, {0, s.height}, {s.width, s.height}}) {
        const engine::Vec2 w = node.convertToWorldSpace(corner);
        x0 = std::min(x0, w.x);
        y0 = std::min(y0, w.y);
        x1 = std::max(x1, w.x);
        y1 = std::max(y1, w.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool inside(const engine::Rect& box, const engine::Rect& area) {
    constexpr float slack = 1;
    return box.minX() >= area.minX() - slack && box.maxX() <= area.maxX() + slack &&
           box.minY() >= area.minY() - slack && box.maxY() <= area.maxY() + slack;
}

engine::Rect screen() {
    const engine::Size v = engine::Director::getInstance().getVisibleSize();
    return {0, 0, v.width, v.height};
}

/// Whether a layer has no picture of its own (an invisible tap area).
bool drawsNothing(Layer& layer) {
    auto* sprite = dynamic_cast<SpriteLayer*>(&layer);
    return sprite && !sprite->getSprite() && layer.getChildren().empty();
}

/// The buttons and the scroll layers' items among the responders below `layer`
/// that are shown and take touches; a scroll layer wholly off the screen is
/// put away (a sidebar slid out) and offers nothing now.
void collect(const LayerPtr& layer, const std::shared_ptr<ScrollLayer>& scroller, std::vector<Control>& out) {
    for (const LayerPtr& r : layer->getTouchResponders()) {
        if (!r->isTouchEnabled || !shownWithAncestors(r.get())) continue;
        if (auto scroll = std::dynamic_pointer_cast<ScrollLayer>(r)) {
            const engine::Rect box = worldBox(*scroll);
            const engine::Rect all = screen();
            if (box.maxX() <= all.minX() || box.minX() >= all.maxX() || box.maxY() <= all.minY() ||
                box.minY() >= all.maxY())
                continue;
            if (scroll->container) collect(scroll->container, scroll, out);
            continue;
        }
        const bool leaf = r->getTouchResponders().empty();
        // A tap area that draws nothing belongs to the figure it lies over.
        if (leaf && (scroller || std::dynamic_pointer_cast<ButtonLayer>(r)) && !drawsNothing(*r))
            out.push_back({r, scroller});
        if (!leaf) collect(r, scroller, out);
    }
}

/// The responder a touch beginning at `p` reaches, following each chain in
/// its order down to the deepest layer hit.
LayerPtr takerAt(const LayerPtr& layer, engine::Vec2 p) {
    for (const LayerPtr& r : layer->getTouchResponders()) {
        if (!r->touchHit(p.x, p.y)) continue;
        if (auto scroll = std::dynamic_pointer_cast<ScrollLayer>(r))
            return scroll->container ? takerAt(scroll->container, p) : r;
        if (r->getTouchResponders().empty()) return r;
        LayerPtr deeper = takerAt(r, p);
        return deeper ? deeper : r;
    }
    return nullptr;
}

/// Inside the view along the scroll direction; across it a tool may stand
/// taller than its bench (its pixels on the screen are checked apart).
bool insideAlong(const engine::Rect& box, const engine::Rect& view, ScrollDirection direction) {
    constexpr float slack = 1;
    if (direction == SCROLL_DIRECTION_HORIZONTAL)
        return box.minX() >= view.minX() - slack && box.maxX() <= view.maxX() + slack;
    return box.minY() >= view.minY() - slack && box.maxY() <= view.maxY() + slack;
}

/// Scrolls the control's bench or row so that the control shows.
void bringIntoView(const Control& c) {
    if (!c.scroller) return;
    const engine::Rect view = worldBox(*c.scroller);
    const engine::Rect box = worldBox(*c.layer);
    engine::Vec2 offset = c.scroller->getContentOffset();
    if (c.scroller->direction == SCROLL_DIRECTION_HORIZONTAL) {
        if (auto bench = std::dynamic_pointer_cast<BenchLayer>(c.scroller)) {  // a paged bench: its page
            const float along = box.minX() - view.minX() - offset.x;
            offset.x = -bench->viewLength() * std::floor(along / bench->viewLength());
        } else {
            if (box.maxX() > view.maxX()) offset.x -= box.maxX() - view.maxX();
            if (box.minX() < view.minX()) offset.x += view.minX() - box.minX();
            // No further than a finger can scroll the row.
            offset.x = std::clamp(
                offset.x, std::min(0.0f, c.scroller->viewLength() - c.scroller->containerLength()), 0.0f);
        }
    } else {
        if (box.maxY() > view.maxY()) offset.y -= box.maxY() - view.maxY();
        if (box.minY() < view.minY()) offset.y += view.minY() - box.minY();
    }
    c.scroller->setContentOffset(offset);
}

struct Cover {
    int own = 0;      ///< the control's own opaque pixels on the screen
    int visible = 0;  ///< of those, the ones the screen shows in the control's colours
    int asked = 0;    ///< points asked who takes a touch there
    int taken = 0;    ///< of those, the ones another responder takes
};

bool near(engine::Color4B a, engine::Color4B b) {
    const auto close = [](uint8_t u, uint8_t v) { return std::abs(int(u) - int(v)) <= 8; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

/// Composes the screen and draws the control alone: where the control is
/// opaque the screen must show its colours, and a touch there must reach it.
/// The other items of its own bench or row are hidden meanwhile, since a
/// bench lays its tools on each other by design (a colour box under its pens).
Cover coverOf(const Control& c, const LayerPtr& root) {
    std::vector<engine::NodePtr> hidden;
    if (c.scroller)
        for (const engine::NodePtr& sibling : c.scroller->container->getChildren())
            if (sibling != c.layer && sibling->isVisible()) {
                sibling->setVisible(false);
                hidden.push_back(sibling);
            }
    const engine::Rect area = screen();
    const int w = static_cast<int>(area.size.width);
    const int h = static_cast<int>(area.size.height);
    auto alone = engine::RenderTexture::create(w, h);
    alone->drawNode(*c.layer, c.layer->getParent()->getNodeToWorldTransform());
    engine::Canvas canvas;
    canvas.composeFromScratch();
    const engine::Image& frame = canvas.getFrame();
    // A bench's item takes touches inside its bench only.
    const engine::Rect reach = c.scroller ? worldBox(*c.scroller) : area;
    Cover cover;
    const auto ask = [&](int x, int row) {
        const engine::Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(h - row) - 0.5f};
        if (!reach.containsPoint(p)) return;
        ++cover.asked;
        if (takerAt(root, p) != c.layer) ++cover.taken;
    };
    for (int row = 0; row < h; ++row)  // pictures count rows from the top, the world from the bottom
        for (int x = 0; x < w; ++x) {
            if (alone->alphaAt(x, row) < 255) continue;
            ++cover.own;
            if (!near(frame.colorAt(x, row), alone->readPixel(x, row))) continue;
            ++cover.visible;
            if (x % 4 == 0 && row % 4 == 0) ask(x, row);  // one point in sixteen shows a cover
        }
    for (const engine::NodePtr& n : hidden) n->setVisible(true);
    return cover;
}

/// How many of the control's opaque pixels lie over the figures' opaque ones.
int overFigures(const Control& c, const std::vector<engine::NodePtr>& figures) {
    if (figures.empty()) return 0;
    const engine::Rect area = screen();
    const int w = static_cast<int>(area.size.width);
    const int h = static_cast<int>(area.size.height);
    auto control = engine::RenderTexture::create(w, h);
    control->drawNode(*c.layer, c.layer->getParent()->getNodeToWorldTransform());
    auto drawn = engine::RenderTexture::create(w, h);
    for (const engine::NodePtr& f : figures)
        if (shownWithAncestors(f.get())) drawn->drawNode(*f, f->getParent()->getNodeToWorldTransform());
    int over = 0;
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) over += control->alphaAt(x, row) == 255 && drawn->alphaAt(x, row) >= 128;
    return over;
}

using Figures = std::function<std::vector<engine::NodePtr>(const LayerPtr& root)>;

struct SceneCase {
    const char* name;
    const char* root;
    std::function<void()> prepare;
    std::function<engine::ScenePtr()> create;
    /// The figures a child dresses or places, which no button may lie over.
    Figures figures = [](const LayerPtr&) { return std::vector<engine::NodePtr>{}; };
};

engine::NodePtr grandchild(const LayerPtr& root, int tag, int inner) {
    engine::NodePtr n = root->getChildByTag(tag);
    return n ? n->getChildByTag(inner) : nullptr;
}

const std::vector<SceneCase>& scenes() {
    static const std::vector<SceneCase> cases = {
        {"home", "HomeRoot", [] {}, [] { return scene_home::create(); }},
        {"map", "MapRoot", [] {}, [] { return scene_map::create(); }},
        {"characters", "CharactersRoot", [] {}, [] { return scene_characters::create(); }},
        {"spa", "SpaRoot", [] {}, [] { return scene_spa::create(); }},
        {"makeup", "MakeupRoot", [] {}, [] { return scene_makeup::create(); }},
        {"dress", "DressRoot", [] {}, [] { return scene_dress::create(); },
         [](const LayerPtr& root) {
             return std::vector{grandchild(root, scene_dress::kBackgroundTag, scene_dress::kFigureTag)};
         }},
        {"man's dress", "DressLadyBroRoot", [] {}, [] { return scene_dress_ladybro::create(); },
         [](const LayerPtr& root) {
             return std::vector{
                 grandchild(root, scene_dress_ladybro::kBackgroundLayerTag, scene_dress_ladybro::kFigureTag)};
         }},
        // With his record done the man and both of his buttons show.
        {"show", "ShowRoot", [] { __G__ManDress.dressDone = true; }, [] { return scene_show::create(); },
         [](const LayerPtr& root) {
             return std::vector{grandchild(root, scene_show::kSceneryTag, scene_show::kGirlTag),
                                grandchild(root, scene_show::kSceneryTag, scene_show::kManTag)};
         }},
    };
    return cases;
}

class ControlsInReach : public ::testing::TestWithParam<DeviceClass> {};

TEST_P(ControlsInReach, EveryControlIsOnTheScreenUncoveredAndTakesItsOwnTouch) {
    for (const SceneCase& s : scenes()) {
        SCOPED_TRACE(s.name);
        App app({.frame = AppOptions::frameOf(GetParam())});
        app.advance(3);
        __G__GirlId = 2;
        __G__ManId = 2;
        s.prepare();
        routes::changeScene(config_preload::global, s.create);
        for (int i = 0; i < 600 && scenetest::current(app) != s.root; ++i) app.frame();
        ASSERT_EQ(scenetest::current(app), s.root);
        app.advance(2.5);  // the entry's scans and touch lock are over

        LayerPtr root = scenetest::root(app);
        std::vector<Control> controls;
        collect(root, nullptr, controls);
        ASSERT_FALSE(controls.empty());
        std::vector<std::string> faults;
        for (const Control& c : controls) {
            const engine::Rect at = worldBox(*c.layer);
            char where[96];
            std::snprintf(where, sizeof where, " at (%.0f, %.0f) %.0f x %.0f", at.minX(), at.minY(),
                          at.size.width, at.size.height);
            const std::string what =
                c.layer->describe() + " tag " + std::to_string(c.layer->getTag()) + where;
            if (c.scroller) {
                if (!inside(worldBox(*c.scroller), screen()))
                    faults.push_back(what + ": its bench is off the screen");
                if (!inside(at, worldBox(*c.scroller))) {
                    // Beyond the view at rest: a row shows that it scrolls; a
                    // paged bench runs through its pages on entry.
                    auto row = std::dynamic_pointer_cast<config_bench::DressBench>(c.scroller);
                    if (row && (row->hasBeenScrolled() || !row->isScheduled("scrollCue")))
                        faults.push_back(what +
                                         ": beyond the row's edge and nothing shows that the row scrolls");
                }
                bringIntoView(c);
                if (!insideAlong(worldBox(*c.layer), worldBox(*c.scroller), c.scroller->direction))
                    faults.push_back(what + ": out of its bench's reach");
            } else if (!inside(at, screen())) {
                faults.push_back(what + ": off the screen");
            }
            const Cover cover = coverOf(c, root);
            if (cover.visible < cover.own * 9 / 10)
                faults.push_back(what + ": " + std::to_string(cover.visible) + " of its " +
                                 std::to_string(cover.own) + " pixels show");
            if (cover.asked == 0) faults.push_back(what + ": no point of it to touch");
            if (cover.taken * 50 > cover.asked)  // an edge pixel or two rounds either way
                faults.push_back(what + ": another responder takes " + std::to_string(cover.taken) +
                                 " of its points");
            if (!c.scroller) {
                const std::vector<engine::NodePtr> figures = s.figures(root);
                for (const engine::NodePtr& f : figures) ASSERT_TRUE(f);
                if (const int over = overFigures(c, figures); over * 50 > cover.own)
                    faults.push_back(what + ": " + std::to_string(over) + " of its pixels lie over a figure");
            }
            if (c.scroller) c.scroller->setContentOffset({0, 0});
        }
        std::string all;
        for (const std::string& f : faults) all += "\n  " + f;
        EXPECT_TRUE(faults.empty()) << s.name << ":" << all;
    }
}

INSTANTIATE_TEST_SUITE_P(DeviceClasses, ControlsInReach,
                         ::testing::Values(DeviceClass::IPhone4, DeviceClass::IPhone5, DeviceClass::IPad),
                         [](const ::testing::TestParamInfo<DeviceClass>& param) {
                             return std::string(deviceClassName(param.param));
                         });

}  // namespace
