// SPDX-License-Identifier: MIT
#include "toolkit/MenuLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/RenderTexture.h"
#include "engine/Translation.h"
#include "env/common.h"
#include "services/Utils.h"
#include "toolkit/AskThenAct.h"
#include "toolkit/ButtonLayer.h"
#include "toolkit/LayerOrder.h"

namespace {

// Builds a menu of buttons that fold out in a column and a row from the top-left corner, and
// carries out what a tap asks for. addButton works out a folded and an unfolded position for each
// button and keeps them in m_buttons; expandMenu and closeMenu move the buttons between the two. A
// tap runs callOperation, whose operations consult the instance's replacements first, and may then
// fold the menu. The operations that change scene pass through requestLeave, so only the first
// request takes effect. The initialiser below registers a process reset that restores the class
// defaults.
const bool s_classDefaultsReset =
    engine::registerProcessReset([] { MenuLayer::classDefaults = MenuLayer::ClassDefaults{}; });

/// The tag of a button's fold move (with its arrival step).
constexpr int kFoldActionTag = 0x4d454e55;
/// The menu button's delayed "normal" after an animated fold in.
const char* const kMenuStateKey = "MenuLayer.menuButtonState";
/// The home question's answer, acted on 0.2 s after it came.
const char* const kHomeAnswerKey = "MenuLayer.homeAnswer";
const char* const kParentsHoldKey = "MenuLayer.parentsHold";
constexpr float kHomeAnswerDelay = 0.2f;

// Guards the column and the row: a kind not listed here makes addVButton and addHButton return
// null. The menu and map buttons come in through addMetaButton instead.
bool acceptsRegular(int kind) {
    switch (kind) {
        case MenuLayer::typeSound:
        case MenuLayer::typeReset:
        case MenuLayer::typeCamera:
        case MenuLayer::typeRateUs:
        case MenuLayer::typeMorePage:
        case MenuLayer::typeHome:
            return true;
        default:
            return false;
    }
}

/// The position of a node whose top-left corner is at (left, top).
engine::Vec2 positionForTopLeft(const engine::Node& node, float left, float top) {
    // The anchor point turns a corner into a position. A 100 x 80 node anchored at its centre,
    // with its corner at (10, 600), gets (10 + 50, 600 - 40) = (60, 560). The node's scale is not
    // considered.
    const engine::Size& s = node.getContentSize();
    const engine::Vec2& a = node.getAnchorPoint();
    return {left + s.width * a.x, top - s.height * (1 - a.y)};
}

/// The position of a node whose top-right corner is at (right, top).
engine::Vec2 positionForTopRight(const engine::Node& node, float right, float top) {
    const engine::Size& s = node.getContentSize();
    const engine::Vec2& a = node.getAnchorPoint();
    // Measured from the right edge: a 100 wide node anchored at its centre, with right = 310, gets
    // x = 310 - 50 = 260.
    return {right - s.width * (1 - a.x), top - s.height * (1 - a.y)};
}

}  // namespace

MenuLayerPtr MenuLayer::create(const Attributes& attributes) {
    auto menu = std::make_shared<MenuLayer>();
    // Runs before any button exists, so offsets, paddings and speeds set here already apply to the
    // buttons added later.
    if (attributes) attributes(*menu);
    return menu;
}

// The class defaults are copied into the instance: changing them later affects only menus made
// afterwards.
MenuLayer::MenuLayer()
    : topLeftOffset(classDefaults.topLeftOffset),
      topRightOffset(classDefaults.topRightOffset),
      defaultClickSound(classDefaults.defaultClickSound) {
    // Hit only where one of the buttons is hit; elsewhere touches go beneath.
    touchThroughTransparent = true;
}

// --- Adding buttons ---

