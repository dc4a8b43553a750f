// SPDX-License-Identifier: MIT
// The nail station as the scene tests, the play-script writer and the
// benchmark reach it: its hand and nails, bench tools by tag, the sidebar,
// and the touches that use them (a tap on a tool, a pick, a stroke of a
// carried tool over a nail, a drag of a decoration).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "ScenePaths.h"
#include "content/config_sidebar_ingame.h"
#include "scenes/scene_nails.h"
#include "toolkit/BenchLayer.h"
#include "toolkit/ScratchLayer.h"
#include "toolkit/ToolLayer.h"

namespace nailstest {

using apptest::App;
using scenetest::centreOf;
using scenetest::root;

/// The station's index on the map.
inline constexpr int kMapStation = 7;

inline engine::NodePtr hand(App& app) {
    return root(app)->getChildByTag(scene_nails::kBackgroundTag)->getChildByTag(scene_nails::kHandTag);
}
inline engine::NodePtr nail(App& app, int n) {
    return hand(app)->getChildByTag(scene_nails::kNailTag + n);
}
inline engine::NodePtr part(App& app, int n, int tag) {
    return nail(app, n)->getChildByTag(tag);
}
inline ScratchLayerPtr layer(App& app, int n, int tag) {
    return std::dynamic_pointer_cast<ScratchLayer>(part(app, n, tag));
}
inline std::string scratchImage(App& app, int n, int tag) {
    ScratchLayerPtr l = layer(app, n, tag);
    return l && l->scratchSprite ? l->scratchSprite->getImageFile() : "";
}
inline std::string bareImage(App& app, int n) {
    auto sprite = std::dynamic_pointer_cast<engine::Sprite>(part(app, n, scene_nails::kBareTag));
    return sprite ? sprite->getImageFile() : "";
}
/// How many decorations with `tag` nail n carries.
inline int decorations(App& app, int n, int tag) {
    int count = 0;
    for (const auto& child : part(app, n, scene_nails::kDecorTag)->getChildren())
        count += child->getTag() == tag;
    return count;
}
inline int looseDecorations(App& app) {
    int count = 0;
    for (const auto& child : hand(app)->getChildren())
        count += child->getTag() == scene_nails::kLooseDecorationTag;
    return count;
}
inline BenchLayerPtr bench(App& app) {
    return std::static_pointer_cast<BenchLayer>(root(app)->getChildByTag(scene_nails::kBenchTag));
}
inline ToolLayerPtr tool(App& app, int tag) {
    return bench(app)->getTool(tag);
}
inline config_sidebar::SidebarLayerPtr sidebar(App& app) {
    return config_sidebar_ingame::getList(
        std::static_pointer_cast<Layer>(root(app)->getChildByTag(scene_nails::kSidebarTag)));
}

/// The page the bench shows `tag` on.
inline int pageOf(App& app, int tag) {
    for (int page = 1; page <= scene_nails::kBenchPages; ++page)
        for (const ToolLayerPtr& t : bench(app)->getTools(page))
            if (t->getTag() == tag) return page;
    return 1;
}

/// The bench turned to `page` at once.
inline void showPage(App& app, int page) {
    BenchLayerPtr b = bench(app);
    b->currentPage = page;
    b->setContentOffset({-b->viewLength() * static_cast<float>(page - 1), 0});
    app.frame();
}

/// Where a finger takes the tool: high on it, above the banner over the bench's foot.
inline engine::Vec2 gripOf(const ToolLayerPtr& t) {
    const engine::Size& s = t->getContentSize();
    return t->convertToWorldSpace({s.width / 2, s.height * 0.8f});
}

/// The touch steps of one use of a tool, so that a test and the script writer play the same.
struct Touches {
    std::function<void(engine::Vec2)> down, move, up;
    std::function<void(double)> wait;
};
inline Touches touchesOf(App& app) {
    return {[&app](engine::Vec2 p) { app.down(p.x, p.y); }, [&app](engine::Vec2 p) { app.move(p.x, p.y); },
            [&app](engine::Vec2 p) { app.up(p.x, p.y); }, [&app](double s) { app.advance(s); }};
}

/// Lifts the tool with `tag` (its page already showing), steers its tool
/// point back and forth across nail n `passes` times, lets go and waits
/// for it to fly home.
inline void strokeNail(App& app, const Touches& t, int tag, int n, int passes = 3, float hold = 0) {
    ToolLayerPtr tl = tool(app, tag);
    engine::Vec2 finger = gripOf(tl);
    t.down(finger);
    t.wait(1.0 / 60);
    for (int i = 0; i < 3; ++i) {  // straight up, off the bench
        finger.y += 25;
        t.move(finger);
        t.wait(1.0 / 60);
    }
    t.wait(0.3);  // the pick-up turn has ended
    t.move({finger.x, finger.y + 1});
    t.wait(1.0 / 60);
    t.move(finger);
    t.wait(1.0 / 60);
    const engine::Vec2 at = tl->toolPoint.value_or(finger);
    const engine::Vec2 reach{at.x - finger.x, at.y - finger.y};
    engine::NodePtr target = nail(app, n);
    const engine::Size box = target->getContentSize();
    for (int pass = 0; pass < passes; ++pass)
        for (int i = 0; i <= 10; ++i) {
            const float fy = 0.2f + 0.6f * static_cast<float>(i) / 10;
            const float fx = (i % 2 == 0) ? 0.25f : 0.75f;
            const engine::Vec2 goal = target->convertToWorldSpace(
                {box.width * (pass % 2 ? 1 - fx : fx), box.height * (pass % 2 ? 1 - fy : fy)});
            finger = {goal.x - reach.x, goal.y - reach.y};
            t.move(finger);
            t.wait(1.0 / 60);
        }
    if (hold > 0) {
        // Held still over the nail a while, one small wiggle a frame.
        for (int i = 0; i < static_cast<int>(hold * 60); ++i) {
            finger.x += (i % 2 == 0) ? 1.0f : -1.0f;
            t.move(finger);
            t.wait(1.0 / 60);
        }
    }
    t.up(finger);
    t.wait(0.6);
}

/// A tap on a static tool (stickers, gems) and the sidebar's slide.
inline void tapTool(App& app, const Touches& t, int tag) {
    const engine::Vec2 p = gripOf(tool(app, tag));
    t.down(p);
    t.up(p);
    t.wait(0.6);
}

/// Taps sidebar item `n`.
inline void pick(App& app, const Touches& t, int n) {
    engine::NodePtr item = sidebar(app)->container->getChildByTag(n);
    ASSERT_NE(item, nullptr) << "no sidebar item " << n;
    const engine::Vec2 p = centreOf(item);
    t.down(p);
    t.up(p);
    t.wait(0.4);
}

/// Drags the newest loose decoration on the palm onto nail n's middle.
inline void dragOntoNail(App& app, const Touches& t, int n) {
    engine::NodePtr loose;
    for (const auto& child : hand(app)->getChildren())
        if (child->getTag() == scene_nails::kLooseDecorationTag) loose = child;
    ASSERT_NE(loose, nullptr) << "no decoration waiting on the palm";
    engine::Vec2 from = centreOf(loose);
    const engine::Vec2 to = centreOf(nail(app, n));
    t.down(from);
    t.wait(1.0 / 60);
    for (int i = 1; i <= 10; ++i) {
        const float f = static_cast<float>(i) / 10;
        t.move({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
        t.wait(1.0 / 60);
    }
    t.up(to);
    t.wait(0.3);
}

/// From a fresh start: home, girl `girl`, the map, the nail sign, and the
/// bench's run back to page 1 (touches are taken again by then).
inline void startToNails(App& app, int girl = 1) {
    app.advance(2);
    scenetest::homeToMap(app, girl);
    scenetest::mapToStation(app, kMapStation);
    app.advance(2.5);
}

}  // namespace nailstest
