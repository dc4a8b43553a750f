// SPDX-License-Identifier: MIT
// Writes the committed nail play scripts (tests/e2e/scripts/nails_*.txt) by
// walking the same play in the headless game and noting every touch and
// wait: the tools lie where the bench puts them on each device class, and a
// stroke steers the tool point across a nail. Run with SALON_SCRIPT_DIR set
// to the folder the scripts go to (CMakeLists.txt beside it says how).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "NailsPaths.h"
#include "content/config_bench.h"
#include "env/DeviceClass.h"
#include "scenes/scene_dress.h"

using apptest::App;
using namespace nailstest;

namespace {

/// The app with every touch and wait written down as script lines.
class Recorder {
public:
    // The recorder keeps a reference, so the app has to be declared before it and live longer.
    explicit Recorder(App& app) : m_app(app) {}
    void comment(const std::string& text) { m_out << "# " << text << "\n"; }
    // Writes to the script without driving the app, as the screenshot, tree and answer lines need.
    void raw(const std::string& text) { m_out << text << "\n"; }
    // Lets shared helpers such as strokeNail and dragOntoNail play through the recorder, so their
    // touches land in the script too. The callbacks capture this, so they must not be used after
    // the recorder is gone.
    Touches touches() {
        // The order has to be down, move, up, wait. The first three take the same argument, so
        // swapping two of them would still compile and record the wrong touches.
        return {[this](engine::Vec2 p) {
                    m_app.down(p.x, p.y);
                    line("down %.1f %.1f", p.x, p.y);
                },
                [this](engine::Vec2 p) {
                    m_app.move(p.x, p.y);
                    line("move %.1f %.1f", p.x, p.y);
                },
                [this](engine::Vec2 p) {
                    m_app.up(p.x, p.y);
                    line("up %.1f %.1f", p.x, p.y);
                },
                [this](double s) {
                    m_app.advance(s);
                    line("wait %.4f", s);
                }};
    }
    void tap(engine::Vec2 p) {
        m_app.tap(p.x, p.y);
        line("tap %.1f %.1f", p.x, p.y);
    }
    void wait(double s) {
        m_app.advance(s);
        line("wait %.4f", s);
    }
    std::string text() const { return m_out.str(); }

private:
    template <class... A>
    void line(const char* format, A... args) {
        char buffer[128];
        std::snprintf(buffer, sizeof buffer, format, args...);
        m_out << buffer << "\n";
    }
    App& m_app;
    std::ostringstream m_out;
};

/// One swipe along the bench to the next page.
void nextPage(Recorder& r, App& app) {
    const engine::Vec2 c = centreOf(bench(app));
    // The right edge is the centre plus half the width: with a centre of 320 and a width of 640 it
    // is 640, and the swipe runs from 600 to 100 in ten moves of 50.
    const float right = c.x + bench(app)->getContentSize().width / 2;
    const float y = c.y;
    Touches t = r.touches();
    t.down({right - 40, y});
    for (int i = 1; i <= 10; ++i) {
        t.wait(1.0 / 60);
        t.move({right - 40 - 50.0f * static_cast<float>(i), y});
    }
    t.up({right - 540, y});
    // Lets the bench come to rest before tools on the new page are looked up.
    t.wait(0.5);
}

// These points are fixed per device instead of being looked up in the scene, so a change to the
// show's or the popup's layout means changing them here. On all three devices the camera lies 210
// below the menu: 901 - 691 on the iphone4.
struct Device {
    const char* name;
    DeviceClass deviceClass;
    // The show's menu, its camera and the photo popup's save button.
    engine::Vec2 menu, camera, save;
};

// Each device is played in its own app and its script is saved as the last step, so a failed
// ASSERT writes nothing for that device and ends the run before the next one.
TEST(NailsPlayScript, WritesTheScripts) {
    const char* dir = std::getenv("SALON_SCRIPT_DIR");
    ASSERT_NE(dir, nullptr) << "set SALON_SCRIPT_DIR";
    for (const Device& d : {Device{"iphone4", DeviceClass::IPhone4, {57, 901}, {57, 691}, {532, 72}},
                            Device{"iphone5", DeviceClass::IPhone5, {57, 1077}, {57, 867}, {480, 131}},
                            Device{"ipad", DeviceClass::IPad, {57, 965}, {57, 755}, {644, 91}}}) {
        SCOPED_TRACE(d.name);
        App app(apptest::AppOptions{.frame = apptest::AppOptions::frameOf(d.deviceClass)});
        Recorder r(app);
        Touches t = r.touches();
        r.raw(std::string("# The nail station on the ") + d.name +
              " class, written by tests/scenes/test_nails_play_script.cpp.\n"
              "# Home, girl 1, the map's nail sign; every tool once: the file, a\n"
              "# polish, the soak bowl, polish again on every nail, the striping pen,\n"
              "# the dotting tool, the sponge, the glitter, a sticker and a gem dragged\n"
              "# onto nails, the dryer; forward to the dress-up room, on to the show and\n"
              "# a saved photo. OUT/ is where the test collects trees and screenshots.");
        r.wait(2.6);
        r.tap(centreOf(scenetest::girlPart(app, scene_home::kAreaTag + 1)));
        r.wait(0.4);
        // The girl is tapped a second time, and her position is worked out anew in case she moved
        // during the wait.
        r.tap(centreOf(scenetest::girlPart(app, scene_home::kAreaTag + 1)));
        r.wait(0.6);
        r.comment("the nail sign");
        r.tap(centreOf(root(app)->getChildByTag(scene_map::kAreaTag + kMapStation)));
        r.wait(3.5);
        r.wait(2.0);
        ASSERT_EQ(scenetest::current(app), "NailsRoot");
        r.raw("tree OUT/entered.json");
        r.raw("screenshot OUT/entered.png");

        r.comment("page 1: the file over the index nail, polish 3 on the thumb, the soak bowl");
        strokeNail(app, t, scene_nails::kFile, 1, 3);
        // Bottles count from kFirstBottle, so polish 3 is + 2 and polish 7 further down is + 6.
        // Nails count from the thumb as 0, which makes the index nail 1 and the ring nail 3.
        strokeNail(app, t, scene_nails::kFirstBottle + 2, 0, 3);
        strokeNail(app, t, scene_nails::kBowl, 2, 1);
        r.comment("polish 1 on every nail");
        // Covers nails 0 to kNailCount - 1, so the ones the earlier strokes left out get polish as
        // well before the patterns go on.
        for (int n = 0; n < scene_nails::kNailCount; ++n) strokeNail(app, t, scene_nails::kFirstBottle, n, 4);
        r.comment("page 2: polish 7 over the middle nail");
        nextPage(r, app);
        r.raw("screenshot OUT/page-2.png");
        strokeNail(app, t, scene_nails::kFirstBottle + 6, 2, 4);
        // Page 3 is just photographed; it still has to be swiped through, since each swipe turns
        // one page.
        nextPage(r, app);
        r.raw("screenshot OUT/page-3.png");
        r.comment("page 4: stripes, dots, the sponge, glitter");
        nextPage(r, app);
        r.raw("screenshot OUT/page-4.png");
        strokeNail(app, t, scene_nails::kPen, 1, 1);
        strokeNail(app, t, scene_nails::kDotting, 3, 1);
        strokeNail(app, t, scene_nails::kSponge, 4, 1);
        strokeNail(app, t, scene_nails::kShaker, 2, 2);
        r.comment("page 5: a sticker on the ring nail, a gem on the thumb, the dryer");
        nextPage(r, app);
        // Four swipes from page 1 must end on page 5. A swipe that did not turn the page is caught
        // here, before the sticker and gem are looked for.
        ASSERT_EQ(bench(app)->currentPage, 5);
        r.raw("screenshot OUT/page-5.png");
        // The order matters: the tap on the tool comes first, then the pick, then the drag that
        // carries the picked piece to nail 3, the ring nail. The gem follows the same three steps
        // to nail 0.
        tapTool(app, t, scene_nails::kStickers);
        r.raw("screenshot OUT/stickers.png");
        pick(app, t, 1);
        dragOntoNail(app, t, 3);
        tapTool(app, t, scene_nails::kGems);
        pick(app, t, 2);
        r.raw("screenshot OUT/gem-picked.png");
        dragOntoNail(app, t, 0);
        r.wait(0.5);
        strokeNail(app, t, scene_nails::kDryer, 2, 1, 1.6f);
        r.wait(1.5);
        r.raw("tree OUT/done.json");
        r.raw("screenshot OUT/done.png");
        r.comment("the next button: forward to her dress-up");
        r.tap(centreOf(tool(app, scene_nails::kNext)));
        r.wait(3.5);
        r.wait(2.0);
        ASSERT_EQ(scenetest::current(app), "DressRoot");
        r.raw("tree OUT/dress.json");
        r.raw("screenshot OUT/dress.png");
        r.comment("the dress room's next button: on to the show");
        // An unchecked cast: the node under kBenchTag must really be a DressBench.
        auto dressBench = std::static_pointer_cast<config_bench::DressBench>(
            root(app)->getChildByTag(scene_dress::kBenchTag));
        {
            // The row scrolled to its far end, where the next button hops.
            const float y = centreOf(dressBench->getButton(1)).y;
            t.down({500, y});
            for (int i = 1; i <= 18; ++i) {
                t.wait(1.0 / 60);
                // Goes 350 to the left in 18 even steps of about 19.4: step 9 is at 325 and step
                // 18 at 150, where the finger lifts.
                t.move({500 - 350.0f * static_cast<float>(i) / 18, y});
            }
            t.up({150, y});
            t.wait(0.5);
        }
        // The button's centre is read after the scroll has settled, so the tap goes to where the
        // button lies now and not to its place before the drag.
        r.tap(centreOf(dressBench->getButton(config_bench::DressBench::kCells)));
        r.wait(3.5);
        ASSERT_EQ(scenetest::current(app), "ShowRoot");
        r.raw("tree OUT/show.json");
        r.raw("screenshot OUT/show.png");
        r.comment("the menu, its camera, save");
        r.tap(d.menu);
        r.wait(0.8);
        r.tap(d.camera);
        r.wait(0.6);
        r.raw("screenshot OUT/photo-popup.png");
        r.tap(d.save);
        r.wait(0.5);
        // The answer and the wait after it are plain script text: the app here neither receives
        // the answer nor advances, and the recorded play ends with them.
        r.raw("answer Ok                      # \"Photo Saved!\"");
        r.raw("wait 0.5");
        r.raw("tree OUT/saved.json");
        std::ofstream(std::string(dir) + "/nails_" + d.name + ".txt") << r.text();
    }
}

}  // namespace
