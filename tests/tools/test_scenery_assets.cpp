// SPDX-License-Identifier: MIT
// The generated scenery: every background, button, bench, tool, popup, map,
// home and loading image the game loads is there, listed in the manifest and
// decodes; backgrounds fill their device class; tools carry their working end
// at their tool point; panels, frames and signs fit the places the game puts
// them; the brushes are soft round dabs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "content/config_bench.h"
#include "engine/Image.h"

namespace {

namespace fs = std::filesystem;

// Root of every path the tests open. SALON_TEST_ASSETS has to be defined by the build and expand
// to something a path can be made from. manifest() reads the listing straight under this folder,
// and load() reaches the images through locate().
const fs::path kAssets = SALON_TEST_ASSETS;

// Kept short because paths are put together with +. Adding an int straight to a literal such as
// "map/" would move the pointer instead of appending digits.
std::string num(int n) {
    return std::to_string(n);
}

/// Resolves a name the way the game does: "iPhone/" first, then the root.
fs::path locate(const std::string& name) {
    // The "iPhone/" copy wins when both exist, so an image in the root is not looked at while one
    // of the same name lies in "iPhone/".
    fs::path inPhone = kAssets / "iPhone" / name;
    if (fs::exists(inPhone)) return inPhone;
    // Returned without a check. A name found in neither place gives a path to nothing, and it is
    // the caller's test of the loaded image that reports it.
    return kAssets / name;
}

// One entry per line, relative to the asset root, with any "iPhone/" prefix kept. A file that
// can't be opened gives an empty set and no error, which is why the caller checks for empty first.
std::set<std::string> manifest() {
    std::set<std::string> out;
    std::ifstream in(kAssets / "manifest.txt");
    // Lines are stored whole and untrimmed, so an entry with a trailing space would not match its
    // image name.
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.insert(line);
    return out;
}

// The result can be null, so each test asserts on it before it asks for a size or a pixel.
engine::ImagePtr load(const std::string& name) {
    return engine::Image::createFromFile(locate(name).string());
}

// Width and height are for the screen held upright; the landscape test swaps them.
struct DeviceClass {
    const char* name;
    int w, h;
};
// The order is a contract: the tests use 0, 1 and 2 as the class index into this table and into
// their own arrays of names, suffixes and touch areas. Reordering it would check images against
// the wrong screen.
const DeviceClass kClasses[3] = {{"iphone4", 640, 960}, {"iphone5", 640, 1136}, {"ipad", 768, 1024}};

/// Every image of the scenery half, patterns expanded over their ranges.
std::vector<std::string> sceneryImages() {
    // Names that follow no simple count are spelled out here and the numbered families are
    // appended below. Names carry no "iPhone/" prefix, since locate() and the manifest check add
    // it. An image left out of this list escapes both the presence test and the blank test.
    std::vector<std::string> all = {
        "dot-large.png",
        "dot-medium.png",
        "dot-small.png",
        // loading screen
        "loadings/ZEB/portrait/640x960.png",
        "loadings/ZEB/portrait/640x1136.png",
        "loadings/ZEB/portrait/768x1024.png",
        "loadings/ZEB/landscape/640x960.png",
        "loadings/ZEB/landscape/640x1136.png",
        "loadings/ZEB/landscape/768x1024.png",
        "loadings/ZEB/portrait/1.png",
        "loadings/ZEB/portrait/2.png",
        "loadings/ZEB/landscape/1.png",
        "loadings/ZEB/landscape/2.png",
        // home
        "home/1.png",
        "home/2.png",
        "home/i4.png",
        "home/i5.png",
        "home/ipad.png",
        "home/n1.png",
        "home/n2.png",
        "home/n3.png",
        "home/n4.png",
        // map
        "map/i4.png",
        "map/i5.png",
        "map/ipad.png",
        "map/s1.png",
        "map/s2.png",
        "map/s3.png",
        "map/man.png",
        "map/mkup.png",
        "map/dress.png",
        "map/spa.png",
        // carousel
        "characters/1.png",
        "characters/2.png",
        "characters/3.png",
        "characters/1b.png",
        "characters/2b.png",
        "characters/3b.png",
        "characters/4b.png",
        "backgrounds/man-1.png",
        "backgrounds/man-2.png",
        "backgrounds/man-3.png",
        "backgrounds/man-2.jpg",
        "backgrounds/man-3.jpg",
        "backgrounds/man-4-1.jpg",
        // menus, show buttons, benches, sidebars
        "menu/1.png",
        "menu/2.png",
        "menu/2a.png",
        "menu/5.png",
        "menu/7.png",
        "menu/8.png",
        "menu/9.png",
        "menu/10.png",
        "menu/11.png",
        "menu/12.png",
        "menu/13.png",
        "menu/14.png",
        "menu/15.png",
        "menu/18.png",
        "menu/20.png",
        "menu/20-1.png",
        "menu/23.png",
        "menu/30.png",
        "menu/31.png",
        "menu/32.png",
        "menu/dress/i4.png",
        "menu/dress/ipad.png",
        "menu/man/iphone.png",
        "menu/man/ipad.png",
        "menu/man/sidebg.png",
        // popups
        "menu/rateus/ZEB/bg.png",
        "menu/rateus/ZEB/close.png",
        "menu/rateus/ZEB/rate.png",
        "menu/share/1.png",
        "menu/share/2.png",
        "menu/share/3.png",
        "menu/share/i4.png",
        "menu/share/i5.png",
        "menu/share/ipad.png",
        "moregames/mg.png",
        "moregames/6.png",
        "moregames/close.png",
        "moregames/ZEB/iphone/bg.png",
        "moregames/ZEB/iphone/entry.png",
        "moregames/ZEB/iphone/free.png",
        "moregames/ZEB/ipad/bg.png",
        "moregames/ZEB/ipad/entry.png",
        "moregames/ZEB/ipad/free.png",
        // makeup bench
        "makeup/tools/hair/1.png",
        "makeup/tools/eye/1.png",
        "makeup/tools/bottle.png",
        "makeup/tools/clean.png",
        "makeup/tools/eyeline/11.png",
        "makeup/tools/eyeshadow/1.png",
        "makeup/tools/eyeshadow/2.png",
        "makeup/tools/eyeshadow/3.png",
        "makeup/tools/lipstick/3.png",
        "makeup/tools/earring.png",
        "makeup/tools/neck.png",
    };
    // Map images 1 to 8. The loop after it adds seven buttons each for the dress and the man
    // bench, the same fourteen that are later held to 96 by 96.
    for (int n = 1; n <= 8; ++n) all.push_back("map/" + num(n) + ".png");
    for (int i = 1; i <= 7; ++i) {
        all.push_back("menu/dress/" + num(i) + ".png");
        all.push_back("menu/man/" + num(i) + ".png");
    }
    // rooms: "-3" iphone4, "-2" iphone5, "-1" ipad, png and jpg
    for (int room = 1; room <= 5; ++room)
        for (int c = 1; c <= 3; ++c)
            for (const char* ext : {".png", ".jpg"})
                all.push_back("backgrounds/background-" + num(room) + "-" + num(c) + ext);
    // The numbers have gaps in their letters, such as 7, 7a, 7b but 8a without a plain 8, so they
    // are listed and not counted through.
    for (const char* t : {"1",   "1b",  "2",   "3a", "3b",  "4",   "5",  "6",   "7",   "7a",  "7b",
                          "8a",  "8b",  "8c",  "9a", "9b",  "10",  "11", "12",  "12b", "14a", "14b",
                          "14c", "14d", "14e", "15", "16a", "16b", "17", "18a", "18b"})
        all.push_back(std::string("spa/tools/") + t + ".png");
    // Adds 28 names: four eyebrow, four eyeline and four folders of five eyelash images.
    // "eyeline/11.png" lies outside the range and stands in the fixed list.
    for (int k = 1; k <= 4; ++k) {
        all.push_back("makeup/tools/eyebrow/" + num(k) + ".png");
        all.push_back("makeup/tools/eyeline/" + num(k) + ".png");
        for (int j = 1; j <= 5; ++j) all.push_back("makeup/tools/eyelash/" + num(k) + "/" + num(j) + ".png");
    }
    for (int b = 1; b <= 6; ++b) all.push_back("makeup/tools/blusher/" + num(b) + ".png");
    // Twelve colours in two styles, 24 images. "lipstick/3.png" is a single image beside the two
    // folders, not a third style.
    for (int c = 1; c <= 12; ++c) {
        all.push_back("makeup/tools/lipstick/1/" + num(c) + ".png");
        all.push_back("makeup/tools/lipstick/2/" + num(c) + ".png");
    }
    return all;
}

// --- Presence ---

TEST(SceneryAssets, EveryImageTheGameNamesIsGeneratedListedAndDecodes) {
    const auto listed = manifest();
    // Stops here when the manifest is absent or empty. Otherwise each image would report the same
    // cause again.
    ASSERT_FALSE(listed.empty()) << "no manifest in " << kAssets;
    for (const std::string& name : sceneryImages()) {
        SCOPED_TRACE(name);
        // Either form of the name counts, matching the two places locate() looks in. A miss here
        // is recorded and the loop goes on.
        EXPECT_TRUE(listed.count("iPhone/" + name) || listed.count(name)) << "not in the manifest";
        engine::ImagePtr img = load(name);
        // An image that fails to load ends the whole test, because the size checks below would go
        // through a null pointer. Names after it are not reported in that run.
        ASSERT_TRUE(img) << "missing or does not decode";
        EXPECT_GT(img->getWidth(), 0);
        EXPECT_GT(img->getHeight(), 0);
    }
}

TEST(SceneryAssets, NoImageIsBlank) {
    for (const std::string& name : sceneryImages()) {
        engine::ImagePtr img = load(name);
        ASSERT_TRUE(img) << name;
        int opaque = 0;
        // Reads every third pixel in both directions, about one in nine, to keep large backgrounds
        // quick. At least five samples must have alpha above 200. A 6 by 6 image has only four
        // samples and could not pass; 7 by 4 gives six.
        for (int y = 0; y < img->getHeight(); y += 3)
            for (int x = 0; x < img->getWidth(); x += 3) opaque += img->alphaAt(x, y) > 200;
        EXPECT_GT(opaque, 4) << name << " shows nothing";
    }
}

// --- Backgrounds ---

TEST(SceneryAssets, BackgroundsFillTheirDeviceClassAndAreOpaque) {
    struct Case {
        std::string name;
        int deviceClass;
    };
    std::vector<Case> cases;
    // The file suffix counts against the class index: class 0 has "-3", class 1 "-2" and class 2
    // "-1". So d = 0 with room 1 gives "background-1-3.png", which must be 640 by 960.
    const char* suffix[3] = {"3", "2", "1"};
    for (int d = 0; d < 3; ++d) {
        for (int room = 1; room <= 5; ++room)
            for (const char* ext : {".png", ".jpg"})
                cases.push_back({"backgrounds/background-" + num(room) + "-" + suffix[d] + ext, d});
        cases.push_back({std::string("backgrounds/man-") + suffix[d] + ".png", d});
    }
    // The JPEG versions are written out because the tablet one is named "man-4-1" and breaks the
    // suffix pattern of the loop above.
    cases.push_back({"backgrounds/man-3.jpg", 0});
    cases.push_back({"backgrounds/man-2.jpg", 1});
    cases.push_back({"backgrounds/man-4-1.jpg", 2});
    const char* home[3] = {"home/i4.png", "home/i5.png", "home/ipad.png"};
    const char* map[3] = {"map/i4.png", "map/i5.png", "map/ipad.png"};
    const char* loading[3] = {"640x960.png", "640x1136.png", "768x1024.png"};
    // Only the upright loading screens belong here. The landscape ones have width and height
    // swapped and are checked in the next test.
    for (int d = 0; d < 3; ++d) {
        cases.push_back({home[d], d});
        cases.push_back({map[d], d});
        cases.push_back({std::string("loadings/ZEB/portrait/") + loading[d], d});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ImagePtr img = load(c.name);
        ASSERT_TRUE(img);
        // Exact sizes are required, so an image one pixel short or over fails.
        EXPECT_EQ(img->getWidth(), kClasses[c.deviceClass].w);
        EXPECT_EQ(img->getHeight(), kClasses[c.deviceClass].h);
        // Looks at the four corners and the middle, for 640 by 960 the pixels (0,0), (639,0),
        // (0,959), (639,959) and (320,480). The first element names std::pair because the type of
        // the list can't be deduced from bare braces alone.
        for (auto [x, y] : {std::pair{0, 0},
                            {img->getWidth() - 1, 0},
                            {0, img->getHeight() - 1},
                            {img->getWidth() - 1, img->getHeight() - 1},
                            {img->getWidth() / 2, img->getHeight() / 2}})
            EXPECT_EQ(img->alphaAt(x, y), 255) << "hole at " << x << "," << y;
    }
}

TEST(SceneryAssets, LandscapeLoadingScreensAreTheirClassTurned) {
    const char* loading[3] = {"640x960.png", "640x1136.png", "768x1024.png"};
    for (int d = 0; d < 3; ++d) {
        engine::ImagePtr img = load(std::string("loadings/ZEB/landscape/") + loading[d]);
        ASSERT_TRUE(img) << loading[d];
        // The file keeps the upright name while its content is turned: "landscape/640x960.png"
        // must be 960 wide and 640 high.
        EXPECT_EQ(img->getWidth(), kClasses[d].h);
        EXPECT_EQ(img->getHeight(), kClasses[d].w);
    }
}

// --- Placement rules ---

TEST(SceneryAssets, ProgressFrameFitsAtItsCornerAndHoldsTheBar) {
    struct Case {
        const char* orientation;
        int screenW, screenH;
        int x, y;
    };
    // One frame image per orientation serves three screens, so the tightest row decides. Upright,
    // the widths left over are 448, 446 and 513, so the frame may be at most 446 wide; in
    // landscape they are 607, 693 and 614, so at most 607.
    const Case cases[] = {{"portrait", 640, 960, 192, 124},  {"portrait", 640, 1136, 194, 179},
                          {"portrait", 768, 1024, 255, 107}, {"landscape", 960, 640, 353, 58},
                          {"landscape", 1136, 640, 443, 52}, {"landscape", 1024, 768, 410, 76}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.orientation) + " " + num(c.screenW) + "x" + num(c.screenH));
        engine::ImagePtr frame = load(std::string("loadings/ZEB/") + c.orientation + "/2.png");
        engine::ImagePtr bar = load(std::string("loadings/ZEB/") + c.orientation + "/1.png");
        ASSERT_TRUE(frame && bar);
        EXPECT_LE(c.x + frame->getWidth(), c.screenW);
        EXPECT_LE(c.y + frame->getHeight(), c.screenH);
        // Strictly smaller in both directions, so that some of the frame shows around the bar.
        EXPECT_LT(bar->getWidth(), frame->getWidth());
        EXPECT_LT(bar->getHeight(), frame->getHeight());
    }
}

