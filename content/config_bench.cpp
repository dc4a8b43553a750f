// SPDX-License-Identifier: MIT
#include "content/config_bench.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "engine/Log.h"
#include "services/Utils.h"
#include "toolkit/ButtonLayer.h"
#include "toolkit/SpriteLayer.h"

namespace config_bench {

namespace {

using engine::Vec2;

// The other options keep their ToolOptions defaults. Containers, plates and palettes use this, and
// so do bottles and boxes that are only there to be seen or tapped.
ToolOptions staticTool() {
    return {.canPickUp = false};
}

// The tool tables and the dress rows share this picture, so a change here reaches all of their
// next buttons.
const char* const kNext = "menu/5.png";

/// The shower of the spa bench: only its upper part shows above the bench's
/// bottom edge; the finger holds it below its head, which is where it acts.
ToolEntry shower(int tag, int page) {
    // The pair yields one of its two values by device class, so phone is true exactly when the
    // first of the two is chosen.
    const bool phone = !__G__iOSValue2(false, true);
    return {
        .image = "spa/tools/1b.png",
        .tag = tag,
        .page = page,
        .x = ValuePair<float>{480, 590},
        .y = ValuePair<float>{-650, -650},
        .toolOptions =
            {
                .toolPointLocal = Vec2{61, 961},
                .defaultTouchSound = std::string(""),
                .moveOnTouchAutoCenter = true,
                .moveOnTouchCenterOffset = Vec2{10, 288},
                .moveBounds =
                    phone ? engine::Rect(-100, -854, 840, 2 * 850) : engine::Rect(-100, -833, 900, 2 * 840),
            },
        .pickupStateImage = "spa/tools/1.png",
    };
}

/// A pick-up tool of the makeup bench: its tool point, scale 1.1 and turn.
ToolOptions pen(Vec2 toolPoint, float turn, std::optional<std::string> silent = {}) {
    // When silent is left out, defaultTouchSound stays unset. A value passed in replaces it, as
    // the blusher brushes do.
    return {.scaleOnPickUp = 1.1f,
            .rotateOnPickUp = turn,
            .toolPointLocal = toolPoint,
            .defaultTouchSound = std::move(silent)};
}

/// The bottle and the cleaner that begin makeup pages 2 to 7.
void bottleAndCleaner(std::vector<ToolEntry>& entries, int page, int bottleTag, std::optional<Vec2> toolPoint,
                      int cleanerPriority = 1) {
    // The pair uses up two tags, bottleTag and bottleTag + 1, so the rows after it must start at
    // bottleTag + 2. Page 2 passes 3, which takes 3 and 4, and its pencils begin at 5. Neither
    // piece is marked over, so each gets a slot of its own.
    entries.push_back(
        {.image = "makeup/tools/bottle.png", .tag = bottleTag, .page = page, .toolOptions = staticTool()});
    ToolOptions cleaner{.scaleOnPickUp = 1.1f};
    // Without a point the cleaner keeps the default toolPointLocal, as on makeup page 2.
    if (toolPoint) cleaner.toolPointLocal = *toolPoint;
    entries.push_back({.image = "makeup/tools/clean.png",
                       .tag = bottleTag + 1,
                       .page = page,
                       .z = 2,
                       .touchPriority = cleanerPriority,
                       .toolOptions = cleaner});
}

// The pattern goes to snprintf as a format, so it must hold exactly one %d and no other
// conversion. A result longer than 127 characters is cut to fit the buffer.
std::string numbered(const char* pattern, int n) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, n);
    return buffer;
}

}  // namespace

// The width follows the canvas, while the height is one of three values by device class. The
// layout in createToolBench divides this width among the tools.
engine::Size toolBenchSize() {
    return {__G__canvasSize.width, __G__iOSValue(300.0f, 320.0f, 350.0f)};
}

