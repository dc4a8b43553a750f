// SPDX-License-Identifier: MIT
// Compositions for checking the figures by eye. Every part is read back from
// the generated file and placed by its bottom-left corner exactly as the game
// places it, so what lines up here lines up in the game.
#include "tools/assetgen/art/figures/Preview.h"

#include <cairo.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/assetgen/art/figures/Cast.h"
#include "tools/assetgen/art/figures/JobList.h"
#include "tools/assetgen/art/figures/Paint.h"

namespace assetgen::figures {

namespace {

// Composes cached PNGs into preview sheets: writePreviews opens one Images cache, and each block
// builds a Sheet, draws on it and saves it to the output folder. The helpers faceLayer,
// makeupCloseUp, spaCloseUp, figure and man hold the tables of positions and the drawing order;
// they scale every offset and image by one factor and hand them to Sheet::place, which turns y-up
// world positions into sheet pixels. Since nothing is sorted, call order is the z-order. A view
// has to be set before the placements that rely on it, and it stays in force until the next one.
class Images {
public:
    explicit Images(std::filesystem::path root) : m_root(std::move(root)) {}
    ~Images() {
        for (auto& [k, s] : m_cache) cairo_surface_destroy(s);
    }
    // Returns a borrowed surface, or null when the file could not be loaded; the cache keeps
    // ownership, so callers must not destroy it. The pointer stays valid as long as this object
    // lives.
    cairo_surface_t* get(const std::string& file) {
        auto it = m_cache.find(file);
        if (it != m_cache.end()) return it->second;
        cairo_surface_t* s = cairo_image_surface_create_from_png((m_root / file).c_str());
        // Cairo reports a failed load through the status of a non-null error surface, so a null
        // check here would not catch it. The error surface is released and turned into a plain
        // null, which is what the callers test for.
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            s = nullptr;
        }
        // Failures are cached as well, so a file that is absent is tried on disk once and then
        // answers null from the map. The destructor may meet these nulls; cairo_surface_destroy
        // ignores them.
        m_cache[file] = s;
        return s;
    }

private:
    std::filesystem::path m_root;
    std::map<std::string, cairo_surface_t*> m_cache;
};

/// A sheet showing a y-up world: world (x, y) is at pixel (ox + s x, oy - s y).
class Sheet {
public:
    Sheet(Images& images, int w, int h, Rgb bg) : m_images(images), m_h(h) {
        m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        m_cr = cairo_create(m_surface);
        setColor(m_cr, bg);
        cairo_paint(m_cr);
    }
    ~Sheet() {
        cairo_destroy(m_cr);
        cairo_surface_destroy(m_surface);
    }
    // Changes just the numbers used by place, centre and rect, not cairo's own transform. That is
    // why clip boxes, labels and line widths stay in sheet pixels whatever the view is.
    void view(double ox, double oy, double s) { m_ox = ox, m_oy = oy, m_s = s; }
    /// Places an image by its bottom-left corner (x, y), scaled by `scale` about that corner.
    void place(const std::string& file, double x, double y, double scale = 1.0) {
        cairo_surface_t* img = m_images.get(file);
        if (!img) {
            // A missing image leaves a gap instead of stopping the sheet. The name is noted once
            // per attempt, so a part used for several girls can be listed several times by save.
            m_missing.push_back(file);
            return;
        }
        const double w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
        const double s = m_s * scale;
        cairo_save(m_cr);
        // The position is scaled by the view alone, the image by the view and `scale` together.
        // Images draw downwards from their top-left, so the height is taken off to land the
        // bottom-left corner on (x, y). With view (0, 480, 1), y = 0, scale 0.5 and an image 960
        // high, the top goes to 480 - 0 - 480 = 0.
        cairo_translate(m_cr, m_ox + m_s * x, m_oy - m_s * y - h * s);
        cairo_scale(m_cr, s, s);
        cairo_set_source_surface(m_cr, img, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_GOOD);
        cairo_rectangle(m_cr, 0, 0, w, h);
        cairo_fill(m_cr);
        cairo_restore(m_cr);
    }
    /// Places an image by its centre.
    void centre(const std::string& file, double cx, double cy, double scale = 1.0) {
        cairo_surface_t* img = m_images.get(file);
        if (!img) {
            m_missing.push_back(file);
            return;
        }
        // The size is multiplied by `scale` but not by the view's factor, because place expects
        // world units and applies the view itself.
        place(file, cx - cairo_image_surface_get_width(img) * scale / 2,
              cy - cairo_image_surface_get_height(img) * scale / 2, scale);
    }
    /// Restricts drawing to a box of sheet pixels until `unclip`.
    void clip(double x, double y, double w, double h) {
        // The save here is undone by the restore in unclip, so the two must come in pairs. Without
        // unclip the next cell's clip would be intersected with this one, and cells that do not
        // overlap would show nothing.
        cairo_save(m_cr);
        cairo_rectangle(m_cr, x, y, w, h);
        cairo_clip(m_cr);
    }
    void unclip() { cairo_restore(m_cr); }
    void rect(double x, double y, double w, double h, Rgb c) {
        // Cairo wants the top-left corner, which in the y-up world lies at y + h. The outline
        // stays one sheet pixel wide at any view scale.
        cairo_rectangle(m_cr, m_ox + m_s * x, m_oy - m_s * (y + h), m_s * w, m_s * h);
        setColor(m_cr, c, 0.9);
        cairo_set_line_width(m_cr, 1);
        cairo_stroke(m_cr);
    }
    void label(const std::string& text, double px, double py) {
        drawText(m_cr, text, px, py, 14, hex(0x402040), Rgb{1, 1, 1}, 2);
    }
    void save(const std::filesystem::path& file) {
        // The picture is written even when parts were not found; their names then go to stderr, so
        // a gap in a sheet can be traced to its file.
        cairo_surface_write_to_png(m_surface, file.c_str());
        if (!m_missing.empty()) {
            std::string all;
            for (auto& m : m_missing) all += " " + m;
            std::fprintf(stderr, "preview %s: missing%s\n", file.c_str(), all.c_str());
        }
    }

private:
    // Borrowed, so the Images object has to be declared before the sheets that use it and outlive
    // them.
    Images& m_images;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
    int m_h;
    double m_ox = 0, m_oy = 0, m_s = 1;
    std::vector<std::string> m_missing;
};

// --- The girl ---------------------------------------------------------------

const char* const kNaturalBrows[4] = {"makeup/eyebrow/1/3.png", "makeup/eyebrow/2/2.png",
                                      "makeup/eyebrow/3/3.png", "makeup/eyebrow/4/4.png"};

/// Girl `girl`'s own eye whites, placed where the spa and the makeup place them.
void placeEyeWhites(const std::function<void(const std::string&, double, double)>& at, int girl) {
    // Girl 1's file has no number in its name and sits 20 units higher than the others (534
    // against 514). The callback adds the caller's own offset and scale, which lets differently
    // scaled views share these positions.
    if (girl == 1)
        at("spa/eyeW.png", 267, 534);
    else
        at(name("spa/eyeW-%d.png", girl), 267, 514);
}

/// The makeup face layer's children, as a made-up face (variant v) or her natural one (v = 0).
void faceLayer(Sheet& s, int girl, int v, double x, double y, double k) {
    // Offsets and image size share the factor k, so the whole layer shrinks about (x, y) and its
    // parts stay aligned. Scaling just one of the two would pull the face apart.
    auto at = [&](const std::string& f, double fx, double fy) { s.place(f, x + k * fx, y + k * fy, k); };
    if (v > 0) {
        // Variant formulas take a remainder and add 1, which keeps numbers inside the 1-based file
        // range for any positive v. For v = 2 this gives eyeshadow 11, blusher 3/4, pupil 7 and
        // lipstick 2/11. Shadow and blusher go down before the eye whites so that the eyes cover
        // them.
        at(name("makeup/eyeshadow/%d.png", (v * 5) % 16 + 1), 211, 499);
        at(name("makeup/blusher/%d/%d.png", (v % 4) + 1, ((v + 1) % 4) + 1), 214, 332);
        at("makeup/blusher/blushHL.png", 214, 332);
    }
    placeEyeWhites(at, girl);
    if (v > 0) at("makeup/eyeshadow/eyeshadowhl.png", 211, 499);
    at(name("makeup/pupil/%d.png", v > 0 ? (v * 3) % 12 + 1 : girl), 280, 534);
    if (v > 0) at(name("makeup/eyeline/%d/%d.png", (v % 4) + 1, ((v + 2) % 4) + 1), 237, 531);
    at(v > 0 ? name("makeup/eyelash/%d/%d.png", ((v + 1) % 4) + 1, (v % 4) + 1)
             : std::string("makeup/eyelash/0.png"),
       215, 499);
    // A natural face takes the brow file listed for this girl, so `girl` must be 1 to 4 here; the
    // table starts at index 0.
    at(v > 0 ? name("makeup/eyebrow/%d/%d.png", (v % 4) + 1, ((v + 3) % 4) + 1)
             : std::string(kNaturalBrows[girl - 1]),
       228, 562);
    if (v > 0) {
        // Odd variants wear a lipstick from set 1 and even ones from set 2, so neighbouring girls
        // in a row show both sets. v = 3 gives 1/4.png and v = 4 gives 2/9.png.
        at(v % 2 ? name("makeup/lipstick/1/%d.png", (v * 5) % 12 + 1)
                 : name("makeup/lipstick/2/%d.png", (v * 5) % 12 + 1),
           314, 376);
        at("makeup/lipstick/lipHL.png", 316, 376);
    }
}

void makeupCloseUp(Sheet& s, int girl, int v, int hair, double x, double y, double k, bool jewels) {
    // Skin and bra start at x 58 and 153 here but at 62 and 162 in spaCloseUp, although both views
    // use the same eye positions. Keep the two tables apart when moving a part.
    s.place(name("spa/spa-skin-color-%d.png", girl), x + k * 58, y, k);
    s.place("spa/bra.png", x + k * 153, y, k);
    faceLayer(s, girl, v, x, y, k);
    if (jewels) s.place(name("makeup/necklace/%d.png", v % 12 + 1), x + k * 269, y + k * 29, k);
    // Hair is placed between the jewels: it falls over the necklace, while the earrings are drawn
    // on top of it.
    s.place(name("makeup/hair/%d.png", hair), x + k * 39, y, k);
    if (jewels) s.place(name("makeup/earrings/%d.png", v % 12 + 1), x + k * 158, y + k * 302, k);
}

/// The spa close-up in the order of its z-table; `stage` adds what the tools put on.
void spaCloseUp(Sheet& s, int girl, int stage, double x, double y, double k) {
    auto at = [&](const std::string& f, double fx, double fy) { s.place(f, x + k * fx, y + k * fy, k); };
    at(name("spa/model-%d.png", girl), 62, 0);
    // Stage 4 lays the skin-colour image over the model at the same corner, before any facial
    // part, so the eyes and brows still end up on top.
    if (stage == 4) at(name("spa/spa-skin-color-%d.png", girl), 62, 0);
    at("spa/bra.png", 162, 0);
    // Stages 1, 3 and 4 have closed eyes, stage 2 half-closed lids, and stages 0 and 5 open eyes.
    // Whites and pupil are drawn in every stage; the lids are simply placed over them further
    // down, so that order must hold.
    const bool closed = stage == 1 || stage == 3 || stage == 4;
    if (!closed) at("spa/spa-lash.png", 215, 499);
    placeEyeWhites(at, girl);
    at(name("makeup/pupil/%d.png", girl), 280, 534);
    if (stage != 3) {
        at("spa/be/lb.png", 243, 493);
        at("spa/be/rb.png", 403, 495);
    }
    if (stage != 4) at("spa/freckles.png", 231, 449);
    if (closed)
        at(name(stage == 4 ? "spa/eye/spa-closedeyes-suncream-%d.png" : "spa/eye/spa-closedeyes-%d.png",
                girl),
           231, 517);
    if (stage == 2) at(name("spa/eye/spa-halfclosedeyes-%d.png", girl), 231, 517);
    at(name("spa/eyebrow-%d.png", girl), 228, 562);
    // Stage 1 leaves out the dirt and stray-brow images that stages 0 and 2 show, while the acne
    // image stays through stage 2. What a tool puts on follows after these, so it covers them.
    if (stage == 0 || stage == 2) {
        at("spa/spa-dirty.png", 238, 330);
        at(name("spa/spa-brow-%d.png", girl), 249, 585);
    }
    if (stage <= 2) at("spa/spa-acne.png", 317, 325);
    if (stage == 1) at("spa/spa-bubble.png", 202, 298);
    if (stage == 2) at("spa/spa-frosting.png", 202, 298);
    if (stage == 3) at("spa/spa-cleanser.png", 202, 298);
    if (stage == 5) at("spa/spa-ice-mask.png", 202, 298);
    if (stage == 4) at("spa/water.png", 245, 314);
    at("spa/spa-towel.png", 175, 560);
    if (stage == 3) {
        at("spa/spa-eyemask-left.png", 242, 501);
        at("spa/spa-eyemask-right.png", 419, 501);
    }
}

// Filled by position in several places, so the order of the fields matters. Hair, dress and shoes
// are drawn unconditionally and need a real number; a 0 in headwear, bag, bracelet, earrings or
// necklace means that the item is not worn.
struct GirlOutfit {
    int hair, dress, shoes, headwear, bag, bracelet, earrings, necklace;
    bool madeUpDefault;  ///< "show/m%d.png" instead of a snapshot
    int snapshot;        ///< face-layer variant attached as the snapshot (0: none)
};

/// The full figure in figure space with its parts at their table positions and z-order.
void figure(Sheet& s, Images& images, int girl, const GirlOutfit& o, double x, double y, double k) {
    auto at = [&](const std::string& f, double fx, double fy) { s.place(f, x + k * fx, y + k * fy, k); };
    // Back pieces are optional. Asking the cache first keeps a headwear or dress without one from
    // being reported as missing by the sheet. They are drawn before the body so that they hang
    // behind it.
    if (o.headwear && images.get(name("dress/headwear/%d-1.png", o.headwear)))
        at(name("dress/headwear/%d-1.png", o.headwear), 173, 354);
    if (images.get(name("dress/dress_back/%d.png", o.dress)))
        at(name("dress/dress_back/%d.png", o.dress), 219, 52);
    at(name("dress/dress-%d.png", girl), 244, 64);
    if (o.madeUpDefault) at(name("show/m%d.png", girl), 318, 791);
    // A snapshot brings its own brows and lashes, so the figure's are left out. The ready-made
    // face still gets the brow image but not the lashes; the bare face gets both.
    if (!o.snapshot) {
        at(name("dress/brow-%d.png", girl), 322, 832);
        if (!o.madeUpDefault) at("dress/eyelash.png", 327, 826);
    }
    at(name("dress/shoes/%d.png", o.shoes), 313, 56);
    // Shrinks the close-up face onto the head. The pupils at (280, 534) land at about (273 + 60.8,
    // 710 + 115.9) = (333.8, 825.9) in figure space. It comes before the hair, which can then fall
    // over the face.
    if (o.snapshot) faceLayer(s, girl, o.snapshot, x + k * 273, y + k * 710, k * 0.217);
    if (o.bracelet) at(name("dress/bracelet/%d.png", o.bracelet), 462, 491);
    at(name("dress/dress/%d.png", o.dress), 4, 0);
    if (o.necklace) at(name("dress/necklace/%d.png", o.necklace), 322, 706);
    at(name("dress/hair/%d.png", o.hair), 281, 667);
    if (o.bag) {
        // The image numbered 0 lies under whichever bag is worn, at the same corner. It is not a
        // bag choice, because o.bag == 0 skips both.
        at("dress/bag/0.png", 297, 495);
        at(name("dress/bag/%d.png", o.bag), 297, 495);
    }
    if (o.earrings) at(name("dress/earring/%d.png", o.earrings), 306, 777);
    if (o.headwear) at(name("dress/headwear/%d.png", o.headwear), 284, 822);
}

GirlOutfit showLook(int girl) {
    // The defaults table starts at 0 while girls count from 1. The look uses the ready-made show
    // face and no snapshot.
    const GirlDefaults& d = girlDefaults()[static_cast<size_t>(girl - 1)];
    return {d.hair, d.dress, d.shoes, d.headwear, d.bag, d.bracelet, d.earrings, d.necklace, true, 0};
}

// --- The man ----------------------------------------------------------------

struct ManOutfit {
    // Shirt, trousers and shoes are always drawn and need a real number; 0 in coat, vest, tie or
    // hand leaves that piece off.
    int shirt, pant, shoes, coat, vest, tie, hand;
};

void man(Sheet& s, int id, const ManOutfit& o, double x, double y, double k) {
    auto at = [&](const std::string& f, double fx, double fy) { s.place(f, x + k * fx, y + k * fy, k); };
    at(name("man/man-%d.png", id), 261, 101);
    at(name("man/shirt/%d.png", o.shirt), 262, 558);
    at(name("man/shoes/%d.png", o.shoes), 288, 89);
    // Trousers follow the shoes so that their hems fall over them. The tie then lies under the
    // vest, the coat over both, and the hand item in front of everything.
    at(name("man/pant/%d.png", o.pant), 303, 143);
    if (o.tie) at(name("man/tie/%d.png", o.tie), 357, 652);
    if (o.vest) at(name("man/vest/%d.png", o.vest), 306, 561);
    if (o.coat) at(name("man/coat/%d.png", o.coat), 257, 529);
    if (o.hand) at(name("man/hand/%d.png", o.hand), 411, 749);
}

void contactSheet(Images& images, const std::filesystem::path& out, const std::string& title,
                  const std::vector<std::pair<std::string, std::string>>& pairs, double itemScale, int cols) {
    const int cell = 210;
    const int rows = static_cast<int>((pairs.size() + cols - 1) / cols);
    Sheet s(images, cols * cell, rows * (cell + 20) + 30, hex(0xf3e8f3));
    s.label(title, cols * cell / 2.0, 14);
    for (size_t i = 0; i < pairs.size(); ++i) {
        const int c = static_cast<int>(i) % cols, r = static_cast<int>(i) / cols;
        const double x0 = c * cell, y0 = 30 + r * (cell + 20);
        s.view(0, 0, 1);
        cairo_surface_t* img = images.get(pairs[i].first);
        if (img) {
            const double w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
            const double k = std::min({itemScale, (cell - 10) / w, (cell - 70) / h});
            s.place(pairs[i].first, x0 + (cell - w * k) / 2, -(y0 + 5 + h * k), k);
        }
        if (!pairs[i].second.empty()) s.place(pairs[i].second, x0 + cell - 60, -(y0 + cell - 10), 0.55);
        s.label(pairs[i].first.substr(pairs[i].first.find_last_of('/') + 1), x0 + cell / 2.0, y0 + cell + 8);
    }
    s.save(out);
}

}  // namespace

