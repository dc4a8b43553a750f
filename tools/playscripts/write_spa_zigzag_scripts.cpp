// SPDX-License-Identifier: MIT
// Writes the committed spa zigzag play scripts (tests/e2e/scripts/
// spa_zigzag_*.txt) by walking the same play in the headless game and noting
// every touch and wait: from home to the spa along the committed spa walk,
// then foam, scrub cream and the facial mask each painted with five loose
// strokes, a zigzag from the forehead to the chin. Run with SALON_SCRIPT_DIR
// set to the folder the scripts go to (CMakeLists.txt beside it says how).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "ScriptPlay.h"
#include "SpaPaths.h"
#include "SpaZigzag.h"

using apptest::App;
using namespace spatest;
using namespace scene_spa;
using namespace spazigzag;

namespace {

using scripttest::scriptPath;

/// The app with every touch and wait written down as script lines.
class Recorder {
public:
    explicit Recorder(App& app) : m_app(app) {}
    void raw(const std::string& text) { m_out << text << "\n"; }
    void wait(double s) {
        m_app.advance(s);
        line("wait %.4f", s);
    }
    void frame() { wait(1.0 / 60); }
    void down(Vec2 p) {
        m_app.down(p.x, p.y);
        line("down %.1f %.1f", p.x, p.y);
    }
    void move(Vec2 p) {
        m_app.move(p.x, p.y);
        line("move %.1f %.1f", p.x, p.y);
    }
    void up(Vec2 p) {
        m_app.up(p.x, p.y);
        line("up %.1f %.1f", p.x, p.y);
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

void nextPage(Recorder& r, App& app) {
    const engine::NodePtr b = bench(app);
    const Vec2 low = b->convertToWorldSpace({0, 0});
    const float right = low.x + b->getContentSize().width - 40, y = 150;
    r.down({right, y});
    for (int i = 1; i <= 10; ++i) {
        r.frame();
        r.move({right - 36.0f * static_cast<float>(i), y});
    }
    r.up({right - 360, y});
    r.wait(0.6);
}

/// One leg of the zigzag: the tool lifted off the bench, its tool point
/// swept from `from` to `to` (shares of the face-mask layer's rectangle,
/// y up) with a child's wobble, and the finger lifted.
void leg(Recorder& r, App& app, const ToolLayerPtr& t, Vec2 from, Vec2 to, float wobble) {
    Vec2 finger = grip(t);
    r.down(finger);
    r.frame();
    for (int i = 0; i < 3; ++i) {
        finger.y += 15;
        r.move(finger);
        r.frame();
    }
    r.wait(0.3);
    r.move(finger);
    r.frame();
    const Vec2 reach = t->toolPoint.value_or(finger) - finger;
    const engine::Rect box = canvasRect(app, kScratchMaskTag);
    constexpr int kSteps = 14;
    for (int i = 0; i <= kSteps; ++i) {
        const float s = static_cast<float>(i) / kSteps;
        const float bow = wobble * std::sin(s * 3.14159f);
        const Vec2 at{box.origin.x + box.size.width * (from.x + (to.x - from.x) * s),
                      box.origin.y + box.size.height * (from.y + (to.y - from.y) * s + bow)};
        finger = at - reach;
        r.move(finger);
        r.frame();
    }
    r.up(finger);
    r.wait(0.5);
}

TEST(SpaPaint, WritesTheScripts) {
    const char* dir = std::getenv("SALON_SCRIPT_DIR");
    ASSERT_NE(dir, nullptr) << "set SALON_SCRIPT_DIR";
    // A loose zigzag from the forehead to the chin: the legs stop short of
    // the face's sides and bow a little, as a child's hand does.
    const Vec2 corners[] = {{0.14f, 0.86f}, {0.86f, 0.70f}, {0.16f, 0.55f},
                            {0.84f, 0.40f}, {0.15f, 0.26f}, {0.85f, 0.12f}};
    const float wobble[] = {0.02f, -0.02f, 0.015f, -0.015f, 0.02f};
    for (const Device& d : kDevices) {
        SCOPED_TRACE(d.name);
        App app(apptest::AppOptions{.frame = apptest::AppOptions::frameOf(d.deviceClass)});
        Recorder r(app);
        r.raw(std::string("# Foam, scrub cream and the facial mask on the ") + d.name +
              " class, each painted\n"
              "# with five loose strokes, a zigzag from the forehead to the chin.\n"
              "# Written by tools/playscripts/write_spa_zigzag_scripts. OUT/ is\n"
              "# where the test collects the screenshots.");
        // The opening of the committed spa walk: home, the map, the spa.
        std::ifstream walk(scriptPath(d.spaWalk));
        for (std::string line; std::getline(walk, line);) {
            if (line.rfind("screenshot", 0) == 0) break;
            if (line.rfind("#", 0) == 0 || line.rfind("tree", 0) == 0) continue;
            r.raw(line);
        }
        ASSERT_TRUE(scripttest::play(
            app, scriptPath(d.spaWalk), [](const std::string&) {}, true));
        ASSERT_EQ(scenetest::current(app), "SpaRoot");
        r.raw("screenshot OUT/entered.png");
        int page = 1;
        for (const Paint& p : kPaints) {
            while (page < p.page) {
                nextPage(r, app);
                ++page;
            }
            ASSERT_EQ(bench(app)->currentPage, p.page);
            r.raw(std::string("# ") + p.name + ": five legs with the page's painting tool.");
            for (int i = 0; i < 5; ++i)
                leg(r, app, tool(app, p.page, 2), corners[i], corners[i + 1], wobble[i]);
            r.raw(std::string("screenshot OUT/") + p.name + ".png");
        }
        std::ofstream(std::string(dir) + "/spa_zigzag_" + d.name + ".txt") << r.text();
    }
}

}  // namespace
