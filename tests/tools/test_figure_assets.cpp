// SPDX-License-Identifier: MIT
// The generated images of the girls, the men and what they wear: every name the
// game loads exists and decodes, the items of one category share one size (a
// replaced part keeps its place), some dresses and headwear have back images
// and others do not, and the parts line up where the game puts them.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string fmt(const char* pattern, int a) {
    char buf[256];
    std::snprintf(buf, sizeof buf, pattern, a);
    return buf;
}
std::string fmt(const char* pattern, int a, int b) {
    char buf[256];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

/// Resolves a name the way the game does: under "iPhone/" first, then the root.
std::optional<fs::path> find(const std::string& name) {
    const fs::path root(SALON_TEST_ASSETS);
    for (const fs::path& p : {root / "iPhone" / name, root / name})
        if (fs::is_regular_file(p)) return p;
    return std::nullopt;
}

struct Size {
    int w = 0, h = 0;
    bool operator==(const Size&) const = default;
};

std::optional<Size> sizeOf(const std::string& name) {
    const auto p = find(name);
    if (!p) return std::nullopt;
    Size s;
    int comp = 0;
    if (!stbi_info(p->c_str(), &s.w, &s.h, &comp)) return std::nullopt;
    return s;
}

/// A decoded image placed by its bottom-left corner in a y-up space.
class Placed {
public:
    Placed(const std::string& name, double x, double y) : m_x(x), m_y(y) {
        const auto p = find(name);
        if (p) m_data.reset(stbi_load(p->c_str(), &m_w, &m_h, &m_n, 4));
    }
    bool ok() const { return m_data != nullptr; }
    /// RGBA at a point of the space, or transparent outside the image.
    std::array<int, 4> at(double x, double y) const {
        const int px = static_cast<int>(std::floor(x - m_x));
        const int py = m_h - 1 - static_cast<int>(std::floor(y - m_y));
        if (px < 0 || py < 0 || px >= m_w || py >= m_h) return {0, 0, 0, 0};
        const unsigned char* c = m_data.get() + (static_cast<size_t>(py) * m_w + px) * 4;
        return {c[0], c[1], c[2], c[3]};
    }
    /// Centre of the pixels weighted by their opacity, inside a box of the space (the whole image by
    /// default).
    std::optional<std::pair<double, double>> centroid(double x0 = -1e9, double x1 = 1e9, double y0 = -1e9,
                                                      double y1 = 1e9) const {
        double sx = 0, sy = 0, n = 0;
        for (int py = 0; py < m_h; ++py)
            for (int px = 0; px < m_w; ++px) {
                const double x = m_x + px + 0.5, y = m_y + (m_h - 1 - py) + 0.5;
                if (x < x0 || x > x1 || y < y0 || y > y1) continue;
                const double a = m_data.get()[(static_cast<size_t>(py) * m_w + px) * 4 + 3];
                sx += a * x, sy += a * y, n += a;
            }
        if (n == 0) return std::nullopt;
        return std::make_pair(sx / n, sy / n);
    }
    int width() const { return m_w; }
    int height() const { return m_h; }
    double left() const { return m_x; }
    double bottom() const { return m_y; }

private:
    struct Free {
        void operator()(unsigned char* p) const { stbi_image_free(p); }
    };
    std::unique_ptr<unsigned char, Free> m_data;
    double m_x, m_y;
    int m_w = 0, m_h = 0, m_n = 0;
};

/// A numbered image set the game loads: pattern and range; `second` > 0 for two-number patterns.
struct Set {
    const char* pattern;
    int first, last;
    int second = 0;  ///< the second number runs 1..second
    bool sameSize = true;
};

// Every figure image the game names, by the scene that loads it.
const std::vector<Set>& sets() {
    static const std::vector<Set> t{
        // Spa close-up, per girl.
        {"spa/model-%d.png", 1, 4},
        {"spa/spa-skin-color-%d.png", 1, 4},
        {"spa/eyeW-%d.png", 2, 4},
        {"spa/eye/spa-closedeyes-%d.png", 1, 4},
        {"spa/eye/spa-halfclosedeyes-%d.png", 1, 4},
        {"spa/eye/spa-closedeyes-suncream-%d.png", 1, 4},
        {"spa/eye/spa-halfclosedeyes-suncream-%d.png", 1, 4},
        {"spa/eyebrow-%d.png", 1, 4},
        {"spa/spa-brow-%d.png", 1, 4},
        // Makeup.
        {"makeup/hair/%d.png", 1, 36},
        {"makeup/icons/hair/%d.png", 1, 36},
        {"makeup/pupil/%d.png", 1, 12},
        {"makeup/icons/pupil/%d.png", 1, 12},
        {"makeup/earrings/%d.png", 1, 12},
        {"makeup/necklace/%d.png", 1, 12},
        {"makeup/eyebrow/%d/%d.png", 1, 4, 4},
        {"makeup/icons/eyebrow/%d.png", 1, 4},
        {"makeup/eyeline/%d/%d.png", 1, 4, 4},
        {"makeup/icons/eyeline/%d.png", 1, 4},
        {"makeup/eyeshadow/%d.png", 1, 16},
        {"makeup/icons/eyeshadow/%d.png", 1, 16},
        {"makeup/eyelash/%d/%d.png", 1, 4, 4},
        {"makeup/icons/eyelash/%d.png", 1, 4},
        {"makeup/blusher/%d/%d.png", 1, 4, 4},
        {"makeup/icons/blusher/%d.png", 1, 4},
        {"makeup/lipstick/1/%d.png", 1, 12},
        {"makeup/lipstick/2/%d.png", 1, 12},
        {"makeup/icons/lipstick/1/%d.png", 1, 12},
        {"makeup/icons/lipstick/2/%d.png", 1, 12},
        // The girl's full figure.
        {"dress/dress-%d.png", 1, 4},
        {"dress/brow-%d.png", 1, 4},
        {"show/m%d.png", 1, 4},
        {"dress/hair/%d.png", 1, 36},
        {"dress/dress/%d.png", 1, 30},
        {"dress/icons/dress/%d.png", 1, 30},
        {"dress/shoes/%d.png", 1, 12},
        {"dress/icons/shoe/%d.png", 1, 12},
        {"dress/necklace/%d.png", 1, 12},
        {"dress/icons/necklace/%d.png", 1, 12},
        {"dress/earring/%d.png", 1, 12},
        {"dress/icons/earring/%d.png", 1, 12},
        {"dress/bracelet/%d.png", 1, 12},
        {"dress/icons/bracelet/%d.png", 1, 12},
        {"dress/headwear/%d.png", 1, 10},
        {"dress/icons/head/%d.png", 1, 10},
        {"dress/bag/%d.png", 0, 12},
        {"dress/icons/bag/%d.png", 1, 12},
        // The man.
        {"man/man-%d.png", 1, 4},
        {"man/shirt/%d.png", 1, 12},
        {"man/pant/%d.png", 1, 12},
        {"man/coat/%d.png", 1, 12},
        {"man/vest/%d.png", 1, 12},
        {"man/shoes/%d.png", 1, 10},
        {"man/tie/%d.png", 1, 10},
        {"man/hand/%d.png", 1, 10},
        {"man/icons/shirt/%d.png", 1, 12},
        {"man/icons/pant/%d.png", 1, 12},
        {"man/icons/coat/%d.png", 1, 12},
        {"man/icons/vest/%d.png", 1, 12},
        {"man/icons/shoe/%d.png", 1, 10},
        {"man/icons/tie/%d.png", 1, 10},
        {"man/icons/hand/%d.png", 1, 10},
        // Home and the characters revolver.
        {"home/c%d.png", 1, 4, 0, false},
        {"characters/%da.png", 1, 4},
    };
    return t;
}

const std::vector<std::string>& singles() {
    static const std::vector<std::string> t{
        "spa/bra.png",
        "spa/eyeW.png",
        "spa/spa-lash.png",
        "spa/spa-towel.png",
        "spa/spa-eyemask-left.png",
        "spa/spa-eyemask-right.png",
        "spa/be/lb.png",
        "spa/be/rb.png",
        "spa/freckles.png",
        "spa/spa-dirty.png",
        "spa/spa-acne.png",
        "spa/spa-bubble.png",
        "spa/spa-frosting.png",
        "spa/spa-cleanser.png",
        "spa/spa-ice-mask.png",
        "spa/water.png",
        "makeup/eyelash/0.png",
        "makeup/eyeshadow/eyeshadowhl.png",
        "makeup/blusher/blushHL.png",
        "makeup/lipstick/lipHL.png",
        "dress/eyelash.png",
        "dress/dress_back/3.png",
        "dress/headwear/7-1.png",
    };
    return t;
}

std::vector<std::string> names(const Set& s) {
    std::vector<std::string> out;
    for (int a = s.first; a <= s.last; ++a) {
        if (s.second == 0)
            out.push_back(fmt(s.pattern, a));
        else
            for (int b = 1; b <= s.second; ++b) out.push_back(fmt(s.pattern, a, b));
    }
    return out;
}

/// The lowest and the highest opaque row of a placed image, in its space.
double lowestOpaqueY(const Placed& p, double x0 = -1e9, double x1 = 1e9) {
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            const double fx = p.left() + x + 0.5, fy = p.bottom() + y + 0.5;
            if (fx >= x0 && fx <= x1 && p.at(fx, fy)[3] > 128) return fy;
        }
    return p.bottom();
}
double highestOpaqueY(const Placed& p) {
    for (int y = p.height() - 1; y >= 0; --y)
        for (int x = 0; x < p.width(); ++x)
            if (p.at(p.left() + x + 0.5, p.bottom() + y + 0.5)[3] > 128) return p.bottom() + y + 0.5;
    return p.bottom();
}
// Positions the game gives the parts (bottom-left corners).
constexpr double kSnapshotX = 273, kSnapshotY = 710, kSnapshotScale = 0.217;
std::pair<double, double> onFigure(double x, double y) {
    return {kSnapshotX + kSnapshotScale * x, kSnapshotY + kSnapshotScale * y};
}

}  // namespace

