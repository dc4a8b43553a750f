// SPDX-License-Identifier: MIT
// MenuLayer: the menu of navigation buttons in a scene's top corners. A menu
// button folds a column (downwards) and a row (to the right) of buttons out
// and back in; a map button stands in the top-right corner; the other buttons
// are sound, reset, photo, rate us, More Games and home. Each button calls the
// menu operation of its kind; a scene adapts the menu by setting members and
// by replacing single operations on its instance (replace().onHome = ...).
//
// The menu's content size is the visible area and it stands at the origin of
// its scene's root, so its top edge is the top of the visible area. It lets
// touches through wherever none of its buttons is hit.
//
// Folding out moves the buttons with a back-out ease and makes each one
// touchable when it arrives; folding in makes them untouchable at once and
// moves them back with a back-in ease. A new fold first stops what the
// previous one still had pending, so folds never overlap. A menu button's
// click interval ends in what the menu's state allows (fixed, or folded out
// and arrived), never simply "touchable".
//
// Every way out of the scene (home, map, forward, backward) goes through the
// scene's leave latch (Layer::requestLeave) and then through the loading
// scene (routes::changeScene).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "env/routes.h"
#include "toolkit/ImageSource.h"
#include "toolkit/Layer.h"

class MenuLayer;
using MenuLayerPtr = std::shared_ptr<MenuLayer>;

class MenuLayer : public WithReplacements<MenuLayer, Layer> {
public:
    /// The kinds of buttons; a button's kind is also its tag in the menu, so
    /// a menu has at most one button of each kind. There is no kind 18.
    enum ButtonKind : int {
        typeForward = 10,
        typeBackward = 11,
        typeMenu = 12,
        typeSound = 13,
        typeReset = 14,
        typeCamera = 15,
        typeRateUs = 16,
        typeMorePage = 17,  ///< keeps its own click
        typeHome = 19,
        typeMap = 20,
    };

    /// Layer's replaceable operations plus the menu operations.
    struct Replacements : Layer::Replacements {
        Replaceable<void()> onForward;
        Replaceable<void()> onBackward;
        Replaceable<void()> onMenu;
        Replaceable<void()> onSound;
        Replaceable<void()> onScreenshot;
        Replaceable<void()> onReset;
        Replaceable<void()> onRateUs;
        Replaceable<void()> onHome;
        Replaceable<void()> onMap;
    };

    /// Class-wide settings, copied into each menu when it is created (the
    /// scene menus' configuration sets them once, before any menu is made).
    struct ClassDefaults {
        /// The menu button's top-left corner from the left and the top edge.
        engine::Vec2 topLeftOffset;
        /// The map button's top-right corner from the right and the top edge.
        engine::Vec2 topRightOffset;
        /// "" is none.
        std::string defaultClickSound;
    };
    static inline ClassDefaults classDefaults;

    /// What the menu keeps about each of its buttons.
    struct ButtonInfo {
        bool closeMenuAfterClick = true;
        bool isFixed = false;
        /// Positions (the button's centre) with the menu folded in and folded out.
        engine::Vec2 closePosition;
        engine::Vec2 expandPosition;
        /// A fold out has brought the button to its expandPosition.
        bool arrived = false;
    };

    /// Sets members of a new menu (or of a built one: a scene menu's extras).
    using Attributes = std::function<void(MenuLayer&)>;

    /// A new menu, folded in, with no buttons; `attributes` then sets members.
    static MenuLayerPtr create(const Attributes& attributes = {});
    MenuLayer();

    // --- Members and their defaults ---
    engine::Vec2 topLeftOffset;
    engine::Vec2 topRightOffset;
    /// Gap between buttons in the column and in the row.
    float vButtonPadding = 9;
    float hButtonPadding = 9;
    /// Press sound of a button that has none of its own ("" is none).
    std::string defaultClickSound;
    /// Create the next, the previous and the home scene (empty: none).
    routes::SceneFactory nextSceneCreateFunc;
    routes::SceneFactory previousSceneCreateFunc;
    routes::SceneFactory homeSceneCreateFunc;
    /// The node that the photo button captures (none: the photo button does nothing).
    std::weak_ptr<engine::Node> screenshotLayer;
    /// The menu is folded out.
    bool isExpanded = false;
    /// Seconds that folding out or in takes.
    float menuExpandSpeed = 0.5f;
    /// The home operation first removes this number minus one scenes from the
    /// director's stack (below 1: none).
    int sceneStackDepth = 1;
    /// Passed on to the popup presentation.
    bool needHideBannerAdOnPopup = true;
    /// Click interval of buttons that leave the menu open.
    float defaultClickInterval = 0.5f;
    /// The tags of the column and of the row buttons, in the order added.
    std::vector<int> vButtonTags;
    std::vector<int> hButtonTags;
    /// Fixed buttons added to the column and to the row so far.
    int vFixedButtons = 0;
    int hFixedButtons = 0;