// Row order is part of the layout. Slots fill from left to right in this order, and a row marked
// over lies on the nearest earlier row of its page that has a slot. Moving a row can therefore put
// a tool on the wrong container.
std::vector<ToolEntry> spaBenchEntries() {
    return [] {
        const std::string menuClick = "sfx/common/menu-item-click.mp3";
        std::vector<ToolEntry> e;
        // Page 1: the sponge in its container.
        e.push_back({.image = "spa/tools/2.png", .tag = 1, .page = 1, .toolOptions = staticTool()});
        e.push_back({.image = "spa/tools/3a.png",
                     .tag = 2,
                     .page = 1,
                     .z = 2,
                     .toolOptions = {.scaleOnPickUp = 1.1f,
                                     .touchSound = std::string("sfx/spa/p1_sponge select.mp3")},
                     .over = true});
        // The shower brings its own x and y, so it takes no slot but narrows the width that the
        // other tools of the page share.
        e.push_back(shower(3, 1));
        // Page 2: the scrub brush beside its container.
        e.push_back({.image = "spa/tools/4.png", .tag = 4, .page = 2, .toolOptions = staticTool()});
        // The brush is not marked over, so it stands beside its container: the page has two slots,
        // and the shower is placed by hand.
        e.push_back({.image = "spa/tools/5.png",
                     .tag = 5,
                     .page = 2,
                     .toolOptions = {.scaleOnPickUp = 1.0f,
                                     .rotateOnPickUp = 60,
                                     .toolPointLocal = Vec2{26, 46},
                                     .touchSound = std::string("sfx/spa/p2_scrub select.mp3"),
                                     .moveOnTouchAutoCenter = true,
                                     .moveOnTouchCenterOffset = Vec2{10, -32}},
                     .pickupStateImage = "spa/tools/5.png"});
        e.push_back(shower(6, 2));
        // Page 3: steamer, pimple tool, tweezers.
        e.push_back({.image = "spa/tools/7.png",
                     .tag = 7,
                     .page = 3,
                     .toolOptions = {.touchSound = std::string("sfx/spa/p3_steam machine select.mp3")},
                     .pickupStateImage = "spa/tools/7.png"});
        // Page 3 has no shower, so its three tools share the whole bench width.
        e.push_back({.image = "spa/tools/9a.png",
                     .tag = 8,
                     .page = 3,
                     .toolOptions = {.scaleOnPickUp = 1.1f,
                                     .rotateOnPickUp = 60,
                                     .toolPointLocal = Vec2{29, 83},
                                     .touchSound = std::string("sfx/spa/p3_pimple tool select.mp3"),
                                     .moveOnTouchAutoCenter = true,
                                     .moveOnTouchCenterOffset = Vec2{10, -44}}});
        e.push_back({.image = "spa/tools/8a.png",
                     .tag = 9,
                     .page = 3,
                     .toolOptions = {.scaleOnPickUp = 1.0f,
                                     .toolPointLocal = Vec2{22, 45},
                                     .touchSound = std::string("sfx/spa/p3_forcept select.mp3")},
                     .pickupStateImage = "spa/tools/8b.png"});
        // Page 4: the mask brush in its bowl, two cucumber slices on their plate.
        e.push_back({.image = "spa/tools/10.png", .tag = 10, .page = 4, .toolOptions = staticTool()});
        e.push_back({.image = "spa/tools/11.png",
                     .tag = 11,
                     .page = 4,
                     .z = 2,
                     .touchPriority = 2,
                     .toolOptions = {.scaleOnPickUp = 1.1f,
                                     .rotateOnPickUp = 40,
                                     .toolPointLocal = Vec2{24, 61},
                                     .touchSound = std::string("sfx/spa/p4_facial mask tool select.mp3")},
                     .pickupStateImage = "spa/tools/11.png",
                     .over = true});
        // Coming after the brush and having a slot, the plate becomes the base for both slices
        // below. Its z of 5 is above their 3 and 4.
        e.push_back({.image = "spa/tools/12.png", .tag = 12, .page = 4, .z = 5, .toolOptions = staticTool()});
        // Two pieces on one base are centred at a quarter and three quarters of its width, so the
        // slices lie side by side.
        for (auto [tag, z] : {std::pair{13, 3}, std::pair{14, 4}})
            e.push_back({.image = "spa/tools/12b.png",
                         .tag = tag,
                         .page = 4,
                         .z = z,
                         .toolOptions = {.scaleOnPickUp = 1.5f, .touchSound = menuClick},
                         .over = true});
        e.push_back(shower(13, 4));  // the same tag as the first slice: look up by page and index
        // Page 5: cream, powder box with its puff, the next button.
        e.push_back({.image = "spa/tools/14a.png", .tag = 15, .page = 5, .toolOptions = staticTool()});
        e.push_back({.image = "spa/tools/15.png", .tag = 16, .page = 5, .z = 2, .toolOptions = staticTool()});
        // The puff lies on the powder box with tag 16, the last slot row before it, and not on the
        // cream with tag 15.
        e.push_back({.image = "spa/tools/16a.png",
                     .tag = 17,
                     .page = 5,
                     .z = 3,
                     .touchPriority = 2,
                     .toolOptions = {.scaleOnPickUp = 1.1f,
                                     .touchSound = std::string("sfx/spa/p6_powder sponge select.mp3")},
                     .over = true});
        // The button takes a slot like any tool, so the four rows of page 5 share the width as
        // three slots, with the puff on the box.
        e.push_back({.image = kNext,
                     .tag = 18,
                     .page = 5,
                     .toolOptions = {.canPickUp = false, .minClickInterval = 2.0f}});
        return e;
    }();
}

