// SPDX-License-Identifier: MIT
#include "app/host/Monkey.h"

#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "env/common.h"
#include "services/DesktopUtils.h"
#include "services/ParentalGate.h"
#include "toolkit/Layer.h"

namespace {

/// Seconds of quiet play after the last event, so its scene change settles.
constexpr int kSettleFrames = 6 * 60;
/// Every this many events on average, a screenshot or a tree.
constexpr int kSnapshotPerMille = 2;

// The figure is the high-water mark of the whole process since it started, not of the play alone,
// so it never falls between two calls. The struct starts zeroed, so a failed call reports 0.
long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // KiB on Linux
}

/// The world rectangle covered by a node's content.
engine::Rect worldRect(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    // All four corners are mapped because a node or a parent may be rotated, scaled or flipped,
    // and two opposite corners would not bound it then. A 100 by 100 node turned by 45 degrees has
    // its corners at the middles of a box about 141 wide, and that box is the result.
    const engine::Vec2 corners[] = {
        node.convertToWorldSpace({0, 0}), node.convertToWorldSpace({size.width, 0}),
        node.convertToWorldSpace({0, size.height}), node.convertToWorldSpace({size.width, size.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const engine::Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void collectTargets(const engine::Node& node, const engine::Rect& visible, std::vector<engine::Rect>& out) {
    // An invisible node hides its whole subtree, so the walk stops here and its children are not
    // looked at. Below a visible node the walk goes on even when that node is itself a target, so
    // nested layers can give overlapping rectangles.
    if (!node.isVisible()) return;
    if (auto layer = dynamic_cast<const Layer*>(&node); layer && layer->isTouchEnabled) {
        const engine::Rect r = worldRect(node);
        // The rectangle is cut to the visible area so that a point picked inside it lands on the
        // screen. A layer from x -20 to 60 on an area starting at 0 becomes 0 to 60.
        const float x0 = std::max(r.minX(), visible.minX()), x1 = std::min(r.maxX(), visible.maxX());
        const float y0 = std::max(r.minY(), visible.minY()), y1 = std::min(r.maxY(), visible.maxY());
        // A layer as large as the screen is the scene's own backdrop: taps anywhere reach it.
        const bool wholeScreen =
            x1 - x0 >= visible.size.width * 0.95f && y1 - y0 >= visible.size.height * 0.95f;
        // For a layer wholly off the screen the cut gives x1 below x0 or y1 below y0, so the size
        // test drops it along with slivers under 4 points.
        if (x1 - x0 >= 4 && y1 - y0 >= 4 && !wholeScreen) out.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    for (const engine::NodePtr& child : node.getChildren()) collectTargets(*child, visible, out);
}

long treeSize(const engine::Node& node) {
    // The node itself counts, so a childless node gives 1.
    long n = 1;
    for (const engine::NodePtr& child : node.getChildren()) n += treeSize(*child);
    return n;
}

}  // namespace

// --- Report ---

std::string MonkeyReport::text() const {
    std::ostringstream out;
    out << "monkey: seed " << seed << "\n";
    out << "monkey: events sent: " << events << " in " << frames << " frames, " << composed << " drawn\n";
    for (const auto& [kind, count] : kinds) out << "monkey:   " << kind << ": " << count << "\n";
    out << "monkey: scenes visited: " << scenes.size() << "\n";
    for (const auto& [scene, count] : scenes) out << "monkey:   " << scene << ": " << count << "\n";
    out << "monkey: error-guard reports: " << guardReports << "\n";
    out << "monkey: live nodes at home entries:";
    for (long n : homeLiveNodes) out << " " << n;
    out << "\n";
    out << "monkey: most quit questions open at once: " << mostQuitQuestions << "\n";
    out << "monkey: peak resident memory: " << peakResidentKiB << " KiB\n";
    if (ended) out << "monkey: the game ended\n";
    return out.str();
}

std::string MonkeyReport::json() const {
    // The maps become JSON objects and the node counts an array. The library keeps object keys
    // sorted, so two reports can be compared line by line whatever the order of these assignments.
    nlohmann::json j;
    j["seed"] = seed;
    j["events"] = events;
    j["frames"] = frames;
    j["composed"] = composed;
    j["kinds"] = kinds;
    j["scenes"] = scenes;
    j["guardReports"] = guardReports;
    j["homeLiveNodes"] = homeLiveNodes;
    j["peakResidentKiB"] = peakResidentKiB;
    j["ended"] = ended;
    j["mostQuitQuestions"] = mostQuitQuestions;
    return j.dump(2) + "\n";
}

// --- Monkey ---

Monkey::Monkey(uint32_t seed, Hooks hooks, std::string outDir)
    : m_random(seed), m_hooks(std::move(hooks)), m_outDir(std::move(outDir)) {
    m_report.seed = seed;
}

std::string Monkey::sceneName(const engine::ScenePtr& scene) {
    // A scene with no children gives the same "" as no scene at all, and this check also guards
    // the front() below.
    if (!scene || scene->getChildren().empty()) return "";
    const engine::NodePtr& root = scene->getChildren().front();
    return root->getName().empty() ? root->describe() : root->getName();
}

int Monkey::gateAnswer(const std::string& question, const std::vector<std::string>& buttons) {
    // "What is seven plus five?\nAnswer: 1 _": the sum, then the digits typed so far.
    std::istringstream lines(question);
    std::string ask, typedLine;
    std::getline(lines, ask);
    std::getline(lines, typedLine);
    std::istringstream words(ask);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    // The question must have exactly five words, with the numbers third and fifth: "What is seven
    // plus five?" gives "seven" and "five?". Other wording gives -1, which answerDialog takes as
    // no known answer.
    if (w.size() != 5 || w[3].empty()) return -1;
    std::string second = w[4];
    if (second.back() == '?') second.pop_back();
    auto number = [](const std::string& word) {
        for (int n = 0; n <= 20; ++n)
            if (ParentalGate::numberWord(n) == word) return n;
        return -1;
    };
    // The words are looked up from 0 to 20 in the gate's own spelling, so the two stay in step.
    // Here a is 7 and b is 5.
    const int a = number(w[2]);
    const int b = number(second);
    if (a < 0 || b < 0) return -1;
    const std::string sum = std::to_string(a + b);
    const auto typed = static_cast<size_t>(
        std::count_if(typedLine.begin(), typedLine.end(), [](char c) { return c >= '0' && c <= '9'; }));
    // The gate takes one digit per button press. With sum "12" and "1" already typed, typed is 1
    // and the next digit is "2"; with both digits typed there is nothing left to press.
    if (typed >= sum.size()) return -1;
    const std::string next = sum.substr(typed, 1);
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] == next) return static_cast<int>(i);
    return -1;
}

int Monkey::between(int lo, int hi) {
    // Plain modulo on the engine's 32-bit draws: the same on every standard library.
    const uint32_t span = static_cast<uint32_t>(hi - lo) + 1;
    // Both ends are included: between(0, 99) has a span of 100, and a draw of 250 gives 50. The
    // caller must keep hi at or above lo, since hi one below lo makes the span 0 and the modulo
    // divides by zero.
    return lo + static_cast<int>(m_random() % span);
}

float Monkey::uniform(float lo, float hi) {
    // The shift leaves 24 bits, as many as a float holds exactly. A draw of 2^31 becomes 2^23,
    // half of 2^24, so uniform(0.3, 0.7) gives about 0.5.
    return lo + (hi - lo) * static_cast<float>(m_random() >> 8) / static_cast<float>(1u << 24);
}

bool Monkey::chance(int percent) {
    // One draw is spent whatever the percentage; 0 is never true and 100 is always true.
    return between(0, 99) < percent;
}

engine::Vec2 Monkey::anywhere() {
    // The braces fix the order of the two draws, x before y, which a replay from the same seed
    // depends on.
    return {__G__visibleOrigin.x + uniform(0, __G__visibleSize.width),
            __G__visibleOrigin.y + uniform(0, __G__visibleSize.height)};
}

std::vector<engine::Rect> Monkey::targets() const {
    // The list is built anew on each call, because a scene change or a hidden layer makes an older
    // one stale.
    std::vector<engine::Rect> out;
    engine::ScenePtr scene = engine::Director::getInstance().getRunningScene();
    if (scene) collectTargets(*scene, {__G__visibleOrigin, __G__visibleSize}, out);
    return out;
}

engine::Vec2 Monkey::onTarget() {
    const std::vector<engine::Rect> rects = targets();
    // This check also keeps the range passed to between valid, as an empty list would ask for 0 to
    // -1. The remembered target stays as it was on this path.
    if (rects.empty()) return anywhere();
    const engine::Rect& r = rects[static_cast<size_t>(between(0, static_cast<int>(rects.size()) - 1))];
    // Inside the middle of the thing, where its picture is.
    m_lastTarget = {r.minX() + r.size.width * uniform(0.3f, 0.7f),
                    r.minY() + r.size.height * uniform(0.3f, 0.7f)};
    m_hasLastTarget = true;
    return m_lastTarget;
}

void Monkey::frame() {
    m_hooks.frame();
    ++m_report.frames;
    // The compose hook may be left empty and is then skipped, while the frame hook must be set.
    // With 30 as the interval, frames 30, 60, 90 and so on are drawn.
    if (m_hooks.compose && m_report.frames % kComposeEveryFrames == 0) {
        m_hooks.compose();
        ++m_report.composed;
    }
    watchScene();
}

void Monkey::frames(int count) {
    engine::Director& director = engine::Director::getInstance();
    // The end of the game is checked before every frame, so a long pause stops early.
    for (int i = 0; i < count && !director.isEnded(); ++i) frame();
}

void Monkey::watchScene() {
    engine::Director& director = engine::Director::getInstance();
    engine::ScenePtr scene = director.getRunningScene();
    // The last scene is held weakly, so the monkey does not keep it alive and inflate the
    // live-node count. Once it is destroyed lock() gives null, so a new scene is noticed even at
    // the same address.
    if (scene && scene != m_scene.lock()) {
        m_scene = scene;
        const std::string name = sceneName(scene);
        ++m_report.scenes[name];
        // The flag is set again on each scene entry, so leaving home before its transition ends
        // drops the pending count. The comparison relies on what sceneName returns for the home
        // root.
        m_homePending = name == "HomeRoot";
    }
    // The count is taken once the scene before it has gone.
    if (m_homePending && !director.isInTransition()) {
        m_homePending = false;
        // The dialogs' overlay lives outside every scene, from the first dialog on.
        const engine::NodePtr& overlay = director.getOverlayNode();
        // With 500 live nodes and an overlay tree of 20, 480 is recorded, so runs with and without
        // an earlier dialog can be compared.
        m_report.homeLiveNodes.push_back(engine::Node::liveCount() - (overlay ? treeSize(*overlay) : 0));
    }
}

void Monkey::tap(engine::Vec2 at) {
    engine::Director& director = engine::Director::getInstance();
    director.dispatchTouch(engine::TouchPhase::Began, at);
    // The finger rests for one to three frames, so the game runs at least one frame between press
    // and release.
    frames(between(1, 3));
    director.dispatchTouch(engine::TouchPhase::Ended, at);
}

void Monkey::drag(engine::Vec2 from, engine::Vec2 to, int steps) {
    engine::Director& director = engine::Director::getInstance();
    director.dispatchTouch(engine::TouchPhase::Began, from);
    for (int i = 1; i <= steps; ++i) {
        // A frame runs before each move, so the game sees the finger at every step. With 4 steps
        // the moves go to a quarter, a half, three quarters and the whole way, and the release
        // follows at the end point.
        frame();
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        director.dispatchTouch(engine::TouchPhase::Moved, from + (to - from) * t);
    }
    director.dispatchTouch(engine::TouchPhase::Ended, to);
}

void Monkey::longPress(engine::Vec2 at) {
    engine::Director& director = engine::Director::getInstance();
    director.dispatchTouch(engine::TouchPhase::Began, at);
    // At 60 frames a second this holds the touch for half a second to one and a half.
    frames(between(30, 90));
    director.dispatchTouch(engine::TouchPhase::Ended, at);
}

void Monkey::multiMove() {
    engine::Director& director = engine::Director::getInstance();
    engine::Vec2 at = chance(50) ? onTarget() : anywhere();
    director.dispatchTouch(engine::TouchPhase::Began, at);
    // One touch covers all two to five legs. Each leg starts where the last one ended, so the path
    // has no jumps, and targets are looked up again for each leg because the screen may have
    // changed under the finger.
    for (int leg = between(2, 5); leg > 0; --leg) {
        const engine::Vec2 next = chance(30) ? onTarget() : anywhere();
        const int steps = between(2, 10);
        for (int i = 1; i <= steps; ++i) {
            frame();
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            director.dispatchTouch(engine::TouchPhase::Moved, at + (next - at) * t);
        }
        at = next;
    }
    director.dispatchTouch(engine::TouchPhase::Ended, at);
}

void Monkey::answerDialog() {
    std::optional<DialogTexts> texts = DesktopUtils::openDialogTexts();
    if (!texts || texts->buttons.empty()) return;
    const std::vector<std::string>& buttons = texts->buttons;
    int pick = between(0, static_cast<int>(buttons.size()) - 1);
    std::string kind = "answer";
    if (texts->title == ParentalGate::kTitle) {
        // A grown-up now and then; mostly a child's guess.
        const int right = gateAnswer(texts->message, buttons);
        // A result of -1 leaves the random guess in place. The guess may also hit the right button
        // by luck, so the kind below is taken from the final pick and not from this branch.
        if (right >= 0 && chance(35)) pick = right;
        kind = pick == right ? "answer gate right" : "answer gate wrong";
    } else if (quitQuestionOpen()) {
        // The monkey never ends the game itself.
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i] != "Yes") pick = static_cast<int>(i);
        // The loop above settles on the last button that is not "Yes": "Yes" and "No" give index
        // 1. If "Yes" is the only button the question stays open and nothing is counted.
        if (buttons[static_cast<size_t>(pick)] == "Yes") return;
        kind = "answer quit question";
    }
    DesktopUtils::pressDialogButton(buttons[static_cast<size_t>(pick)]);
    ++m_report.kinds[kind];
}

