// SPDX-License-Identifier: MIT
#include "tools/assetgen/art/scenery/Paint.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/assetgen/art/ArtScale.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace assetgen::scenery {

// Wraps cairo and Pango in a small painting kit: colour arithmetic, an Image that owns its surface
// and context, path builders, fills, text, finished button looks, and an Output that saves the
// result. A picture is made by building a path, handing it to a fill, which sets the source and
// uses the path up, and at the end passing the Image to Output::png or jpg. The context is the
// shared state: source and line width stay as the last call left them unless a function saves and
// restores them.
Rgb hex(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

// A t of 0 gives a and 1 gives b. It is not clamped, so values outside that range overshoot the
// two colours.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The target is a dark plum instead of black, which keeps shadows warm: white at 0.1 becomes
// (0.915, 0.905, 0.915). A channel already below the target is raised towards it.
Rgb darker(Rgb c, double amount) {
    return mix(c, {0.15, 0.05, 0.15}, amount);
}
Rgb lighter(Rgb c, double amount) {
    return mix(c, {1, 1, 1}, amount);
}

void setColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// --- Image and output ---

Image::Image(int width, int height)
    : m_width(width),
      m_height(height),
      m_surface(createArtSurface(width, height)),
      m_cr(cairo_create(m_surface)) {
    // These settings hold for every stroke on this image unless a caller changes them. Open lines
    // therefore reach half a line width past their end points.
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
}

Image::~Image() {
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

// Runs only once an image is known to be kept, so skipped images leave neither a folder nor an
// entry in m_written. The recorded name is the scaled one with the prefix, while the path on disk
// uses the image root.
std::filesystem::path Output::prepare(const std::string& unscaled) {
    const std::string name = scaledName(unscaled);
    std::filesystem::path path = m_imageRoot / name;
    std::filesystem::create_directories(path.parent_path());
    m_written.push_back(m_prefix + name);
    return path;
}

// takeHadWords is called for every image, before the mode is looked at, and its answer counts only
// when m_wordedOnly is set. Call this once per image, as png and jpg do.
bool Output::keeps() {
    const bool hadWords = takeHadWords();
    return !m_wordedOnly || hadWords;
}

void Output::png(const Image& image, const std::string& name) {
    if (!keeps()) return;
    cairo_surface_flush(image.surface());
    std::filesystem::path path = prepare(name);
    if (cairo_surface_write_to_png(image.surface(), path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path.string());
}

void Output::jpg(const Image& image, const std::string& name) {
    if (!keeps()) return;
    // Cairo may still hold pending drawing, so it must be flushed before the raw pixels are read.
    cairo_surface_flush(image.surface());
    const int w = cairo_image_surface_get_width(image.surface());
    const int h = cairo_image_surface_get_height(image.surface());
    const int stride = cairo_image_surface_get_stride(image.surface());
    const unsigned char* data = cairo_image_surface_get_data(image.surface());
    // The cast comes first so that the product is computed in size_t and not in int.
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by stride, which may be larger than the width in bytes.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = row[x];
            int a = (p >> 24) & 0xff;
            int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;  // premultiplied
            unsigned char* o = &rgb[(static_cast<size_t>(y) * w + x) * 3];
            // JPEG has no alpha, so the pixel is laid over white. The channels are already
            // multiplied by alpha, so adding 255 - a is enough: a = 128 with r = 128 gives 255,
            // and a clear pixel gives pure white. A premultiplied channel is at most a, so the sum
            // stays within 255.
            o[0] = static_cast<unsigned char>(r + (255 - a));
            o[1] = static_cast<unsigned char>(g + (255 - a));
            o[2] = static_cast<unsigned char>(b + (255 - a));
        }
    }
    std::filesystem::path path = prepare(name);
    if (!stbi_write_jpg(path.c_str(), w, h, 3, rgb.data(), 90))
        throw std::runtime_error("cannot write " + path.string());
}

double Dice::next() {
    // A linear congruential step, so the same starting state repeats the same series. The low 8
    // bits, the least random ones, are dropped; with a 32-bit state, dividing the other 24 by 2^24
    // gives 0 up to just below 1.
    m_state = m_state * 1664525u + 1013904223u;
    return (m_state >> 8) / 16777216.0;
}

// --- Paths ---

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is limited to half the shorter side, so corner arcs cannot overlap: a height of
    // 10 turns r = 12 into 5.
    r = std::min({r, w / 2, h / 2});
    // A new sub-path keeps cairo from drawing a line from the current point to the first arc. The
    // arcs then run clockwise from the top right, and cairo joins them with the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A scale of zero would put the context into an error state, hence the lower limit. The
    // restore below brings the matrix back but keeps the path, so a later stroke has an even width
    // all round.
    cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Subtracting a quarter turn puts the first outer point at the top. Five points give ten
        // corners 36 degrees apart, outer and inner in turn.
        double a = turn - M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.45);
    cairo_curve_to(cr, cx - s * 0.9, cy - s * 0.1, cx - s * 0.45, cy - s * 0.75, cx, cy - s * 0.3);
    cairo_curve_to(cr, cx + s * 0.45, cy - s * 0.75, cx + s * 0.9, cy - s * 0.1, cx, cy + s * 0.45);
    cairo_close_path(cr);
}