LayerPtr MenuLayer::addVButton(int kind, const ImageSource& normal, const ImageSource& selected,
                               const std::string& clickSound, std::optional<bool> closeMenuAfterClick,
                               std::optional<bool> isFixed) {
    if (!acceptsRegular(kind)) return nullptr;
    // Unless the caller says otherwise, a column or row button folds the menu after its tap and is
    // itself folded away with it.
    return addButton(Place::Column, kind, normal, selected, clickSound, closeMenuAfterClick.value_or(true),
                     isFixed.value_or(false));
}

LayerPtr MenuLayer::addHButton(int kind, const ImageSource& normal, const ImageSource& selected,
                               const std::string& clickSound, std::optional<bool> closeMenuAfterClick,
                               std::optional<bool> isFixed) {
    if (!acceptsRegular(kind)) return nullptr;
    return addButton(Place::Row, kind, normal, selected, clickSound, closeMenuAfterClick.value_or(true),
                     isFixed.value_or(false));
}

LayerPtr MenuLayer::addMetaButton(int kind, const ImageSource& normal, const ImageSource& selected,
                                  const std::string& clickSound, std::optional<bool> closeMenuAfterClick) {
    if (kind != typeMenu && kind != typeMap) return nullptr;
    // Meta buttons count as fixed, so they answer touches whether the menu is folded or not. They
    // enter neither tag list, so folding does not move them.
    return addButton(Place::Meta, kind, normal, selected, clickSound, closeMenuAfterClick.value_or(true),
                     true);
}

