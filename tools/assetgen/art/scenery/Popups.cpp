// SPDX-License-Identifier: MIT
// Popup art: the rate-us panel with its buttons, the save-image frame per
// device class with its buttons and the photo watermark, and the More Games
// page (panels, cells, free buttons, close button, the menu button and the
// icon overlay).
#include <cmath>

#include "tools/assetgen/art/scenery/Cast.h"
#include "tools/assetgen/art/scenery/Jobs.h"
#include "tools/assetgen/art/scenery/Pictograms.h"

namespace assetgen::scenery {

namespace {

// Both colours are computed by hex() at start-up. The cream is the inside of each panel() whatever
// its rim colour, while the pink is passed in by the rate-us panel.
const Rgb kPanelPink = hex(0xff7ab6);
const Rgb kCream = hex(0xfff6fb);

/// A popup panel: white rim, soft inner colour, a ribbon header with a title.
void panel(cairo_t* cr, double w, double h, Rgb colour, const std::string& title, double headerY) {
    // The layers go from back to front: shadow, coloured rim, cream inside, dashed seam, ribbon.
    // For 560 x 690 the rim spans 6 to 554 across and 30 to 682 down. The 30 pixels above it let
    // the ribbon stick out over the top.
    softShadow(cr, w / 2, h / 2 + 8, w / 2, h / 2, 0.35);
    roundRect(cr, 6, 30, w - 12, h - 38, 36);
    fillGradient(cr, 30, h - 8, lighter(colour, 0.3), colour, 4);
    roundRect(cr, 22, 46, w - 44, h - 70, 26);
    fillGradient(cr, 46, h - 24, kCream, hex(0xffe6f2), 0);
    roundRect(cr, 22, 46, w - 44, h - 70, 26);
    setColour(cr, darker(colour, 0.2), 0.5);
    double dash[2] = {10, 8};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The dash pattern belongs to the context, so it must be cleared here or the ribbon's outlines
    // would come out dashed.
    cairo_set_dash(cr, nullptr, 0, 0);
    // An empty title gives a panel without a ribbon, and headerY is then unused.
    if (title.empty()) return;
    // ribbon header
    double rw = std::min(w * 0.78, 440.0), rx = (w - rw) / 2, ry = headerY;
    // The notched tails are drawn before the band, and they start 10 pixels inside its ends so
    // that the band covers the joints. With w = 560 the band is 436.8 wide from x = 61.6, and the
    // left tail runs from 71.6 out to 21.6. From about w = 565 the band stays at 440.
    for (int side = -1; side <= 1; side += 2) {
        double ex = side < 0 ? rx + 10 : rx + rw - 10;
        cairo_move_to(cr, ex, ry + 12);
        cairo_line_to(cr, ex + side * 50, ry + 12);
        cairo_line_to(cr, ex + side * 34, ry + 40);
        cairo_line_to(cr, ex + side * 50, ry + 68);
        cairo_line_to(cr, ex, ry + 68);
        cairo_close_path(cr);
        fillOutlined(cr, darker(colour, 0.25), 3);
    }
    roundRect(cr, rx, ry, rw, 66, 14);
    fillGradient(cr, ry, ry + 66, lighter(colour, 0.2), darker(colour, 0.05), 3);
    gloss(cr, rx, ry, rw, 66, 14, 0.35);
    TextStyle t;
    t.size = 40;
    // The size set above is the upper limit that fitTextSize() reads from the style, so a long
    // title shrinks and a short one stays at 40. The band keeps 20 pixels free at either end.
    t.size = fitTextSize(cr, title, t, rw - 40);
    t.fill = {1, 1, 1};
    t.outline = darker(colour, 0.5);
    t.outlineWidth = 6;
    text(cr, title, w / 2, ry + 33, t);
}

void closeButton(Output& out, const std::string& name, int size) {
    Image img(size, size);
    cairo_t* cr = img.cr();
    // `size` is both the image side and the button's diameter, so the face spans the full picture.
    // The cross keeps the glyph's default white ink and takes half the size.
    roundButton(cr, size, hex(0xff5a6a));
    Glyph g;
    g.edge = hex(0x8a2030);
    pictoCross(cr, size / 2.0, size / 2.0, size * 0.5, g);
    out.png(img, name);
}

/// A pill button with an optional pictogram on the left and a word.
void pillButton(Output& out, const std::string& name, int w, int h, Rgb colour, const std::string& word,
                void (*picto)(cairo_t*, double, double, double, Glyph)) {
    Image img(w, h);
    cairo_t* cr = img.cr();
    softShadow(cr, w / 2.0, h / 2.0 + 4, w / 2.0 - 3, h / 2.0 - 3, 0.3);
    // The white pill lies 4 pixels outside the coloured one on all sides and shows as a rim. Radii
    // of half the height make the ends full half circles, and the 5 pixels left at the bottom give
    // the shadow room.
    roundRect(cr, 3, 3, w - 6, h - 8, (h - 8) / 2.0);
    setColour(cr, {1, 1, 1});
    cairo_fill(cr);
    roundRect(cr, 7, 7, w - 14, h - 16, (h - 16) / 2.0);
    fillGradient(cr, 7, h - 9, lighter(colour, 0.25), darker(colour, 0.1), 2.5);
    gloss(cr, 7, 7, w - 14, h - 16, (h - 16) / 2.0, 0.45);
    double textCx = w / 2.0;
    // A null `picto` leaves the word centred. The pointer type fits pictograms without extra
    // arguments, so pictoSpeaker and pictoMan cannot be passed.
    if (picto) {
        Glyph g;
        g.edge = darker(colour, 0.55);
        picto(cr, h * 0.62, h / 2.0 - 2, h * 0.55, g);
        // The word moves right to make way for the pictogram. For 280 x 90 the icon is 49.5 wide
        // around x = 55.8, and the text centre goes from 140 to 162.5.
        textCx = w / 2.0 + h * 0.25;
    }
    TextStyle t;
    t.size = h * 0.44;
    t.fill = {1, 1, 1};
    t.outline = darker(colour, 0.55);
    t.outlineWidth = 5;
    // The height sets the wanted size, 39.6 for h = 90, and the width may reduce it. At w = 280 a
    // word beside a pictogram gets 172 pixels; without one, 24 pixels are kept free in total.
    t.size = fitTextSize(cr, word, t, w - (picto ? h * 1.2 : 24));
    text(cr, word, textCx, h / 2.0 - 2, t);
    out.png(img, name);
}

// --- Rate us ---

void rateUsPanel(Output& out) {
    const int W = 560, H = 690;
    Image img(W, H);
    cairo_t* cr = img.cr();
    panel(cr, W, H, kPanelPink, say("Rate us"), 0);
    // five stars in an arc and a heart
    for (int i = 0; i < 5; ++i) {
        // The stars stand at x = 120 to 440, symmetric about the panel's centre 280. Their height
        // follows half a sine wave: y is 190 at the ends, 168.8 next to them and 160 in the
        // middle. Dividing by 4.0 matters, since integer division would give 0 for the first four.
        double x = 120 + i * 80, y = 190 - std::sin((i / 4.0) * M_PI) * 30;
        star(cr, x, y, 38, 17, 5);
        fillGradient(cr, y - 38, y + 38, hex(0xfff08a), hex(0xf2b02a), 3);
        star(cr, x - 6, y - 6, 14, 6, 5);
        setColour(cr, {1, 1, 1}, 0.55);
        cairo_fill(cr);
    }
    heart(cr, W / 2.0, 330, 120);
    fillGradient(cr, 280, 390, hex(0xff9ac8), hex(0xe8407f), 4);
    heart(cr, W / 2.0 - 22, 312, 30);
    setColour(cr, {1, 1, 1}, 0.5);
    cairo_fill(cr);
    TextStyle t;
    t.size = 34;
    t.fill = hex(0xd0408a);
    t.outline = {1, 1, 1};
    t.outlineWidth = 5;
    // Wraps lines wider than 460, in addition to the line break already in the text.
    t.maxWidth = W - 100;
    text(cr, say("Do you love our salon?\nPlease rate us 5 stars!"), W / 2.0, 480, t);
    out.png(img, "menu/rateus/ZEB/bg.png");
}

// --- Save image ---

struct ShareFrame {
    // Serves as both the output path and the job's name. It points to a string literal, so copies
    // of the struct stay valid.
    const char* name;
    int w, h;
    // window of the photo preview inside the frame (cairo coordinates)
    double wx, wy, ww, wh;
};

void shareFrame(Output& out, const ShareFrame& f) {
    Image img(f.w, f.h);
    cairo_t* cr = img.cr();
    // Painted back to front: the frame, its dashed seam, the hearts, then the mat and window,
    // which cover hearts reaching inwards.
    roundRect(cr, 2, 2, f.w - 4, f.h - 4, 34);
    fillGradient(cr, 0, f.h, hex(0xffb8dc), hex(0xd8609f), 4);
    roundRect(cr, 12, 12, f.w - 24, f.h - 24, 26);
    setColour(cr, {1, 1, 1}, 0.9);
    cairo_set_line_width(cr, 4);
    double dash[2] = {12, 8};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // hearts and sparkles on the frame
    Dice dice(static_cast<std::uint32_t>(f.w + f.h));
    // The seed is width plus height, for example 592 + 914 = 1506, so a frame gets the same hearts
    // on each run. Thirty is the number of tries; those near the window are dropped.
    for (int i = 0; i < 30; ++i) {
        double x = dice.range(16, f.w - 16), y = dice.range(16, f.h - 16);
        bool inWindow = x > f.wx - 20 && x < f.wx + f.ww + 20 && y > f.wy - 20 && y < f.wy + f.wh + 20;
        // A skipped heart has used two random numbers and not the third for its size. Moving the
        // window or changing the margin of 20 can therefore shift all the hearts that follow.
        if (inWindow) continue;
        heart(cr, x, y, dice.range(14, 26));
        setColour(cr, {1, 1, 1}, 0.5);
        cairo_fill(cr);
    }
    // white photo mat around the preview (the photo lies over it)
    roundRect(cr, f.wx - 10, f.wy - 10, f.ww + 20, f.wh + 20, 10);
    fillOutlined(cr, {1, 1, 1}, 3);
    cairo_rectangle(cr, f.wx, f.wy, f.ww, f.wh);
    setColour(cr, hex(0xf4e8f0));
    cairo_fill(cr);
    out.png(img, f.name);
}

void watermark(Output& out) {
    const int W = 300, H = 80;
    Image img(W, H);
    cairo_t* cr = img.cr();
    roundRect(cr, 4, 8, W - 8, H - 16, (H - 16) / 2.0);
    // The pill is partly transparent, so the photo shows through it; the star and the title on top
    // are drawn opaque.
    setColour(cr, {1, 1, 1}, 0.55);
    cairo_fill(cr);
    star(cr, 38, H / 2.0, 20, 9, 5);
    fillOutlined(cr, hex(0xffd34d), 2.5);
    TextStyle t;
    t.size = 34;
    t.fill = hex(0xff5aa5);
    t.outline = {1, 1, 1};
    t.outlineWidth = 5;
    const std::string title = say(kGameTitle);
    // The title may take 210 pixels centred on x = 170, so it starts at 65 at the earliest, clear
    // of the star, whose points end at 58.
    t.size = fitTextSize(cr, title, t, W - 90);
    text(cr, title, W / 2.0 + 20, H / 2.0, t);
    out.png(img, "menu/share/3.png");
}

// --- More Games ---

void moreGamesPanel(Output& out, const std::string& name, int w, int h) {
    Image img(w, h);
    cairo_t* cr = img.cr();
    panel(cr, w, h, hex(0x8a7aff), "More Games", 2);
    out.png(img, name);
}

void moreGamesCell(Output& out, const std::string& name, int w, int h) {
    Image img(w, h);
    cairo_t* cr = img.cr();
    softShadow(cr, w / 2.0, h / 2.0 + 5, w / 2.0 - 4, h / 2.0 - 4, 0.3);
    roundRect(cr, 4, 4, w - 8, h - 10, 24);
    fillGradient(cr, 4, h - 6, hex(0xffffff), hex(0xeee8ff), 3);
    // The border is a separate stroke on a freshly traced outline, giving the cell a stronger
    // coloured rim than the soft one from the gradient fill.
    roundRect(cr, 4, 4, w - 8, h - 10, 24);
    setColour(cr, hex(0xb8a8ff));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        // The sparkles run leftwards from the top right corner, 22 pixels apart, with the middle
        // one 10 pixels lower.
        sparkle(cr, w - 30 - i * 22, 24 + (i % 2) * 10, 6);
        setColour(cr, hex(0xd0c8ff));
        cairo_fill(cr);
    }
    out.png(img, name);
}

void moreGamesButton(Output& out) {
    const int S = 96;
    Image img(S, S);
    cairo_t* cr = img.cr();
    squareButton(cr, S, S, hex(0xffa03a), 24);
    Glyph g;
    g.edge = hex(0x9a4a10);
    // The gamepad's box covers y = 11.5 to 65.3, which leaves the lower part of the 96-pixel face
    // for the word centred at 71.
    pictoGamepad(cr, S / 2.0, S * 0.4, S * 0.56, g);
    TextStyle t;
    t.size = 17;
    t.fill = {1, 1, 1};
    t.outline = hex(0x9a4a10);
    t.outlineWidth = 4;
    text(cr, say("GAMES"), S / 2.0, S * 0.74, t);
    out.png(img, "moregames/mg.png");
}

/// Rounded frame with a gloss, laid over a game icon (its middle is clear).
void iconOverlay(Output& out) {
    const int S = 120;
    Image img(S, S);
    cairo_t* cr = img.cr();
    // Both rectangles form one path. Under the even-odd rule the 6-pixel band between them is
    // filled and the inside, enclosed twice, stays clear for the icon.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    roundRect(cr, 0, 0, S, S, 26);
    roundRect(cr, 6, 6, S - 12, S - 12, 22);
    setColour(cr, {1, 1, 1}, 0.95);
    cairo_fill(cr);
    // Back to Cairo's default rule, so that the fills below do not depend on the even-odd setting.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    roundRect(cr, 0.5, 0.5, S - 1, S - 1, 26);
    setColour(cr, hex(0x9a8ac0), 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // gloss over the top and a soft shade at the bottom
    cairo_move_to(cr, 6, 28);
    cairo_curve_to(cr, 6, 10, 14, 6, 28, 6);
    cairo_line_to(cr, S - 28, 6);
    cairo_curve_to(cr, S - 14, 6, S - 6, 10, S - 6, 28);
    cairo_line_to(cr, S - 6, 46);
    cairo_curve_to(cr, S * 0.6, 56, S * 0.4, 56, 6, 46);
    cairo_close_path(cr);
    // The white fades from 0.55 at y = 6 to 0.05 at y = 56, about 0.3 halfway, so the icon stays
    // visible under the gloss.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 6, 0, 56);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.05);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the source pattern, so this gives up just the local
    // one and `p` can be used again.
    cairo_pattern_destroy(p);
    roundRect(cr, 6, S - 30, S - 12, 24, 20);
    p = cairo_pattern_create_linear(0, S - 30, 0, S - 6);
    // Both stops share one colour and differ in alpha, so the shade darkens downwards without
    // changing hue.
    cairo_pattern_add_color_stop_rgba(p, 0, 0.2, 0.1, 0.3, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.2, 0.1, 0.3, 0.25);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    out.png(img, "moregames/6.png");
}

}  // namespace

void addPopupJobs(JobList& jobs) {
    // Nothing is drawn here; the lambdas do the work when a job is run with an Output. say() is
    // called inside them, so the words are looked up at that moment and not when the list is
    // built.
    jobs.push_back({"rate us", [](Output& out) {
                        rateUsPanel(out);
                        closeButton(out, "menu/rateus/ZEB/close.png", 80);
                        pillButton(out, "menu/rateus/ZEB/rate.png", 280, 90, hex(0x4cc96a), say("Rate"),
                                   pictoStar);
                    }});
    // back() is the job pushed just before, so this must directly follow its push_back. It marks a
    // job whose pictures contain words from say().
    jobs.back().worded = true;
    // Photo windows: the preview is the canvas scaled 0.8 (0.7453125 on the
    // 640 x 1136 phone), centred 20.5 above the canvas centre, seen from the
    // frame's bottom-left corner at (24, 23) / (53, 83) / (31, 21).
    static const ShareFrame frames[] = {
        {"menu/share/i4.png", 592, 914, 40, 52.5, 512, 768},
        {"menu/share/i5.png", 534, 970, 28.5, 41.2, 477, 846.7},
        {"menu/share/ipad.png", 706, 982, 45.8, 60.9, 614.4, 819.2},
    };
    // `f` is captured by value, so the job holds its own copy. As a check of the first entry: 512
    // x 768 is 0.8 of 640 x 960, wx = 320 - 24 - 256 = 40, and the preview's top is 480 + 20.5 -
    // 23 + 384 = 861.5 above the frame's bottom, so wy = 914 - 861.5 = 52.5. These frames have no
    // text and are not marked as worded.
    for (const ShareFrame& f : frames) jobs.push_back({f.name, [f](Output& out) { shareFrame(out, f); }});
    jobs.push_back({"share buttons", [](Output& out) {
                        closeButton(out, "menu/share/1.png", 56);
                        pillButton(out, "menu/share/2.png", 150, 62, hex(0x4cc96a), say("Save"), pictoSave);
                        watermark(out);
                    }});
    jobs.back().worded = true;
    jobs.push_back(
        {"more games", [](Output& out) {
             moreGamesPanel(out, "moregames/ZEB/iphone/bg.png", 580, 860);
             moreGamesPanel(out, "moregames/ZEB/ipad/bg.png", 700, 1000);
             moreGamesCell(out, "moregames/ZEB/iphone/entry.png", 520, 150);
             moreGamesCell(out, "moregames/ZEB/ipad/entry.png", 588, 170);
             // Without a pictogram the word may fill all but 24 pixels, here 106 of 130.
             pillButton(out, "moregames/ZEB/iphone/free.png", 130, 56, hex(0x4cc96a), say("FREE"), nullptr);
             pillButton(out, "moregames/ZEB/ipad/free.png", 150, 64, hex(0x4cc96a), say("FREE"), nullptr);
             closeButton(out, "moregames/close.png", 72);
             moreGamesButton(out);
             iconOverlay(out);
         }});
    jobs.back().worded = true;
}

}  // namespace assetgen::scenery