void sparkle(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - s);
    // Both control points sit at the same spot near the centre, which pulls the side inwards and
    // leaves four thin tips.
    cairo_curve_to(cr, cx + s * 0.12, cy - s * 0.12, cx + s * 0.12, cy - s * 0.12, cx + s, cy);
    cairo_curve_to(cr, cx + s * 0.12, cy + s * 0.12, cx + s * 0.12, cy + s * 0.12, cx, cy + s);
    cairo_curve_to(cr, cx - s * 0.12, cy + s * 0.12, cx - s * 0.12, cy + s * 0.12, cx - s, cy);
    cairo_curve_to(cr, cx - s * 0.12, cy - s * 0.12, cx - s * 0.12, cy - s * 0.12, cx, cy - s);
    cairo_close_path(cr);
}

void capsule(cairo_t* cr, double ax, double ay, double bx, double by, double radius) {
    // The angle of the axis turns both half circles to face outwards. With equal end points atan2
    // gives 0 and the halves form a full circle.
    double a = std::atan2(by - ay, bx - ax);
    cairo_new_sub_path(cr);
    cairo_arc(cr, bx, by, radius, a - M_PI / 2, a + M_PI / 2);
    cairo_arc(cr, ax, ay, radius, a + M_PI / 2, a + 3 * M_PI / 2);
    cairo_close_path(cr);
}

// --- Filling ---

void fillOutlined(cairo_t* cr, Rgb fill, double outline, double alpha) {
    setColour(cr, fill, alpha);
    if (outline > 0) {
        // The path is kept for the stroke, which then clears it. Half of the outline falls outside
        // the shape, so callers need to leave room for it.
        cairo_fill_preserve(cr);
        setColour(cr, darker(fill, 0.45), 0.85 * alpha);
        cairo_set_line_width(cr, outline);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

// y0 and y1 are canvas positions, not fractions of the shape; beyond them cairo keeps the end
// colours. The outline takes a dark shade of the colour midway between the two.
void fillGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double outline) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    if (outline > 0) {
        cairo_fill_preserve(cr);
        setColour(cr, darker(mix(top, bottom, 0.5), 0.45), 0.85);
        cairo_set_line_width(cr, outline);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
    cairo_pattern_destroy(p);
}

void fillGradientH(cairo_t* cr, double x0, double x1, Rgb left, Rgb right, double outline) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, left.r, left.g, left.b);
    cairo_pattern_add_color_stop_rgb(p, 1, right.r, right.g, right.b);
    cairo_set_source(cr, p);
    if (outline > 0) {
        cairo_fill_preserve(cr);
        setColour(cr, darker(mix(left, right, 0.5), 0.45), 0.85);
        cairo_set_line_width(cr, outline);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
    cairo_pattern_destroy(p);
}

void gloss(cairo_t* cr, double x, double y, double w, double h, double r, double alpha) {
    cairo_save(cr);
    // The highlight covers the upper part only. An 84 by 84 area at (6, 5) gets a band from about
    // y 10 to 45, while the fade runs to 47 and is nearly gone at the band's lower edge.
    roundRect(cr, x + w * 0.08, y + h * 0.06, w * 0.84, h * 0.42, r * 0.8);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h * 0.5);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.02);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void softShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Scaling a unit circle stretches the radial fade into an ellipse. rx and ry must not be zero
    // here, as there is no lower limit like the one in ellipse.
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.2, 0.1, 0.2, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.2, 0.1, 0.2, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// Expects an empty path, since cairo_arc would join on to a leftover one. The gradient remains the
// source afterwards, so the next drawing must set its own colour.
void glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// --- Text ---

