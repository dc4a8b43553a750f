// SPDX-License-Identifier: MIT
// Layer: the base of every element of the game that reacts to touch. It adds
// to the engine's node a touch responder chain, builds children from layout
// tables, forwards node events to replaceable operations, handles the back key
// on Android and runs actions during which it ignores touches.
//
// One touch travels along a single path: the scene's root layer gets the
// platform's events (enableTouchDispatching) and hands each one down its
// chain; at "began" the first responder in priority order whose hit test
// passes becomes the active responder (priority MAX_TOUCH_PRIORITY) and gets
// every further event of that touch, wherever the finger goes, and passes it
// down its own chain the same way.
//
// Replacing an operation on one instance
// --------------------------------------
// Every operation is a virtual member function under the game's own name for
// it: the class behaviour. A subclass overrides it and calls its direct base
// explicitly (`SpriteLayer::onTouchBegan(x, y)`), so each level runs once.
// Scenes replace an operation on one instance through replace():
//
//     root->replace().onEnter = [root = root.get()] {
//         root->Layer::onEnter();   // the class behaviour, if wanted
//         ...
//     };
//
// Every call of the operation on that instance (from the engine, a chain, a
// bench's click path or any other code) then runs the replacement: the class
// behaviour of every level starts by consulting the instance's slot. While
// the replacement runs, calls of that same operation on the same instance get
// the class behaviour, so the replacement reaches the original either way
// (`root->Layer::onEnter()` or `root->onEnter()`). A replacement must not
// capture a shared_ptr to its layer or an ancestor (a cycle): capture a raw
// pointer or a weak_ptr. A subclass with replaceable operations of its own
// derives through WithReplacements (below), which makes its Replacements and
// gives it the typed replace():
//
//     class ButtonLayer : public WithReplacements<ButtonLayer, SpriteLayer> {
//         struct Replacements : SpriteLayer::Replacements { Replaceable<void()> setState; };
//
// Every override of a replaceable operation begins with
// `if (auto r = runReplacement(&Replacements::op, ...)) return *r;` (void
// operations: `if (runReplacement(...)) return;`); tests/toolkit checks every
// class and slot for it. A slot whose Replacements the instance does not
// hold is a programming fault and throws std::logic_error.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Action.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Touch.h"
#include "toolkit/Replaceable.h"

struct LayoutEntry;
class Layer;
using LayerPtr = std::shared_ptr<Layer>;

class Layer : public engine::Node {
public:
    /// The priority of the active responder of a chain.
    static constexpr int MAX_TOUCH_PRIORITY = 99999999;
    /// Set after a full-screen advertisement took the screen in the middle of
    /// a touch; the next dispatched event clears it (see onTouch).
    static inline bool GLOBAL_TOUCH_INTERCEPTED = false;

    /// (sender, x, y), world coordinates. std::nullopt ("answers nothing") counts as true.
    using TouchBeganHandler = std::function<std::optional<bool>(Layer* sender, float x, float y)>;
    using TouchHandler = std::function<void(Layer* sender, float x, float y)>;
    using TapHandler = std::function<void(Layer* sender)>;

    /// The per-instance replacements of the operations (see the file comment).
    struct Replacements {
        virtual ~Replacements() = default;
        Replaceable<bool(float x, float y)> touchHit;
        Replaceable<bool(float x, float y)> onTouchBegan;
        Replaceable<void(float x, float y)> onTouchMoved;
        Replaceable<void(float x, float y)> onTouchEnded;
        Replaceable<bool(engine::TouchPhase phase, float x, float y)> onTouch;
        Replaceable<void(bool enabled)> enableTouchDispatching;
        Replaceable<void(bool enabled)> enableKeypadHandling;
        Replaceable<void(int priority)> setTouchPriority;
        Replaceable<int()> getTouchPriority;
        Replaceable<void(const LayerPtr& child)> addToTouchResponders;
        Replaceable<void(const LayerPtr& child)> removeFromTouchResponders;
        Replaceable<void()> removeAllTouchResponders;
        Replaceable<void()> reorderTouchResponders;
        Replaceable<void(const std::vector<LayoutEntry>& table)> layout;
        Replaceable<void()> onEnter;
        Replaceable<void()> onExit;
        Replaceable<void()> onEnterTransitionFinish;
        Replaceable<void()> onExitTransitionStart;
        Replaceable<void()> onCleanup;
        Replaceable<engine::ActionPtr(const engine::ActionPtr& action)> runActionSafe;
    };