// Creates, places and registers one button; null means that nothing was added. The early returns
// come before the tag lists and counters change, so a refused button leaves no gap in the column
// or row.
LayerPtr MenuLayer::addButton(Place place, int kind, const ImageSource& normal, const ImageSource& selected,
                              const std::string& clickSound, bool closeMenuAfterClick, bool isFixed) {
    if (getButton(kind)) return nullptr;  // one button of each kind
    LayerPtr button;
    if (kind == typeMorePage) {
        // Made by the More Games layer above; while More Games is off its place stays empty.
        if (!__G__isMoreGamesEnabled) return nullptr;
        button = std::dynamic_pointer_cast<Layer>(routes::createMoreGamesButton(std::nullopt));
        if (!button) return nullptr;
    } else {
        auto b = ButtonLayer::create(normal, selected);
        b->enableAutoState = false;
        b->touchSound = clickSound.empty() ? defaultClickSound : clickSound;
        // A sound button made while the sound is off starts with its "selected" picture, provided
        // it has one, to agree with the mute flag.
        if (kind == typeSound && b->selectedSprite() && __G__isSoundMute) b->setState("selected");
        if (kind == typeSound) watchParentsHold(*b);
        button = b;
    }

    ButtonInfo info;
    info.closeMenuAfterClick = closeMenuAfterClick;
    info.isFixed = isFixed;

    // Positions are computed once, from the content size and offsets of this moment; changing
    // those later does not move buttons already added.
    const engine::Size& area = getContentSize();
    const float top = area.height - topLeftOffset.y;
    // Every button starts out from the top-left corner, the menu button's own place; the code
    // below shifts the others away from it.
    info.closePosition = positionForTopLeft(*button, topLeftOffset.x, top);
    info.expandPosition = info.closePosition;
    int z = 1;

    if (place == Place::Meta) {
        if (kind == typeMap) {
            info.closePosition =
                positionForTopRight(*button, area.width - topRightOffset.x, area.height - topRightOffset.y);
            info.expandPosition = info.closePosition;
        }
    } else {
        std::vector<int>& tags = place == Place::Column ? vButtonTags : hButtonTags;
        // More Games is measured by the previous button of its list, when there is one.
        engine::Size measure = button->getContentSize();
        if (kind == typeMorePage && !tags.empty())
            if (LayerPtr previous = getButton(tags.back())) measure = previous->getContentSize();
        // The tag is added before counting, so the first button gets n = 1 and stands one step
        // away from the corner instead of on it.
        tags.push_back(kind);
        const float n = static_cast<float>(tags.size());
        // A column grows downwards, a row to the right. With a height of 80 and a padding of 10
        // the column step is (0, -90), so the second button unfolds 180 below the corner.
        const engine::Vec2 step = place == Place::Column ? engine::Vec2{0, -(measure.height + vButtonPadding)}
                                                         : engine::Vec2{measure.width + hButtonPadding, 0};
        // Must come before the fixed branch changes closePosition, since the unfolded place is
        // counted from the corner.
        info.expandPosition = info.closePosition + step * n;
        if (isFixed) {
            int& fixed = place == Place::Column ? vFixedButtons : hFixedButtons;
            ++fixed;
            // Fixed buttons close ranks when the menu folds. One that is third in its list but the
            // first fixed one rests one step from the corner and moves to three steps when the
            // menu unfolds.
            info.closePosition = info.closePosition + step * static_cast<float>(fixed);
        } else {
            // Folded in, it lies under the menu button and the buttons added before it.
            z = -static_cast<int>(tags.size());
        }
    }
    button->setPosition(info.closePosition);

    // The More Games button keeps whatever tap handling it was created with; the menu neither
    // routes its taps nor folds after them.
    if (kind != typeMorePage) {
        button->tapHandler = [this, kind](Layer*) {
            if (kind == typeSound && m_heldForParents) {
                m_heldForParents = false;  // the hold opened the corner: the sound stays as it is
                return;
            }
            auto keepAlive = getSharedLayer();  // an operation may take the menu out of its scene
            callOperation(kind);
            // Looked up after the operation has run, so a change the operation makes to the
            // button's entry counts.
            const ButtonInfo* tapped = getButtonInfo(kind);
            if (tapped && tapped->closeMenuAfterClick) closeMenu(true);
        };
    }

    m_buttons[kind] = info;
    // The kind doubles as the child's tag, which is how getButton finds the button again.
    addChild(button, z, kind);
    // Set before joining the chain, because the place in the chain is chosen by priority.
    button->setTouchPriority(kItemPriority);
    addToTouchResponders(button);
    // Has to follow addToTouchResponders, which sets this flag itself; earlier, the value would be
    // lost and a folded button could be hit.
    button->isTouchEnabled = isFixed;  // folded in, only the fixed buttons answer

    if (auto* b = dynamic_cast<ButtonLayer*>(button.get())) {
        if (!closeMenuAfterClick) b->minClickInterval = defaultClickInterval;
        // Taken from menuExpandSpeed at this moment: a speed of 0.3 gives 0.4 seconds between
        // taps. A speed set later does not change it.
        if (kind == typeMenu) b->minClickInterval = menuExpandSpeed + 0.1f;  // not again while it moves
        // The end of a click interval gives back what the menu allows now.
        std::weak_ptr<engine::Node> weakMenu = weak_from_this();
        // Asked when the interval ends, not when the tap happens: a button whose tap folded the
        // menu must stay untouchable afterwards. The weak pointer covers a menu that is gone by
        // then.
        b->touchableAfterClickInterval = [weakMenu, kind] {
            auto menu = std::static_pointer_cast<MenuLayer>(weakMenu.lock());
            return menu ? menu->allowsTouch(kind) : true;
        };
    }
    return button;
}

// Calls the operations through their ordinary names, so a replacement installed on this instance
// is reached from a tap too. Kinds without a case do nothing.
void MenuLayer::callOperation(int kind) {
    switch (kind) {
        case typeForward:
            onForward();
            break;
        case typeBackward:
            onBackward();
            break;
        case typeMenu:
            onMenu();
            break;
        case typeSound:
            onSound();
            break;
        case typeReset:
            onReset();
            break;
        case typeCamera:
            onScreenshot();
            break;
        case typeRateUs:
            onRateUs();
            break;
        case typeHome:
            onHome();
            break;
        case typeMap:
            onMap();
            break;
        default:
            break;
    }
}

// --- Helpers ---

LayerPtr MenuLayer::getButton(int kind) const {
    // Null when no child has this tag. The children are the only record of the buttons themselves,
    // so one removed from the menu also drops out of folding.
    return std::dynamic_pointer_cast<Layer>(getChildByTag(kind));
}

