// SPDX-License-Identifier: MIT
// The loading screen of the studio folder ZEB (both orientations, three
// device classes, the progress frame and bar) and the three soft brushes that
// paint and erase the scratch layers.
#include <cmath>

#include "tools/assetgen/art/scenery/Cast.h"
#include "tools/assetgen/art/scenery/Jobs.h"

namespace assetgen::scenery {

namespace {

// The frame is 20 pixels larger than the bar both ways, so a centred bar keeps a margin of 10 on
// each side. progressFrame cuts its groove from these four sizes, and loadingBackground places the
// emblem and words by the frame's.
constexpr int kFrameW = 256, kFrameH = 48;
constexpr int kBarW = 236, kBarH = 28;

/// A hand mirror with a bow, lipstick and sparkles: the loading screen's emblem.
void vanityEmblem(cairo_t* cr, double cx, double cy, double s) {
    // The emblem is laid out in units where s counts as 200, with the origin on (cx, cy); s = 320
    // scales it by 1.6. Parts are painted back to front, so the glow comes first and the mirror
    // covers part of the lipstick.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s / 200.0, s / 200.0);
    glow(cr, 0, 0, 160, {1, 1, 1}, 0.6);
    // lipstick behind on the right
    cairo_save(cr);
    cairo_rotate(cr, 0.35);
    roundRect(cr, 58, -10, 42, 90, 8);
    fillGradientH(cr, 58, 100, hex(0xffd86b), hex(0xd99a2b), 3);
    roundRect(cr, 62, -40, 34, 34, 6);
    fillOutlined(cr, hex(0xffc84f), 3);
    cairo_move_to(cr, 65, -40);
    cairo_line_to(cr, 65, -80);
    cairo_curve_to(cr, 75, -95, 88, -92, 93, -70);
    cairo_line_to(cr, 93, -40);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xff3f7f), 3);
    cairo_restore(cr);
    // mirror handle and frame
    capsule(cr, -10, 60, -30, 150, 16);
    fillGradientH(cr, -46, 6, hex(0xff9ccd), hex(0xe05a9e), 3);
    ellipse(cr, -10, -10, 88, 96);
    fillGradient(cr, -106, 86, hex(0xffb3dd), hex(0xe2609f), 4);
    ellipse(cr, -10, -10, 70, 78);
    fillGradient(cr, -88, 68, hex(0xe8f8ff), hex(0x9fd8f5), 3);
    // reflection streaks
    cairo_save(cr);
    // The glass outline serves again as a clip for the two streaks. The cairo_restore after them
    // must come before the bow, which lies almost wholly above the glass and would be cut away.
    ellipse(cr, -10, -10, 70, 78);
    cairo_clip(cr);
    setColour(cr, {1, 1, 1}, 0.7);
    cairo_move_to(cr, -60, -20);
    cairo_line_to(cr, -20, -70);
    cairo_line_to(cr, -5, -60);
    cairo_line_to(cr, -45, -8);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_move_to(cr, -38, 15);
    cairo_line_to(cr, 10, -45);
    cairo_line_to(cr, 18, -38);
    cairo_line_to(cr, -30, 22);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    // bow on top
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, -10, -104);
        cairo_curve_to(cr, -10 + side * 30, -150, -10 + side * 62, -128, -10 + side * 50, -100);
        cairo_curve_to(cr, -10 + side * 40, -82, -10 + side * 20, -92, -10, -104);
        cairo_close_path(cr);
        fillOutlined(cr, hex(0xff4f93), 3);
    }
    cairo_arc(cr, -10, -104, 11, 0, 2 * M_PI);
    fillOutlined(cr, hex(0xff7fb0), 3);
    // sparkles
    setColour(cr, {1, 1, 1});
    sparkle(cr, 70, -90, 18);
    sparkle(cr, -95, 60, 12);
    sparkle(cr, 40, 70, 10);
    cairo_fill(cr);
    cairo_restore(cr);
}

