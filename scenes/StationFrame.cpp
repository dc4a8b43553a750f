// SPDX-License-Identifier: MIT
#include "scenes/StationFrame.h"

#include <string>

#include "content/config_menu.h"
#include "content/config_sidebar_ingame.h"
#include "engine/Sprite.h"
#include "env/common.h"
#include "scenes/scene_home.h"
#include "toolkit/LayerOrder.h"

// Assembles the parts the stations share and returns the menu, the sidebar and its list for the
// station to work with. The pieces are placed and wired first, then added to the root and its
// touch chain. `actions` is taken by value and its callbacks are moved into the bench and the
// menu, so it must not be read afterwards. `bench` is used without a null check, while a missing
// sidebar list is left out.
StationFrame buildStationFrame(Layer& root, const LayerPtr& background, const BenchLayerPtr& bench,
                               StationActions actions, bool backgroundTouches) {
    StationFrame frame;

    // The bench on the canvas bottom.
    const engine::Size benchSize = bench->getContentSize();
    // The position is the bench's centre: a bench of 640 by 100 on a canvas origin of (0, 0) goes
    // to (320, 50).
    bench->setPosition(__G__canvasOrigin.x + benchSize.width / 2, __G__canvasOrigin.y + benchSize.height / 2);
    // Calling an empty std::function throws, so a station without an onPaged action needs the test
    // inside.
    bench->onPagingDone = [paged = std::move(actions.onPaged)](ScrollLayer*, int, int) {
        if (paged) paged();
    };

    // The sidebar, out of sight to the right.
    frame.sidebarWrapper = config_sidebar_ingame::createSidebar("menu/1.png", 160, 500, 15, 27);
    frame.sidebar = config_sidebar_ingame::getList(frame.sidebarWrapper);
    if (frame.sidebar)
        frame.sidebar->setPosition(frame.sidebar->getPosition().x + 5, frame.sidebar->getPosition().y);
    frame.sidebarWrapper->setPosition(__G__iOSValue(640.0f, 640.0f, 801.0f),
                                      __G__iOSValue(520.0f, 600.0f, 570.0f));

    // The menu and the bench's background.
    frame.menu = config_menu::createMakeupMenu(
        [](MenuLayer& m) { m.homeSceneCreateFunc = [] { return scene_home::create(); }; });
    auto& menuOps = frame.menu->replace();
    menuOps.onMap = std::move(actions.onMap);
    menuOps.onForward = std::move(actions.onForward);
    menuOps.onReset = std::move(actions.onReset);
    menuOps.onScreenshot = std::move(actions.onScreenshot);

    auto benchBackground = engine::Sprite::create(__G__iOSValue2<std::string>("menu/2.png", "menu/2a.png"));
    if (benchBackground) {
        // Anchored at its lower left corner, so the canvas origin serves as its position without
        // the half-size offset the bench needs.
        benchBackground->setAnchorPoint({0, 0});
        benchBackground->setPosition(__G__canvasOrigin.x, __G__canvasOrigin.y);
        root.addChild(benchBackground, 1, kStationBenchBackgroundTag);
    }

    // The root's children and its touch chain.
    root.addChild(background, kBackgroundZ, kStationBackgroundTag);
    root.addChild(frame.menu, kMenuZ, kStationMenuTag);
    root.addChild(bench, kBenchZ, kStationBenchTag);
    root.addChild(frame.sidebarWrapper, kSidebarZ, kStationSidebarTag);
    if (backgroundTouches) {
        background->setTouchPriority(kBackgroundPriority);
        root.addToTouchResponders(background);
    }
    frame.menu->setTouchPriority(kMenuPriority);
    bench->setTouchPriority(kBenchPriority);
    root.addToTouchResponders(frame.menu);
    root.addToTouchResponders(bench);
    // The list inside the wrapper joins the touch chain, not the wrapper that was added as the
    // root's child.
    if (frame.sidebar) {
        frame.sidebar->setTouchPriority(kSidebarPriority);
        root.addToTouchResponders(frame.sidebar);
    }
    return frame;
}
