// SPDX-License-Identifier: MIT
// Whole-pixel copies of image surfaces onto an image target, straight through
// pixman (the compositor underneath cairo) without cairo's per-call set-up.
// Engine internal: sprites use it for upright, unscaled drawing, particle
// textures for upright particles (tinted through their alpha).
//
// Each source surface gets a drawing plan, made once from its alpha: bands of
// rows split into an opaque interior (copied with SRC, a plain copy) and the
// translucent edges within the visible extent (OVER); fully transparent
// margins are not touched at all.
#pragma once

#include <cairo.h>
#include <pixman.h>

#include <cstdint>

namespace engine {
namespace pixelblit {

/// A box of whole pixels, x0 <= x < x1, y0 <= y < y1.
struct Box {
    int x0, y0, x1, y1;
};

/// The target of a cairo context and its clip as whole target pixels, learnt
/// once for many drawings between which the clip does not change.
class Target {
public:
    static constexpr int kMostClips = 8;
    /// Looks at `cr`'s target and clip; sets `cr`'s matrix to the identity.
    explicit Target(cairo_t* cr);
    /// False when this path cannot draw onto it (a clip that is not whole
    /// pixels, a target that is not a plain image surface).
    bool usable() const { return m_usable; }

private:
    friend bool draw(const Target&, cairo_surface_t*, cairo_surface_t*, int, int, int, int, int, int, double,
                     cairo_operator_t);
    friend bool drawTinted(const Target&, cairo_surface_t*, int, int, double, double, double, double,
                           cairo_operator_t);
    friend bool drawTintedImage(const Target&, cairo_surface_t*, int, int, double, double, double, double,
                                cairo_operator_t);
    friend bool drawTintedTransformed(const Target&, cairo_surface_t*, const cairo_matrix_t&, double, double,
                                      double, double, cairo_operator_t);
    friend bool drawTintedImageTransformed(const Target&, cairo_surface_t*, const cairo_matrix_t&, double,
                                           double, double, double, cairo_operator_t);
    friend bool drawScaled(cairo_t*, cairo_surface_t*, cairo_surface_t*, double, double, double, double);
    friend bool drawAffine(const Target&, cairo_surface_t*, const Box&, const cairo_matrix_t&, uint8_t,
                           uint8_t, uint8_t, uint8_t, bool, cairo_operator_t);
    friend bool drawTintedOverBackdrop(const Target&, cairo_surface_t*, int, int, double, double, double,
                                       double, cairo_operator_t, const Box&);
    friend bool drawTintedImageOverBackdrop(const Target&, cairo_surface_t*, int, int, double, double, double,
                                            double, cairo_operator_t, const Box&);
    friend bool inBackdropPass(const Target&);
    friend void restoreStale(const Target&, const Box*, int);
    friend void restoreBox(const Target&, const Box&);
    friend void findLoneBoxes(const Target&, const Box*, int, uint8_t*);
    friend bool wholeInFrame(const Target&, const Box&, Box&);
    cairo_surface_t* m_surface = nullptr;
    pixman_image_t* m_image = nullptr;
    Box m_clips[kMostClips]{};
    int m_clipCount = 0;
    bool m_usable = false;
};

/// Draws the `w` x `h` pixels of `source` at (srcX, srcY) with their top-left
/// at target pixel (x, y), with `op` and `opacity` (0..1), through `cr`'s
/// current clip. `planSource` has the same alpha as `source` (the plan is kept
/// with it; tinted copies share the untinted image's plan). False when this
/// path cannot draw it (other operators, a clip that is not whole pixels, a
/// target that is not a plain image surface): the caller draws with cairo.
bool draw(cairo_t* cr, cairo_surface_t* source, cairo_surface_t* planSource, int x, int y, int w, int h,
          int srcX, int srcY, double opacity, cairo_operator_t op);
/// The same onto a target already looked at.
bool draw(const Target& target, cairo_surface_t* source, cairo_surface_t* planSource, int x, int y, int w,
          int h, int srcX, int srcY, double opacity, cairo_operator_t op);

/// Draws the whole of `source` scaled by (sx, sy) (each 0.5 to 2) with the
/// nearest pixel, no copy made: its top-left corner at target point (tx, ty),
/// OVER at full opacity, through `cr`'s clip. `planSource` has the same alpha
/// as `source`; where its plan knows the pixels opaque they are copied.
/// False when this path cannot draw it: the caller draws otherwise.
bool drawScaled(cairo_t* cr, cairo_surface_t* source, cairo_surface_t* planSource, double sx, double sy,
                double tx, double ty);

/// Draws the colour (red, green, blue at `opacity`, each 0..1) through the
/// A8 surface `alpha` with its top-left at target pixel (x, y), with `op`,
/// through the target's clip: what cairo_mask does with a solid source, with
/// pixman's solid-fill composite.
/// False when this path cannot draw it: the caller draws with cairo.
bool drawTinted(const Target& target, cairo_surface_t* alpha, int x, int y, double red, double green,
                double blue, double opacity, cairo_operator_t op);

/// Draws the ARGB32 `image` with its top-left at target pixel (x, y), each
/// colour times the tint (red, green, blue, each 0..1) and everything times
/// `opacity`, OVER or ADD through the target's clip, in one pass that reads
/// the image and writes the target: what tinting a copy and drawing it makes.
/// False when this path cannot draw it: the caller draws otherwise.
bool drawTintedImage(const Target& target, cairo_surface_t* image, int x, int y, double red, double green,
                     double blue, double opacity, cairo_operator_t op);

/// Draws the colour (red, green, blue at `opacity`) through the A8 surface
/// `alpha` placed by `toTarget` (image pixels to target pixels, turned or
/// scaled), sampled bilinearly, OVER or ADD through the target's clip: what
/// cairo_mask does with a solid source and a bilinear mask.
/// False when this path cannot draw it: the caller draws with cairo.
bool drawTintedTransformed(const Target& target, cairo_surface_t* alpha, const cairo_matrix_t& toTarget,
                           double red, double green, double blue, double opacity, cairo_operator_t op);

/// Draws the ARGB32 `image` placed by `toTarget` (turned or scaled),
/// sampled bilinearly, each colour times the tint and everything times
/// `opacity`, OVER or ADD through the target's clip: what cairo draws from a
/// tinted copy with a bilinear filter, within a step of rounding.
/// False when this path cannot draw it: the caller draws with cairo.
bool drawTintedImageTransformed(const Target& target, cairo_surface_t* image, const cairo_matrix_t& toTarget,
                                double red, double green, double blue, double opacity, cairo_operator_t op);

/// Draws the box `rect` (image pixels) of the ARGB32 `image` placed by
/// `toTarget` (image pixels to target pixels: turned, scaled, mirrored)
/// straight from its pixels, no copy made: with the nearest pixel when
/// `nearest` (what pixman's nearest filter shows), else bilinearly (what its
/// bilinear filter makes of the box, nothing outside it, on the target
/// pixels whose middles fall inside the box); each colour times
/// the tint (red, green, blue bytes), everything times `alpha`, then OVER or
/// DEST_OUT through the target's clip. Opaque runs of the image that a target
/// run sees alone are written without blending; transparent margins are not
/// looked at. False when this path cannot draw it: the caller draws otherwise.
bool drawAffine(const Target& target, cairo_surface_t* image, const Box& rect, const cairo_matrix_t& toTarget,
                uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha, bool nearest, cairo_operator_t op);

/// True when the loops may use the widest vector instructions: the
/// processor has them and setWidePaths() did not forbid them.
bool useWidePaths();

/// Lets the loops use the widest vector instructions the processor has
/// (the default) or only the narrower ones everywhere has; for tests that
/// hold both to the same pixels.
void setWidePaths(bool allowed);
/// The same by the widest registers allowed: 512, 256 or 128 bits.
void setVectorBits(int bits);

/// From now on the drawings of draw() onto `target` wait (their sources kept)
/// until flushDeferred(), which makes them in order, each leaving out the
/// pixels that the opaque interior of a later one replaces anyway: what lies
/// under an opaque picture is not drawn. When `restoreFrom` is given (pixels
/// of the target's size and stride), the first thing drawn is its `boxes`
/// copied in, again only where nothing later covers them. Drawing onto the
/// target in any other way must come after flushDeferred().
void deferOnto(cairo_surface_t* target, const uint8_t* restoreFrom = nullptr, const Box* boxes = nullptr,
               int boxCount = 0);
/// True while drawings wait.
bool deferring();
/// Makes the drawings that wait and stops deferring (nothing when none wait).
void flushDeferred();

/// A pass over the backdrop: the frame `target` equals `backdrop` (pixels of
/// its size and stride) except inside the `stale` boxes, where the last frame
/// drew over it. The next node drawn restores the stale boxes first
/// (restoreStale) but for the boxes it writes whole in one pass from the
/// backdrop: restoring a box and drawing over it with one write a pixel.
/// endBackdropPass() restores whatever is still stale; so does the next
/// beginBackdropPass() or deferOnto().
void beginBackdropPass(cairo_surface_t* target, const uint8_t* backdrop, const Box* stale, int staleCount);
void endBackdropPass();
/// True while a pass over the backdrop is under way onto this target.
bool inBackdropPass(const Target& target);
/// Restores the stale boxes of the pass onto `target` (once; nothing when none
/// is under way) except inside the `whole` boxes, which the caller then writes
/// whole, each with one of the ...OverBackdrop drawings or restoreBox().
void restoreStale(const Target& target, const Box* whole, int wholeCount);
/// Copies the box (clipped to the frame) from the backdrop of the pass.
void restoreBox(const Target& target, const Box& box);
/// Sets lone[i] when boxes[i] lies inside the target and overlaps none of
/// the boxes before it: those can be written whole from the backdrop.
void findLoneBoxes(const Target& target, const Box* boxes, int count, uint8_t* lone);
/// During a pass over the backdrop: draws what drawTinted or drawTintedImage
/// draw (OVER or ADD) and writes every other pixel of `whole` (no earlier
/// drawing of this frame in it, and its stale pixels not restored) from the
/// backdrop. False when it cannot: nothing is written then.
bool drawTintedOverBackdrop(const Target& target, cairo_surface_t* alpha, int x, int y, double red,
                            double green, double blue, double opacity, cairo_operator_t op, const Box& whole);
bool drawTintedImageOverBackdrop(const Target& target, cairo_surface_t* image, int x, int y, double red,
                                 double green, double blue, double opacity, cairo_operator_t op,
                                 const Box& whole);

/// Forgets the plan of `surface` (its pixels changed).
void forgetPlan(cairo_surface_t* surface);
/// Makes the plan of `surface` again for the rows y0 <= y < y1 only (those
/// pixels changed, the rest did not); cheap for a stamp on a large surface.
void replanRows(cairo_surface_t* surface, int y0, int y1);

}  // namespace pixelblit
}  // namespace engine
