// SPDX-License-Identifier: MIT
// Drawing of the girl's items, for their own images and for the composed
// figures of the home screen. Figure-space items are drawn in figure space;
// earrings and necklaces in the close-up space (map them with girl::toFigure).
#pragma once

#include <cairo.h>

#include "tools/assetgen/art/figures/Paint.h"

namespace assetgen::figures::items {

void drawDress(cairo_t* cr, int n);
/// The main colour of dress n and of shoes n (their icons' cards are tinted by it).
Rgb dressColour(int n);
Rgb shoeColour(int n);
bool dressHasBack(int n);
void drawDressBack(cairo_t* cr, int n);
void drawShoes(cairo_t* cr, int n);
void drawHeadwear(cairo_t* cr, int n);
bool headwearHasBack(int n);
void drawHeadBack(cairo_t* cr, int n);
void drawBagStrap(cairo_t* cr);
/// A little five-petal flower: the trim of some headwear and bags.
void flowerTrim(cairo_t* cr, double x, double y, double r, Rgb petal);
void drawBag(cairo_t* cr, int n);
/// Earrings on the figure, in figure space (drawn as large as their place allows).
void drawEarrings(cairo_t* cr, int n);
void drawNecklace(cairo_t* cr, int n);
void drawBraceletOnWrist(cairo_t* cr, int n);

}  // namespace assetgen::figures::items