TEST(SceneryAssets, SaveImageFrameAndItsButtonsLieOnTheCanvas) {
    struct Case {
        const char* frame;
        int d;
        int fx, fy, sx, sy, cx, cy;
    };
    // Positions are counted up from the bottom of the canvas, which is why the close button at y
    // 905 is the one near the top. The second number is the index into kClasses.
    const Case cases[] = {{"menu/share/i4.png", 0, 24, 23, 457, 41, 3, 905},
                          {"menu/share/i5.png", 1, 53, 83, 405, 100, 23, 1014},
                          {"menu/share/ipad.png", 2, 31, 21, 569, 60, 6, 960}};
    engine::ImagePtr save = load("menu/share/2.png");
    engine::ImagePtr close = load("menu/share/1.png");
    ASSERT_TRUE(save && close);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        engine::ImagePtr frame = load(c.frame);
        ASSERT_TRUE(frame);
        const DeviceClass& d = kClasses[c.d];
        EXPECT_LE(c.fx + frame->getWidth(), d.w);
        EXPECT_LE(c.fy + frame->getHeight(), d.h);
        // the preview (the canvas scaled, raised 20.5) lies inside the frame
        double scale = c.d == 1 ? 477.0 / 640.0 : 0.8;
        // For class 0 the preview is 512 by 768 and starts at (64, 116.5). It ends at (576,
        // 884.5), so a frame at (24, 23) must be at least 552 wide and 862 high, while the canvas
        // allows at most 616 by 937.
        double pw = d.w * scale, ph = d.h * scale;
        double px = d.w / 2.0 - pw / 2, py = d.h / 2.0 + 20.5 - ph / 2;
        EXPECT_GE(px, c.fx);
        EXPECT_GE(py, c.fy);
        EXPECT_LE(px + pw, c.fx + frame->getWidth());
        EXPECT_LE(py + ph, c.fy + frame->getHeight());
        // the save button sits on the frame, right of centre; the close button
        // at most a few points off the canvas top
        EXPECT_LE(c.sx + save->getWidth(), c.fx + frame->getWidth());
        // One close image is used for all three rows and the first is the tightest: 905 plus its
        // height may reach 964, so it can be at most 59 high.
        EXPECT_LE(c.cy + close->getHeight(), d.h + 4);
    }
}

