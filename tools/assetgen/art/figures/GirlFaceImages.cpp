// SPDX-License-Identifier: MIT
// Per-girl images of the close-up (spa and makeup) and of the full figure:
// skin, eye whites and pupils, lids, natural lashes and brows, the body, and
// the made-up default face of the show look.
#include <cmath>

#include "tools/assetgen/art/figures/GirlModel.h"
#include "tools/assetgen/art/figures/Palette.h"
#include "tools/assetgen/art/figures/Sections.h"

namespace assetgen::figures {

using namespace girl;
namespace L = layout;

namespace {

// Draws in three layers, back to front: straps, dotted top, bow. Coordinates are the close-up's
// with y pointing up, so the top's lower edge at -4 ends level with the shoulders in drawHeadSkin.
void drawBra(cairo_t* cr) {
    const Rgb pink = hex(0xff8fc0);
    ShapeGroup straps;
    for (int side : {-1, 1}) {
        // `side` is captured by value because the group is painted only after the loop variable is
        // gone.
        straps.add([side](cairo_t* c) {
            limbPath(c, {{kCx + side * 150, 70}, {kCx + side * 160, 100}, {kCx + side * 172, 136}},
                     {5, 5, 5});
        });
    }
    // Straps go first: their lower ends at y 70 lie below the top's upper edge there, so the top
    // covers them.
    straps.paint(cr, pink, 1.8);
    ShapeGroup top;
    top.add([](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 190, -4);
        cairo_line_to(c, 194, 84);
        cairo_curve_to(c, 270, 96, 330, 82, kCx, 66);
        cairo_curve_to(c, 436, 82, 496, 96, 572, 84);
        cairo_line_to(c, 576, -4);
        cairo_close_path(c);
    });
    top.paint(cr, pink, 2.4);
    cairo_save(cr);
    // Dots and trim may run past the garment's edge; this clip cuts them off.
    top.clipTo(cr);
    setColor(cr, Rgb{1, 1, 1}, 0.7);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 10; ++col) {
            // Odd rows shift by 20, half the column step, to stagger the dots. Row 1 runs from x
            // 225 to 585, and its last dot falls outside the top's side at about 572.
            cairo_arc(cr, 205 + col * 40 + (row % 2) * 20, 8 + row * 22, 5, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    setColor(cr, shade(pink, 0.4));
    lineWidthPx(cr, 4);
    // The trim repeats the neckline curve 8 units lower, so a change to one curve needs the same
    // change in the other.
    cairo_move_to(cr, 194, 76);
    cairo_curve_to(cr, 270, 88, 330, 74, kCx, 58);
    cairo_curve_to(cr, 436, 74, 496, 88, 572, 76);
    cairo_stroke(cr);
    // The clip has to end here: the bow reaches y 78, above the neckline's 66 at the centre, and
    // would lose its upper corners.
    cairo_restore(cr);
    // Little bow in the middle.
    const Rgb bow = hex(0xff5fa0);
    ShapeGroup b;
    b.add([](cairo_t* c) {
        polyPath(c, {{kCx, 62}, {kCx - 26, 78}, {kCx - 26, 44}});
        polyPath(c, {{kCx, 62}, {kCx + 26, 78}, {kCx + 26, 44}});
        ellipsePath(c, kCx, 62, 7, 7);
    });
    b.paint(cr, bow, 1.8);
}

}  // namespace

// Registers one job per image, or per pair of images drawn together. The jobs hold `jobs` by
// reference, so the list must outlive them, while file names built here are captured by value.
void addGirlFaceJobs(JobList& jobs) {
    for (int id = 1; id <= 4; ++id) {
        // Keep this a reference into the table: girlOf finds the girl by address, so a copy would
        // make the lid and made-up face jobs throw.
        const GirlLook& g = girls()[static_cast<size_t>(id - 1)];
        const std::string model = name("spa/model-%d.png", id), skin = name("spa/spa-skin-color-%d.png", id);
        jobs.add({model}, [&jobs, &g, model] {
            Picture p = picture(L::kSkin);
            drawHeadSkin(p.cr(), g, false, true);
            jobs.save(p, model);
        });
        jobs.add({skin}, [&jobs, &g, skin] {
            Picture p = picture(L::kSkin);
            drawHeadSkin(p.cr(), g, true, true);
            jobs.save(p, skin);
        });
        struct LidImage {
            const char* pattern;
            bool half, creamed;
        };
        // Static because the jobs keep a reference to their entry, which must stay valid after
        // this function returns.
        static const LidImage lids[] = {{"spa/eye/spa-closedeyes-%d.png", false, false},
                                        {"spa/eye/spa-halfclosedeyes-%d.png", true, false},
                                        {"spa/eye/spa-closedeyes-suncream-%d.png", false, true},
                                        {"spa/eye/spa-halfclosedeyes-suncream-%d.png", true, true}};
        for (const LidImage& l : lids) {
            const std::string file = name(l.pattern, id);
            jobs.add({file}, [&jobs, &g, &l, file] {
                Picture p = picture(L::kLids);
                // The 0.07 matches the lightening in drawHeadSkin for creamed skin; change both
                // together or the lids stand out from the face.
                drawLids(p.cr(), l.creamed ? shade(g.skin, 0.07) : g.skin, l.half, girlOf(g));
                jobs.save(p, file);
            });
        }
        const std::string spaBrow = name("spa/eyebrow-%d.png", id);
        jobs.add({spaBrow}, [&jobs, &g, spaBrow] {
            Picture p = picture(L::kBrows);
            drawBrows(p.cr(), g.browShape, palette::brow(g.browColour));
            jobs.save(p, spaBrow);
        });
        // The full figure's body and its own face parts.
        const std::string body = name("dress/dress-%d.png", id);
        jobs.add({body}, [&jobs, &g, body] {
            Picture p = picture(L::kGirlBody);
            drawBody(p.cr(), g);
            // What gets saved is the picture shortenLegs returns, not `p` itself.
            jobs.save(shortenLegs(p, L::kGirlBody.x, L::kGirlBody.y), body);
        });
        const std::string brow = name("dress/brow-%d.png", id);
        jobs.add({brow}, [&jobs, &g, brow] {
            Picture p = picture(L::kGirlBrows);
            // drawBrows works in close-up coordinates, so the mapping to the figure has to be set
            // before it draws.
            toFigure(p.cr());
            drawBrows(p.cr(), g.browShape, palette::brow(g.browColour));
            jobs.save(p, brow);
        });
        const std::string face = name("show/m%d.png", id);
        jobs.add({face}, [&jobs, &g, face] {
            Picture p = picture(L::kMadeUpFace);
            toFigure(p.cr());
            drawMadeUpFace(p.cr(), g);
            jobs.save(p, face);
        });
    }
    jobs.add({"dress/eyelash.png"}, [&jobs] {
        Picture p = picture(L::kGirlLashes);
        toFigure(p.cr());
        drawLashes(p.cr(), 0, palette::naturalLash());
        jobs.save(p, "dress/eyelash.png");
    });
    for (const char* file : {"spa/spa-lash.png", "makeup/eyelash/0.png"}) {
        // Capturing the bare pointer is enough, since it points to a string literal.
        jobs.add({file}, [&jobs, file] {
            Picture p = picture(L::kLashes);
            drawLashes(p.cr(), 0, palette::naturalLash());
            jobs.save(p, file);
        });
    }
    // Girl 1's eye whites keep the name every girl once shared; girls 2-4 have their own.
    for (int id = 1; id <= 4; ++id) {
        const std::string file = id == 1 ? std::string("spa/eyeW.png") : name("spa/eyeW-%d.png", id);
        jobs.add({file}, [&jobs, id, file] {
            // The same id test picks the file name and the rectangle, so keep the two in step.
            Picture p = picture(id == 1 ? L::kEyeWhites : L::kOwnEyeWhites);
            drawEyeWhites(p.cr(), id);
            jobs.save(p, file);
        });
    }
    jobs.add({"spa/bra.png"}, [&jobs] {
        Picture p = picture(L::kBra);
        drawBra(p.cr());
        jobs.save(p, "spa/bra.png");
    });
    for (int n = 1; n <= 12; ++n) {
        const std::string file = name("makeup/pupil/%d.png", n), icon = name("makeup/icons/pupil/%d.png", n);
        // Both names are declared because this one job writes both files.
        jobs.add({file, icon}, [&jobs, n, file, icon] {
            Picture p = picture(L::kPupils);
            // drawPupils clips to the overlap of all four girls' eye openings, so one image per
            // colour fits everyone.
            drawPupils(p.cr(), n);
            jobs.save(p, file);
            // The icon: one open eye with lashes, cut from the close-up.
            Picture eye(250, 515, 100, 100);
            // Painted back to front: the iris must cover the white, and the lashes lie over both.
            drawEyeWhites(eye.cr(), 1);
            drawPupils(eye.cr(), n);
            drawLashes(eye.cr(), 1, palette::lash(1));
            writeIcon(jobs, eye.surface(), icon, palette::iris(n));
        });
    }
}

}  // namespace assetgen::figures
