// SPDX-License-Identifier: MIT
// Buttons of the scene menus and the show scene, the category buttons of the
// two dress benches, the bench backgrounds and the sidebar backgrounds.
#include <cmath>

#include "tools/assetgen/art/scenery/Icons.h"
#include "tools/assetgen/art/scenery/Jobs.h"
#include "tools/assetgen/art/scenery/Pictograms.h"

namespace assetgen::scenery {

namespace {

// Draws the buttons, benches and sidebars of the menus and registers that work as jobs.
// addMenuJobs only queues named lambdas; nothing is painted until a job runs with an Output. A job
// calls a helper such as roundPictoButton or counter, which makes an Image, paints it from back to
// front and ends with out.png under a fixed file name. The cairo context carries the path from
// call to call and the fill helpers use it up, so a shape that is filled and then outlined is
// built twice.
constexpr int kMenuButton = 96;

// These are base tones: the helpers derive rims, gradients and edges from them with lighter and
// darker. kPink and kBlue also colour the category rims and the sidebars, so changing them affects
// more than the round buttons.
const Rgb kPink = hex(0xff5fa2);
const Rgb kBlue = hex(0x4aa8ff);
const Rgb kGreen = hex(0x4cc96a);
const Rgb kOrange = hex(0xffa03a);
const Rgb kPurple = hex(0xa66cff);
const Rgb kTeal = hex(0x2fc0c0);
const Rgb kGrey = hex(0x9a8fb0);

// The std::function parameter accepts a plain pictogram or a lambda that fixes an extra argument.
// The pictogram gets the centre and half the button size, so a 96 button passes 48, 48 and 48.
void roundPictoButton(Output& out, const std::string& name, int size, Rgb colour,
                      const std::function<void(cairo_t*, double, double, double, Glyph)>& picto) {
    Image img(size, size);
    cairo_t* cr = img.cr();
    roundButton(cr, size, colour);
    Glyph g;
    g.edge = darker(colour, 0.55);
    picto(cr, size / 2.0, size / 2.0, size * 0.5, g);
    out.png(img, name);
}

void categoryButton(Output& out, const std::string& name, IconFn icon, Rgb rim) {
    Image img(kMenuButton, kMenuButton);
    cairo_t* cr = img.cr();
    const double sz = kMenuButton;
    softShadow(cr, sz / 2, sz / 2 + 4, sz / 2 - 3, sz / 2 - 3, 0.3);
    roundRect(cr, 4, 3, sz - 8, sz - 8, 22);
    // The gradient ends match the plate, which spans y 3 to 91 (sz - 5).
    fillGradient(cr, 3, sz - 5, hex(0xffffff), lighter(rim, 0.75), 0);
    roundRect(cr, 4, 3, sz - 8, sz - 8, 22);
    setColour(cr, rim);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // The icon sits one unit above the image centre because the plate's own middle is 3 + 44 = 47.
    // The gloss follows it and so lies over the picture too.
    icon(cr, sz / 2, sz / 2 - 1, sz * 0.66);
    gloss(cr, 6, 5, sz - 12, sz - 12, 18, 0.3);
    out.png(img, name);
}

// --- Bench and sidebar backgrounds ---

/// A counter along the bottom: a light top ledge, a front panel with trim.
void counter(Output& out, const std::string& name, int w, int h, Rgb panel, Rgb ledge, int ledgeTop) {
    Image img(w, h);
    cairo_t* cr = img.cr();
    // ledge: the surface the tools stand on
    roundRect(cr, -10, ledgeTop, w + 20, 30, 12);
    // The ledge is 20 wider than the image, so its rounded ends fall almost wholly outside and it
    // looks cut straight at both sides.
    fillGradient(cr, ledgeTop, ledgeTop + 30, lighter(ledge, 0.4), ledge, 3);
    // The panel starts 4 units inside the 30 high ledge and covers its lower rounding and outline,
    // so no gap shows between them.
    cairo_rectangle(cr, 0, ledgeTop + 26, w, h - ledgeTop - 26);
    fillGradient(cr, ledgeTop + 26, h, lighter(panel, 0.15), darker(panel, 0.15), 0);
    // scalloped lace trim under the ledge
    for (double x = 0; x < w + 30; x += 30) {
        // Angles 0 to pi give the lower half of a circle. Radius 15 every 30 units makes the
        // scallops touch. The loop runs past w because at 768 the scallop at 750 ends at 765, and
        // the one at 780 fills the last 3 units.
        cairo_arc(cr, x, ledgeTop + 30, 15, 0, M_PI);
        setColour(cr, {1, 1, 1}, 0.85);
        cairo_fill(cr);
    }
    for (double x = 15; x < w; x += 60) {
        // The centres fall at 30, 90, 150 and so on, which puts a heart under every second
        // scallop.
        heart(cr, x + 15, ledgeTop + 70, 18);
        setColour(cr, {1, 1, 1}, 0.25);
        cairo_fill(cr);
    }
    setColour(cr, darker(panel, 0.4), 0.6);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 0, ledgeTop + 28);
    cairo_line_to(cr, w, ledgeTop + 28);
    cairo_stroke(cr);
    out.png(img, name);
}

/// A sidebar panel: rounded on the left, flat against the screen's right edge.
void sidebarPanel(Output& out, const std::string& name, int w, int h, Rgb colour) {
    Image img(w, h);
    cairo_t* cr = img.cr();
    const double r = 34;
    cairo_new_path(cr);
    // The path runs to w + 10, so the panel's right end lies off the image. The inset of 3 is half
    // the border width of 6, which keeps the border whole on the other three sides.
    cairo_move_to(cr, w + 10, 3);
    cairo_line_to(cr, 3 + r, 3);
    cairo_arc_negative(cr, 3 + r, 3 + r, r, -M_PI / 2, -M_PI);
    cairo_line_to(cr, 3, h - 3 - r);
    cairo_arc_negative(cr, 3 + r, h - 3 - r, r, M_PI, M_PI / 2);
    cairo_line_to(cr, w + 10, h - 3);
    cairo_close_path(cr);
    fillGradientH(cr, 0, w, lighter(colour, 0.55), lighter(colour, 0.25), 0);
    // This second trace is left open, so the border has no right side.
    cairo_new_path(cr);
    cairo_move_to(cr, w + 10, 3);
    cairo_line_to(cr, 3 + r, 3);
    cairo_arc_negative(cr, 3 + r, 3 + r, r, -M_PI / 2, -M_PI);
    cairo_line_to(cr, 3, h - 3 - r);
    cairo_arc_negative(cr, 3 + r, h - 3 - r, r, M_PI, M_PI / 2);
    cairo_line_to(cr, w + 10, h - 3);
    setColour(cr, colour);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // inner well where the icons scroll
    roundRect(cr, 16, 16, w - 16, h - 32, 24);
    setColour(cr, {1, 1, 1}, 0.55);
    cairo_fill(cr);
    roundRect(cr, 16, 16, w - 16, h - 32, 24);
    setColour(cr, {1, 1, 1}, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_set_dash(cr, nullptr, 0, 0);
    // The context has round caps, so each dash of 8 grows by 1.5 at both ends under the line width
    // of 3: about 11 drawn and 5 empty.
    double dash[2] = {8, 8};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    out.png(img, name);
}

}  // namespace

// The lambdas capture nothing and use only file-level constants and functions, so they can run
// after this function has returned.
void addMenuJobs(JobList& jobs) {
    jobs.push_back({"menu buttons", [](Output& out) {
                        const int b = kMenuButton;
                        roundPictoButton(out, "menu/11.png", b, kPink, pictoMenuBars);
                        roundPictoButton(out, "menu/10.png", b, darker(kPink, 0.2), pictoCross);
                        roundPictoButton(out, "menu/13.png", b, kBlue, pictoMap);
                        roundPictoButton(out, "menu/14.png", b, kGreen,
                                         [](cairo_t* cr, double x, double y, double s, Glyph g) {
                                             pictoSpeaker(cr, x, y, s, g, true);
                                         });
                        roundPictoButton(out, "menu/15.png", b, kGrey,
                                         [](cairo_t* cr, double x, double y, double s, Glyph g) {
                                             pictoSpeaker(cr, x, y, s, g, false);
                                         });
                        roundPictoButton(out, "menu/9.png", b, kOrange, pictoReset);
                        roundPictoButton(out, "menu/7.png", b, kPurple, pictoCamera);
                        roundPictoButton(out, "menu/12.png", b, kTeal, pictoStar);
                        roundPictoButton(out, "menu/8.png", b, hex(0xff7a9a), pictoHome);
                    }});
    jobs.push_back({"show and station buttons", [](Output& out) {
                        roundPictoButton(out, "menu/5.png", 100, kGreen, pictoNext);
                        roundPictoButton(out, "menu/20.png", 100, kBlue,
                                         [](cairo_t* cr, double x, double y, double s, Glyph g) {
                                             // A size of 100 arrives as s = 50 and becomes 55
                                             // here.
                                             pictoMan(cr, x, y, s * 1.1, g, +1);
                                         });
                        roundPictoButton(out, "menu/20-1.png", 100, hex(0x6a8ad0),
                                         [](cairo_t* cr, double x, double y, double s, Glyph g) {
                                             pictoMan(cr, x, y, s * 1.1, g, -1);
                                         });
                        roundPictoButton(out, "menu/23.png", 100, kPurple, pictoHangerSuit);
                        roundPictoButton(out, "menu/32.png", 100, kOrange, pictoPicture);
                        roundPictoButton(out, "menu/30.png", 72, kPink, pictoUp);
                        roundPictoButton(out, "menu/31.png", 72, kBlue, pictoUp);
                        // reset item at the top of an item sidebar: "take it off"
                        Image img(100, 100);
                        cairo_t* cr = img.cr();
                        squareButton(cr, 100, 100, hex(0xffffff), 24);
                        Glyph red;
                        red.ink = hex(0xff4a5a);
                        red.edge = {1, 1, 1};
                        pictoNoEntry(cr, 50, 48, 62, red);
                        out.png(img, "menu/18.png");
                    }});
    jobs.push_back({"dress category buttons", [](Output& out) {
                        const IconFn girl[7] = {iconDress,    iconShoe,  iconNecklace, iconEarrings,
                                                iconBracelet, iconCrown, iconBag};
                        const IconFn man[7] = {iconShirt,   iconVest, iconCoat,   iconTrousers,
                                               iconMenShoe, iconTie,  iconBouquet};
                        // The position in each array decides the file number: girl[0] becomes
                        // menu/dress/1.png and man[6] becomes menu/man/7.png. Reordering an array
                        // moves pictures to other names, and both must keep seven entries to match
                        // the loop bound.
                        for (int i = 0; i < 7; ++i) {
                            categoryButton(out, "menu/dress/" + std::to_string(i + 1) + ".png", girl[i],
                                           kPink);
                            categoryButton(out, "menu/man/" + std::to_string(i + 1) + ".png", man[i], kBlue);
                        }
                    }});
    jobs.push_back({"bench backgrounds", [](Output& out) {
                        counter(out, "menu/2.png", 640, 320, hex(0xf7a8cf), hex(0xfff0f7), 40);
                        counter(out, "menu/2a.png", 768, 350, hex(0xf7a8cf), hex(0xfff0f7), 44);
                        counter(out, "menu/dress/i4.png", 640, 210, hex(0xf7a8cf), hex(0xfff0f7), 6);
                        counter(out, "menu/dress/ipad.png", 768, 266, hex(0xf7a8cf), hex(0xfff0f7), 8);
                        counter(out, "menu/man/iphone.png", 640, 210, hex(0x8fbff0), hex(0xeef6ff), 6);
                        counter(out, "menu/man/ipad.png", 768, 260, hex(0x8fbff0), hex(0xeef6ff), 8);
                    }});
    jobs.push_back({"sidebar backgrounds", [](Output& out) {
                        sidebarPanel(out, "menu/1.png", 180, 540, kPink);
                        sidebarPanel(out, "menu/man/sidebg.png", 181, 550, kBlue);
                    }});
}

}  // namespace assetgen::scenery