TEST(SceneryAssets, WatermarkStaysInsideThePhoto) {
    engine::ImagePtr mark = load("menu/share/3.png");
    ASSERT_TRUE(mark);
    // With the scaling about the centre, the right edge lands at the left offset plus 0.9 w. On
    // phones 330 + 0.9 w must stay within 640, which allows a mark up to 344 wide; the tablet
    // limit of 353 is looser.
    const double w = mark->getWidth(), h = mark->getHeight();
    // scaled 0.8 about its centre at (330 + w/2, h/2) on phones, (450 + w/2, 5 + h/2) on tablets
    EXPECT_LE(330 + w / 2 + 0.4 * w, 640);
    EXPECT_LE(450 + w / 2 + 0.4 * w, 768);
    EXPECT_GE(h / 2 - 0.4 * h, 0);
}

TEST(SceneryAssets, PopupPanelsFitTheirScreensAndHoldTheirLists) {
    struct Case {
        const char* panel;
        int screenW, screenH;
        int listW, listH;  // 0 when the panel holds no list
    };
    const Case cases[] = {{"menu/rateus/ZEB/bg.png", 640, 960, 0, 0},
                          {"moregames/ZEB/iphone/bg.png", 640, 960, 520, 700},
                          {"moregames/ZEB/ipad/bg.png", 768, 1024, 588, 830}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        engine::ImagePtr p = load(c.panel);
        ASSERT_TRUE(p);
        EXPECT_LE(p->getWidth(), c.screenW);
        EXPECT_LE(p->getHeight(), c.screenH);
        EXPECT_GE(p->getWidth(), c.listW);
        // Half the height less the offset of 10 must cover half the list. A list 700 high needs a
        // panel of at least 720, one of 830 needs 850. Rows with a list height of 0 ask for no
        // more than 20.
        EXPECT_GE(p->getHeight() / 2 - 10, c.listH / 2);  // the list is centred 10 above the middle
    }
    struct Cell {
        const char* cell;
        const char* free;
        int listW;
    };
    // The list widths repeat those of the panel rows above, 520 and 588, and have to change
    // together with them.
    for (const Cell& c : {Cell{"moregames/ZEB/iphone/entry.png", "moregames/ZEB/iphone/free.png", 520},
                          Cell{"moregames/ZEB/ipad/entry.png", "moregames/ZEB/ipad/free.png", 588}}) {
        engine::ImagePtr cell = load(c.cell), freeButton = load(c.free);
        ASSERT_TRUE(cell && freeButton) << c.cell;
        EXPECT_LE(cell->getWidth(), c.listW) << c.cell;
        // The cell must be more than 22 higher than its button: a cell 100 high takes a button of
        // at most 77.
        EXPECT_LT(freeButton->getHeight() + 22, cell->getHeight()) << c.free;
    }
    engine::ImagePtr rateUs = load("menu/rateus/ZEB/bg.png"), rate = load("menu/rateus/ZEB/rate.png");
    ASSERT_TRUE(rateUs && rate);
    // The rate button starts 140 from the panel's edge, so its width plus that offset must not run
    // past the other side.
    EXPECT_LE(140 + rate->getWidth(), rateUs->getWidth());
}

