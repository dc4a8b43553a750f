// SPDX-License-Identifier: MIT
// ToolLayer: an instrument of the salon stations. The player lifts it off a
// bench, carries it over the model and lets go; it then flies home. While it
// is carried it acts at a point of its own, the tool point (the tip of a
// pencil, the head of a shower), not under the finger. What a tool does is
// attached from outside as three ordered lists of actions, run at touch
// began, moved and ended with the tool and the touch point.
//
// A tool is a ButtonLayer: its touch sound, state images, dragging and
// return home are the button's and the sprite layer's; the tool adds the
// carrying pose (state image, scale, turn, top z-order), the tool point and
// the action lists.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Geometry.h"
#include "services/Scribble.h"
#include "toolkit/ButtonLayer.h"

class BenchLayer;
class ToolLayer;
using ToolLayerPtr = std::shared_ptr<ToolLayer>;

/// What a bench configuration sets on a tool at creation; every given
/// entry is copied onto the field of the same name.
struct ToolOptions {
    std::optional<bool> canPickUp{};
    std::optional<float> scaleOnPickUp{};
    std::optional<float> rotateOnPickUp{};
    std::optional<std::string> spriteStateOnPickUp{};
    std::optional<engine::Vec2> toolPointLocal{};
    std::optional<float> pickUpAnimationDuraton{};
    std::optional<std::string> touchSound{};
    /// "" silences the tool even while a class-wide default sound is in force.
    std::optional<std::string> defaultTouchSound{};
    std::optional<float> minClickInterval{};
    std::optional<bool> moveOnTouchAutoCenter{};
    std::optional<engine::Vec2> moveOnTouchCenterOffset{};
    std::optional<engine::Rect> moveBounds{};
    std::optional<bool> enableOnTouchAnimation{};
    std::optional<bool> doClickHandlerOnTouchEnded{};
};

/// The z-order a carried tool takes among its siblings.
inline constexpr int TOOL_MAX_ZORDER = 100860;

class ToolLayer : public WithReplacements<ToolLayer, ButtonLayer> {
public:
    /// One action of a list: the tool and the touch point (canvas coordinates).
    using ToolAction = std::function<void(ToolLayer* tool, float x, float y)>;

    /// ButtonLayer's replaceable operations plus the tool's own.
    struct Replacements : ButtonLayer::Replacements {
        Replaceable<void(float x, float y)> updateToolPoint;
    };

    using Options = ToolOptions;

    /// A tool showing `image` (a file, a sprite or a layer) as its "normal"
    /// state, acting at the image's centre unless the options say otherwise.
    /// A tool that can be picked up follows the finger and flies home.
    static ToolLayerPtr create(const ImageSource& image, const Options& options = {});
    ToolLayer();

    // --- Fields and their defaults ---
    /// The tool can be lifted and dragged; false makes it a static tool that only reacts like a button.
    bool canPickUp = true;
    /// Scale taken at once at the pick-up (applied only when it differs from 1).
    float scaleOnPickUp = 1.0f;
    /// Degrees, clockwise, turned to at the pick-up; the tool point assumes this angle.
    float rotateOnPickUp = 0.0f;
    /// State image shown while carried ("" is none).
    std::string spriteStateOnPickUp;
    /// Where the tool acts, in its own coordinates (origin at the bottom-left of its content).
    engine::Vec2 toolPointLocal;
    /// Where the tool acts on the canvas; recomputed on every touch event.
    std::optional<engine::Vec2> toolPoint;
    /// Duration of the pick-up turn and of the scale and turn back at release.
    float pickUpAnimationDuraton = 0.2f;
    /// The bench that holds the tool (set by the bench; not owned).
    std::weak_ptr<BenchLayer> benchParent;

    // --- State kept on the tool by the standard behaviours (content/config_tools) ---
    /// The scribble painter of the stroke in progress, shared by every scratch registration.
    ScribblePtr scribblePainter;
    /// The area's loop sound is playing.
    bool playingSoundInside = false;
    /// Handle of that loop while it plays.
    std::optional<int> loopSoundHandle;
    /// The area's one-off sound has played during this touch.
    bool oneOffSoundPlayed = false;
    /// It has played at least once since the tool was made.
    bool oneOffSoundPlayedGlobally = false;
    /// Handle of the sound started at the pick-up while it sounds.
    std::optional<int> soundOnPickupHandle;
    /// Set by a station once the tool's work is done: its area loop sound no longer starts.
    bool noAction = false;

    // --- Operations ---
    void addTouchBeganAction(ToolAction action) { m_beganActions.push_back(std::move(action)); }
    void addTouchMovedAction(ToolAction action) { m_movedActions.push_back(std::move(action)); }
    void addTouchEndedAction(ToolAction action) { m_endedActions.push_back(std::move(action)); }
    /// Recomputes toolPoint for a touch at (x, y), canvas coordinates.
    virtual void updateToolPoint(float x, float y);
    /// The pick-up: shadow hidden, carrying pose, the button's press, tool point, began actions, the turn.
    bool onTouchBegan(float x, float y) override;
    /// Tool point, moved actions, then the tool follows the finger.
    void onTouchMoved(float x, float y) override;
    /// The release: normal look, shadow back after 0.19 s, z-order back, tool point,
    /// ended actions, then the button's release (the flight home).
    void onTouchEnded(float x, float y) override;

    /// Whether the tool is between its pick-up and its release.
    bool isCarried() const { return m_zBeforePickUp.has_value(); }
    size_t touchMovedActionCount() const { return m_movedActions.size(); }

    std::string describe() const override { return "ToolLayer"; }

    /// Delay after the release before the shadow shows again (just before the tool lands).
    static constexpr float kShadowBackDelay = 0.19f;

protected:
    void setLayoutImage(const engine::NodePtr&) override {}

private:
    void runActions(const std::vector<ToolAction>& list, float x, float y);
    void showShadow(bool visible);

    std::vector<ToolAction> m_beganActions;
    std::vector<ToolAction> m_movedActions;
    std::vector<ToolAction> m_endedActions;
    std::optional<int> m_zBeforePickUp;
    engine::ActionPtr m_poseAction;
};
