// SPDX-License-Identifier: MIT
#include "engine/Director.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/AudioEngine.h"
#include "engine/Canvas.h"
#include "engine/Error.h"
#include "engine/ErrorGuard.h"
#include "engine/Log.h"
#include "engine/MainQueue.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

// Keeps the stack of scenes and drives them frame by frame. Requests to change scene wait in
// m_pending until applyPendingOps() runs near the start of a step, so a node asking for a change
// is not torn down in the middle of its own callback. advance() cuts elapsed time into fixed
// steps, and stepFrame() runs queued work, scene changes, timers, actions, audio and the fade in
// that order. Input is offered to the overlay before the running scene's direct children. Changes
// to scenes, sizes or the overlay call Node::markVisualChange(), so that the Canvas composes
// again.
uint64_t Director::s_generation = 1;
uint64_t Director::s_currentFrame = 0;

Director& Director::getInstance() {
    static Director instance;
    return instance;
}

Director::Director() = default;
Director::~Director() = default;

void Director::reset() {
    setOverlayNode(nullptr);
    m_paused = false;
    if (m_transition) {
        // The outgoing scene of a fade has already left m_stack, so the loop below would miss it;
        // the incoming one is on the stack and leaves there.
        leaveScene(m_transition->out, true);
        m_transition.reset();
    }
    // Top first: the running scene leaves, then the paused ones are cleaned.
    while (!m_stack.empty()) {
        ScenePtr top = m_stack.back();
        m_stack.pop_back();
        leaveScene(top, true);
    }
    // Cleared after the scenes have left, so that changes queued by their exit callbacks are
    // dropped as well.
    m_pending.clear();
    m_activeNodes.clear();
    m_touches.clear();
    ++s_generation;
    s_currentFrame = 0;
    m_totalFrames = 0;
    m_time = 0;
    m_pendingTime = 0;
    m_ended = false;
    m_frameSize = {640, 960};
    m_designSize = {640, 960};
    m_canvas.reset();
    TextureCache::getInstance().removeAllTextures();
    Image::setCopyBudget(Image::kDefaultCopyBudget);
    TextureCache::getInstance().setByteBudget(TextureCache::kDefaultByteBudget);
    TextureCache::getInstance().setWaitsForPreload(true);
    SpriteFrameCache::getInstance().removeAllSpriteFrames();
    Node::markVisualChange();
}

// --- Scenes ---

void Director::runWithScene(const ScenePtr& scene) {
    replaceScene(scene);
}

void Director::replaceScene(const ScenePtr& scene) {
    // Refused at the call, where the mistake can be traced; otherwise the null would surface a
    // step later, when the queue is applied.
    if (!scene) throw engine::InvalidArgument("replaceScene: null scene");
    m_pending.push_back({OpKind::Replace, scene, 0, {}, 0});
}

void Director::replaceScene(const ScenePtr& scene, float duration, Color3B color) {
    if (!scene) throw engine::InvalidArgument("replaceScene: null scene");
    m_pending.push_back({OpKind::ReplaceFade, scene, duration, color, 0});
}

void Director::pushScene(const ScenePtr& scene) {
    if (!scene) throw engine::InvalidArgument("pushScene: null scene");
    m_pending.push_back({OpKind::Push, scene, 0, {}, 0});
}

void Director::popScenes(int count) {
    // A queued pop of 0 would remove nothing and then enter the top scene a second time.
    if (count <= 0) return;
    m_pending.push_back({OpKind::Pop, nullptr, 0, {}, count});
}

ScenePtr Director::getRunningScene() const {
    // During a fade this is already the incoming scene; getOutgoingScene() gives the other.
    return m_stack.empty() ? nullptr : m_stack.back();
}

ScenePtr Director::getOutgoingScene() const {
    return m_transition ? m_transition->out : nullptr;
}

// Without cleanup the scene is left in a state to be entered again: a push leaves the covered
// scene this way, and a later pop enters it once more.
void Director::leaveScene(const ScenePtr& scene, bool cleanup) {
    if (!scene) return;
    scene->exitTransitionStartTree();
    scene->exitTree();
    if (cleanup) scene->cleanupTree();
}

void Director::enterScene(const ScenePtr& scene) {
    scene->enterTree();
    scene->enterTransitionFinishTree();
}

