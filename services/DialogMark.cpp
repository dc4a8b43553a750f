// SPDX-License-Identifier: MIT
#include "services/DialogMark.h"

#include <cmath>
#include <numbers>

namespace {

constexpr engine::Color4B kDisc{255, 255, 255, 255};
constexpr engine::Color4B kTick{46, 170, 72, 255};
constexpr engine::Color4B kCross{222, 52, 52, 255};

// Multiplies the colour by the node's tint. Two bytes multiply to at most 255 * 255 = 65025, which
// brings the result into cairo's 0 to 1 range; only alpha takes the opacity.
void setSource(cairo_t* cr, const engine::DrawContext& context, engine::Color4B c) {
    cairo_set_source_rgba(cr, c.r * context.color.r / 65025.0, c.g * context.color.g / 65025.0,
                          c.b * context.color.b / 65025.0, c.a / 255.0 * context.opacity);
}

}  // namespace

std::shared_ptr<DialogMark> DialogMark::create(DialogMarkKind kind, float size) {
    return std::make_shared<DialogMark>(kind, size);
}

DialogMark::DialogMark(DialogMarkKind kind, float size) : m_kind(kind) {
    setContentSize({size, size});
    // Centred, so that DialogBox can place the mark by its middle.
    setAnchorPoint({0.5f, 0.5f});
}

void DialogMark::draw(engine::DrawContext& context) {
    const double s = getContentSize().width;
    // Returns before cairo_save, so save and restore stay paired.
    if (s <= 0) return;
    cairo_t* cr = context.cr;
    cairo_save(cr);
    context.flipForArtwork(static_cast<float>(s));
    cairo_set_operator(cr, context.blend);
    cairo_new_path(cr);
    cairo_arc(cr, s / 2, s / 2, s / 2, 0, 2 * std::numbers::pi);
    setSource(cr, context, kDisc);
    cairo_fill(cr);

    // Everything scales with the size: at 60 the line is 9.6 thick on a disc of radius 30.
    cairo_set_line_width(cr, s * 0.16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    if (m_kind == DialogMarkKind::Tick) {
        // Here y grows downwards, so the middle point at 0.69 is the tick's low corner.
        cairo_move_to(cr, s * 0.27, s * 0.52);
        cairo_line_to(cr, s * 0.44, s * 0.69);
        cairo_line_to(cr, s * 0.74, s * 0.34);
        setSource(cr, context, kTick);
    } else {
        // The second move_to starts a separate line, so one stroke draws both arms without joining
        // them.
        cairo_move_to(cr, s * 0.32, s * 0.32);
        cairo_line_to(cr, s * 0.68, s * 0.68);
        cairo_move_to(cr, s * 0.68, s * 0.32);
        cairo_line_to(cr, s * 0.32, s * 0.68);
        setSource(cr, context, kCross);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}
