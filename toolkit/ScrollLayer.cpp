// SPDX-License-Identifier: MIT
#include "toolkit/ScrollLayer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/AudioEngine.h"
#include "env/common.h"
#include "services/Utils.h"
#include "toolkit/SpriteLayer.h"

using engine::TouchPhase;
using engine::Vec2;

namespace {
// Scrolls a container of items inside a clipped view along one axis, freely or page by page, and
// decides whether a touch is a scroll, a click or the lifting of an item. onTouch feeds a small
// state, m_touch, that lasts from the finger's landing to its release; the items themselves hear
// nothing until the touch proves to be a click or a pick-up. touchMoved tries a pick-up before it
// scrolls, and touchEnded lets settle bring the offset to rest before it delivers a click.
// setupScroll must run first, since without a view and a container touches are accepted but have
// no effect.
const char* const kPendingOffsetKey = "ScrollLayer.pendingOffset";
const char* const kSwipeLeft = "sfx/common/swipe left.mp3";
const char* const kSwipeRight = "sfx/common/swipe right.mp3";
}  // namespace

float SCROLL_STATIC_TOOL_CLICK_MOVE_THRESHOLD() {
    return __G__iOSValue2(20.0f, 30.0f);
}

ScrollLayerPtr ScrollLayer::create() {
    return std::make_shared<ScrollLayer>();
}

ScrollLayer::ScrollLayer() : clickMoveThreshold(SCROLL_STATIC_TOOL_CLICK_MOVE_THRESHOLD()) {
    setAnchorPoint({0.5f, 0.5f});
}

ScrollLayer::~ScrollLayer() = default;

// Either flag is enough, but an item that is not a SpriteLayer is never movable, and tryPickUp
// refuses a touch that began on such an item.
bool ScrollLayer::isMovable(const Layer& item) {
    auto* sprite = dynamic_cast<const SpriteLayer*>(&item);
    return sprite && (sprite->moveOnTouch || sprite->canMove);
}

// Replaces the component on the scroll axis and keeps the other, so scrolling cannot shift the
// content sideways.
Vec2 ScrollLayer::withAlong(Vec2 v, float value) const {
    if (direction == SCROLL_DIRECTION_HORIZONTAL)
        v.x = value;
    else
        v.y = value;
    return v;
}

float ScrollLayer::viewLength() const {
    return along({getContentSize().width, getContentSize().height});
}

float ScrollLayer::containerLength() const {
    return along({containerSize.width, containerSize.height});
}

// --- Set-up ---

void ScrollLayer::setupScroll() {
    // May be called again after the layer's size, direction or pages change: the view and the
    // container are kept and resized. It overwrites containerSize each time, so an unpaginated
    // list longer than the view must set its own size afterwards. Three pages in a view 300 wide
    // give a container 900 wide.
    if (runReplacement(&Replacements::setupScroll)) return;
    const engine::Size& size = getContentSize();
    if (!scrollView) {
        // The view covers the layer; offsets beyond the ends are allowed
        // (the layer limits over-scroll itself) and it never reads touches.
        scrollView = engine::ScrollView::create(size, nullptr);
        scrollView->setAnchorPoint({0, 0});
        scrollView->setPosition(0, 0);
        scrollView->setClippingToBounds(true);
        addChild(scrollView);
    }
    scrollView->setViewSize(size);
    if (!container) {
        container = Layer::create();
        container->setAnchorPoint({0, 0});
        container->setPosition(0, 0);
        scrollView->setContainer(container);
    }
    if (!paginated)
        containerSize = size;
    else if (direction == SCROLL_DIRECTION_HORIZONTAL)
        containerSize = {size.width * pages, size.height};
    else
        containerSize = {size.width, size.height * pages};
    container->setContentSize(containerSize);
}

// --- Content offset ---

Vec2 ScrollLayer::getContentOffset() const {
    return scrollView ? scrollView->getContentOffset() : Vec2{};
}

// Cancels both a move still waiting for its delay and one already running; otherwise either could
// pull the content away from a finger or from a newer offset.
void ScrollLayer::stopContentOffsetAnimations() {
    unschedule(kPendingOffsetKey);
    if (scrollView && scrollView->getContainer())
        scrollView->getContainer()->stopActionByTag(engine::ScrollView::kScrollActionTag);
}

bool ScrollLayer::isContentOffsetAnimating() const {
    return isScheduled(kPendingOffsetKey) || (scrollView && scrollView->isScrolling());
}

void ScrollLayer::setContentOffset(Vec2 offset, float duration) {
    if (!scrollView) return;
    stopContentOffsetAnimations();
    scrollView->setContentOffset(offset, duration);
}

void ScrollLayer::setContentOffsetAfter(float delay, std::function<Vec2()> target, float duration) {
    if (!scrollView || !target) return;
    stopContentOffsetAnimations();
    // target is called when the delay has passed, not now, so it can work from the state at that
    // moment. The key lets a later offset change or a new touch cancel the wait.
    scheduleOnce(
        [this, target = std::move(target), duration](float) { setContentOffset(target(), duration); }, delay,
        kPendingOffsetKey);
}

