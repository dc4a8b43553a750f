// SPDX-License-Identifier: MIT
#include "toolkit/Layer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Actions.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Error.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/Sprite.h"
#include "engine/Translation.h"
#include "env/common.h"
#include "services/Utils.h"
#include "toolkit/LayoutEntry.h"

using engine::TouchPhase;

namespace {
const bool s_interceptedReset = engine::registerProcessReset([] { Layer::GLOBAL_TOUCH_INTERCEPTED = false; });
}  // namespace

LayerPtr Layer::create() {
    return std::make_shared<Layer>();
}

Layer::Layer() {
    setContentSize(engine::Director::getInstance().getVisibleSize());
}

Layer::~Layer() = default;

Layer::Replacements& Layer::replace() {
    if (!m_replace) m_replace = makeReplacements();
    return *m_replace;
}

std::unique_ptr<Layer::Replacements> Layer::makeReplacements() const {
    return std::make_unique<Replacements>();
}

std::vector<LayerPtr> Layer::getTouchResponders() const {
    std::vector<LayerPtr> live;
    live.reserve(touchResponders.size());
    for (const auto& weak : touchResponders)
        if (LayerPtr responder = weak.lock()) live.push_back(std::move(responder));
    return live;
}

// --- Hit test ---

bool Layer::touchHit(float x, float y) {
    if (auto r = runReplacement(&Replacements::touchHit, x, y)) return *r;
    if (!isTouchEnabled || !isVisible()) return false;
    const engine::Size& size = getContentSize();
    float w = size.width * touchHitScaleX;
    float h = size.height * touchHitScaleY;
    float ox = (w - size.width) / 2;
    float oy = (h - size.height) / 2;
    engine::Rect box(-ox + touchHitOffset.x, -oy + touchHitOffset.y, w, h);
    engine::Vec2 local = convertToNodeSpace({x, y});
    if (!box.containsPoint(local)) return false;
    if (touchThroughTransparentStrict) return !Utils::sharedUtils()->transparentHitTest(this, local);
    if (touchThroughTransparent) {
        for (const LayerPtr& responder : getTouchResponders())
            if (responder->touchHit(x, y)) return true;
        return false;
    }
    return true;
}

// --- The layer's own touch steps ---

bool Layer::onTouchBegan(float x, float y) {
    if (auto r = runReplacement(&Replacements::onTouchBegan, x, y)) return *r;
    if (!touchBeganHandler) return true;
    TouchBeganHandler handler = touchBeganHandler;  // the handler may replace itself
    return handler(this, x, y).value_or(true);
}

void Layer::onTouchMoved(float x, float y) {
    if (runReplacement(&Replacements::onTouchMoved, x, y)) return;
    if (!touchMovedHandler) return;
    TouchHandler handler = touchMovedHandler;
    handler(this, x, y);
}

void Layer::onTouchEnded(float x, float y) {
    if (runReplacement(&Replacements::onTouchEnded, x, y)) return;
    if (touchEndedHandler) {
        TouchHandler handler = touchEndedHandler;
        handler(this, x, y);
    }
    if (tapHandler) {
        TapHandler handler = tapHandler;
        handler(this);
    }
}

// --- Dispatch ---

bool Layer::onTouch(TouchPhase phase, float x, float y) {
    if (auto r = runReplacement(&Replacements::onTouch, phase, x, y)) return *r;
    if (__G__isAndroid && __G__isBackground) {
        engine::logMessage("++++++ discard touch events when application is in background ++++++");
        return false;
    }
    const bool began = phase == TouchPhase::Began;
    const bool ends = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;

    // One finger at a time.
    if (began) {
        if (touchHasBegan) {
            // A touch cut off by an advertisement: close it along its whole path first.
            if (GLOBAL_TOUCH_INTERCEPTED) onTouch(TouchPhase::Ended, x, y);
            return false;
        }
        touchHasBegan = true;
    } else if (ends) {
        if (!touchHasBegan) return true;
        touchHasBegan = false;
    } else if (!touchHasBegan) {
        return true;  // the rest of a touch that was already ended here
    }
    GLOBAL_TOUCH_INTERCEPTED = false;

    // An error in a handler abandons the touch (the error guard drops the
    // call), so the chain closes it on the way out as an "ended" would:
    // every later touch then starts afresh.
    try {
        // A refused "began" gets no further events from the platform, so it must
        // not leave this layer or its responder waiting for an "ended" that never
        // comes (that would refuse every later touch).
        auto answerBegan = [this](bool answer) {
            if (!answer) touchHasBegan = false;
            return answer;
        };

        auto stillInChain = [this](const LayerPtr& responder) {
            return std::any_of(touchResponders.begin(), touchResponders.end(),
                               [&](const std::weak_ptr<Layer>& w) { return w.lock() == responder; });
        };

        // A handler may have taken the responder out of this chain and put it
        // into another with a priority of its own: this chain restores the
        // priority only of a responder still standing in it. One that stands
        // in no chain now drops its active mark, so that it cannot come back
        // later as an active responder without a touch.
        auto restorePriority = [this, &stillInChain](const LayerPtr& responder) {
            if (!stillInChain(responder)) {
                if (!responder->touchDispatcher.lock() && responder->oldTouchPriority &&
                    responder->touchPriority == MAX_TOUCH_PRIORITY)
                    responder->touchPriority = *responder->oldTouchPriority;
                return;
            }
            if (responder->oldTouchPriority) responder->touchPriority = *responder->oldTouchPriority;
            reorderTouchResponders();
        };

        for (const LayerPtr& responder : getTouchResponders()) {
            if (!stillInChain(responder)) continue;  // removed by an earlier responder during this walk
            bool active = responder->touchPriority == MAX_TOUCH_PRIORITY;
            if (!active && !(began && responder->touchHit(x, y))) continue;
            if (began && !active) {
                responder->oldTouchPriority = responder->touchPriority;
                responder->touchPriority = MAX_TOUCH_PRIORITY;
                reorderTouchResponders();
            }
            if (responder->touchPriority != MAX_TOUCH_PRIORITY) continue;
            bool answer = false;
            try {
                answer = responder->onTouch(phase, x, y);
            } catch (...) {
                restorePriority(responder);
                throw;
            }
            if (ends || (began && !answer)) restorePriority(responder);
            if (responder->swallowTouch) return began ? answerBegan(answer) : answer;
        }

        if (began) return answerBegan(onTouchBegan(x, y));
        if (phase == TouchPhase::Moved)
            onTouchMoved(x, y);
        else
            onTouchEnded(x, y);  // a cancelled touch is handled exactly like an ended one
        return true;
    } catch (...) {
        touchHasBegan = false;
        throw;
    }
}

