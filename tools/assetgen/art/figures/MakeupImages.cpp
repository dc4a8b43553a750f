// SPDX-License-Identifier: MIT
// The makeup station's paint images (one per style and colour, all drawn on
// the girl's close-up features) and their sidebar icons.
#include <cmath>
#include <functional>

#include "tools/assetgen/art/figures/GirlModel.h"
#include "tools/assetgen/art/figures/Palette.h"
#include "tools/assetgen/art/figures/Sections.h"

namespace assetgen::figures {

using namespace girl;
namespace L = layout;

namespace {

/// A round makeup pan in a silver rim; `fill` paints its inside.
Picture pan(Rgb colour, const std::function<void(cairo_t*)>& fill) {
    // The origin is the centre of the pan, so callbacks draw around (0, 0); the rim of radius 54
    // leaves room for its outline inside the 120 unit square.
    Picture p(-60, -60, 120, 120);
    cairo_t* cr = p.cr();
    ellipsePath(cr, 0, 0, 54, 54);
    fillOutlinedWith(cr, hex(0xe8e8f0), hex(0x9a9ab0), 2.5);
    ellipsePath(cr, 0, 0, 44, 44);
    cairo_save(cr);
    // Keeps the path for the base coat below and holds the callback to the inner disc, so it may
    // paint the whole surface. The restore lifts the clip before the shine is drawn.
    cairo_clip_preserve(cr);
    setColor(cr, colour);
    cairo_fill(cr);
    fill(cr);
    cairo_restore(cr);
    ellipsePath(cr, -14, 16, 14, 8);
    setColor(cr, Rgb{1, 1, 1}, 0.45);
    cairo_fill(cr);
    return p;
}

/// Draws `draw` on the lids only: it fades out over a few pixels round the
/// line through the corners of each eye, so shadow never smears under the eye.
void onLids(cairo_t* cr, const std::function<void(cairo_t*)>& draw) {
    // The drawing goes into its own group first, so that it can be faded as a whole, whatever
    // shapes and colours it consists of.
    cairo_push_group(cr);
    draw(cr);
    cairo_pattern_t* paint = cairo_pop_group(cr);
    // A second group collects only alpha: the areas of both eyes are gathered here before the
    // paint is laid down once through them.
    cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
    for (const Eye& eye : kEyes) {
        EyeFrame frame(cr, eye);
        const Eye& e = frame.eye();
        // Opacity climbs from 0 at 6 units below the eye's centre line to 1 at 6 above it, so it
        // is one half on the line itself.
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, e.cy - 6, 0, e.cy + 6);
        cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 1);
        cairo_set_source(cr, fade);
        // Starts where the fade is still zero and reaches 90 units above the centre; higher than
        // the fade the gradient keeps its last stop, fully opaque. Paint outside these rectangles
        // is dropped, as the mask stays empty there.
        cairo_rectangle(cr, e.cx - 90, e.cy - 6, 180, 96);
        cairo_fill(cr);
        cairo_pattern_destroy(fade);
    }
    cairo_pattern_t* mask = cairo_pop_group(cr);
    cairo_set_source(cr, paint);
    cairo_mask(cr, mask);
    cairo_pattern_destroy(mask);
    cairo_pattern_destroy(paint);
}

void sparkles(cairo_t* cr, int seed, double r, int count) {
    for (int i = 0; i < count; ++i) {
        // Turning by about 137.5 degrees per star and growing the distance with the square root
        // spreads the stars evenly over the disc. With r = 40 and count = 14 the distances run
        // from about 7.6 to 39.3. The seed only turns the pattern, so the same seed gives the same
        // picture on every run.
        const double a = seed * 1.7 + i * 2.39996, d = r * std::sqrt((i + 0.5) / count);
        setColor(cr, Rgb{1, 1, 1}, 0.9);
        starPath(cr, std::cos(a) * d, std::sin(a) * d, 4, 1.2, 4);
        cairo_fill(cr);
    }
}

}  // namespace