// Tags run from 1 to 46 without a gap or a repeat, and the loops work theirs out from fixed
// offsets. Adding a tool in the middle means shifting every later offset, including the bottle
// tags passed to bottleAndCleaner.
std::vector<ToolEntry> makeupBenchEntries() {
    return [] {
        const Vec2 cleanerPoint{41, 41};
        std::vector<ToolEntry> e;
        // Page 1: hair and eyes.
        e.push_back({.image = "makeup/tools/hair/1.png", .tag = 1, .page = 1, .toolOptions = staticTool()});
        e.push_back({.image = "makeup/tools/eye/1.png", .tag = 2, .page = 1, .toolOptions = staticTool()});
        // Page 2: eyebrow pencils; this cleaner acts at its centre.
        bottleAndCleaner(e, 2, 3, std::nullopt);
        // The pencils get tags 5 to 8, right after the bottle's 3 and the cleaner's 4.
        for (int i = 1; i <= 4; ++i)
            e.push_back({.image = numbered("makeup/tools/eyebrow/%d.png", i),
                         .tag = 4 + i,
                         .page = 2,
                         .toolOptions = pen({24, 108}, 20)});
        // Page 3: eyeliner colour boxes, each with its pen over it.
        bottleAndCleaner(e, 3, 9, cleanerPoint);
        // Each turn adds a box and then its pen, so the pen finds its own box as base. Boxes get
        // the odd tags 11 to 17 and pens the even tags 12 to 18. Splitting this into two loops
        // would pile all four pens on the last box.
        for (int i = 1; i <= 4; ++i) {
            e.push_back({.image = numbered("makeup/tools/eyeline/%d.png", i),
                         .tag = 9 + 2 * i,
                         .page = 3,
                         .toolOptions = staticTool()});
            e.push_back({.image = "makeup/tools/eyeline/11.png",
                         .tag = 10 + 2 * i,
                         .page = 3,
                         .z = 2,
                         .touchPriority = 2,
                         .toolOptions = pen({22, 176}, -45),
                         .over = true});
        }
        // Page 4: eye shadow.
        bottleAndCleaner(e, 4, 19, cleanerPoint);
        e.push_back(
            {.image = "makeup/tools/eyeshadow/1.png", .tag = 21, .page = 4, .toolOptions = staticTool()});
        // This brush and the next one share the palette with tag 21, centred at a quarter and
        // three quarters of its width.
        e.push_back({.image = "makeup/tools/eyeshadow/2.png",
                     .tag = 22,
                     .page = 4,
                     .z = 2,
                     .touchPriority = 2,
                     .toolOptions = pen({22, 102}, 30),
                     .over = true});
        e.push_back({.image = "makeup/tools/eyeshadow/3.png",
                     .tag = 23,
                     .page = 4,
                     .z = 2,
                     .touchPriority = 2,
                     .toolOptions = pen({22, 88}, 30),
                     .over = true});
        // Page 5: lashes.
        bottleAndCleaner(e, 5, 24, cleanerPoint);
        e.push_back(
            {.image = "makeup/tools/eyelash/1/1.png", .tag = 26, .page = 5, .toolOptions = staticTool()});
        // Picture 1 is the box itself, so the tools use pictures 2 to 5 and tags 27 to 30. The
        // four of them are centred at 1/8, 3/8, 5/8 and 7/8 of the box.
        for (int i = 1; i <= 4; ++i)
            e.push_back({.image = numbered("makeup/tools/eyelash/1/%d.png", i + 1),
                         .tag = 26 + i,
                         .page = 5,
                         .z = 2,
                         .touchPriority = 2,
                         .toolOptions = pen({22, 187}, -60),
                         .over = true});
        // Page 6: blusher; the brushes are silent.
        bottleAndCleaner(e, 6, 31, cleanerPoint, 2);
        e.push_back(
            {.image = "makeup/tools/blusher/1.png", .tag = 33, .page = 6, .toolOptions = staticTool()});
        // Pictures 2 to 5 get tags 34 to 37. Only i = 2, tag 35, has touch priority 1; the other
        // three have 2.
        for (int i = 1; i <= 4; ++i)
            e.push_back({.image = numbered("makeup/tools/blusher/%d.png", i + 1),
                         .tag = 33 + i,
                         .page = 6,
                         .z = 2,
                         .touchPriority = 33 + i == 35 ? 1 : 2,
                         .toolOptions = pen({21, 94}, -20, std::string("")),
                         .over = true});
        // With this fifth brush on the palette the centres fall at 0.1, 0.3, 0.5, 0.7 and 0.9 of
        // its width.
        e.push_back({.image = "makeup/tools/blusher/6.png",
                     .tag = 38,
                     .page = 6,
                     .z = 2,
                     .touchPriority = 2,
                     .toolOptions = pen({21, 56}, 20, std::string("")),
                     .over = true});
        // Page 7: lips.
        bottleAndCleaner(e, 7, 39, cleanerPoint);
        // The three lipsticks are not marked over, so together with the bottle and the cleaner
        // they make five slots on the page.
        e.push_back({.image = "makeup/tools/lipstick/1/1.png",
                     .tag = 41,
                     .page = 7,
                     .toolOptions = pen({22, 157}, -30)});
        e.push_back({.image = "makeup/tools/lipstick/2/1.png",
                     .tag = 42,
                     .page = 7,
                     .toolOptions = pen({22, 157}, -30)});
        e.push_back({.image = "makeup/tools/lipstick/3.png",
                     .tag = 43,
                     .page = 7,
                     .toolOptions = pen({22, 151}, -30)});
        // Page 8: jewellery and the next button.
        e.push_back({.image = "makeup/tools/earring.png", .tag = 44, .page = 8, .toolOptions = staticTool()});
        e.push_back({.image = "makeup/tools/neck.png", .tag = 45, .page = 8, .toolOptions = staticTool()});
        e.push_back({.image = kNext,
                     .tag = 46,
                     .page = 8,
                     .toolOptions = {.canPickUp = false, .minClickInterval = 2.0f}});
        return e;
    }();
}