bool Layer::onTouchEvent(TouchPhase phase, const engine::Touch& touch) {
    if (!m_touchDispatching) return false;
    if (isLeaving(this)) {
        if (phase == TouchPhase::Began) return false;
        if (phase == TouchPhase::Moved) return true;
    }
    return onTouch(phase, touch.location.x, touch.location.y);
}

// --- Leaving the scene ---

namespace {

/// The outermost layer among `node` and its ancestors, or nullptr.
const Layer* sceneRootOf(const engine::Node* node) {
    const Layer* root = nullptr;
    for (const engine::Node* n = node; n; n = n->getParent())
        if (auto* layer = dynamic_cast<const Layer*>(n)) root = layer;
    return root;
}

}  // namespace

bool Layer::requestLeave(engine::Node* node) {
    auto* root = const_cast<Layer*>(sceneRootOf(node));
    if (!root || root->m_leaveRequested) return false;
    root->m_leaveRequested = true;
    return true;
}

bool Layer::isLeaving(const engine::Node* node) {
    const Layer* root = sceneRootOf(node);
    return root && root->m_leaveRequested;
}

void Layer::enableTouchDispatching(bool enabled) {
    if (runReplacement(&Replacements::enableTouchDispatching, enabled)) return;
    m_touchDispatching = enabled;
    setTouchDispatchEnabled(enabled);
}

// --- The back key ---

bool Layer::platformHasBackKey() {
    return __G__isAndroid ||
           engine::Application::getInstance().getTargetPlatform() == engine::Platform::Desktop;
}

void Layer::enableKeypadHandling(bool enabled) {
    if (runReplacement(&Replacements::enableKeypadHandling, enabled)) return;
    m_keypadHandling = enabled && platformHasBackKey();
    setKeypadEnabled(m_keypadHandling);
}

void Layer::onKeyBackClicked() {
    if (!m_keypadHandling || !platformHasBackKey() || isLeaving(this)) return;
    askToQuit();
}

void Layer::askToQuit() {
    // However often the key is pressed, one question stands until it is answered.
    if (m_quitQuestionOpen) return;
    m_quitQuestionOpen = true;
    DialogTexts texts{"",
                      N_("Are you sure you want to quit the game? Your current progress will be lost."),
                      {N_("Yes"), N_("Cancel")}};
    std::weak_ptr<Layer> self = getSharedLayer();
    Utils::sharedUtils()->startAlertView(texts, [self](const std::string& event, Utils*) {
        if (LayerPtr layer = self.lock()) layer->m_quitQuestionOpen = false;
        if (event == "alertViewYes") engine::Director::getInstance().end();
    });
}

// --- Chain maintenance ---

void Layer::setTouchPriority(int priority) {
    if (runReplacement(&Replacements::setTouchPriority, priority)) return;
    if (priority == touchPriority) return;
    touchPriority = priority;
    if (LayerPtr dispatcher = touchDispatcher.lock()) dispatcher->reorderTouchResponders();
}

int Layer::getTouchPriority() {
    if (auto r = runReplacement(&Replacements::getTouchPriority)) return *r;
    return touchPriority;
}

