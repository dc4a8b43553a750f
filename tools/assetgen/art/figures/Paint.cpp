// SPDX-License-Identifier: MIT
#include "tools/assetgen/art/figures/Paint.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/assetgen/art/ArtScale.h"

namespace assetgen::figures {

// Takes 0xRRGGBB and ignores bits above the low 24. For 0xd8ecff the channels are 216, 236 and
// 255, giving about 0.847, 0.925 and 1.0.
Rgb hex(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

// Linear blend: t = 0 gives a and t = 1 gives b. t is not clamped, so values outside 0 to 1
// extrapolate.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The sign picks the target: 0 or more blends towards white, below 0 towards the deep tint. White
// at -0.45 has a red target of 0.41, so its red becomes 1 - 0.45 * 0.59, about 0.73.
Rgb shade(Rgb c, double amount) {
    if (amount >= 0) return mix(c, Rgb{1, 1, 1}, amount);
    // Darken towards a deeper, slightly purple tint so outlines stay soft and warm.
    Rgb deep{c.r * 0.35 + 0.06, c.g * 0.25 + 0.02, c.b * 0.35 + 0.08};
    return mix(c, deep, -amount);
}

void setColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Measures a horizontal device vector in user units. Only the distance matters, so translation and
// rotation drop out. Under a scale of 0.72, one pixel is about 1.39 units.
double px(cairo_t* cr, double pixels) {
    double dx = pixels, dy = 0;
    cairo_device_to_user_distance(cr, &dx, &dy);
    return std::hypot(dx, dy);
}

// Lets lines thin more slowly than the drawing shrinks. At 0.5 pixels per unit the factor is about
// 0.73 rather than 0.5, and below 0.3 it stays at about 0.58. Above 1 it grows in step with the
// scale, so enlarged art keeps its line proportions.
double detailFactor(cairo_t* cr) {
    const double k = 1.0 / px(cr, 1.0);  // pixels per user unit
    return std::pow(std::clamp(k, 0.3, 1.0), 0.45) * std::max(1.0, k);
}

// The width is worked out from the current matrix, so call this after the transforms the stroke
// will use. At scales of 1 or more, the factor and px() cancel, leaving a width of `pixels` user
// units.
void lineWidthPx(cairo_t* cr, double pixels) {
    cairo_set_line_width(cr, px(cr, pixels * detailFactor(cr)));
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero radius would make the scale below non-invertible and put the context into an error
    // state, so such an ellipse adds nothing.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // The path survives the restore but the stretched matrix does not, so a later stroke has an
    // even width round the ellipse.
    cairo_restore(cr);
}

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so opposite corners cannot overlap: a 10 by 4 box
    // asked for r = 3 gets 2. The straight sides come from cairo joining one arc to the next.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

// Appends to the current path instead of replacing it, so several shapes can be gathered before
// one fill or clip.
void polyPath(cairo_t* cr, const std::vector<Pt>& pts, bool closed) {
    if (pts.empty()) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    if (closed) cairo_close_path(cr);
}

// Runs a Catmull-Rom style curve through the points, as cubic Béziers. Tension 1 gives the usual
// one-sixth handles, smaller values flatten the curve, and 0 gives straight sides. With fewer than
// three points it falls back to polyPath.
void smoothPath(cairo_t* cr, const std::vector<Pt>& pts, bool closed, double tension) {
    const size_t n = pts.size();
    if (n < 3) {
        polyPath(cr, pts, closed);
        return;
    }
    // Neighbour lookup past the ends: a closed curve wraps, so -1 is the last point, and the
    // second addition of n keeps the remainder from being negative. An open curve repeats its end
    // point instead.
    auto at = [&](long i) -> const Pt& {
        if (closed)
            return pts[static_cast<size_t>((i % static_cast<long>(n) + static_cast<long>(n)) %
                                           static_cast<long>(n))];
        return pts[static_cast<size_t>(std::clamp(i, 0L, static_cast<long>(n) - 1))];
    };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    // A closed curve needs one more segment, from the last point back to the first.
    const long segments = closed ? static_cast<long>(n) : static_cast<long>(n) - 1;
    const double k = tension / 6.0;
    for (long i = 0; i < segments; ++i) {
        const Pt& p0 = at(i - 1);
        const Pt& p1 = at(i);
        const Pt& p2 = at(i + 1);
        const Pt& p3 = at(i + 2);
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) * k, p1.y + (p2.y - p0.y) * k, p2.x - (p3.x - p1.x) * k,
                       p2.y - (p3.y - p1.y) * k, p2.x, p2.y);
    }
    if (closed) cairo_close_path(cr);
}

