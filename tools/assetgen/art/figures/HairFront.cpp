// The strands that fall in front of the ears. Loose hair covers the girl's
// ears, and the figure wears her earrings over her hair; so every style whose
// hair lies over an ear gets a second image on the figure: the same hair
// drawing, cut to the band around that ear and ending in three lock tips just
// under the lobe. The figure draws it above the earrings, so an earring's hook
// hides under the hair and its drop hangs out below the locks.
#include <array>

#include "tools/assetgen/art/figures/GirlModel.h"
#include "tools/assetgen/art/figures/Hair.h"
#include "tools/assetgen/art/figures/Sections.h"

namespace assetgen::figures {

namespace {

using namespace girl;
namespace L = layout;

/// The band in front of the viewer's left ear, in close-up units around its
/// lobe: from well above the ear down to the lock tips. Its lower edge runs
/// from the inner corner over the tips to the outer corner.
std::vector<Pt> leftBand() {
    const double x = kLobeLeftX, y = kLobeY;
    return {{x - 55, y + 132}, {x + 41, y + 132}, {x + 33, y + 14}, {x + 21, y - 16}, {x + 9, y - 2},
            {x - 5, y - 24},   {x - 19, y - 2},   {x - 35, y - 18}, {x - 49, y + 14}};
}

/// The lower edge of a band: the points from its inner corner on.
std::vector<Pt> tipsOf(const std::vector<Pt>& band) {
    return {band.begin() + 2, band.end()};
}

/// The figure's hair of style `n`, drawn into a picture of `box`.
Picture hairPicture(const L::Box& box, int n) {
    Picture p = picture(box);
    cairo_save(p.cr());
    toFigure(p.cr());
    hair::draw(p.cr(), n);
    cairo_restore(p.cr());
    return p;
}

/// Opacity (0-255) of the picture of `box` at a close-up point.
int alphaAt(const Picture& p, const L::Box& box, Pt closeUp) {
    const Pt f = toFigure(closeUp);
    const int px = static_cast<int>(f.x - box.x), py = p.height() - 1 - static_cast<int>(f.y - box.y);
    if (px < 0 || py < 0 || px >= p.width() || py >= p.height()) return 0;
    cairo_surface_flush(p.surface());
    const unsigned char* row =
        cairo_image_surface_get_data(p.surface()) + py * cairo_image_surface_get_stride(p.surface());
    return row[px * 4 + 3];
}

/// For the viewer's left and right ear: does style `n` lay hair over it (its
/// middle or its lobe)?
std::array<bool, 2> coveredEars(int n) {
    const Picture p = hairPicture(L::kGirlHair, n);
    std::array<bool, 2> covered{};
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? kLobeLeftX : kLobeRightX;
        covered[side] = alphaAt(p, L::kGirlHair, {x, kLobeY + 6}) > 128 ||
                        alphaAt(p, L::kGirlHair, {x + (side == 0 ? -5 : 5), kLobeY + 42}) > 128;
    }
    return covered;
}

void drawFront(const Picture& out, int n, std::array<bool, 2> ears) {
    cairo_t* cr = out.cr();
    std::vector<std::vector<Pt>> bands;
    if (ears[0]) bands.push_back(leftBand());
    if (ears[1]) bands.push_back(mirrorX(leftBand(), kCx));

    cairo_save(cr);
    toFigure(cr);
    cairo_push_group(cr);
    hair::draw(cr, n);
    cairo_pattern_t* hairImage = cairo_pop_group(cr);

    // The hair itself, inside the bands.
    cairo_save(cr);
    cairo_new_path(cr);
    for (const auto& b : bands) smoothPath(cr, b, true, 0.6);
    cairo_clip(cr);
    cairo_set_source(cr, hairImage);
    cairo_paint(cr);
    cairo_restore(cr);

    // The lock tips outlined like the hair's own strands, only where there is hair.
    const Rgb dark = shade(hair::style(n).colour, -0.45);
    cairo_push_group(cr);
    setColor(cr, dark, 0.7);
    lineWidthPx(cr, 1.6);
    for (const auto& b : bands) {
        cairo_new_path(cr);
        smoothPath(cr, tipsOf(b), false, 0.6);
        cairo_stroke(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_mask(cr, hairImage);
    cairo_pattern_destroy(hairImage);
    cairo_restore(cr);
}

}  // namespace

void addHairFrontJobs(JobList& jobs) {
    for (int n = 1; n <= hair::kCount; ++n) {
        const std::array<bool, 2> ears = coveredEars(n);
        if (!ears[0] && !ears[1]) continue;
        const std::string file = name("dress/hair_front/%d.png", n);
        jobs.add({file}, [&jobs, n, ears, file] {
            Picture p = picture(L::kHairFront);
            drawFront(p, n, ears);
            jobs.save(p, file);
        });
    }
}

}  // namespace assetgen::figures
