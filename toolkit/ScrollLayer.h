// SPDX-License-Identifier: MIT
// ScrollLayer: a container of items shown through a scroll view, optionally
// in pages, that handles every touch on itself. For each touch it decides one
// of three things: the finger scrolls the container; the finger taps an item;
// or the finger drags across the scroll direction and lifts a movable item
// out of the container (a tool off a bench, an item off a sidebar).
//
// One touch, one state machine:
//   began  -> touched (the item under the finger is dimmed, nothing moves)
//   moved  -> scrolling (more than 5 points along the direction), or
//             lifted (30 points or more across, little along: the item is
//             the container's active responder and gets the rest), or neither
//   ended  -> settle (page or ends), tap by the click path, or the release
//             of the lifted item. A cancelled touch ends the same way.
//
// The content offset has one animation at a time: a touch-down, a direct
// offset change or a new animation cancels the running one and any pending
// delayed one.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/ScrollView.h"
#include "toolkit/Layer.h"

class ScrollLayer;
using ScrollLayerPtr = std::shared_ptr<ScrollLayer>;

enum class ScrollDirection { Horizontal, Vertical };
inline constexpr ScrollDirection SCROLL_DIRECTION_HORIZONTAL = ScrollDirection::Horizontal;
inline constexpr ScrollDirection SCROLL_DIRECTION_VERTICAL = ScrollDirection::Vertical;
/// Distance along the direction, from the touch-down point, before the container follows the finger.
inline constexpr float SCROLL_MOVE_THRESHOLD = 5;
/// Distance across the direction that a pick-up gesture needs (phones and tablets).
inline constexpr float SCROLL_TOOL_PICKUP_THRESHOLD = 30;
/// Largest accumulated movement along the direction for which a touched item
/// still counts as tapped: 20 on phones, 30 on tablets.
float SCROLL_STATIC_TOOL_CLICK_MOVE_THRESHOLD();
/// How far, as a fraction of the view length, the container may go beyond either end.
inline constexpr float SCROLL_BORDER_RESTRICTION_FACTOR = 3.0f / 4.0f;
/// Duration of every settling move.
inline constexpr float SCROLL_MOVE_DURATION = 0.2f;

class ScrollLayer : public WithReplacements<ScrollLayer, Layer> {
public:
    /// (scroll layer, current page, previous page).
    using PagingDoneHandler = std::function<void(ScrollLayer* sender, int currentPage, int previousPage)>;

    struct Replacements : Layer::Replacements {
        Replaceable<void()> setupScroll;
        Replaceable<bool()> hasContainerItemTouched;
        Replaceable<void(float x, float y)> touchContainer;
    };

    /// Positioned by its centre, without a scroll view yet: set the content
    /// size, paginated, pages and direction, then call setupScroll().
    static ScrollLayerPtr create();
    ScrollLayer();
    ~ScrollLayer() override;

    // --- Fields and their defaults ---
    bool paginated = true;
    int pages = 1;
    /// Fraction of a page the finger must travel to change page; also bounds
    /// the along-direction travel of a pick-up gesture.
    float paginateFactor = 1.0f / 8.0f;
    /// From 1 (paged mode).
    int currentPage = 1;
    /// Called when a touch has changed the page.
    PagingDoneHandler onPagingDone;
    /// Set before setupScroll().
    ScrollDirection direction = SCROLL_DIRECTION_HORIZONTAL;
    engine::Size containerSize;
    /// Holds the items: every item is its child and stands in its chain.
    LayerPtr container;
    engine::ScrollViewPtr scrollView;
    /// The tap allowance of the click path (SCROLL_STATIC_TOOL_CLICK_MOVE_THRESHOLD at creation).
    float clickMoveThreshold;

    // --- Operations ---
    /// Creates the scroll view and the container once and sizes the container.
    virtual void setupScroll();
    /// The container's first responder is its active responder.
    virtual bool hasContainerItemTouched();
    /// Marks the container touched and sends it a began at (x, y) through its chain.
    virtual void touchContainer(float x, float y);
    /// The one state machine per touch; true for every event.
    bool onTouch(engine::TouchPhase phase, float x, float y) override;

    // --- Content offset: one animation at a time ---
    engine::Vec2 getContentOffset() const;
    /// At once, or over `duration`; cancels the running and any pending animation.
    void setContentOffset(engine::Vec2 offset, float duration = 0);
    /// After `delay`, moves to what `target` answers then (computed when it
    /// fires) over `duration`; cancels the running and any pending animation.
    void setContentOffsetAfter(float delay, std::function<engine::Vec2()> target, float duration);
    /// Stops the running animation and forgets the pending one.
    void stopContentOffsetAnimations();
    /// Whether an offset animation runs or waits.
    bool isContentOffsetAnimating() const;

    /// The view's length along the direction (the page size).
    float viewLength() const;
    /// The container's length along the direction.
    float containerLength() const;
    /// Whether a touch is in progress on the layer.
    bool isTouchInProgress() const { return m_touch.active; }

    std::string describe() const override { return "ScrollLayer"; }

protected:
    void setLayoutImage(const engine::NodePtr&) override {}

private:
    struct TouchState {
        bool active = false;
        engine::Vec2 down;
        engine::Vec2 previous;
        engine::Vec2 offsetAtDown;
        float accumulated = 0;
        std::weak_ptr<Layer> touchedItem;
        bool containerTouched = false;
        bool releaseAfterPickUp = false;
        bool scrolling = false;
    };

    void touchBegan(float x, float y);
    void touchMoved(float x, float y);
    void touchEnded(float x, float y);
    /// Step 3 of a move: tries the pick-up gesture; true when an item took the touch.
    bool tryPickUp(float x, float y, float diff, float cross);
    void settle(float x, float y);
    float along(engine::Vec2 v) const { return direction == SCROLL_DIRECTION_HORIZONTAL ? v.x : v.y; }
    float across(engine::Vec2 v) const { return direction == SCROLL_DIRECTION_HORIZONTAL ? v.y : v.x; }
    engine::Vec2 withAlong(engine::Vec2 v, float value) const;
    static bool isMovable(const Layer& item);

    TouchState m_touch;
};
