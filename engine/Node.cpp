// SPDX-License-Identifier: MIT
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Action.h"
#include "engine/Canvas.h"
#include "engine/Director.h"
#include "engine/Error.h"
#include "engine/ErrorGuard.h"

namespace engine {

// Implements the scene tree: child lists, geometry, colour, timers, actions and drawing. Parents
// own their children through shared pointers, and children point back with a plain pointer.
// Setters store a value and flag the change; the matrix is rebuilt when next asked for. Lifecycle
// hooks may alter the tree, so those walks use copies and check the parent again before each
// child. Nodes with timers or actions register with the Director once they are running. Drawing
// passes matrix, colour and opacity down from parent to child.
std::atomic<long> Node::s_liveCount{0};
uint64_t Node::s_visualRevision = 1;
uint64_t Node::s_stampCounter = 1;
uint64_t Node::s_wholeFrameStamp = 1;
// Highest draw stamp among the node being visited and its ancestors; visit raises it on the way
// down and restores it on the way out.
uint64_t Node::s_visitStamp = 0;
// Source of the arrival numbers handed out when a child is added or its z order is set.
uint64_t Node::s_nextArrival = 0;

namespace {

// Channel-wise tint with 255 as the neutral value; the division truncates, so 200 and 100 give 78.
Color3B multiply(Color3B a, Color3B b) {
    return {static_cast<uint8_t>(a.r * b.r / 255), static_cast<uint8_t>(a.g * b.g / 255),
            static_cast<uint8_t>(a.b * b.b / 255)};
}

// A copy of the children to walk while hooks may change the list.
std::vector<NodePtr> snapshot(const std::vector<NodePtr>& children) {
    return children;
}

}  // namespace

Node::Node() : m_drawStamp(++s_stampCounter), m_scheduler(this) {
    s_liveCount.fetch_add(1, std::memory_order_relaxed);
}

Node::~Node() {
    // A child held elsewhere outlives this node, and its plain parent pointer would dangle.
    for (auto& child : m_children) child->m_parent = nullptr;
    // Actions can be held elsewhere too, so they are stopped while their target still exists. The
    // exit and cleanup hooks are not run from here.
    for (auto& action : m_actions) action->stop();
    s_liveCount.fetch_sub(1, std::memory_order_relaxed);
}

// --- Tree ---

void Node::insertChild(const NodePtr& child) {
    // Arrival numbers only grow, so the newest child goes after every child
    // of the same z: equal z keeps insertion order.
    auto pos = std::upper_bound(m_children.begin(), m_children.end(), child->m_localZOrder,
                                [](int z, const NodePtr& c) { return z < c->m_localZOrder; });
    m_children.insert(pos, child);
}

// The checks come before any change, so a throw leaves both nodes as they were.
void Node::addChild(const NodePtr& child, int localZOrder, int tag) {
    if (!child) throw engine::InvalidArgument("addChild: null child");
    if (child.get() == this) throw engine::LogicError("addChild: a node cannot be its own child");
    if (child->m_parent) throw engine::LogicError("addChild: child already has a parent");
    child->m_localZOrder = localZOrder;
    // A tag of -1 means "keep the tag the child already has".
    if (tag != -1) child->m_tag = tag;
    child->m_arrival = ++s_nextArrival;
    insertChild(child);
    // Must be set before the child enters, so that its hooks can see the parent.
    child->m_parent = this;
    child->m_transformDirty = true;
    // A fresh stamp: the child draws under other ancestors than before.
    child->markDrawChanged();
    // Under a running parent the child enters at once; otherwise it enters with the parent.
    if (m_running) {
        child->enterTree();
        // onEnter may have removed the child again, hence the parent check. If the parent's own
        // transition has not finished, the child gets this hook when the parent's walk reaches it.
        if (m_transitionFinished && child->m_parent == this) child->enterTransitionFinishTree();
    }
}

// Runs the exit hooks, then cleanup, and unlinks last, so the hooks still see the child in its
// place.
void Node::detachChild(size_t index, bool cleanup) {
    NodePtr child = m_children[index];  // keeps it alive through its hooks
    if (child->m_running) {
        child->exitTransitionStartTree();
        child->exitTree();
    }
    if (cleanup) child->cleanupTree();
    if (child->m_parent != this) return;  // a hook moved it already
    // The hooks may have shifted the siblings, so the index passed in can no longer be used.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end()) m_children.erase(it);
    child->m_parent = nullptr;
    treeChanged();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->m_parent != this) return;
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}