// Only registers the work; the drawing happens when the list is run. The callbacks hold the list
// by reference, so it must stay alive and in place until then, while loop values and names are
// copied because the loops are long over. Callbacks may run at the same time, so each draws on
// pictures of its own.
void addMakeupJobs(JobList& jobs) {
    // Brows: pencil k paints shape k; the sidebar picks the colour c.
    for (int k = 1; k <= 4; ++k)
        for (int c = 1; c <= 4; ++c) {
            // For k = 2 and c = 3 this is "makeup/eyebrow/2/3.png". The same string is declared to
            // the list and used for saving, which keeps the two in step.
            const std::string file = name("makeup/eyebrow/%d/%d.png", k, c);
            jobs.add({file}, [&jobs, k, c, file] {
                Picture p = picture(L::kBrows);
                drawBrows(p.cr(), k, palette::brow(c));
                jobs.save(p, file);
            });
        }
    for (int c = 1; c <= 4; ++c) {
        const std::string icon = name("makeup/icons/eyebrow/%d.png", c);
        jobs.add({icon}, [&jobs, c, icon] {
            // A window on part of the brow area, smaller than the full brow box, so that the
            // detail fills more of the icon. Shape 1 serves for every icon, since the icon stands
            // for a colour alone.
            Picture p(240, 575, 130, 55);
            drawBrows(p.cr(), 1, palette::brow(c));
            writeIcon(jobs, p.surface(), icon, palette::brow(c));
        });
    }
    // Lashes: brush j paints style j in the lash colour c.
    for (int j = 1; j <= 4; ++j)
        for (int c = 1; c <= 4; ++c) {
            const std::string file = name("makeup/eyelash/%d/%d.png", j, c);
            jobs.add({file}, [&jobs, j, c, file] {
                Picture p = picture(L::kLashes);
                drawLashes(p.cr(), j, palette::lash(c));
                jobs.save(p, file);
            });
        }
    for (int c = 1; c <= 4; ++c) {
        const std::string icon = name("makeup/icons/eyelash/%d.png", c);
        jobs.add({icon}, [&jobs, c, icon] {
            Picture p(236, 520, 110, 95);
            // Style 2 stands for all four styles here; only the colour differs from icon to icon.
            drawLashes(p.cr(), 2, palette::lash(c));
            writeIcon(jobs, p.surface(), icon, palette::lash(c));
        });
    }
    // Eyeliner: box k gives style k, its sidebar the colour c.
    for (int k = 1; k <= 4; ++k)
        for (int c = 1; c <= 4; ++c) {
            const std::string file = name("makeup/eyeline/%d/%d.png", k, c);
            jobs.add({file}, [&jobs, k, c, file] {
                Picture p = picture(L::kLiner);
                drawLiner(p.cr(), k, palette::liner(c));
                jobs.save(p, file);
            });
        }
    for (int c = 1; c <= 4; ++c) {
        const std::string icon = name("makeup/icons/eyeline/%d.png", c);
        jobs.add({icon}, [&jobs, c, icon] {
            Picture p(240, 525, 105, 70);
            // Drawn before the liner, which would otherwise have no eye behind it in the icon; the
            // paint images above leave the whites out.
            drawEyeWhites(p.cr(), 1);
            drawLiner(p.cr(), 2, palette::liner(c));
            writeIcon(jobs, p.surface(), icon, palette::liner(c));
        });
    }
    // Eye shadows 1-16 and the highlight.
    for (int n = 1; n <= 16; ++n) {
        const std::string file = name("makeup/eyeshadow/%d.png", n),
                          icon = name("makeup/icons/eyeshadow/%d.png", n);
        // One job writes both the paint and its icon, so both names have to be declared here.
        jobs.add({file, icon}, [&jobs, n, file, icon] {
            Picture p = picture(L::kShadow);
            // The mask is applied to the paint image only; the icon shows the colours in a pan
            // instead.
            onLids(p.cr(), [n](cairo_t* cr) { drawShadow(cr, n); });
            jobs.save(p, file);
            const palette::Shadow sh = palette::shadow(n);
            // Capturing by reference works here because pan calls the callback before it returns.
            Picture ic = pan(sh.lid, [&](cairo_t* cr) {
                // Runs from the upper left to the lower right of the pan. The lid colour holds up
                // to the middle, then blends into the crease colour.
                cairo_pattern_t* g = cairo_pattern_create_linear(-44, 44, 44, -44);
                cairo_pattern_add_color_stop_rgb(g, 0, sh.lid.r, sh.lid.g, sh.lid.b);
                cairo_pattern_add_color_stop_rgb(g, 0.5, sh.lid.r, sh.lid.g, sh.lid.b);
                cairo_pattern_add_color_stop_rgb(g, 1, sh.crease.r, sh.crease.g, sh.crease.b);
                cairo_set_source(cr, g);
                cairo_paint(cr);
                cairo_pattern_destroy(g);
                // The radius of 40 keeps the star centres inside the pan's inner disc of 44, and
                // the shadow's number as seed gives each glitter pan its own arrangement.
                if (sh.glitter) sparkles(cr, n, 40, 14);
            });
            writeIcon(jobs, ic.surface(), icon, sh.lid);
        });
    }
    // The highlight is a single image without an icon. Its name is written out twice, in the
    // declaration and in the save, and the two must match.
    jobs.add({"makeup/eyeshadow/eyeshadowhl.png"}, [&jobs] {
        Picture p = picture(L::kShadow);
        drawShadowHighlight(p.cr());
        jobs.save(p, "makeup/eyeshadow/eyeshadowhl.png");
    });
    // Blusher: brush j paints shape j in the blusher colour c.
    for (int j = 1; j <= 4; ++j)
        for (int c = 1; c <= 4; ++c) {
            const std::string file = name("makeup/blusher/%d/%d.png", j, c);
            jobs.add({file}, [&jobs, j, c, file] {
                Picture p = picture(L::kBlush);
                drawBlush(p.cr(), j, palette::blush(c));
                jobs.save(p, file);
            });
        }
    for (int c = 1; c <= 4; ++c) {
        const std::string icon = name("makeup/icons/blusher/%d.png", c);
        jobs.add({icon}, [&jobs, c, icon] {
            const Rgb col = palette::blush(c);
            // The blusher colour is both the base of the pan and the tint of the card around it;
            // the heart is a lighter shade of it.
            Picture ic = pan(col, [&](cairo_t* cr) {
                // Pressed powder with a heart embossed in it.
                heartPath(cr, 0, 0, 26);
                setColor(cr, shade(col, 0.35));
                cairo_fill(cr);
            });
            writeIcon(jobs, ic.surface(), icon, col);
        });
    }
    jobs.add({"makeup/blusher/blushHL.png"}, [&jobs] {
        Picture p = picture(L::kBlush);
        drawBlushHighlight(p.cr());
        jobs.save(p, "makeup/blusher/blushHL.png");
    });
    // Lipsticks: two tools of twelve colours each, and the gloss.
    for (int range = 1; range <= 2; ++range)
        for (int n = 1; n <= 12; ++n) {
            // The range is the folder and n the file, so colour 5 of range 2 is
            // "makeup/lipstick/2/5.png". The two loops add 24 jobs with two files each.
            const std::string file = name("makeup/lipstick/%d/%d.png", range, n);
            const std::string icon = name("makeup/icons/lipstick/%d/%d.png", range, n);
            jobs.add({file, icon}, [&jobs, range, n, file, icon] {
                Picture p = picture(L::kLips);
                drawLipstick(p.cr(), range, n);
                jobs.save(p, file);
                // Drawn afresh in a tighter window, 12 units in from either side of the lip box,
                // so the lips fill more of the icon. Gloss is added here only; the saved lipstick
                // image has none, as the gloss is an image of its own.
                Picture ic(326, 378, 114, 50);
                drawLipstick(ic.cr(), range, n);
                drawLipGloss(ic.cr());
                // The first range has one colour per lipstick, while the second returns several
                // parts, of which the bottom colour tints the card.
                writeIcon(jobs, ic.surface(), icon,
                          range == 1 ? palette::lipstick1(n) : palette::lipstick2(n).bottom);
            });
        }
    jobs.add({"makeup/lipstick/lipHL.png"}, [&jobs] {
        Picture p = picture(L::kLipGloss);
        drawLipGloss(p.cr());
        jobs.save(p, "makeup/lipstick/lipHL.png");
    });
}

}  // namespace assetgen::figures
