// SPDX-License-Identifier: MIT
// The window on SDL's dummy video driver: letterbox mapping, the mouse as
// one finger, Escape as the back key, fullscreen keys, the remembered size,
// audio pausing while the window is minimised, and frames that rewrite only
// what changed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "EngineTest.h"
#include "engine/AudioEngine.h"
#include "engine/Canvas.h"
#include "engine/LayerColor.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Window.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// The two lists grow together, so points[i] is the place of events[i].
struct Finger : Node {
    std::vector<std::string> events;
    std::vector<Vec2> points;
    bool onTouchEvent(TouchPhase phase, const Touch& touch) override {
        events.push_back(touchPhaseName(phase));
        points.push_back(touch.location);
        return true;
    }
};

// SDL keeps motion and button data in different members of one union, so the type decides which of
// them is filled. The event only waits in SDL's queue and has no effect until the window pumps it.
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

// The repeat flag is what SDL sets on the key events of a held key; it tells them from a fresh
// press.
void pushKey(SDL_Keycode key, Uint16 mod, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat ? 1 : 0;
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
        // Both variables must be set before the window opens, as SDL reads them when it starts its
        // video and makes a renderer.
        setenv("SDL_RENDER_DRIVER", "software", 1);
        director().setFrameSize({640, 1136});
        director().setDesignResolutionSize({640, 1136});
        window = Window::open("test");
        // Skipping leaves SetUp here, but TearDown still runs. It copes with that, since resetting
        // an empty window pointer does nothing.
        if (!window) GTEST_SKIP() << "no offscreen video driver";
        audio = std::make_shared<RecordingAudioEngine>();
        // The audio engine is shared by the whole process, so TearDown takes this recorder out
        // again to keep it from later tests.
        AudioEngine::setInstance(audio);
    }
    void TearDown() override {
        // The window goes before the base class tears down, in the reverse order of SetUp.
        window.reset();
        AudioEngine::setInstance(nullptr);
        EngineTest::TearDown();
    }
    std::shared_ptr<RecordingAudioEngine> audio;
    std::unique_ptr<Window> window;
};

TEST_F(WindowTest, WindowPointsMapThroughTheLetterboxIntoDesignUnits) {
    Rect view = window->getViewport();
    // The viewport may be rounded to whole pixels, so the ratio is compared with a small
    // tolerance, and the mapped points below with one of 3 units.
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
    // The four events are handled in the order they were pushed. The first motion leaves no entry
    // because no button was down yet.
    window->pumpEvents();
    EXPECT_EQ(root->events, (std::vector<std::string>{"began", "moved", "ended"}));
    ASSERT_EQ(root->points.size(), 3u);
    EXPECT_NEAR(root->points[0].x, 320, 3);
    // The middle of the view is the middle of the design, 1136 / 2 = 568, and the flip of y does
    // not move it.
    EXPECT_NEAR(root->points[0].y, 568, 3);
    EXPECT_GT(root->points[2].x, root->points[0].x);
    window->present();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window->pumpEvents();
    EXPECT_TRUE(director().isEnded());
}