void Monkey::pressBack(int times) {
    engine::Director& director = engine::Director::getInstance();
    for (int i = 0; i < times && !director.isEnded(); ++i) {
        director.dispatchKeyBack();
        if (chance(30)) frame();
    }
    m_report.kinds["back"] += times;
    int open = 0;
    // Every open dialog is looked at here, not just the topmost, since stacked questions are what
    // this count is meant to show.
    for (const DialogTexts& texts : DesktopUtils::openDialogs())
        open += texts.message.find("quit the game") != std::string::npos;
    m_report.mostQuitQuestions = std::max(m_report.mostQuitQuestions, open);
}

bool Monkey::quitQuestionOpen() {
    std::optional<DialogTexts> texts = DesktopUtils::openDialogTexts();
    // The question is known by its wording alone. If the dialog's text changes, this test, the
    // count in pressBack and the avoidance of "Yes" must change with it.
    return texts && texts->message.find("quit the game") != std::string::npos;
}

void Monkey::snapshot() {
    if (m_outDir.empty()) return;
    std::error_code ec;
    // The error code overload keeps a failure to create the folder from throwing and ending the
    // play.
    std::filesystem::create_directories(m_outDir, ec);
    if (chance(50)) {
        m_hooks.screenshot(m_outDir + "/monkey.png");
        ++m_report.kinds["screenshot"];
    } else {
        m_hooks.tree(m_outDir + "/monkey.json");
        ++m_report.kinds["tree"];
    }
}

