// SPDX-License-Identifier: MIT
// The busiest frames of five scenes as the player reaches them: the whole
// game's committed play script (whole_game_iphone5.txt) is played in the headless
// game on the iphone5 class up to the scene, then one frame after another
// is made of a touch move, the director's step and the frame's composition:
//   - the carousel turning: swipes that turn it and the frames of the turn;
//   - the spa's shower carried over the face;
//   - the makeup station's lipstick stroke, with all nine face layers
//     painted by their tools first;
//   - the show with the girl and the dressed man, dragged in turn;
//   - the nail station (its own play script, nails_iphone5.txt): a polish
//     stroke over a nail, and glitter shaken and settling, every nail polished.
// Each is measured at the frame's size and composed at twice that each way.
// `ratio` is one frame in copies of one frame-sized buffer measured in the
// same run (the faster of those made just before and just after the
// frames), both in the thread's processor time; x_move, x_step and
// x_compose are its parts. With SALON_BENCH_BREAKDOWN set, the first run of
// each then prints what the composition costs for the scene's parts (the
// frames made again with one part hidden), for whoever works on the drawing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "PlayScript.h"
#include "bench/BenchSupport.h"
#include "content/config_charactersrevolver.h"
#include "engine/Canvas.h"
#include "engine/Director.h"
#include "scenes/scene_characters.h"
#include "scenes/scene_makeup.h"
#include "scenes/scene_nails.h"
#include "scenes/scene_show.h"
#include "scenes/scene_spa.h"
#include "toolkit/BenchLayer.h"
#include "toolkit/ScratchLayer.h"
#include "toolkit/ToolLayer.h"

namespace {

using engine::Vec2;

/// Seconds of processor time this thread has had: a busy machine's other
/// work, which takes the core away now and then, is not counted.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr int kFrameW = 640;
constexpr int kFrameH = 1136;
/// Frames measured per repetition: a new game is played up to the scene for each.
constexpr int kFrames = 480;

double fastest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

/// Seconds of one copy of a frame-sized buffer (`scale` times the frame each
/// way): the fastest of five rounds of 100 copies one after another.
double frameCopySeconds(int scale = 1) {
    const size_t bytes = benchsupport::frameBytes(scale);
    std::vector<uint8_t> src(bytes, 7), dst(bytes);
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        const double start = cpuSeconds();
        for (int i = 0; i < 100; ++i) {
            std::memcpy(dst.data(), src.data(), bytes);
            benchmark::DoNotOptimize(dst.data());
            benchmark::ClobberMemory();
        }
        best = std::min(best, (cpuSeconds() - start) / 100);
    }
    return best;
}

void BM_FrameCopy(benchmark::State& state) {
    benchsupport::copyFrames(state);
}
BENCHMARK(BM_FrameCopy)->Repetitions(3)->ReportAggregatesOnly(true)->ComputeStatistics("min", fastest);

// How every scene's busy frame is measured: at the design size and twice
// it, kFrames frames a round, the fastest of three rounds reported too.
void sceneFrames(benchmark::internal::Benchmark* b) {
    b->ArgName("scale")
        ->Arg(1)
        ->Arg(2)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(kFrames)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", fastest);
}

/// The game on the iphone5 class, played from the start up to the script's `stopAt`.
struct Game {
    apptest::App app{benchplay::programOptions()};
    bool ok;
    explicit Game(const char* stopAt, const char* script = "whole_game_iphone5.txt")
        : ok(benchplay::play(benchplay::loadScript(script), stopAt)) {}
};

/// Seconds spent in the three parts of the frames made so far.
struct FrameParts {
    double move = 0, step = 0, compose = 0;
    long frames = 0;
};

using MoveFn = std::function<void(long frame)>;

/// One frame: the move, the director's step and the composition.
void oneFrame(const MoveFn& move, long i, FrameParts& parts) {
    engine::Director& director = engine::Director::getInstance();
    const double start = cpuSeconds();
    move(i);
    const double moved = cpuSeconds();
    benchplay::frame();
    const double stepped = cpuSeconds();
    director.composeFrame();
    benchmark::DoNotOptimize(director.getCanvas().getFrame().getData());
    const double composed = cpuSeconds();
    parts.move += moved - start;
    parts.step += stepped - moved;
    parts.compose += composed - stepped;
    ++parts.frames;
}

/// A label for a node in the breakdown: its class, tag and image.
std::string label(const engine::Node& node) {
    char text[200];
    std::snprintf(text, sizeof text, "%s#%d %s", node.describe().c_str(), node.getTag(),
                  node.getImageFile().c_str());
    return text;
}

