// SPDX-License-Identifier: MIT
// The nail station: what each tool does to a nail and when; stickers and
// gems placed, kept with their nail and taken off by a drag off the hand;
// the record on leaving (shapes, the snapshot, the main colour) and the
// girl's fingertips in her dress-up room; the leave latch; the reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "NailsPaths.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "env/makeover_state.h"
#include "toolkit/MenuLayer.h"

using apptest::App;
using namespace nailstest;
using namespace scene_nails;

namespace {

int plays(App& app, const std::string& file) {
    auto files = app.sounds().effectFiles();
    return static_cast<int>(std::count(files.begin(), files.end(), file));
}

// The share of the scratch layer that is still clear: 1 means nothing is painted on it, and it
// falls as strokes cover the nail.
float transparent(App& app, int n, int tag) {
    return layer(app, n, tag)->getPercentageTransparent();
}

bool shown(App& app, int n, int tag) {
    return part(app, n, tag)->isVisible();
}

/// The tool's page shown, then one stroke of it over nail n.
void use(App& app, int tag, int n, int passes = 3, float hold = 0) {
    // The page comes first, since the stroke needs the tool to be on show. The touches are made
    // anew for each call, so calls can follow one another freely.
    showPage(app, pageOf(app, tag));
    strokeNail(app, touchesOf(app), tag, n, passes, hold);
}

// Colours count from 1 and the bottles' tags run on from kFirstBottle, so colour 5 is kFirstBottle
// + 4. Colour 0 is no bottle, which is why ToolCase can use it for none.
void paint(App& app, int colour, int n) {
    use(app, kFirstBottle + colour - 1, n, 4);
}

// --- The tools ---

struct ToolCase {
    const char* name;
    int tool;
    // Counted from 0, while the log counts nails from 1: nail 1 here is "nail 2" there.
    int nail;
    int polishFirst;  // a colour painted on the nail before, 0 for none
    int passes;
    // Handed to strokeNail with the passes. The two dryer rows differ in this alone: 1.6 sets the
    // polish and 0 does not.
    float hold;
    // Runs on the same App right after the stroke, so it sees the nail as the tool left it.
    std::function<void(App&)> expect;
};

// Each row runs in its own App, so the rows do not depend on their order.
const ToolCase kTools[] = {
    {"the file turns the nail round, square, almond", kFile, 1, 0, 3, 0,
     [](App& app) {
         // The image number is the shape. Three passes take the nail from 1 through 2 to 3, and
         // the log line checked below is the one for the step through 2.
         EXPECT_EQ(bareImage(app, 1), "nails/nail/3.png");
         // The polish path holds the shape and then the colour, so the polish has to change its
         // image along with the nail's shape.
         EXPECT_EQ(scratchImage(app, 1, kPolishTag), "nails/polish/3/1.png");
         EXPECT_TRUE(app.log().contains("nail 2 filed to shape 2"));
         EXPECT_GE(plays(app, "sfx/nails/file.mp3"), 1);
         EXPECT_EQ(bareImage(app, 0), "nails/nail/1.png");  // the others keep theirs
     }},
    {"the file rubs the polish off", kFile, 2, 4, 2, 0,
     [](App& app) {
         EXPECT_EQ(bareImage(app, 2), "nails/nail/2.png");
         // Colour 4 was painted on before, so a fully clear layer means the file took it off.
         EXPECT_FLOAT_EQ(transparent(app, 2, kPolishTag), 1.0f);
     }},
    {"a bottle paints its colour on the nail only, glossy once covered", kFirstBottle + 4, 0, 0, 4, 0,
     [](App& app) {
         EXPECT_EQ(scratchImage(app, 0, kPolishTag), "nails/polish/1/5.png");
         // More than 40% of the nail must be covered, while its neighbour stays untouched.
         EXPECT_LT(transparent(app, 0, kPolishTag), 0.6f);
         EXPECT_FLOAT_EQ(transparent(app, 1, kPolishTag), 1.0f);
         EXPECT_TRUE(app.log().contains("nail 1 covered"));
         const auto& lines = app.log().lines();
         // The text is searched for inside each line because the figures around it vary; one such
         // line is enough.
         EXPECT_GT(std::count_if(lines.begin(), lines.end(),
                                 [](const std::string& l) {
                                     return l.find(" transparent of scratch layer") != std::string::npos;
                                 }),
                   0);
         EXPECT_TRUE(shown(app, 0, kGlossTag));
     }},
    {"the soak bowl takes polish, stripes and dots off", kBowl, 2, 6, 1, 0,
     [](App& app) {
         EXPECT_TRUE(app.log().contains("nails soaked"));
         // Colour 6 was painted on first. The stripes are checked in the test body, which also
         // draws them.
         EXPECT_FLOAT_EQ(transparent(app, 2, kPolishTag), 1.0f);
         EXPECT_FALSE(shown(app, 2, kGlossTag));
         EXPECT_GE(plays(app, "sfx/nails/bubbles.mp3"), 1);
     }},
    {"the striping pen paints fine lines", kPen, 1, 0, 1, 0,
     [](App& app) {
         const float left = transparent(app, 1, kStripeTag);
         // Below 0.99 something was drawn, and above 0.6 less than 40% is covered.
         EXPECT_LT(left, 0.99f);
         EXPECT_GT(left, 0.6f);  // lines, not a coat
     }},
    {"the dotting tool stamps spaced dots", kDotting, 3, 0, 2, 0,
     [](App& app) {
         // A range, not an exact number: too few would mean missed stamps, and too many would mean
         // that the dots are not spaced along the stroke.
         EXPECT_GE(decorations(app, 3, kDotTag), 3);
         EXPECT_LE(decorations(app, 3, kDotTag), 14);
     }},
    {"the sponge leaves a bare nail be", kSponge, 4, 0, 1, 0,
     [](App& app) { EXPECT_FALSE(shown(app, 4, kGradientTag)); }},
    {"the sponge stamps a gradient over polish", kSponge, 4, 2, 1, 0,
     [](App& app) { EXPECT_TRUE(shown(app, 4, kGradientTag)); }},
    {"the glitter settles on the nail and stays", kShaker, 2, 0, 2, 0,
     [](App& app) {
         const int flecks = decorations(app, 2, kGlitterTag);
         EXPECT_GT(flecks, 5);
         // The count is taken again after 3 s, so flecks that fade or fall off would fail.
         app.advance(3);
         EXPECT_EQ(decorations(app, 2, kGlitterTag), flecks);
         for (const auto& child : part(app, 2, kDecorTag)->getChildren()) {
             EXPECT_EQ(child->getNumberOfRunningActions(), 0u);  // settled
             const engine::Vec2 p = child->getPosition();
             // Each fleck must lie strictly inside the 64 by 96 area of the nail's decorations.
             EXPECT_TRUE(p.x > 0 && p.x < 64 && p.y > 0 && p.y < 96);
         }
     }},
    {"the dryer sets the polish: the gloss shines once and a voice praises", kDryer, 2, 8, 1, 1.6f,
     [](App& app) {
         // One nail was painted, so only that one counts as set although the hand has five.
         EXPECT_TRUE(app.log().contains("polish set on 1 nails"));
         // The praise may be any of the three voices, so their plays are added up: exactly one of
         // them must be heard, once.
         EXPECT_EQ(
             plays(app, "sfx/nails/2.mp3") + plays(app, "sfx/nails/3.mp3") + plays(app, "sfx/nails/4.mp3"),
             1);
         EXPECT_GE(plays(app, "sfx/nails/dryer.mp3"), 1);
         EXPECT_TRUE(shown(app, 2, kGlossTag));
     }},
    {"the dryer held only a moment sets nothing", kDryer, 2, 8, 1, 0,
     [](App& app) { EXPECT_EQ(app.log().countPrefix("polish set"), 0); }},
};

TEST(NailsScene, EachToolDoesItsWorkOnTheNailUnderIt) {
    for (const ToolCase& c : kTools) {
        SCOPED_TRACE(c.name);
        App app;
        startToNails(app, 2);
        ASSERT_EQ(scenetest::current(app), "NailsRoot");
        if (c.polishFirst) paint(app, c.polishFirst, c.nail);
        // The bowl needs stripes to take off, so the pen draws some first and the check proves
        // that they are there.
        if (c.tool == kBowl) {
            use(app, kPen, c.nail, 1);
            EXPECT_LT(transparent(app, c.nail, kStripeTag), 1.0f);
        }
        // Cleared after the preparation, so the sounds counted by the row are those of its own
        // tool.
        app.sounds().clear();
        use(app, c.tool, c.nail, c.passes, c.hold);
        c.expect(app);
        if (c.tool == kBowl) {
            EXPECT_FLOAT_EQ(transparent(app, c.nail, kStripeTag), 1.0f);
        }
    }
}

TEST(NailsScene, TheGirlsOwnHandRestsOnTheCushionWithFiveBareRoundNails) {
    for (int girl : {1, 3}) {
        App app;
        startToNails(app, girl);
        // The cast gives null when the child is absent or is no sprite, which the next line
        // catches.
        auto picture = std::dynamic_pointer_cast<engine::Sprite>(hand(app)->getChildByTag(kHandImageTag));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->getImageFile(), "nails/hand/" + std::to_string(girl) + ".png");
        for (int n = 0; n < kNailCount; ++n) {
            EXPECT_EQ(bareImage(app, n), "nails/nail/1.png");
            // With scratchOut off, strokes add polish to a layer that starts fully clear, hence
            // the 1.0 on a bare nail.
            EXPECT_FALSE(layer(app, n, kPolishTag)->scratchOut);
            EXPECT_FLOAT_EQ(transparent(app, n, kPolishTag), 1.0f);
        }
        EXPECT_TRUE(plays(app, "sfx/nails/1.mp3") == 1);
    }
}