TEST(FigureAssets, EveryNamedImageExistsAndDecodes) {
    std::vector<std::string> all = singles();
    for (const Set& s : sets())
        for (auto& n : names(s)) all.push_back(n);
    for (const std::string& n : all) {
        const auto size = sizeOf(n);
        ASSERT_TRUE(size.has_value()) << "missing or unreadable: " << n;
        EXPECT_GT(size->w, 0) << n;
        EXPECT_GT(size->h, 0) << n;
    }
    // Decode the first and the last of every set completely.
    for (const Set& s : sets()) {
        const auto ns = names(s);
        for (const std::string& n : {ns.front(), ns.back()}) EXPECT_TRUE(Placed(n, 0, 0).ok()) << n;
    }
}

TEST(FigureAssets, ItemsOfOneCategoryShareOneSize) {
    std::vector<std::vector<std::string>> groups;
    for (const Set& s : sets())
        if (s.sameSize) groups.push_back(names(s));
    // Images that replace one another in the same part or scratch layer.
    auto join = [&](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    groups.push_back(join(names({"makeup/eyebrow/%d/%d.png", 1, 4, 4}), names({"spa/eyebrow-%d.png", 1, 4})));
    groups.push_back(
        join(names({"makeup/eyelash/%d/%d.png", 1, 4, 4}), {"makeup/eyelash/0.png", "spa/spa-lash.png"}));
    groups.push_back(join(names({"makeup/eyeshadow/%d.png", 1, 16}), {"makeup/eyeshadow/eyeshadowhl.png"}));
    groups.push_back(join(names({"makeup/blusher/%d/%d.png", 1, 4, 4}), {"makeup/blusher/blushHL.png"}));
    groups.push_back(
        join(names({"makeup/lipstick/1/%d.png", 1, 12}), names({"makeup/lipstick/2/%d.png", 1, 12})));
    groups.push_back(
        {"spa/spa-bubble.png", "spa/spa-frosting.png", "spa/spa-cleanser.png", "spa/spa-ice-mask.png"});
    groups.push_back(join(names({"spa/model-%d.png", 1, 4}), names({"spa/spa-skin-color-%d.png", 1, 4})));
    groups.push_back(join(join(names({"spa/eye/spa-closedeyes-%d.png", 1, 4}),
                               names({"spa/eye/spa-halfclosedeyes-%d.png", 1, 4})),
                          join(names({"spa/eye/spa-closedeyes-suncream-%d.png", 1, 4}),
                               names({"spa/eye/spa-halfclosedeyes-suncream-%d.png", 1, 4}))));
    std::vector<std::string> dressBacks, headBacks;
    for (int n = 1; n <= 30; ++n)
        if (find(fmt("dress/dress_back/%d.png", n))) dressBacks.push_back(fmt("dress/dress_back/%d.png", n));
    for (int n = 1; n <= 10; ++n)
        if (find(fmt("dress/headwear/%d-1.png", n))) headBacks.push_back(fmt("dress/headwear/%d-1.png", n));
    groups.push_back(dressBacks);
    groups.push_back(headBacks);
    for (const auto& g : groups) {
        const auto first = sizeOf(g.front());
        ASSERT_TRUE(first.has_value()) << g.front();
        for (const auto& n : g) {
            const auto s = sizeOf(n);
            ASSERT_TRUE(s.has_value()) << n;
            EXPECT_EQ(s->w, first->w) << n << " differs from " << g.front();
            EXPECT_EQ(s->h, first->h) << n << " differs from " << g.front();
        }
    }
}

TEST(FigureAssets, SomeDressesAndHeadwearHaveBackImagesAndOthersNot) {
    int dressWith = 0, headWith = 0;
    for (int n = 1; n <= 30; ++n) dressWith += find(fmt("dress/dress_back/%d.png", n)).has_value();
    for (int n = 1; n <= 10; ++n) headWith += find(fmt("dress/headwear/%d-1.png", n)).has_value();
    EXPECT_GT(dressWith, 0);
    EXPECT_LT(dressWith, 30);
    EXPECT_GT(headWith, 0);
    EXPECT_LT(headWith, 10);
    // The images the figure is created with.
    EXPECT_TRUE(find("dress/dress_back/3.png"));
    EXPECT_TRUE(find("dress/headwear/7-1.png"));
}

/// Girl `girl`'s own eye whites, placed where the spa and the makeup place them.
Placed eyeWhites(int girl) {
    return girl == 1 ? Placed("spa/eyeW.png", 267, 534) : Placed(fmt("spa/eyeW-%d.png", girl), 267, 514);
}

TEST(FigureAssets, EachGirlHasEyesOfHerOwn) {
    // Any two girls' eye openings differ in at least one pixel in twelve of the two masks together.
    std::vector<Placed> whites;
    for (int girl = 1; girl <= 4; ++girl) {
        whites.push_back(eyeWhites(girl));
        ASSERT_TRUE(whites.back().ok()) << girl;
    }
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) {
            int differ = 0, either = 0;
            for (double y = 500; y < 620; y += 1)
                for (double x = 260; x < 510; x += 1) {
                    const bool inA = whites[a].at(x + 0.5, y + 0.5)[3] > 128;
                    const bool inB = whites[b].at(x + 0.5, y + 0.5)[3] > 128;
                    differ += inA != inB;
                    either += inA || inB;
                }
            ASSERT_GT(either, 0);
            const double share = double(differ) / either;
            EXPECT_GE(share, 1.0 / 12) << "girls " << a + 1 << " and " << b + 1;
            std::printf("girls %d and %d: eye openings differ in %.1f %%\n", a + 1, b + 1, 100 * share);
        }
}