/// Soft pastel sky with floating hearts and dots.
void pastelBackdrop(cairo_t* cr, int w, int h, std::uint32_t seed) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillGradient(cr, 0, h, hex(0xffe3f1), hex(0xd9c7ff), 0);
    Dice dice(seed);
    for (int i = 0; i < 26; ++i) {
        // The three values are drawn in this order, x then y then size, from one sequence that the
        // sparkles below go on using. An extra or reordered draw shifts everything placed after
        // it.
        double x = dice.range(0, w), y = dice.range(0, h), s = dice.range(14, 44);
        Rgb c = (i % 3 == 0) ? hex(0xffffff) : (i % 3 == 1 ? hex(0xff9cc9) : hex(0xc6a6ff));
        heart(cr, x, y, s);
        setColour(cr, c, 0.45);
        cairo_fill(cr);
    }
    for (int i = 0; i < 40; ++i) {
        double x = dice.range(0, w), y = dice.range(0, h);
        sparkle(cr, x, y, dice.range(4, 10));
        setColour(cr, {1, 1, 1}, 0.8);
        cairo_fill(cr);
    }
}

void loadingBackground(Output& out, int w, int h, double frameX, double frameY, const std::string& name) {
    Image img(w, h);
    cairo_t* cr = img.cr();
    // The seed comes from the image size, so each screen scatters its hearts differently: 640 by
    // 960 gives 5440, and 960 by 640 gives 7360.
    pastelBackdrop(cr, w, h, static_cast<std::uint32_t>(w * 7 + h));
    // frameY counts upwards from the bottom edge while cairo counts downwards. For 640 by 960 with
    // frameY 124 the top edge is 960 - 124 - 48 = 788. The frame itself is not painted here, as
    // progressFrame writes it to an image of its own.
    const double frameTop = h - frameY - kFrameH;  // cairo y of the frame's top edge
    const double frameCx = frameX + kFrameW / 2.0;
    bool landscape = w > h;
    double emblem = landscape ? h * 0.42 : w * 0.5;
    // In portrait everything stacks upwards from the frame. With frameTop 788 and an emblem of
    // 320, the emblem's centre is 788 - 336 - 90 = 362 and the title sits at 362 + 272 + 30 = 664,
    // above the caption at 760.
    double emblemCy = landscape ? h * 0.34 : frameTop - emblem * 1.05 - 90;
    double emblemCx = landscape ? frameCx : w / 2.0;
    vanityEmblem(cr, emblemCx, emblemCy, emblem);
    TextStyle title;
    title.size = landscape ? 64 : 76;
    title.fill = hex(0xff5aa5);
    title.outline = {1, 1, 1};
    title.outlineWidth = 10;
    const std::string words = say(kGameTitle);
    // The size set above is the wish; the fitted size replaces it before drawing, because the
    // title's length changes with the language. The room is 580 pixels on a 640 wide portrait
    // screen.
    title.size = fitTextSize(cr, words, title, landscape ? w * 0.6 : w - 60.0);
    text(cr, words, landscape ? frameCx : w / 2.0, landscape ? h * 0.7 : emblemCy + emblem * 0.85 + 30,
         title);
    TextStyle loading;
    loading.size = 30;
    loading.fill = {1, 1, 1};
    loading.outline = hex(0xb0509a);
    loading.outlineWidth = 6;
    text(cr, say("Loading..."), frameCx, frameTop - 28, loading);
    out.png(img, name);
}

void progressFrame(Output& out, const std::string& name) {
    Image img(kFrameW, kFrameH);
    cairo_t* cr = img.cr();
    roundRect(cr, 2, 2, kFrameW - 4, kFrameH - 4, (kFrameH - 4) / 2.0);
    fillGradient(cr, 2, kFrameH - 2, hex(0xffffff), hex(0xffd1e8), 3);
    // Two nested pills make the groove: 238 by 30 for the rim, then 234 by 26 on top, which leaves
    // a ring 2 pixels wide. The inner one matches the pill progressBar draws 1 pixel inside its
    // image.
    roundRect(cr, (kFrameW - kBarW) / 2.0 - 1, (kFrameH - kBarH) / 2.0 - 1, kBarW + 2, kBarH + 2,
              kBarH / 2.0 + 1);
    fillOutlined(cr, hex(0xc98fb6), 0);
    roundRect(cr, (kFrameW - kBarW) / 2.0 + 1, (kFrameH - kBarH) / 2.0 + 1, kBarW - 2, kBarH - 2,
              kBarH / 2.0 - 1);
    fillGradient(cr, 0, kFrameH, hex(0x8a4f7d), hex(0xb67aa5), 0);
    out.png(img, name);
}