// --- Stickers and gems ---

TEST(NailsScene, APickedStickerStaysOnItsNailAtItsTurnAndADragOffTheHandRemovesIt) {
    App app;
    startToNails(app);
    Touches t = touchesOf(app);
    showPage(app, 5);
    tapTool(app, t, kStickers);
    EXPECT_EQ(sidebar(app)->container->getChildrenCount(), 6u);
    pick(app, t, 4);
    // Picked but not yet on a nail, the sticker counts as loose. Placing it must move it over, so
    // the loose count falls to 0 as the nail's rises to 1.
    EXPECT_EQ(looseDecorations(app), 1);
    dragOntoNail(app, t, 2);
    ASSERT_EQ(decorations(app, 2, kStickerTag), 1);
    EXPECT_EQ(looseDecorations(app), 0);
    EXPECT_TRUE(app.log().contains("sticker placed on nail 3"));
    engine::NodePtr sticker;
    // Keeps the last child, which is the sticker because nothing else was put on this nail.
    for (const auto& child : part(app, 2, kDecorTag)->getChildren()) sticker = child;
    EXPECT_FLOAT_EQ(sticker->getRotation(), -15.0f);  // its turn on the palm, the middle finger upright
    // The idle finger tap moves the hand; the sticker goes with its nail.
    app.advance(5);
    EXPECT_EQ(decorations(app, 2, kStickerTag), 1);

    // Dragged from the nail off the hand: gone.
    const engine::Vec2 from = centreOf(sticker);
    t.down(from);
    // A frame passes between the press, the move and the release, so the scene handles them as a
    // drag and not all at once.
    t.wait(1.0 / 60);
    t.move({from.x + 40, from.y + 300});
    t.wait(1.0 / 60);
    t.up({from.x + 40, from.y + 300});
    EXPECT_EQ(decorations(app, 2, kStickerTag), 0);
    EXPECT_EQ(looseDecorations(app), 0);
    EXPECT_TRUE(app.log().contains("sticker removed"));

    // A gem goes the same way.
    tapTool(app, t, kGems);
    pick(app, t, 2);
    dragOntoNail(app, t, 0);
    EXPECT_EQ(decorations(app, 0, kGemTag), 1);
}

