// SPDX-License-Identifier: MIT
// Pieces of scenery shared by the backgrounds, the home screen and the map:
// walls, floors, curtains, plants, lamps, racks, skies and trees. All take
// cairo (y-down) coordinates and a scale `s` (1 = drawn for a 640-wide phone).
#pragma once

#include <cairo.h>

#include "tools/assetgen/art/scenery/Paint.h"

namespace assetgen::scenery {

// Lists the drawing functions for walls, floors, furnishings, lights and outdoor pieces, which
// paint straight onto the given context and return nothing. They hold no state between calls, so a
// scene is made by calling them from back to front. Walls, floors and windows are placed by their
// top left corner and size, standing props mostly by the middle of their base, and lamps by the
// point they hang from.
void stripedWall(cairo_t* cr, double x, double y, double w, double h, Rgb a, Rgb b, double stripe);
void tiledWall(cairo_t* cr, double x, double y, double w, double h, Rgb tile, double size);
void floorBoards(cairo_t* cr, double x, double y, double w, double h, Rgb wood, double board);
void checkerFloor(cairo_t* cr, double x, double y, double w, double h, Rgb a, Rgb b, double horizonW);
void curtain(cairo_t* cr, double x, double y, double w, double h, Rgb colour, bool leftSide);
void valance(cairo_t* cr, double x, double y, double w, double h, Rgb colour);
void pottedPlant(cairo_t* cr, double cx, double baseY, double s, Rgb pot);
void window(cairo_t* cr, double x, double y, double w, double h, Rgb frame, bool night);
void spotlightBeam(cairo_t* cr, double x0, double y0, double x1, double y1, double spread, Rgb c,
                   double alpha);
void chandelier(cairo_t* cr, double cx, double y, double s);
void hangingLamp(cairo_t* cr, double cx, double y, double drop, double s, Rgb shade);
void candle(cairo_t* cr, double cx, double baseY, double s);
void towelStack(cairo_t* cr, double cx, double baseY, double s, Rgb a, Rgb b);
void shelf(cairo_t* cr, double x, double y, double w, double s, Rgb wood);
// colours is read from index 0 to count - 1 and is not kept after the call.
void clothesRack(cairo_t* cr, double x, double y, double w, double s, const Rgb* colours, int count);
void suitRack(cairo_t* cr, double x, double y, double w, double s, const Rgb* colours, int count);
void mirrorStand(cairo_t* cr, double cx, double topY, double w, double h, Rgb frame);
// alpha fades the cloud and its shadow together.
void cloud(cairo_t* cr, double cx, double cy, double s, double alpha = 1.0);
void tree(cairo_t* cr, double cx, double baseY, double s, Rgb leaves);
void palm(cairo_t* cr, double baseX, double baseY, double s, bool mirrored);
void flowerBush(cairo_t* cr, double cx, double baseY, double s, Rgb flower);
// Scatters from the origin to (w, h), so translate or clip first to fill another area. The same
// seed gives the same stars.
void starField(cairo_t* cr, double w, double h, int count, std::uint32_t seed);
// lit also changes the layout after the first building, even with the same seed.
void skyline(cairo_t* cr, double w, double baseY, double s, Rgb colour, std::uint32_t seed, bool lit);
void bunting(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, double s);
void fairyLights(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, double s);
void vignette(cairo_t* cr, double w, double h, double alpha);

}  // namespace assetgen::scenery
