// SPDX-License-Identifier: MIT
// Hair: the close-up image of the makeup station, the figure's image and the
// sidebar icon of every style, all from one drawing.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/assetgen/art/figures/GirlModel.h"
#include "tools/assetgen/art/figures/Hair.h"
#include "tools/assetgen/art/figures/Palette.h"
#include "tools/assetgen/art/figures/Sections.h"

namespace assetgen::figures {

namespace L = layout;

namespace {

/// Long hair runs on below the figure's hair picture: instead of ending in a flat cut at its
/// lower edge, the locks there end in rounded tips with an outline of their own.
void roundTheCutEnds(cairo_surface_t* s, Rgb outline) {
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    // Measures in picture pixels; the surface may hold `scale` pixels to each.
    double scale = 1, scaleY = 1;
    cairo_surface_get_device_scale(s, &scale, &scaleY);
    const double kPitch = 15 * scale, kTip = 2 * scale, kRise = 13 * scale, kLine = 2.2 * scale;
    auto pixel = [&](int x, int row) { return reinterpret_cast<std::uint32_t*>(data + row * stride) + x; };
    for (int x = 0; x < w; ++x) {
        if ((*pixel(x, h - 1) >> 24) == 0) continue;  // no hair reaches the edge here
        // Height of the cut above the lower edge: a row of round tips kPitch apart.
        const double u = std::fmod(x + 0.5, kPitch) / kPitch * 2 - 1;
        const double cut = kTip + kRise * (1 - std::sqrt(std::max(0.0, 1 - u * u)));
        for (int r = 0; r < h && r < cut + kLine + 1; ++r) {
            std::uint32_t* px = pixel(x, h - 1 - r);
            const double y = r + 0.5;  // from the lower edge
            const double keep = std::clamp(y - cut + 0.5, 0.0, 1.0);
            const double line = std::clamp(cut + kLine - y + 0.5, 0.0, 1.0) * keep;
            auto channel = [&](int shift) { return static_cast<double>((*px >> shift) & 0xff); };
            const double a = channel(24) * keep;
            const double ink[3] = {outline.r, outline.g, outline.b};
            double c[3] = {channel(16) * keep, channel(8) * keep, channel(0) * keep};
            for (int i = 0; i < 3; ++i) c[i] = c[i] * (1 - line) + ink[i] * 255 * (a / 255) * line;
            *px = (static_cast<std::uint32_t>(std::lround(a)) << 24) |
                  (static_cast<std::uint32_t>(std::lround(c[0])) << 16) |
                  (static_cast<std::uint32_t>(std::lround(c[1])) << 8) |
                  static_cast<std::uint32_t>(std::lround(c[2]));
        }
    }
    cairo_surface_mark_dirty(s);
}

}  // namespace

void addHairJobs(JobList& jobs) {
    for (int n = 1; n <= hair::kCount; ++n) {
        const std::string closeUp = name("makeup/hair/%d.png", n), onFigure = name("dress/hair/%d.png", n),
                          icon = name("makeup/icons/hair/%d.png", n);
        jobs.add({closeUp, icon}, [&jobs, n, closeUp, icon] {
            Picture p = picture(L::kHairCloseUp);
            hair::draw(p.cr(), n);
            jobs.save(p, closeUp);
            // The icon shows the style on a plain head.
            Picture head(40, 230, 688, 900);
            const GirlLook& g = girls()[0];
            girl::drawHeadSkin(head.cr(), g, true, false);
            girl::drawEyeWhites(head.cr(), 1);
            girl::drawPupils(head.cr(), 1);
            girl::drawLashes(head.cr(), 1, palette::lash(1));
            girl::drawBrows(head.cr(), 1, palette::brow(3));
            // The hair just drawn, laid over the head (both pictures are in the close-up space).
            cairo_t* cr = head.cr();
            cairo_save(cr);
            cairo_translate(cr, L::kHairCloseUp.x, L::kHairCloseUp.y + L::kHairCloseUp.h);
            cairo_scale(cr, 1, -1);
            cairo_set_source_surface(cr, p.surface(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            writeIcon(jobs, head.surface(), icon, hair::style(n).colour);
        });
        jobs.add({onFigure}, [&jobs, n, onFigure] {
            Picture p = picture(L::kGirlHair);
            girl::toFigure(p.cr());
            hair::draw(p.cr(), n);
            roundTheCutEnds(p.surface(), shade(hair::style(n).colour, -0.45));
            jobs.save(p, onFigure);
        });
    }
}

}  // namespace assetgen::figures