// Turns half an outline into a whole one by walking back up the mirrored side. Five points give
// eight, because indices 3, 2 and 1 are reflected. The list must hold at least one point, since
// the loop starts from size() - 1.
std::vector<Pt> mirrorClose(const std::vector<Pt>& leftHalf, double cx) {
    std::vector<Pt> out = leftHalf;
    // Skip the two ends, which lie on the centre line.
    for (size_t i = leftHalf.size() - 1; i-- > 1;) out.push_back({2 * cx - leftHalf[i].x, leftHalf[i].y});
    return out;
}

// Keeps the point order, so the mirrored outline winds the opposite way to its source.
std::vector<Pt> mirrorX(const std::vector<Pt>& pts, double cx) {
    std::vector<Pt> out;
    out.reserve(pts.size());
    for (const Pt& p : pts) out.push_back({2 * cx - p.x, p.y});
    return out;
}

// Builds a limb's closed outline from a centre line and half-widths: out along one side, round the
// end, back along the other side and round the start. hw needs an entry for each point of c. Fewer
// than two points draw nothing, as there is no direction to offset from.
void limbPath(cairo_t* cr, const std::vector<Pt>& c, const std::vector<double>& hw) {
    const size_t n = c.size();
    if (n < 2) return;
    std::vector<Pt> left, right;
    for (size_t i = 0; i < n; ++i) {
        // The direction at a point comes from its two neighbours, which mitres the bend. The end
        // points stand in for their own missing neighbour.
        const Pt a = c[i > 0 ? i - 1 : 0];
        const Pt b = c[i + 1 < n ? i + 1 : n - 1];
        double dx = b.x - a.x, dy = b.y - a.y;
        const double len = std::hypot(dx, dy);
        // If both neighbours coincide, the direction stays zero and the two sides meet on the
        // centre line there, instead of dividing by zero.
        if (len > 0) dx /= len, dy /= len;
        left.push_back({c[i].x - dy * hw[i], c[i].y + dx * hw[i]});
        right.push_back({c[i].x + dy * hw[i], c[i].y - dx * hw[i]});
    }
    std::vector<Pt> outline = left;
    // Round end cap at the last point.
    {
        const Pt e = c[n - 1];
        const double a0 = std::atan2(left[n - 1].y - e.y, left[n - 1].x - e.x);
        // Five points at 30 degree steps. The half circle's two ends are already side points, so s
        // skips 0 and 6. Turning by negative angles from the left side passes through the limb's
        // forward direction, which puts the cap outside the limb.
        for (int s = 1; s < 6; ++s) {
            const double a = a0 - M_PI * s / 6;
            outline.push_back({e.x + std::cos(a) * hw[n - 1], e.y + std::sin(a) * hw[n - 1]});
        }
    }
    for (size_t i = n; i-- > 0;) outline.push_back(right[i]);
    {
        const Pt e = c[0];
        const double a0 = std::atan2(right[0].y - e.y, right[0].x - e.x);
        // The same sweep, started from the right side, passes through the backward direction and
        // so bulges away from the limb's start.
        for (int s = 1; s < 6; ++s) {
            const double a = a0 - M_PI * s / 6;
            outline.push_back({e.x + std::cos(a) * hw[0], e.y + std::sin(a) * hw[0]});
        }
    }
    smoothPath(cr, outline, true, 0.6);
}