// Tags run from 1 to 22. Bottle c has tag 2 + c and page 1 + (c - 1) / 4 in whole numbers, so
// bottle 4 is tag 6 on page 1 and bottle 5 is tag 7 on page 2. Page 1 also holds the file and the
// bowl, which makes six slots there.
std::vector<ToolEntry> nailsBenchEntries() {
    // Every carried tool works at its tip; the pictures hold the tools at their tops.
    std::vector<ToolEntry> e;
    e.push_back({.image = "nails/tools/file.png", .tag = 1, .page = 1, .toolOptions = pen({28, 194}, 25)});
    e.push_back({.image = "nails/tools/bowl.png",
                 .tag = 2,
                 .page = 1,
                 .toolOptions = {.toolPointLocal = Vec2{80, 150}}});
    // The twelve bottles, four a page; a lifted bottle shows its brush.
    for (int c = 1; c <= 12; ++c)
        e.push_back({.image = numbered("nails/tools/bottle/%d.png", c),
                     .tag = 2 + c,
                     .page = 1 + (c - 1) / 4,
                     .toolOptions = pen({32, 194}, 20),
                     .pickupStateImage = numbered("nails/tools/brush/%d.png", c)});
    e.push_back({.image = "nails/tools/pen.png", .tag = 15, .page = 4, .toolOptions = pen({26, 196}, 20)});
    e.push_back(
        {.image = "nails/tools/dotting.png", .tag = 16, .page = 4, .toolOptions = pen({26, 188}, 20)});
    e.push_back({.image = "nails/tools/sponge.png", .tag = 17, .page = 4, .toolOptions = pen({45, 186}, 0)});
    e.push_back(
        {.image = "nails/tools/shaker.png", .tag = 18, .page = 4, .toolOptions = pen({32, 182}, 160)});
    e.push_back({.image = "nails/tools/stickers.png", .tag = 19, .page = 5, .toolOptions = staticTool()});
    e.push_back({.image = "nails/tools/gems.png", .tag = 20, .page = 5, .toolOptions = staticTool()});
    e.push_back({.image = "nails/tools/dryer.png", .tag = 21, .page = 5, .toolOptions = pen({65, 150}, 0)});
    e.push_back({.image = kNext,
                 .tag = 22,
                 .page = 5,
                 .toolOptions = {.canPickUp = false, .minClickInterval = 2.0f}});
    return e;
}

