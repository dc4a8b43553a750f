// SPDX-License-Identifier: MIT
// The random player of the `salon` program (--monkey EVENTS --seed N): plays
// the running game the way a small child does, in fixed frames, from one
// seed, so that a seed plays the same game every time.
//
// Its events: taps (most on something that takes touches, some anywhere),
// double taps on the same thing, drags that start on one thing and end
// anywhere, long presses, moves through several points, the back key where
// there is one (Android, the desktop's Escape), pressed in bursts and also
// hammered while the quit question is open, answers to the open dialog or
// parental gate (sometimes the right
// one, sometimes not; never "Yes" to the quit question), pauses long enough
// for a scene change to finish, and now and then a screenshot and a node
// tree. Each event is followed by a few frames of dwell; every
// kComposeEveryFrames frames the frame is drawn, as a window would draw it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Scene.h"

struct MonkeyReport {
    uint32_t seed = 0;
    long long events = 0;
    long long frames = 0;
    /// Frames drawn in memory (screenshots aside).
    long long composed = 0;
    /// Events by kind ("tap", "drag", "answer", ...).
    std::map<std::string, long long> kinds;
    /// Entries into each scene, by the scene's name (see Monkey::sceneName).
    std::map<std::string, long long> scenes;
    /// Blocks the error guard logged.
    int guardReports = 0;
    /// The live-node count each time the home scene was entered and settled,
    /// less the dialogs' overlay (which outlives every scene).
    std::vector<long> homeLiveNodes;
    /// Peak resident memory of the process in KiB.
    long peakResidentKiB = 0;
    /// The game ended while playing (it never should: the monkey does not quit).
    bool ended = false;
    /// The most quit questions open at once after a burst of back keys (one
    /// at most: the key never stacks another question).
    int mostQuitQuestions = 0;

    /// The report as text lines, "monkey: ..." each.
    std::string text() const;
    /// The report as a JSON document.
    std::string json() const;
};

class Monkey {
public:
    struct Hooks {
        /// Runs one fixed frame of the game.
        std::function<void()> frame;
        /// Writes a screenshot / the running scene's tree; false on failure.
        std::function<bool(const std::string& file)> screenshot;
        std::function<bool(const std::string& file)> tree;
        /// Draws the frame in memory, as a window would show it.
        std::function<void()> compose;
    };

    /// Frames between two frames drawn in memory: headless frames are drawn
    /// only when asked for, and the drawing is played too.
    static constexpr int kComposeEveryFrames = 30;

    /// `outDir` is where the now-and-then screenshot and tree go (each
    /// overwrites the last); "" writes none.
    Monkey(uint32_t seed, Hooks hooks, std::string outDir);

    /// Plays `events` events, then a few quiet seconds so the last scene
    /// change settles, and reports.
    MonkeyReport play(long long events);

    /// The name of a scene: its root's node name when it has one (the
    /// loading scene, the stand-ins), else the root's describe(); "" for no scene.
    static std::string sceneName(const engine::ScenePtr& scene);

    /// The index of the right answer of a parental gate's question ("What
    /// is seven plus five?") among `buttons`, or -1.
    static int gateAnswer(const std::string& question, const std::vector<std::string>& buttons);

private:
    /// One frame, then the scene and home bookkeeping.
    void frame();
    void frames(int count);
    void watchScene();

    // --- Random draws from the monkey's own source ---
    int between(int lo, int hi);  ///< lo..hi inclusive
    float uniform(float lo, float hi);
    bool chance(int percent);

    /// A point anywhere on the visible area.
    engine::Vec2 anywhere();
    /// A point on something that takes touches (or anywhere when nothing does).
    engine::Vec2 onTarget();
    /// The visible areas of the running scene's touchable layers, in world points.
    std::vector<engine::Rect> targets() const;

    // --- Events ---
    void tap(engine::Vec2 at);
    void drag(engine::Vec2 from, engine::Vec2 to, int steps);
    void longPress(engine::Vec2 at);
    void multiMove();
    void answerDialog();
    /// The back key `times` times, a frame now and then between presses.
    void pressBack(int times);
    /// The question whose "Yes" ends the game is the topmost dialog.
    static bool quitQuestionOpen();
    void snapshot();

    std::mt19937 m_random;
    Hooks m_hooks;
    std::string m_outDir;
    MonkeyReport m_report;
    std::weak_ptr<engine::Scene> m_scene;
    bool m_homePending = false;
    engine::Vec2 m_lastTarget;
    bool m_hasLastTarget = false;
};
