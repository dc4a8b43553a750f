// Whole-pixel copies of image surfaces onto an image target, straight through
// pixman (the compositor underneath cairo) without cairo's per-call set-up.
// Engine internal: sprites use it for upright, unscaled drawing.
//
// Each source surface gets a drawing plan, made once from its alpha: bands of
// rows split into an opaque interior (copied with SRC, a plain copy) and the
// translucent edges within the visible extent (OVER); fully transparent
// margins are not touched at all.
#pragma once

#include <cairo.h>

namespace engine {
namespace pixelblit {

/// Draws the `w` x `h` pixels of `source` at (srcX, srcY) with their top-left
/// at target pixel (x, y), with `op` and `opacity` (0..1), through `cr`'s
/// current clip. `planSource` has the same alpha as `source` (the plan is kept
/// with it; tinted copies share the untinted image's plan). False when this
/// path cannot draw it (other operators, a clip that is not whole pixels, a
/// target that is not a plain image surface): the caller draws with cairo.
bool draw(cairo_t* cr, cairo_surface_t* source, cairo_surface_t* planSource, int x, int y, int w, int h, int srcX,
          int srcY, double opacity, cairo_operator_t op);

/// Forgets the plan of `surface` (its pixels changed).
void forgetPlan(cairo_surface_t* surface);

}  // namespace pixelblit
}  // namespace engine
