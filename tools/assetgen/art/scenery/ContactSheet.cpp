#include "tools/assetgen/art/scenery/ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <map>

#include "tools/assetgen/art/scenery/Paint.h"

namespace assetgen::scenery {

void writeContactSheets(const std::filesystem::path& root, const std::vector<std::string>& names,
                        const std::filesystem::path& outDir) {
    std::map<std::string, std::vector<std::string>> folders;
    for (const auto& n : names) {
        if (n.size() < 4 || n.substr(n.size() - 4) != ".png") continue;
        std::string folder = std::filesystem::path(n).parent_path().string();
        folders[folder].push_back(n);
    }
    std::filesystem::create_directories(outDir);
    const int cell = 220, label = 24, cols = 6;
    for (auto& [folder, files] : folders) {
        std::sort(files.begin(), files.end());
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
            int cx = static_cast<int>(i % cols) * cell, cy = static_cast<int>(i / cols) * (cell + label);
            cairo_surface_t* img = cairo_image_surface_create_from_png((root / files[i]).c_str());
            int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
            if (w > 0 && h > 0) {
                double s = std::min(2.0, std::min((cell - 10.0) / w, (cell - 10.0) / h));
                cairo_save(cr);
                cairo_translate(cr, cx + (cell - w * s) / 2, cy + (cell - h * s) / 2);
                cairo_scale(cr, s, s);
                cairo_set_source_surface(cr, img, 0, 0);
                cairo_paint(cr);
                cairo_restore(cr);
            }
            cairo_surface_destroy(img);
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
            cairo_rectangle(cr, cx + 0.5, cy + 0.5, cell - 1, cell + label - 1);
            cairo_stroke(cr);
        }
        std::string flat = folder;
        std::replace(flat.begin(), flat.end(), '/', '_');
        cairo_surface_write_to_png(sheet.surface(), (outDir / (flat + ".png")).c_str());
    }
}

}  // namespace assetgen::scenery