    /// A new layer: content size = the visible size, position = its bottom-left corner.
    static LayerPtr create();
    Layer();
    ~Layer() override;

    // --- Members and their defaults ---
    /// The layer may be hit; set by addToTouchResponders / removeFromTouchResponders.
    bool isTouchEnabled = false;
    TouchBeganHandler touchBeganHandler;
    TouchHandler touchMovedHandler;
    TouchHandler touchEndedHandler;
    /// Called at the end of a touch, after touchEndedHandler.
    TapHandler tapHandler;
    /// The layer in whose chain this layer stands (not owned).
    std::weak_ptr<Layer> touchDispatcher;
    /// Priority in the dispatcher's chain; higher is asked first.
    int touchPriority = 0;
    /// Scale of the hit box relative to the content size, about the content's centre.
    float touchHitScaleX = 1.0f;
    float touchHitScaleY = 1.0f;
    /// Shift of the hit box in the layer's own coordinates.
    engine::Vec2 touchHitOffset;
    /// A responder that took an event ends the walk through its dispatcher's chain.
    bool swallowTouch = true;
    /// The layer counts as hit only where one of its own responders is hit.
    bool touchThroughTransparent = false;
    /// The layer counts as hit only where its drawn pixels are not transparent.
    bool touchThroughTransparentStrict = false;
    /// The touch responder chain, by descending priority; a destroyed responder drops out.
    std::vector<std::weak_ptr<Layer>> touchResponders;
    /// A touch is in progress on this layer.
    bool touchHasBegan = false;
    /// The priority to restore when the touch that made this layer the active responder ends.
    std::optional<int> oldTouchPriority;

    // --- Operations: the touch itself, then the responder chain ---
    /// Whether the world point (x, y) hits the layer.
    virtual bool touchHit(float x, float y);
    /// Calls touchBeganHandler; false refuses the touch.
    virtual bool onTouchBegan(float x, float y);
    virtual void onTouchMoved(float x, float y);
    /// Calls touchEndedHandler, then tapHandler (also for a cancelled touch).
    virtual void onTouchEnded(float x, float y);
    /// Dispatches one event at the world point (x, y) along the chain.
    virtual bool onTouch(engine::TouchPhase phase, float x, float y);
    /// Connects the platform's touches to onTouch (scene roots only).
    virtual void enableTouchDispatching(bool enabled);
    /// The back key with its quit question (Android's back key, Escape on the
    /// desktop; does nothing on the platforms without one).
    virtual void enableKeypadHandling(bool enabled);
    /// True on the platforms that have a back key: Android and the desktop.
    static bool platformHasBackKey();
    /// Stores the priority; a dispatcher re-sorts its chain when it changed.
    virtual void setTouchPriority(int priority);
    virtual int getTouchPriority();
    /// Puts `child` into the chain: before the first responder of lower or equal priority.
    virtual void addToTouchResponders(const LayerPtr& child);
    virtual void removeFromTouchResponders(const LayerPtr& child);
    /// Empties the chain; the removed responders keep their flags.
    virtual void removeAllTouchResponders();
    /// Sorts the chain by descending priority (stable: equal priorities keep their order).
    virtual void reorderTouchResponders();
    /// Builds children from a layout table (see LayoutEntry.h).
    virtual void layout(const std::vector<LayoutEntry>& table);
    // Node events; they do nothing by default.
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionFinish() override;
    void onExitTransitionStart() override;
    void onCleanup() override;
    static void setGlobalTouchIntercepted(bool state) { GLOBAL_TOUCH_INTERCEPTED = state; }
    /// Runs `action` while the layer ignores touches; returns the running action.
    virtual engine::ActionPtr runActionSafe(const engine::ActionPtr& action);