namespace {

// The size argument replaces any size in the font string and is in canvas units, not points. It is
// separate from style.size so that fitTextSize can try others. The caller owns the layout and must
// unref it.
PangoLayout* makeLayout(cairo_t* cr, const std::string& utf8, const TextStyle& style, double size) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_from_string(style.font.c_str());
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    if (style.maxWidth > 0) {
        pango_layout_set_width(layout, static_cast<int>(style.maxWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    }
    pango_layout_set_text(layout, utf8.c_str(), -1);
    return layout;
}

}  // namespace

double text(cairo_t* cr, const std::string& utf8, double cx, double cy, const TextStyle& style) {
    cairo_save(cr);
    PangoLayout* layout = makeLayout(cr, utf8, style, style.size);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    double x = cx - logical.width / 2.0 - logical.x;
    double y = cy - logical.height / 2.0 - logical.y;
    cairo_move_to(cr, x, y);
    pango_cairo_layout_path(cr, layout);
    if (style.outlineWidth > 0) {
        setColour(cr, style.outline);
        cairo_set_line_width(cr, style.outlineWidth);
        // The outline goes under the fill, so only its outer half stays visible: a width of 6
        // shows as 3.
        cairo_stroke_preserve(cr);
    }
    setColour(cr, style.fill);
    cairo_fill(cr);
    g_object_unref(layout);
    cairo_restore(cr);
    return logical.width;
}

double fitTextSize(cairo_t* cr, const std::string& utf8, const TextStyle& style, double maxWidth) {
    double size = style.size;
    TextStyle single = style;
    // With wrapping on, long text would break into lines and seem to fit, so it is measured as a
    // single line.
    single.maxWidth = 0;
    while (size > 8) {
        PangoLayout* layout = makeLayout(cr, utf8, single, size);
        PangoRectangle logical;
        pango_layout_get_pixel_extents(layout, nullptr, &logical);
        g_object_unref(layout);
        // The outline adds half its width on each side. If nothing fits, the loop ends once the
        // size is 8 or less, so the result can still be too wide.
        if (logical.width + style.outlineWidth <= maxWidth) break;
        size *= 0.94;
    }
    return size;
}

// --- Shared looks ---

void roundButton(cairo_t* cr, double size, Rgb colour) {
    double c = size / 2;
    // For size 96 the centre is 48 and r is 44. The coloured disc has radius 39, which leaves a
    // white ring of 5, and the rim is stroked last over the ring's outer edge.
    double r = size / 2 - 4;
    softShadow(cr, c, c + 4, r + 2, r + 2, 0.3);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    setColour(cr, {1, 1, 1});
    cairo_fill(cr);
    cairo_arc(cr, c, c, r - 5, 0, 2 * M_PI);
    fillGradient(cr, c - r, c + r, lighter(colour, 0.25), darker(colour, 0.12), 2.5);
    // gloss on the upper half
    cairo_save(cr);
    ellipse(cr, c, c - r * 0.42, r * 0.68, r * 0.38);
    // The fade starts at the top of the ellipse, c - 0.8r, and reaches zero at the button's
    // centre, just below the ellipse, so no lower edge shows.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, c - r * 0.8, 0, c);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    setColour(cr, darker(colour, 0.5), 0.8);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void squareButton(cairo_t* cr, double w, double h, Rgb colour, double radius) {
    softShadow(cr, w / 2, h / 2 + 4, w / 2 - 2, h / 2 - 2, 0.3);
    roundRect(cr, 4, 3, w - 8, h - 8, radius);
    setColour(cr, {1, 1, 1});
    cairo_fill(cr);
    // The face is inset by 5 and its radius is 5 smaller, which keeps the white frame even around
    // the corners; radius should thus be at least 5. For 100 by 100 the face spans y 8 to 90,
    // matching the gradient.
    roundRect(cr, 9, 8, w - 18, h - 18, radius - 5);
    fillGradient(cr, 8, h - 10, lighter(colour, 0.25), darker(colour, 0.1), 2.5);
    gloss(cr, 9, 8, w - 18, h - 18, radius - 5, 0.45);
    roundRect(cr, 4, 3, w - 8, h - 8, radius);
    setColour(cr, darker(colour, 0.5), 0.8);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

}  // namespace assetgen::scenery
