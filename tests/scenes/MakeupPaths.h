// SPDX-License-Identifier: MIT
// The makeup station as the scene tests and the benchmark reach it: its
// face, scratch layers, bench pages, tools and sidebar items, and the
// touches that use them (a tap on a tool, a pick, a stroke over a layer).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "ScenePaths.h"
#include "content/config_sidebar_ingame.h"
#include "scenes/scene_makeup.h"
#include "toolkit/BenchLayer.h"
#include "toolkit/ScratchLayer.h"
#include "toolkit/SpriteLayer.h"
#include "toolkit/ToolLayer.h"

namespace makeuptest {

using apptest::App;
using scenetest::centreOf;
using scenetest::root;

inline engine::NodePtr figure(App& app) {
    return root(app)->getChildByTag(scene_makeup::kBackgroundTag)->getChildByTag(scene_makeup::kFigureTag);
}
inline engine::NodePtr face(App& app) {
    return figure(app)->getChildByTag(scene_makeup::kFaceTag);
}
inline ScratchLayerPtr layer(App& app, int tag) {
    return std::dynamic_pointer_cast<ScratchLayer>(face(app)->getChildByTag(tag));
}
/// The scratch image a face layer holds now ("" for none).
inline std::string imageOf(App& app, int tag) {
    ScratchLayerPtr l = layer(app, tag);
    return l && l->scratchSprite ? l->scratchSprite->getImageFile() : "";
}
inline std::string childImage(App& app, int tag) {
    auto sprite = std::dynamic_pointer_cast<engine::Sprite>(face(app)->getChildByTag(tag));
    return sprite ? sprite->getImageFile() : "";
}
inline bool childShown(App& app, int tag) {
    engine::NodePtr child = face(app)->getChildByTag(tag);
    return child && child->isVisible();
}
inline BenchLayerPtr bench(App& app) {
    return std::static_pointer_cast<BenchLayer>(root(app)->getChildByTag(scene_makeup::kBenchTag));
}
inline ToolLayerPtr tool(App& app, int page, int index) {
    return bench(app)->getTool(page, index);
}
inline std::string toolImage(App& app, int page, int index) {
    engine::NodePtr normal = tool(app, page, index)->normalSprite();
    return normal ? normal->getImageFile() : "";
}
inline config_sidebar::SidebarLayerPtr sidebar(App& app) {
    return config_sidebar_ingame::getList(
        std::static_pointer_cast<Layer>(root(app)->getChildByTag(scene_makeup::kSidebarTag)));
}

/// The bench turned to `page` at once.
inline void showPage(App& app, int page) {
    BenchLayerPtr b = bench(app);
    b->currentPage = page;
    b->setContentOffset({-b->viewLength() * static_cast<float>(page - 1), 0});
    app.frame();
}

/// The world box of a node's content.
inline engine::Rect worldBox(const engine::NodePtr& node) {
    const engine::Size& s = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace({0, 0});
    const engine::Vec2 b = node->convertToWorldSpace({s.width, s.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

/// A point of the tool that no other tool of its page covers (a colour box
/// under its pen shows at its edges), else its centre.
inline engine::Vec2 visiblePoint(App& app, int page, int index) {
    ToolLayerPtr t = tool(app, page, index);
    const engine::Rect box = worldBox(t);
    for (int i = 4; i >= 1; --i)
        for (int j = 1; j <= 9; ++j)
            for (int side = 0; side < 2; ++side) {
                const float fx =
                    side == 0 ? 0.5f - 0.1f * static_cast<float>(i) : 0.5f + 0.1f * static_cast<float>(i);
                const engine::Vec2 p{box.origin.x + box.size.width * fx,
                                     box.origin.y + box.size.height * static_cast<float>(j) / 10};
                bool covered = false;
                for (const ToolLayerPtr& other : bench(app)->getTools(page))
                    if (other != t && worldBox(other).containsPoint(p)) covered = true;
                if (!covered) return p;
            }
    return centreOf(t);
}

/// A tap on a tool, then the sidebar's slide and scan-through.
inline void touchTool(App& app, int page, int index) {
    showPage(app, page);
    engine::Vec2 p = visiblePoint(app, page, index);
    app.tap(p.x, p.y);
    app.advance(0.6);
}

/// Scrolls the sidebar until item `n` is in view and taps it.
inline void pick(App& app, int n) {
    config_sidebar::SidebarLayerPtr list = sidebar(app);
    engine::NodePtr item = list->container->getChildByTag(n);
    if (!item) {
        ADD_FAILURE() << "no sidebar item " << n;
        return;
    }
    const float view = list->getContentSize().height;
    const float y = item->getPosition().y;
    float offset = view / 2 - y;
    offset = std::min(0.0f, std::max(offset, list->topEndOffset()));
    list->setContentOffset({0, offset});
    app.frame();
    engine::Vec2 p = centreOf(item);
    app.tap(p.x, p.y);
    app.advance(0.3);
}

/// A tool held up off the bench: where the finger is, and how far the tool
/// point lies from it.
struct Lifted {
    engine::Vec2 finger;
    engine::Vec2 reach;
};

/// Puts the finger on `t` at `grip`, lifts it straight up off the bench and
/// waits for the pick-up turn to end.
inline Lifted lift(App& app, const ToolLayerPtr& t, engine::Vec2 grip) {
    engine::Vec2 finger = grip;
    app.down(finger.x, finger.y);
    app.frame();
    for (int i = 0; i < 3; ++i) {  // straight up, off the bench
        finger.y += 25;
        app.move(finger.x, finger.y);
        app.frame();
    }
    app.advance(0.3);  // the pick-up turn has ended
    app.move(finger.x, finger.y + 1);
    app.frame();
    app.move(finger.x, finger.y);
    app.frame();
    const engine::Vec2 at = t->toolPoint.value_or(finger);
    return {finger, {at.x - finger.x, at.y - finger.y}};
}

/// Lifts a tool off its page and draws its tool point across the middle of
/// the face layer `target`, then lets go and waits for it to fly home.
inline void stroke(App& app, int page, int index, int target, float width = 60) {
    showPage(app, page);
    ToolLayerPtr t = tool(app, page, index);
    auto [finger, reach] = lift(app, t, centreOf(t));
    const engine::Vec2 middle = centreOf(layer(app, target));
    for (int i = 0; i <= 12; ++i) {
        const engine::Vec2 goal{middle.x - width / 2 + width * static_cast<float>(i) / 12, middle.y};
        finger = {goal.x - reach.x, goal.y - reach.y};
        app.move(finger.x, finger.y);
        app.frame();
    }
    app.up(finger.x, finger.y);
    app.advance(0.6);
}

/// From a fresh start: home, girl `girl`, the map, the makeup sign, and the
/// bench's run back to page 1 (touches are taken again by then).
inline void startToMakeup(App& app, int girl = 1) {
    app.advance(2);
    scenetest::homeToMap(app, girl);
    scenetest::mapToStation(app, 4);
    app.advance(2.5);
}

}  // namespace makeuptest
