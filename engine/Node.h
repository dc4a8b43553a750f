// SPDX-License-Identifier: MIT
// The node tree: every visible thing of the game is a Node owned by its
// parent through a shared_ptr. Coordinates are design units with y up and the
// origin at the bottom-left; rotation is in degrees, positive clockwise.
//
// Node events, always in this order:
//  - entering a running tree: onEnter for the node, then for its children
//    (parent first, depth first), then onEnterTransitionFinish in the same
//    order (at once when added to a running parent; at the end of a scene's
//    fade when the scene comes in through one);
//  - leaving it: onExitTransitionStart children first, then onExit children
//    first, then (when removed with clean-up) onCleanup children first.
// A node is running from just before its onEnter until just after its onExit.
// Every event runs inside the error guard; an exception skips only that
// node's hook.
//
// Colour and opacity cascade by default: a child draws with its own value
// multiplied by the parent's displayed value, so fading a parent fades its
// children. setCascadeOpacityEnabled(false) / setCascadeColorEnabled(false)
// on a parent stops its value from reaching its children.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/AffineTransform.h"
#include "engine/DrawContext.h"
#include "engine/Geometry.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

namespace engine {

class Node;
class Action;
using NodePtr = std::shared_ptr<Node>;
using ActionPtr = std::shared_ptr<Action>;

class Node : public std::enable_shared_from_this<Node> {
public:
    static NodePtr create() { return std::make_shared<Node>(); }
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    /// Nodes alive in the process (all builds); leak checks compare it with a baseline.
    static long liveCount() { return s_liveCount.load(std::memory_order_relaxed); }

    // --- Tree ---
    /// Adds `child` (which must have no parent) above its equal-z siblings.
    /// A child added to a running node enters at once.
    void addChild(const NodePtr& child, int localZOrder = 0, int tag = -1);
    /// Removes `child`; with `cleanup` its actions and timers (and its
    /// descendants') are dropped and onCleanup runs.
    void removeChild(const NodePtr& child, bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    /// The first child with `tag` in drawing order, or nullptr.
    NodePtr getChildByTag(int tag) const;
    /// The first child named `name`, or nullptr.
    NodePtr getChildByName(const std::string& name) const;
    /// Children in drawing order: by z, then by insertion (later on top).
    const std::vector<NodePtr>& getChildren() const { return m_children; }
    size_t getChildrenCount() const { return m_children.size(); }
    /// The parent, or nullptr; cleared when the node is removed.
    Node* getParent() const { return m_parent; }
    /// A shared_ptr to this node (the node must be owned by one).
    NodePtr getSharedPtr() { return shared_from_this(); }

    int getLocalZOrder() const { return m_localZOrder; }
    /// Re-sorts the parent's children; the node goes on top of its new equal-z siblings.
    void setLocalZOrder(int z);
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }

    // --- Geometry ---
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    const Vec2& getPosition() const { return m_position; }
    void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition({x, m_position.y}); }
    void setPositionY(float y) { setPosition({m_position.x, y}); }
    /// Normalised point of the content box that sits at the position and
    /// about which the node scales and turns. (0,0) for a plain node.
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    void setAnchorPoint(const Vec2& anchor);
    /// The anchor point in the node's own coordinates.
    Vec2 getAnchorPointInPoints() const {
        return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
    }
    const Size& getContentSize() const { return m_contentSize; }
    virtual void setContentSize(const Size& size);
    /// Uniform scale; reading it when x and y differ gives the x scale.
    float getScale() const { return m_scaleX; }
    void setScale(float scale);
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    void setScaleX(float sx);
    void setScaleY(float sy);
    /// Degrees, positive turns clockwise on screen.
    float getRotation() const { return m_rotation; }
    void setRotation(float degrees);