/// The median composition of `count` frames, in frame copies.
double composeMedian(const MoveFn& move, long& i, int count, double copy) {
    std::vector<double> composes;
    for (int k = 0; k < count; ++k) {
        FrameParts parts;
        oneFrame(move, i++, parts);
        composes.push_back(parts.compose / copy);
    }
    return median(composes);
}

/// The composition's cost of each visible part of `parent` (and, where a
/// part costs more than one frame copy, of its own parts, four levels at
/// most): the median composition of frames made with the part hidden,
/// against that of the frames made just before with it shown, in frame
/// copies. Parts below a tenth of a copy are left out below the first level.
void breakdown(const engine::NodePtr& parent, const MoveFn& move, long& i, double copy, int depth,
               const std::string& indent) {
    constexpr int kSettle = 4, kSample = 31;
    std::vector<engine::NodePtr> children = parent->getChildren();
    for (const engine::NodePtr& child : children) {
        if (!child->isVisible()) continue;
        composeMedian(move, i, kSettle, copy);
        const double shown = composeMedian(move, i, kSample, copy);
        child->setVisible(false);
        composeMedian(move, i, kSettle, copy);  // whatever is kept of the frame settles
        const double hidden = composeMedian(move, i, kSample, copy);
        child->setVisible(true);
        const double cost = shown - hidden;
        if (depth > 1 && cost < 0.1) continue;
        std::printf("%s%-56s %6.2f (frame without it %.2f)\n", indent.c_str(), label(*child).c_str(), cost,
                    hidden);
        if (depth < 4 && cost > 1.0 && !child->getChildren().empty())
            breakdown(child, move, i, copy, depth + 1, indent + "  ");
    }
}

/// Runs the benchmark's frames and sets its counters; the breakdown of the
/// composition follows when asked for. The argument is the pixel scale: at 2
/// the frames are composed twice as wide and high (as on a screen of twice
/// the density) and measured in copies of that frame.
void measureFrames(benchmark::State& state, const char* name, const MoveFn& move) {
    const int scale = static_cast<int>(state.range(0));
    engine::Canvas& canvas = engine::Director::getInstance().getCanvas();
    if (scale != 1) canvas.setPixelSize(kFrameW * scale, kFrameH * scale);
    const double copyBefore = frameCopySeconds(scale);
    FrameParts parts;
    long i = 0;
    for (auto _ : state) oneFrame(move, i++, parts);
    const double copy = std::min(copyBefore, frameCopySeconds(scale));
    const double n = static_cast<double>(std::max(1L, parts.frames)) * copy;
    state.counters["ratio"] = (parts.move + parts.step + parts.compose) / n;
    state.counters["x_move"] = parts.move / n;
    state.counters["x_step"] = parts.step / n;
    state.counters["x_compose"] = parts.compose / n;
    state.counters["copy_us"] = copy * 1e6;
    static std::set<std::string> brokenDown;
    if (std::getenv("SALON_BENCH_BREAKDOWN") && brokenDown.insert(name + std::to_string(scale)).second) {
        std::printf("%s: composition %.2f frame copies (median); the parts' shares:\n", name,
                    composeMedian(move, i, 61, copy));
        breakdown(benchplay::root(), move, i, copy, 1, "  ");
    }
    canvas.setPixelSize(0, 0);
}

template <class T>
std::shared_ptr<T> child(const engine::NodePtr& parent, int tag) {
    return parent ? std::dynamic_pointer_cast<T>(parent->getChildByTag(tag)) : nullptr;
}

void touch(engine::TouchPhase phase, Vec2 p) {
    engine::Director::getInstance().dispatchTouch(phase, p);
}

// --- The carousel ---

