// SPDX-License-Identifier: MIT
#include "toolkit/ButtonLayer.h"

#include <typeinfo>

#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/ProcessState.h"
#include "services/Utils.h"

namespace {
// Registered during static initialization; the reset affects buttons created afterwards, while
// existing ones keep the sound they copied.
const bool s_classDefaultsReset =
    engine::registerProcessReset([] { ButtonLayer::classDefaults = ButtonLayer::ClassDefaults{}; });
const char* const kNormal = "normal";
const char* const kSelected = "selected";
const char* const kDisabled = "disabled";
const char* const kClickIntervalKey = "ButtonLayer.minClickInterval";
}  // namespace

ButtonLayerPtr ButtonLayer::create(const ImageSource& normal, const ImageSource& selected,
                                   const ImageSource& disabled) {
    auto button = std::make_shared<ButtonLayer>();
    if (!normal.empty()) button->setStateSprite(normal, kNormal);
    if (!selected.empty()) button->setStateSprite(selected, kSelected);
    if (!disabled.empty()) button->setStateSprite(disabled, kDisabled);
    // Without a normal image this changes nothing: the state stays "" and the other images stay
    // hidden.
    button->setState(kNormal);
    return button;
}

ButtonLayer::ButtonLayer() : defaultTouchSound(classDefaults.defaultTouchSound) {}

void ButtonLayer::setLayoutImage(const engine::NodePtr& image) {
    // Compares the exact type, so an object of a derived class ignores the image from a layout
    // table.
    if (typeid(*this) != typeid(ButtonLayer)) return;
    setStateSprite(image, kNormal);
    setState(kNormal);
}

void ButtonLayer::click() {
    if (!clickHandler) return;
    ClickHandler handler = clickHandler;  // the handler may replace itself
    handler(this);
}

// --- States ---

engine::NodePtr ButtonLayer::getStateSprite(const std::string& state) const {
    auto it = m_stateSprites.find(state);
    return it == m_stateSprites.end() ? nullptr : it->second;
}

void ButtonLayer::setStateSprite(const ImageSource& source, const std::string& state) {
    if (runReplacement(&Replacements::setStateSprite, source, state)) return;
    engine::NodePtr image = source.makeNode();
    if (!image) return;
    const bool normal = state == kNormal;
    engine::NodePtr previous = getStateSprite(state);

    engine::NodePtr normalImage = getStateSprite(kNormal);
    // A new normal image takes over the position of the one it replaces. In the other case the
    // image's lower-left corner goes to the origin: 80 by 40 with a centred anchor gives (40, 20).
    if (normal && normalImage) {
        image->setPosition(normalImage->getPosition());
    } else {
        const engine::Size& own = image->getContentSize();
        const engine::Vec2& anchor = image->getAnchorPoint();
        image->setPosition(own.width * anchor.x, own.height * anchor.y);  // centred on its own size
    }
    // A replacement inherits z-order and visibility, so changing the image of the state on show
    // keeps it on show. The first image of a state starts hidden unless the state is normal.
    int z = previous ? previous->getLocalZOrder() : 0;
    bool visible = previous ? previous->isVisible() : normal;

    if (normal) {
        setSprite(image);
    } else {
        if (previous) removeChild(previous);
        addChild(image, z);
    }
    // Applied after both branches, since setSprite is not given the z-order.
    image->setLocalZOrder(z);
    image->setVisible(visible);
    m_stateSprites[state] = image;
    _states.insert(state);
}

void ButtonLayer::setState(const std::string& state) {
    if (runReplacement(&Replacements::setState, state)) return;
    engine::NodePtr shown = getStateSprite(state);
    // Leaves before any image is hidden, so an unknown state cannot blank the button.
    if (!shown) return;
    for (const auto& [name, image] : m_stateSprites) image->setVisible(name == state);
    // The hit box follows the image; the layer's own position does not change.
    setContentSize(shown->getContentSize());
    centreImage(*shown);
    m_state = state;
}

// --- The press ---

void ButtonLayer::onTouchAnimation() {
    if (runReplacement(&Replacements::onTouchAnimation)) return;
    // A second bounce must not start here: it would read the scale in mid-flight, say 1.1 instead
    // of 1, and settle on that as the resting size. The press still counts as a click, at once.
    if (_touchAnimating) {
        if (!doClickHandlerOnTouchEnded) click();
        return;
    }
    _touchAnimating = true;
    const float sx = getScaleX();
    const float sy = getScaleY();
    auto end = engine::CallFunc::create([this] {
        // The destructor clears the flag even when the click handler throws; otherwise later
        // presses would find a bounce still running and never animate.
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{_touchAnimating};
        if (!doClickHandlerOnTouchEnded) click();
    });
    // A button at scale 0.5 grows to 0.6 and returns to 0.5, so the click comes about 0.2 seconds
    // after the press.
    runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.1f, sx * 1.2f, sy * 1.2f), engine::ScaleTo::create(0.1f, sx, sy), end}));
}

bool ButtonLayer::onTouchBegan(float x, float y) {
    if (auto r = runReplacement(&Replacements::onTouchBegan, x, y)) return *r;
    const std::string& sound = touchSound.empty() ? defaultTouchSound : touchSound;
    if (!sound.empty()) engine::AudioEngine::getInstance()->playEffect(sound);
    if (enableAutoState) setState(kSelected);
    // A press clicks from one place: onTouchAnimation when the bounce is enabled, here when it is
    // not, or onTouchEnded when doClickHandlerOnTouchEnded is set.
    if (enableOnTouchAnimation)
        onTouchAnimation();
    else if (!doClickHandlerOnTouchEnded)
        click();
    if (dimOnPress) Utils::sharedUtils()->setColorDim(this, true);
    return SpriteLayer::onTouchBegan(x, y);
}

void ButtonLayer::onTouchMoved(float x, float y) {
    if (runReplacement(&Replacements::onTouchMoved, x, y)) return;
    SpriteLayer::onTouchMoved(x, y);
}

void ButtonLayer::onTouchEnded(float x, float y) {
    if (runReplacement(&Replacements::onTouchEnded, x, y)) return;
    if (enableAutoState) setState(kNormal);
    // Comes before the click below, so a handler run at the release already finds the button's
    // touch switched off.
    if (minClickInterval > 0) {
        // Touchable again after the interval, whatever other code did meanwhile,
        // unless the button's owner decides; a move back still on its way (a
        // safe action) holds the touch off until it has arrived, and then the
        // interval's answer is what it restores.
        setTouchEnabledAfterSafeAction(false);
        scheduleOnce(
            [this](float) {
                // The owner is asked when the interval ends, not at the release, so the answer
                // reflects what the click has changed by then.
                setTouchEnabledAfterSafeAction(touchableAfterClickInterval ? touchableAfterClickInterval()
                                                                           : true);
            },
            minClickInterval, kClickIntervalKey);
    }
    if (dimOnPress) Utils::sharedUtils()->setColorDim(this, false);
    if (doClickHandlerOnTouchEnded) click();
    SpriteLayer::onTouchEnded(x, y);
}

// Clears the bounce flag because the callback that would do so no longer runs. With the flag left
// set, a button put back into a scene would click at once on each press and not bounce.
void ButtonLayer::onCleanup() {
    if (runReplacement(&Replacements::onCleanup)) return;
    _touchAnimating = false;  // the bounce was dropped with the button's actions
    SpriteLayer::onCleanup();
}
