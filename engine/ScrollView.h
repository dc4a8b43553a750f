// SPDX-License-Identifier: MIT
// A clipping window of a view size onto a content node (the container),
// shown at an offset: the container's position inside the view. Offsets
// beyond the ends are allowed (the scrolling layers bounce with them).
// Scrolling by touch is the game's business; this node only shows.
#pragma once

#include "engine/Node.h"

namespace engine {

class ScrollView;
using ScrollViewPtr = std::shared_ptr<ScrollView>;

class ScrollView : public Node {
public:
    /// Tag of the move action that an animated offset runs on the container.
    static constexpr int kScrollActionTag = 0x5C011;

    /// A view of `viewSize` showing `container` (a new empty node when null).
    static ScrollViewPtr create(Size viewSize, const NodePtr& container = nullptr);
    ScrollView();

    const Size& getViewSize() const { return getContentSize(); }
    void setViewSize(const Size& size) { setContentSize(size); }
    const NodePtr& getContainer() const { return m_container; }
    /// Replaces the content node (the old one is removed with clean-up).
    void setContainer(const NodePtr& container);

    /// Places the container at `offset`; with a duration, moves it there
    /// over that time (a running move is replaced).
    void setContentOffset(Vec2 offset, float animatedDuration = 0);
    Vec2 getContentOffset() const;
    /// True while an animated offset runs.
    bool isScrolling() const;
    /// The offset that shows the container's far (top / right) end.
    Vec2 minContainerOffset() const;

    bool isClippingToBounds() const { return m_clipping; }
    void setClippingToBounds(bool clipping);

    void visit(cairo_t* cr, const AffineTransform& parentToPixel, float parentOpacity = 1.0f,
               Color3B parentColor = {}, cairo_operator_t blend = CAIRO_OPERATOR_OVER) override;
    std::string describe() const override { return "ScrollView"; }

private:
    NodePtr m_container;
    bool m_clipping = true;
};

}  // namespace engine