void BM_CarouselSwipeTurnFrame(benchmark::State& state) {
    Game game("OUT/carousel.json");
    auto revolver = child<config_charactersrevolver::CharactersRevolver>(benchplay::root(),
                                                                         scene_characters::kRevolverTag);
    if (!game.ok || !revolver) return state.SkipWithError("the carousel was not reached");
    // A swipe of half the width over 30 frames, then the frames of the turn
    // to the next man; the next swipe goes the other way.
    constexpr int kSwipeFrames = 30;
    int inSwipe = 0;
    bool leftwards = true;
    const float y = 600;
    long turning = 0;
    measureFrames(state, "carousel", [&](long) {
        if (inSwipe == 0 && revolver->isTurning()) {  // the turn goes on
            ++turning;
            return;
        }
        const float from = leftwards ? 480 : 160, to = leftwards ? 160 : 480;
        if (inSwipe == 0) touch(engine::TouchPhase::Began, {from, y});
        ++inSwipe;
        const float x = from + (to - from) * static_cast<float>(inSwipe) / kSwipeFrames;
        touch(engine::TouchPhase::Moved, {x, y});
        if (inSwipe == kSwipeFrames) {
            touch(engine::TouchPhase::Ended, {x, y});
            inSwipe = 0;
            leftwards = !leftwards;
        }
    });
    if (benchplay::current() != "CharactersRoot") state.SkipWithError("the carousel was left");
    if (turning == 0) state.SkipWithError("no swipe turned the carousel");
}
BENCHMARK(BM_CarouselSwipeTurnFrame)->Apply(sceneFrames);

// --- The spa's shower ---

void BM_SpaShowerFrame(benchmark::State& state) {
    Game game("OUT/spa.json");
    if (!game.ok || benchplay::current() != "SpaRoot") return state.SkipWithError("the spa was not reached");
    // The shower lifted off the bench as the script does, then carried to
    // and fro across the face, row by row.
    auto dirt = child<ScratchLayer>(
        child<engine::Node>(child<engine::Node>(benchplay::root(), scene_spa::kBackgroundLayerTag),
                            scene_spa::kModelTag),
        scene_spa::kScratchDirtTag);
    const float dirtBefore = dirt ? dirt->getPercentageTransparent() : 1;
    touch(engine::TouchPhase::Began, {550, 20});
    touch(engine::TouchPhase::Moved, {550, 60});
    benchplay::frames(0.3);
    measureFrames(state, "spa shower", [](long i) {
        const long row = (i / 20) % 10, col = i % 20;
        const float x = 169 + 17.5f * static_cast<float>(row % 2 ? 20 - col : col);
        touch(engine::TouchPhase::Moved, {x, 400 + 22.0f * static_cast<float>(row)});
    });
    touch(engine::TouchPhase::Ended, {169, 600});
    // The water washed the dirt off where it went.
    if (!dirt || !(dirt->getPercentageTransparent() > dirtBefore))
        state.SkipWithError("the shower washed nothing");
}
BENCHMARK(BM_SpaShowerFrame)->Apply(sceneFrames);

// --- The makeup station's lipstick ---

struct Makeup {
    LayerPtr root = benchplay::root();
    BenchLayerPtr bench = child<BenchLayer>(root, scene_makeup::kBenchTag);
    engine::NodePtr face = root ? root->getChildByTag(scene_makeup::kBackgroundTag)
                                      ->getChildByTag(scene_makeup::kFigureTag)
                                      ->getChildByTag(scene_makeup::kFaceTag)
                                : nullptr;

    ScratchLayerPtr layer(int tag) const { return child<ScratchLayer>(face, tag); }

    /// The bench turned to `page` (its swipe left out).
    void showPage(int page) const {
        bench->currentPage = page;
        bench->setContentOffset({-bench->viewLength() * static_cast<float>(page - 1), 0});
        benchplay::frame();
    }

    /// Lifts tool (page, index) straight up off the bench; the finger's point
    /// and the distance from it to the tool point.
    std::pair<Vec2, Vec2> lift(int page, int index) const {
        showPage(page);
        ToolLayerPtr t = bench->getTool(page, index);
        Vec2 finger = benchplay::centreOf(t);
        touch(engine::TouchPhase::Began, finger);
        benchplay::frame();
        for (int i = 0; i < 3; ++i) {
            finger.y += 25;
            touch(engine::TouchPhase::Moved, finger);
            benchplay::frame();
        }
        benchplay::frames(0.3);  // the pick-up turn is over
        touch(engine::TouchPhase::Moved, {finger.x, finger.y + 1});
        benchplay::frame();
        touch(engine::TouchPhase::Moved, finger);
        benchplay::frame();
        const Vec2 at = t->toolPoint.value_or(finger);
        return {finger, {at.x - finger.x, at.y - finger.y}};
    }

    /// Where the finger goes for the tool point to be at step `i` of a line
    /// to and fro across the middle of layer `tag`.
    Vec2 across(int tag, Vec2 reach, long i, float width) const {
        const Vec2 middle = benchplay::centreOf(layer(tag));
        const long k = i % 24;
        const float t = static_cast<float>(k < 12 ? k : 24 - k) / 12;
        return {middle.x - width / 2 + width * t - reach.x, middle.y - reach.y};
    }

