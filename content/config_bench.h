// SPDX-License-Identifier: MIT
// The benches along the bottom of the stations: the spa bench (five pages of
// spa tools), the makeup bench (eight pages of make-up tools), the nail bench
// (five pages), and the two
// dress benches, one scrolling row of category buttons with a next button
// for the girl's and for the man's dress-up. What each tool does is attached
// afterwards by its station; this module only builds the benches. While a
// bench is built, every tool and button created plays the bench's touch
// sound unless it has its own or is silenced.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "env/common.h"
#include "toolkit/BenchLayer.h"
#include "toolkit/ScrollLayer.h"
#include "toolkit/ToolLayer.h"

namespace config_bench {

/// The touch sound of everything built on a bench.
inline const char* const kBenchTouchSound = "sfx/common/bottom icon click.mp3";

/// One tool of a spa or makeup bench.
struct ToolEntry {
    /// The tool's "normal" image.
    std::string image{};
    int tag = 0;
    /// From 1.
    int page = 1;
    /// Bottom-left position on the page (phone, tablet); absent: laid out
    /// left to right in table order.
    std::optional<ValuePair<float>> x{};
    std::optional<ValuePair<float>> y{};
    int z = 1;
    std::string shadow{};
    std::optional<float> shadowX{};
    std::optional<float> shadowY{};
    /// The bench's 1 when absent.
    std::optional<int> touchPriority{};
    ToolOptions toolOptions{};
    /// Shown while the tool is carried (the state "pickup").
    std::string pickupStateImage{};
    /// Lies over the static tool before it on its page (a brush in its bowl,
    /// a pen on its colour box) instead of taking a place of its own.
    bool over = false;
};

/// Width: the canvas; height 300, 320 or 350 by device class.
engine::Size toolBenchSize();

/// The tables, for the device class in force.
std::vector<ToolEntry> spaBenchEntries();
std::vector<ToolEntry> makeupBenchEntries();
std::vector<ToolEntry> nailsBenchEntries();
/// A bench of `pages` pages with one tool per entry, in table order.
BenchLayerPtr createToolBench(const std::vector<ToolEntry>& entries, int pages);

/// The spa bench, five pages.
BenchLayerPtr createSpaBench();
/// The makeup bench, eight pages.
BenchLayerPtr createMakeupBench();
/// The nail bench, five pages: file and bowl with four bottles, four bottles
/// twice, the pattern tools and the glitter, then stickers, gems, dryer and next.
BenchLayerPtr createNailsBench();

/// A dress bench: one horizontal row, not paged, of seven category buttons
/// (tags 1 to 7) and the next button (tag 8) in cells at a pitch of 106.
class DressBench : public ScrollLayer {
public:
    using OnClick = std::function<void(Layer* button)>;
    static constexpr int kCells = 8;
    static constexpr float kCellSize = 96;
    static constexpr float kCellPitch = 96 + 10;

    static std::shared_ptr<DressBench> create(float width, float height, const std::string& folder);

    /// The button with that tag (1 to 8), or nullptr.
    LayerPtr getButton(int tag) const;
    /// The station's click of one button; a button without one does nothing.
    void setOnClick(int tag, OnClick onClick);
    /// Shows the row's right end at once, then after `delay` scrolls back to
    /// its start in `duration`.
    void scanThroughAnimate(float delay, float duration);
    /// Shows a child that the row scrolls: after `idle` seconds in which no
    /// finger touched it, the row glides to its right end, rests there a
    /// moment and glides back; again after every such pause, until a finger
    /// has scrolled it once.
    void startScrollCue(float idle);
    /// Whether a finger has scrolled the row since it was made.
    bool hasBeenScrolled() const { return m_scrolled; }

    bool onTouch(engine::TouchPhase phase, float x, float y) override;
    std::string describe() const override { return "DressBench"; }

    /// The pause after which the row shows its right end again.
    static constexpr float kCueIdle = 5;
    static constexpr float kCueGlide = 0.4f;
    static constexpr float kCueRest = 0.5f;

private:
    struct ButtonState {
        OnClick onClick;
        float moved = 0;
        engine::Vec2 last;
    };
    void wire(const LayerPtr& button);
    void glideToTheEndAndBack();
    std::map<int, ButtonState> m_buttons;
    bool m_scrolled = false;
    float m_idle = 0;
    engine::Vec2 m_offsetAtDown;
};
using DressBenchPtr = std::shared_ptr<DressBench>;

/// The girl's dress bench ("menu/dress/%d.png").
DressBenchPtr createDressBench(float w, float h);
/// The man's dress bench ("menu/man/%d.png").
DressBenchPtr createDressManBench(float w, float h);

/// Every image the benches name (for checks against the assets).
std::vector<std::string> benchImages();

}  // namespace config_bench
