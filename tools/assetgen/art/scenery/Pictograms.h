// SPDX-License-Identifier: MIT
// Button pictograms, each drawn centred on (cx, cy) within a square of side s.
// They are filled with `ink` and edged with `edge`, so one glyph serves on any
// button colour.
#pragma once

#include <cairo.h>

#include "tools/assetgen/art/scenery/Paint.h"

namespace assetgen::scenery {

struct Glyph {
    Rgb ink = {1, 1, 1};
    Rgb edge = {0.35, 0.15, 0.35};
};

void pictoHome(cairo_t* cr, double cx, double cy, double s, Glyph g);
void pictoMap(cairo_t* cr, double cx, double cy, double s, Glyph g);
void pictoSpeaker(cairo_t* cr, double cx, double cy, double s, Glyph g, bool on);
void pictoReset(cairo_t* cr, double cx, double cy, double s, Glyph g);
void pictoCamera(cairo_t* cr, double cx, double cy, double s, Glyph g);
void pictoStar(cairo_t* cr, double cx, double cy, double s, Glyph g);
void pictoMenuBars(cairo_t* cr, double cx, double cy, double s, Glyph g);
void pictoCross(cairo_t* cr, double cx, double cy, double s, Glyph g);
void pictoNext(cairo_t* cr, double cx, double cy, double s, Glyph g);
/// A man's bust; `badge` +1 draws a green plus, -1 a red minus, 0 nothing.
void pictoMan(cairo_t* cr, double cx, double cy, double s, Glyph g, int badge);
void pictoHangerSuit(cairo_t* cr, double cx, double cy, double s, Glyph g);
void pictoPicture(cairo_t* cr, double cx, double cy, double s, Glyph g);
void pictoUp(cairo_t* cr, double cx, double cy, double s, Glyph g);
void pictoSave(cairo_t* cr, double cx, double cy, double s, Glyph g);
void pictoGamepad(cairo_t* cr, double cx, double cy, double s, Glyph g);
void pictoNoEntry(cairo_t* cr, double cx, double cy, double s, Glyph g);

}  // namespace assetgen::scenery