// Each page is laid out by itself: its tools are created, the slots are counted, the corners are
// worked out, and only then are the tools added. Rows whose page lies outside 1 to pages are left
// out without notice.
BenchLayerPtr createToolBench(const std::vector<ToolEntry>& entries, int pages) {
    // Held in a named local so that it lives until the bench is returned, covering the creation of
    // every tool; an unnamed result would be destroyed at the end of this statement.
    auto sound = ButtonLayer::useDefaultTouchSound(kBenchTouchSound);
    const engine::Size size = toolBenchSize();
    auto bench = BenchLayer::create(size.width, size.height, pages);
    const float baseY = __G__iOSValue2(20.0f, 24.0f);

    for (int page = 1; page <= pages; ++page) {
        // The entry pointer refers into the caller's table, which must not change or go away
        // during the call. The corner is the tool's lower left and stays at zero until one of the
        // passes below sets it.
        struct Placed {
            const ToolEntry* entry;
            ToolLayerPtr tool;
            Vec2 corner;
        };
        std::vector<Placed> placed;
        for (const ToolEntry& entry : entries) {
            if (entry.page != page) continue;
            engine::logMessage("%d", entry.tag);
            ToolLayerPtr tool = ToolLayer::create(entry.image, entry.toolOptions);
            // The state name given to setStateSprite and the one in spriteStateOnPickUp must
            // match, or the lifted tool would ask for a state that was not registered under that
            // name.
            if (!entry.pickupStateImage.empty()) {
                tool->setStateSprite(entry.pickupStateImage, "pickup");
                tool->spriteStateOnPickUp = "pickup";
            }
            placed.push_back({&entry, tool, {}});
        }

        // The tools with a place of their own share, left to right in table
        // order, the width left of any tool placed by hand (the shower); a
        // tool lying over another is spread over that one's width.
        float width = size.width;
        int slots = 0;
        for (const Placed& p : placed) {
            // The tools end 10 short of the leftmost tool placed by hand: the shower's x of 480
            // leaves a width of 470.
            if (p.entry->x) width = std::min(width, __G__iOSValue2(*p.entry->x) - 10);
            // Rows marked over are not counted, so the first such row of a page must follow a row
            // with a slot. Likewise x and y must be given together, since this count looks at x
            // alone and the placing below asks for both.
            if (!p.entry->x && !p.entry->over) ++slots;
        }
        int slot = 0;
        // Index of the latest tool that took a slot. It starts empty on every page, so a tool
        // cannot lie on one from the page before.
        std::optional<size_t> base;
        // For each index in placed, the indices of the tools lying over it. Indices of tools that
        // took no slot keep an empty list.
        std::vector<std::vector<size_t>> overOf(placed.size());
        for (size_t i = 0; i < placed.size(); ++i) {
            Placed& p = placed[i];
            const engine::Size box = p.tool->getContentSize();
            if (p.entry->x && p.entry->y) {
                p.corner = {__G__iOSValue2(*p.entry->x), __G__iOSValue2(*p.entry->y)};
            } else if (p.entry->over && base) {
                // The corner has to wait: a tool's share of the base depends on how many tools lie
                // there, which is known only after this loop.
                overOf[*base].push_back(i);
            } else {
                // Each tool is centred in an equal share of the width. With a width of 470 and two
                // slots the centres are 470 * 0.5 / 2 = 117.5 and 470 * 1.5 / 2 = 352.5.
                const float centre = width * (static_cast<float>(slot++) + 0.5f) / static_cast<float>(slots);
                p.corner = {centre - box.width / 2, baseY};
                base = i;
            }
        }
        // Only tools that took a slot ever become a base, so their corners are final by now and no
        // chain of tools over tools can arise.
        for (size_t b = 0; b < placed.size(); ++b) {
            const auto& company = overOf[b];
            const engine::Size under = placed[b].tool->getContentSize();
            for (size_t j = 0; j < company.size(); ++j) {
                Placed& p = placed[company[j]];
                const float centre = placed[b].corner.x + under.width * (static_cast<float>(j) + 0.5f) /
                                                              static_cast<float>(company.size());
                // The tool is centred on its share and raised by 30 percent of the base's height,
                // so it rests inside the container instead of on its bottom edge.
                p.corner = {centre - p.tool->getContentSize().width / 2,
                            placed[b].corner.y + under.height * 0.3f};
            }
        }

        // Tools are added in table order, which getTool by page and index relies on where two
        // tools of a page share a tag. A row without a shadow passes a default ImageSource.
        for (const Placed& p : placed) {
            const ToolEntry& e = *p.entry;
            bench->addTool(p.tool, e.tag, e.page, p.corner.x, p.corner.y, e.z,
                           e.shadow.empty() ? ImageSource() : ImageSource(e.shadow), e.shadowX, e.shadowY,
                           e.touchPriority);
        }
    }
    return bench;
}

