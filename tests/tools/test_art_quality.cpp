// SPDX-License-Identifier: MIT
// Checks a child would notice first: no layer is cut flat at its image border
// (only what is meant to fill its frame may reach it), every sidebar icon
// stands out from its card, and every worn item covers enough of the figure
// to be seen once worn.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Label.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = SALON_TEST_ASSETS;

struct Free {
    void operator()(unsigned char* p) const { stbi_image_free(p); }
};

struct Rgba {
    std::unique_ptr<unsigned char, Free> data;
    int w = 0, h = 0;
    bool ok() const { return data != nullptr; }
    const unsigned char* at(int x, int y) const { return data.get() + (static_cast<size_t>(y) * w + x) * 4; }
};

Rgba load(const fs::path& p) {
    Rgba img;
    int n = 0;
    img.data.reset(stbi_load(p.c_str(), &img.w, &img.h, &n, 4));
    return img;
}

fs::path locate(const std::string& name) {
    const fs::path inPhone = kAssets / "iPhone" / name;
    return fs::exists(inPhone) ? inPhone : kAssets / name;
}

std::string fmt(const char* pattern, int a) {
    char buf[256];
    std::snprintf(buf, sizeof buf, pattern, a);
    return buf;
}

std::vector<std::string> manifestImages() {
    std::vector<std::string> out;
    std::ifstream in(kAssets / "manifest.txt");
    for (std::string line; std::getline(in, line);)
        if (line.size() > 4 && line.compare(line.size() - 4, 4, ".png") == 0) out.push_back(line);
    return out;
}

/// Images meant to fill their frame: screens, backgrounds, bars, benches and
/// panels that are their own frame, icon cards, particle textures, and the
/// close-up layers that the close-up's own frame cuts (the face fills it).
/// The name the game asks for: without the folder of resolution-dependent
/// images, and without a language's folder (its pictures are the English
/// ones with other words).
std::string pictureName(const std::string& name) {
    std::string rel = name;
    if (rel.rfind("lang/", 0) == 0) rel = rel.substr(rel.find('/', 5) + 1);
    // A picture's companion at twice the size goes by the picture's name.
    if (const auto at = rel.rfind("@2x."); at != std::string::npos) rel.erase(at, 3);
    return rel.rfind("iPhone/", 0) == 0 ? rel.substr(7) : rel;
}

bool fillsItsFrame(const std::string& name) {
    static const char* const kPrefixes[] = {
        "backgrounds/",
        "loadings/",
        "home/i",
        "home/ipad",
        "map/i",
        "map/ipad",
        "menu/",
        "moregames/",
        "popup/",
        "saveimage/",
        "show/background",
        "particles/",
        "icons/",
        // The face close-up: the model and what covers her face or hair run out of its frame with her.
        "spa/model-",
        "spa/spa-skin-color",
        "spa/bra.png",
        "spa/spa-bubble.png",
        "spa/spa-frosting.png",
        "spa/spa-cleanser.png",
        "spa/spa-ice-mask.png",
        "spa/water.png",
        "makeup/hair/",
        // Tools held from beyond the screen's edge.
        "makeup/tools/lipstick/",
        "makeup/tools/eyeline/11.png",
    };
    const std::string rel = pictureName(name);
    if (rel.find("/icons/") != std::string::npos) return true;
    for (const char* p : kPrefixes)
        if (rel.rfind(p, 0) == 0) return true;
    return false;
}

/// Edges where a flat run is the drawing itself: figures standing on the bottom of
/// their picture, and cuts still to be redrawn (listed so that no
/// new one slips in).
bool allowedCut(const std::string& name, const std::string& edge) {
    struct Allowed {
        const char* prefix;
        const char* edge;
    };
    static const Allowed kAllowed[] = {
        {"home/c", "bottom"},           // the girls stand on the bottom of their home pictures
        {"spa/tools/1.png", "bottom"},  // the shower's hose runs on below the screen
        {"spa/tools/1b.png", "bottom"},
        // Still to redraw.
        {"home/1.png", ""},
        {"map/3.png", ""},
    };
    const std::string rel = pictureName(name);
    for (const Allowed& a : kAllowed)
        if (rel.rfind(a.prefix, 0) == 0 && (*a.edge == 0 || edge == a.edge)) return true;
    return false;
}

/// The longest straight run of opaque pixels along one border: art cut flat by
/// its frame shows as such a run.
struct BorderRun {
    int length = 0;
    const char* edge = "";
};
BorderRun longestOpaqueBorderRun(const Rgba& img) {
    BorderRun best;
    auto edge = [&](const char* name, int n, auto pixel) {
        int run = 0;
        for (int i = 0; i < n; ++i) {
            run = pixel(i)[3] > 160 ? run + 1 : 0;
            if (run > best.length) best = {run, name};
        }
    };
    edge("top", img.w, [&](int i) { return img.at(i, 0); });
    edge("bottom", img.w, [&](int i) { return img.at(i, img.h - 1); });
    edge("left", img.h, [&](int i) { return img.at(0, i); });
    edge("right", img.h, [&](int i) { return img.at(img.w - 1, i); });
    return best;
}

double luminance(const unsigned char* c) {
    auto lin = [](double v) {
        v /= 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c[0]) + 0.7152 * lin(c[1]) + 0.0722 * lin(c[2]);
}

}  // namespace