// Needs a running fade. The first halves, exitTransitionStartTree() on the old scene and
// enterTree() on the new, were done when the fade began; the second halves follow here.
// m_transition is emptied first, so callbacks made from here already see no fade.
void Director::finishTransition() {
    auto transition = std::move(m_transition);
    transition->out->exitTree();
    transition->out->cleanupTree();
    transition->out.reset();
    transition->in->enterTransitionFinishTree();
    Node::markVisualChange();
}

void Director::applyPendingOps() {
    if (m_pending.empty()) return;
    std::vector<PendingOp> ops;
    // Callbacks below may queue more changes. Those land in the emptied m_pending and wait for the
    // next step, and the list being walked stays unchanged.
    ops.swap(m_pending);
    for (auto& op : ops) {
        // A fade still running, even one started by the previous entry of this list, is completed
        // first, so two fades never overlap.
        if (m_transition) finishTransition();
        switch (op.kind) {
            case OpKind::Replace: {
                ScenePtr old = getRunningScene();
                if (old) {
                    m_stack.pop_back();
                    leaveScene(old, true);
                    old.reset();  // the old scene is dropped before the new one enters
                }
                m_stack.push_back(op.scene);
                enterScene(op.scene);
                break;
            }
            case OpKind::ReplaceFade: {
                ScenePtr old = getRunningScene();
                // With no scene to fade from, or no time to fade in, this becomes a plain
                // replacement.
                if (!old || op.duration <= 0) {
                    if (old) {
                        m_stack.pop_back();
                        leaveScene(old, true);
                        old.reset();
                    }
                    m_stack.push_back(op.scene);
                    enterScene(op.scene);
                    break;
                }
                // The new scene takes the old one's place on the stack at once, and m_transition
                // holds the old one until the fade ends.
                m_stack.pop_back();
                m_stack.push_back(op.scene);
                m_transition = std::make_unique<Transition>();
                m_transition->out = old;
                m_transition->in = op.scene;
                m_transition->duration = op.duration;
                m_transition->color = op.color;
                old->exitTransitionStartTree();
                op.scene->enterTree();
                break;
            }
            case OpKind::Push: {
                if (ScenePtr old = getRunningScene()) leaveScene(old, false);
                m_stack.push_back(op.scene);
                enterScene(op.scene);
                break;
            }
            case OpKind::Pop: {
                // A count above the stack's depth is allowed: a pop of 5 with 2 scenes removes
                // both and ends. Otherwise just the scene left on top is entered, not those passed
                // on the way down.
                for (int i = 0; i < op.count && !m_stack.empty(); ++i) {
                    ScenePtr top = m_stack.back();
                    m_stack.pop_back();
                    leaveScene(top, true);
                }
                if (m_stack.empty())
                    end();
                else
                    enterScene(m_stack.back());
                break;
            }
        }
        Node::markVisualChange();
    }
}

// --- Sizes ---

void Director::setFrameSize(const Size& pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) throw engine::InvalidArgument("setFrameSize: empty frame");
    m_frameSize = pixels;
    Node::markVisualChange();
}

void Director::setDesignResolutionSize(const Size& design) {
    if (design.width <= 0 || design.height <= 0)
        throw engine::InvalidArgument("setDesignResolutionSize: empty size");
    m_designSize = design;
    Node::markVisualChange();
}

Size Director::getVisibleSize() const {
    // The width is fixed and the height follows the frame's shape: a 640 x 960 design on a 640 x
    // 1136 frame shows 640 x 1136 units.
    return {m_designSize.width, m_designSize.width * m_frameSize.height / m_frameSize.width};
}

float Director::getPixelScale() const {
    return m_frameSize.width / m_designSize.width;
}

// --- Time ---

void Director::advance(double seconds) {
    if (seconds <= 0) return;
    m_pendingTime += seconds;
    // The tolerance keeps rounding errors in the sum from delaying a due frame. It can leave the
    // remainder slightly below zero, hence the reset to 0 after the step. Time of 2.5 intervals
    // makes two steps and keeps half an interval for the next call.
    while (m_pendingTime >= kFrameInterval - 1e-9) {
        m_pendingTime -= kFrameInterval;
        stepFrame(kFrameInterval);
        if (m_pendingTime < 0) m_pendingTime = 0;
    }
}