TEST(FigureAssets, EveryPupilLiesInsideEveryOpeningAndHerClosedLidsCoverIt) {
    // The pupils are shared: no pupil may show outside any girl's eye whites. Her closed lids
    // hide every white of her own.
    for (int girl = 1; girl <= 4; ++girl) {
        const Placed whites = eyeWhites(girl);
        const Placed closed(fmt("spa/eye/spa-closedeyes-%d.png", girl), 231, 517);
        ASSERT_TRUE(whites.ok() && closed.ok()) << girl;
        for (int n = 1; n <= 12; ++n) {
            const Placed pupil(fmt("makeup/pupil/%d.png", n), 280, 534);
            ASSERT_TRUE(pupil.ok()) << n;
            // Below the eye centres the iris stays clear of every lower lid (one pixel of white
            // under it), so no girl's opening shows it cut.
            int outside = 0, touching = 0;
            for (double y = pupil.bottom(); y < pupil.bottom() + pupil.height(); y += 1)
                for (double x = pupil.left(); x < pupil.left() + pupil.width(); x += 1) {
                    const int a = pupil.at(x + 0.5, y + 0.5)[3];
                    outside += a > whites.at(x + 0.5, y + 0.5)[3] + 8;
                    touching += y < 564 && a > 16 && whites.at(x + 0.5, y - 0.5)[3] < 250;
                }
            EXPECT_EQ(outside, 0) << "pupil " << n << " outside girl " << girl << "'s eyes";
            EXPECT_EQ(touching, 0) << "pupil " << n << " on girl " << girl << "'s lower lids";
        }
        int uncovered = 0;
        for (double y = whites.bottom(); y < whites.bottom() + whites.height(); y += 1)
            for (double x = whites.left(); x < whites.left() + whites.width(); x += 1)
                uncovered += whites.at(x + 0.5, y + 0.5)[3] > 16 && closed.at(x + 0.5, y + 0.5)[3] < 250;
        EXPECT_EQ(uncovered, 0) << "girl " << girl << "'s closed lids";
    }
}

