// SPDX-License-Identifier: MIT
// The fabrics of every garment, the girls' dresses and the men's clothes alike:
// one set of patterns, each laid over a garment's box at the size of its repeat.
// A garment clips to its own outline before its fabric is painted.
#pragma once

#include <cairo.h>

#include "tools/assetgen/art/figures/Paint.h"

namespace assetgen::figures::fabric {

enum class Pattern {
    Plain,
    Dots,
    Stripes,
    Check,
    Flowers,
    Stars,
    Hearts,
    Glitter,
    Ombre,
    Rainbow,
    Argyle,
    Pinstripe
};

/// Where a fabric lies and how large its pattern is drawn.
struct Weave {
    double x0, y0, x1, y1;  ///< the garment's box (figure space, y up)
    double repeat;          ///< the distance from one mark or stripe to the next
    double mark;            ///< the size of one mark (a dot's radius, a flower's petal)
    bool stripesDown;       ///< stripes run down the garment (a shirt) or across it (a dress)
    double waistY = 0;      ///< where a fade or a rainbow starts (for a dress, its waist)
    double hemY = 0;        ///< where it ends (a dress's hem)
};

/// Paints `p` in the accent colour over the weave's box; `seed` places the scattered marks.
void paint(cairo_t* cr, Pattern p, Rgb accent, const Weave& w, int seed);

}  // namespace assetgen::figures::fabric