// Alternates outer and inner radii over points * 2 corners. A five-pointed star has corners 36
// degrees apart, and with turn = 0 the first tip points up in a y-up picture.
void starPath(cairo_t* cr, double cx, double cy, double ro, double ri, int points, double turn) {
    std::vector<Pt> p;
    for (int i = 0; i < points * 2; ++i) {
        const double a = M_PI / 2 + turn + M_PI * i / points;
        const double r = (i % 2 == 0) ? ro : ri;
        p.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    polyPath(cr, p, true);
}

void heartPath(cairo_t* cr, double cx, double cy, double s) {
    // y-up heart: lobes on top, point at the bottom.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - s * 0.95);
    cairo_curve_to(cr, cx - s * 0.35, cy - s * 0.6, cx - s * 1.05, cy - s * 0.15, cx - s * 1.0,
                   cy + s * 0.35);
    cairo_curve_to(cr, cx - s * 0.95, cy + s * 0.85, cx - s * 0.25, cy + s * 0.95, cx, cy + s * 0.45);
    cairo_curve_to(cr, cx + s * 0.25, cy + s * 0.95, cx + s * 0.95, cy + s * 0.85, cx + s * 1.0,
                   cy + s * 0.35);
    cairo_curve_to(cr, cx + s * 1.05, cy - s * 0.15, cx + s * 0.35, cy - s * 0.6, cx, cy - s * 0.95);
    cairo_close_path(cr);
}

// Rebuilds the current path with its subpaths all wound the same way, so overlapping shapes add up
// under the winding rule instead of cancelling. Curves become line segments, open subpaths are
// closed, and a hole drawn by reversing its direction is filled in.
void normalizeCurrentPath(cairo_t* cr) {
    // The copy has to be taken before the path is cleared, as the new path is built from it.
    cairo_path_t* flat = cairo_copy_path_flat(cr);
    cairo_new_path(cr);
    std::vector<Pt> pts;
    auto flush = [&] {
        // Drops subpaths that enclose nothing. That includes the lone move-to cairo places after a
        // close-path.
        if (pts.size() >= 3) {
            double area = 0;
            for (size_t i = 0; i < pts.size(); ++i) {
                const Pt& a = pts[i];
                const Pt& b = pts[(i + 1) % pts.size()];
                // Shoelace sum, twice the signed area. Just its sign is used, to tell the winding
                // direction.
                area += a.x * b.y - b.x * a.y;
            }
            if (area < 0) std::reverse(pts.begin(), pts.end());
            polyPath(cr, pts, true);
        }
        pts.clear();
    };
    for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
        const cairo_path_data_t* d = &flat->data[i];
        switch (d->header.type) {
            case CAIRO_PATH_MOVE_TO:
                flush();
                pts.push_back({d[1].point.x, d[1].point.y});
                break;
            case CAIRO_PATH_LINE_TO:
                pts.push_back({d[1].point.x, d[1].point.y});
                break;
            case CAIRO_PATH_CLOSE_PATH:
                flush();
                break;
            default:
                break;
        }
    }
    flush();
    cairo_path_destroy(flat);
}

void ShapeGroup::paint(cairo_t* cr, Rgb fill, double outlinePx, double alpha) const {
    paintOutlined(cr, fill, shade(fill, -0.45), outlinePx, alpha);
}

// Strokes the outlines first, then lays the fills over them, so lines where shapes overlap
// disappear and the group reads as one silhouette.
void ShapeGroup::paintOutlined(cairo_t* cr, Rgb fill, Rgb outline, double outlinePx, double alpha) const {
    cairo_save(cr);
    // Draws the group opaque off to the side and fades it once at the end. Fading each shape
    // separately would let the overlaps and the hidden outlines show through.
    if (alpha < 1.0) cairo_push_group(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (outlinePx > 0) {
        setColor(cr, outline);
        // Doubled because the fill covers the inner half of the stroke: an outline of 3 is stroked
        // at 6 and leaves 3 outside the edge.
        lineWidthPx(cr, outlinePx * 2);
        for (const auto& p : m_paths) {
            cairo_new_path(cr);
            p(cr);
            cairo_stroke(cr);
        }
    }
    setColor(cr, fill);
    for (const auto& p : m_paths) {
        cairo_new_path(cr);
        p(cr);
        normalizeCurrentPath(cr);
        cairo_fill(cr);
    }
    if (alpha < 1.0) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
}

// Narrows the clip on the caller's own context, with no save or restore here, so the caller must
// bracket it. The shapes are gathered in one path, so each path function has to append and not
// start a new path. An empty group clips everything away.
void ShapeGroup::clipTo(cairo_t* cr) const {
    // A union clip: paint the shapes into a mask group.
    cairo_new_path(cr);
    for (const auto& p : m_paths) p(cr);
    normalizeCurrentPath(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr);
}

void fillOutlined(cairo_t* cr, Rgb fill, double outlinePx, double alpha) {
    fillOutlinedWith(cr, fill, shade(fill, -0.45), outlinePx, alpha);
}

// Consumes the current path. The stroke is centred on the edge and painted over the fill, so half
// its width lies inside the shape, unlike in ShapeGroup.
void fillOutlinedWith(cairo_t* cr, Rgb fill, Rgb outline, double outlinePx, double alpha) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // An even-odd path is left as it is, because its holes do not depend on direction and its
    // curves can stay curves.
    if (cairo_get_fill_rule(cr) == CAIRO_FILL_RULE_WINDING) normalizeCurrentPath(cr);
    setColor(cr, fill, alpha);
    cairo_fill_preserve(cr);
    if (outlinePx > 0) {
        setColor(cr, outline, alpha);
        lineWidthPx(cr, outlinePx);
        cairo_stroke(cr);
    }
    // Needed when there is no outline, since the fill preserved the path and it would leak into
    // the next drawing.
    cairo_new_path(cr);
    cairo_restore(cr);
}