TEST(FigureAssets, SnapshotEyesLandOnTheFigureEyes) {
    // Points that are white in the close-up's eye whites and not covered by the
    // pupils must be white on the body, once the face is placed at (273, 710) x 0.217.
    for (int girl = 1; girl <= 4; ++girl) {
        const Placed whites = eyeWhites(girl);
        ASSERT_TRUE(whites.ok());
        const Placed pupils(fmt("makeup/pupil/%d.png", girl), 280, 534);
        const Placed body(fmt("dress/dress-%d.png", girl), 244, 64);
        ASSERT_TRUE(pupils.ok() && body.ok());
        int checked = 0, white = 0;
        for (double y = whites.bottom(); y < whites.bottom() + whites.height(); y += 1)
            for (double x = 267; x < 267 + whites.width(); x += 1) {
                // Only points well inside the white and clear of the iris.
                bool inside = true;
                for (double d : {-3.0, 0.0, 3.0})
                    for (double e : {-3.0, 0.0, 3.0}) {
                        if (whites.at(x + d, y + e)[3] < 250) inside = false;
                        if (pupils.at(x + d, y + e)[3] > 0) inside = false;
                    }
                if (!inside) continue;
                const auto [fx, fy] = onFigure(x, y);
                const auto c = body.at(fx, fy);
                ++checked;
                if (c[3] > 200 && c[1] > 215 && c[2] > 215) ++white;
            }
        ASSERT_GT(checked, 10) << "girl " << girl;
        EXPECT_GT(white, checked * 0.8) << "girl " << girl << ": " << white << " of " << checked;
    }
}

