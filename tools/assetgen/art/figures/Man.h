// The one model of the man, in the figure space of his figure box: body and
// head, and every garment drawn round the same body lines.
#pragma once

#include <cairo.h>

#include "tools/assetgen/art/figures/Cast.h"

namespace assetgen::figures::man {

constexpr double kCx = 377;     ///< his centre line
constexpr double kFootY = 101;  ///< soles of his feet (shoes reach down to 89)
constexpr double kHeadTopY = 952;
constexpr double kFistX = 476, kFistY = 761;  ///< his raised right fist, where a hand item is held

void drawBody(cairo_t* cr, const ManLook& m);
void drawShirt(cairo_t* cr, int n);
void drawPant(cairo_t* cr, int n);
void drawShoes(cairo_t* cr, int n);
void drawCoat(cairo_t* cr, int n);
void drawVest(cairo_t* cr, int n);
void drawTie(cairo_t* cr, int n);
void drawHandItem(cairo_t* cr, int n);

struct Outfit {
    int shirt, pant, shoes, coat, vest, tie, hand;  ///< 0: not worn
};
/// Everything in the z-order of his figure.
void drawDressed(cairo_t* cr, const ManLook& m, const Outfit& o);

}  // namespace assetgen::figures::man
