// SPDX-License-Identifier: MIT
#include "services/RoundedBox.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Draws a rounded rectangle with cairo: the fill first, then the outline over its edge. The
// setters store the look and mark a visual change, and draw() reads it later. Both passes take
// their shape from roundedPath() and their colour from setSource(), which works in the context's
// tint and opacity.
RoundedBoxPtr RoundedBox::create(engine::Size size, float radius, engine::Color4B fill) {
    return std::make_shared<RoundedBox>(size, radius, fill);
}

RoundedBox::RoundedBox(engine::Size size, float radius, engine::Color4B fill)
    : m_radius(radius), m_fill(fill) {
    setContentSize(size);
}

void RoundedBox::setFill(engine::Color4B fill) {
    m_fill = fill;
    markVisualChange();
}

void RoundedBox::setOutline(engine::Color4B color, float width) {
    m_outline = color;
    m_outlineWidth = width;
    markVisualChange();
}

namespace {

void roundedPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // At most half the shorter side, or the corners would overlap: a 100 x 40 box with radius 30
    // gets 20. A negative radius, which an outline wider than twice m_radius produces, becomes 0.
    r = std::clamp(r, 0.0, std::min(w, h) / 2);
    cairo_new_path(cr);
    // Only the corners are drawn; cairo joins each arc to the one before with a straight line,
    // which makes the sides.
    cairo_arc(cr, x + w - r, y + r, r, -std::numbers::pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, std::numbers::pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, std::numbers::pi / 2, std::numbers::pi);
    cairo_arc(cr, x + r, y + r, r, std::numbers::pi, 3 * std::numbers::pi / 2);
    cairo_close_path(cr);
}

void setSource(cairo_t* cr, const engine::DrawContext& context, engine::Color4B c) {
    // 65025 is 255 x 255: channel 255 under tint 128 gives 32640 / 65025, about 0.5.
    cairo_set_source_rgba(cr, c.r * context.color.r / 65025.0, c.g * context.color.g / 65025.0,
                          c.b * context.color.b / 65025.0, c.a / 255.0 * context.opacity);
}

}  // namespace

void RoundedBox::draw(engine::DrawContext& context) {
    const engine::Size& size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    cairo_t* cr = context.cr;
    cairo_save(cr);
    context.applyNodeMatrix();
    cairo_set_operator(cr, context.blend);
    roundedPath(cr, 0, 0, size.width, size.height, m_radius);
    setSource(cr, context, m_fill);
    cairo_fill(cr);
    if (m_outlineWidth > 0) {
        // A stroke lies half on each side of its path. At width 4 the path starts at 2, so the
        // line covers 0 to 4 and stays inside the box.
        double half = m_outlineWidth / 2;
        roundedPath(cr, half, half, size.width - m_outlineWidth, size.height - m_outlineWidth,
                    m_radius - half);
        cairo_set_line_width(cr, m_outlineWidth);
        setSource(cr, context, m_outline);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}