    // --- Leaving the scene ---
    /// Asks to leave the scene that `node` stands in (the latch sits on the
    /// outermost layer above it, the scene's root): true for the first request
    /// only. From then on the root refuses every new touch, drops the moves of
    /// a touch in progress (its end still arrives, so touch state unwinds) and
    /// ignores the back key; callers that change scene do so only when this
    /// answered true. One latch for every scene and every way out.
    static bool requestLeave(engine::Node* node);
    /// Whether a leave of the scene `node` stands in has been requested.
    static bool isLeaving(const engine::Node* node);

    // --- Helpers ---
    /// This instance's replacements (created on first use).
    Replacements& replace();
    /// The replacements as the class `R` that declares them; throws std::logic_error when the
    /// instance holds another kind (a class that extends Replacements without WithReplacements).
    template <class R>
    R& replaceAs() {
        auto* r = dynamic_cast<R*>(&replace());
        if (!r) throw std::logic_error(describe() + ": its Replacements are not " + typeid(R).name());
        return *r;
    }
    /// The live responders of the chain, in chain order (a snapshot).
    std::vector<LayerPtr> getTouchResponders() const;
    /// Sets whether the layer may be hit once any safe action of it has ended:
    /// while one runs, only the value it restores at its end changes (the
    /// layer keeps ignoring touches until then); otherwise isTouchEnabled and
    /// the value a later safe action would restore both change.
    void setTouchEnabledAfterSafeAction(bool enabled);
    /// This layer as a shared_ptr (it must be owned by one, as every created layer is).
    LayerPtr getSharedLayer() { return std::static_pointer_cast<Layer>(shared_from_this()); }

    std::string describe() const override { return "Layer"; }

    // Engine entry points.
    bool onTouchEvent(engine::TouchPhase phase, const engine::Touch& touch) override;
    void onKeyBackClicked() override;

protected:
    /// Makes the Replacements of the most derived class; subclasses that extend it override this.
    virtual std::unique_ptr<Replacements> makeReplacements() const;
    /// A layout entry's image for this child: only a SpriteLayer or a ButtonLayer
    /// itself (not their subclasses) uses it; a plain Layer ignores it.
    virtual void setLayoutImage(const engine::NodePtr& image) {}
    /// Runs the replacement in `slot` when one is installed and not already
    /// running; see Replaceable::Result. `S` is the Replacements type that
    /// declares the slot (the most derived one created by makeReplacements).
    template <class S, class Signature, class... A>
    typename Replaceable<Signature>::Result runReplacement(Replaceable<Signature> S::*slot, A&&... args) {
        using Result = typename Replaceable<Signature>::Result;
        if (!m_replace) return Result{};
        auto* replacements = dynamic_cast<S*>(m_replace.get());
        if (!replacements) {
            const Replacements& held = *m_replace;
            throw std::logic_error(describe() + ": its Replacements (" + typeid(held).name() +
                                   ") lack the slot's " + typeid(S).name() +
                                   "; derive the class through WithReplacements");
        }
        Replaceable<Signature>& r = (*replacements).*slot;
        if (!r.canRun()) return Result{};
        // A replacement may remove this layer from its parent; keep it alive until it returns.
        std::shared_ptr<engine::Node> keepAlive = weak_from_this().lock();
        return r.run(std::forward<A>(args)...);
    }

private:
    /// The quit question of the back key.
    void askToQuit();

    std::unique_ptr<Replacements> m_replace;
    bool m_leaveRequested = false;
    bool m_touchDispatching = false;
    bool m_keypadHandling = false;
    /// Set from the quit question's opening to its answer: the back key asks once.
    bool m_quitQuestionOpen = false;
    engine::ActionPtr m_safeAction;
    std::optional<bool> m_safeSavedTouchEnabled;
};

/// The base through which a layer class with Replacements of its own derives:
/// it makes the most derived class's Replacements for every instance and gives
/// the class its typed replace(). `Self::Replacements` must extend
/// `Base::Replacements`.
template <class Self, class Base>
class WithReplacements : public Base {
public:
    using Base::Base;
    /// This instance's replacements, with the class's own slots.
    auto& replace() { return Layer::replaceAs<typename Self::Replacements>(); }

protected:
    std::unique_ptr<Layer::Replacements> makeReplacements() const override {
        static_assert(std::is_base_of_v<typename Base::Replacements, typename Self::Replacements>,
                      "Replacements must extend the base class's Replacements");
        return std::make_unique<typename Self::Replacements>();
    }
};