void Node::removeChild(const NodePtr& child, bool cleanup) {
    removeChild(child.get(), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (auto child = getChildByTag(tag)) removeChild(child.get(), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // If a hook has already removed a later child, the call for that child does nothing, because
    // its parent is no longer this node. Children added by hooks meanwhile stay.
    for (auto& child : snapshot(m_children)) removeChild(child.get(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
    // When the parent held the last reference, this node is destroyed before the call returns, so
    // nothing may touch its members afterwards.
    if (m_parent) m_parent->removeChild(this, cleanup);
}

// Searches direct children in list order, so of several equal tags the one with the lowest z, then
// the earliest placed, wins.
NodePtr Node::getChildByTag(int tag) const {
    for (const auto& child : m_children)
        if (child->m_tag == tag) return child;
    return nullptr;
}

NodePtr Node::getChildByName(const std::string& name) const {
    for (const auto& child : m_children)
        if (child->m_name == name) return child;
    return nullptr;
}

// Also moves the node behind siblings of the same z, even if the value is unchanged: with A, B, C
// all at 0, setting A to 0 again gives B, C, A.
void Node::setLocalZOrder(int z) {
    m_localZOrder = z;
    m_arrival = ++s_nextArrival;
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [this](const NodePtr& c) { return c.get() == this; });
        if (it != siblings.end()) {
            // Erasing drops the list's reference; this one keeps the node alive until it is
            // inserted again.
            NodePtr self = *it;
            siblings.erase(it);
            m_parent->insertChild(self);
        }
    }
    markDrawChanged();
}

// --- Geometry ---

void Node::setVisible(bool visible) {
    // An unchanged value leaves the draw stamp alone, so nothing counts as changed.
    if (m_visible == visible) return;
    m_visible = visible;
    markDrawChanged();
}

void Node::setPosition(const Vec2& position) {
    if (m_position == position) return;
    m_position = position;
    transformChanged();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (m_anchorPoint == anchor) return;
    m_anchorPoint = anchor;
    transformChanged();
}

void Node::setContentSize(const Size& size) {
    if (m_contentSize == size) return;
    m_contentSize = size;
    transformChanged();
}

void Node::setScale(float scale) {
    m_scaleX = m_scaleY = scale;
    transformChanged();
}

void Node::setScaleX(float sx) {
    m_scaleX = sx;
    transformChanged();
}

void Node::setScaleY(float sy) {
    m_scaleY = sy;
    transformChanged();
}

void Node::setRotation(float degrees) {
    m_rotation = degrees;
    transformChanged();
}

// --- Colour ---

void Node::setColor(const Color3B& color) {
    if (m_color == color) return;
    m_color = color;
    markDrawChanged();
}

void Node::setOpacity(uint8_t opacity) {
    if (m_opacity == opacity) return;
    m_opacity = opacity;
    markDrawChanged();
}

// Recurses up to the first parent that does not cascade, or to the root, and multiplies on the way
// back: 128 under a parent showing 128 gives 64. The parent's flag decides, not this node's own.
uint8_t Node::getDisplayedOpacity() const {
    int inherited = (m_parent && m_parent->m_cascadeOpacity) ? m_parent->getDisplayedOpacity() : 255;
    return static_cast<uint8_t>(m_opacity * inherited / 255);
}

Color3B Node::getDisplayedColor() const {
    Color3B inherited = (m_parent && m_parent->m_cascadeColor) ? m_parent->getDisplayedColor() : Color3B{};
    return multiply(m_color, inherited);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    m_cascadeOpacity = enabled;
    markDrawChanged();
}

void Node::setCascadeColorEnabled(bool enabled) {
    m_cascadeColor = enabled;
    markDrawChanged();
}

// --- Transforms ---

const AffineTransform& Node::getNodeToParentTransform() const {
    // The matrix is cached and rebuilt here when a change has marked it dirty.
    if (m_transformDirty) {
        // Clockwise on screen with y up is a negative mathematical angle.
        double c = 1, s = 0;
        if (m_rotation != 0) {
            double rad = m_rotation * M_PI / 180.0;
            c = std::cos(rad);
            s = std::sin(rad);
        }
        // With scale 1 and 90 degrees this gives a = 0, b = -1, c = 1, d = 0, which sends (1, 0)
        // to (0, -1): a clockwise turn with y up.
        AffineTransform t;
        t.a = static_cast<float>(m_scaleX * c);
        t.b = static_cast<float>(-m_scaleX * s);
        t.c = static_cast<float>(m_scaleY * s);
        t.d = static_cast<float>(m_scaleY * c);
        Vec2 ap = getAnchorPointInPoints();
        // Chosen so that the anchor lands exactly on the position. With scale 2, no rotation,
        // anchor (50, 25) and position (200, 100), the origin goes to (100, 50).
        t.tx = m_position.x - (t.a * ap.x + t.c * ap.y);
        t.ty = m_position.y - (t.b * ap.x + t.d * ap.y);
        m_transform = t;
        m_transformDirty = false;
    }
    return m_transform;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so a point passes through the nearest parent first
    // and the root last.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

// In the parent's coordinates, from this node's content size; children reaching outside it are not
// counted.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect({0, 0, m_contentSize.width, m_contentSize.height});
}

// --- Events ---

void Node::enterTree() {
    if (m_running) return;
    // Set before the hook, so children added inside onEnter enter immediately through addChild.
    // The walk below then finds them running and does nothing more.
    m_running = true;
    registerIfNeeded();
    runGuarded([this] { onEnter(); });
    // The running check ends the walk if a hook takes this node out of the tree.
    for (auto& child : snapshot(m_children))
        if (child->m_parent == this && m_running) child->enterTree();
}

void Node::enterTransitionFinishTree() {
    if (!m_running) return;
    // The flag limits the hook to one run per stay in the tree, while the walk still goes on to
    // children that have not had theirs.
    if (!m_transitionFinished) {
        m_transitionFinished = true;
        runGuarded([this] { onEnterTransitionFinish(); });
    }
    for (auto& child : snapshot(m_children))
        if (child->m_parent == this && m_running) child->enterTransitionFinishTree();
}

void Node::exitTransitionStartTree() {
    if (!m_running) return;
    for (auto& child : snapshot(m_children))
        if (child->m_parent == this) child->exitTransitionStartTree();
    runGuarded([this] { onExitTransitionStart(); });
}

void Node::exitTree() {
    if (!m_running) return;
    // Children leave before their parent, the reverse of entering.
    for (auto& child : snapshot(m_children))
        if (child->m_parent == this) child->exitTree();
    runGuarded([this] { onExit(); });
    // Cleared after onExit, which therefore still sees a running node. Resetting both flags lets
    // the hooks run again if the node is added back.
    m_running = false;
    m_transitionFinished = false;
}

// Does not depend on the node running. Children go first, and this node's actions and timers are
// gone by the time onCleanup runs.
void Node::cleanupTree() {
    for (auto& child : snapshot(m_children))
        if (child->m_parent == this) child->cleanupTree();
    stopAllActions();
    m_scheduler.unscheduleAll();
    runGuarded([this] { onCleanup(); });
}

void Node::cleanup() {
    cleanupTree();
}

// --- Timers ---

void Node::registerIfNeeded() {
    // Work scheduled before the node runs is kept; enterTree calls this again. The generation
    // check avoids registering twice with the same Director generation.
    if (!m_running || !hasFrameWork() || m_registeredGeneration == Director::generation()) return;
    // The Director gets a weak reference, so being registered does not keep a node alive.
    auto self = weak_from_this();
    if (self.expired()) return;  // not owned by a shared_ptr: cannot be in a running tree
    m_registeredGeneration = Director::generation();
    Director::getInstance().addActiveNode(std::move(self));
}

bool Node::hasFrameWork() const {
    return m_scheduler.hasWork() || !m_actions.empty();
}

void Node::scheduleOnce(TimerCallback fn, float delay, const std::string& key) {
    m_scheduler.scheduleOnce(std::move(fn), delay, key);
    registerIfNeeded();
}

void Node::schedule(TimerCallback fn, float interval, const std::string& key, unsigned repeat, float delay) {
    m_scheduler.schedule(std::move(fn), interval, key, repeat, delay);
    registerIfNeeded();
}

void Node::scheduleTick(TimerCallback fn, const std::string& key) {
    m_scheduler.scheduleTick(std::move(fn), key);
    registerIfNeeded();
}

void Node::unschedule(const std::string& key) {
    m_scheduler.unschedule(key);
}

void Node::unscheduleAllCallbacks() {
    m_scheduler.unscheduleAll();
}

void Node::scheduleUpdate() {
    m_scheduler.scheduleUpdate();
    registerIfNeeded();
}

void Node::tickTimers(float dt) {
    // Timers stand still while the node is outside the running tree, and remain scheduled.
    if (m_running) m_scheduler.tick(dt);
}

// --- Actions ---

ActionPtr Node::runAction(const ActionPtr& action) {
    if (!action) throw engine::InvalidArgument("runAction: null action");
    if (action->isActive()) throw engine::LogicError("runAction: the action is already running");
    m_actions.push_back(action);
    // Recorded so that tickActions skips the action in the frame it starts: started in frame 10,
    // it takes its first step in frame 11.
    action->setStartFrame(Director::currentFrame());
    action->startWithTarget(this);
    registerIfNeeded();
    return action;
}

void Node::stopAction(const ActionPtr& action) {
    auto it = std::find(m_actions.begin(), m_actions.end(), action);
    if (it == m_actions.end()) return;
    // Keeps the action alive after the erase, which comes first so that it is off the list when
    // stop runs.
    ActionPtr keep = *it;
    m_actions.erase(it);
    keep->stop();
}

void Node::stopActionByTag(int tag) {
    if (auto action = getActionByTag(tag)) stopAction(action);
}

void Node::stopAllActions() {
    std::vector<ActionPtr> stopped;
    // Empties the list before stopping anything, so actions started meanwhile go into the fresh
    // list and survive.
    stopped.swap(m_actions);
    for (auto& action : stopped) action->stop();
}

ActionPtr Node::getActionByTag(int tag) const {
    for (const auto& action : m_actions)
        if (action->getTag() == tag) return action;
    return nullptr;
}

int Node::getNumberOfRunningActions() const {
    return static_cast<int>(m_actions.size());
}

void Node::tickActions(float dt) {
    if (!m_running || m_actions.empty()) return;
    uint64_t frame = Director::currentFrame();
    // Steps may start or stop actions, so the walk uses a copy. The buffer is a member, which lets
    // its storage be reused between frames.
    m_actionWalk.assign(m_actions.begin(), m_actions.end());
    for (auto& action : m_actionWalk) {
        // A step may have removed this node from the tree.
        if (!m_running) break;
        // A changed target means an earlier step in this walk stopped the action.
        if (action->getTarget() != this || action->getStartFrame() >= frame) continue;
        action->step(dt);
        // The target is checked again because the step itself may have stopped the action or
        // handed it to another node.
        if (action->isDone() && action->getTarget() == this) {
            auto it = std::find(m_actions.begin(), m_actions.end(), action);
            if (it != m_actions.end()) m_actions.erase(it);
            action->stop();
        }
    }
    m_actionWalk.clear();
}

// --- Drawing ---

void Node::visit(cairo_t* cr, const AffineTransform& parentToPixel, float parentOpacity, Color3B parentColor,
                 cairo_operator_t blend) {
    if (!m_visible) return;
    float opacity = parentOpacity * (m_opacity / 255.0f);
    // A transparent parent hides its whole subtree when its opacity cascades.
    if (opacity <= 0 && m_cascadeOpacity) return;
    DrawContext context;
    context.cr = cr;
    context.nodeToPixel = parentToPixel * getNodeToParentTransform();
    // A node scaled to nothing shows nothing; drawing through its flat matrix
    // would put the target into an error state and lose the rest of the frame.
    const AffineTransform& m = context.nodeToPixel;
    if (m.a * m.d - m.b * m.c == 0) return;
    context.opacity = opacity;
    context.color = multiply(parentColor, m_color);
    context.blend = blend;
    // Without cascading, children start again from full opacity, so they can show under a fully
    // transparent parent.
    float childOpacity = m_cascadeOpacity ? opacity : 1.0f;
    Color3B childColor = m_cascadeColor ? context.color : Color3B{};
    // Everything below draws as this node's and its ancestors' state makes it.
    const uint64_t outerStamp = s_visitStamp;
    // A change in an ancestor also affects what is drawn here, so the higher stamp counts: outer 7
    // and own 5 give 7.
    s_visitStamp = std::max(outerStamp, m_drawStamp);
    size_t i = 0;
    // The list is sorted by z, so negative children form its front and are drawn behind this node;
    // the second loop continues from the same index.
    for (; i < m_children.size() && m_children[i]->m_localZOrder < 0; ++i)
        m_children[i]->visit(cr, context.nodeToPixel, childOpacity, childColor, blend);
    // Just this node's own drawing is skipped at zero opacity or when the canvas declines it;
    // children are still visited.
    if (opacity > 0 && Canvas::beginDraw(cr, *this, context.nodeToPixel)) runGuarded([&] { draw(context); });
    for (; i < m_children.size(); ++i)
        m_children[i]->visit(cr, context.nodeToPixel, childOpacity, childColor, blend);
    // Siblings visited next must not inherit this node's stamp.
    s_visitStamp = outerStamp;
}

}  // namespace engine
