// SPDX-License-Identifier: MIT
// The scene menus: the class-wide placement and sound of every menu, the
// buttons each scene's menu has, and one creation operation per kind of
// scene. Each operation takes the members that the scene wants set on its
// menu (its extras, e.g. `[&](MenuLayer& m) { m.screenshotLayer = root; }`)
// and answers a ready menu; the scene adds it to its root and to the root's
// chain and replaces the operations it needs.
#pragma once

#include <string>
#include <vector>

#include "toolkit/MenuLayer.h"

namespace config_menu {

/// One button of a menu: its kind, images, press sound ("" is the menu's
/// default), whether it folds the menu in after its click and whether it is fixed.
struct ButtonSpec {
    int kind;
    std::string normalImage;
    std::string selectedImage;  ///< "" is none
    std::string clickSound;     ///< "" is the menu's defaultClickSound
    bool closeMenuAfterClick;
    bool isFixed;
};

/// The class-wide settings of MenuLayer: offsets (9, 11) and (4, 14), the
/// default press sound "sfx/common/menu-item-click.mp3". Every creation
/// operation applies them first; the start-up may apply them earlier.
void applyClassSettings();

/// The meta buttons (menu, map), added first and in this order.
const std::vector<ButtonSpec>& metaButtons();
/// The regular buttons: sound, reset, photo, rate us, More Games (column) and home (row).
const ButtonSpec& soundButton();
const ButtonSpec& resetButton();
const ButtonSpec& photoButton();
const ButtonSpec& rateUsButton();
const ButtonSpec& moreGamesButton();
const ButtonSpec& homeButton();

/// Click intervals set after building.
inline constexpr float kMapClickInterval = 2.0f;
inline constexpr float kMoreGamesClickInterval = 1.0f;
/// A forward or backward button's interval (no menu has one).
inline constexpr float kForwardBackwardClickInterval = 3.0f;

/// A menu of the meta buttons, the given column and row, then the extras and the click intervals.
MenuLayerPtr buildMenu(const std::vector<ButtonSpec>& column, const std::vector<ButtonSpec>& row,
                       const MenuLayer::Attributes& extras);

/// Column: sound, photo, rate us, More Games; row: home.
MenuLayerPtr createSpaMenu(const MenuLayer::Attributes& extras = {});
/// Column: sound, reset, photo, rate us, More Games; row: home.
MenuLayerPtr createMakeupMenu(const MenuLayer::Attributes& extras = {});
/// Column: sound, reset, photo, rate us, More Games; row: home.
MenuLayerPtr createDressMenu(const MenuLayer::Attributes& extras = {});
/// Column: sound, photo, rate us, More Games; row: home; the popups hide the banner.
MenuLayerPtr createShowMenu(const MenuLayer::Attributes& extras = {});
/// Column: sound, photo, rate us; row: home; the popups leave the banner.
MenuLayerPtr createCharactersMenu(const MenuLayer::Attributes& extras = {});

}  // namespace config_menu