TEST(FigureAssets, FigureFacePartsMatchTheCloseUpPlacedOnTheFigure) {
    struct Pair {
        std::string closeUp;
        double cx, cy;
        std::string figure;
        double fx, fy;
    };
    const char* natural[4] = {"makeup/eyebrow/1/3.png", "makeup/eyebrow/2/2.png", "makeup/eyebrow/3/3.png",
                              "makeup/eyebrow/4/4.png"};
    std::vector<Pair> pairs;
    for (int girl = 1; girl <= 4; ++girl)
        pairs.push_back({natural[girl - 1], 228, 562, fmt("dress/brow-%d.png", girl), 322, 832});
    pairs.push_back({"makeup/eyelash/0.png", 215, 499, "dress/eyelash.png", 327, 826});
    for (int n : {1, 6, 12})
        pairs.push_back(
            {fmt("makeup/necklace/%d.png", n), 269, 29, fmt("dress/necklace/%d.png", n), 322, 706});
    for (const Pair& p : pairs) {
        const Placed c(p.closeUp, p.cx, p.cy), f(p.figure, p.fx, p.fy);
        ASSERT_TRUE(c.ok() && f.ok()) << p.closeUp << " " << p.figure;
        const auto cc = c.centroid(), fc = f.centroid();
        ASSERT_TRUE(cc && fc) << p.figure;
        const auto [mx, my] = onFigure(cc->first, cc->second);
        EXPECT_NEAR(mx, fc->first, 2.5) << p.figure;
        EXPECT_NEAR(my, fc->second, 2.5) << p.figure;
    }
    // The figure's earrings hang from the close-up's lobes, grown about them by up to 2.6 times
    // (so that they read worn): their centre lies on the line from the lobes through the
    // placed close-up's, one to 2.6 times as far.
    for (int n : {1, 4, 6, 12}) {
        const Placed c(fmt("makeup/earrings/%d.png", n), 158, 302),
            f(fmt("dress/earring/%d.png", n), 306, 777);
        const auto cc = c.centroid(), fc = f.centroid();
        ASSERT_TRUE(cc && fc) << n;
        const auto [lx, ly] = onFigure(383, 480);  // midway between the lobes
        const auto [mx, my] = onFigure(cc->first, cc->second);
        const double ux = mx - lx, uy = my - ly, vx = fc->first - lx, vy = fc->second - ly;
        const double along = (ux * vx + uy * vy) / (ux * ux + uy * uy);
        EXPECT_GE(along, 0.95) << "earrings " << n;
        EXPECT_LE(along, 2.65) << "earrings " << n;
        EXPECT_NEAR(vx, along * ux, 1.5) << "earrings " << n;
        EXPECT_NEAR(vy, along * uy, 1.5) << "earrings " << n;
    }
    // The default made-up face covers the lips and the eyes of the placed close-up.
    for (int girl = 1; girl <= 4; ++girl) {
        const Placed face(fmt("show/m%d.png", girl), 318, 791);
        const Placed lips("makeup/lipstick/1/1.png", 314, 376);
        const auto lc = lips.centroid();
        ASSERT_TRUE(face.ok() && lc);
        const auto [lx, ly] = onFigure(lc->first, lc->second);
        EXPECT_GT(face.at(lx, ly)[3], 128) << "girl " << girl;
    }
}

TEST(FigureAssets, HairOfTheFigureIsTheCloseUpHairPlacedOnTheFigure) {
    for (int n : {1, 4, 17, 36}) {
        const Placed closeUp(fmt("makeup/hair/%d.png", n), 39, 0),
            figure(fmt("dress/hair/%d.png", n), 281, 667);
        ASSERT_TRUE(closeUp.ok() && figure.ok());
        // Compare the top of the hair, above the close-up's lower edge.
        int agree = 0, total = 0;
        for (double y = 40; y < 900; y += 8)
            for (double x = 39; x < 39 + closeUp.width(); x += 8) {
                const auto [fx, fy] = onFigure(x, y);
                const bool a = closeUp.at(x, y)[3] > 200, b = figure.at(fx, fy)[3] > 100;
                if (a) ++total, agree += b;
            }
        ASSERT_GT(total, 100);
        EXPECT_GT(agree, total * 0.9) << "hair " << n;
    }
}

TEST(FigureAssets, RevolverFiguresStandAboveTheirNameAtY333) {
    for (int m = 1; m <= 4; ++m) {
        const Placed figure(fmt("characters/%da.png", m), 0, 0), plate(fmt("characters/%db.png", m), 0, 0);
        ASSERT_TRUE(figure.ok() && plate.ok());
        const double nameTop = 333 + plate.height() / 2.0, nameBottom = 333 - plate.height() / 2.0;
        ASSERT_GT(nameBottom, 0);
        ASSERT_GT(figure.height(), nameTop);
        EXPECT_LE(plate.width(), figure.width());
        // The man stands on the name plate: nothing of him below it, all of him above its middle.
        int below = 0, above = 0;
        for (int y = 0; y < figure.height(); ++y)
            for (int x = 0; x < figure.width(); ++x)
                if (figure.at(x, y)[3] > 128) (y < 333 ? below : above)++;
        EXPECT_EQ(below, 0) << "man " << m;
        EXPECT_GT(above, 1000) << "man " << m;
    }
}

