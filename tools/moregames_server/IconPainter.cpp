// SPDX-License-Identifier: MIT
#include "IconPainter.h"

#include <cairo.h>

#include <cmath>

namespace {

// Paints a game's icon into an in-memory cairo image and returns it as PNG bytes. paintIcon draws
// the gradient square and its outline in pixels, then moves the origin to the middle and scales by
// the icon size, so that the emblem functions work in fractions of the icon. They fill with the
// colour set before the call; flower alone changes it, for its centre. Colours are split from
// 0xRRGGBB into cairo's 0 to 1 channels: 0xFF9EC4 becomes 255, 158 and 196, each over 255.
void setColour(cairo_t* cr, unsigned rgb, double alpha = 1.0) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                          alpha);
}

// Only the corners are drawn: cairo joins each arc to the next with a straight line, which makes
// the sides. The path is left for the caller to paint.
void roundedSquare(cairo_t* cr, double x, double y, double side, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + side - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + side - radius, y + side - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + side - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Emblems are drawn in a unit box centred on the origin.
void cupcake(cairo_t* cr) {
    cairo_move_to(cr, -0.30, 0.05);
    cairo_line_to(cr, 0.30, 0.05);
    cairo_line_to(cr, 0.22, 0.40);
    cairo_line_to(cr, -0.22, 0.40);
    cairo_close_path(cr);
    cairo_fill(cr);
    // With y pointing down, pi to 2 pi runs over the top. The first arc ends at (0, 0), where the
    // second begins.
    cairo_arc(cr, -0.17, 0.0, 0.17, M_PI, 2 * M_PI);
    cairo_arc(cr, 0.17, 0.0, 0.17, M_PI, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, 0.0, -0.12, 0.22, M_PI, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, 0.0, -0.40, 0.07, 0, 2 * M_PI);
    cairo_fill(cr);
}

void star(cairo_t* cr) {
    for (int i = 0; i < 10; ++i) {
        // Even points lie on the outer radius, odd ones on the inner, 36 degrees apart, starting
        // with a tip straight up.
        double r = (i % 2 == 0) ? 0.42 : 0.18;
        double a = -M_PI / 2 + i * M_PI / 5;
        if (i == 0)
            cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
        else
            cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_fill(cr);
}

void heart(cairo_t* cr) {
    cairo_move_to(cr, 0.0, 0.38);
    cairo_curve_to(cr, -0.55, 0.02, -0.30, -0.45, 0.0, -0.18);
    cairo_curve_to(cr, 0.30, -0.45, 0.55, 0.02, 0.0, 0.38);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void flower(cairo_t* cr, unsigned centreColour) {
    for (int i = 0; i < 5; ++i) {
        double a = -M_PI / 2 + i * 2 * M_PI / 5;
        cairo_arc(cr, 0.22 * std::cos(a), 0.22 * std::sin(a), 0.16, 0, 2 * M_PI);
        // Filling clears the path; otherwise a line would join this petal to the next.
        cairo_fill(cr);
    }
    setColour(cr, centreColour);
    cairo_arc(cr, 0, 0, 0.09, 0, 2 * M_PI);
    cairo_fill(cr);
}

// Called by cairo for each piece of the PNG; closure is the std::string that collects them.
cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string paintIcon(const DemoGame& game, int size) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    const double s = size;

    roundedSquare(cr, s * 0.03, s * 0.03, s * 0.94, s * 0.2);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, s);
    cairo_pattern_add_color_stop_rgb(gradient, 0, ((game.topColour >> 16) & 0xFF) / 255.0,
                                     ((game.topColour >> 8) & 0xFF) / 255.0, (game.topColour & 0xFF) / 255.0);
    cairo_pattern_add_color_stop_rgb(gradient, 1, ((game.bottomColour >> 16) & 0xFF) / 255.0,
                                     ((game.bottomColour >> 8) & 0xFF) / 255.0,
                                     (game.bottomColour & 0xFF) / 255.0);
    cairo_set_source(cr, gradient);
    // Keeps the path, so the stroke below outlines the same square.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gradient);
    setColour(cr, 0xFFFFFF, 0.8);
    cairo_set_line_width(cr, s * 0.03);
    cairo_stroke(cr);

    cairo_save(cr);
    cairo_translate(cr, s / 2, s / 2);
    // One unit is now the whole icon: at size 128 a star tip at 0.42 lies 53.76 pixels from the
    // centre.
    cairo_scale(cr, s, s);
    setColour(cr, 0xFFFFFF, 0.95);
    switch (game.emblem) {
        case Emblem::Cupcake:
            cupcake(cr);
            break;
        case Emblem::Star:
            star(cr);
            break;
        case Emblem::Heart:
            heart(cr);
            break;
        case Emblem::Flower:
            flower(cr, game.bottomColour);
            break;
    }
    cairo_restore(cr);

    std::string png;
    cairo_surface_flush(surface);
    cairo_surface_write_to_png_stream(surface, appendToString, &png);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return png;
}