TEST(SceneryAssets, MapSignsCoverTheirTouchAreas) {
    // a sign, scaled 0.9 on phones (1.0 on tablets; the spa sign always 1.0),
    // is about as big as its touch area, 145 (phones) or 171 wide and 169 /
    // 199 / 178 high
    const char* signs[] = {"map/s1.png",   "map/s2.png",    "map/s3.png", "map/man.png",
                           "map/mkup.png", "map/dress.png", "map/spa.png"};
    // Both arrays are indexed by device class, and one image must suit all three. For a sign
    // scaled 0.9 on phones, the phone rows cap the width at 185 and the tablet row asks for at
    // least 146. The middle height area is the strictest and needs 177. The spa sign, never
    // scaled, must be 146 to 166 wide and at least 160 high.
    const double areaW[3] = {145, 145, 171}, areaH[3] = {169, 199, 178};
    for (const char* s : signs) {
        engine::ImagePtr sign = load(s);
        ASSERT_TRUE(sign) << s;
        bool spa = std::string(s) == "map/spa.png";
        for (int d = 0; d < 3; ++d) {
            double scale = (spa || d == 2) ? 1.0 : 0.9;
            EXPECT_GE(sign->getWidth() * scale, areaW[d] * 0.85) << s << " on " << kClasses[d].name;
            EXPECT_LE(sign->getWidth() * scale, areaW[d] * 1.15) << s << " on " << kClasses[d].name;
            // Height has a lower limit only, so a sign may stand taller than its touch area.
            EXPECT_GE(sign->getHeight() * scale, areaH[d] * 0.8) << s << " on " << kClasses[d].name;
        }
    }
}