// --- The record, leaving, the reset ---

TEST(NailsScene, LeavingForwardRecordsShapesSnapshotAndTheColourCoveringMostAndHerFingertipsShowIt) {
    App app;
    startToNails(app, 2);
    // Two passes stop at shape 2, which is the last entry of the recorded shapes.
    use(app, kFile, 4, 2);  // the little nail square
    // In the end colour 3 covers nail 0 only, and colour 6 covers nails 1 and 2, so 6 is the main
    // colour. Counting strokes instead of nails would give a tie of two each.
    paint(app, 3, 0);
    paint(app, 3, 1);
    paint(app, 6, 2);
    paint(app, 6, 1);  // painted over: the index nail counts for 6 now
    showPage(app, 5);
    app.tap(centreOf(tool(app, kNext)).x, centreOf(tool(app, kNext)).y);
    // Asked twice: the scene leaves once.
    scenetest::tapMenuButton(app, MenuLayer::typeMap);
    app.advance(0.1);
    // A single record line shows that the second request to leave was refused before it could
    // record again.
    EXPECT_EQ(app.log().countPrefix("nails recorded"), 1);
    EXPECT_TRUE(__G__GirlNails.done);
    EXPECT_EQ(__G__GirlNails.shapes, (std::array<int, 5>{1, 1, 1, 1, 2}));
    EXPECT_EQ(__G__GirlNails.mainColour, 6);
    ASSERT_TRUE(__G__GirlNails.snapshot);
    EXPECT_EQ(__G__GirlNails.snapshot->getWidth(), 500);
    EXPECT_EQ(__G__GirlNails.snapshot->getHeight(), 560);
    app.advance(4);
    // The forward button came first, so the dress-up room opens and not the map.
    ASSERT_EQ(scenetest::current(app), "DressRoot");
    auto figure = root(app)->getChildByTag(1)->getChildByTag(7);
    auto tips = std::dynamic_pointer_cast<SpriteLayer>(figure->getChildByTag(34));
    ASSERT_TRUE(tips);
    // The path is made of the girl, 2 from startToNails, and the recorded main colour, 6.
    EXPECT_TRUE(tips->isVisible());
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Sprite>(tips->getSprite())->getImageFile(),
              "nails/figure/2/6.png");
}

