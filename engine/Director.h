// SPDX-License-Identifier: MIT
// The scene director: the stack of scenes, the frame loop, screen sizes,
// touch and key delivery, and frame composition.
//
// Frame order (stepFrame): the game-thread queue is drained; pending scene
// changes are applied; timers and per-frame ticks of every running node run;
// then their actions; then a running fade advances. Drawing happens only when
// asked for (composeFrame, saveScreenshot) and only when something changed.
//
// Scene changes take effect at the start of the next frame, in the order they
// were asked for:
//  - replace without transition: the old scene gets onExitTransitionStart,
//    onExit, onCleanup (children first) and is dropped; then the new one gets
//    onEnter and onEnterTransitionFinish (parent first);
//  - replace through a fade of d seconds: the old scene gets
//    onExitTransitionStart and the new one onEnter at once; both keep running
//    while the screen fades to the colour (first half) and from it (second
//    half); at the end the old scene gets onExit and onCleanup and is dropped,
//    then the new one gets onEnterTransitionFinish. Touches that begin during
//    a fade are refused. A new scene change finishes a running fade first.
//  - push: the old scene gets onExitTransitionStart and onExit (kept on the
//    stack); pop: the top scene leaves with clean-up and the one below enters
//    again. An emptied stack ends the application.
//
// The overlay is one node outside every scene (the in-game dialogs): it is
// drawn above the scene and a running fade, asked for touches before the
// scene's children, and runs its events, timers and actions like a scene.
// While paused, frames still drain the queue and apply scene changes, but no
// timer, action or fade advances.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

namespace engine {

class Canvas;

class Director {
public:
    static Director& getInstance();
    /// Design units per second of frame time in headless runs: 1/60 s frames.
    static constexpr double kFrameInterval = 1.0 / 60.0;

    /// Tears everything down for a fresh start (tests): every scene leaves
    /// with clean-up, pending changes, touches and counters are cleared, the
    /// frame and design sizes return to 640 x 960, the end flag is cleared,
    /// the texture and sprite-frame caches are emptied.
    void reset();

    // --- Scenes ---
    /// The first scene; it starts on the next frame.
    void runWithScene(const ScenePtr& scene);
    /// Replaces the running scene at the next frame, without transition.
    void replaceScene(const ScenePtr& scene);
    /// Replaces the running scene through a fade to `color` and back, lasting `duration` s.
    void replaceScene(const ScenePtr& scene, float duration, Color3B color = {0, 0, 0});
    /// Puts `scene` on top of the stack; the running scene pauses.
    void pushScene(const ScenePtr& scene);
    /// Removes the top scene; the one below runs again.
    void popScene() { popScenes(1); }
    /// Removes `count` scenes from the top of the stack.
    void popScenes(int count);
    /// The scene on top of the stack (during a fade, the incoming scene);
    /// nullptr until the first scene has started.
    ScenePtr getRunningScene() const;
    int getSceneStackSize() const { return static_cast<int>(m_stack.size()); }
    /// True while a fade between scenes runs.
    bool isInTransition() const { return m_transition != nullptr; }
    /// The outgoing scene of a running fade, else nullptr.
    ScenePtr getOutgoingScene() const;

    // --- Sizes ---
    /// The drawing surface in pixels (set by the host).
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return m_frameSize; }
    /// The design resolution; the width is kept, the height follows the frame's aspect ratio.
    void setDesignResolutionSize(const Size& design);
    /// (design width, design width * frame height / frame width).
    Size getVisibleSize() const;
    /// Always (0, 0).
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    /// The size of the screen in design units (the visible size).
    Size getWinSize() const { return getVisibleSize(); }
    /// Frame pixels per design unit.
    float getPixelScale() const;