void writePreviews(const std::filesystem::path& root, const std::filesystem::path& out) {
    std::filesystem::create_directories(out);
    // One cache serves all sheets, so an image shared by many of them is decoded once. It holds
    // every loaded surface until this function returns.
    Images images(root);

    // The makeup close-up of each girl, natural and made up, with hair and jewels.
    {
        Sheet s(images, 4 * 384, 2 * 480, hex(0xe8f0ff));
        for (int g = 1; g <= 4; ++g) {
            s.view(0, 480, 1);
            makeupCloseUp(s, g, 0, g, (g - 1) * 384, 0, 0.5, false);
            s.view(0, 960, 1);
            // The lower row uses face variants 2 to 5 and hair g * 7 % 36 + 1, that is 8, 15, 22
            // and 29, so no girl repeats the hair of the upper row.
            makeupCloseUp(s, g, g + 1, g * 7 % 36 + 1, (g - 1) * 384, 0, 0.5, true);
        }
        s.save(out / "makeup-closeups.png");
    }
    // Each girl's own eyes (a row each) under the shared pupils, lashes and liners, and closed.
    {
        const double cellW = 240, cellH = 110, zx = 250, zy = 505, zw = 270, zh = 120;
        // The smaller ratio makes the whole window fit: min(240 / 270, 110 / 120) = 0.889. The
        // width decides, and the cell has about 3 pixels of height to spare.
        const double k = std::min(cellW / zw, cellH / zh);
        Sheet s(images, static_cast<int>(12 * cellW), static_cast<int>(4 * cellH), hex(0xffffff));
        for (int g = 1; g <= 4; ++g)
            for (int c = 0; c < 12; ++c) {
                // Solving the view for its origin puts world point (zx, zy) on the cell's
                // bottom-left pixel. The bottom of row g is at g * cellH, but the clip box below
                // starts from its top, (g - 1) * cellH.
                s.view(c * cellW - zx * k, g * cellH + zy * k, k);
                s.clip(c * cellW, (g - 1) * cellH, cellW - 2, cellH - 2);
                auto at = [&s](const std::string& f, double x, double y) { s.place(f, x, y); };
                at(name("spa/spa-skin-color-%d.png", g), 58, 0);
                // Columns 0 and 1 show the girl's own pupil, with and without the natural lashes;
                // columns 2 to 9 go through pupils 4 to 11. The last two have no eye under the
                // lids, so they show the closed and half-closed images directly on the skin.
                if (c < 10) {
                    placeEyeWhites(at, g);
                    at(name("makeup/pupil/%d.png", c < 2 ? g : c + 2), 280, 534);
                }
                if (c == 0) at("makeup/eyelash/0.png", 215, 499);
                // Columns 2 to 5 map to lashes 1 to 4 and columns 6 to 9 to liners 1 to 4, each
                // with its second number fixed at 1.
                if (c >= 2 && c < 6) at(name("makeup/eyelash/%d/%d.png", c - 1, 1), 215, 499);
                if (c >= 6 && c < 10) at(name("makeup/eyeline/%d/%d.png", c - 5, 1), 237, 531);
                if (c >= 10)
                    at(name(c == 10 ? "spa/eye/spa-closedeyes-%d.png" : "spa/eye/spa-halfclosedeyes-%d.png",
                            g),
                       231, 517);
                s.unclip();
            }
        s.save(out / "eyes.png");
    }
    // The full girl in her default show look, and with a makeup snapshot at 0.217.
    {
        Sheet s(images, 4 * 330, 2 * 500, hex(0xfff0f6));
        for (int g = 1; g <= 4; ++g) {
            s.view(0, 500, 1);
            figure(s, images, g, showLook(g), (g - 1) * 330 - 130, 0, 0.5);
            s.view(0, 1000, 1);
            GirlOutfit o = showLook(g);
            // Both fields change together: figure would otherwise draw the ready-made face beneath
            // the snapshot as well.
            o.madeUpDefault = false;
            o.snapshot = g + 1;
            figure(s, images, g, o, (g - 1) * 330 - 130, 0, 0.5);
        }
        s.save(out / "girls-show-look.png");
    }
    // Head of the figure, large: the snapshot must sit on the body's face.
    {
        Sheet s(images, 4 * 300, 620, hex(0xffffff));
        for (int g = 1; g <= 4; ++g) {
            // Puts figure point (356, 905) at the top centre of a 300-pixel column. At scale 3 the
            // 620-pixel sheet reaches down to about y 698. Odd girls show the ready-made face and
            // even ones a snapshot, so the two kinds can be compared side by side.
            s.view((g - 1) * 300 + 150 - 3.0 * 356, 3.0 * 905, 3.0);
            GirlOutfit o = showLook(g);
            o.madeUpDefault = (g % 2) == 1;
            o.snapshot = (g % 2) == 1 ? 0 : g;
            figure(s, images, g, o, 0, 0, 1);
        }
        s.save(out / "girls-heads.png");
    }
    // The bare figure with its parts' boxes.
    {
        Sheet s(images, 640, 960, hex(0xffffff));
        s.view(0, 960, 1);
        s.place("dress/dress-1.png", 244, 64);
        s.place("dress/brow-1.png", 322, 832);
        s.place("dress/eyelash.png", 327, 826);
        // The corner repeats the body's placement above, and the size is written by hand rather
        // than read from the image, so a body that outgrows its box becomes visible.
        s.rect(244, 64, 252, 836, hex(0x808080));
        s.save(out / "girl-body.png");
    }
    // The spa close-up of each girl at each stage: as she comes in, foam, scrub, mask and pads, cream and
    // drops.
    {
        Sheet s(images, 6 * 320, 4 * 400, hex(0xe6f6f0));
        for (int g = 1; g <= 4; ++g)
            for (int stage = 0; stage < 6; ++stage) {
                s.view(0, 400.0 * g, 1);
                spaCloseUp(s, g, stage, stage * 320 - 12, 0, 0.42);
            }
        s.save(out / "spa-closeups.png");
        Sheet z(images, 3 * 420, 520, hex(0xe6f6f0));
        for (int i = 0; i < 3; ++i) {
            // Figure point (210, 770) goes to the column's top-left corner; 420 x 520 pixels at
            // 1.2 show 350 x 433 units of the face. The three columns are girls 1 to 3 at stages
            // 0, 2 and 4.
            z.view(i * 420 - 1.2 * 210, 1.2 * 770, 1.2);
            spaCloseUp(z, i + 1, i == 0 ? 0 : (i == 1 ? 2 : 4), 0, 0, 1);
        }
        z.save(out / "spa-zoom.png");
    }
    // Every hair style on a close-up (girls in turn) and on the figure, with its icon.
    {
        Sheet s(images, 12 * 200, 3 * 300 + 3 * 300, hex(0xeef4ff));
        for (int n = 1; n <= 36; ++n) {
            const int c = (n - 1) % 12, r = (n - 1) / 12;
            // Twelve columns are a multiple of four girls, so each column keeps one girl
            // throughout. Hair 14 is in column 1, row 1, on girl 2.
            const int g = (n - 1) % 4 + 1;
            s.view(0, 300.0 * (r + 1), 1);
            makeupCloseUp(s, g, 0, n, c * 200 - 10, 20, 0.28, false);
            s.place(name("makeup/icons/hair/%d.png", n), c * 200 + 140, 220, 0.55);
            // The figures fill the lower 900 pixels in the same grid. Headwear is taken off so
            // that it cannot hide the hair, and the offset of -640 leaves figure heights 640 to
            // 940 in the 300-pixel row.
            s.view(0, 900 + 300.0 * (r + 1), 1);
            GirlOutfit o = showLook(g);
            o.hair = n;
            o.headwear = 0;
            figure(s, images, g, o, c * 200 - 280, -640, 1.0);
        }
        s.save(out / "hair.png");
    }
    // Items on the figure, zoomed on where they are worn, each with its icon.
    struct ItemSheet {
        const char* file;
        int count;
        double x0, y0, w, h;  // zoom window in figure space
        int cols;
        // Changes the one item under test in an outfit that is otherwise ready. A plain function
        // pointer is enough because the lambdas in the table capture nothing.
        void (*apply)(GirlOutfit&, int);
        const char* icon;
    };
    const ItemSheet sheets[] = {
        {"dresses.png", 30, 150, 40, 420, 880, 10, [](GirlOutfit& o, int n) { o.dress = n; },
         "dress/icons/dress/%d.png"},
        {"shoes.png", 12, 300, 40, 110, 170, 6, [](GirlOutfit& o, int n) { o.shoes = n; },
         "dress/icons/shoe/%d.png"},
        {"headwear.png", 10, 200, 700, 320, 280, 5, [](GirlOutfit& o, int n) { o.headwear = n; },
         "dress/icons/head/%d.png"},
        {"bags.png", 12, 240, 460, 200, 320, 6, [](GirlOutfit& o, int n) { o.bag = n; },
         "dress/icons/bag/%d.png"},
        {"bracelets.png", 12, 440, 470, 70, 70, 6, [](GirlOutfit& o, int n) { o.bracelet = n; },
         "dress/icons/bracelet/%d.png"},
        {"earrings.png", 12, 296, 760, 120, 130, 6, [](GirlOutfit& o, int n) { o.earrings = n; },
         "dress/icons/earring/%d.png"},
        {"necklaces.png", 12, 300, 690, 110, 110, 6, [](GirlOutfit& o, int n) { o.necklace = n; },
         "dress/icons/necklace/%d.png"},
    };
    for (const ItemSheet& is : sheets) {
        // Fits the window into 240 x 400 pixels and adds 10 for margins. Dresses get min(240 /
        // 420, 400 / 880) = 0.4545 and a cell height of 410; bracelets are limited by width
        // instead, at 3.43 and 250.
        const double cellW = 240, k = std::min(cellW / is.w, 400 / is.h), cellH = is.h * k + 10;
        const int rows = (is.count + is.cols - 1) / is.cols;
        Sheet s(images, static_cast<int>(is.cols * cellW), static_cast<int>(rows * cellH), hex(0xfff4fa));
        for (int n = 1; n <= is.count; ++n) {
            const int c = (n - 1) % is.cols, r = (n - 1) / is.cols;
            const int g = (n - 1) % 4 + 1;
            // Starts from the girl's default dress and shoes with every optional item at 0 and a
            // bare face, so the accessory under test is the only one worn. Hair simply takes the
            // girl's number.
            GirlOutfit o{g,
                         girlDefaults()[static_cast<size_t>(g - 1)].dress,
                         girlDefaults()[static_cast<size_t>(g - 1)].shoes,
                         0,
                         0,
                         0,
                         0,
                         0,
                         false,
                         0};
            is.apply(o, n);
            // Lifts the window's lower edge 5 pixels above the cell's bottom, half of the 10 added
            // to the cell height, so the other 5 remain at the top.
            s.view(c * cellW - is.x0 * k, (r + 1) * cellH - 5 + is.y0 * k, k);
            s.clip(c * cellW + 1, r * cellH + 1, cellW - 2, cellH - 2);
            figure(s, images, g, o, 0, 0, 1);
            s.unclip();
            // Back to plain pixels for the icon, which would otherwise be placed and enlarged in
            // figure space. With this view a world y of -p is sheet pixel p, hence the negated y;
            // label takes pixels directly and needs no sign change.
            s.view(0, 0, 1);
            s.place(name(is.icon, n), c * cellW + cellW - 62, -(r * cellH + 62), 0.55);
            s.label(std::to_string(n), c * cellW + 14, r * cellH + 14);
        }
        s.save(out / is.file);
    }
    // The four men: bare, in their own clothes, in the show look, and mixed.
    {
        Sheet s(images, 4 * 300, 2 * 520, hex(0xeef2ff));
        for (int m = 1; m <= 4; ++m) {
            const ManDefaults& d = manDefaults()[static_cast<size_t>(m - 1)];
            // Figure point (227, 60) goes to the cell's bottom-left corner at scale 0.55, so a 300
            // x 520 cell shows about 545 x 945 units. The man himself is drawn with k = 1, as the
            // view already scales.
            s.view((m - 1) * 300 - 0.55 * 227, 520 + 0.55 * 60, 0.55);
            man(s, m, {d.shirt, d.pant, d.shoes, d.coat, 0, 0, 0}, 0, 0, 1);
            s.view((m - 1) * 300 - 0.55 * 227, 1040 + 0.55 * 60, 0.55);
            // Man 1 wears a fixed outfit; the others get a mix from remainders plus 1, which never
            // gives 0 and so leaves no piece off. Man 2 wears shirt 7, trousers 11, shoes 5, coat
            // 3, vest 9, tie 7 and hand item 7.
            if (m == 1)
                man(s, m, {1, 1, 1, 1, 1, 2, 1}, 0, 0, 1);
            else
                man(s, m,
                    {m * 3 % 12 + 1, m * 5 % 12 + 1, m * 2 % 10 + 1, m * 7 % 12 + 1, m * 4 % 12 + 1,
                     m * 3 % 10 + 1, m * 3 % 10 + 1},
                    0, 0, 1);
        }
        s.save(out / "men.png");
    }
    // Every garment on a man, with its icon.
    {
        struct ManSheet {
            const char* file;
            int count;
            double x0, y0, w, h;
            void (*apply)(ManOutfit&, int);
            const char* icon;
        };
        const ManSheet ms[] = {
            {"man-shirts.png", 12, 250, 500, 260, 350,
             [](ManOutfit& o, int n) {
                 o.shirt = n;
                 // The man's default outfit may include a coat, which is drawn later and would
                 // cover the shirt. The vest and tie entries take it off for the same reason.
                 o.coat = 0;
             },
             "man/icons/shirt/%d.png"},
            {"man-vests.png", 12, 250, 500, 260, 350,
             [](ManOutfit& o, int n) {
                 o.vest = n;
                 o.coat = 0;
             },
             "man/icons/vest/%d.png"},
            {"man-coats.png", 12, 250, 500, 260, 350, [](ManOutfit& o, int n) { o.coat = n; },
             "man/icons/coat/%d.png"},
            {"man-pants.png", 12, 280, 250, 200, 420, [](ManOutfit& o, int n) { o.pant = n; },
             "man/icons/pant/%d.png"},
            {"man-shoes.png", 10, 300, 250, 160, 120, [](ManOutfit& o, int n) { o.shoes = n; },
             "man/icons/shoe/%d.png"},
            {"man-ties.png", 10, 320, 620, 120, 220,
             [](ManOutfit& o, int n) {
                 o.tie = n;
                 o.coat = 0;
             },
             "man/icons/tie/%d.png"},
            {"man-hands.png", 10, 380, 700, 170, 260, [](ManOutfit& o, int n) { o.hand = n; },
             "man/icons/hand/%d.png"},
        };
        for (const ManSheet& m : ms) {
            // Same fitting as for the girls' items: shirts get min(240 / 260, 400 / 350) = 0.923
            // and a cell height of about 333.
            const double cellW = 240, k = std::min(cellW / m.w, 400 / m.h), cellH = m.h * k + 10;
            const int cols = 6, rows = (m.count + cols - 1) / cols;
            Sheet s(images, static_cast<int>(cols * cellW), static_cast<int>(rows * cellH), hex(0xf2f4ff));
            for (int n = 1; n <= m.count; ++n) {
                const int c = (n - 1) % cols, r = (n - 1) / cols, id = (n - 1) % 4 + 1;
                const ManDefaults& d = manDefaults()[static_cast<size_t>(id - 1)];
                ManOutfit o{d.shirt, d.pant, d.shoes, d.coat, 0, 0, 0};
                m.apply(o, n);
                s.view(c * cellW - m.x0 * k, (r + 1) * cellH - 5 + m.y0 * k, k);
                s.clip(c * cellW + 1, r * cellH + 1, cellW - 2, cellH - 2);
                man(s, id, o, 0, 0, 1);
                s.unclip();
                s.view(0, 0, 1);
                s.place(name(m.icon, n), c * cellW + cellW - 62, -(r * cellH + 62), 0.55);
                s.label(std::to_string(n), c * cellW + 14, r * cellH + 14);
            }
            s.save(out / m.file);
        }
    }
    // The revolver's men with their names at y 333, and the home girls with their signs.
    {
        Sheet s(images, 4 * 250 + 4 * 260, 900, hex(0xf6efff));
        for (int m = 1; m <= 4; ++m) {
            s.view(0, 890, 1);
            const double x = (m - 1) * 250;
            s.place(name("characters/%da.png", m), x, 0);
            s.centre(name("characters/%db.png", m), x + 120, 333);
            s.rect(x, 0, 240, 880, hex(0xb0a0c0));
        }
        const double hx[4] = {275, 520, 20, 250}, hy[4] = {-100, -100, -100, 480};
        // The girls' signs and figures share a 0.75 view starting at x 1000, right of the four
        // men. A girl at y -100 ends up at 815 + 75 = 890, the same ground line as the men.
        s.view(1000 + 0, 890 - 100 * 0.75, 0.75);
        // Back to front: girl 4, raised to y 480, is painted first and girl 1 last. The signs wait
        // for a second loop so that no girl can cover one.
        const int order[4] = {4, 2, 3, 1};
        for (int i : order) s.place(name("home/c%d.png", i), hx[i - 1], hy[i - 1]);
        for (int i = 1; i <= 4; ++i)
            s.centre(name("home/n%d.png", i), hx[i - 1] + 110, hy[i - 1] + (i == 4 ? 420 : 700));
        s.save(out / "revolver-home.png");
    }
    // The show scene on the 640 x 1136 phone: girl centred at (200, 640), man at (410, 600) x 1.07,
    // each figure box 640 x 960 scaled about its centre; with the stage background when it exists.
    {
        Sheet s(images, 4 * 640, 1136, hex(0xffffff));
        for (int g = 1; g <= 4; ++g) {
            const double ox = (g - 1) * 640;
            s.view(ox, 1136, 1);
            s.place(name("backgrounds/background-%d-2.png", (g - 1) % 3 + 1), 0, 0);
            // Scaling about the centre of the 640 x 960 box means taking half the scaled box off
            // the wanted centre: 410 - 320 * 1.07 = 67.6 and 600 - 480 * 1.07 = 86.4. The man is
            // drawn before the girl, so she stands in front where they overlap.
            const double mk = 1.07;
            const ManDefaults& d = manDefaults()[static_cast<size_t>(g - 1)];
            man(s, g,
                g == 1 ? ManOutfit{1, 1, 1, 1, 1, 2, 1}
                       : ManOutfit{d.shirt, d.pant, d.shoes, d.coat, 0, g + 2, g + 3},
                410 - 320 * mk, 600 - 480 * mk, mk);
            figure(s, images, g, showLook(g), 200 - 320, 640 - 480, 1.0);
        }
        s.save(out / "show-scenes.png");
    }
    // The girl's dress-up room on the 640 x 1136 phone: figure box centred at the canvas centre + (-40, 100),
    // x 1.05.
    {
        Sheet s(images, 2 * 640, 1136, hex(0xffffff));
        for (int g = 1; g <= 2; ++g) {
            s.view((g - 1) * 640, 1136, 1);
            s.place("backgrounds/background-4-2.png", 0, 0);
            const double k = 1.05;
            GirlOutfit o = showLook(g + 1);
            o.snapshot = g;
            o.madeUpDefault = false;
            // The centre is (320 - 40, 568 + 100) = (280, 668), from which half the scaled box is
            // taken, giving a corner at (-56, 164). Girls 2 and 3 are shown here, with face
            // variants 1 and 2.
            figure(s, images, g + 1, o, 280 - 320 * k, 668 - 480 * k, k);
        }
        s.save(out / "dress-room.png");
    }
    // Makeup styles per colour, each painted on girl 1's face, zoomed on where it goes.
    {
        struct StyleRow {
            const char* pattern;
            int a, b;               // ranges of the two numbers (b = 0: one number)
            double x, y;            // where the layer lies
            double zx, zy, zw, zh;  // zoom window
        };
        const StyleRow rows[] = {
            {"makeup/eyebrow/%d/%d.png", 4, 4, 228, 562, 220, 500, 330, 150},
            {"makeup/eyelash/%d/%d.png", 4, 4, 215, 499, 220, 500, 330, 150},
            {"makeup/eyeline/%d/%d.png", 4, 4, 237, 531, 220, 500, 330, 150},
            {"makeup/blusher/%d/%d.png", 4, 4, 214, 332, 200, 320, 370, 230},
            {"makeup/eyeshadow/%d.png", 16, 0, 211, 499, 220, 500, 330, 150},
            {"makeup/lipstick/1/%d.png", 12, 0, 314, 376, 300, 360, 170, 80},
            {"makeup/lipstick/2/%d.png", 12, 0, 314, 376, 300, 360, 170, 80},
        };
        const double cellW = 160, cellH = 90;
        // Sixteen columns hold the longest rows (4 x 4 styles or 16 shadows), and the 7 is the
        // number of entries in `rows`. An added entry needs a larger sheet, or it would be drawn
        // below the edge.
        Sheet s(images, static_cast<int>(16 * cellW), static_cast<int>(7 * cellH), hex(0xffffff));
        int r = 0;
        for (const StyleRow& row : rows) {
            const int count = row.b ? row.a * row.b : row.a;
            for (int i = 0; i < count; ++i) {
                const double k = std::min(cellW / row.zw, cellH / row.zh);
                s.view(i * cellW - row.zx * k, (r + 1) * cellH + row.zy * k, k);
                s.clip(i * cellW, r * cellH, cellW - 2, cellH - 2);
                s.place("spa/spa-skin-color-1.png", 58, 0);
                s.place("spa/eyeW.png", 267, 534);
                s.place("makeup/pupil/1.png", 280, 534);
                // Counts through the second number fastest: with b = 4, i = 6 gives 2/3.png. The
                // style goes on last, over the eyes, unlike in faceLayer, where shadow and blusher
                // lie beneath the eye whites.
                const std::string f =
                    row.b ? name(row.pattern, i / row.b + 1, i % row.b + 1) : name(row.pattern, i + 1);
                s.place(f, row.x, row.y);
                s.unclip();
            }
            ++r;
        }
        s.save(out / "makeup-styles.png");
    }
    // Every sidebar icon at its own size, one row per list.
    {
        struct IconRow {
            const char* pattern;
            int count;
        };
        const IconRow rows[] = {
            {"makeup/icons/hair/%d.png", 36},       {"makeup/icons/pupil/%d.png", 12},
            {"makeup/icons/eyebrow/%d.png", 4},     {"makeup/icons/eyeline/%d.png", 4},
            {"makeup/icons/eyeshadow/%d.png", 16},  {"makeup/icons/eyelash/%d.png", 4},
            {"makeup/icons/blusher/%d.png", 4},     {"makeup/icons/lipstick/1/%d.png", 12},
            {"makeup/icons/lipstick/2/%d.png", 12}, {"dress/icons/dress/%d.png", 30},
            {"dress/icons/shoe/%d.png", 12},        {"dress/icons/necklace/%d.png", 12},
            {"dress/icons/earring/%d.png", 12},     {"dress/icons/bracelet/%d.png", 12},
            {"dress/icons/head/%d.png", 10},        {"dress/icons/bag/%d.png", 12},
            {"man/icons/shirt/%d.png", 12},         {"man/icons/vest/%d.png", 12},
            {"man/icons/coat/%d.png", 12},          {"man/icons/pant/%d.png", 12},
            {"man/icons/shoe/%d.png", 10},          {"man/icons/tie/%d.png", 10},
            {"man/icons/hand/%d.png", 10}};
        int lines = 0;
        // Rounds up to whole lines of 18: 36 icons take 2 lines, 30 also 2, and 12 take 1. The
        // total has to be known before the sheet is created, as its height depends on it.
        for (const IconRow& r : rows) lines += (r.count + 17) / 18;
        Sheet s(images, 18 * 108, lines * 108, hex(0xffd6ea));
        s.view(0, 0, 1);
        int line = 0;
        for (const IconRow& r : rows) {
            for (int n = 1; n <= r.count; ++n)
                s.place(name(r.pattern, n), ((n - 1) % 18) * 108 + 2, -((line + (n - 1) / 18) * 108 + 106));
            // Must use the same rounding as the count above, or lists would overlap or run off the
            // sheet. Within a list, icon 20 goes to column 1 of the second line, its bottom edge 2
            // pixels above the end of that line.
            line += (r.count + 17) / 18;
        }
        s.save(out / "icons.png");
    }
    (void)contactSheet;
}

}  // namespace assetgen::figures
