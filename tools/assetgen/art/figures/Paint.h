// SPDX-License-Identifier: MIT
// Drawing helpers shared by every figure image: colours, smooth paths, the
// soft-outline fill, and Picture, an image that maps a box of a y-up world
// (the figure's or the close-up's coordinates) onto its pixels.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assetgen::figures {

struct Rgb {
    double r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

struct Pt {
    double x = 0, y = 0;
};

Rgb hex(std::uint32_t rgb);
Rgb mix(Rgb a, Rgb b, double t);
/// Negative amounts darken towards a deep tint of the colour, positive ones lighten towards white.
Rgb shade(Rgb c, double amount);
void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);

/// Converts a width in image pixels into user units under the current transform.
double px(cairo_t* cr, double pixels);
/// Line widths are given for full-size drawing; drawn smaller (a close-up item
/// on the figure, an icon) they thin out more gently than the drawing shrinks.
double detailFactor(cairo_t* cr);
void lineWidthPx(cairo_t* cr, double pixels);

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
/// A soft blob: an ellipse filled with a radial fall-off from `alpha` at the
/// centre to nothing at the rim, through `alpha` x `midFactor` at `midStop`
/// (no middle stop when `midStop` is negative).
void softBlob(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, double alpha,
              double midStop = 0.55, double midFactor = 0.75);
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void polyPath(cairo_t* cr, const std::vector<Pt>& pts, bool closed = true);
/// A smooth curve through the points (Catmull-Rom turned into Bezier segments).
void smoothPath(cairo_t* cr, const std::vector<Pt>& pts, bool closed = true, double tension = 1.0);
/// Left half of a symmetric outline, from top centre down to bottom centre, completed by its mirror image.
std::vector<Pt> mirrorClose(const std::vector<Pt>& leftHalf, double cx);
std::vector<Pt> mirrorX(const std::vector<Pt>& pts, double cx);
/// A tapered stroke along a centre line: one half width per point, round ends.
void limbPath(cairo_t* cr, const std::vector<Pt>& centre, const std::vector<double>& halfWidths);
void starPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points, double turn = 0);
void heartPath(cairo_t* cr, double cx, double cy, double size);

/// Rebuilds the current path with every closed sub-path turning the same way,
/// so overlapping pieces fill as a union under the winding rule.
void normalizeCurrentPath(cairo_t* cr);

/// A group of shapes painted with the soft outline of this art: every shape
/// is stroked first (twice the outline width) and then all are filled, so the
/// group shows one outline around its union and no seams inside.
class ShapeGroup {
public:
    using PathFn = std::function<void(cairo_t*)>;
    void add(PathFn path) { m_paths.push_back(std::move(path)); }
    void paint(cairo_t* cr, Rgb fill, double outlinePx, double alpha = 1.0) const;
    void paintOutlined(cairo_t* cr, Rgb fill, Rgb outline, double outlinePx, double alpha = 1.0) const;
    void clipTo(cairo_t* cr) const;

private:
    std::vector<PathFn> m_paths;
};

/// Fills the current path and strokes a soft darker outline around it; clears the path.
void fillOutlined(cairo_t* cr, Rgb fill, double outlinePx, double alpha = 1.0);
void fillOutlinedWith(cairo_t* cr, Rgb fill, Rgb outline, double outlinePx, double alpha = 1.0);

/// A picture of w x h pixels whose bottom-left pixel corner sits at (x, y) of
/// a y-up world; `cr()` draws in world units.
class Picture {
public:
    Picture(double x, double y, int w, int h);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    Picture(Picture&& o) noexcept : m_surface(o.m_surface), m_cr(o.m_cr), m_w(o.m_w), m_h(o.m_h) {
        o.m_surface = nullptr;
        o.m_cr = nullptr;
    }
    Picture& operator=(Picture&&) = delete;

    cairo_t* cr() const { return m_cr; }
    cairo_surface_t* surface() const { return m_surface; }
    int width() const { return m_w; }
    int height() const { return m_h; }
    void save(const std::filesystem::path& file) const;

private:
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
    int m_w, m_h;
};

/// The girl's legs drawn shorter: a picture of the figure-space box (x, y, w, h) redrawn with
/// everything below the hips squeezed upwards and the feet lifted by kLegLift, so that the feet
/// stand clear of the dress-up room's bench. Above the hips nothing moves. The result keeps the
/// box's bottom-left corner and grows upwards where the lifted part runs out of the box.
constexpr double kLegsTopY = 480, kLegsBottomY = 100, kLegLift = 160;
double shortenedLegY(double y);
int shortenedLegsHeight(double y, int h);
Picture shortenLegs(const Picture& src, double x, double y);

/// Draws `draw` into a scratch copy of the current target (same transform), then paints it
/// onto `cr` bent by a warp: every pixel of the result takes the colour found at
/// `sourceOf(user point)` in the scratch copy. `sourceOf` works in `cr`'s user space and must
/// leave every point at or below `identityBelowY` (user units, y up) where it is.
void paintWarped(cairo_t* cr, const std::function<Pt(Pt)>& sourceOf, double identityBelowY,
                 const std::function<void(cairo_t*)>& draw);

/// Box of the pixels with alpha above `threshold`: x, y, w, h in pixels from the top-left.
struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};
PixelBox opaqueBox(cairo_surface_t* s, int threshold = 8);

/// Draws the opaque part of `src` centred and fitted into the box (x, y, w, h) of `cr`'s user space (y down).
void paintFitted(cairo_t* cr, cairo_surface_t* src, double x, double y, double w, double h,
                 double maxScale = 8.0);

/// Text centred at (cx, cy) in a y-down user space; size in user units.
void drawText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill, Rgb outline,
              double outlineWidth, bool bold = true);

}  // namespace assetgen::figures
