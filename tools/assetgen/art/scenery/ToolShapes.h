// SPDX-License-Identifier: MIT
// Helpers for drawing the station tools. A tool's working point is given by
// the game bottom-up (its tool point); `TipFrame` turns the drawing so that it
// starts at that point and runs along the tool's axis.
#pragma once

#include <cairo.h>

#include <cmath>

#include "tools/assetgen/art/scenery/Paint.h"

namespace assetgen::scenery {

/// Cairo y of a bottom-up y in an image of height h.
inline double flipY(double h, double yUp) {
    return h - yUp;
}

/// While alive, local x runs across the tool and local y from the tip (0)
/// towards the tail (length()).
class TipFrame {
public:
    TipFrame(cairo_t* cr, double tipX, double tipY, double tailX, double tailY) : m_cr(cr) {
        double dx = tailX - tipX, dy = tailY - tipY;
        m_length = std::hypot(dx, dy);
        cairo_save(cr);
        cairo_translate(cr, tipX, tipY);
        cairo_rotate(cr, std::atan2(dy, dx) - M_PI / 2);
    }
    ~TipFrame() { cairo_restore(m_cr); }
    TipFrame(const TipFrame&) = delete;
    TipFrame& operator=(const TipFrame&) = delete;
    double length() const { return m_length; }

private:
    cairo_t* m_cr;
    double m_length;
};

/// A band across the tool from y0 to y1 (local), half-width hw, rounded ends.
inline void band(cairo_t* cr, double y0, double y1, double hw, Rgb c, double radius = 3,
                 double outline = 2.5) {
    roundRect(cr, -hw, y0, hw * 2, y1 - y0, radius);
    fillGradientH(cr, -hw, hw, lighter(c, 0.3), darker(c, 0.15), outline);
}

/// A soft dome of brush hair from the tip (y 0) to y1, widest at `hw`.
inline void bristleDome(cairo_t* cr, double y1, double hw, Rgb c) {
    cairo_move_to(cr, -hw * 0.75, y1);
    cairo_curve_to(cr, -hw * 1.05, y1 * 0.45, -hw * 0.6, 0, 0, 0);
    cairo_curve_to(cr, hw * 0.6, 0, hw * 1.05, y1 * 0.45, hw * 0.75, y1);
    cairo_close_path(cr);
    fillGradientH(cr, -hw, hw, lighter(c, 0.35), darker(c, 0.1), 2.5);
    cairo_set_line_width(cr, 1);
    setColour(cr, darker(c, 0.3), 0.5);
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, i * hw * 0.25, y1 * 0.25 + std::abs(i) * 2);
        cairo_line_to(cr, i * hw * 0.3, y1 - 2);
        cairo_stroke(cr);
    }
}

}  // namespace assetgen::scenery