TEST(SceneryAssets, BenchAndSidebarBackgroundsMatchTheirBenchesAndLists) {
    struct Case {
        const char* name;
        int w, minH, maxH;
    };
    // The width must match exactly. Where the two heights are equal the height is fixed as well;
    // where they differ, anything from the first to the second passes.
    const Case cases[] = {
        {"menu/2.png", 640, 320, 320},
        {"menu/2a.png", 768, 350, 350},  // tool benches 300 / 320 / 350
        {"menu/dress/i4.png", 640, 210, 216},
        {"menu/dress/ipad.png", 768, 266, 266},
        {"menu/man/iphone.png", 640, 210, 226},
        {"menu/man/ipad.png", 768, 260, 260},
    };
    for (const Case& c : cases) {
        engine::ImagePtr img = load(c.name);
        ASSERT_TRUE(img) << c.name;
        EXPECT_EQ(img->getWidth(), c.w) << c.name;
        EXPECT_GE(img->getHeight(), c.minH) << c.name;
        EXPECT_LE(img->getHeight(), c.maxH) << c.name;
    }
    // The sidebars have lower limits only, 165 by 500 and 166 by 510, so a larger image passes.
    engine::ImagePtr girl = load("menu/1.png"), man = load("menu/man/sidebg.png");
    ASSERT_TRUE(girl && man);
    EXPECT_GE(girl->getWidth(), 160 + 5);
    EXPECT_GE(girl->getHeight(), 500);
    EXPECT_GE(man->getWidth(), 161 + 5);
    EXPECT_GE(man->getHeight(), 510);
}

