// SPDX-License-Identifier: MIT
// The frame the makeup and nail stations stand in: the tool bench on the
// canvas bottom with its background, the sidebar waiting beyond the right
// edge, makeup's kind of menu, and the root's touch chain (sidebar over
// bench over menu). Each station gives its background, its bench and what
// the menu's buttons do.
#pragma once

#include <functional>

#include "content/config_sidebar.h"
#include "toolkit/BenchLayer.h"
#include "toolkit/Layer.h"
#include "toolkit/MenuLayer.h"

/// The tags the frame gives the root's children.
enum StationTag {
    kStationBackgroundTag = 1,
    kStationBenchBackgroundTag = 2,
    kStationMenuTag = 3,
    kStationBenchTag = 4,
    kStationSidebarTag = 5
};

struct StationActions {
    std::function<void()> onMap, onForward, onReset, onScreenshot;
    /// After the bench turns a page (the sidebar hides, unused pictures go).
    std::function<void()> onPaged;
};

struct StationFrame {
    MenuLayerPtr menu;
    LayerPtr sidebarWrapper;
    config_sidebar::SidebarLayerPtr sidebar;
};

/// Places `bench` on the canvas bottom and builds the rest of the frame into
/// `root`, with `background` under everything; `backgroundTouches` puts the
/// background in the touch chain too.
StationFrame buildStationFrame(Layer& root, const LayerPtr& background, const BenchLayerPtr& bench,
                               StationActions actions, bool backgroundTouches);
