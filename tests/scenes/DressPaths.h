// SPDX-License-Identifier: MIT
// The dress-up rooms as their tests reach them, the girl's and the man's
// alike: the figure and its parts, the row, the sidebar and the menu, and the
// touches that use them (a category, an item, the show-bench button, the
// menu, the way forward). Each room's test gives its own tags.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ScenePaths.h"
#include "content/config_bench.h"
#include "content/config_model.h"
#include "content/config_sidebar_ingame.h"
#include "engine/Sprite.h"
#include "toolkit/MenuLayer.h"

namespace dresstest {

using apptest::App;
using scenetest::centreOf;
using scenetest::root;

/// A room's tags: the background layer and the figure in it, and the root's children.
struct Room {
    int background, figure, bench, sidebar, menu, benchBackground, showBench;
};

inline SpriteLayerPtr figure(App& app, const Room& r) {
    return std::dynamic_pointer_cast<SpriteLayer>(
        root(app)->getChildByTag(r.background)->getChildByTag(r.figure));
}

/// The image a part of the figure shows, or "hidden".
inline std::string look(App& app, const Room& r, int tag) {
    SpriteLayerPtr part = config_model::getPart(*figure(app, r), tag);
    if (!part) return "missing";
    if (!part->isVisible()) return "hidden";
    auto sprite = std::dynamic_pointer_cast<engine::Sprite>(part->getSprite());
    return sprite ? sprite->getImageFile() : "no image";
}

inline config_bench::DressBenchPtr bench(App& app, const Room& r) {
    return std::dynamic_pointer_cast<config_bench::DressBench>(root(app)->getChildByTag(r.bench));
}

inline LayerPtr sidebar(App& app, const Room& r) {
    return std::dynamic_pointer_cast<Layer>(root(app)->getChildByTag(r.sidebar));
}

inline config_sidebar::SidebarLayerPtr list(App& app, const Room& r) {
    return config_sidebar_ingame::getList(sidebar(app, r));
}

inline MenuLayerPtr menu(App& app, const Room& r) {
    return std::dynamic_pointer_cast<MenuLayer>(root(app)->getChildByTag(r.menu));
}

/// The icon the sidebar's item `tag` shows.
inline std::string iconOf(App& app, const Room& r, int tag) {
    auto item = std::dynamic_pointer_cast<SpriteLayer>(list(app, r)->container->getChildByTag(tag));
    if (!item) return "missing";
    auto sprite = std::dynamic_pointer_cast<engine::Sprite>(item->getSprite());
    return sprite ? sprite->getImageFile() : "no image";
}

/// How many of the voices "<prefix><n>.mp3", n from first to last, played.
inline int voices(App& app, const char* prefix, int first, int last) {
    const auto files = app.sounds().effectFiles();
    int n = 0;
    for (int i = first; i <= last; ++i)
        n += static_cast<int>(std::count(files.begin(), files.end(), prefix + std::to_string(i) + ".mp3"));
    return n;
}

/// Taps row button `tag` (1-8), scrolling the row to an end first when the button lies beyond the view.
inline void tapBench(App& app, const Room& r, int tag) {
    auto b = bench(app, r);
    LayerPtr button = b->getButton(tag);
    if (centreOf(button).x > __G__canvasOrigin.x + __G__canvasSize.width - 10)
        b->setContentOffset({b->viewLength() - b->containerLength(), 0});
    else if (centreOf(button).x < __G__canvasOrigin.x + 10)
        b->setContentOffset({0, 0});
    const engine::Vec2 p = centreOf(button);
    app.tap(p.x, p.y);
}

/// Category `button`'s items in the sidebar, slid in and scanned through.
inline void openCategory(App& app, const Room& r, int button) {
    tapBench(app, r, button);
    app.advance(0.6);
}

/// Taps the sidebar item with `tag` after scrolling it to the middle of the view.
inline void tapItem(App& app, const Room& r, int tag) {
    auto l = list(app, r);
    engine::NodePtr item = l->container->getChildByTag(tag);
    ASSERT_TRUE(item) << "item " << tag;
    const float offset = l->viewLength() / 2 - item->getPosition().y;
    l->setContentOffset({0, std::clamp(offset, l->topEndOffset(), 0.0f)});
    const engine::Vec2 p = centreOf(item);
    app.tap(p.x, p.y);
    app.frame();
}

inline void pick(App& app, const Room& r, int button, int n) {
    openCategory(app, r, button);
    tapItem(app, r, n);
}

/// The menu's button of `kind` tapped, the menu folded out first unless the button is always shown.
inline void tapMenu(App& app, const Room& r, int kind) {
    auto m = menu(app, r);
    if (kind != MenuLayer::typeMap && kind != MenuLayer::typeMenu) {
        const engine::Vec2 p = centreOf(m->getButton(MenuLayer::typeMenu));
        app.tap(p.x, p.y);
        app.advance(0.7);
    }
    const engine::Vec2 p = centreOf(m->getButton(kind));
    app.tap(p.x, p.y);
}

/// Brings the row back up when the sidebar took its place.
inline void benchUp(App& app, const Room& r) {
    if (root(app)->getChildByTag(r.benchBackground)->getPosition().y > 0) return;
    const engine::Vec2 p = centreOf(root(app)->getChildByTag(r.showBench));
    app.tap(p.x, p.y);
    app.advance(0.5);
}

/// The next button: its bounce, the loading scene and the next scene.
inline void forward(App& app, const Room& r) {
    benchUp(app, r);
    tapBench(app, r, config_bench::DressBench::kCells);
    app.advance(3);
}

}  // namespace dresstest
