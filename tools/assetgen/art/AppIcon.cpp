// SPDX-License-Identifier: MIT
#include "tools/assetgen/art/AppIcon.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace assetgen {

namespace {

/// The part of the figure image that becomes the icon: the head with the
/// crown and the shoulders, a square in the image's pixels.
constexpr double kCropX = 22, kCropY = 0, kCropSide = 176;

void roundedSquare(cairo_t* cr, double x, double y, double side, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + side - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + side - radius, y + side - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + side - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void drawIcon(cairo_t* cr, cairo_surface_t* figure, int size) {
    const double s = size;
    // A small margin keeps the tile off the edge, as desktop icons are.
    const double margin = std::max(1.0, std::round(s / 32));
    const double side = s - 2 * margin;
    roundedSquare(cr, margin, margin, side, side * 0.2);
    cairo_pattern_t* tile = cairo_pattern_create_linear(0, margin, 0, margin + side);
    cairo_pattern_add_color_stop_rgb(tile, 0, 1.0, 0.80, 0.89);
    cairo_pattern_add_color_stop_rgb(tile, 1, 0.93, 0.42, 0.66);
    cairo_set_source(cr, tile);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(tile);
    cairo_save(cr);
    cairo_clip(cr);
    // The figure fills the tile from its top; her shoulders run off its bottom.
    const double scale = side / kCropSide;
    cairo_translate(cr, margin, margin + side * 0.04);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, figure, -kCropX, -kCropY);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
    // A thin darker rim so the tile reads on a light panel.
    roundedSquare(cr, margin + 0.5, margin + 0.5, side - 1, side * 0.2);
    cairo_set_source_rgba(cr, 0.55, 0.15, 0.35, 0.45);
    cairo_set_line_width(cr, std::max(1.0, s / 128));
    cairo_stroke(cr);
}

}  // namespace

void generateAppIcons(const std::filesystem::path& root, Manifest& manifest) {
    const std::filesystem::path source = root / "iPhone" / "home" / "c1.png";
    cairo_surface_t* figure = cairo_image_surface_create_from_png(source.c_str());
    if (cairo_surface_status(figure) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(figure);
        throw std::runtime_error("app icon: cannot read " + source.string());
    }
    std::filesystem::create_directories(root / "icons");
    for (int size : kAppIconSizes) {
        cairo_surface_t* icon = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t* cr = cairo_create(icon);
        drawIcon(cr, figure, size);
        cairo_destroy(cr);
        const std::string name = "icons/salon-" + std::to_string(size) + ".png";
        const cairo_status_t status = cairo_surface_write_to_png(icon, (root / name).c_str());
        cairo_surface_destroy(icon);
        if (status != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(figure);
            throw std::runtime_error("app icon: cannot write " + name);
        }
        manifest.add(name);
    }
    cairo_surface_destroy(figure);
}

}  // namespace assetgen
