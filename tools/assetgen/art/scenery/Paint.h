// SPDX-License-Identifier: MIT
// Drawing helpers of the scenery half: image surfaces, colours, soft-outlined
// shapes, gradients, pango text and PNG/JPEG output. Cairo works y-down here;
// tool points given bottom-up by the game are flipped where they are drawn.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/words/Words.h"

namespace assetgen::scenery {

/// A colour with components 0..1.
struct Rgb {
    double r = 0, g = 0, b = 0;
};

/// "#rrggbb" or 0xrrggbb.
Rgb hex(std::uint32_t rgb);
Rgb mix(Rgb a, Rgb b, double t);
Rgb darker(Rgb c, double amount = 0.3);
Rgb lighter(Rgb c, double amount = 0.3);

void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);

/// An ARGB image being drawn; owns its surface and context.
class Image {
public:
    Image(int width, int height);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    cairo_t* cr() const { return m_cr; }
    cairo_surface_t* surface() const { return m_surface; }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    int m_width;
    int m_height;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

/// Where a job writes: the "iPhone/" folder of the output and the list of
/// names written (relative to the output root).
class Output {
public:
    explicit Output(std::filesystem::path imageRoot) : m_imageRoot(std::move(imageRoot)) {}
    /// Writes only the pictures drawn with words that differ from English,
    /// under `imageRoot`, naming them `prefix` + name in the manifest.
    Output(std::filesystem::path imageRoot, std::string prefix)
        : m_imageRoot(std::move(imageRoot)), m_prefix(std::move(prefix)), m_wordedOnly(true) {}
    void png(const Image& image, const std::string& name);
    /// Opaque JPEG (alpha is flattened onto white).
    void jpg(const Image& image, const std::string& name);
    const std::vector<std::string>& written() const { return m_written; }

private:
    std::filesystem::path prepare(const std::string& name);
    /// Whether the picture drawn now is to be written (always in English).
    bool keeps();
    std::filesystem::path m_imageRoot;
    std::string m_prefix = "iPhone/";
    bool m_wordedOnly = false;
    std::vector<std::string> m_written;
};

/// Small deterministic random source (same numbers on every platform).
class Dice {
public:
    explicit Dice(std::uint32_t seed) : m_state(seed * 2654435761u + 12345u) {}
    double next();  // in [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    std::uint32_t m_state;
};

// --- Paths ---
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0);
void heart(cairo_t* cr, double cx, double cy, double size);
/// Four-pointed twinkle.
void sparkle(cairo_t* cr, double cx, double cy, double size);
/// A thick rounded stick from a to b (a capsule) as a path.
void capsule(cairo_t* cr, double ax, double ay, double bx, double by, double radius);

// --- Filling ---
/// Fills the current path with `fill` and strokes a soft darker outline.
void fillOutlined(cairo_t* cr, Rgb fill, double outline = 3.0, double alpha = 1.0);
/// Fills the current path with a vertical gradient and a soft outline.
void fillGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double outline = 3.0);
/// Fills the current path with a horizontal gradient and a soft outline.
void fillGradientH(cairo_t* cr, double x0, double x1, Rgb left, Rgb right, double outline = 3.0);
/// A white glossy highlight over the top part of a rounded rectangle.
void gloss(cairo_t* cr, double x, double y, double w, double h, double r, double alpha = 0.35);
/// A soft drop shadow ellipse.
void softShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.25);
/// Soft glow: radial gradient from colour to transparent.
void glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha);

// --- Text ---
struct TextStyle {
    std::string font = "Quicksand Bold";
    double size = 40;  // pixels
    Rgb fill = {1, 1, 1};
    Rgb outline = {0.4, 0.2, 0.4};
    double outlineWidth = 6;
    double maxWidth = 0;  // wraps when > 0
};
/// Draws text centred on (cx, cy); returns its width.
double text(cairo_t* cr, const std::string& utf8, double cx, double cy, const TextStyle& style);
/// Largest size <= style.size that fits `utf8` into maxWidth on one line.
double fitTextSize(cairo_t* cr, const std::string& utf8, const TextStyle& style, double maxWidth);

// --- Shared looks ---
/// A round, glossy, outlined button face of `size` (diameter) in the image centre.
void roundButton(cairo_t* cr, double size, Rgb colour);
/// A rounded-square button face filling the image.
void squareButton(cairo_t* cr, double w, double h, Rgb colour, double radius = 22);

}  // namespace assetgen::scenery