void Layer::addToTouchResponders(const LayerPtr& child) {
    if (runReplacement(&Replacements::addToTouchResponders, child)) return;
    if (!child) return;
    child->isTouchEnabled = true;
    child->touchDispatcher = getSharedLayer();
    // A layer stands in a chain once; adding it again places it anew.
    std::erase_if(touchResponders, [&](const std::weak_ptr<Layer>& w) {
        LayerPtr responder = w.lock();
        return !responder || responder == child;
    });
    auto at = std::find_if(
        touchResponders.begin(), touchResponders.end(),
        [&](const std::weak_ptr<Layer>& w) { return w.lock()->touchPriority <= child->touchPriority; });
    touchResponders.insert(at, child);
}

void Layer::removeFromTouchResponders(const LayerPtr& child) {
    if (runReplacement(&Replacements::removeFromTouchResponders, child)) return;
    if (!child) return;
    child->isTouchEnabled = false;
    child->touchDispatcher.reset();
    auto it = std::find_if(touchResponders.begin(), touchResponders.end(),
                           [&](const std::weak_ptr<Layer>& w) { return w.lock() == child; });
    if (it != touchResponders.end()) touchResponders.erase(it);
}

void Layer::removeAllTouchResponders() {
    if (runReplacement(&Replacements::removeAllTouchResponders)) return;
    touchResponders.clear();
}

void Layer::reorderTouchResponders() {
    if (runReplacement(&Replacements::reorderTouchResponders)) return;
    std::erase_if(touchResponders, [](const std::weak_ptr<Layer>& w) { return w.expired(); });
    std::stable_sort(touchResponders.begin(), touchResponders.end(),
                     [](const std::weak_ptr<Layer>& a, const std::weak_ptr<Layer>& b) {
                         return a.lock()->touchPriority > b.lock()->touchPriority;
                     });
}

// --- Layout tables ---

void Layer::layout(const std::vector<LayoutEntry>& table) {
    if (runReplacement(&Replacements::layout, table)) return;
    for (const LayoutEntry& entry : table) {
        if (entry.nCreate) continue;
        LayerPtr child = entry.layerClass ? entry.layerClass() : Layer::create();
        if (!child) throw engine::LogicError("layout: the entry's class created nothing");

        engine::NodePtr image;
        if (entry.image)
            image = engine::Sprite::create(*entry.image);
        else if (entry.spriteFrameName)
            image = engine::Sprite::createWithSpriteFrameName(*entry.spriteFrameName);
        if (image) child->setLayoutImage(image);

        if (entry.width && entry.height) child->setContentSize({*entry.width, *entry.height});
        // The unscaled box's lower-left corner goes to (x, y): for a child
        // positioned by its centre that is (x + w/2, y + h/2).
        const engine::Size& size = child->getContentSize();
        const engine::Vec2& anchor = child->getAnchorPoint();
        child->setPosition(entry.x + size.width * anchor.x, entry.y + size.height * anchor.y);

        if (entry.color) child->setColor(*entry.color);
        if (entry.visible) child->setVisible(*entry.visible);
        if (entry.scale) child->setScale(*entry.scale);
        addChild(child, entry.z, entry.tag);
        if (entry.touch >= 0) {
            child->setTouchPriority(entry.touch);
            addToTouchResponders(child);
        }
        if (entry.attributes) entry.attributes(*child);
        if (!entry.layout.empty()) child->layout(entry.layout);
    }
}

// --- Node events ---

void Layer::onEnter() {
    runReplacement(&Replacements::onEnter);
}
void Layer::onExit() {
    runReplacement(&Replacements::onExit);
}
void Layer::onEnterTransitionFinish() {
    runReplacement(&Replacements::onEnterTransitionFinish);
}
void Layer::onExitTransitionStart() {
    runReplacement(&Replacements::onExitTransitionStart);
}
void Layer::onCleanup() {
    runReplacement(&Replacements::onCleanup);
}

// --- Safe actions ---

engine::ActionPtr Layer::runActionSafe(const engine::ActionPtr& action) {
    if (auto r = runReplacement(&Replacements::runActionSafe, action)) return *r;
    if (m_safeAction) {
        stopAction(m_safeAction);
        m_safeAction.reset();
        if (m_safeSavedTouchEnabled) isTouchEnabled = *m_safeSavedTouchEnabled;
    }
    // Touches are ignored from this call on, not only from the action's first
    // frame, so a touch in the next frame cannot slip in before it starts.
    m_safeSavedTouchEnabled = isTouchEnabled;
    isTouchEnabled = false;
    auto restore = engine::CallFunc::create([this] {
        if (m_safeSavedTouchEnabled) isTouchEnabled = *m_safeSavedTouchEnabled;
    });
    m_safeAction = runAction(engine::Sequence::create({action, restore}));
    return m_safeAction;
}

void Layer::setTouchEnabledAfterSafeAction(bool enabled) {
    const bool running = m_safeAction && m_safeAction->isActive() && !m_safeAction->isDone();
    if (m_safeSavedTouchEnabled) *m_safeSavedTouchEnabled = enabled;
    if (!running) isTouchEnabled = enabled;
}