const MenuLayer::ButtonInfo* MenuLayer::getButtonInfo(int kind) const {
    // Uses find rather than operator[], which would insert an empty entry for an unknown kind. The
    // pointer is valid as long as the entry stays in the map.
    auto it = m_buttons.find(kind);
    return it == m_buttons.end() ? nullptr : &it->second;
}

// While the menu unfolds, isExpanded is already true but `arrived` is still false, so a moving
// button is refused until it reaches its place.
bool MenuLayer::allowsTouch(int kind) const {
    const ButtonInfo* info = getButtonInfo(kind);
    return info && (info->isFixed || (isExpanded && info->arrived));
}

// --- Folding ---

std::vector<LayerPtr> MenuLayer::foldingButtons() const {
    // Row buttons come first, then column buttons. Hidden buttons stay where they are, except More
    // Games, which moves even when invisible.
    std::vector<LayerPtr> buttons;
    for (const std::vector<int>* tags : {&hButtonTags, &vButtonTags})
        for (int tag : *tags)
            if (LayerPtr button = getButton(tag); button && (button->isVisible() || tag == typeMorePage))
                buttons.push_back(std::move(button));
    return buttons;
}

// Both directions call this first, so two moves never pull at one button. It also cancels the
// arrival step, which is part of the tagged sequence, and the delayed "normal"; left pending, that
// would turn the menu button's picture back after a quick reopening.
void MenuLayer::stopFolding() {
    for (const std::vector<int>* tags : {&hButtonTags, &vButtonTags})
        for (int tag : *tags)
            if (LayerPtr button = getButton(tag)) button->stopActionByTag(kFoldActionTag);
    if (LayerPtr menuButton = getButton(typeMenu)) menuButton->unschedule(kMenuStateKey);
}

void MenuLayer::expandMenu(bool animated) {
    stopFolding();
    for (const LayerPtr& button : foldingButtons()) {
        // The entry exists for each tag in the lists, because addButton fills the lists and the
        // map together.
        ButtonInfo& info = m_buttons[button->getTag()];
        if (animated) {
            info.arrived = false;
            const int tag = button->getTag();
            Layer* moving = button.get();
            auto arrive = engine::CallFunc::create([this, tag, moving] {
                // Touches are given back only here, at the end of the move. A fold that interrupts
                // the sequence also prevents this step, so the button stays untouchable.
                m_buttons[tag].arrived = true;
                moving->isTouchEnabled = true;
            });
            auto fold = engine::Sequence::create(
                {engine::EaseBackOut::create(engine::MoveTo::create(menuExpandSpeed, info.expandPosition)),
                 arrive});
            // The tag goes on the whole sequence, so stopping it drops the move and the arrival
            // together.
            fold->setTag(kFoldActionTag);
            button->runAction(fold);
        } else {
            button->setPosition(info.expandPosition);
            info.arrived = true;
        }
    }
    if (auto menuButton = std::dynamic_pointer_cast<ButtonLayer>(getButton(typeMenu)))
        if (menuButton->selectedSprite()) menuButton->setState("selected");
    // Set when the move starts, not when it ends, so onMenu called in mid-move reverses the
    // direction.
    isExpanded = true;
}

void MenuLayer::closeMenu(bool animated) {
    stopFolding();
    for (const LayerPtr& button : foldingButtons()) {
        ButtonInfo& info = m_buttons[button->getTag()];
        info.arrived = false;
        // Touches are cut off before the move begins; only fixed buttons keep answering while they
        // travel.
        button->isTouchEnabled = info.isFixed;
        if (animated) {
            auto fold =
                engine::EaseBackIn::create(engine::MoveTo::create(menuExpandSpeed, info.closePosition));
            fold->setTag(kFoldActionTag);
            button->runAction(fold);
        } else {
            button->setPosition(info.closePosition);
        }
    }
    if (auto menuButton = std::dynamic_pointer_cast<ButtonLayer>(getButton(typeMenu))) {
        if (animated) {
            ButtonLayer* b = menuButton.get();
            // The picture changes back only once the buttons have had time to fold in. The key
            // lets stopFolding cancel this when the menu opens again first.
            b->scheduleOnce([b](float) { b->setState("normal"); }, menuExpandSpeed, kMenuStateKey);
        } else if (menuButton->selectedSprite()) {
            menuButton->setState("normal");
        }
    }
    isExpanded = false;
}

