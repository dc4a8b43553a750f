// SPDX-License-Identifier: MIT
// ButtonLayer: a SpriteLayer with named states, each with its own image, and
// the press behaviour of a button: a touch sound, a short bounce that ends in
// the click, dimming while pressed and a minimum interval between clicks.
// States are looks only: none of them changes isTouchEnabled.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "toolkit/ClassSettingGuard.h"
#include "toolkit/SpriteLayer.h"

class ButtonLayer;
using ButtonLayerPtr = std::shared_ptr<ButtonLayer>;

class ButtonLayer : public WithReplacements<ButtonLayer, SpriteLayer> {
public:
    using ClickHandler = std::function<void(ButtonLayer* sender)>;

    /// Layer's replaceable operations plus the button's own.
    struct Replacements : Layer::Replacements {
        Replaceable<void()> onTouchAnimation;
        Replaceable<void(const std::string& state)> setState;
        Replaceable<void(const ImageSource& image, const std::string& state)> setStateSprite;
    };

    /// Class-wide settings, copied into each button when it is created.
    struct ClassDefaults {
        /// "" is none.
        std::string defaultTouchSound;
    };
    static inline ClassDefaults classDefaults;
    /// Sets the class-wide default touch sound until the guard goes:
    /// `auto sound = ButtonLayer::useDefaultTouchSound("sfx/common/menu-item-click.mp3");`
    static ClassSettingGuard<std::string> useDefaultTouchSound(std::string sound) {
        return ClassSettingGuard<std::string>(classDefaults.defaultTouchSound, std::move(sound));
    }

    /// The images of the states "normal", "selected" and "disabled", each
    /// optional (a sprite, a layer or a file name); the state is then "normal".
    static ButtonLayerPtr create(const ImageSource& normal = {}, const ImageSource& selected = {},
                                 const ImageSource& disabled = {});
    ButtonLayer();

    // --- Members and their defaults ---
    /// Effect played at the press ("" is none: defaultTouchSound plays).
    std::string touchSound;
    /// Played when touchSound is none; copied from classDefaults at creation; "" plays nothing.
    std::string defaultTouchSound;
    /// Bounce at the press; the click handler runs at its end.
    bool enableOnTouchAnimation = true;
    /// State "selected" at the press, "normal" when the finger lifts.
    bool enableAutoState = false;
    /// Every state that has an image.
    std::set<std::string> _states;
    /// When above 0, the button ignores touches for this long after each release (seconds).
    float minClickInterval = 0;
    /// What isTouchEnabled becomes when the click interval ends; empty: true,
    /// whatever other code did meanwhile. A menu answers what its state allows.
    std::function<bool()> touchableAfterClickInterval;
    /// Dimmed through the native bridge while pressed.
    bool dimOnPress = true;
    ClickHandler clickHandler;
    /// Click when the finger lifts instead of after the press bounce.
    bool doClickHandlerOnTouchEnded = false;
    /// A press bounce is running.
    bool _touchAnimating = false;

    /// The image of `state` (the member "<state>Sprite"), or nullptr.
    engine::NodePtr getStateSprite(const std::string& state) const;
    engine::NodePtr normalSprite() const { return getStateSprite("normal"); }
    engine::NodePtr selectedSprite() const { return getStateSprite("selected"); }
    engine::NodePtr disabledSprite() const { return getStateSprite("disabled"); }
    /// The state setState last showed ("" before any).
    const std::string& getState() const { return m_state; }

    // --- Operations ---
    /// The press bounce; a replacement must call the click handler itself.
    virtual void onTouchAnimation();
    /// Shows the state's image; a state without one changes nothing.
    virtual void setState(const std::string& state);
    /// Gives a state its image (file names are loaded).
    virtual void setStateSprite(const ImageSource& image, const std::string& state);
    bool onTouchBegan(float x, float y) override;
    void onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;
    void onCleanup() override;

    std::string describe() const override { return "ButtonLayer"; }

protected:
    void setLayoutImage(const engine::NodePtr& image) override;
    /// Calls the click handler, if any.
    void click();

private:
    std::map<std::string, engine::NodePtr> m_stateSprites;
    std::string m_state;
};
