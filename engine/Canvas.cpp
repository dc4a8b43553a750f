#include "engine/Canvas.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/Node.h"

namespace engine {

Canvas::Canvas() = default;

Canvas::~Canvas() {
    if (m_cr) cairo_destroy(m_cr);
}

void Canvas::ensureSize() {
    const Size& frame = Director::getInstance().getFrameSize();
    int w = std::max(1, static_cast<int>(std::lround(frame.width)));
    int h = std::max(1, static_cast<int>(std::lround(frame.height)));
    if (m_frame && m_frame->getWidth() == w && m_frame->getHeight() == h) return;
    if (m_cr) cairo_destroy(m_cr);
    m_frame = Image::create(w, h);
    m_cr = cairo_create(m_frame->getSurface());
    m_revision = 0;
}

bool Canvas::compose() {
    ensureSize();
    if (m_revision == Node::visualRevision()) return false;
    forceCompose();
    return true;
}

void Canvas::forceCompose() {
    ensureSize();
    cairo_identity_matrix(m_cr);
    cairo_set_operator(m_cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(m_cr, 0, 0, 0);
    cairo_paint(m_cr);
    cairo_set_operator(m_cr, CAIRO_OPERATOR_OVER);
    Director::getInstance().drawScene(m_cr);
    cairo_surface_flush(m_frame->getSurface());
    m_revision = Node::visualRevision();
    ++m_composeCount;
}

}  // namespace engine