void Director::addActiveNode(std::weak_ptr<Node> node) {
    m_activeNodes.push_back(std::move(node));
}

void Director::tickNodes(float dt) {
    // Timers may register nodes and make the vector reallocate, so the loop goes by index up to a
    // count taken beforehand. The count is taken again for the actions, which lets nodes
    // registered by timers act in the same frame.
    size_t count = m_activeNodes.size();
    for (size_t i = 0; i < count; ++i) {
        // Holding the node keeps it alive while its own timers remove it.
        if (NodePtr node = m_activeNodes[i].lock()) node->tickTimers(dt);
    }
    count = m_activeNodes.size();
    for (size_t i = 0; i < count; ++i) {
        if (NodePtr node = m_activeNodes[i].lock()) node->tickActions(dt);
    }
    // Drop nodes that are gone, stopped running or have nothing left to do.
    auto keep = m_activeNodes.begin();
    for (auto& weak : m_activeNodes) {
        NodePtr node = weak.lock();
        if (node && node->isRunning() && node->hasFrameWork()) {
            // Survivors move forward in order: of A, a dead entry and C, C goes to the second slot
            // and the tail is erased. The address test avoids moving an entry onto itself.
            if (&*keep != &weak) *keep = std::move(weak);
            ++keep;
        } else if (node) {
            node->m_registeredGeneration = 0;
        }
    }
    m_activeNodes.erase(keep, m_activeNodes.end());
}

void Director::stepFrame(double dt) {
    ++m_totalFrames;
    s_currentFrame = m_totalFrames;
    m_time += dt;
    // Queued work runs before the scene changes, so a change it requests takes effect in this same
    // step, and the new scene is ticked in it too.
    drainGameThreadQueue();
    applyPendingOps();
    // While paused, the frame count, the clock, queued work and scene changes go on; timers,
    // actions, audio and a running fade stand still.
    if (m_paused) return;
    tickNodes(static_cast<float>(dt));
    AudioEngine::getInstance()->update(static_cast<float>(dt));
    if (m_transition) {
        m_transition->elapsed += dt;
        Node::markVisualChange();
        if (m_transition->elapsed >= m_transition->duration - 1e-6) finishTransition();
    }
}

// --- Input ---

void Director::dispatchTouch(TouchPhase phase, Vec2 location, int id) {
    if (phase == TouchPhase::Began) {
        m_touches.erase(id);
        Touch touch{id, location, location, location};
        if (NodePtr overlay = m_overlay;
            overlay && overlay->isTouchDispatchEnabled() && overlay->isVisible()) {
            bool taken = false;
            runGuarded([&] { taken = overlay->onTouchEvent(TouchPhase::Began, touch); });
            if (taken) {
                m_touches[id] = {overlay, touch};
                return;
            }
        }
        ScenePtr scene = getRunningScene();
        // A fade blocks new touches for the scene, though the overlay was offered them above.
        // Touches that began earlier are still delivered below.
        if (!scene || m_transition) return;
        // Topmost receiver first; a snapshot, since receivers may change the scene.
        std::vector<NodePtr> children = scene->getChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            const NodePtr& child = *it;
            // A receiver asked earlier in this loop may have removed this child, which the
            // snapshot still holds.
            if (!child->isTouchDispatchEnabled() || child->getParent() != scene.get()) continue;
            bool taken = false;
            runGuarded([&] { taken = child->onTouchEvent(TouchPhase::Began, touch); });
            if (taken) {
                m_touches[id] = {child, touch};
                return;
            }
        }
        return;
    }
    auto it = m_touches.find(id);
    if (it == m_touches.end()) return;  // never began, or its "began" was refused
    NodePtr receiver = it->second.receiver.lock();
    if (!receiver || !receiver->isRunning()) {
        m_touches.erase(it);
        return;
    }
    Touch& touch = it->second.touch;
    touch.previousLocation = touch.location;
    touch.location = location;
    // The handler gets a copy because it may alter m_touches, and the entry is erased before the
    // call when the touch ends.
    Touch copy = touch;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) m_touches.erase(it);
    runGuarded([&] { receiver->onTouchEvent(phase, copy); });
}