    // --- Time ---
    /// Runs fixed 1/60 s frames for `seconds` (a remainder below one frame is
    /// kept for the next call).
    void advance(double seconds);
    /// Runs one frame of `dt` seconds (the window loop's clock).
    void stepFrame(double dt);
    /// Frames run since the start (or reset). During a frame, that frame's number.
    uint64_t getTotalFrames() const { return m_totalFrames; }
    /// Seconds of game time run.
    double getTime() const { return m_time; }

    /// Stops timers, actions and fades until resume(); queued platform events
    /// and touches still arrive. Pausing twice needs one resume.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }

    /// Asks the host to quit; the window loop reads isEnded().
    void end() { m_ended = true; }
    bool isEnded() const { return m_ended; }

    // --- Input ---
    /// Delivers one touch event at once, inside the error guard, to the
    /// running scene's children that have touch dispatching on (topmost first;
    /// the first that takes "began" gets the rest of that touch). A touch
    /// whose "began" nobody took gets no further events. `location` is in
    /// design units. A "began" for an id already in progress starts a new
    /// touch without any event for the old one.
    void dispatchTouch(TouchPhase phase, Vec2 location, int id = 0);
    /// True while touch `id` has a receiver.
    bool isTouchActive(int id = 0) const { return m_touches.count(id) != 0; }
    /// Delivers the back key to the overlay when its keypad is enabled (a
    /// dialog takes the key as it takes touches), else to the topmost child
    /// of the running scene with the keypad enabled.
    void dispatchKeyBack();

    // --- Overlay ---
    /// Puts `node` above every scene (nullptr removes it). The node enters
    /// at once; the one it replaces leaves with clean-up. It takes touches
    /// before the running scene when its touch dispatching is on, also during
    /// a fade; reset() removes it.
    void setOverlayNode(const NodePtr& node);
    const NodePtr& getOverlayNode() const { return m_overlay; }

    // --- Drawing ---
    /// Composes the running scene into the frame when anything changed since
    /// the last composition; true when new pixels were made.
    bool composeFrame();
    /// The canvas holding the last composed frame (frame size in pixels).
    Canvas& getCanvas();
    /// Composes the frame (if needed) and writes it as a PNG; false on failure.
    bool saveScreenshot(const std::string& pngPath);
    /// Draws the running scene (and a running fade) into `cr`, whose matrix
    /// maps target pixels to the target, as a picture of `width` x `height`
    /// pixels: the visible design area scaled to fit and centred.
    void drawScene(cairo_t* cr, int width, int height);

    // Engine internals.
    void addActiveNode(std::weak_ptr<Node> node);
    static uint64_t generation() { return s_generation; }
    /// The number of the frame being run (or of the last one run).
    static uint64_t currentFrame() { return s_currentFrame; }

private:
    Director();
    ~Director();

    enum class OpKind { Replace, ReplaceFade, Push, Pop };
    struct PendingOp {
        OpKind kind;
        ScenePtr scene;
        float duration = 0;
        Color3B color;
        int count = 0;
    };
    struct Transition {
        ScenePtr out;
        ScenePtr in;
        double duration = 0;
        double elapsed = 0;
        Color3B color;
    };
    struct TouchRecord {
        std::weak_ptr<Node> receiver;
        Touch touch;
    };

    void applyPendingOps();
    void finishTransition();
    void tickNodes(float dt);
    static void leaveScene(const ScenePtr& scene, bool cleanup);
    static void enterScene(const ScenePtr& scene);

    static uint64_t s_generation;
    static uint64_t s_currentFrame;

    std::vector<ScenePtr> m_stack;
    std::vector<PendingOp> m_pending;
    std::unique_ptr<Transition> m_transition;
    std::vector<std::weak_ptr<Node>> m_activeNodes;
    std::map<int, TouchRecord> m_touches;

    Size m_frameSize{640, 960};
    Size m_designSize{640, 960};
    uint64_t m_totalFrames = 0;
    double m_time = 0;
    double m_pendingTime = 0;
    bool m_ended = false;
    bool m_paused = false;
    NodePtr m_overlay;
    std::unique_ptr<Canvas> m_canvas;
};

}  // namespace engine