TEST_F(WindowTest, F11AndAltEnterSwitchFullscreen) {
    struct Case {
        const char* what;
        SDL_Keycode key;
        Uint16 mod;
        bool repeat;
        bool switches;
    };
    // The cases share one window, so each starts from the state the one before left. Four switches
    // bring it back to windowed, and the three that must do nothing run from there.
    const Case cases[] = {
        {"F11", SDLK_F11, KMOD_NONE, false, true},
        {"Alt+Enter", SDLK_RETURN, KMOD_LALT, false, true},
        {"right Alt+Enter", SDLK_RETURN, KMOD_RALT, false, true},
        {"Alt+keypad Enter", SDLK_KP_ENTER, KMOD_LALT, false, true},
        {"Enter alone", SDLK_RETURN, KMOD_NONE, false, false},
        {"a held F11 repeating", SDLK_F11, KMOD_NONE, true, false},
        {"Ctrl+Enter", SDLK_RETURN, KMOD_LCTRL, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool before = window->isFullscreen();
        pushKey(c.key, c.mod, c.repeat);
        window->pumpEvents();
        // Comparing two bools with != flips the first when the second is true: a case that
        // switches expects the opposite of before, any other expects before itself.
        EXPECT_EQ(window->isFullscreen(), before != c.switches);
    }
    // The picture stays letterboxed at the frame's aspect ratio.
    Rect view = window->getViewport();
    EXPECT_NEAR(view.size.width / view.size.height, 640.0 / 1136.0, 0.01);
}

TEST_F(WindowTest, EscapeIsTheBackKeyAndItsRepeatsAreNoNewPresses) {
    struct BackKeys : Node {
        int presses = 0;
        void onKeyBackClicked() override { ++presses; }
    };
    auto scene = Scene::create();
    auto root = std::make_shared<BackKeys>();
    root->setKeypadEnabled(true);
    scene->addChild(root);
    start(scene);
    pushKey(SDLK_ESCAPE, KMOD_NONE);
    for (int i = 0; i < 5; ++i) pushKey(SDLK_ESCAPE, KMOD_NONE, true);  // held down
    window->pumpEvents();
    EXPECT_EQ(root->presses, 1);
    pushKey(SDLK_ESCAPE, KMOD_NONE);
    window->pumpEvents();
    EXPECT_EQ(root->presses, 2);
}

TEST_F(WindowTest, RemembersItsSizeOutsideFullscreenAndOpensAsRemembered) {
    EXPECT_TRUE(window->getSettings().hasSize());
    SDL_SetWindowSize(window->getSdlWindow(), 400, 700);
    // The new size reaches the window object as an SDL event, so the settings are right only after
    // pumping.
    window->pumpEvents();
    EXPECT_EQ(window->getSettings(), (WindowSettings{400, 700, false}));
    // Fullscreen keeps the size to go back to.
    window->setFullscreen(true);
    window->pumpEvents();
    EXPECT_EQ(window->getSettings(), (WindowSettings{400, 700, true}));
    // The old window is closed first. Assigning straight away would open the second one while the
    // first still existed.
    window.reset();

    window = Window::open("test", WindowSettings{300, 500, true});
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isFullscreen());
    // The window opens fullscreen, yet 300 x 500 is kept as the size to return to and is not
    // replaced by the screen's.
    EXPECT_EQ(window->getSettings(), (WindowSettings{300, 500, true}));
}

TEST_F(WindowTest, MinimisedTheMusicAndEffectsPauseAndResumeOnRestore) {
    SDL_Window* sdlWindow = window->getSdlWindow();
    // Events left from opening the window are used up first, so that the hiding below is the next
    // change it sees.
    window->pumpEvents();
    EXPECT_FALSE(window->isMinimised());

    // Hiding stands in for minimising here: the window is expected to count as minimised in both
    // cases.
    SDL_HideWindow(sdlWindow);
    window->pumpEvents();
    EXPECT_TRUE(window->isMinimised());
    EXPECT_TRUE(audio->isPaused());
    SDL_ShowWindow(sdlWindow);
    // The showing is picked up through the waiting call this time, so resuming must work there as
    // it does when pumping.
    window->waitForEvents(10);
    EXPECT_FALSE(window->isMinimised());
    EXPECT_FALSE(audio->isPaused());
    // One pause and one resume, in this order: the calls made while nothing changed must not
    // repeat either of them.
    EXPECT_EQ(audio->calls(), (std::vector<std::string>{"pauseAll", "resumeAll"}));

    // Hidden and shown again between two looks: the game never stopped.
    SDL_HideWindow(sdlWindow);
    SDL_ShowWindow(sdlWindow);
    window->pumpEvents();
    EXPECT_FALSE(window->isMinimised());
    // Still the two calls from before. The pause follows the state found after the queue is
    // emptied, not each event in it, so a short hide leaves no gap in the sound.
    EXPECT_EQ(audio->calls().size(), 2u);
}

