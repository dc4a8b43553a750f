// The window on SDL's dummy video driver: letterbox mapping and the mouse
// as one finger.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "EngineTest.h"
#include "engine/Scene.h"
#include "engine/Window.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

struct Finger : Node {
    std::vector<std::string> events;
    std::vector<Vec2> points;
    bool onTouchEvent(TouchPhase phase, const Touch& touch) override {
        events.push_back(touchPhaseName(phase));
        points.push_back(touch.location);
        return true;
    }
};

void pushMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

}  // namespace

class WindowTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The dummy driver with the software renderer loads no GL driver (whose
        // caches would show as leaks under the sanitizer).
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        director().setFrameSize({640, 1136});
        director().setDesignResolutionSize({640, 1136});
        window = Window::open("test");
        if (!window) GTEST_SKIP() << "no offscreen video driver";
    }
    void TearDown() override {
        window.reset();
        EngineTest::TearDown();
    }
    std::unique_ptr<Window> window;
};

TEST_F(WindowTest, WindowPointsMapThroughTheLetterboxIntoDesignUnits) {
    Rect view = window->getViewport();
    EXPECT_NEAR(view.size.width / view.size.height, 640.0 / 1136.0, 0.01);
    bool inside = false;
    Vec2 top = window->windowToDesign(static_cast<int>(view.midX()), static_cast<int>(view.minY()), &inside);
    EXPECT_TRUE(inside);
    EXPECT_NEAR(top.x, 320, 3);
    EXPECT_NEAR(top.y, 1136, 3);  // the window's top is the design's highest y
    Vec2 bottom = window->windowToDesign(static_cast<int>(view.minX()), static_cast<int>(view.maxY()));
    EXPECT_NEAR(bottom.x, 0, 3);
    EXPECT_NEAR(bottom.y, 0, 3);
}

TEST_F(WindowTest, TheLeftMouseButtonIsOneFingerAndQuitEndsTheDirector) {
    auto scene = Scene::create();
    auto root = std::make_shared<Finger>();
    root->setTouchDispatchEnabled(true);
    scene->addChild(root);
    start(scene);
    Rect view = window->getViewport();
    int x = static_cast<int>(view.midX()), y = static_cast<int>(view.midY());
    pushMouse(SDL_MOUSEMOTION, x, y);  // no button: no touch
    pushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    pushMouse(SDL_MOUSEMOTION, x + 10, y);
    pushMouse(SDL_MOUSEBUTTONUP, x + 10, y);
    window->pumpEvents();
    EXPECT_EQ(root->events, (std::vector<std::string>{"began", "moved", "ended"}));
    ASSERT_EQ(root->points.size(), 3u);
    EXPECT_NEAR(root->points[0].x, 320, 3);
    EXPECT_NEAR(root->points[0].y, 568, 3);
    EXPECT_GT(root->points[2].x, root->points[0].x);
    window->present();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window->pumpEvents();
    EXPECT_TRUE(director().isEnded());
}