MonkeyReport Monkey::play(long long events) {
    engine::Director& director = engine::Director::getInstance();
    // The guard's blocks are counted, and shown on the error stream as they come.
    bool inBlock = false;
    std::string dashes;
    // The sink holds references to locals of this method, so it must be removed before the method
    // returns. A block runs from a line of 40 dashes through an "ERROR: " line to the next such
    // dashes; further "ERROR: " lines inside it are printed but not counted again.
    const int sink = engine::addLogSink([&](const std::string& line) {
        const bool isDashes = line.size() == 40 && line.find_first_not_of('-') == std::string::npos;
        if (line.rfind("ERROR: ", 0) == 0 && !inBlock) {
            inBlock = true;
            ++m_report.guardReports;
            std::cerr << dashes << "\n";
        }
        if (inBlock) std::cerr << line << "\n";
        if (inBlock && isDashes) inBlock = false;
        dashes = isDashes ? line : "";
    });
    // The starting scene is recorded before the first event, which might already replace it.
    watchScene();
    for (long long n = 0; n < events && !director.isEnded(); ++n) {
        ++m_report.events;
        // This test comes before the general dialog branch, because the branches below may send
        // touches that could land on "Yes".
        if (quitQuestionOpen()) {
            // No touch goes near its "Yes": the question is answered, now or
            // after a while, or the back key is hammered at it.
            if (chance(20)) {
                frames(between(10, 120));
                ++m_report.kinds["pause"];
            } else if (chance(15)) {
                // The second draw applies to the 80 percent left by the first, so 12 percent of
                // these events hammer the back key and 68 percent answer.
                pressBack(between(2, 12));
            } else {
                answerDialog();
            }
        } else if (DesktopUtils::isDialogOpen() && chance(45)) {
            answerDialog();
        } else if (between(0, 999) < kSnapshotPerMille) {
            snapshot();
        } else {
            // The limits are cumulative: 34 percent tap a target, 12 tap anywhere, 8 repeat, 12
            // drag, 5 press long, 5 move in legs, 5 go back, 9 pause and 10 tap again on a target.
            // Without a back key its 5 percent fall through to the pause.
            const int roll = between(0, 99);
            if (roll < 34) {
                tap(onTarget());
                ++m_report.kinds["tap"];
            } else if (roll < 46) {
                tap(anywhere());
                ++m_report.kinds["tap anywhere"];
            } else if (roll < 54) {
                // The same thing again: a second tap chooses a girl.
                tap(m_hasLastTarget ? m_lastTarget : onTarget());
                ++m_report.kinds["tap again"];
            } else if (roll < 66) {
                drag(chance(60) ? onTarget() : anywhere(), anywhere(), between(2, 30));
                ++m_report.kinds["drag"];
            } else if (roll < 71) {
                longPress(chance(60) ? onTarget() : anywhere());
                ++m_report.kinds["long press"];
            } else if (roll < 76) {
                multiMove();
                ++m_report.kinds["multi-step move"];
            } else if (roll < 81 && Layer::platformHasBackKey()) {
                // No kind is counted here because pressBack counts its own presses, as
                // answerDialog and snapshot count theirs.
                pressBack(chance(70) ? 1 : between(2, 8));
            } else if (roll < 90) {
                // Long enough for the loading scene and a fade to finish.
                frames(between(20, 150));
                ++m_report.kinds["pause"];
            } else {
                tap(onTarget());
                ++m_report.kinds["tap"];
            }
        }
        frames(between(1, 6));
    }
    frames(kSettleFrames);
    m_report.ended = director.isEnded();
    // The sink stays on through the settling frames, so errors raised by the last event's
    // aftermath are still counted.
    engine::removeLogSink(sink);
    m_report.peakResidentKiB = peakResidentKiB();
    return m_report;
}