// The page count must be at least the highest page in the table, because createToolBench skips
// rows beyond it. The temporary table lives until the call returns, long enough for the pointers
// held into it.
BenchLayerPtr createSpaBench() {
    return createToolBench(spaBenchEntries(), 5);
}

BenchLayerPtr createMakeupBench() {
    return createToolBench(makeupBenchEntries(), 8);
}

BenchLayerPtr createNailsBench() {
    return createToolBench(nailsBenchEntries(), 5);
}

// --- Dress benches ---

std::shared_ptr<DressBench> DressBench::create(float width, float height, const std::string& folder) {
    auto sound = ButtonLayer::useDefaultTouchSound(kBenchTouchSound);
    auto bench = std::make_shared<DressBench>();
    bench->setContentSize({width, height});
    bench->paginated = false;
    bench->direction = SCROLL_DIRECTION_HORIZONTAL;
    bench->clickMoveThreshold = __G__iOSValue2(20.0f, 40.0f);  // a row of buttons forgives more than a bench
    // The scroll settings above are in place before this call, and the container is used only
    // after it.
    bench->setupScroll();
    const Vec2 first = __G__iOSValue<Vec2>({9, 96}, {9, 96}, {10, 110});
    // The picture buttons take tags 1 to kCells - 1; the last cell and the tag kCells belong to
    // the next button.
    for (int i = 1; i < kCells; ++i) {
        auto button = SpriteLayer::create(numbered((folder + "/%d.png").c_str(), i));
        // Positions here are centres, so half a cell is added to the cell's left and bottom edges.
        button->setPosition(first.x + (i - 1) * kCellPitch + kCellSize / 2, first.y + kCellSize / 2);
        bench->container->addChild(button, 1, i);
        // A button needs both calls: the first puts it in the tree, where getButton finds it by
        // tag, and the second puts it in the list that the wiring loop below goes through.
        bench->container->addToTouchResponders(button);
    }
    auto next = ButtonLayer::create(kNext);
    next->minClickInterval = 2;
    const engine::Size box = next->getContentSize();
    const float cellLeft = first.x + (kCells - 1) * kCellPitch;
    // The button's left edge meets the left edge of the last cell, and its centre sits a quarter
    // of its own height below the middle of the row.
    next->setPosition(cellLeft + box.width / 2, first.y + kCellSize / 2 - box.height / 4);
    // The row ends past the next button by the margin it starts with, so
    // scrolled to its end the button shows whole.
    bench->containerSize = {std::max(kCells * kCellPitch, cellLeft + box.width + first.x), height};
    bench->container->setContentSize(bench->containerSize);
    bench->container->addChild(next, 1, kCells);
    bench->container->addToTouchResponders(next);

    // Wiring comes last because wire reads each button's tag, which addChild has set, and because
    // the next button has to be in the list too.
    for (const LayerPtr& button : bench->container->getTouchResponders()) bench->wire(button);
    return bench;
}

