// SPDX-License-Identifier: MIT
// Coloured item pictograms, each centred on (cx, cy) in a square of side s:
// the girl's categories (dress, shoe, necklace, earrings, bracelet, crown,
// bag) and the man's (shirt, vest, coat, trousers, shoe, tie, bouquet).
#pragma once

#include <cairo.h>

#include "tools/assetgen/art/scenery/Paint.h"

namespace assetgen::scenery {

using IconFn = void (*)(cairo_t*, double, double, double);

void iconDress(cairo_t* cr, double cx, double cy, double s);
void iconShoe(cairo_t* cr, double cx, double cy, double s);
void iconNecklace(cairo_t* cr, double cx, double cy, double s);
void iconEarrings(cairo_t* cr, double cx, double cy, double s);
void iconBracelet(cairo_t* cr, double cx, double cy, double s);
void iconCrown(cairo_t* cr, double cx, double cy, double s);
void iconBag(cairo_t* cr, double cx, double cy, double s);
void iconShirt(cairo_t* cr, double cx, double cy, double s);
void iconVest(cairo_t* cr, double cx, double cy, double s);
void iconCoat(cairo_t* cr, double cx, double cy, double s);
void iconTrousers(cairo_t* cr, double cx, double cy, double s);
void iconMenShoe(cairo_t* cr, double cx, double cy, double s);
void iconTie(cairo_t* cr, double cx, double cy, double s);
void iconBouquet(cairo_t* cr, double cx, double cy, double s);

}  // namespace assetgen::scenery
