// SPDX-License-Identifier: MIT
#include "toolkit/ToolLayer.h"

#include <cmath>
#include <numbers>

#include "engine/Actions.h"
#include "toolkit/BenchLayer.h"

namespace {
// Builds a tool from an image and options, then runs its carrying cycle. The press sets the pose
// and raises the tool, moves recompute the tool point and run actions, and the release undoes the
// pose and hands over to the button for the way home. The saved z-order, the pose action and the
// keyed shadow timer link one touch to the next, so a new press can interrupt a return still under
// way.
const char* const kShadowKey = "ToolLayer.shadow";
const char* const kNormal = "normal";
}  // namespace

ToolLayerPtr ToolLayer::create(const ImageSource& image, const Options& options) {
    auto tool = std::make_shared<ToolLayer>();
    if (!image.empty()) {
        tool->setStateSprite(image, kNormal);
        tool->setState(kNormal);
    }
    const engine::Size& size = tool->getContentSize();
    // Defaults to the centre of the content as it is now, so it has to follow the image and
    // precede the options, which may replace it.
    tool->toolPointLocal = {size.width / 2, size.height / 2};

    auto copy = [](auto& field, const auto& option) {
        // An option left out keeps the field's default, while a given empty string or false is
        // still copied.
        if (option) field = *option;
    };
    copy(tool->canPickUp, options.canPickUp);
    copy(tool->scaleOnPickUp, options.scaleOnPickUp);
    copy(tool->rotateOnPickUp, options.rotateOnPickUp);
    copy(tool->spriteStateOnPickUp, options.spriteStateOnPickUp);
    copy(tool->toolPointLocal, options.toolPointLocal);
    copy(tool->pickUpAnimationDuraton, options.pickUpAnimationDuraton);
    copy(tool->touchSound, options.touchSound);
    copy(tool->defaultTouchSound, options.defaultTouchSound);
    copy(tool->minClickInterval, options.minClickInterval);
    copy(tool->moveOnTouchAutoCenter, options.moveOnTouchAutoCenter);
    copy(tool->moveOnTouchCenterOffset, options.moveOnTouchCenterOffset);
    if (options.moveBounds) tool->moveBounds = *options.moveBounds;
    copy(tool->enableOnTouchAnimation, options.enableOnTouchAnimation);
    copy(tool->doClickHandlerOnTouchEnded, options.doClickHandlerOnTouchEnded);

    // Read after the options are copied, since they may switch canPickUp off.
    if (tool->canPickUp) {
        tool->moveOnTouch = true;
        tool->restoreOnTouchEnded = true;
    }
    return tool;
}

ToolLayer::ToolLayer() {
    // A tool neither bounces, nor switches to "selected", nor dims by itself.
    enableOnTouchAnimation = false;
    enableAutoState = false;
    dimOnPress = false;
}

void ToolLayer::updateToolPoint(float x, float y) {
    if (runReplacement(&Replacements::updateToolPoint, x, y)) return;
    engine::Vec2 p = convertToNodeSpace({x, y});
    // Both points turned clockwise by the carrying angle about the local origin.
    const double theta = -rotateOnPickUp * std::numbers::pi / 180.0;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    auto turn = [c, s](engine::Vec2 v) {
        return engine::Vec2{static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c)};
    };
    engine::Vec2 tp = turn(p);
    engine::Vec2 tt = turn(toolPointLocal);
    engine::Vec2 d{(tp.x - tt.x) * getScaleX(), (tp.y - tt.y) * getScaleY()};
    // Only the difference between touch and tool point counts, so the choice of origin cancels
    // out. With 90 degrees, scale 1, a touch at local (50, 50) and a tool point at (50, 100), the
    // turned points are (50, -50) and (100, -50); d is (-50, 0), so the tool acts 50 to the right
    // of the finger.
    toolPoint = engine::Vec2{x - d.x, y - d.y};
}

void ToolLayer::runActions(const std::vector<ToolAction>& list, float x, float y) {
    // A copy: an action may add actions while the list runs.
    std::vector<ToolAction> snapshot = list;
    // An action added during the run is first called at the next event of its kind.
    for (const ToolAction& action : snapshot) action(this, x, y);
}

void ToolLayer::showShadow(bool visible) {
    if (auto bench = benchParent.lock()) bench->toggleToolShadow(*this, visible);
}

bool ToolLayer::onTouchBegan(float x, float y) {
    if (auto r = runReplacement(&Replacements::onTouchBegan, x, y)) return *r;
    // A shadow still on its way back from an earlier release stays hidden.
    unschedule(kShadowKey);
    showShadow(false);
    if (!spriteStateOnPickUp.empty()) setState(spriteStateOnPickUp);
    // A return animation still running would pull the scale back to 1 and the angle to 0 against
    // the new pose.
    if (m_poseAction) {
        stopAction(m_poseAction);
        m_poseAction.reset();
    }
    // Set before the button's press, because auto-centring multiplies its offset by the current
    // scale.
    if (scaleOnPickUp != 1.0f) setScale(scaleOnPickUp);
    // Saved only when empty, so a second press without a release keeps the original order instead
    // of saving TOOL_MAX_ZORDER.
    if (!m_zBeforePickUp) m_zBeforePickUp = getLocalZOrder();
    setLocalZOrder(TOOL_MAX_ZORDER);

    const bool answer = ButtonLayer::onTouchBegan(x, y);

    updateToolPoint(x, y);  // after the drag has placed the tool
    runActions(m_beganActions, x, y);
    m_poseAction = runAction(engine::RotateTo::create(pickUpAnimationDuraton, rotateOnPickUp));
    return answer;
}

void ToolLayer::onTouchMoved(float x, float y) {
    if (runReplacement(&Replacements::onTouchMoved, x, y)) return;
    // The moved actions see the placement after the previous event: the tool moves last.
    updateToolPoint(x, y);
    runActions(m_movedActions, x, y);
    ButtonLayer::onTouchMoved(x, y);
}

void ToolLayer::onTouchEnded(float x, float y) {
    if (runReplacement(&Replacements::onTouchEnded, x, y)) return;
    if (!spriteStateOnPickUp.empty()) setState(kNormal);
    if (scaleOnPickUp != 1.0f || rotateOnPickUp != 0.0f) {
        if (m_poseAction) stopAction(m_poseAction);
        m_poseAction =
            runAction(engine::Spawn::create({engine::ScaleTo::create(pickUpAnimationDuraton, 1.0f),
                                             engine::RotateTo::create(pickUpAnimationDuraton, 0.0f)}));
    }
    if (!benchParent.expired())
        scheduleOnce([this](float) { showShadow(true); }, kShadowBackDelay, kShadowKey);
    if (m_zBeforePickUp) {
        setLocalZOrder(*m_zBeforePickUp);
        // Clearing this makes isCarried() false before the ended actions run.
        m_zBeforePickUp.reset();
    }
    updateToolPoint(x, y);
    runActions(m_endedActions, x, y);
    // Comes last, so the ended actions run before the move home is started.
    ButtonLayer::onTouchEnded(x, y);
}