// Tells a tap from a drag of the row. The began handler clears the travel, the moved handler adds
// to it, and the ended handler clicks only if it stayed small. The station's action is looked up
// at that moment, so setOnClick may come at any time after the wiring.
void DressBench::wire(const LayerPtr& button) {
    const int tag = button->getTag();
    // Creates the empty entry for this tag. setOnClick accepts only tags that have one.
    m_buttons[tag];
    // The buttons hold their bench weakly: a button kept beyond its bench clicks nothing.
    std::weak_ptr<DressBench> weak = std::static_pointer_cast<DressBench>(getSharedLayer());
    // The dimming comes before the bench is looked up, so a button that has outlived its bench
    // still dims and recovers. Both paths return an empty optional, leaving the answer to the
    // touch open.
    button->touchBeganHandler = [weak, tag](Layer* sender, float x, float y) {
        Utils::sharedUtils()->setColorDim(sender, true);
        auto bench = weak.lock();
        if (!bench) return std::optional<bool>();
        ButtonState& state = bench->m_buttons[tag];
        state.moved = 0;
        state.last = {x, y};
        return std::optional<bool>();
    };
    button->touchMovedHandler = [weak, tag](Layer*, float x, float) {
        auto bench = weak.lock();
        if (!bench) return;
        ButtonState& state = bench->m_buttons[tag];
        // This sums the path, not the distance from the start: 15 to the right and 15 back make
        // 30, which is past a limit of 20 although the finger ended where it began. Vertical
        // movement is not counted.
        state.moved += std::fabs(x - state.last.x);
        state.last.x = x;
    };
    button->touchEndedHandler = [weak, tag](Layer* sender, float, float) {
        Utils::sharedUtils()->setColorDim(sender, false);
        auto bench = weak.lock();
        if (!bench) return;
        ButtonState& state = bench->m_buttons[tag];
        // Travel of exactly the limit still clicks. The pair is the same as clickMoveThreshold in
        // create, and the two should change together.
        if (state.moved > __G__iOSValue2(20.0f, 40.0f)) return;
        if (!state.onClick) return;  // the station gave this button no click
        // The call runs on a copy because the click may itself call setOnClick for this tag, which
        // would replace the function while it runs. The locked pointer also keeps the bench alive
        // until the click returns.
        OnClick onClick = state.onClick;
        onClick(sender);
    };
}

// Gives null before the container exists, for an unknown tag, and for a child that is not a Layer.
LayerPtr DressBench::getButton(int tag) const {
    return container ? std::dynamic_pointer_cast<Layer>(container->getChildByTag(tag)) : nullptr;
}

// A tag that was never wired is ignored. A later call replaces the earlier action, and an empty
// function leaves the button without a click.
void DressBench::setOnClick(int tag, OnClick onClick) {
    auto it = m_buttons.find(tag);
    if (it != m_buttons.end()) it->second.onClick = std::move(onClick);
}

void DressBench::scanThroughAnimate(float delay, float duration) {
    // The row first jumps to its far end without animation. With a view of 640 and a container of
    // 1500 the offset is -860; after the delay it travels back to 0.
    setContentOffset({viewLength() - containerLength(), 0});
    setContentOffsetAfter(
        delay,
        [] {
            return Vec2{0, 0};
        },
        duration);
}

// --- The scroll cue ---