// --- Menu operations ---

void MenuLayer::leaveTo(const config_preload::PreloadList& list, routes::SceneFactory create) {
    // Checked before the latch is taken: requestLeave can succeed only once per scene, and taking
    // it without a destination would leave the scene refusing touches with nowhere to go.
    if (!create) return;
    if (!requestLeave(this)) return;  // the scene is already on its way out
    routes::changeScene(list, std::move(create));
}

void MenuLayer::onForward() {
    if (runReplacement(&Replacements::onForward)) return;
    leaveTo({}, nextSceneCreateFunc);
}

void MenuLayer::onBackward() {
    if (runReplacement(&Replacements::onBackward)) return;
    leaveTo({}, previousSceneCreateFunc);
}

void MenuLayer::onMenu() {
    if (runReplacement(&Replacements::onMenu)) return;
    // Folding is chosen by isExpanded alone, so the same button opens and closes the menu.
    if (isExpanded)
        closeMenu(true);
    else
        expandMenu(true);
}

void MenuLayer::onSound() {
    if (runReplacement(&Replacements::onSound)) return;
    // The flipped value is kept in a local, so the sound and the button's picture are given the
    // same state.
    const bool mute = !__G__isSoundMute;
    __G__soundMute(mute);
    if (auto button = std::dynamic_pointer_cast<ButtonLayer>(getButton(typeSound)))
        button->setState(mute ? "selected" : "normal");
}

void MenuLayer::watchParentsHold(Layer& button) {
    // The handlers live on the button, a child of the menu: raw pointers.
    button.touchBeganHandler = [this](Layer* sender, float, float) -> std::optional<bool> {
        // Clears what an earlier hold may have left behind; otherwise the next short tap would be
        // swallowed by the tap handler.
        m_heldForParents = false;
        sender->scheduleOnce(
            [this](float) {
                // The flag outlives the hold: when the finger lifts, touchEndedHandler runs first,
                // then tapHandler, which sees the flag and leaves the sound unchanged.
                m_heldForParents = true;
                openParentsCorner();
            },
            kParentsHoldSeconds, kParentsHoldKey);
        // No answer counts as true, so the button still accepts the touch and gets its end.
        return std::nullopt;
    };
    // A finger lifted before kParentsHoldSeconds cancels the pending hold, and the touch remains a
    // plain tap. Cancelled touches end here as well.
    button.touchEndedHandler = [](Layer* sender, float, float) { sender->unschedule(kParentsHoldKey); };
}

void MenuLayer::openParentsCorner() {
    std::weak_ptr<engine::Node> weakMenu = weak_from_this();
    Utils::sharedUtils()->openParentsCorner([weakMenu](const ParentSettings& settings) {
        // Applied before the menu is looked up, so the chosen settings take effect even if the
        // menu no longer exists. The sound button is then redrawn from the mute flag, which they
        // may have changed.
        applyParentSettings(settings);
        auto menu = std::static_pointer_cast<MenuLayer>(weakMenu.lock());
        if (!menu) return;  // the scene went meanwhile
        if (auto button = std::dynamic_pointer_cast<ButtonLayer>(menu->getButton(typeSound)))
            button->setState(__G__isSoundMute ? "selected" : "normal");
    });
}

