// SPDX-License-Identifier: MIT
// The scale the art is drawn at. Every picture is drawn once at its own size
// and, for screens with more pixels per point, again at twice that size into
// a companion file "<name>@2x.png" beside it. The drawing code does not change
// between the two: its surfaces carry the scale as cairo's device scale, so
// user units stay picture pixels of the 1x image; only code that reads or
// writes pixels directly takes the scale into account.
#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

/// Surface pixels per picture pixel: 1 while the pictures are drawn, 2 while
/// their companions are. Set between passes, never while jobs run.
int artScale();
void setArtScale(int scale);

/// Draws at 1x on this thread while it lives: pictures drawn only to measure
/// the art (how large an item fits) decide the same at every scale.
class MeasureAtOneX {
public:
    MeasureAtOneX();
    ~MeasureAtOneX();
    MeasureAtOneX(const MeasureAtOneX&) = delete;
    MeasureAtOneX& operator=(const MeasureAtOneX&) = delete;

private:
    int m_saved;
};

/// A cleared ARGB32 surface for a picture of `width` x `height` picture
/// pixels at the art scale (its device scale set when above 1).
cairo_surface_t* createArtSurface(int width, int height);

/// The file a picture named `name` is written to at the art scale:
/// "a/b.png" stays at 1x and becomes "a/b@2x.png" at 2x.
std::string scaledName(const std::string& name);

}  // namespace assetgen