    /// A stroke of tool (page, index) across layer `tag`; the tool flies home after.
    void stroke(int page, int index, int tag) const {
        auto [finger, reach] = lift(page, index);
        const float width = std::min(120.0f, layer(tag)->getContentSize().width * 0.6f);
        for (int i = 0; i <= 24; ++i) {
            finger = across(tag, reach, i, width);
            touch(engine::TouchPhase::Moved, finger);
            benchplay::frame();
        }
        touch(engine::TouchPhase::Ended, finger);
        benchplay::frames(0.6);
    }
};

/// The nine face layers and the tool that paints each in.
struct Painting {
    const char* name;
    int layer, page, index;
};
constexpr Painting kPaintings[] = {
    {"eyebrows", scene_makeup::Eyebrow, 2, 5},
    {"liner", scene_makeup::Eyeline, 3, 4},
    {"shadow", scene_makeup::Eyeshadow, 4, 4},
    {"shadow highlight", scene_makeup::EyeshadowHL, 4, 5},
    {"lashes", scene_makeup::Eyelash, 5, 5},
    {"blush", scene_makeup::Blusher, 6, 4},
    {"blush highlight", scene_makeup::BlusherHL, 6, 8},
    {"lips", scene_makeup::Lips, 7, 3},
    {"lip highlight", scene_makeup::LipHL, 7, 5},
};

void BM_MakeupLipstickFrame(benchmark::State& state) {
    Game game("OUT/makeup.json");
    if (!game.ok || benchplay::current() != "MakeupRoot") return state.SkipWithError("makeup not reached");
    Makeup makeup;
    for (const Painting& p : kPaintings) {
        makeup.stroke(p.page, p.index, p.layer);
        // Each tool paints in: the layer shows only what its strokes laid down.
        ScratchLayerPtr l = makeup.layer(p.layer);
        if (l->scratchOut || !(l->getPercentageTransparent() < 0.999f)) {
            std::fprintf(stderr, "the %s layer was not painted\n", p.name);
            return state.SkipWithError("a face layer was not painted");
        }
    }
    auto [finger, reach] = makeup.lift(7, 3);
    const float width = makeup.layer(scene_makeup::Lips)->getContentSize().width * 0.6f;
    measureFrames(state, "makeup lipstick", [&, reach = reach](long i) {
        touch(engine::TouchPhase::Moved, makeup.across(scene_makeup::Lips, reach, i, width));
    });
    touch(engine::TouchPhase::Ended, makeup.across(scene_makeup::Lips, reach, 0, width));
}
BENCHMARK(BM_MakeupLipstickFrame)->Apply(sceneFrames);

// --- The nail station: a polish stroke, and glitter settling ---

struct Nails {
    LayerPtr root = benchplay::root();
    BenchLayerPtr bench = child<BenchLayer>(root, scene_nails::kBenchTag);
    engine::NodePtr hand =
        root ? root->getChildByTag(scene_nails::kBackgroundTag)->getChildByTag(scene_nails::kHandTag)
             : nullptr;

    engine::NodePtr nail(int n) const { return hand->getChildByTag(scene_nails::kNailTag + n); }

    void showPage(int tag) const {
        for (int page = 1; page <= scene_nails::kBenchPages; ++page)
            for (const ToolLayerPtr& t : bench->getTools(page))
                if (t->getTag() == tag) {
                    bench->currentPage = page;
                    bench->setContentOffset({-bench->viewLength() * static_cast<float>(page - 1), 0});
                    benchplay::frame();
                }
    }

    /// Lifts the tool with `tag` off the bench: the finger and its distance to the tool point.
    std::pair<Vec2, Vec2> lift(int tag) const {
        showPage(tag);
        ToolLayerPtr t = bench->getTool(tag);
        const engine::Size s = t->getContentSize();
        Vec2 finger = t->convertToWorldSpace({s.width / 2, s.height * 0.8f});
        touch(engine::TouchPhase::Began, finger);
        benchplay::frame();
        for (int i = 0; i < 3; ++i) {
            finger.y += 25;
            touch(engine::TouchPhase::Moved, finger);
            benchplay::frame();
        }
        benchplay::frames(0.3);
        touch(engine::TouchPhase::Moved, {finger.x, finger.y + 1});
        benchplay::frame();
        touch(engine::TouchPhase::Moved, finger);
        benchplay::frame();
        const Vec2 at = t->toolPoint.value_or(finger);
        return {finger, {at.x - finger.x, at.y - finger.y}};
    }

