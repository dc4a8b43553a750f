// SPDX-License-Identifier: MIT
// contact_sheet: lays pictures out in a grid on one PNG, each under a label,
// for looking at many screens or figures at once (scripts/contact_sheets.sh).
//
//   contact_sheet OUT.png TITLE COLUMNS CELLWxCELLH[@SCALE] ITEM...
//
// An ITEM is "LABEL=FILE.png", optionally followed by what of the picture to
// show: "@X,Y,W,H" a rectangle (pixels, from its top left), "@trim" the box
// of its visible pixels, "@head" a square about the head of a standing
// figure (the top of its visible pixels down to the shoulders). Without a
// SCALE each picture is scaled to fit its cell, never beyond twice its size,
// and centred; with one, every picture is drawn at that scale standing on the
// bottom of its row (as tall as its tallest picture), so that figures compare
// in size, and every head fills the cell's width. Pictures are drawn over a
// light checkerboard, so that transparent parts show as such.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kLabelHeight = 30;
constexpr int kTitleHeight = 44;
constexpr int kGap = 8;

enum class Part { Whole, Rect, Trim, Head };

struct Item {
    std::string label;
    std::string file;
    Part part = Part::Whole;
    cairo_rectangle_t rect{};
};

std::optional<Item> parseItem(const std::string& arg) {
    const size_t eq = arg.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == arg.size()) return std::nullopt;
    Item item{arg.substr(0, eq), arg.substr(eq + 1)};
    if (const size_t at = item.file.rfind('@'); at != std::string::npos) {
        const std::string part = item.file.substr(at + 1);
        item.file.resize(at);
        double x = 0, y = 0, w = 0, h = 0;
        char tail = 0;
        if (part == "trim") {
            item.part = Part::Trim;
        } else if (part == "head") {
            item.part = Part::Head;
        } else if (std::sscanf(part.c_str(), "%lf,%lf,%lf,%lf%c", &x, &y, &w, &h, &tail) == 4 && w > 0 &&
                   h > 0) {
            item.part = Part::Rect;
            item.rect = {x, y, w, h};
        } else {
            return std::nullopt;
        }
    }
    return item;
}

/// Where a picture's visible pixels (alpha above a quarter) are, row by row.
struct Coverage {
    std::vector<int> rowMinX, rowMaxX, rowRun;  ///< rowRun: the longest unbroken run
    int minX, maxX = -1, minY, maxY = -1;
};

Coverage coverage(cairo_surface_t* picture) {
    cairo_surface_flush(picture);
    const int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    const bool alpha = cairo_image_surface_get_format(picture) == CAIRO_FORMAT_ARGB32;
    Coverage c{std::vector<int>(static_cast<size_t>(h), w),
               std::vector<int>(static_cast<size_t>(h), -1),
               std::vector<int>(static_cast<size_t>(h), 0),
               w,
               -1,
               h,
               -1};
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        const size_t r = static_cast<size_t>(y);
        for (int x = 0, run = 0; x < w; ++x) {
            if (alpha && (row[x] >> 24) < 64) {
                run = 0;
                continue;
            }
            c.rowRun[r] = std::max(c.rowRun[r], ++run);
            c.rowMinX[r] = std::min(c.rowMinX[r], x);
            c.rowMaxX[r] = std::max(c.rowMaxX[r], x);
            c.minX = std::min(c.minX, x);
            c.maxX = std::max(c.maxX, x);
            c.minY = std::min(c.minY, y);
            c.maxY = std::max(c.maxY, y);
        }
    }
    return c;
}

/// The part of `picture` that `item` asks for, in picture pixels.
cairo_rectangle_t area(const Item& item, cairo_surface_t* picture) {
    const double w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    if (item.part == Part::Rect) return item.rect;
    if (item.part == Part::Whole) return {0, 0, w, h};
    const Coverage c = coverage(picture);
    if (c.maxX < c.minX) return {0, 0, w, h};
    if (item.part == Part::Trim)
        return {double(c.minX), double(c.minY), double(c.maxX - c.minX + 1), double(c.maxY - c.minY + 1)};
    // The head: from the first row with an unbroken sixth of the figure's
    // width (past a crown's points or a fairy's feelers), a square of a fifth
    // of the figure's height from there, about the middle of those rows.
    const int figureWidth = c.maxX - c.minX + 1;
    int top = c.minY;
    while (top < c.maxY && c.rowRun[static_cast<size_t>(top)] < figureWidth / 6) ++top;
    const double side = std::max(48.0, (c.maxY - top + 1) * 0.2);
    double sum = 0;
    int n = 0;
    for (int y = top; y <= std::min(c.maxY, top + static_cast<int>(side)); ++y, ++n)
        sum += (c.rowMinX[static_cast<size_t>(y)] + c.rowMaxX[static_cast<size_t>(y)]) / 2.0;
    const double centreX = sum / std::max(n, 1);
    return {centreX - side / 2, top - side * 0.08, side, side};
}