TEST(NailsScene, LeavingToTheMapRecordsTooAndHomeClearsTheRecord) {
    App app;
    startToNails(app);
    scenetest::tapMenuButton(app, MenuLayer::typeMap);
    app.advance(3.5);
    ASSERT_EQ(scenetest::current(app), "MapRoot");
    EXPECT_TRUE(__G__GirlNails.done);
    EXPECT_FALSE(__G__GirlNails.mainColour);  // nothing was painted
    scenetest::mapToHome(app);
    // The record outlives the nail scene and the map, and is cleared by the time home is reached.
    EXPECT_FALSE(__G__GirlNails.done);
}

TEST(NailsScene, AVisitWithEveryKindOfDecorationLeavesNoNodeBehindAtHome) {
    App app;
    app.advance(3);
    // Compared at the end after the same 3 s wait, so home is equally settled both times.
    const long baseline = engine::Node::liveCount();
    scenetest::homeToMap(app);
    scenetest::mapToStation(app, kMapStation);
    app.advance(2.5);
    ASSERT_EQ(scenetest::current(app), "NailsRoot");
    // Polish, dots, glitter and a sticker all end up on nail 1, so the count at the end covers
    // each of these kinds.
    paint(app, 2, 1);
    use(app, kDotting, 1, 2);
    use(app, kShaker, 1, 2);
    Touches t = touchesOf(app);
    showPage(app, 5);
    tapTool(app, t, kStickers);
    pick(app, t, 3);
    dragOntoNail(app, t, 1);
    pick(app, t, 5);  // left waiting on the palm
    scenetest::tapMenuButton(app, MenuLayer::typeMap);
    app.advance(3.5);
    ASSERT_EQ(scenetest::current(app), "MapRoot");
    scenetest::mapToHome(app);
    ASSERT_EQ(scenetest::current(app), "HomeRoot");
    app.advance(3);
    EXPECT_FALSE(__G__GirlNails.snapshot);
    EXPECT_EQ(engine::Node::liveCount(), baseline);
}

TEST(NailsScene, TheResetAsksFirstCancelKeepsYesStartsTheNailsOver) {
    App app;
    startToNails(app);
    // Gives the nail shape 2 and colour 9, so that both the shape and the polish have something to
    // lose.
    use(app, kFile, 0, 2);
    paint(app, 9, 0);
    // Cancel has to come first: after a yes the nail would be bare and there would be nothing left
    // for Cancel to keep.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "cancel");
        scenetest::tapMenuButton(app, MenuLayer::typeMenu);
        // The menu gets time to open before its reset button is tapped.
        app.advance(0.8);
        scenetest::tapMenuButton(app, MenuLayer::typeReset);
        ASSERT_EQ(app.dialogs().size(), 1u);
        EXPECT_EQ(app.dialogs()[0].texts.title, "Reset");
        EXPECT_EQ(app.dialogs()[0].texts.message, "Are you sure you want to reset and start over?");
        EXPECT_EQ(bareImage(app, 0), "nails/nail/2.png");  // nothing before the answer
        // Answer 0 is yes and 1 is Cancel.
        app.answerDialog(yes ? 0 : 1);
        app.advance(0.5);
        EXPECT_EQ(bareImage(app, 0), yes ? "nails/nail/1.png" : "nails/nail/2.png");
        // One check for both answers: after yes the polish must be fully clear, and after Cancel
        // it must not be.
        EXPECT_EQ(transparent(app, 0, kPolishTag) == 1.0f, yes);
    }
}

}  // namespace