// --- The container ---

bool ScrollLayer::hasContainerItemTouched() {
    if (auto r = runReplacement(&Replacements::hasContainerItemTouched)) return *r;
    if (!container) return false;
    // Expired entries are skipped and the first living one decides: an item counts as lifted while
    // it heads the list with MAX_TOUCH_PRIORITY.
    for (const auto& weak : container->touchResponders)
        if (LayerPtr first = weak.lock()) return first->touchPriority == MAX_TOUCH_PRIORITY;
    return false;
}

void ScrollLayer::touchContainer(float x, float y) {
    if (runReplacement(&Replacements::touchContainer, x, y)) return;
    if (!container) return;
    // This flag makes touchEnded pass the end of the touch on to the container, so a touch begun
    // here is also closed.
    m_touch.containerTouched = true;
    container->onTouch(TouchPhase::Began, x, y);
}

// --- One touch ---

bool ScrollLayer::onTouch(TouchPhase phase, float x, float y) {
    if (auto r = runReplacement(&Replacements::onTouch, phase, x, y)) return *r;
    if (!container || !scrollView) return true;
    switch (phase) {
        case TouchPhase::Began:
            if (!m_touch.active) touchBegan(x, y);  // one finger at a time
            break;
        case TouchPhase::Moved:
            if (m_touch.active) touchMoved(x, y);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:  // a cut-off touch must unwind like an ended one
            if (m_touch.active) touchEnded(x, y);
            break;
    }
    return true;
}

// Stopping the animation first keeps offsetAtDown valid as the base for the whole drag. The item
// hit is only dimmed and remembered; it gets no touch event yet.
void ScrollLayer::touchBegan(float x, float y) {
    stopContentOffsetAnimations();
    m_touch = TouchState{};
    m_touch.active = true;
    touchHasBegan = true;
    m_touch.down = m_touch.previous = {x, y};
    m_touch.offsetAtDown = getContentOffset();
    // The chain is sorted by descending priority: its first hit is the
    // highest, and among equals the one that comes first.
    for (const LayerPtr& item : container->getTouchResponders()) {
        if (!item->touchHit(x, y)) continue;
        m_touch.touchedItem = item;
        Utils::sharedUtils()->setColorDim(item.get(), true);
        break;
    }
}

void ScrollLayer::touchMoved(float x, float y) {
    if (m_touch.containerTouched && hasContainerItemTouched()) {
        container->onTouch(TouchPhase::Moved, x, y);  // the lifted item follows the finger
        m_touch.previous = {x, y};
        return;
    }
    const Vec2 point{x, y};
    const float diff = along(point - m_touch.down);
    const float cross = across(point - m_touch.down);
    const float view = viewLength();
    // Measured from the landing point and not from the last move, so skipped moves cause no drift
    // in the content.
    const float candidate = along(m_touch.offsetAtDown) + diff;
    // Sums the path and not the distance: 15 forth and 15 back add 30 although diff is 0 again, so
    // such a wiggle can be too long for a click.
    m_touch.accumulated += std::fabs(along(point - m_touch.previous));
    const float border = view * SCROLL_BORDER_RESTRICTION_FACTOR;
    // Checks the end towards which the finger has gone. With a view of 300 and a container of 900,
    // the offset may run from -600 - border to border; moves beyond that leave the content where
    // it is.
    const bool allowed =
        (diff >= 0 && candidate <= border) || (diff < 0 && candidate >= view - containerLength() - border);

    if (tryPickUp(x, y, diff, cross)) {
        m_touch.previous = point;
        return;
    }
    // Small moves do not scroll yet, but once scrolling has started the finger may come back into
    // this range and the content still follows.
    if (!m_touch.scrolling && diff >= -SCROLL_MOVE_THRESHOLD && diff <= SCROLL_MOVE_THRESHOLD) {
        m_touch.previous = point;
        return;
    }
    m_touch.scrolling = true;
    if (allowed) setContentOffset(withAlong(m_touch.offsetAtDown, candidate));
    m_touch.previous = point;
}