void text(cairo_t* cr, const std::string& s, double centreX, double top, int size, bool bold) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    const std::string font = std::string("DejaVu Sans ") + (bold ? "Bold " : "") + std::to_string(size);
    PangoFontDescription* desc = pango_font_description_from_string(font.c_str());
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout, s.c_str(), -1);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    cairo_move_to(cr, centreX - w / 2.0, top);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    constexpr int kSquare = 12;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * kSquare < h; ++j)
        for (int i = 0; i * kSquare < w; ++i) {
            const double g = (i + j) % 2 ? 0.86 : 0.93;
            cairo_set_source_rgb(cr, g, g, g);
            cairo_rectangle(cr, x + i * kSquare, y + j * kSquare, kSquare, kSquare);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

}  // namespace

int main(int argc, char** argv) {
    int cellW = 0, cellH = 0;
    double fixedScale = 0;
    const int columns = argc > 3 ? std::atoi(argv[3]) : 0;
    const int cellFields = argc > 4 ? std::sscanf(argv[4], "%dx%d@%lf", &cellW, &cellH, &fixedScale) : 0;
    if (argc < 6 || columns < 1 || cellFields < 2 || cellW < 16 || cellH < 16 ||
        (cellFields == 3 && fixedScale <= 0)) {
        std::fprintf(stderr,
                     "usage: contact_sheet OUT.png TITLE COLUMNS CELLWxCELLH[@SCALE] "
                     "LABEL=FILE[@X,Y,W,H|@trim|@head]...\n");
        return 2;
    }
    std::vector<Item> items;
    for (int i = 5; i < argc; ++i) {
        std::optional<Item> item = parseItem(argv[i]);
        if (!item) {
            std::fprintf(stderr, "contact_sheet: not LABEL=FILE[@X,Y,W,H|@trim|@head]: %s\n", argv[i]);
            return 2;
        }
        items.push_back(*item);
    }
    // Every picture with the part of it shown and its scale; a row is as tall
    // as its tallest picture, at most a cell.
    struct Placed {
        cairo_surface_t* picture = nullptr;
        cairo_rectangle_t part{};
        double scale = 1;
    };
    int status = 0;
    std::vector<Placed> placed;
    for (const Item& item : items) {
        Placed p;
        p.picture = cairo_image_surface_create_from_png(item.file.c_str());
        if (cairo_surface_status(p.picture) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "contact_sheet: cannot read %s\n", item.file.c_str());
            status = 1;
            p.part = {0, 0, double(cellW), double(cellH)};
        } else {
            p.part = area(item, p.picture);
            const double fit = std::min({2.0, cellW / p.part.width, cellH / p.part.height});
            // Heads compare with heads: each fills the cell's width.
            p.scale = fixedScale > 0 && item.part != Part::Head ? fixedScale
                      : fixedScale > 0                          ? cellW / p.part.width
                                                                : fit;
        }
        placed.push_back(p);
    }
    const int count = static_cast<int>(items.size());
    const int rows = (count + columns - 1) / columns;
    std::vector<double> rowHeights(static_cast<size_t>(rows), fixedScale > 0 ? 16.0 : double(cellH));
    if (fixedScale > 0)
        for (int i = 0; i < count; ++i) {
            const Placed& p = placed[static_cast<size_t>(i)];
            double& h = rowHeights[static_cast<size_t>(i / columns)];
            h = std::min(double(cellH), std::max(h, std::ceil(p.part.height * p.scale)));
        }
    std::vector<double> rowTops;
    double height = kTitleHeight;
    for (double h : rowHeights) {
        rowTops.push_back(height);
        height += h + kLabelHeight + kGap;
    }
    const int width = kGap + std::min(columns, count) * (cellW + kGap);
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, static_cast<int>(height + kGap));
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.22, 0.2, 0.26);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    text(cr, argv[2], width / 2.0, 8, 18, true);

    for (int i = 0; i < count; ++i) {
        const Placed& p = placed[static_cast<size_t>(i)];
        const double cellHeight = rowHeights[static_cast<size_t>(i / columns)];
        const double x = kGap + (i % columns) * (cellW + kGap);
        const double y = rowTops[static_cast<size_t>(i / columns)];
        checkerboard(cr, x, y, cellW, cellHeight);
        if (cairo_surface_status(p.picture) == CAIRO_STATUS_SUCCESS) {
            const double w = p.part.width * p.scale, h = p.part.height * p.scale;
            const double ox = x + (cellW - w) / 2;
            const double oy = fixedScale > 0 ? y + cellHeight - h : y + (cellHeight - h) / 2;
            cairo_save(cr);
            cairo_rectangle(cr, x, y, cellW, cellHeight);
            cairo_clip(cr);
            cairo_rectangle(cr, ox, oy, w, h);
            cairo_clip(cr);
            cairo_translate(cr, ox, oy);
            cairo_scale(cr, p.scale, p.scale);
            cairo_set_source_surface(cr, p.picture, -p.part.x, -p.part.y);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_destroy(p.picture);
        cairo_set_source_rgb(cr, 0.95, 0.95, 0.97);
        text(cr, items[static_cast<size_t>(i)].label, x + cellW / 2.0, y + cellHeight + 5, 12, false);
    }
    cairo_destroy(cr);
    if (cairo_surface_write_to_png(sheet, argv[1]) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "contact_sheet: cannot write %s\n", argv[1]);
        status = 1;
    }
    cairo_surface_destroy(sheet);
    return status;
}
