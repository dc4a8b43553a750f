// SPDX-License-Identifier: MIT
// The in-game item sidebar of the stations: the list of config_sidebar on a
// background image, both centred on a wrapper layer that slides in from the
// right edge of the screen. Its items can also be picked by a sideways swipe
// across them. The list operations (clear, addItem, addSubLayer,
// scanThroughAnimate) belong to the list, not to the wrapper: fetch it with
// getList().
#pragma once

#include <memory>
#include <string>

#include "content/config_sidebar.h"
#include "toolkit/Layer.h"

namespace config_sidebar_ingame {

/// The wrapper's children.
inline constexpr int kBackgroundTag = 10086;
inline constexpr int kBackgroundZ = 1;
inline constexpr int kListTag = 10085;
inline constexpr int kListZ = 2;
/// How long sliding in or out takes.
inline constexpr float kSlideDuration = 0.2f;

/// The wrapper: a plain layer of the background's size whose position is the
/// point on which the background (tag 10086, z 1) and the list (tag 10085,
/// z 2) are centred. Callers shift the list 5 to the right, put the list (not
/// the wrapper) into a chain and place the wrapper.
LayerPtr createSidebar(const std::string& background, float width, float height, float centreOffset,
                       float gap, bool noScale = false, bool noSound = false);

/// The wrapper's list, or nullptr.
config_sidebar::SidebarLayerPtr getList(const LayerPtr& wrapper);

/// Slides the wrapper in (its right edge on the canvas's right edge) or out
/// (its left edge there) in 0.2 s, y unchanged; does nothing while the
/// wrapper runs an action or when it already stands exactly there.
void toggleSidebar(const LayerPtr& wrapper, bool show);
/// The instant form: shifts the wrapper by its width, right (hide) or left (show).
void toggleSidebarAtOnce(const LayerPtr& wrapper, bool show);

}  // namespace config_sidebar_ingame