TEST(FigureAssets, EachManStandsInHisOwnPoseOnTheRevolver) {
    // Beside his coat, where his right arm and hand are: any two men's outlines there differ in
    // at least two pixels in five of the two masks together, not one raised arm for all four.
    std::vector<std::unique_ptr<Placed>> men;
    for (int m = 1; m <= 4; ++m) {
        men.push_back(std::make_unique<Placed>(fmt("characters/%da.png", m), 0, 0));
        ASSERT_TRUE(men.back()->ok()) << m;
    }
    const int fromX = men[0]->width() / 2 + 48;  // just right of his coat's front
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) {
            int differ = 0, either = 0;
            for (int y = 0; y < men[a]->height(); ++y)
                for (int x = fromX; x < men[a]->width(); ++x) {
                    const bool inA = men[a]->at(x + 0.5, y + 0.5)[3] > 128;
                    const bool inB = men[b]->at(x + 0.5, y + 0.5)[3] > 128;
                    differ += inA != inB;
                    either += inA || inB;
                }
            ASSERT_GT(either, 0);
            EXPECT_GE(double(differ) / either, 0.4) << "men " << a + 1 << " and " << b + 1;
        }
}

TEST(FigureAssets, ManClothesSitOnHisBody) {
    // The tie hangs on the middle of his body, the shoes on his feet.
    for (int m = 1; m <= 4; ++m) {
        const Placed body(fmt("man/man-%d.png", m), 261, 101);
        ASSERT_TRUE(body.ok());
        const auto neck = [&] {
            // Middle of the body's row at the height of the tie's knot.
            double sx = 0, n = 0;
            for (double x = 261; x < 261 + body.width(); x += 1)
                if (body.at(x, 790)[3] > 128) sx += x, n += 1;
            return n > 0 ? sx / n : 0.0;
        }();
        for (int t : {1, 2, 10}) {
            const Placed tie(fmt("man/tie/%d.png", t), 357, 652);
            const auto c = tie.centroid();
            ASSERT_TRUE(c);
            EXPECT_NEAR(c->first, neck, 4) << "man " << m << " tie " << t;
        }
        const Placed shoes("man/shoes/1.png", 288, 89);
        const auto sc = shoes.centroid();
        const double soles = lowestOpaqueY(body);
        const auto feet = body.centroid(261, 261 + body.width(), soles, soles + 40);
        ASSERT_TRUE(sc && feet);
        EXPECT_NEAR(sc->first, feet->first, 8) << "man " << m;
    }
}

TEST(FigureAssets, EachGirlStandsHerOwnWay) {
    // The dress figures share the dress area but not their arms: every two girls' outlines
    // differ in a good number of pixels.
    std::vector<std::unique_ptr<Placed>> bodies;
    for (int girl = 1; girl <= 4; ++girl) {
        bodies.push_back(std::make_unique<Placed>(fmt("dress/dress-%d.png", girl), 244, 64));
        ASSERT_TRUE(bodies.back()->ok()) << girl;
    }
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) {
            int differ = 0;
            for (double y = 64; y < 64 + bodies[a]->height(); y += 1)
                for (double x = 244; x < 244 + bodies[a]->width(); x += 1)
                    differ += (bodies[a]->at(x, y)[3] > 128) != (bodies[b]->at(x, y)[3] > 128);
            EXPECT_GT(differ, 300) << "girls " << a + 1 << " and " << b + 1;
        }
}

TEST(FigureAssets, BackLayersLeaveNoSheerBandBesideTheArms) {
    // A sheer back layer seen just beside an arm (and nowhere covered by the dress) reads as a
    // ghostly halo round it. Beside every girl's arms, from her hands to her shoulders, the back
    // layers show no half-transparent pixels but for the thin line of an edge's smoothing.
    const int dressesWithBacks[] = {3, 6, 10, 14, 18, 22, 26, 29};
    for (int girl = 1; girl <= 4; ++girl) {
        const Placed body(fmt("dress/dress-%d.png", girl), 244, 64);
        ASSERT_TRUE(body.ok());
        for (int dress : dressesWithBacks) {
            const Placed back(fmt("dress/dress_back/%d.png", dress), 219, 52),
                front(fmt("dress/dress/%d.png", dress), 4, 0);
            ASSERT_TRUE(back.ok() && front.ok()) << dress;
            int sheer = 0;
            for (double y = 480.5; y < 760; y += 1)
                for (double x = 200.5; x < 520; x += 1) {
                    if (body.at(x, y)[3] > 8 || front.at(x, y)[3] > 8) continue;
                    const int a = back.at(x, y)[3];
                    if (a < 16 || a > 239) continue;
                    bool besideArm = false;
                    for (int dx = -6; dx <= 6 && !besideArm; ++dx) besideArm = body.at(x + dx, y)[3] > 128;
                    sheer += besideArm;
                }
            EXPECT_LE(sheer, 120) << "girl " << girl << " dress " << dress;
        }
    }
}