Picture::Picture(double x, double y, int w, int h) : m_w(w), m_h(h) {
    m_surface = createArtSurface(w, h);
    m_cr = cairo_create(m_surface);
    // Makes user space y-up with (x, y) at the bottom left: a point lands at device (ux - x, h + y
    // - uy). So y maps to the bottom edge and y + h to row 0. The translation has to come before
    // the flip.
    cairo_translate(m_cr, -x, h + y);
    cairo_scale(m_cr, 1, -1);
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
}

// Leaves heights from kLegsTopY up alone, lifts those below kLegsBottomY by kLegLift, and squeezes
// the stretch between linearly. The pieces meet at both limits, so nothing tears. The lift must be
// smaller than that stretch, or the order of points would be lost.
double shortenedLegY(double y) {
    if (y >= kLegsTopY) return y;
    if (y < kLegsBottomY) return y + kLegLift;
    return kLegsBottomY + kLegLift +
           (y - kLegsBottomY) * (kLegsTopY - kLegsBottomY - kLegLift) / (kLegsTopY - kLegsBottomY);
}

namespace {
// The inverse of shortenedLegY, used to find which source height an output row shows.
double legSourceY(double y) {
    if (y >= kLegsTopY) return y;
    if (y < kLegsBottomY + kLegLift) return y - kLegLift;
    return kLegsBottomY +
           (y - kLegsBottomY - kLegLift) * (kLegsTopY - kLegsBottomY) / (kLegsTopY - kLegsBottomY - kLegLift);
}
}  // namespace

