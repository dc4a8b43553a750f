// SPDX-License-Identifier: MIT
// What a node's draw() receives: a cairo context already set up for the node.
#pragma once

#include <cairo.h>

#include "engine/AffineTransform.h"
#include "engine/Geometry.h"

namespace engine {

/// A box of whole target pixels, x0 <= x < x1, y0 <= y < y1.
struct PixelBox {
    int x0, y0, x1, y1;
};

/// The cairo context's matrix maps the node's own coordinates (design units,
/// origin at the bottom-left of its content box, y up) to target pixels.
/// Top-down artwork (images, text) is painted after `flipForArtwork`.
/// `opacity` and `color` are the effective values after cascading: the node
/// multiplies its drawing by them. draw() must leave the matrix, operator and
/// clip as it found them (cairo_save / cairo_restore) and must not change the
/// node tree.
struct DrawContext {
    cairo_t* cr = nullptr;
    AffineTransform nodeToPixel;                   ///< the matrix set on `cr`
    float opacity = 1.0f;                          ///< 0..1
    Color3B color;                                 ///< multiplies the node's colours
    cairo_operator_t blend = CAIRO_OPERATOR_OVER;  ///< how the node's pixels meet the target

    /// Sets `cr`'s matrix to nodeToPixel followed by a flip so that (0,0) is
    /// the top-left of a box `height` high and y grows downwards.
    void flipForArtwork(float height) const {
        cairo_matrix_t m{nodeToPixel.a, nodeToPixel.b,  nodeToPixel.c,
                         nodeToPixel.d, nodeToPixel.tx, nodeToPixel.ty};
        cairo_set_matrix(cr, &m);
        cairo_translate(cr, 0, height);
        cairo_scale(cr, 1, -1);
    }
    /// Sets `cr`'s matrix to nodeToPixel.
    void applyNodeMatrix() const {
        cairo_matrix_t m{nodeToPixel.a, nodeToPixel.b,  nodeToPixel.c,
                         nodeToPixel.d, nodeToPixel.tx, nodeToPixel.ty};
        cairo_set_matrix(cr, &m);
    }
};

}  // namespace engine