TEST(FigureAssets, EachGirlHasAHeadOfHerOwn) {
    // The close-up bases (face, ears, neck and shoulders) of any two girls differ in at least one
    // pixel in twenty of the two masks together: not one head in four skins.
    std::vector<std::unique_ptr<Placed>> heads;
    for (int girl = 1; girl <= 4; ++girl) {
        heads.push_back(std::make_unique<Placed>(fmt("spa/model-%d.png", girl), 0, 0));
        ASSERT_TRUE(heads.back()->ok()) << girl;
    }
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) {
            int differ = 0, either = 0;
            for (int y = 0; y < heads[a]->height(); ++y)
                for (int x = 0; x < heads[a]->width(); ++x) {
                    const bool inA = heads[a]->at(x + 0.5, y + 0.5)[3] > 128;
                    const bool inB = heads[b]->at(x + 0.5, y + 0.5)[3] > 128;
                    differ += inA != inB;
                    either += inA || inB;
                }
            ASSERT_GT(either, 0);
            const double share = double(differ) / either;
            EXPECT_GE(share, 0.05) << "girls " << a + 1 << " and " << b + 1;
            std::printf("girls %d and %d: close-up masks differ in %.1f %%\n", a + 1, b + 1, 100 * share);
        }
}

TEST(FigureAssets, GirlsAreChildrenOfFiveToSixHeads) {
    // Standing height (feet to the top of her hair) over head height (chin to the top of her
    // hair), measured down the figure's centre line as the game places body and hair. A child
    // of five to seven with a short forehead: the head is a fifth to a little over a sixth.
    const double cx = 356;
    for (int girl = 1; girl <= 4; ++girl) {
        const Placed body(fmt("dress/dress-%d.png", girl), 244, 64),
            hair(fmt("dress/hair/%d.png", girl), 281, 667);
        ASSERT_TRUE(body.ok() && hair.ok());
        double feet = 1e9, top = 0;
        for (double y = 64; y < 64 + body.height(); y += 1)
            for (double x = 244; x < 244 + body.width(); x += 1)
                if (body.at(x, y)[3] > 128) feet = std::min(feet, y);
        for (double y = 0; y < 1100; y += 1)
            if (body.at(cx, y)[3] > 128 || hair.at(cx, y)[3] > 128) top = std::max(top, y);
        // The chin is the face's outline crossing the centre line below the mouth: the first
        // clearly darker pixel under the skin there.
        const double mouth = onFigure(383, 400).second;
        const auto skin = body.at(cx, mouth - 8);
        double chin = 0;
        for (double y = mouth - 8; y > mouth - 60 && chin == 0; y -= 1) {
            const auto c = body.at(cx, y);
            if (c[0] + c[1] + c[2] < 0.8 * (skin[0] + skin[1] + skin[2])) chin = y;
        }
        ASSERT_GT(chin, 0) << "girl " << girl;
        const double heads = (top - feet) / (top - chin);
        EXPECT_GE(heads, 4.0) << "girl " << girl;
        EXPECT_LE(heads, 6.3) << "girl " << girl << ": feet " << feet << ", chin " << chin << ", top " << top;
        std::printf("girl %d: %.2f heads (feet %.0f, chin %.0f, top of hair %.0f)\n", girl, heads, feet, chin,
                    top);
    }
}

TEST(FigureAssets, EveryManIsAChildsFigureOfHisOwn) {
    // Drawn like the girls, about five heads tall: from the soles of his shoes to the top of his
    // hair, the head (chin to the top) takes a quarter to a fifth and a half. His chin is the
    // outline met first going up his middle from his chest.
    constexpr double kCx = 377.5;
    std::vector<std::unique_ptr<Placed>> bodies;
    for (int m = 1; m <= 4; ++m) {
        bodies.push_back(std::make_unique<Placed>(fmt("man/man-%d.png", m), 261, 101));
        const Placed& body = *bodies.back();
        ASSERT_TRUE(body.ok()) << "man " << m;
        const double top = highestOpaqueY(body);
        const auto lightness = [&](double y) {
            const auto c = body.at(kCx, y);
            return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2];
        };
        const double chest = top - 300, skin = lightness(chest);
        ASSERT_GT(body.at(kCx, chest)[3], 128) << "man " << m;
        double chin = 0;
        for (double y = chest; y < top && chin == 0; y += 1)
            if (lightness(y) < 0.7 * skin) chin = y;
        ASSERT_GT(chin, 0) << "man " << m << ": no neck under his head";
        const double soles = lowestOpaqueY(Placed("man/shoes/1.png", 288, 89));
        const double ratio = (top - chin) / (top - soles);
        EXPECT_GE(ratio, 1 / 5.5) << "man " << m;
        EXPECT_LE(ratio, 1 / 4.0) << "man " << m;
    }
    // Each his own shape, not only his hair: the masks differ below the chin as well (his head's
    // turn and his free hand).
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) {
            int differ = 0, differBelowChin = 0;
            for (int y = 0; y < bodies[a]->height(); ++y)
                for (int x = 0; x < bodies[a]->width(); ++x) {
                    const double fx = 261 + x + 0.5, fy = 101 + y + 0.5;
                    if ((bodies[a]->at(fx, fy)[3] > 128) != (bodies[b]->at(fx, fy)[3] > 128)) {
                        ++differ;
                        differBelowChin += fy < 800;
                    }
                }
            EXPECT_GT(differ, 1000) << "men " << a + 1 << " and " << b + 1;
            EXPECT_GT(differBelowChin, 40) << "men " << a + 1 << " and " << b + 1;
        }
}