TEST(ArtQuality, NoLayerImageIsCutFlatAtItsBorder) {
    const auto images = manifestImages();
    ASSERT_GT(images.size(), 100u);
    constexpr int kLongestRun = 6;  // a rounded tip touching the border is no cut
    std::vector<std::string> cut;
    for (const std::string& name : images) {
        if (fillsItsFrame(name)) continue;
        const Rgba img = load(kAssets / name);
        ASSERT_TRUE(img.ok()) << name;
        if (img.w < 3 || img.h < 3) continue;
        const BorderRun run = longestOpaqueBorderRun(img);
        const int longest = name.find("@2x.") != std::string::npos ? 2 * kLongestRun : kLongestRun;
        if (run.length > longest && !allowedCut(name, run.edge))
            cut.push_back(name + " (" + std::to_string(run.length) + " px at the " + run.edge + ")");
    }
    for (const auto& c : cut) ADD_FAILURE() << "opaque on its border: " << c;
}

TEST(ArtQuality, EverySidebarIconStandsOutFromItsCard) {
    // The item on an icon differs from the card under it: the card's colour is
    // read at its edge band, the item is what differs from it; the item's
    // darkest and most distinct part must reach a luminance ratio against the card.
    struct Set {
        const char* pattern;
        int first, last;
    };
    const Set sets[] = {
        {"dress/icons/dress/%d.png", 1, 30},    {"dress/icons/shoe/%d.png", 1, 12},
        {"dress/icons/necklace/%d.png", 1, 12}, {"dress/icons/earring/%d.png", 1, 12},
        {"dress/icons/bracelet/%d.png", 1, 12}, {"dress/icons/head/%d.png", 1, 10},
        {"dress/icons/bag/%d.png", 1, 12},      {"man/icons/shirt/%d.png", 1, 12},
        {"man/icons/pant/%d.png", 1, 12},       {"man/icons/coat/%d.png", 1, 12},
        {"man/icons/vest/%d.png", 1, 12},       {"man/icons/shoe/%d.png", 1, 10},
        {"man/icons/tie/%d.png", 1, 10},        {"man/icons/hand/%d.png", 1, 10},
        {"makeup/icons/hair/%d.png", 1, 36},
    };
    constexpr double kMinRatio = 1.6;  // luminance contrast of the item's outline against the card
    for (const Set& s : sets)
        for (int n = s.first; n <= s.last; ++n) {
            const std::string name = fmt(s.pattern, n);
            const Rgba img = load(locate(name));
            ASSERT_TRUE(img.ok()) << name;
            // The card under the item: the mean of a ring just inside the card's rim.
            const int m = img.w / 8;
            double card = 0;
            int cn = 0;
            for (int y = m; y < img.h - m; ++y)
                for (int x : {m, img.w - 1 - m}) card += luminance(img.at(x, y)), ++cn;
            card /= cn;
            // The item's pixels (inner area), most contrasting share.
            std::vector<double> ratios;
            for (int y = img.h / 6; y < img.h - img.h / 6; ++y)
                for (int x = img.w / 6; x < img.w - img.w / 6; ++x) {
                    const double l = luminance(img.at(x, y));
                    ratios.push_back((std::max(l, card) + 0.05) / (std::min(l, card) + 0.05));
                }
            std::sort(ratios.rbegin(), ratios.rend());
            // The 5% most distinct pixels (an outline of the item) must stand out.
            const double strong = ratios[ratios.size() / 20];
            EXPECT_GE(strong, kMinRatio) << name << " blends into its card (" << strong << ")";
        }
}

TEST(ArtQuality, EveryWornItemCoversEnoughOfTheFigure) {
    // Opaque pixels of each worn image, in pixels of the figure (the full-size
    // dress-up and man images are drawn 1:1 in the game).
    struct Set {
        const char* pattern;
        int first, last;
        int minArea;
    };
    // Floors below which an item is lost on the figure at phone size.
    const Set sets[] = {
        {"dress/earring/%d.png", 1, 12, 150},   {"dress/bracelet/%d.png", 1, 12, 150},
        {"dress/necklace/%d.png", 1, 12, 150},  {"dress/headwear/%d.png", 1, 10, 700},
        {"dress/shoes/%d.png", 1, 12, 800},     {"dress/bag/%d.png", 1, 12, 1500},
        {"dress/dress/%d.png", 1, 30, 8000},    {"man/hand/%d.png", 1, 10, 3000},
        {"man/tie/%d.png", 1, 10, 600},         {"man/shoes/%d.png", 1, 10, 1000},
        {"man/shirt/%d.png", 1, 12, 8000},      {"man/pant/%d.png", 1, 12, 8000},
        {"man/coat/%d.png", 1, 12, 8000},       {"man/vest/%d.png", 1, 12, 4000},
        {"makeup/earrings/%d.png", 1, 12, 800},
    };

    for (const Set& s : sets)
        for (int n = s.first; n <= s.last; ++n) {
            const std::string name = fmt(s.pattern, n);
            const Rgba img = load(locate(name));
            ASSERT_TRUE(img.ok()) << name;
            int area = 0;
            for (int y = 0; y < img.h; ++y)
                for (int x = 0; x < img.w; ++x) area += img.at(x, y)[3] > 128;
            EXPECT_GE(area, s.minArea) << name << " is too small to see once worn";
        }
}

TEST(ArtQuality, GameTextIsSetInTheRoundedFace) {
    // The families the game's labels name resolve to the rounded face the setup installs.
    for (const char* asked : {"Marker Felt", "Helvetica"}) {
        auto label = engine::Label::create("Hello", asked, 30);
        EXPECT_EQ(label->getResolvedFontFamily(), "Quicksand") << asked;
    }
}