    // --- Colour ---
    const Color3B& getColor() const { return m_color; }
    virtual void setColor(const Color3B& color);
    /// 0 (invisible) to 255 (opaque).
    uint8_t getOpacity() const { return m_opacity; }
    virtual void setOpacity(uint8_t opacity);
    /// The opacity the node draws with, after cascading from its ancestors.
    uint8_t getDisplayedOpacity() const;
    /// The colour the node draws with, after cascading from its ancestors.
    Color3B getDisplayedColor() const;
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    void setCascadeColorEnabled(bool enabled);

    // --- Transforms ---
    /// Maps the node's own coordinates into its parent's.
    const AffineTransform& getNodeToParentTransform() const;
    /// Maps the node's own coordinates to world coordinates through every ancestor.
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }
    /// A world point in the node's own coordinates.
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    /// A point of the node's own coordinates in world coordinates.
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// The content box in the parent's coordinates (axis-aligned around it when turned).
    Rect getBoundingBox() const;

    // --- Events (hooks; the engine walks the tree, overrides need not call the base) ---
    bool isRunning() const { return m_running; }
    virtual void onEnter() {}
    virtual void onEnterTransitionFinish() {}
    virtual void onExitTransitionStart() {}
    virtual void onExit() {}
    /// The node leaves the tree for good; its actions and timers are already gone.
    virtual void onCleanup() {}
    /// Stops every action and timer of this node and its descendants.
    void cleanup();

    // --- Timers (see Scheduler.h; they run only while the node is running) ---
    void scheduleOnce(TimerCallback fn, float delay, const std::string& key);
    void schedule(TimerCallback fn, float interval, const std::string& key,
                  unsigned repeat = Scheduler::kRepeatForever, float delay = 0);
    /// A function called every frame with the time step.
    void scheduleTick(TimerCallback fn, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const { return m_scheduler.isScheduled(key); }
    void unscheduleAllCallbacks();
    /// update(dt) runs every frame while the node is running, before its timers.
    void scheduleUpdate();
    void unscheduleUpdate() { m_scheduler.unscheduleUpdate(); }
    virtual void update(float dt) {}

    // --- Actions (they run only while the node is running) ---
    /// Starts `action` on this node and returns it as the handle for
    /// stopAction. An action runs on one node at a time.
    ActionPtr runAction(const ActionPtr& action);
    void stopAction(const ActionPtr& action);
    void stopActionByTag(int tag);
    void stopAllActions();
    /// The first running action with `tag`, or nullptr.
    ActionPtr getActionByTag(int tag) const;
    int getNumberOfRunningActions() const;

    // --- Touch and keys (delivered by the Director to the running scene's children) ---
    /// Makes this node a receiver of the platform's touches and back key when
    /// it is a child of the running scene.
    void setTouchDispatchEnabled(bool enabled) { m_touchDispatch = enabled; }
    bool isTouchDispatchEnabled() const { return m_touchDispatch; }
    /// One touch event in world coordinates. For Began the answer says
    /// whether the node takes the touch; a refused touch gets no more events.
    virtual bool onTouchEvent(TouchPhase phase, const Touch& touch) { return false; }
    void setKeypadEnabled(bool enabled) { m_keypad = enabled; }
    bool isKeypadEnabled() const { return m_keypad; }
    /// The back key (Android).
    virtual void onKeyBackClicked() {}

    // --- Drawing ---
    /// Draws the node's own content (not its children); see DrawContext.h.
    virtual void draw(DrawContext& context) { s_drewNothing = true; }
    /// Set by the base draw(), which draws nothing; the frame's composition
    /// clears it before a node draws and learns which kinds of node draw nothing.
    static inline bool s_drewNothing = false;
    /// Draws the node and its children: children with z < 0 first, then the
    /// node, then the rest. `parentToPixel` maps the parent's coordinates to
    /// target pixels; `parentOpacity` and `parentColor` are what cascades.
    virtual void visit(cairo_t* cr, const AffineTransform& parentToPixel, float parentOpacity = 1.0f,
                       Color3B parentColor = {}, cairo_operator_t blend = CAIRO_OPERATOR_OVER);

    // --- Description (tree dumps) ---
    /// The class name, e.g. "Node", "Sprite".
    virtual std::string describe() const { return "Node"; }
    /// The image file the node shows, or "".
    virtual std::string getImageFile() const { return ""; }

    /// Counter that changes whenever anything drawn may have changed; the
    /// renderer skips a frame when it is unchanged.
    static uint64_t visualRevision() { return s_visualRevision; }
    /// Something drawn changed that no single node stands for: the next frame
    /// is composed in full, nothing kept from earlier frames is reused.
    static void markVisualChange() {
        ++s_visualRevision;
        s_wholeFrameStamp = ++s_stampCounter;
    }
    /// The stamp of the last markVisualChange() (see getDrawStamp).
    static uint64_t wholeFrameStamp() { return s_wholeFrameStamp; }
    /// The stamp of the last change to how this node draws itself and its
    /// subtree (transform, opacity, colour, visibility, z order, content).
    /// Stamps come from one counter that only grows: a node's stamp, or the
    /// newest stamp along its ancestors, differs whenever its drawing may.
    uint64_t getDrawStamp() const { return m_drawStamp; }
    /// What a node's drawing reads besides the node's own state, e.g. the
    /// pixels of an image it shows: equal inputs draw equal pixels.
    struct DrawInputs {
        const void* source = nullptr;  ///< e.g. the image shown
        uint64_t version = 0;          ///< e.g. that image's pixel version
        uint64_t stamp = 0;            ///< e.g. the draw stamp of a node drawn through this one
        bool operator==(const DrawInputs&) const = default;
    };
    virtual DrawInputs getDrawInputs() const { return {}; }
    /// Adds boxes of target pixels that hold every pixel draw() changes when
    /// drawn with `nodeToPixel`, and answers true; false when the node cannot
    /// tell (the default).
    virtual bool addDrawnBoxes(const AffineTransform& nodeToPixel, std::vector<PixelBox>& boxes) const {
        return false;
    }
    /// Records a change to how this node draws (see getDrawStamp).
    void markDrawChanged() {
        ++s_visualRevision;
        m_drawStamp = ++s_stampCounter;
    }
    /// The newest draw stamp along the path of the node being visited.
    static uint64_t visitStamp() { return s_visitStamp; }

    // Engine internals: the director's walks.
    void enterTree();
    void enterTransitionFinishTree();
    void exitTransitionStartTree();
    void exitTree();
    void cleanupTree();
    /// One frame of this node's timers / actions (the director calls these).
    void tickTimers(float dt);
    void tickActions(float dt);
    bool hasFrameWork() const;

private:
    friend class Director;
    void insertChild(const NodePtr& child);
    void detachChild(size_t index, bool cleanup);
    void registerIfNeeded();
    void transformChanged() {
        m_transformDirty = true;
        markDrawChanged();
    }
    // The tree's shape changed: the composition notices by the order of
    // what it draws, so no node's stamp needs to change.
    static void treeChanged() { ++s_visualRevision; }

    static std::atomic<long> s_liveCount;
    static uint64_t s_visualRevision;
    static uint64_t s_stampCounter;
    static uint64_t s_wholeFrameStamp;
    static uint64_t s_visitStamp;
    static uint64_t s_nextArrival;

    Node* m_parent = nullptr;
    std::vector<NodePtr> m_children;
    int m_localZOrder = 0;
    uint64_t m_arrival = 0;
    int m_tag = -1;
    std::string m_name;
    uint64_t m_drawStamp;

    bool m_visible = true;
    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    mutable AffineTransform m_transform;
    mutable bool m_transformDirty = true;

    Color3B m_color;
    uint8_t m_opacity = 255;
    bool m_cascadeOpacity = true;
    bool m_cascadeColor = true;

    bool m_running = false;
    bool m_transitionFinished = false;
    bool m_touchDispatch = false;
    bool m_keypad = false;
    uint64_t m_registeredGeneration = 0;

    Scheduler m_scheduler;
    std::vector<ActionPtr> m_actions;
    std::vector<ActionPtr> m_actionWalk;
};

}  // namespace engine