TEST(SceneryAssets, ButtonsOfOneRowOrColumnShareTheirSize) {
    // the menu column folds out by button heights, the dress benches put a
    // 96-point button into each cell
    const char* menu[] = {"menu/10.png", "menu/11.png", "menu/13.png", "menu/14.png", "menu/15.png",
                          "menu/9.png",  "menu/7.png",  "menu/12.png", "menu/8.png",  "moregames/mg.png"};
    // The first button is the measure for the rest and no size is written down. All ten can be
    // redrawn at a new size as long as they change together.
    engine::ImagePtr first = load(menu[0]);
    ASSERT_TRUE(first);
    for (const char* b : menu) {
        engine::ImagePtr img = load(b);
        ASSERT_TRUE(img) << b;
        EXPECT_EQ(img->getWidth(), first->getWidth()) << b;
        EXPECT_EQ(img->getHeight(), first->getHeight()) << b;
    }
    // Unlike the menu column, these have a fixed size, so all fourteen must be 96 by 96.
    for (int i = 1; i <= 7; ++i)
        for (const char* folder : {"menu/dress/", "menu/man/"}) {
            engine::ImagePtr img = load(folder + num(i) + ".png");
            ASSERT_TRUE(img) << folder << i;
            EXPECT_EQ(img->getWidth(), 96);
            EXPECT_EQ(img->getHeight(), 96);
        }
    engine::ImagePtr normal = load("menu/20.png"), shown = load("menu/20-1.png");
    ASSERT_TRUE(normal && shown);
    EXPECT_EQ(normal->getWidth(), shown->getWidth());
    EXPECT_EQ(normal->getHeight(), shown->getHeight());
}

// --- Tools ---

/// True when a clearly drawn pixel lies within `radius` of (x, y) bottom-up.
bool drawnNear(const engine::Image& img, double x, double y, int radius) {
    // Tool points count up from the bottom while image rows count down from the top, so y is
    // turned over: in an image 1000 high, y 961 is row 39. The scan is not clipped to the image,
    // so alphaAt() must accept coordinates outside it when the point lies close to an edge.
    int cx = static_cast<int>(std::lround(x)), cy = img.getHeight() - static_cast<int>(std::lround(y));
    // Walks the square around the point and keeps the pixels inside the circle, 113 of them for
    // radius 6. One pixel with alpha of 160 or more is enough.
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (dx * dx + dy * dy <= radius * radius && img.alphaAt(cx + dx, cy + dy) >= 160) return true;
    return false;
}