namespace {
constexpr const char* kScrollCueKey = "scrollCue";
// This key also serves as a flag: while it is scheduled, a glide is out and its return is still to
// come.
constexpr const char* kScrollCueBackKey = "scrollCueBack";
}  // namespace

// Shows the player that the row goes on past the edge, again after each idle pause, until the
// player has scrolled it.
void DressBench::startScrollCue(float idle) {
    m_idle = 0;
    scheduleTick(
        [this, idle](float dt) {
            if (m_scrolled) return;
            // A finger on the row, the row on its way, or the bench sliding
            // in or out: the pause starts again afterwards.
            if (isTouchInProgress() || isContentOffsetAnimating() || getNumberOfRunningActions() > 0 ||
                isScheduled(kScrollCueBackKey)) {
                // The test for the pending return covers the rest at the far end, when nothing is
                // animating; without it that rest would count as idle time.
                m_idle = 0;
                return;
            }
            m_idle += dt;
            if (m_idle < idle) return;
            m_idle = 0;
            glideToTheEndAndBack();
        },
        kScrollCueKey);
}

void DressBench::glideToTheEndAndBack() {
    // Offsets run from 0 at the start of the row down to this negative value at its end, so zero
    // or more means there is nothing to scroll.
    const float end = viewLength() - containerLength();
    if (end >= 0) return;  // the whole row is in view
    setContentOffset({end, 0}, kCueGlide);
    // The delay is counted from the start of the glide, so the row stands still at its end for
    // kCueRest before it turns back.
    scheduleOnce(
        [this](float) {
            // The state is checked again when the time comes: a finger on the row at that moment,
            // or an earlier scroll, cancels the return so the row is not pulled away from the
            // player.
            if (!isTouchInProgress() && !m_scrolled) setContentOffset({0, 0}, kCueGlide);
        },
        kCueGlide + kCueRest, kScrollCueBackKey);
}

bool DressBench::onTouch(engine::TouchPhase phase, float x, float y) {
    // The offset must be read before ScrollLayer handles the touch. A further finger landing
    // during a touch does not move this reference point.
    if (phase == engine::TouchPhase::Began && !isTouchInProgress()) m_offsetAtDown = getContentOffset();
    const bool answer = ScrollLayer::onTouch(phase, x, y);
    // Every touch event restarts the idle pause, even one that does not move the row.
    m_idle = 0;
    // The began stops a glide where it is, so any later change is the finger's.
    if (phase == engine::TouchPhase::Moved && std::fabs(getContentOffset().x - m_offsetAtDown.x) > 1 &&
        !m_scrolled) {
        // A shift of more than 1 counts as the player's own scroll and ends the cue for good. The
        // pending return is dropped as well, or it would carry the row back to its start.
        m_scrolled = true;
        unschedule(kScrollCueKey);
        unschedule(kScrollCueBackKey);
    }
    return answer;
}

// The folder must hold pictures numbered from 1 to kCells - 1. benchImages names the same folders,
// so a change here belongs there too.
DressBenchPtr createDressBench(float w, float h) {
    return DressBench::create(w, h, "menu/dress");
}

DressBenchPtr createDressManBench(float w, float h) {
    return DressBench::create(w, h, "menu/man");
}

// Collects the pictures of the spa and makeup tables and of both dress rows. The set drops
// repeats, such as the shower picture used on three spa pages, and returns the names in sorted
// order.
std::vector<std::string> benchImages() {
    std::set<std::string> images;
    for (const auto& table : {spaBenchEntries(), makeupBenchEntries()})
        for (const ToolEntry& e : table) {
            images.insert(e.image);
            if (!e.pickupStateImage.empty()) images.insert(e.pickupStateImage);
            if (!e.shadow.empty()) images.insert(e.shadow);
        }
    // The range is the one DressBench::create uses for its buttons, which leaves out the last cell
    // because that one shows kNext.
    for (int i = 1; i < DressBench::kCells; ++i) {
        images.insert(numbered("menu/dress/%d.png", i));
        images.insert(numbered("menu/man/%d.png", i));
    }
    images.insert(kNext);
    return {images.begin(), images.end()};
}

}  // namespace config_bench
