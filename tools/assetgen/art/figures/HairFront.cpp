// SPDX-License-Identifier: MIT
// The strands that fall in front of the ears. Loose hair covers the girl's
// ears, and both the figure and the makeup close-up wear her earrings over her
// hair; so every style whose hair lies over an ear gets a second image for
// each: the same hair drawing, cut to the band around that ear and ending in
// three lock tips just under the lobe. Both draw it above the earrings, so an
// earring's hook hides under the hair and its drop hangs out below the locks.
// Each is found from its own rendered hair: the figure's from the figure's
// hair, the close-up's from the close-up's.
#include <array>
#include <memory>

#include "tools/assetgen/art/figures/GirlModel.h"
#include "tools/assetgen/art/figures/Hair.h"
#include "tools/assetgen/art/figures/Sections.h"

namespace assetgen::figures {

namespace {

using namespace girl;
namespace L = layout;

using Ears = std::array<bool, 2>;  ///< the viewer's left and right ear
using Bands = std::vector<std::vector<Pt>>;

/// The band in front of the viewer's left ear, in close-up units around its
/// lobe: from `top` above the lobe down to the lock tips. Its lower edge runs
/// from the inner corner over the tips to the outer corner.
std::vector<Pt> leftBand(double top) {
    const double x = kLobeLeftX, y = kLobeY;
    return {{x - 55, y + top}, {x + 41, y + top}, {x + 33, y + 14}, {x + 21, y - 16}, {x + 9, y - 2},
            {x - 5, y - 24},   {x - 19, y - 2},   {x - 35, y - 18}, {x - 49, y + 14}};
}

/// The bands of the covered ears.
Bands bandsOver(Ears ears, double top) {
    Bands bands;
    if (ears[0]) bands.push_back(leftBand(top));
    if (ears[1]) bands.push_back(mirrorX(leftBand(top), kCx));
    return bands;
}

/// The lower edge of a band: the points from its inner corner on.
std::vector<Pt> tipsOf(const std::vector<Pt>& band) {
    return {band.begin() + 2, band.end()};
}

/// Opacity (0-255) of picture `p` of `box` at a point of the box's space.
int alphaAt(const Picture& p, const L::Box& box, Pt at) {
    const int px = static_cast<int>(at.x - box.x), py = p.height() - 1 - static_cast<int>(at.y - box.y);
    if (px < 0 || py < 0 || px >= p.width() || py >= p.height()) return 0;
    cairo_surface_flush(p.surface());
    // The middle of the picture pixel on a surface drawn at a larger scale.
    const int scale = cairo_image_surface_get_width(p.surface()) / p.width();
    const int sx = px * scale + scale / 2, sy = py * scale + scale / 2;
    const unsigned char* row =
        cairo_image_surface_get_data(p.surface()) + sy * cairo_image_surface_get_stride(p.surface());
    return row[sx * 4 + 3];
}

/// Which ears a rendered hair covers (over the middle of the ear or over its
/// lobe); `place` takes a close-up point into the picture's space.
template <typename Place>
Ears coveredEars(const Picture& hair, const L::Box& box, Place place) {
    Ears covered{};
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? kLobeLeftX : kLobeRightX;
        covered[side] = alphaAt(hair, box, place(Pt{x, kLobeY + 6})) > 128 ||
                        alphaAt(hair, box, place(Pt{x + (side == 0 ? -5 : 5), kLobeY + 42})) > 128;
    }
    return covered;
}

/// The hair `hairImage` (a pattern in the current space) inside the bands, its
/// lock tips outlined like the hair's own strands, only where there is hair.
void drawFront(cairo_t* cr, cairo_pattern_t* hairImage, int n, const Bands& bands, double tipWidthPx) {
    cairo_save(cr);
    cairo_new_path(cr);
    for (const auto& b : bands) smoothPath(cr, b, true, 0.6);
    cairo_clip(cr);
    cairo_set_source(cr, hairImage);
    cairo_paint(cr);
    cairo_restore(cr);

    const Rgb dark = shade(hair::style(n).colour, -0.45);
    cairo_push_group(cr);
    setColor(cr, dark, 0.7);
    lineWidthPx(cr, tipWidthPx);
    for (const auto& b : bands) {
        cairo_new_path(cr);
        smoothPath(cr, tipsOf(b), false, 0.6);
        cairo_stroke(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_mask(cr, hairImage);
}

// --- On the figure ----------------------------------------------------------

constexpr double kFigureBandTop = 132;  ///< well above the ear: the figure's earrings reach up to it

/// The figure's hair of style `n`, drawn into a picture of `box`.
Picture figureHair(const L::Box& box, int n) {
    Picture p = picture(box);
    cairo_save(p.cr());
    toFigure(p.cr());
    hair::draw(p.cr(), n);
    cairo_restore(p.cr());
    return p;
}

void drawFigureFront(const Picture& out, int n, Ears ears) {
    cairo_t* cr = out.cr();
    cairo_save(cr);
    toFigure(cr);
    cairo_push_group(cr);
    hair::draw(cr, n);
    cairo_pattern_t* hairImage = cairo_pop_group(cr);
    drawFront(cr, hairImage, n, bandsOver(ears, kFigureBandTop), 1.6);
    cairo_pattern_destroy(hairImage);
    cairo_restore(cr);
}

void addFigureJobs(JobList& jobs, int n) {
    const Ears ears =
        coveredEars(figureHair(L::kGirlHair, n), L::kGirlHair, [](Pt c) { return toFigure(c); });
    if (!ears[0] && !ears[1]) return;
    const std::string file = name("dress/hair_front/%d.png", n);
    jobs.add({file}, [&jobs, n, ears, file] {
        Picture p = picture(L::kHairFront);
        drawFigureFront(p, n, ears);
        jobs.save(p, file);
    });
}

// --- In the makeup close-up -------------------------------------------------

/// The close-up's earrings end 32 above the lobes: the band stops a little above.
constexpr double kCloseUpBandTop = 48;

/// The close-up's hair around both ears, drawn once: it tells which ears the
/// style covers and is then cut into the strands.
std::shared_ptr<Picture> closeUpHair(int n) {
    auto p = std::make_shared<Picture>(L::kHairFrontCloseUp.x, L::kHairFrontCloseUp.y, L::kHairFrontCloseUp.w,
                                       L::kHairFrontCloseUp.h);
    hair::draw(p->cr(), n);
    return p;
}

void drawCloseUpFront(const Picture& out, const Picture& hair, int n, Ears ears) {
    cairo_t* cr = out.cr();
    // Both pictures cover the same box, so the hair's pixels are the output's.
    cairo_surface_flush(hair.surface());
    cairo_pattern_t* hairImage = cairo_pattern_create_for_surface(hair.surface());
    cairo_matrix_t toPixels;
    cairo_get_matrix(cr, &toPixels);
    cairo_pattern_set_matrix(hairImage, &toPixels);
    drawFront(cr, hairImage, n, bandsOver(ears, kCloseUpBandTop), 2.2);
    cairo_pattern_destroy(hairImage);
}

void addCloseUpJobs(JobList& jobs, int n) {
    std::shared_ptr<Picture> hair = closeUpHair(n);
    const Ears ears = coveredEars(*hair, L::kHairFrontCloseUp, [](Pt c) { return c; });
    if (!ears[0] && !ears[1]) return;
    const std::string file = name("makeup/hair_front/%d.png", n);
    jobs.add({file}, [&jobs, hair, n, ears, file] {
        Picture p = picture(L::kHairFrontCloseUp);
        drawCloseUpFront(p, *hair, n, ears);
        jobs.save(p, file);
    });
}

}  // namespace

void addHairFrontJobs(JobList& jobs) {
    for (int n = 1; n <= hair::kCount; ++n) {
        addFigureJobs(jobs, n);
        addCloseUpJobs(jobs, n);
    }
}

}  // namespace assetgen::figures