void MenuLayer::onScreenshot() {
    if (runReplacement(&Replacements::onScreenshot)) return;
    // Held as a shared_ptr for the rest of the method, so the layer lives until it has been drawn.
    // Without a layer no picture is taken.
    std::shared_ptr<engine::Node> layer = screenshotLayer.lock();
    if (!layer) return;
    // The photo is what the player sees: the canvas band of the screen at the
    // screen's own pixel resolution, wherever the band lies on a taller screen.
    engine::Size size = __G__canvasSize;
    engine::Vec2 origin = __G__canvasOrigin;
    // Without a usable canvas size the whole visible area is photographed, starting at the origin.
    if (size.width <= 0 || size.height <= 0) {
        size = engine::Director::getInstance().getVisibleSize();
        origin = {};
    }
    // The scale factor is units per pixel, so it is inverted: at 0.5 a 320 x 480 canvas becomes a
    // 640 x 960 picture. A factor of zero or less falls back to one pixel per unit.
    const float pixelsPerUnit = __G__canvasScaleFactor > 0 ? 1.0f / __G__canvasScaleFactor : 1.0f;
    auto picture = engine::RenderTexture::create(static_cast<int>(std::lround(size.width * pixelsPerUnit)),
                                                 static_cast<int>(std::lround(size.height * pixelsPerUnit)));
    const engine::Node* parent = layer->getParent();
    // Takes the parent's transform, not the layer's own, to place the layer as it stands on the
    // screen; a layer without a parent is drawn as if its parent space were the world.
    const engine::AffineTransform parentToWorld =
        parent ? parent->getNodeToWorldTransform() : engine::AffineTransform::identity();
    // Shifts first, then scales. With the origin at (0, 50) and 2 pixels per unit, the world point
    // (10, 60) becomes (10, 10) and then (20, 20).
    const engine::AffineTransform worldToPicture =
        engine::AffineTransform{pixelsPerUnit, 0, 0, pixelsPerUnit, 0, 0} *
        engine::AffineTransform::translation(-origin.x, -origin.y);
    picture->drawNode(*layer, worldToPicture * parentToWorld);
    showPopup(routes::saveImagePopup(picture));
}

// The class behaviour does nothing; a scene gives the button its effect through replace().
void MenuLayer::onReset() {
    if (runReplacement(&Replacements::onReset)) return;
}

void MenuLayer::onRateUs() {
    if (runReplacement(&Replacements::onRateUs)) return;
    showPopup(routes::rateUsPopup());
}

void MenuLayer::onHome() {
    if (runReplacement(&Replacements::onHome)) return;
    // Without a home scene the player is not even asked.
    if (!homeSceneCreateFunc) return;
    // The going-ahead answer shows the home button's own picture.
    DialogTexts texts{
        "",
        N_("Are you sure you want to return to the main menu? Your current progress will be lost."),
        {N_("Yes"), N_("Cancel")},
        "menu/8.png"};
    // The answer goes to onHomeAnswer after the delay, under a key of its own.
    askThenAct(*this, texts, kHomeAnswerDelay, kHomeAnswerKey,
               [this](const std::string& event) { onHomeAnswer(event); });
}

void MenuLayer::onHomeAnswer(const std::string& answer) {
    // Any answer but yes keeps the scene. The factory is checked again because it may have been
    // cleared while the question was open.
    if (answer != "alertViewYes" || !homeSceneCreateFunc) return;
    if (!requestLeave(this)) return;
    // One level of the stack is left for changeScene: a depth of 3 removes 2 scenes, while a depth
    // of 1 or 0 removes none.
    const int scenesToRemove = std::max(0, sceneStackDepth - 1);
    if (scenesToRemove > 0) engine::Director::getInstance().popScenes(scenesToRemove);
    routes::changeScene({}, homeSceneCreateFunc);
}

void MenuLayer::onMap() {
    if (runReplacement(&Replacements::onMap)) return;
    // Passes the map's own preload list, where onForward and onBackward pass an empty one.
    leaveTo(config_preload::map, [] { return routes::createMap(); });
}

void MenuLayer::showPopup(routes::PopupBuilder build) {
    // The popup is given the menu's parent rather than the menu itself.
    routes::showPopup(std::move(build), getParent(), needHideBannerAdOnPopup);
}
