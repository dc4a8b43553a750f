// SPDX-License-Identifier: MIT
// Writes the committed makeup play scripts (tests/e2e/scripts/makeup_*.txt)
// by walking the same play in the headless game and noting every touch and
// wait: the tools lie where the bench puts them on each device class, and a
// stroke steers the tool point across its layer. Run with SALON_SCRIPT_DIR
// set to the folder the scripts go to (CMakeLists.txt beside it says how).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "MakeupPaths.h"
#include "env/DeviceClass.h"
#include "scenes/scene_dress.h"

using apptest::App;
using namespace makeuptest;

namespace {

/// The app with every touch and wait written down as script lines.
class Recorder {
public:
    // The app is held by reference, so it must outlive the recorder. Each action drives the app
    // first and then appends its line, which keeps the script in the order the app took the steps.
    explicit Recorder(App& app) : m_app(app) {}
    void comment(const std::string& text) { m_out << "# " << text << "\n"; }
    // Time is written with four decimals: a frame of 1/60 s comes out as "wait 0.0167", while the
    // app itself advances by the unrounded value.
    void wait(double s) {
        m_app.advance(s);
        line("wait %.4f", s);
    }
    void frame() { wait(1.0 / 60); }
    void tap(engine::Vec2 p) {
        m_app.tap(p.x, p.y);
        line("tap %.1f %.1f", p.x, p.y);
    }
    void down(engine::Vec2 p) {
        m_app.down(p.x, p.y);
        line("down %.1f %.1f", p.x, p.y);
    }
    void move(engine::Vec2 p) {
        m_app.move(p.x, p.y);
        line("move %.1f %.1f", p.x, p.y);
    }
    void up(engine::Vec2 p) {
        m_app.up(p.x, p.y);
        line("up %.1f %.1f", p.x, p.y);
    }
    // Goes into the script alone and leaves the app untouched; the header, screenshot and tree
    // lines are added this way.
    void raw(const std::string& text) { m_out << text << "\n"; }
    /// Plays a committed script's lines and writes them down unchanged
    /// (screenshots and trees renamed with `prefix`).
    void replay(const std::string& file, const std::string& prefix) {
        std::ifstream in(file);
        // A fatal assertion returns from the function it stands in, so a walk that does not open
        // ends the replay but not the test, whose scene check comes next.
        ASSERT_TRUE(in) << file;
        for (std::string line; std::getline(in, line);) {
            // Text after '#' is cut off for parsing; without one, find gives npos and substr keeps
            // the whole line. Blank and comment-only lines then yield no command and are left out
            // of the new script.
            std::istringstream words(line.substr(0, line.find('#')));
            std::string command;
            if (!(words >> command)) continue;
            if (command == "wait") {
                double s = 0;
                words >> s;
                m_app.advance(s);
            } else if (command == "down" || command == "move" || command == "up" || command == "tap") {
                float x = 0, y = 0;
                words >> x >> y;
                if (command == "down") m_app.down(x, y);
                if (command == "move") m_app.move(x, y);
                if (command == "up") m_app.up(x, y);
                if (command == "tap") m_app.tap(x, y);
            } else if (command == "drag") {
                engine::Vec2 from, to;
                double s = 0;
                words >> from.x >> from.y >> to.x >> to.y >> s;
                m_app.down(from.x, from.y);
                // At 60 frames a second a drag of 0.5 s takes 30 steps. The floor of 1 gives a
                // drag of zero seconds one move and keeps the division below from dividing by
                // zero.
                const long long frames = std::max(1LL, std::llround(s * 60));
                for (long long i = 1; i <= frames; ++i) {
                    m_app.frame();
                    // Runs from 1/frames up to exactly 1, so the last move lands on the drag's end
                    // before the finger lifts there.
                    const float t = static_cast<float>(i) / static_cast<float>(frames);
                    m_app.move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
                }
                m_app.up(to.x, to.y);
            } else if (command == "screenshot" || command == "tree") {
                std::string name;
                words >> name;
                // With the prefix "spa-", "OUT/home.png" becomes "OUT/spa-home.png", which keeps
                // the replayed pictures apart from those this play names itself. A name without
                // "OUT/" stays as it is.
                const size_t at = name.find("OUT/");
                if (at != std::string::npos) name.insert(at + 4, prefix);
                m_out << command << " " << name << "\n";
                // The renamed line is already written, so the copy of the original at the loop's
                // end has to be skipped.
                continue;
            } else {
                // Marks the test as failed but carries on, and the line is still copied to the
                // output.
                ADD_FAILURE() << "unknown line " << line;
            }
            m_out << line << "\n";
        }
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
    BenchLayerPtr b = bench(app);
    const engine::Rect box = worldBox(b);
    const float y = box.origin.y + box.size.height / 2;
    // The finger starts 40 inside the right edge and goes 50 left per frame, ten times. On a bench
    // from 0 to 640 that is 600 to 100, and the lift at maxX - 540 is the point of the last move.
    r.down({box.maxX() - 40, y});
    for (int i = 1; i <= 10; ++i) {
        r.frame();
        r.move({box.maxX() - 40 - 50.0f * static_cast<float>(i), y});
    }
    r.up({box.maxX() - 540, y});
    r.wait(0.5);
}

// The point is worked out at the moment of the tap, so the tool's page has to be swiped to first.
void touchToolR(Recorder& r, App& app, int page, int index) {
    r.tap(visiblePoint(app, page, index));
    r.wait(0.6);
}

// Here n is the child's tag in the sidebar's container. The container is read when this is called,
// so the play taps the matching tool before each pick.
void pickR(Recorder& r, App& app, int n) {
    r.tap(centreOf(sidebar(app)->container->getChildByTag(n)));
    r.wait(0.3);
}

/// A zigzag of the tool point over the layer: three passes at heights around its middle.
void strokeR(Recorder& r, App& app, int page, int index, int target) {
    ToolLayerPtr t = tool(app, page, index);
    engine::Vec2 finger = centreOf(t);
    r.down(finger);
    r.frame();
    // Takes the tool 75 units up over three frames, with one frame between moves so the app
    // handles each of them.
    for (int i = 0; i < 3; ++i) {
        finger.y += 25;
        r.move(finger);
        r.frame();
    }
    r.wait(0.3);
    // One unit away and back gives the app fresh moves after the pause and leaves the finger where
    // it was, so the offset read next belongs to a settled tool.
    r.move({finger.x, finger.y + 1});
    r.frame();
    r.move(finger);
    r.frame();
    // The offset from finger to tool point must be read while the tool is held. Without a tool
    // point the offset is zero and the finger itself is steered over the layer.
    const engine::Vec2 at = t->toolPoint.value_or(finger);
    const engine::Vec2 reach{at.x - finger.x, at.y - finger.y};
    ScratchLayerPtr l = layer(app, target);
    const engine::Rect box = worldBox(l);
    // The passes cover 85% of the width, starting 7.5% in: on a layer 200 wide they run from 15 to
    // 185. Their heights lie at 35%, 50% and 65% of the layer.
    const float w = box.size.width * 0.85f;
    const float mid = box.origin.y + box.size.height / 2;
    int step = 0;
    for (float dy : {-0.15f, 0.0f, 0.15f}) {
        for (int i = 0; i <= 16; ++i) {
            // Even passes run left to right and odd ones back, so each pass begins on the side
            // where the last one ended.
            const float fx = (step % 2 == 0) ? static_cast<float>(i) / 16 : 1 - static_cast<float>(i) / 16;
            const engine::Vec2 goal{box.origin.x + box.size.width * 0.075f + w * fx,
                                    mid + dy * box.size.height};
            // Subtracting the offset puts the tool point, not the finger, on the goal: with an
            // offset of (-30, 40) and a goal of (300, 500) the finger goes to (330, 460).
            finger = {goal.x - reach.x, goal.y - reach.y};
            r.move(finger);
            r.frame();
        }
        ++step;
    }
    r.up(finger);
    r.wait(0.6);
}

// spaWalk names a script in tests/e2e/scripts; the two phone classes share one walk.
struct Device {
    const char* name;
    DeviceClass deviceClass;
    const char* spaWalk;
};

// Each device gets a fresh app and recorder, and its file is written at the very end. A failed
// ASSERT therefore leaves that device's script unwritten and stops the devices after it.
TEST(MakeupPlayScript, WritesTheScripts) {
    const char* dir = std::getenv("SALON_SCRIPT_DIR");
    ASSERT_NE(dir, nullptr) << "set SALON_SCRIPT_DIR";
    for (const Device& d : {Device{"iphone4", DeviceClass::IPhone4, "spa_walk_phone.txt"},
                            Device{"iphone5", DeviceClass::IPhone5, "spa_walk_phone.txt"},
                            Device{"ipad", DeviceClass::IPad, "spa_walk_ipad.txt"}}) {
        SCOPED_TRACE(d.name);
        App app(apptest::AppOptions{.frame = apptest::AppOptions::frameOf(d.deviceClass)});
        Recorder r(app);
        r.raw(std::string("# The makeup station on the ") + d.name +
              " class, written by tools/playscripts/write_makeup_scripts.cpp.\n"
              "# It begins with the committed spa walk (home, the map, the spa, its next\n"
              "# button). In the makeup station the girl gets hair, earrings and a\n"
              "# necklace and has brows, liner, shadow, lashes, blusher and lips\n"
              "# painted; she leaves forward to the dress-up, comes back through the map\n"
              "# and finds her face as she left it. OUT/ is where the test collects\n"
              "# trees and screenshots.");
        r.comment("---- the committed spa walk, from home through the map to the spa's next button ----");
        r.replay(std::string(SALON_SOURCE_DIR) + "/tests/e2e/scripts/" + d.spaWalk, "spa-");
        r.comment("---- the makeup station ----");
        r.wait(2.0);
        ASSERT_EQ(scenetest::current(app), "MakeupRoot");
        r.raw("screenshot OUT/entered.png");

        r.comment("page 1: hair 3");
        touchToolR(r, app, 1, 1);
        pickR(r, app, 3);
        r.comment("page 2: eyebrow pencil 2 in colour 3, stroked over the brows");
        nextPage(r, app);
        touchToolR(r, app, 2, 4);
        pickR(r, app, 3);
        strokeR(r, app, 2, 4, scene_makeup::Eyebrow);
        r.comment("page 3: eyeliner box 1, colour 2, and its pen");
        nextPage(r, app);
        touchToolR(r, app, 3, 3);
        pickR(r, app, 2);
        // The box touched before (index 3) sets the colour, but the stroke is made with the pen
        // beside it (index 4); the pages for shadow, lashes and blusher follow the same pattern.
        strokeR(r, app, 3, 4, scene_makeup::Eyeline);
        r.comment("page 4: eye shadow colour 3 with the shadow brush");
        nextPage(r, app);
        touchToolR(r, app, 4, 3);
        pickR(r, app, 3);
        strokeR(r, app, 4, 4, scene_makeup::Eyeshadow);
        r.comment("page 5: lash colour 2 with lash brush 1");
        nextPage(r, app);
        touchToolR(r, app, 5, 3);
        pickR(r, app, 2);
        strokeR(r, app, 5, 4, scene_makeup::Eyelash);
        r.comment("page 6: blusher colour 2 with blusher brush 1");
        nextPage(r, app);
        touchToolR(r, app, 6, 3);
        pickR(r, app, 2);
        strokeR(r, app, 6, 4, scene_makeup::Blusher);
        r.comment("page 7: lipstick 1 in colour 3");
        nextPage(r, app);
        touchToolR(r, app, 7, 3);
        pickR(r, app, 3);
        strokeR(r, app, 7, 3, scene_makeup::Lips);
        r.comment("page 8: earrings 2 and necklace 3");
        nextPage(r, app);
        touchToolR(r, app, 8, 1);
        pickR(r, app, 2);
        touchToolR(r, app, 8, 2);
        pickR(r, app, 3);
        // Checks the app before the scene is left: seven swipes must have led from page 1 to page
        // 8, and the last pick must show on the girl.
        ASSERT_EQ(bench(app)->currentPage, 8);
        ASSERT_EQ(childImage(app, scene_makeup::Necklace), "makeup/necklace/3.png");
        r.raw("tree OUT/painted.json");
        r.raw("screenshot OUT/painted.png");
        r.comment("the next button: forward to her dress-up");
        r.wait(1.0);
        r.tap(centreOf(tool(app, 8, 3)));
        r.wait(3.5);
        ASSERT_EQ(scenetest::current(app), "DressRoot");
        r.raw("tree OUT/dress.json");
        r.raw("screenshot OUT/dress.png");
        r.comment("its map button once it takes touches, then the makeup sign again");
        r.wait(2.0);
        // The cast is not checked at run time, so the child under this tag has to be a MenuLayer.
        auto menu = std::static_pointer_cast<MenuLayer>(root(app)->getChildByTag(scene_dress::kMenuTag));
        r.tap(centreOf(menu->getButton(MenuLayer::typeMap)));
        r.wait(3.0);
        ASSERT_EQ(scenetest::current(app), "MapRoot");
        r.tap(centreOf(root(app)->getChildByTag(scene_map::kAreaTag + 4)));
        r.wait(3.5);
        r.wait(2.0);
        ASSERT_EQ(scenetest::current(app), "MakeupRoot");
        // Unlike the ASSERT checks, a mismatch here fails the test but still lets the script be
        // written.
        EXPECT_EQ(childImage(app, scene_makeup::Necklace), "makeup/necklace/3.png");
        r.raw("tree OUT/again.json");
        r.raw("screenshot OUT/again.png");
        std::ofstream(std::string(dir) + "/makeup_" + d.name + ".txt") << r.text();
    }
}

}  // namespace