void progressBar(Output& out, const std::string& name) {
    Image img(kBarW, kBarH);
    cairo_t* cr = img.cr();
    roundRect(cr, 1, 1, kBarW - 2, kBarH - 2, kBarH / 2.0 - 1);
    cairo_save(cr);
    // Preserving the path lets the gradient fill the same pill that now clips the stripes and the
    // gloss.
    cairo_clip_preserve(cr);
    fillGradientH(cr, 0, kBarW, hex(0xff6fb5), hex(0xb57bff), 0);
    // candy stripes
    setColour(cr, {1, 1, 1}, 0.25);
    // A stripe leans right by the bar's height, so the first starts at -28 to reach the top left
    // corner. Stripes are 10 wide with gaps of 12.
    for (int x = -kBarH; x < kBarW; x += 22) {
        cairo_move_to(cr, x, kBarH);
        cairo_line_to(cr, x + 10, kBarH);
        cairo_line_to(cr, x + 10 + kBarH, 0);
        cairo_line_to(cr, x + kBarH, 0);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    gloss(cr, 1, 1, kBarW - 2, kBarH - 2, kBarH / 2.0, 0.5);
    cairo_restore(cr);
    out.png(img, name);
}

void brush(Output& out, int size, const std::string& name) {
    Image img(size, size);
    cairo_t* cr = img.cr();
    double c = size / 2.0, r = size / 2.0 - 0.5;
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 0, c, c, r);
    // An opaque core over two thirds of the radius, so that one pass lays a
    // line at full strength, then a smooth fall to nothing at the rim.
    const int steps = 12;
    // Cairo blends linearly between stops, so thirteen of them approximate the smooth curve.
    // Halfway, at t = 0.5, the offset is 0.83 and the alpha 0.5.
    for (int i = 0; i <= steps; ++i) {
        double t = static_cast<double>(i) / steps;
        double off = 0.66 + 0.34 * t;
        double a = 1.0 - t * t * (3 - 2 * t);
        cairo_pattern_add_color_stop_rgba(p, off, 1, 1, 1, a);
    }
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_set_source(cr, p);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    out.png(img, name);
}

}  // namespace

void addLoadingJobs(JobList& jobs) {
    // Bottom-left corners of the progress frame, by orientation and device class.
    struct Screen {
        const char* folder;
        int w, h;
        double frameX, frameY;
        const char* file;
    };
    // Landscape files keep the portrait resolution in their names: landscape/640x960.png is 960
    // wide and 640 high.
    static const Screen screens[] = {
        {"portrait", 640, 960, 192, 124, "640x960.png"},   {"portrait", 640, 1136, 194, 179, "640x1136.png"},
        {"portrait", 768, 1024, 255, 107, "768x1024.png"}, {"landscape", 960, 640, 353, 58, "640x960.png"},
        {"landscape", 1136, 640, 443, 52, "640x1136.png"}, {"landscape", 1024, 768, 410, 76, "768x1024.png"},
    };
    for (const Screen& s : screens) {
        std::string name = std::string("loadings/ZEB/") + s.folder + "/" + s.file;
        // The job runs after this loop has ended, so it holds copies of the screen and the name.
        jobs.push_back(
            {name, [s, name](Output& out) { loadingBackground(out, s.w, s.h, s.frameX, s.frameY, name); }});
        // This marks the job just pushed, so it has to follow the push_back directly. The frame
        // and bar job below has no words and stays unmarked.
        jobs.back().worded = true;
    }
    jobs.push_back({"loading frame and bar", [](Output& out) {
                        for (const char* o : {"portrait", "landscape"}) {
                            progressFrame(out, std::string("loadings/ZEB/") + o + "/2.png");
                            progressBar(out, std::string("loadings/ZEB/") + o + "/1.png");
                        }
                    }});
}

void addBrushJobs(JobList& jobs) {
    jobs.push_back({"brushes", [](Output& out) {
                        brush(out, 172, "dot-large.png");
                        brush(out, 72, "dot-medium.png");
                        brush(out, 44, "dot-small.png");
                    }});
}

}  // namespace assetgen::scenery
