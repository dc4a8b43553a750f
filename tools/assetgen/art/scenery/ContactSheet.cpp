// SPDX-License-Identifier: MIT
#include "tools/assetgen/art/scenery/ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <map>

#include "tools/assetgen/art/scenery/Paint.h"

namespace assetgen::scenery {

// Groups the names by folder, then reads each image back from root and draws it into a grid six
// cells wide. The images must therefore be on disk before this is called. Names that do not end in
// .png, such as the .jpg copies, are passed over.
void writeContactSheets(const std::filesystem::path& root, const std::vector<std::string>& names,
                        const std::filesystem::path& outDir) {
    std::map<std::string, std::vector<std::string>> folders;
    for (const auto& n : names) {
        // The length is tested first because size() is unsigned: for a three-letter name, size() -
        // 4 would wrap round and substr would throw.
        if (n.size() < 4 || n.substr(n.size() - 4) != ".png") continue;
        // group by at most two folders below "iPhone/" ("makeup/tools", "menu/dress")
        std::filesystem::path parent = std::filesystem::path(n).parent_path();
        std::filesystem::path folderPath;
        int depth = 0;
        // Three parts are kept, "iPhone" and two folders below it.
        // "iPhone/loadings/ZEB/portrait/1.png" therefore lands in the sheet "iPhone/loadings/ZEB",
        // together with files from sibling folders at that depth.
        for (const auto& part : parent)
            if (depth++ < 3) folderPath /= part;
        std::string folder = folderPath.string();
        folders[folder].push_back(n);
    }
    std::filesystem::create_directories(outDir);
    const int cell = 220, label = 24, cols = 6;
    for (auto& [folder, files] : folders) {
        // Sorting makes the sheet independent of the order of the names passed in. It compares
        // text, so "10.png" comes before "2.png".
        std::sort(files.begin(), files.end());
        // Rounds up: 13 files give 18 / 6 = 3 rows. A folder enters the map together with its
        // first file, so there is at least one row.
        int rows = static_cast<int>((files.size() + cols - 1) / cols);
        Image sheet(cols * cell, rows * (cell + label));
        cairo_t* cr = sheet.cr();
        for (int y = 0; y < sheet.height(); y += 16)
            for (int x = 0; x < sheet.width(); x += 16) {
                bool dark = ((x / 16) + (y / 16)) % 2 == 0;
                cairo_set_source_rgb(cr, dark ? 0.78 : 0.9, dark ? 0.78 : 0.9, dark ? 0.8 : 0.92);
                cairo_rectangle(cr, x, y, 16, 16);
                cairo_fill(cr);
            }
        for (size_t i = 0; i < files.size(); ++i) {
            // Cells fill row by row. Index 7 is column 1 of row 1, at x = 220 and y = 244, as a
            // row is the cell plus its label strip.
            int cx = static_cast<int>(i % cols) * cell, cy = static_cast<int>(i / cols) * (cell + label);
            // For a file that cannot be read, cairo returns an error surface whose width and
            // height are 0. The test below then skips the thumbnail, and the cell shows the name
            // with "0x0".
            cairo_surface_t* img = cairo_image_surface_create_from_png((root / files[i]).c_str());
            int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
            if (w > 0 && h > 0) {
                // Fits the image into the cell with 5 pixels free on each side and enlarges it at
                // most twice. A 640 x 960 picture gets min(0.328, 0.219) and becomes 140 x 210; a
                // 40 x 40 one stops at 80 x 80.
                double s = std::min(2.0, std::min((cell - 10.0) / w, (cell - 10.0) / h));
                cairo_save(cr);
                cairo_translate(cr, cx + (cell - w * s) / 2, cy + (cell - h * s) / 2);
                cairo_scale(cr, s, s);
                cairo_set_source_surface(cr, img, 0, 0);
                cairo_paint(cr);
                cairo_restore(cr);
            }
            cairo_surface_destroy(img);
            // The label gives the size of the file's image, not that of the thumbnail.
            std::string shortName = std::filesystem::path(files[i]).filename().string() + " " +
                                    std::to_string(w) + "x" + std::to_string(h);
            TextStyle st;
            st.font = "DejaVu Sans";
            st.size = 14;
            st.fill = {0.1, 0.1, 0.2};
            st.outlineWidth = 0;
            text(cr, shortName, cx + cell / 2.0, cy + cell + label / 2.0 - 2, st);
            cairo_set_source_rgba(cr, 0.3, 0.3, 0.5, 0.5);
            cairo_set_line_width(cr, 1);
            // Half-pixel offsets put the one-pixel line on pixel centres, which keeps it sharp.
            cairo_rectangle(cr, cx + 0.5, cy + 0.5, cell - 1, cell + label - 1);
            cairo_stroke(cr);
        }
        std::string flat = folder;
        // The sheets lie side by side in outDir, so the folder's slashes become underscores:
        // "iPhone/menu/dress" is written as "iPhone_menu_dress.png".
        std::replace(flat.begin(), flat.end(), '/', '_');
        cairo_surface_write_to_png(sheet.surface(), (outDir / (flat + ".png")).c_str());
    }
}

}  // namespace assetgen::scenery