TEST(SceneryAssets, ToolsCarryTheirWorkingEndAtTheirToolPoint) {
    struct Case {
        std::string image;
        double x, y;  // tool point, bottom-up in the image
    };
    // The points are written out here and not read from the bench configuration, so a tool point
    // moved there has to be moved here too. "spa/tools/1.png" stands twice because it is checked
    // at x 61 and at x 60.
    std::vector<Case> cases = {
        {"spa/tools/1b.png", 61, 961},
        {"spa/tools/1.png", 61, 961},
        {"spa/tools/1.png", 60, 961},
        {"spa/tools/5.png", 26, 46},
        {"spa/tools/9a.png", 29, 83},
        {"spa/tools/8a.png", 22, 45},
        {"spa/tools/8b.png", 22, 45},
        {"spa/tools/8c.png", 22, 45},
        {"spa/tools/11.png", 24, 61},
        {"spa/tools/7.png", 90, 240},
        {"makeup/tools/clean.png", 41, 41},
        {"makeup/tools/eyeline/11.png", 22, 176},
        {"makeup/tools/eyeshadow/2.png", 22, 102},
        {"makeup/tools/eyeshadow/3.png", 22, 88},
        {"makeup/tools/blusher/6.png", 21, 56},
        {"makeup/tools/lipstick/3.png", 22, 151},
    };
    // The eyelash loop starts at 2: image 1 of each folder has no tool point in this test, though
    // its size is compared in the next one.
    for (int k = 1; k <= 4; ++k) {
        cases.push_back({"makeup/tools/eyebrow/" + num(k) + ".png", 24, 108});
        for (int j = 2; j <= 5; ++j)
            cases.push_back({"makeup/tools/eyelash/" + num(k) + "/" + num(j) + ".png", 22, 187});
    }
    // Blusher 1 is not in this test either, and blusher 6 has its own, lower point in the list
    // above.
    for (int b = 2; b <= 5; ++b) cases.push_back({"makeup/tools/blusher/" + num(b) + ".png", 21, 94});
    for (int c = 1; c <= 12; ++c)
        for (int style = 1; style <= 2; ++style)
            cases.push_back({"makeup/tools/lipstick/" + num(style) + "/" + num(c) + ".png", 22, 157});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        engine::ImagePtr img = load(c.image);
        ASSERT_TRUE(img);
        // The point must lie within the image before a drawn pixel near it means anything. For a
        // point at (61, 961) the image has to be at least 61 wide and 961 high.
        EXPECT_LE(c.x, img->getWidth());
        EXPECT_LE(c.y, img->getHeight());
        EXPECT_TRUE(drawnNear(*img, c.x, c.y, 6)) << "nothing drawn at the tool point";
    }
}

TEST(SceneryAssets, ToolImagesThatReplaceEachOtherKeepOneSize) {
    // a pick-up, pinch or colour image takes the place of the bench image
    // while the tool point stays, so both must have the same size
    std::vector<std::pair<std::string, std::string>> pairs = {
        {"spa/tools/1b.png", "spa/tools/1.png"},
        {"spa/tools/8a.png", "spa/tools/8b.png"},
        {"spa/tools/8b.png", "spa/tools/8c.png"},
        {"spa/tools/14b.png", "spa/tools/14c.png"},
    };
    // Folder 1 is the reference for folders 2 to 4, image by image. Since equality carries over,
    // fifteen pairs prove that all four folders agree. Images with different numbers may differ in
    // size.
    for (int c = 2; c <= 4; ++c)
        for (int j = 1; j <= 5; ++j)
            pairs.push_back({"makeup/tools/eyelash/1/" + num(j) + ".png",
                             "makeup/tools/eyelash/" + num(c) + "/" + num(j) + ".png"});
    // Colour 1 is the reference within each style. The two styles are not compared with each
    // other.
    for (int c = 2; c <= 12; ++c)
        for (int style = 1; style <= 2; ++style)
            pairs.push_back({"makeup/tools/lipstick/" + num(style) + "/1.png",
                             "makeup/tools/lipstick/" + num(style) + "/" + num(c) + ".png"});
    for (const auto& [a, b] : pairs) {
        engine::ImagePtr ia = load(a), ib = load(b);
        ASSERT_TRUE(ia && ib) << a << " / " << b;
        EXPECT_EQ(ia->getWidth(), ib->getWidth()) << a << " / " << b;
        EXPECT_EQ(ia->getHeight(), ib->getHeight()) << a << " / " << b;
    }
}

TEST(SceneryAssets, TheShowerIsHeldByItsHandle) {
    // the finger holds the shower at its centre plus (10, 288)
    engine::ImagePtr shower = load("spa/tools/1b.png");
    ASSERT_TRUE(shower);
    // drawnNear() counts y from the bottom, so plus 288 is above the middle. In an image 100 by
    // 1000 the point is (60, 788), which is row 212.
    EXPECT_TRUE(drawnNear(*shower, shower->getWidth() / 2.0 + 10, shower->getHeight() / 2.0 + 288, 4));
    // and its hose runs out of the bottom edge, which lies below the screen
    bool hoseAtBottom = false;
    // Goes over the whole bottom row, and a single pixel with alpha above 200 will do. The
    // comparison binds before |=, so each step adds a yes or no.
    for (int x = 0; x < shower->getWidth(); ++x)
        hoseAtBottom |= shower->alphaAt(x, shower->getHeight() - 1) > 200;
    EXPECT_TRUE(hoseAtBottom);
}

// --- Brushes ---