void Director::dispatchKeyBack() {
    // Unlike a touch, the key cannot be refused: a visible overlay that listens for it keeps it
    // from the scene.
    if (NodePtr overlay = m_overlay; overlay && overlay->isKeypadEnabled() && overlay->isVisible()) {
        runGuarded([&] { overlay->onKeyBackClicked(); });
        return;
    }
    ScenePtr scene = getRunningScene();
    if (!scene || m_transition) return;
    std::vector<NodePtr> children = scene->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->isKeypadEnabled()) {
            NodePtr receiver = *it;
            runGuarded([&] { receiver->onKeyBackClicked(); });
            return;
        }
    }
}

// --- Overlay ---

void Director::setOverlayNode(const NodePtr& node) {
    if (node == m_overlay) return;
    if (node && node->getParent()) throw engine::InvalidArgument("setOverlayNode: the node has a parent");
    // The new overlay is in place before the old one leaves, so exit callbacks that ask for the
    // overlay find the new one.
    NodePtr old = std::move(m_overlay);
    m_overlay = node;
    if (old) {
        old->exitTransitionStartTree();
        old->exitTree();
        old->cleanupTree();
    }
    if (node) {
        node->enterTree();
        node->enterTransitionFinishTree();
    }
    Node::markVisualChange();
}

// --- Drawing ---

Canvas& Director::getCanvas() {
    // Made at first use and again after reset(), which destroys it; a reference kept across
    // reset() dangles.
    if (!m_canvas) m_canvas = std::make_unique<Canvas>();
    return *m_canvas;
}

bool Director::composeFrame() {
    return getCanvas().compose();
}

void Director::drawScene(cairo_t* cr, int width, int height) {
    // Design units (y up) -> target pixels (y down), one scale for both axes.
    float s = getPixelScale(), left = 0, bottom = m_frameSize.height;
    // For a target of another size the smaller ratio fits the whole picture, with whole-pixel
    // margins. A 640 x 960 picture on a 1000 x 960 target gets s = 1, left = 180 and bottom = 960.
    if (width != std::lround(m_frameSize.width) || height != std::lround(m_frameSize.height)) {
        const Size visible = getVisibleSize();
        s = std::min(width / visible.width, height / visible.height);
        left = std::round((width - visible.width * s) / 2);
        bottom = height - std::round((height - visible.height * s) / 2);
    }
    AffineTransform designToPixel{s, 0, 0, -s, left, bottom};
    cairo_matrix_t base;
    cairo_get_matrix(cr, &base);
    AffineTransform outer{static_cast<float>(base.xx), static_cast<float>(base.yx),
                          static_cast<float>(base.xy), static_cast<float>(base.yy),
                          static_cast<float>(base.x0), static_cast<float>(base.y0)};
    AffineTransform toPixel = outer * designToPixel;
    if (m_transition) {
        double t = m_transition->duration > 0 ? m_transition->elapsed / m_transition->duration : 1;
        t = std::clamp(t, 0.0, 1.0);
        // The scenes swap while the colour hides them fully: t = 0.25 shows the old scene half
        // covered, t = 0.5 the new one fully covered, t = 0.75 the new one half covered.
        const ScenePtr& shown = t < 0.5 ? m_transition->out : m_transition->in;
        double cover = t < 0.5 ? t * 2 : (1 - t) * 2;
        shown->visit(cr, toPixel);
        // The cover is measured in target pixels, so the caller's matrix must be back in place
        // after the visit.
        cairo_set_matrix(cr, &base);
        const Color3B& c = m_transition->color;
        cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, cover);
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, width, height);
        cairo_fill(cr);
    } else if (ScenePtr scene = getRunningScene()) {
        scene->visit(cr, toPixel);
    }
    // Drawn after the fade's colour, so the overlay stays uncovered during a scene change.
    if (m_overlay) {
        cairo_set_matrix(cr, &base);
        m_overlay->visit(cr, toPixel);
    }
    cairo_set_matrix(cr, &base);
}

bool Director::saveScreenshot(const std::string& pngPath) {
    Canvas& canvas = getCanvas();
    // Brings the frame up to date first; when nothing has changed, the last composed frame is
    // saved as it is.
    canvas.compose();
    bool ok = canvas.getFrame().savePNG(pngPath);
    if (!ok) logMessage("Director: cannot write screenshot %s", pngPath.c_str());
    return ok;
}

}  // namespace engine