namespace assetgen::scenery {

namespace {

/// Composes onto a canvas of design height h; positions are bottom-up.
class Screen {
public:
    // "iPhone" is added to the root here, so names passed to at and centred start below it, as in
    // "map/s1.png".
    Screen(const std::filesystem::path& root, int w, int h) : m_root(root / "iPhone"), m_image(w, h) {}
    cairo_t* cr() const { return m_image.cr(); }
    int height() const { return m_image.height(); }

    /// Draws `name` with its bottom-left corner at (x, y), scaled.
    void at(const std::string& name, double x, double y, double scale = 1.0) {
        cairo_surface_t* img = cairo_image_surface_create_from_png((m_root / name).c_str());
        double ih = cairo_image_surface_get_height(img);
        cairo_save(cr());
        // Turns a bottom-up y into cairo's top-down one by subtracting y and the scaled image
        // height. On a 960 high canvas, an image 100 high at y = 20 and scale 0.9 has its top at
        // 960 - 20 - 90 = 850.
        cairo_translate(cr(), x, m_image.height() - y - ih * scale);
        cairo_scale(cr(), scale, scale);
        cairo_set_source_surface(cr(), img, 0, 0);
        cairo_paint(cr());
        cairo_restore(cr());
        cairo_surface_destroy(img);
    }
    /// Draws `name` centred on (cx, cy), scaled.
    void centred(const std::string& name, double cx, double cy, double scale = 1.0) {
        // The file is opened here just for its size. at() then loads it again and does the
        // drawing, with the corner moved by half the scaled size.
        cairo_surface_t* img = cairo_image_surface_create_from_png((m_root / name).c_str());
        double iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
        cairo_surface_destroy(img);
        at(name, cx - iw * scale / 2, cy - ih * scale / 2, scale);
    }
    void outline(double x, double y, double w, double h) {
        cairo_rectangle(cr(), x, m_image.height() - y - h, w, h);
        cairo_set_source_rgba(cr(), 1, 0, 0, 0.8);
        cairo_set_line_width(cr(), 2);
        cairo_stroke(cr());
    }
    // Darkens what has been drawn so far, so it belongs after the background and before the popup.
    void dim() {
        cairo_set_source_rgba(cr(), 0, 0, 0, 0.6);
        cairo_paint(cr());
    }
    void save(const std::filesystem::path& path) {
        cairo_surface_write_to_png(m_image.surface(), path.c_str());
    }

private:
    std::filesystem::path m_root;
    Image m_image;
};

}  // namespace

void writeCompositions(const std::filesystem::path& root, const std::filesystem::path& outDir) {
    std::filesystem::create_directories(outDir);
    struct Cls {
        const char* key;
        int w, h;
        bool tablet;
        int index;  // 0 iphone4, 1 iphone5, 2 ipad
    };
    // The index picks the column in the tables below, so their values must stay in the order 640 x
    // 960, 640 x 1136, 768 x 1024. The rows of areaX and areaY follow the order of signs.
    const Cls classes[3] = {
        {"i4", 640, 960, false, 0}, {"i5", 640, 1136, false, 1}, {"ipad", 768, 1024, true, 2}};
    const char* signs[7] = {"map/s1.png",   "map/s2.png",    "map/s3.png", "map/man.png",
                            "map/mkup.png", "map/dress.png", "map/spa.png"};
    const double areaX[7][3] = {{464, 464, 558}, {292, 292, 351}, {84, 84, 102},  {473, 473, 568},
                                {41, 41, 50},    {253, 253, 304}, {261, 216, 314}};
    const double areaY[7][3] = {{665, 788, 711}, {707, 837, 755}, {692, 819, 739}, {270, 320, 289},
                                {473, 560, 505}, {353, 418, 377}, {69, 82, 74}};
    const double areaH[3] = {169, 199, 178};
    const char* mapBg[3] = {"map/i4.png", "map/i5.png", "map/ipad.png"};
    const char* loadBg[3] = {"loadings/ZEB/portrait/640x960.png", "loadings/ZEB/portrait/640x1136.png",
                             "loadings/ZEB/portrait/768x1024.png"};
    const double frameX[3] = {192, 194, 255}, frameY[3] = {124, 179, 107};
    const char* shareFrame[3] = {"menu/share/i4.png", "menu/share/i5.png", "menu/share/ipad.png"};
    const double shareX[3] = {24, 53, 31}, shareY[3] = {23, 83, 21};
    const double saveX[3] = {457, 405, 569}, saveY[3] = {41, 100, 60};
    const double closeX[3] = {3, 23, 6}, closeY[3] = {905, 1014, 960};
    const char* spaBg[3] = {"backgrounds/background-4-3.png", "backgrounds/background-4-2.png",
                            "backgrounds/background-4-1.png"};
    for (const Cls& c : classes) {
        const int i = c.index;
        const double areaW = c.tablet ? 171 : 145;
        {
            Screen s(root, c.w, c.h);
            s.at(mapBg[i], 0, 0);
            for (int k = 0; k < 7; ++k) {
                // On phones a 160 x 186 sign at 0.9 measures 144 x 167.4 and fits the 145-wide
                // touch area. The spa sign, k = 6, is a smaller picture and keeps its full size.
                double scale = (k == 6 || c.tablet) ? 1.0 : 0.9;
                s.centred(signs[k], areaX[k][i] + areaW / 2, areaY[k][i] + areaH[i] / 2, scale);
                s.outline(areaX[k][i], areaY[k][i], areaW, areaH[i]);
            }
            s.at("menu/8.png", 20, c.index == 1 ? 1020 : (c.tablet ? 900 : 850));
            s.at("moregames/mg.png", 140, c.index == 1 ? 1020 : (c.tablet ? 900 : 850));
            s.save(outDir / (std::string("map_") + c.key + ".png"));
        }
        {
            Screen s(root, c.w, c.h);
            s.at(loadBg[i], 0, 0);
            s.at("loadings/ZEB/portrait/2.png", frameX[i], frameY[i]);
            s.centred("loadings/ZEB/portrait/1.png", frameX[i] + 128, frameY[i] + 24);
            s.save(outDir / (std::string("loading_") + c.key + ".png"));
        }
        {
            Screen s(root, c.w, c.h);
            s.at(spaBg[i], 0, 0);
            s.dim();
            s.at(shareFrame[i], shareX[i], shareY[i]);
            // The photo is the whole screen shrunk about its centre. The tall phone gets 477 /
            // 640, about 0.745, which makes it 477 wide; at 0.8 a 640 x 960 screen becomes 512 x
            // 768.
            double scale = c.index == 1 ? 477.0 / 640.0 : 0.8;
            s.centred(spaBg[i], c.w / 2.0, c.h / 2.0 + 20.5, scale);
            // the watermark sits in the photo layer, which is scaled with it
            cairo_surface_t* wm =
                cairo_image_surface_create_from_png((root / "iPhone/menu/share/3.png").c_str());
            double ww = cairo_image_surface_get_width(wm), wh = cairo_image_surface_get_height(wm);
            cairo_surface_destroy(wm);
            double wcx = c.tablet ? 450 + ww / 2 : 330 + ww / 2, wcy = c.tablet ? 5 + wh / 2 : wh / 2;
            // Carries the watermark's centre from the full-size photo into the shrunk one: its
            // distance from the screen's centre is scaled, then added to the photo's centre, 20.5
            // higher. With scale 0.8, a centre at x = 430 on a 640 wide screen moves to 320 + 110
            // * 0.8 = 408.
            double px = c.w / 2.0 + (wcx - c.w / 2.0) * scale,
                   py = c.h / 2.0 + 20.5 + (wcy - c.h / 2.0) * scale;
            s.centred("menu/share/3.png", px, py, 0.8 * scale);
            s.at("menu/share/2.png", saveX[i], saveY[i]);
            s.at("menu/share/1.png", closeX[i], closeY[i]);
            s.save(outDir / (std::string("share_") + c.key + ".png"));
        }
        {
            Screen s(root, c.w, c.h);
            s.at(spaBg[i], 0, 0);
            s.at(c.tablet ? "menu/dress/ipad.png" : "menu/dress/i4.png", 0, 0);
            for (int b = 0; b < 7; ++b)
                s.at("menu/dress/" + std::to_string(b + 1) + ".png", (c.tablet ? 10 : 9) + b * 106,
                     c.tablet ? 110 : 96);
            s.at("menu/5.png", (c.tablet ? 10 : 9) + 7 * 106, c.tablet ? 110 : 96);
            s.at("menu/30.png", c.tablet ? 15 : 9, c.index == 0 ? 216 : 246);
            // the menu folded out: column under the menu button, home to its right
            double top = c.h - 11 - 96;
            s.at("menu/10.png", 9, top);
            const char* column[5] = {"menu/14.png", "menu/9.png", "menu/7.png", "menu/12.png",
                                     "moregames/mg.png"};
            for (int k = 0; k < 5; ++k) s.at(column[k], 9, top - (k + 1) * 105);
            s.at("menu/8.png", 9 + 105, top);
            s.at("menu/13.png", c.w - 4 - 96, top);
            s.at("menu/1.png", c.w - 180, (c.index == 0 ? 520 : (c.index == 1 ? 600 : 570)) - 270);
            s.save(outDir / (std::string("dress_station_") + c.key + ".png"));
        }
    }
    {
        Screen s(root, 640, 960);
        s.at("backgrounds/background-1-3.png", 0, 0);
        s.dim();
        // Half of 560 and 690 is taken from the middle of the 640 x 960 screen, so (40, 135) is
        // the corner of a centred panel of that size. The buttons are placed from that corner and
        // move with it.
        double px = 320 - 280, py = 480 - 345;
        s.at("menu/rateus/ZEB/bg.png", px, py);
        s.at("menu/rateus/ZEB/close.png", px - 15, py + 618);
        s.at("menu/rateus/ZEB/rate.png", px + 140, py + 30);
        s.save(outDir / "rateus_i4.png");
    }
    {
        Screen s(root, 640, 960);
        s.at("home/i4.png", 0, 0);
        s.dim();
        double px = 320 - 290, py = 480 - 430;
        s.at("moregames/ZEB/iphone/bg.png", px, py);
        s.at("moregames/close.png", px - 8, py + 800);
        for (int k = 0; k < 4; ++k) {
            // Centre of row k, bottom-up. With py = 50 the first row is at 735 and the fourth at
            // 735 - 540 = 195. The icon and the button of a row are placed from cy.
            double cy = py + 430 + 10 + 350 - 30 - 75 - k * 180;
            s.centred("moregames/ZEB/iphone/entry.png", 320, cy);
            s.centred("moregames/6.png", 60 + 20 + 57, cy + 7);
            s.at("moregames/ZEB/iphone/free.png", 320 + 260 - 20 - 130, cy - 75 + 22);
        }
        s.save(outDir / "moregames_i4.png");
    }
}

}  // namespace assetgen::scenery