bool ScrollLayer::tryPickUp(float x, float y, float diff, float cross) {
    LayerPtr touched = m_touch.touchedItem.lock();
    if (touched && !isMovable(*touched)) return false;
    // A pick-up needs a move that is clearly across the scroll axis: 40 across and 40 along is
    // refused, because across must be the larger. A finger already far enough along to turn a page
    // cannot lift anything either.
    if (std::fabs(cross) < SCROLL_TOOL_PICKUP_THRESHOLD || std::fabs(cross) <= std::fabs(diff) ||
        std::fabs(diff) > viewLength() * paginateFactor)
        return false;

    // The first of four points along the finger's way that lies on an item.
    const Vec2 from = m_touch.down;
    const Vec2 to{x, y};
    std::optional<Vec2> hit;
    // Sampling the way finds an item that a fast finger has already passed. From 0 to 90 the
    // points are 0, 30, 60 and 90, and the landing point has precedence.
    for (float t : std::array<float, 4>{0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f}) {
        Vec2 sample = from + (to - from) * t;
        const auto items = container->getTouchResponders();
        if (std::any_of(items.begin(), items.end(),
                        [&](const LayerPtr& item) { return item->touchHit(sample.x, sample.y); })) {
            hit = sample;
            break;
        }
    }
    if (!hit) return false;

    touchContainer(hit->x, hit->y);
    if (hasContainerItemTouched()) {
        container->onTouch(TouchPhase::Moved, x, y);  // the item jumps to the finger
        // Must be set before touchEnded, which then settles and returns early, leaving the touch
        // active so that later moves reach the lifted item. It also keeps settle from turning the
        // page.
        m_touch.releaseAfterPickUp = true;
        touchEnded(x, y);  // settles on the current page; the touch goes on
        // The normal end of a touch does not undo the dimming while an item is lifted, so it
        // happens here.
        if (touched) Utils::sharedUtils()->setColorDim(touched.get(), false);
        return true;
    }
    // Nothing took it: close the container's touch so that it accepts the next one.
    m_touch.containerTouched = false;
    container->onTouch(TouchPhase::Ended, hit->x, hit->y);
    return false;
}

void ScrollLayer::settle(float x, float y) {
    const float diff = along(Vec2{x, y} - m_touch.down);
    const float view = viewLength();
    const float atDown = along(m_touch.offsetAtDown);
    if (paginated) {
        const int previousPage = currentPage;
        if (!m_touch.releaseAfterPickUp && std::fabs(diff) >= view * paginateFactor) {
            // A finger moving towards lower coordinates goes to the next page. The clamp holds the
            // first and last page, and the inner max keeps its bounds in order when pages is below
            // 1.
            currentPage = std::clamp(currentPage + (diff < 0 ? 1 : -1), 1, std::max(1, pages));
            engine::AudioEngine::getInstance()->playEffect(diff < 0 ? kSwipeLeft : kSwipeRight);
        }
        // Runs without a page change too, so a drag that was too short slides back. In a view of
        // 300, page 3 rests at -600.
        setContentOffset(withAlong(m_touch.offsetAtDown, -view * (currentPage - 1)), SCROLL_MOVE_DURATION);
        if (currentPage != previousPage && onPagingDone) {
            // Calls a copy, so the handler may replace or clear onPagingDone while it runs.
            PagingDoneHandler handler = onPagingDone;
            handler(this, currentPage, previousPage);
        }
        return;
    }
    // The offset at which the content's far end meets the view's: 300 - 900 = -600. Between far
    // and 0 a free scroll stays where the finger left it.
    const float far = view - containerLength();
    if (direction == SCROLL_DIRECTION_HORIZONTAL) {
        if (diff > 0 && atDown + diff > 0)
            setContentOffset(withAlong(getContentOffset(), 0), SCROLL_MOVE_DURATION);
        else if (diff < 0 && atDown + diff < far)
            setContentOffset(withAlong(getContentOffset(), far), SCROLL_MOVE_DURATION);
    } else {
        // For content shorter than the view, far is positive: 300 in a view of 500 gives 200,
        // which lifts the content until its top edge meets the view's top. Longer content rests at
        // 0.
        if (diff > 0 && atDown + diff > 0)
            setContentOffset(withAlong(getContentOffset(), std::max(0.0f, far)), SCROLL_MOVE_DURATION);
        else if (diff < 0 && atDown + diff < far)
            setContentOffset(withAlong(getContentOffset(), far), SCROLL_MOVE_DURATION);
    }
}

void ScrollLayer::touchEnded(float x, float y) {
    // Read before settle, whose paging handler could change the container's items.
    const bool itemActive = hasContainerItemTouched();
    if (m_touch.releaseAfterPickUp || !itemActive) settle(x, y);
    if (m_touch.releaseAfterPickUp) {
        m_touch.releaseAfterPickUp = false;
        return;
    }
    // The touch is over: from here on a new touch may begin, also from
    // inside the handlers below.
    TouchState touch = m_touch;
    m_touch = TouchState{};
    touchHasBegan = false;

    LayerPtr touched = touch.touchedItem.lock();
    if (touched && !itemActive) {
        Utils::sharedUtils()->setColorDim(touched.get(), false);
        // A path exactly as long as the threshold still counts as a click. The locked pointer
        // keeps the item alive through both calls, even if its first handler removes it from the
        // container.
        if (touch.accumulated <= clickMoveThreshold) {
            // The click path: the item gets its began and ended at once.
            touched->onTouchBegan(x, y);
            touched->onTouchEnded(x, y);
        }
    }
    // Uses the copy, since m_touch has already been cleared for the next touch.
    if (touch.containerTouched) container->onTouch(TouchPhase::Ended, x, y);
}
