// SPDX-License-Identifier: MIT
#include "toolkit/BenchLayer.h"

// Places tools on the pages of a scroll layer and keeps, beside the container's children, a record
// per page that pairs each tool with its shadow. addTool fills both. Lookup by tag asks the
// container; lookup by page and index, and from a tool to its shadow, reads the records. These
// hold weak pointers, so they keep neither tool nor shadow alive.
BenchLayerPtr BenchLayer::create(float width, float height, int pages) {
    auto bench = std::make_shared<BenchLayer>();
    bench->setContentSize({width, height});
    bench->paginated = true;
    // A count of 0 or -3 becomes 1, so the cast to size_t below does not meet a negative number.
    bench->pages = std::max(1, pages);
    bench->setupScroll();
    bench->scrollView->setClippingToBounds(false);  // a carried tool stays visible
    bench->m_pages.assign(static_cast<size_t>(bench->pages), {});
    return bench;
}

BenchLayer::BenchLayer() = default;

void BenchLayer::addTool(const ToolLayerPtr& tool, int tag, int page, float x, float y, int z,
                         const ImageSource& shadow, std::optional<float> shadowX,
                         std::optional<float> shadowY, std::optional<int> touchPriority) {
    if (runReplacement(&Replacements::addTool, tool, tag, page, x, y, z, shadow, shadowX, shadowY,
                       touchPriority))
        return;
    if (!tool || !container || page < 1) return;
    const float pageStart = (page - 1) * getContentSize().width;
    const engine::Size& size = tool->getContentSize();
    const engine::Vec2& anchor = tool->getAnchorPoint();
    // On a bench 800 wide, page 2 starts at 800: a 100 by 60 tool anchored at its centre and given
    // (20, 10) is positioned at (870, 40).
    tool->setPosition(pageStart + x + size.width * anchor.x, y + size.height * anchor.y);
    // Set before the tool joins the chain, because its place there is chosen by priority.
    tool->setTouchPriority(touchPriority.value_or(1));
    container->addChild(tool, z, tag);
    container->addToTouchResponders(tool);

    Placed placed{tool, {}};
    if (engine::NodePtr image = shadow.makeNode()) {
        const engine::Size& box = image->getContentSize();
        const engine::Vec2& a = image->getAnchorPoint();
        image->setPosition(pageStart + shadowX.value_or(x) + box.width * a.x,
                           shadowY.value_or(y) + box.height * a.y);
        // Tools with equal tags get shadows with equal tags, so the pairing is kept in the record
        // and not looked up by tag.
        container->addChild(image, -1, SHADOW_TAG_OFFSET + tag);
        placed.shadow = image;
    }
    tool->benchParent = std::static_pointer_cast<BenchLayer>(getSharedLayer());
    if (static_cast<size_t>(page) > m_pages.size()) m_pages.resize(static_cast<size_t>(page));
    m_pages[static_cast<size_t>(page) - 1].push_back(std::move(placed));
}

ToolLayerPtr BenchLayer::getTool(int tag) const {
    return container ? std::dynamic_pointer_cast<ToolLayer>(container->getChildByTag(tag)) : nullptr;
}

// Entries whose tool is gone keep their slot and answer nullptr, so later indices do not shift;
// getTools skips such entries.
ToolLayerPtr BenchLayer::getTool(int page, int index) const {
    if (page < 1 || static_cast<size_t>(page) > m_pages.size() || index < 1) return nullptr;
    const auto& list = m_pages[static_cast<size_t>(page) - 1];
    if (static_cast<size_t>(index) > list.size()) return nullptr;
    return list[static_cast<size_t>(index) - 1].tool.lock();
}

std::vector<ToolLayerPtr> BenchLayer::getTools(int page) const {
    std::vector<ToolLayerPtr> tools;
    if (page < 1 || static_cast<size_t>(page) > m_pages.size()) return tools;
    for (const Placed& placed : m_pages[static_cast<size_t>(page) - 1])
        if (ToolLayerPtr tool = placed.tool.lock()) tools.push_back(std::move(tool));
    return tools;
}

engine::NodePtr BenchLayer::getToolShadow(const ToolLayer& tool) const {
    // An expired entry locks to null, so it cannot match a new tool that happens to reuse the old
    // address.
    for (const auto& page : m_pages)
        for (const Placed& placed : page)
            if (placed.tool.lock().get() == &tool) return placed.shadow.lock();
    return nullptr;
}

void BenchLayer::toggleToolShadow(int tag, bool visible) {
    if (runReplacement(&Replacements::toggleToolShadow, tag, visible)) return;
    if (ToolLayerPtr tool = getTool(tag)) toggleToolShadow(*tool, visible);
}

void BenchLayer::toggleToolShadow(const ToolLayer& tool, bool visible) {
    if (engine::NodePtr shadow = getToolShadow(tool)) shadow->setVisible(visible);
}
