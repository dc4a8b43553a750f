// SPDX-License-Identifier: MIT
#include "content/config_sidebar_ingame.h"

#include "engine/ActionInterval.h"
#include "env/common.h"
#include "toolkit/SpriteLayer.h"

namespace config_sidebar_ingame {

LayerPtr createSidebar(const std::string& background, float width, float height, float centreOffset,
                       float gap, bool noScale, bool noSound) {
    SpriteLayerPtr back = SpriteLayer::create(background);
    LayerPtr wrapper = Layer::create();
    // With the anchor in the corner, the wrapper's position and its local origin are the same
    // point, and both children sit at that origin. Another anchor would shift them by a part of
    // the wrapper's size.
    wrapper->setAnchorPoint({0, 0});
    wrapper->setContentSize(back->getContentSize());
    back->setPosition(0, 0);
    wrapper->addChild(back, kBackgroundZ, kBackgroundTag);

    auto list = config_sidebar::createSidebar(width, height, centreOffset, gap, noScale, noSound);
    list->itemsCanMove = true;
    list->setPosition(0, 0);
    wrapper->addChild(list, kListZ, kListTag);
    return wrapper;
}

config_sidebar::SidebarLayerPtr getList(const LayerPtr& wrapper) {
    if (!wrapper) return nullptr;
    return std::dynamic_pointer_cast<config_sidebar::SidebarLayer>(wrapper->getChildByTag(kListTag));
}

void toggleSidebar(const LayerPtr& wrapper, bool show) {
    if (!wrapper || wrapper->getNumberOfRunningActions() > 0) return;
    const float w = wrapper->getContentSize().width;
    // On a canvas 1000 wide with a wrapper 200 wide, shown is x = 900 and hidden is x = 1100.
    const float x = show ? __G__canvasSize.width - w / 2 : __G__canvasSize.width + w / 2;
    if (wrapper->getPosition().x == x) return;
    wrapper->runAction(engine::MoveTo::create(kSlideDuration, {x, wrapper->getPosition().y}));
}

void toggleSidebarAtOnce(const LayerPtr& wrapper, bool show) {
    if (!wrapper) return;
    const float w = wrapper->getContentSize().width;
    // The shift is relative and nothing tests the present place, so showing and hiding must
    // alternate: with a width of 200, hiding twice from 900 ends at 1300.
    wrapper->setPositionX(wrapper->getPosition().x + (show ? -w : w));
}

}  // namespace config_sidebar_ingame
