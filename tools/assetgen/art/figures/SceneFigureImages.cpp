// SPDX-License-Identifier: MIT
// Figures composed for the home screen and the characters revolver: each girl
// in her show look, each man in his own clothes standing just above the name
// plate the revolver puts at y 333 (the plates and signs are scenery's).
#include <cmath>

#include "tools/assetgen/art/ArtScale.h"
#include "tools/assetgen/art/figures/GirlModel.h"
#include "tools/assetgen/art/figures/Hair.h"
#include "tools/assetgen/art/figures/Items.h"
#include "tools/assetgen/art/figures/Man.h"
#include "tools/assetgen/art/figures/Palette.h"
#include "tools/assetgen/art/figures/Sections.h"

namespace assetgen::figures {

namespace L = layout;

namespace {

/// The girl in her show look, in figure space, parts in the figure's z-order.
void drawGirlShowLook(cairo_t* cr, int id) {
    const GirlLook& g = girls()[static_cast<size_t>(id - 1)];
    const GirlDefaults& d = girlDefaults()[static_cast<size_t>(id - 1)];
    if (items::headwearHasBack(d.headwear)) items::drawHeadBack(cr, d.headwear);
    if (items::dressHasBack(d.dress)) items::drawDressBack(cr, d.dress);
    girl::drawBody(cr, g);
    cairo_save(cr);
    girl::toFigure(cr);
    girl::drawMadeUpFace(cr, g);
    girl::drawBrows(cr, g.browShape, palette::brow(g.browColour));
    cairo_restore(cr);
    items::drawShoes(cr, d.shoes);
    items::drawBraceletOnWrist(cr, d.bracelet);
    items::drawDress(cr, d.dress);
    // The earrings hang behind long hair that falls over the ears.
    items::drawEarrings(cr, d.earrings);
    cairo_save(cr);
    girl::toFigure(cr);
    if (d.necklace) items::drawNecklace(cr, d.necklace);
    hair::draw(cr, d.hair);
    cairo_restore(cr);
    items::drawBagStrap(cr);
    items::drawBag(cr, d.bag);
    items::drawHeadwear(cr, d.headwear);
}

/// Draws the opaque part of `src` into a w x h picture: fitted between `left` and `w - right`,
/// centred there, standing `lift` above the bottom.
void standInto(cairo_t* cr, cairo_surface_t* src, double w, double h, double left, double right,
               double lift) {
    const PixelBox b = opaqueBox(src);
    const double inner = w - left - right;
    const double s = std::min(inner / b.w, (h - lift) / b.h);
    cairo_save(cr);
    cairo_translate(cr, left + (inner - b.w * s) / 2, h - lift - b.h * s);
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, src, -b.x, -b.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_rectangle(cr, 0, 0, b.w, b.h);
    cairo_fill(cr);
    cairo_restore(cr);
}

struct HomeFigure {
    int w, h;
    double left, right;  ///< picture columns kept clear: the phones' screen edges cut the outer girls there
    double lift;         ///< her feet above the picture's lower edge
};
// As wide as the girls' touch areas on the home screen. The front row's pictures rest 100
// points below the group's lower edge, which itself lies up to 105 points below the screen's
// (iphone4 and ipad): the girls stand 216 above the picture's edge, so that their feet show on
// every class, and the pictures run that much higher than their areas. Girl 4 stands whole on
// the step at the back, her feet behind girl 1's head; girls 2 and 3 keep clear of the phones'
// screen edges.
const HomeFigure kHome[4] = {
    {220, 680, 0, 0, 216}, {250, 863, 0, 34, 216}, {203, 863, 8, 0, 216}, {243, 400, 0, 0, 0}};

}  // namespace

void addSceneFigureJobs(JobList& jobs) {
    for (int id = 1; id <= 4; ++id) {
        const std::string file = name("home/c%d.png", id);
        jobs.add({file}, [&jobs, id, file] {
            // The whole look in figure space first, then fitted into the home picture.
            Picture full(0, 0, 712, 1060);
            drawGirlShowLook(full.cr(), id);
            const HomeFigure& hf = kHome[id - 1];
            cairo_surface_t* out = createArtSurface(hf.w, hf.h);
            cairo_t* cr = cairo_create(out);
            standInto(cr, shortenLegs(full, 0, 0).surface(), hf.w, hf.h, hf.left, hf.right, hf.lift);
            cairo_destroy(cr);
            cairo_surface_flush(out);
            cairo_surface_write_to_png(out, jobs.path(scaledName(file)).c_str());
            cairo_surface_destroy(out);
        });
        const std::string figure = name("characters/%da.png", id);
        jobs.add({figure}, [&jobs, id, figure] {
            // The man in his own clothes, standing just above the name plate at y 333.
            Picture p(0, 0, L::kCharacter.w, L::kCharacter.h);
            man::drawCharacter(p.cr(), id);
            jobs.save(p, figure);
        });
    }
}

}  // namespace assetgen::figures