namespace {

// The window's pixels as the desktop would show them (inside `only` when given).
std::vector<uint32_t> windowPixels(SDL_Window* window, const Rect* only = nullptr) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    std::vector<uint32_t> pixels;
    if (!surface) return pixels;
    const int x0 = only ? static_cast<int>(only->minX()) : 0, y0 = only ? static_cast<int>(only->minY()) : 0;
    const int x1 = only ? static_cast<int>(only->maxX()) : surface->w;
    const int y1 = only ? static_cast<int>(only->maxY()) : surface->h;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (int y = y0; y < y1; ++y) {
        const auto* row =
            reinterpret_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = x0; x < x1; ++x) {
            uint32_t p = 0;
            std::memcpy(&p, row + static_cast<size_t>(x) * surface->format->BytesPerPixel,
                        surface->format->BytesPerPixel);
            pixels.push_back(p & 0xffffffu);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return pixels;
}

}  // namespace

// Frames in which a sprite moves, a colour changes and then nothing happens:
// after every frame the window's picture is what one whole present of that
// frame shows, however little the frame rewrote: composed at the frame's own
// size, smaller or larger to fill the window, or scaled up from the frame by
// an odd factor, letterboxed beside bands or not. The sprite's edges fall on
// the edges of the tiles the frame is compared in, where a scaled pixel reads
// frame pixels on both sides. The bands catch up within half a second.
TEST_F(WindowTest, PartialPresentsShowWhatAWholePresentShows) {
    struct Case {
        const char* what;
        int width, height;
        float maxPixelScale;
    };
    const Case cases[] = {
        {"the frame's own size", 192, 320, 3},   {"composed smaller", 121, 203, 3},
        {"composed larger", 263, 438, 3},        {"scaled up 1.37 from the frame", 263, 438, 1},
        {"scaled up beside bands", 600, 400, 1}, {"bands beside", 600, 400, 3},
    };
    director().setFrameSize({192, 320});
    director().setDesignResolutionSize({192, 320});
    auto scene = Scene::create();
    auto background = Sprite::createWithImage(Image::createFilled(192, 320, {230, 210, 220, 255}));
    background->setAnchorPoint({0, 0});
    scene->addChild(background);
    auto patch = LayerColor::create({40, 90, 200, 255}, 50, 40);
    patch->setPosition({100, 250});
    scene->addChild(patch);
    auto moving = Sprite::createWithImage(Image::createFilled(64, 64, {20, 120, 20, 255}));
    moving->setAnchorPoint({0, 0});
    scene->addChild(moving);
    start(scene);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window->setMaxPixelScale(c.maxPixelScale);
        SDL_SetWindowSize(window->getSdlWindow(), c.width, c.height);
        window->pumpEvents();
        EXPECT_TRUE(window->present());  // after a resize: all of it
        int partial = 0;
        for (int i = 0; i < 12; ++i) {
            moving->setPosition(
                {static_cast<float>(32 * ((i + 1) % 4)), static_cast<float>(32 * ((i + 1) % 7))});
            if (i == 5) patch->setColor({200, 60, 40});
            director().stepFrame(Director::kFrameInterval);
            ASSERT_TRUE(window->present());
            if (window->getLastPresentArea() < int64_t(c.width) * c.height * 3 / 4) ++partial;
            const Rect view = window->getViewport();
            const std::vector<uint32_t> shown = windowPixels(window->getSdlWindow(), &view);
            window->redrawAll();
            ASSERT_TRUE(window->present());
            ASSERT_EQ(shown, windowPixels(window->getSdlWindow(), &view)) << "frame " << i;
        }
        EXPECT_EQ(partial, 12);
        // The sprite moves along the picture's edges, then only the patch
        // (away from them) changes: the bands have followed.
        for (int i = 0; i < 40; ++i) {
            if (i < 4) moving->setPosition({static_cast<float>(i % 2 ? 0 : 128), static_cast<float>(32 * i)});
            patch->setColor({static_cast<uint8_t>(100 + i), 60, 40});
            director().stepFrame(Director::kFrameInterval);
            window->present();
        }
        const std::vector<uint32_t> shown = windowPixels(window->getSdlWindow());
        window->redrawAll();
        ASSERT_TRUE(window->present());
        EXPECT_EQ(shown, windowPixels(window->getSdlWindow()));
        // Nothing changes: no composition and nothing shown.
        const uint64_t composed = director().getCanvas().getComposeCount();
        director().stepFrame(Director::kFrameInterval);
        EXPECT_FALSE(window->present());
        EXPECT_EQ(director().getCanvas().getComposeCount(), composed);
    }
}