// Draws off screen, then bends the result. sourceOf works backwards, from an output point to the
// point it should show, so each output pixel gets a value and no gaps open. Points at or below
// identityBelowY are copied unchanged. The target must be an image surface.
void paintWarped(cairo_t* cr, const std::function<Pt(Pt)>& sourceOf, double identityBelowY,
                 const std::function<void(cairo_t*)>& draw) {
    cairo_surface_t* target = cairo_get_target(cr);
    const int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
    // The target's pixels, whatever its device scale: `m` maps user space to
    // them, `userMatrix` to the scaled device space drawing happens in.
    double scaleX = 1, scaleY = 1;
    cairo_surface_get_device_scale(target, &scaleX, &scaleY);
    cairo_matrix_t userMatrix, m, toPixels;
    cairo_get_matrix(cr, &userMatrix);
    cairo_matrix_init_scale(&toPixels, scaleX, scaleY);
    // cairo applies the left matrix first, so m goes from user space to device space and then to
    // surface pixels.
    cairo_matrix_multiply(&m, &userMatrix, &toPixels);
    cairo_surface_t* src = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_set_device_scale(src, scaleX, scaleY);
    cairo_t* sc = cairo_create(src);
    cairo_set_matrix(sc, &userMatrix);
    cairo_set_line_join(sc, cairo_get_line_join(cr));
    cairo_set_line_cap(sc, cairo_get_line_cap(cr));
    draw(sc);
    cairo_destroy(sc);
    // Pending drawing has to reach memory before the bytes are read directly.
    cairo_surface_flush(src);
    cairo_surface_t* dst = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_set_device_scale(dst, scaleX, scaleY);
    const unsigned char* in = cairo_image_surface_get_data(src);
    unsigned char* out = cairo_image_surface_get_data(dst);
    const int stride = cairo_image_surface_get_stride(src);
    cairo_matrix_t inv = m;
    cairo_matrix_invert(&inv);
    static const unsigned char kClear[4] = {0, 0, 0, 0};
    auto texel = [&](int x, int y) -> const unsigned char* {
        if (x < 0 || y < 0 || x >= w || y >= h) return kClear;
        return in + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4;
    };
    for (int r = 0; r < h; ++r) {
        unsigned char* orow = out + static_cast<size_t>(r) * stride;
        // Device to user is affine: step along the row instead of transforming every pixel.
        double rowX = 0.5, rowY = r + 0.5;
        cairo_matrix_transform_point(&inv, &rowX, &rowY);
        for (int c = 0; c < w; ++c) {
            const double ux = rowX + inv.xx * c, uy = rowY + inv.yx * c;
            if (uy <= identityBelowY) {
                std::copy_n(in + static_cast<size_t>(r) * stride + static_cast<size_t>(c) * 4, 4,
                            orow + c * 4);
                continue;
            }
            const Pt s = sourceOf({ux, uy});
            double dx = s.x, dy = s.y;
            cairo_matrix_transform_point(&m, &dx, &dy);
            // Back from centres to indices: 10.5 becomes 10 with fraction 0, so a point on a pixel
            // centre takes that pixel unblended.
            dx -= 0.5, dy -= 0.5;
            const int x0 = static_cast<int>(std::floor(dx)), y0 = static_cast<int>(std::floor(dy));
            const double fx = dx - x0, fy = dy - y0;
            const unsigned char *a = texel(x0, y0), *b = texel(x0 + 1, y0), *d = texel(x0, y0 + 1),
                                *e = texel(x0 + 1, y0 + 1);
            // Most of a picture is clear: nothing to mix there.
            if ((a[3] | b[3] | d[3] | e[3]) == 0) {
                std::fill_n(orow + c * 4, 4, 0);
                continue;
            }
            // ARGB32 colour is premultiplied by alpha, so the four bytes can be mixed
            // independently without dark fringes at soft edges.
            for (int ch = 0; ch < 4; ++ch) {
                const double v =
                    (a[ch] * (1 - fx) + b[ch] * fx) * (1 - fy) + (d[ch] * (1 - fx) + e[ch] * fx) * fy;
                orow[c * 4 + ch] = static_cast<unsigned char>(std::min(255.0, v + 0.5));
            }
        }
    }
    cairo_surface_mark_dirty(dst);
    cairo_surface_destroy(src);
    cairo_save(cr);
    // The warped image is already in surface pixels, so it is painted without the user matrix. The
    // caller's clip still applies here, though it was not used in the off-screen drawing.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, dst, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(dst);
}

// A picture whose top lies in or below the legs moves up and needs extra rows; one reaching
// kLegsTopY or higher keeps its height. The result is never less than h.
int shortenedLegsHeight(double y, int h) {
    return std::max(h, static_cast<int>(std::ceil(shortenedLegY(y + h) - y)));
}

// Redraws a finished picture with shortened legs, keeping (x, y) as its bottom left corner in
// figure coordinates. Each output row is an average of the source rows that squeeze into it.
Picture shortenLegs(const Picture& src, double x, double y) {
    const int w = src.width(), h = src.height(), outH = shortenedLegsHeight(y, h);
    Picture out(x, y, w, outH);
    // Rows are surface rows: `scale` of them to a picture pixel.
    const int scale = cairo_image_surface_get_height(src.surface()) / h;
    cairo_surface_flush(src.surface());
    const unsigned char* in = cairo_image_surface_get_data(src.surface());
    const int inStride = cairo_image_surface_get_stride(src.surface());
    cairo_surface_t* os = out.surface();
    cairo_surface_flush(os);
    unsigned char* o = cairo_image_surface_get_data(os);
    const int oStride = cairo_image_surface_get_stride(os);
    std::vector<double> acc(static_cast<size_t>(w) * scale * 4);
    for (int r = 0; r < outH * scale; ++r) {
        // The output row spans figure y [top - 1, top]; the source rows under it are box-filtered.
        const double top = y + outH - static_cast<double>(r) / scale, step = 1.0 / scale;
        // Both limits count source rows down from the top. Where the legs are squeezed they span
        // more than one row; elsewhere they span exactly one.
        const double s0 = ((y + h) - legSourceY(top)) * scale,
                     s1 = ((y + h) - legSourceY(top - step)) * scale;
        const double a = std::max(0.0, s0), b = std::min(static_cast<double>(h) * scale, s1);
        if (b <= a) continue;
        std::fill(acc.begin(), acc.end(), 0.0);
        for (int sr = static_cast<int>(std::floor(a)); sr < b; ++sr) {
            // The share of source row sr that falls within the span. For a span of 3.5 to 5, row 3
            // weighs 0.5 and row 4 weighs 1, and the sum is divided by 1.5.
            const double wgt = std::min(b, sr + 1.0) - std::max(a, static_cast<double>(sr));
            if (wgt <= 0) continue;
            const unsigned char* row = in + static_cast<size_t>(sr) * inStride;
            for (size_t i = 0; i < acc.size(); ++i) acc[i] += wgt * row[i];
        }
        // Divides by the unclipped span, so a row hanging partly over the source's edge fades out
        // instead of being stretched to full strength.
        const double norm = 1.0 / (s1 - s0);
        unsigned char* orow = o + static_cast<size_t>(r) * oStride;
        for (size_t i = 0; i < acc.size(); ++i)
            orow[i] = static_cast<unsigned char>(std::clamp(std::lround(acc[i] * norm), 0L, 255L));
    }
    cairo_surface_mark_dirty(os);
    return out;
}