    /// The finger for the tool point at step `i` of a zigzag over nail n.
    Vec2 over(int n, Vec2 reach, long i) const {
        const long k = i % 20;
        const float fy = 0.2f + 0.6f * static_cast<float>(k < 10 ? k : 20 - k) / 10;
        const float fx = i % 2 ? 0.3f : 0.7f;
        const Vec2 at = nail(n)->convertToWorldSpace({64 * fx, 96 * fy});
        return {at.x - reach.x, at.y - reach.y};
    }

    void stroke(int tag, int n) const {
        auto [finger, reach] = lift(tag);
        for (int i = 0; i <= 30; ++i) {
            finger = over(n, reach, i);
            touch(engine::TouchPhase::Moved, finger);
            benchplay::frame();
        }
        touch(engine::TouchPhase::Ended, finger);
        benchplay::frames(0.6);
    }

    /// Every nail polished, the middle one striped and glittered: the busiest hand.
    void decorate() const {
        for (int n = 0; n < scene_nails::kNailCount; ++n) stroke(scene_nails::kFirstBottle + n, n);
        stroke(scene_nails::kPen, 2);
        stroke(scene_nails::kShaker, 1);
    }
};

/// A tool over the middle nail, every nail polished: a bottle's brush
/// painting, or the shaker with new flecks every frame and the last ones
/// still settling.
void BM_NailsToolOverMiddleNailFrame(benchmark::State& state, int tool, const char* label) {
    Game game("OUT/entered.json", "nails_iphone5.txt");
    if (!game.ok || benchplay::current() != "NailsRoot") return state.SkipWithError("nails not reached");
    Nails nails;
    nails.decorate();
    auto [finger, reach] = nails.lift(tool);
    measureFrames(state, label,
                  [&, reach = reach](long i) { touch(engine::TouchPhase::Moved, nails.over(2, reach, i)); });
    touch(engine::TouchPhase::Ended, nails.over(2, reach, 0));
}
BENCHMARK_CAPTURE(BM_NailsToolOverMiddleNailFrame, polishStroke, scene_nails::kFirstBottle + 6,
                  "nails polish")
    ->Apply(sceneFrames);
BENCHMARK_CAPTURE(BM_NailsToolOverMiddleNailFrame, glitterSettling, scene_nails::kShaker, "nails glitter")
    ->Apply(sceneFrames);

// --- The show with both figures ---

void BM_ShowBothFiguresDragFrame(benchmark::State& state) {
    Game game("OUT/show-both.json");
    LayerPtr root = benchplay::root();
    engine::NodePtr scenery = root ? root->getChildByTag(scene_show::kSceneryTag) : nullptr;
    engine::NodePtr girl = scenery ? scenery->getChildByTag(scene_show::kGirlTag) : nullptr;
    engine::NodePtr man = scenery ? scenery->getChildByTag(scene_show::kManTag) : nullptr;
    if (!game.ok || !girl || !man || !man->isVisible())
        return state.SkipWithError("the show with him not reached");
    // Each figure is taken where the script takes the girl, by her dress, and
    // by his jacket, and dragged 80 units to the side and back, 20 frames a
    // way; the girl, then the man.
    const Vec2 girlAt{230, 560};
    const Vec2 manAt = benchplay::centreOf(man);
    constexpr long kWay = 20, kDrag = 2 * kWay + 1;
    const Vec2 girlBefore = girl->getPosition(), manBefore = man->getPosition();
    Vec2 girlMoved, manMoved;
    measureFrames(state, "show", [&](long i) {
        const long k = i % (2 * kDrag);
        const bool hers = k < kDrag;
        const long j = k % kDrag;  // 0: down; kWay: the far end; 2 kWay: back and up
        const Vec2 at = hers ? girlAt : manAt;
        const float t = static_cast<float>(j <= kWay ? j : 2 * kWay - j) / kWay;
        const Vec2 p{at.x + 80 * t, at.y};
        if (j == 0) touch(engine::TouchPhase::Began, at);
        touch(engine::TouchPhase::Moved, p);
        if (j == kWay) (hers ? girlMoved : manMoved) = (hers ? girl : man)->getPosition();
        if (j == 2 * kWay) touch(engine::TouchPhase::Ended, p);
    });
    if (girlMoved.x - girlBefore.x < 40 || manMoved.x - manBefore.x < 40)
        state.SkipWithError("a figure did not follow the finger");
}
BENCHMARK(BM_ShowBothFiguresDragFrame)->Apply(sceneFrames);

}  // namespace

BENCHMARK_MAIN();
