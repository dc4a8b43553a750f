#include "engine/Canvas.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/Node.h"

namespace engine {

Canvas* Canvas::s_composing = nullptr;

Canvas::Canvas() = default;

void Canvas::noteOpaqueCover(cairo_t* cr, int x, int y, int w, int h) {
    Canvas* canvas = s_composing;
    if (!canvas || cr != canvas->m_cr) return;
    if (x > 0 || y > 0 || x + w < canvas->m_frame->getWidth() || y + h < canvas->m_frame->getHeight()) return;
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);  // in user space: callers draw with an identity matrix
    if (x1 > 0 || y1 > 0 || x2 < canvas->m_frame->getWidth() || y2 < canvas->m_frame->getHeight()) return;
    canvas->m_covered = true;
}

bool Canvas::isComposingFrame(cairo_t* cr) {
    return s_composing && cr == s_composing->m_cr;
}

void Canvas::composeAgainNextFrame() {
    if (s_composing) s_composing->m_again = true;
}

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
    if (m_revision == Node::visualRevision() && !m_again) return false;
    forceCompose();
    return true;
}

void Canvas::forceCompose() {
    ensureSize();
    // A frame whose previous composition was covered by an opaque picture
    // (a full-screen background) is not cleared first.
    bool clear = !m_lastCovered;
    for (;;) {
        if (clear) {
            cairo_identity_matrix(m_cr);
            cairo_set_operator(m_cr, CAIRO_OPERATOR_SOURCE);
            cairo_set_source_rgb(m_cr, 0, 0, 0);
            cairo_paint(m_cr);
            cairo_set_operator(m_cr, CAIRO_OPERATOR_OVER);
        }
        m_covered = false;
        m_again = false;
        s_composing = this;
        Director::getInstance().drawScene(m_cr);
        s_composing = nullptr;
        if (clear || m_covered) break;
        clear = true;  // the cover is gone: compose again on a cleared frame
    }
    m_lastCovered = m_covered;
    cairo_surface_flush(m_frame->getSurface());
    m_revision = Node::visualRevision();
    ++m_composeCount;
}

}  // namespace engine