TEST(SceneryAssets, BrushesAreSoftWhiteRoundDabs) {
    // Holds the width of the brush before, so the list must run from small to large and each brush
    // must be wider than the last. The start value 0 also rules out an empty image.
    int previous = 0;
    for (const char* name : {"dot-small.png", "dot-medium.png", "dot-large.png"}) {
        SCOPED_TRACE(name);
        engine::ImagePtr img = load(name);
        ASSERT_TRUE(img);
        const int n = img->getWidth();
        // The square shape is needed further down, where the same offsets are used along x and
        // along y.
        EXPECT_EQ(img->getHeight(), n);
        EXPECT_GT(n, previous);
        previous = n;
        const int c = n / 2;
        EXPECT_GE(img->alphaAt(c, c), 250);
        EXPECT_EQ(img->alphaAt(0, 0), 0);
        EXPECT_EQ(img->alphaAt(n - 1, n - 1), 0);
        // The middle of the top edge must be almost clear, or the dab would show a flat side
        // there.
        EXPECT_LE(img->alphaAt(c, 0), 10);
        // alpha falls off from the centre, the same way in every direction
        int last = 256;
        // The alpha one step further out may never be higher, with no tolerance. Starting from 256
        // lets the first pixel pass at any value. The check reads one line to the right and one
        // downwards, which may differ by 3. As r stays below c, c + r never leaves the image.
        for (int r = 0; r < c; ++r) {
            int a = img->alphaAt(c + r, c);
            EXPECT_LE(a, last) << "at radius " << r;
            EXPECT_NEAR(a, img->alphaAt(c, c + r), 3) << "at radius " << r;
            last = a;
        }
        // For a brush 64 wide, c is 32: the pixel halfway out at x 48 must still have alpha above
        // 30, and the one at x 60, nine tenths out, must be below 200.
        EXPECT_GT(img->alphaAt(c + c / 2, c), 30);  // soft, not a hard disc
        EXPECT_LT(img->alphaAt(c + c * 9 / 10, c), 200);
        engine::Color4B centre = img->colorAt(c, c);
        EXPECT_GE(centre.r, 250);
        EXPECT_GE(centre.g, 250);
        EXPECT_GE(centre.b, 250);
    }
}

}  // namespace

// --- Tools for small fingers ---

TEST(SceneryAssets, EveryBenchToolIsWideEnoughForAChildsFinger) {
    // A tool a child picks up is at least 40 points across its narrowest side where it lies on
    // the bench, measured on its opaque pixels (padding does not count).
    constexpr int kNarrowest = 40;
    // Thin tools are collected and reported at the end, so one run names them all with their
    // widths.
    std::vector<std::string> thin;
    // The three lists sit in one braced list, so the three functions must return the same type.
    for (const auto& entries : {config_bench::spaBenchEntries(), config_bench::makeupBenchEntries(),
                                config_bench::nailsBenchEntries()})
        for (const config_bench::ToolEntry& e : entries) {
            // An entry that leaves canPickUp unset counts as one that can be picked up. Only an
            // explicit false takes a tool out of the check.
            if (!e.toolOptions.canPickUp.value_or(true)) continue;
            engine::ImagePtr img = load(e.image);
            ASSERT_TRUE(img) << e.image;
            // The narrowest width over every direction, so that a tool lying aslant is measured
            // across its shaft and not by its box.
            std::vector<std::pair<int, int>> opaque;
            // The solid pixels are gathered once, because they are gone through again for each of
            // the 60 directions below.
            for (int y = 0; y < img->getHeight(); ++y)
                for (int x = 0; x < img->getWidth(); ++x)
                    if (img->alphaAt(x, y) > 128) opaque.emplace_back(x, y);
            // Without a pixel, lo and hi would keep their start values and the width would come
            // out hugely negative, reported as a thin tool and not as an empty picture.
            ASSERT_FALSE(opaque.empty()) << e.image;
            double narrowest = 1e9;
            // Half a turn is enough, since a direction and its opposite give the same width. In
            // steps of 3 degrees the true narrowest direction is at most 1.5 degrees from one that
            // is tried.
            for (int degrees = 0; degrees < 180; degrees += 3) {
                const double a = degrees * M_PI / 180, c = std::cos(a), s = std::sin(a);
                double lo = 1e9, hi = -1e9;
                for (const auto& [x, y] : opaque) {
                    // Position of the pixel along the direction (c, s). The distance between the
                    // smallest and largest position is the tool's width that way.
                    const double d = x * c + y * s;
                    lo = std::min(lo, d), hi = std::max(hi, d);
                }
                // The 1 counts the pixels at both ends: x from 0 to 39 gives 39 + 1 = 40, which
                // just passes.
                narrowest = std::min(narrowest, hi - lo + 1);
            }
            // The cast cuts off the fraction, so a tool 39.7 wide is listed as 39.
            if (narrowest < kNarrowest)
                thin.push_back(e.image + " (" + std::to_string(static_cast<int>(narrowest)) + ")");
        }
    for (const std::string& t : thin) ADD_FAILURE() << "too thin for a finger: " << t;
}