    // --- Adding buttons ---
    // `selected` may be empty; `clickSound` "" means defaultClickSound;
    // `closeMenuAfterClick` absent means true, `isFixed` absent false. Each
    // answers the added button, or nullptr when the kind is not accepted here
    // (or a More Games button cannot be made yet: its place stays empty).

    /// A button of the column, folding out downwards; ignores the kinds 10, 11, 12 and 20.
    LayerPtr addVButton(int kind, const ImageSource& normal, const ImageSource& selected = {},
                        const std::string& clickSound = "", std::optional<bool> closeMenuAfterClick = {},
                        std::optional<bool> isFixed = {});
    /// A button of the row, folding out to the right; ignores the kinds 10, 11, 12 and 20.
    LayerPtr addHButton(int kind, const ImageSource& normal, const ImageSource& selected = {},
                        const std::string& clickSound = "", std::optional<bool> closeMenuAfterClick = {},
                        std::optional<bool> isFixed = {});
    /// The menu button (top-left corner) or the map button (top-right corner), both fixed;
    /// any other kind is ignored.
    LayerPtr addMetaButton(int kind, const ImageSource& normal, const ImageSource& selected = {},
                           const std::string& clickSound = "", std::optional<bool> closeMenuAfterClick = {});

    // --- Menu operations (the buttons call them; each replaceable on an instance) ---
    /// Nothing without nextSceneCreateFunc; else leaves through the loading scene to it.
    virtual void onForward();
    /// Nothing without previousSceneCreateFunc; else leaves through the loading scene to it.
    virtual void onBackward();
    /// Folds in when folded out, else out; both animated.
    virtual void onMenu();
    /// Toggles the sound's mute and the sound button's look.
    virtual void onSound();
    /// Captures screenshotLayer (if set) as the screen shows it: the canvas band at
    /// the screen's pixel resolution; then shows the save-image popup for it.
    virtual void onScreenshot();
    /// Does nothing; scenes that offer reset replace it.
    virtual void onReset();
    /// Shows the rate-us popup.
    virtual void onRateUs();
    /// Asks whether to return to the main menu (only with homeSceneCreateFunc);
    /// acts on the answer 0.2 s after it comes.
    virtual void onHome();
    /// Leaves through the loading scene (the map's preload list) to the map.
    virtual void onMap();

    // --- Parents' corner ---
    /// Holding the sound button this long opens the parents' corner (behind
    /// the grown-ups' gate) instead of switching the sound.
    static constexpr float kParentsHoldSeconds = 2.0f;
    /// The parents' corner through the native bridge; each change applies at
    /// once and the sound button shows the sound as it now is.
    void openParentsCorner();

    // --- Folding ---
    void closeMenu(bool animated);
    void expandMenu(bool animated);
    /// Presents the popup that `build` makes over the menu's parent, with
    /// needHideBannerAdOnPopup.
    void showPopup(routes::PopupBuilder build);

    // --- Helpers ---
    /// The button of `kind`, or nullptr.
    LayerPtr getButton(int kind) const;
    /// What the menu keeps about the button of `kind`, or nullptr.
    const ButtonInfo* getButtonInfo(int kind) const;
    /// Whether the menu's state lets the button of `kind` be touched now:
    /// fixed, or folded out and arrived.
    bool allowsTouch(int kind) const;

    std::string describe() const override { return "MenuLayer"; }

private:
    enum class Place { Column, Row, Meta };
    LayerPtr addButton(Place place, int kind, const ImageSource& normal, const ImageSource& selected,
                       const std::string& clickSound, bool closeMenuAfterClick, bool isFixed);
    /// The button that a kind's tap calls the operation of (not More Games).
    void callOperation(int kind);
    /// The buttons that fold: row, then column; visible ones and More Games.
    std::vector<LayerPtr> foldingButtons() const;
    /// Stops what an earlier fold still has pending.
    void stopFolding();
    /// Leaves through the loading scene to what `create` makes, when the leave latch allows.
    void leaveTo(const config_preload::PreloadList& list, routes::SceneFactory create);
    /// The home question's answer, 0.2 s after it came.
    void onHomeAnswer(const std::string& answer);
    /// A hold of kParentsHoldSeconds on `button` opens the parents' corner.
    void watchParentsHold(Layer& button);

    std::map<int, ButtonInfo> m_buttons;
    /// The sound button's touch in progress was a hold for the parents' corner.
    bool m_heldForParents = false;
};
