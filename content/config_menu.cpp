// SPDX-License-Identifier: MIT
#include "content/config_menu.h"

#include "engine/Application.h"
#include "toolkit/ButtonLayer.h"

namespace config_menu {

namespace {

// Assembles the scene menus from a fixed set of button specs. Each create function hands buildMenu
// a column, a row and the scene's extras; buildMenu writes the class-wide settings, creates the
// menu, adds the meta buttons, the column and the row, runs the extras and finally sets click
// intervals by button kind. The specs are function-local statics, built on first use and then
// shared between menus by const reference. The show and characters menus wrap the caller's extras
// in a lambda that first sets a banner flag.
const char* const kMenuToggleSound = "sfx/common/menu toggle.mp3";
const char* const kArrowSound = "sfx/common/arrow.mp3";
const char* const kCameraSound = "sfx/common/camera.mp3";

// The cast gives null when the menu returns no button of this kind, and also when the button is of
// another class; both are passed over. buildMenu relies on this, as the characters menu has no
// More Games button, for instance.
void setClickInterval(MenuLayer& menu, int kind, float seconds) {
    if (auto button = std::dynamic_pointer_cast<ButtonLayer>(menu.getButton(kind)))
        button->minClickInterval = seconds;
}

}  // namespace

// Writes constants only, so a repeated call changes nothing, except that it overwrites values set
// elsewhere in the meantime.
void applyClassSettings() {
    MenuLayer::classDefaults.topLeftOffset = {9, 11};
    MenuLayer::classDefaults.topRightOffset = {4, 14};
    MenuLayer::classDefaults.defaultClickSound = "sfx/common/menu-item-click.mp3";
}

const std::vector<ButtonSpec>& metaButtons() {
    static const std::vector<ButtonSpec> buttons = {
        {MenuLayer::typeMenu, "menu/11.png", "menu/10.png", kMenuToggleSound, false, true},
        {MenuLayer::typeMap, "menu/13.png", "", kArrowSound, false, true},
    };
    return buttons;
}

const ButtonSpec& soundButton() {
    static const ButtonSpec b{MenuLayer::typeSound, "menu/14.png", "menu/15.png", "", false, false};
    return b;
}
const ButtonSpec& resetButton() {
    static const ButtonSpec b{MenuLayer::typeReset, "menu/9.png", "", "", true, false};
    return b;
}
const ButtonSpec& photoButton() {
    static const ButtonSpec b{MenuLayer::typeCamera, "menu/7.png", "", kCameraSound, true, false};
    return b;
}
const ButtonSpec& rateUsButton() {
    static const ButtonSpec b{MenuLayer::typeRateUs, "menu/12.png", "", "", true, false};
    return b;
}
const ButtonSpec& moreGamesButton() {
    // Its images and sound are the More Games button's own.
    static const ButtonSpec b{MenuLayer::typeMorePage, "", "", "", false, true};
    return b;
}
const ButtonSpec& homeButton() {
    static const ButtonSpec b{MenuLayer::typeHome, "menu/8.png", "", "", true, false};
    return b;
}

MenuLayerPtr buildMenu(const std::vector<ButtonSpec>& column, const std::vector<ButtonSpec>& row,
                       const MenuLayer::Attributes& extras) {
    applyClassSettings();
    MenuLayerPtr menu = MenuLayer::create();
    for (const ButtonSpec& b : metaButtons())
        menu->addMetaButton(b.kind, b.normalImage, b.selectedImage, b.clickSound, b.closeMenuAfterClick);
    // The desktop game has no store page to rate it on: no rate-us button.
    const bool storePage =
        engine::Application::getInstance().getTargetPlatform() != engine::Platform::Desktop;
    for (const ButtonSpec& b : column) {
        // The filter sits here so that the create functions can list the rate-us button whatever
        // the platform. Only the column is filtered: a rate-us spec in the row would be added on
        // the desktop too.
        if (b.kind == MenuLayer::typeRateUs && !storePage) continue;
        menu->addVButton(b.kind, b.normalImage, b.selectedImage, b.clickSound, b.closeMenuAfterClick,
                         b.isFixed);
    }
    for (const ButtonSpec& b : row)
        menu->addHButton(b.kind, b.normalImage, b.selectedImage, b.clickSound, b.closeMenuAfterClick,
                         b.isFixed);
    // Calling an empty std::function throws, and the create functions' default argument arrives
    // here as one. The extras find the buttons already added, but an interval they set on a map,
    // More Games, forward or backward button is overwritten below.
    if (extras) extras(*menu);
    setClickInterval(*menu, MenuLayer::typeMap, kMapClickInterval);
    setClickInterval(*menu, MenuLayer::typeMorePage, kMoreGamesClickInterval);
    setClickInterval(*menu, MenuLayer::typeForward, kForwardBackwardClickInterval);
    setClickInterval(*menu, MenuLayer::typeBackward, kForwardBackwardClickInterval);
    return menu;
}

MenuLayerPtr createSpaMenu(const MenuLayer::Attributes& extras) {
    return buildMenu({soundButton(), photoButton(), rateUsButton(), moreGamesButton()}, {homeButton()},
                     extras);
}

MenuLayerPtr createMakeupMenu(const MenuLayer::Attributes& extras) {
    return buildMenu({soundButton(), resetButton(), photoButton(), rateUsButton(), moreGamesButton()},
                     {homeButton()}, extras);
}

MenuLayerPtr createDressMenu(const MenuLayer::Attributes& extras) {
    return buildMenu({soundButton(), resetButton(), photoButton(), rateUsButton(), moreGamesButton()},
                     {homeButton()}, extras);
}

MenuLayerPtr createShowMenu(const MenuLayer::Attributes& extras) {
    return buildMenu({soundButton(), photoButton(), rateUsButton(), moreGamesButton()}, {homeButton()},
                     [extras](MenuLayer& menu) {
                         // Set before the caller's extras run, so a scene can still override it.
                         menu.needHideBannerAdOnPopup = true;
                         if (extras) extras(menu);
                     });
}

MenuLayerPtr createCharactersMenu(const MenuLayer::Attributes& extras) {
    return buildMenu({soundButton(), photoButton(), rateUsButton()}, {homeButton()},
                     [extras](MenuLayer& menu) {
                         menu.needHideBannerAdOnPopup = false;
                         // The wrapping lambda is itself never empty, so buildMenu's check does
                         // not cover the captured extras and they need this one.
                         if (extras) extras(menu);
                     });
}

}  // namespace config_menu
