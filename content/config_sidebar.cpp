// SPDX-License-Identifier: MIT
#include "content/config_sidebar.h"

#include <cmath>

#include "engine/AudioEngine.h"
#include "env/common.h"
#include "toolkit/SpriteLayer.h"

using engine::Vec2;

namespace config_sidebar {

float pickThreshold() {
    return __G__iOSValue2(20.0f, 40.0f);
}

std::shared_ptr<SidebarLayer> SidebarLayer::create(float width, float height, float centreOffset, float gap,
                                                   bool noScale, bool noSound) {
    auto list = std::make_shared<SidebarLayer>();
    list->setContentSize({width, height});
    list->paginated = false;
    list->direction = SCROLL_DIRECTION_VERTICAL;
    // A list of icons forgives a tap as much as an item does (see pick()).
    list->clickMoveThreshold = pickThreshold();
    list->centreOffset = centreOffset;
    list->gap = gap;
    list->noScale = noScale;
    list->noSound = noSound;
    list->setupScroll();
    return list;
}

SidebarLayerPtr createSidebar(float width, float height, float centreOffset, float gap, bool noScale,
                              bool noSound) {
    return SidebarLayer::create(width, height, centreOffset, gap, noScale, noSound);
}

float SidebarLayer::topEndOffset() const {
    return getContentSize().height - containerSize.height;
}

void SidebarLayer::clear() {
    for (const LayerPtr& item : container->getTouchResponders()) container->removeFromTouchResponders(item);
    container->removeAllChildren();
    totalItems = 0;
    totalItemHeight = 0;
    lastItemSelected.reset();
    containerSize = getContentSize();
    container->setContentSize(containerSize);
}

LayerPtr SidebarLayer::addItem(const std::string& image, int tag, PickHandler handler) {
    SpriteLayerPtr item = SpriteLayer::create(image);
    addSubLayer(item, tag, std::move(handler));
    return item;
}

void SidebarLayer::addSubLayer(const LayerPtr& item, int tag, PickHandler handler) {
    if (!item) return;
    const engine::Size size = item->getContentSize();
    totalItemHeight += size.height + gap;
    ++totalItems;
    containerSize = {containerSize.width, totalItemHeight};
    container->setContentSize(containerSize);

    // The centre goes to the item's place, whatever its anchor.
    const Vec2 centre{getContentSize().width / 2 + centreOffset, totalItemHeight - gap - size.height / 2};
    const Vec2 anchor = item->getAnchorPoint();
    item->setPosition(centre.x + (anchor.x - 0.5f) * size.width, centre.y + (anchor.y - 0.5f) * size.height);

    if (itemsCanMove)
        if (auto* sprite = dynamic_cast<SpriteLayer*>(item.get())) sprite->canMove = true;
    wire(item, std::move(handler));
    container->addChild(item, 1, tag);
    container->addToTouchResponders(item);
    setContentOffset({0, topEndOffset()});
}

void SidebarLayer::scanThroughAnimate(float delay, float duration) {
    setContentOffset({0, 0});
    // The top end is taken when the scroll starts, so a list refilled in the
    // meantime is never scrolled beyond its end.
    setContentOffsetAfter(
        delay,
        [this] {
            return Vec2{0, topEndOffset()};
        },
        duration);
}

void SidebarLayer::wire(const LayerPtr& item, PickHandler handler) {
    // The items hold their list weakly: an item kept beyond its list picks nothing.
    std::weak_ptr<SidebarLayer> weak = std::static_pointer_cast<SidebarLayer>(getSharedLayer());
    auto touch = std::make_shared<ItemTouch>();
    item->touchBeganHandler = [touch](Layer*, float x, float y) {
        touch->moved = 0;
        touch->last = {x, y};
        return std::optional<bool>();
    };
    item->touchMovedHandler = [touch](Layer*, float x, float y) {
        touch->moved += std::fabs(y - touch->last.y);
        touch->last = {x, y};
    };
    item->touchEndedHandler = [weak, touch, handler = std::move(handler)](Layer* sender, float x, float y) {
        // A tap arrives without moves; only a touch handed over during a
        // drag can have drifted too far along the list.
        if (touch->moved > pickThreshold()) return;
        if (auto list = weak.lock()) list->pick(sender, {x, y}, handler);
    };
}

void SidebarLayer::pick(Layer* item, Vec2 point, const PickHandler& handler) {
    // Once the scene is leaving (its record has started), a late pick changes nothing.
    if (Layer::isLeaving(this)) return;
    LayerPtr keep = item->getSharedLayer();
    if (!noScale) {
        if (LayerPtr previous = lastItemSelected.lock()) previous->setScale(1.0f);
        item->setScale(kPickedScale);
    }
    lastItemSelected = keep;
    bringIntoView(*item);
    if (!noSound) engine::AudioEngine::getInstance()->playEffect(kPickSound);
    if (handler) handler(item, point);
}

void SidebarLayer::bringIntoView(const Layer& item) {
    const float height = item.getContentSize().height;
    const float centre = item.getPosition().y + (0.5f - item.getAnchorPoint().y) * height;
    const float bandLow = centre - height / 2 - gap;
    const float bandHigh = centre + height / 2 + gap;
    const float offset = getContentOffset().y;
    const float visibleLow = -offset;
    const float visibleHigh = -offset + getContentSize().height;
    if (bandLow < visibleLow)
        setContentOffset({getContentOffset().x, -bandLow}, kBringIntoViewDuration);
    else if (bandHigh > visibleHigh)
        setContentOffset({getContentOffset().x, getContentSize().height - bandHigh}, kBringIntoViewDuration);
}

}  // namespace config_sidebar
