// SPDX-License-Identifier: MIT
#include "engine/ScrollView.h"

#include "engine/ActionInterval.h"

namespace engine {

// Shows a container node through a window the size of the view. The scroll offset is not stored
// separately: it is the container's position, set at once or by a tagged MoveTo action. visit()
// clips the drawing to the view's box unless clipping is off.
ScrollView::ScrollView() = default;

ScrollViewPtr ScrollView::create(Size viewSize, const NodePtr& container) {
    auto view = std::make_shared<ScrollView>();
    view->setViewSize(viewSize);
    view->setContainer(container ? container : Node::create());
    return view;
}

void ScrollView::setContainer(const NodePtr& container) {
    if (m_container) removeChild(m_container, true);
    m_container = container;
    if (m_container) addChild(m_container);
}

void ScrollView::setContentOffset(Vec2 offset, float animatedDuration) {
    if (!m_container) return;
    // Stopped in both cases, since a move still running would pull the container away from the new
    // offset.
    m_container->stopActionByTag(kScrollActionTag);
    if (animatedDuration > 0) {
        auto move = MoveTo::create(animatedDuration, offset);
        move->setTag(kScrollActionTag);
        m_container->runAction(move);
    } else {
        m_container->setPosition(offset);
    }
}

Vec2 ScrollView::getContentOffset() const {
    return m_container ? m_container->getPosition() : Vec2{};
}

bool ScrollView::isScrolling() const {
    return m_container && m_container->getActionByTag(kScrollActionTag);
}

Vec2 ScrollView::minContainerOffset() const {
    if (!m_container) return {};
    const Size& c = m_container->getContentSize();
    return {getViewSize().width - c.width * m_container->getScaleX(),
            getViewSize().height - c.height * m_container->getScaleY()};
}

void ScrollView::setClippingToBounds(bool clipping) {
    m_clipping = clipping;
    markDrawChanged();
}

void ScrollView::visit(cairo_t* cr, const AffineTransform& parentToPixel, float parentOpacity,
                       Color3B parentColor, cairo_operator_t blend) {
    if (!m_clipping || !isVisible()) {
        Node::visit(cr, parentToPixel, parentOpacity, parentColor, blend);
        return;
    }
    AffineTransform m = parentToPixel * getNodeToParentTransform();
    cairo_save(cr);
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr, &cm);
    // cairo_clip uses the whole current path, so leftovers from earlier drawing must go first.
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, getViewSize().width, getViewSize().height);
    cairo_clip(cr);
    Node::visit(cr, parentToPixel, parentOpacity, parentColor, blend);
    // Drops the clip and the matrix together, so siblings drawn later are not cut to this view.
    cairo_restore(cr);
}

}  // namespace engine