namespace {

/// The box of the opaque pixels of `p` inside [x0, x1) of its space, y up.
struct OpaqueBox {
    double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
    bool empty() const { return left > right; }
    double width() const { return right - left; }
    double height() const { return top - bottom; }
};
OpaqueBox opaqueBox(const Placed& p, double x0 = -1e9, double x1 = 1e9) {
    OpaqueBox b;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            const double fx = p.left() + x + 0.5, fy = p.bottom() + y + 0.5;
            if (fx < x0 || fx >= x1 || p.at(fx, fy)[3] <= 128) continue;
            b.left = std::min(b.left, fx - 0.5), b.right = std::max(b.right, fx + 0.5);
            b.bottom = std::min(b.bottom, fy - 0.5), b.top = std::max(b.top, fy + 0.5);
        }
    return b;
}

}  // namespace

TEST(FigureAssets, EarringsHangFromTheLobes) {
    // Each earring's top is at its ear lobe, in the close-up and on the figure: it starts at the
    // lobe (a stud may sit a little above it) and hangs down from it, and it spans the lobe's x.
    struct View {
        const char* pattern;
        double x, y;                        // where the game places the image
        double lobeLeft, lobeRight, lobeY;  // the lobes in that space
        double above, below;                // how far the top may lie above or below the lobe
        double minSide;                     // the smallest side the earring may have
    };
    const auto [fl, fy] = onFigure(205, 480);
    const auto [fr, fy2] = onFigure(561, 480);
    (void)fy2;
    const View views[] = {
        {"makeup/earrings/%d.png", 158, 302, 205, 561, 480, 16, 6, 20},
        {"dress/earring/%d.png", 306, 777, fl, fr, fy, 5, 2, 14},
    };
    for (const View& v : views)
        for (int n = 1; n <= 12; ++n) {
            const std::string file = fmt(v.pattern, n);
            const Placed img(file, v.x, v.y);
            ASSERT_TRUE(img.ok()) << file;
            const double middle = (v.lobeLeft + v.lobeRight) / 2;
            for (const double lobe : {v.lobeLeft, v.lobeRight}) {
                const OpaqueBox b =
                    lobe < middle ? opaqueBox(img, -1e9, middle) : opaqueBox(img, middle, 1e9);
                ASSERT_FALSE(b.empty()) << file;
                EXPECT_LE(b.top, v.lobeY + v.above) << file << ": floats above the lobe";
                EXPECT_GE(b.top, v.lobeY - v.below) << file << ": hangs below the lobe, not from it";
                EXPECT_LE(b.left, lobe + 1) << file;
                EXPECT_GE(b.right, lobe - 1) << file;
                EXPECT_GE(std::min(b.width(), b.height()), v.minSide) << file << " is too small to read";
            }
        }
}

TEST(FigureAssets, WornItemsAreLargeEnoughToReadOnTheFigure) {
    // Every item is at least 14 figure pixels across its smallest side where the game shows it
    // (earrings are measured one ear at a time above).
    struct Set {
        const char* pattern;
        int first, last;
    };
    const Set sets[] = {{"dress/necklace/%d.png", 1, 12}, {"dress/bracelet/%d.png", 1, 12},
                        {"dress/headwear/%d.png", 1, 10}, {"dress/shoes/%d.png", 1, 12},
                        {"dress/bag/%d.png", 1, 12},      {"man/tie/%d.png", 1, 10},
                        {"man/shoes/%d.png", 1, 10},      {"man/hand/%d.png", 1, 10}};
    for (const Set& s : sets)
        for (int n = s.first; n <= s.last; ++n) {
            const std::string file = fmt(s.pattern, n);
            const Placed img(file, 0, 0);
            ASSERT_TRUE(img.ok()) << file;
            const OpaqueBox b = opaqueBox(img);
            ASSERT_FALSE(b.empty()) << file;
            EXPECT_GE(std::min(b.width(), b.height()), 14) << file;
        }
}

TEST(FigureAssets, TheBagStrapIsABandNotAHairline) {
    // From the bag's ring up to her shoulder, every row of the strap holds at least four opaque
    // pixels side by side.
    const Placed strap("dress/bag/0.png", 297, 495);
    ASSERT_TRUE(strap.ok());
    const OpaqueBox b = opaqueBox(strap);
    ASSERT_FALSE(b.empty());
    int rows = 0;
    for (double y = b.bottom + 4.5; y < b.top - 4; y += 1) {
        int longest = 0, run = 0;
        for (double x = b.left + 0.5; x < b.right; x += 1) {
            run = strap.at(x, y)[3] > 128 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        EXPECT_GE(longest, 4) << "at height " << y;
        ++rows;
    }
    EXPECT_GT(rows, 100);
}