Picture::~Picture() {
    if (m_cr) cairo_destroy(m_cr);
    if (m_surface) cairo_surface_destroy(m_surface);
}

// Writes beside the given path under the name scaledName() makes from it, not necessarily under
// the given name. A failed write throws.
void Picture::save(const std::filesystem::path& file) const {
    cairo_surface_flush(m_surface);
    const std::filesystem::path scaled = file.parent_path() / scaledName(file.filename().string());
    if (cairo_surface_write_to_png(m_surface, scaled.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + scaled.string());
}

// Bounds the pixels whose alpha exceeds the threshold, or returns an empty box if there are none.
// Reading alpha as the top byte of a 32-bit word relies on the ARGB32 format.
PixelBox opaqueBox(cairo_surface_t* s, int threshold) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            if (static_cast<int>(row[x] >> 24) > threshold) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) return {};
    // In picture pixels: the box of the picture pixels that hold an opaque surface pixel.
    double sx = 1, sy = 1;
    cairo_surface_get_device_scale(s, &sx, &sy);
    if (sx == 1 && sy == 1) return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    // One factor serves both axes, so the device scale should be a whole number and equal in x and
    // y. At scale 2, surface columns 5 to 8 become picture columns 2 to 4, a width of 3.
    const int k = static_cast<int>(sx);
    x0 /= k, y0 /= k, x1 /= k, y1 /= k;
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Trims src to its opaque box, then scales it evenly and centres it in the given rectangle. A 50
// by 100 box in a 200 by 100 space with maxScale 3 gets min(4, 1, 3) = 1 and starts 75 in from the
// left. A blank source draws nothing. The image comes out upright in a y-down context.
void paintFitted(cairo_t* cr, cairo_surface_t* src, double x, double y, double w, double h, double maxScale) {
    const PixelBox b = opaqueBox(src);
    if (b.empty()) return;
    const double s = std::min({w / b.w, h / b.h, maxScale});
    cairo_save(cr);
    cairo_translate(cr, x + (w - b.w * s) / 2, y + (h - b.h * s) / 2);
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, src, -b.x, -b.y);
    // The filter belongs to the source pattern, so it has to be set after the source is.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_rectangle(cr, 0, 0, b.w, b.h);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Centres the text's logical box, not its ink, on (cx, cy), so the baseline does not shift with
// the letters used. Expects a y-down context. size and outlineWidth are in user units.
void drawText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill, Rgb outline,
              double outlineWidth, bool bold) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font =
        pango_font_description_from_string(bold ? "Quicksand Bold" : "Quicksand Medium");
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, text.c_str(), -1);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    cairo_save(cr);
    cairo_move_to(cr, cx - logical.width / 2.0, cy - logical.height / 2.0);
    pango_cairo_layout_path(cr, layout);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (outlineWidth > 0) {
        setColor(cr, outline);
        // Doubled because the fill then covers the inner half, leaving outlineWidth showing
        // outside the letters.
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
    pango_font_description_free(font);
    g_object_unref(layout);
}

// A glow that fades to nothing at the rim, drawn as a unit circle stretched to rx by ry. A
// negative midStop leaves the fade straight. With alpha 0.8, midStop 0.5 and midFactor 0.5, the
// opacity halfway out is 0.4.
void softBlob(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, double alpha, double midStop,
              double midFactor) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    if (midStop >= 0) cairo_pattern_add_color_stop_rgba(g, midStop, c.r, c.g, c.b, alpha * midFactor);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

}  // namespace assetgen::figures
