// SPDX-License-Identifier: MIT
// The touch responder chain: one touch travels one path of layers.
#include <gtest/gtest.h>

#include "ToolkitTest.h"
#include "engine/Actions.h"
#include "engine/Error.h"
#include "toolkit/Layer.h"

using engine::TouchPhase;
using toolkittest::addRecordingResponder;
using toolkittest::ToolkitTest;

namespace {

using Journal = std::vector<std::string>;

// The root's handlers and the recording responders write to one journal, so its order shows which
// layer got each event and when.
class LayerChain : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        root = Layer::create();
        root->touchBeganHandler = [this](Layer*, float, float) {
            journal.push_back("root.began");
            // An empty answer counts as accepting the touch, so the root's move, end and tap
            // follow.
            return std::optional<bool>();
        };
        root->touchMovedHandler = [this](Layer*, float, float) { journal.push_back("root.moved"); };
        root->touchEndedHandler = [this](Layer*, float, float) { journal.push_back("root.ended"); };
        root->tapHandler = [this](Layer*) { journal.push_back("root.tap"); };
    }
    LayerPtr root;
    Journal journal;
};

}  // namespace

TEST_F(LayerChain, TheLayerHitAtBeganGetsTheWholeTouchWhereverTheFingerGoes) {
    auto a = addRecordingResponder(root, "a", {0, 0, 100, 100}, 5, &journal);
    auto b = addRecordingResponder(root, "b", {200, 0, 100, 100}, 5, &journal);
    run(root);
    down(50, 50);
    // The layer holding the touch is raised to the maximum priority, which keeps it at the front
    // of the chain for the rest of the touch; its own value waits in oldTouchPriority.
    EXPECT_EQ(a->touchPriority, Layer::MAX_TOUCH_PRIORITY);
    EXPECT_EQ(a->oldTouchPriority, 5);
    EXPECT_EQ(root->getTouchResponders().front(), a);
    // This point is inside b's box, but the hit test was decided at the beginning, so b is not
    // asked.
    move(250, 50);  // over b
    up(250, 50);
    EXPECT_EQ(journal, (Journal{"a.began", "a.moved", "a.ended", "a.tap"}));
    // The end of the touch puts the saved priority back; without that, a would stay in front of
    // every later touch.
    EXPECT_EQ(a->touchPriority, 5);
    EXPECT_FALSE(a->touchHasBegan);
    EXPECT_FALSE(root->touchHasBegan);
}

TEST_F(LayerChain, ASecondFingerIsRefusedAndTheFirstTouchContinues) {
    auto a = addRecordingResponder(root, "a", {0, 0, 100, 100}, 5, &journal);
    addRecordingResponder(root, "b", {200, 0, 100, 100}, 5, &journal);
    run(root);
    down(50, 50);
    // The last argument is the touch id: a second finger comes down on b while the first still
    // rests on a.
    director().dispatchTouch(TouchPhase::Began, {250, 50}, 1);
    EXPECT_FALSE(director().isTouchActive(1));
    director().dispatchTouch(TouchPhase::Ended, {250, 50}, 1);  // the platform sends nothing more; nor do we
    move(60, 60);
    up(60, 60);
    // The end sent for the refused finger closed nothing: a's own end and tap each appear once,
    // after its move.
    EXPECT_EQ(journal, (Journal{"a.began", "a.moved", "a.ended", "a.tap"}));
    EXPECT_EQ(a->touchPriority, 5);
}

TEST_F(LayerChain, ATouchOnNoResponderGoesToTheLayersOwnHandlers) {
    addRecordingResponder(root, "a", {0, 0, 100, 100}, 5, &journal);
    run(root);
    // Outside a's box, so no responder is hit and the root keeps the touch itself, including the
    // part that later crosses a.
    down(300, 300);
    move(50, 50);  // over a: still the root's touch
    up(50, 50);
    EXPECT_EQ(journal, (Journal{"root.began", "root.moved", "root.ended", "root.tap"}));
}

TEST_F(LayerChain, ACancelledTouchIsHandledAsEndedTapIncluded) {
    auto a = addRecordingResponder(root, "a", {0, 0, 100, 100}, 5, &journal);
    run(root);
    down(50, 50);
    cancel(50, 50);
    // The tap follows a cancel just as it follows a lift, so a tap handler cannot tell the two
    // apart.
    EXPECT_EQ(journal, (Journal{"a.began", "a.ended", "a.tap"}));
    EXPECT_EQ(a->touchPriority, 5);
    EXPECT_FALSE(root->touchHasBegan);
}

TEST_F(LayerChain, AnEndWithoutABeginningIsAnsweredTrueAndIgnored) {
    addRecordingResponder(root, "a", {0, 0, 100, 100}, 5, &journal);
    // Calls the layer directly without a beginning, so there is no touch to close and no handler
    // may run.
    EXPECT_TRUE(root->onTouch(TouchPhase::Ended, 50, 50));
    EXPECT_TRUE(root->onTouch(TouchPhase::Cancelled, 50, 50));
    EXPECT_TRUE(journal.empty());
}

TEST_F(LayerChain, AnActiveResponderMadeInvisibleKeepsItsTouchAndMissesTheNext) {
    auto a = addRecordingResponder(root, "a", {0, 0, 100, 100}, 5, &journal);
    run(root);
    down(50, 50);
    a->setVisible(false);
    // Both changes would fail a new hit test, but moves and the end follow the layer chosen at the
    // beginning without testing again.
    a->isTouchEnabled = false;
    move(55, 55);
    up(55, 55);
    // A new touch does test again, misses the hidden layer and falls to the root.
    tap(50, 50);
    EXPECT_EQ(journal,
              (Journal{"a.began", "a.moved", "a.ended", "a.tap", "root.began", "root.ended", "root.tap"}));
}

TEST_F(LayerChain, EqualPrioritiesAskTheLaterAddedFirst) {
    auto first = addRecordingResponder(root, "first", {0, 0, 100, 100}, 3, &journal);
    auto second = addRecordingResponder(root, "second", {0, 0, 100, 100}, 3, &journal);
    // These two lie away from the tap at (50, 50); they are there to show the sorting by priority
    // above and below the equal pair.
    auto high = addRecordingResponder(root, "high", {500, 500, 10, 10}, 4, &journal);
    auto low = addRecordingResponder(root, "low", {500, 500, 10, 10}, 1, &journal);
    // Highest priority first, and among equals the latest added: 4, then the two 3s with second in
    // front, then 1.
    EXPECT_EQ(root->getTouchResponders(), (std::vector<LayerPtr>{high, second, first, low}));
    run(root);
    tap(50, 50);
    EXPECT_EQ(journal, (Journal{"second.began", "second.ended", "second.tap"}));
}

TEST_F(LayerChain, PrioritiesReSortTheChainOnlyOnceInIt) {
    auto a = Layer::create();
    auto b = Layer::create();
    a->setTouchPriority(7);  // not in a chain yet: nothing to re-sort
    root->addToTouchResponders(b);
    root->addToTouchResponders(a);
    // a brings the 7 it was given outside the chain and so stands before b, which has the default
    // 0.
    EXPECT_EQ(root->getTouchResponders(), (std::vector<LayerPtr>{a, b}));
    // Now b belongs to a chain, so changing its priority has to move it at once from the back to
    // the front.
    b->setTouchPriority(9);
    EXPECT_EQ(root->getTouchResponders(), (std::vector<LayerPtr>{b, a}));
    EXPECT_EQ(b->getTouchPriority(), 9);
    // The link to the chain's owner is weak and must be locked to be used, so a responder does not
    // keep its owner alive.
    EXPECT_EQ(b->touchDispatcher.lock(), root);
    EXPECT_TRUE(b->isTouchEnabled);
}

TEST_F(LayerChain, RemovingAResponderDisablesItAndAddingItAgainPlacesItOnce) {
    auto a = addRecordingResponder(root, "a", {0, 0, 100, 100}, 5, &journal);
    auto b = addRecordingResponder(root, "b", {0, 0, 100, 100}, 6, &journal);
    // a is already in the chain; adding it again must move the one entry rather than make a
    // second, which would get each touch twice.
    root->addToTouchResponders(a);
    EXPECT_EQ(root->getTouchResponders(), (std::vector<LayerPtr>{b, a}));
    root->removeFromTouchResponders(a);
    EXPECT_FALSE(a->isTouchEnabled);
    // Removal also clears the back link, so a later priority change has no old chain to re-sort.
    EXPECT_TRUE(a->touchDispatcher.expired());
    EXPECT_EQ(root->getTouchResponders(), (std::vector<LayerPtr>{b}));
    root->removeAllTouchResponders();
    EXPECT_TRUE(root->touchResponders.empty());
    EXPECT_TRUE(b->isTouchEnabled);  // removing them all keeps their flags
}

TEST_F(LayerChain, ADestroyedResponderDropsOutOfItsChain) {
    auto a = addRecordingResponder(root, "a", {0, 0, 100, 100}, 5, &journal);
    run(root);
    // The parent and the local pointer are the two owners here; once both let go, the chain's
    // entry alone must not keep the layer alive.
    a->removeFromParent();
    a.reset();
    EXPECT_TRUE(root->getTouchResponders().empty());
    tap(50, 50);
    EXPECT_EQ(journal, (Journal{"root.began", "root.ended", "root.tap"}));
}

TEST_F(LayerChain, AResponderDestroyedDuringItsTouchEndsTheTouchQuietly) {
    auto a = addRecordingResponder(root, "a", {0, 0, 100, 100}, 5, &journal);
    run(root);
    down(50, 50);
    a->removeFromParent();
    a.reset();
    up(50, 50);
    tap(50, 50);
    // The root gets an end and a tap without a beginning, because the layer that received the
    // beginning is gone; the complete sequence after it is the next tap.
    EXPECT_EQ(journal,
              (Journal{"a.began", "root.ended", "root.tap", "root.began", "root.ended", "root.tap"}));
}

TEST_F(LayerChain, EventsPassDownNestedChainsToTheDeepestLayerHit) {
    auto panel = addRecordingResponder(root, "panel", {100, 100, 200, 200}, 5, &journal);
    // In panel space the button covers (10, 10)-(60, 60), which is (110, 110)-(160, 160) in the
    // world, so the first tap lands on it and the one at (250, 250) on the panel alone.
    auto button = addRecordingResponder(panel, "button", {10, 10, 50, 50}, 1, &journal);  // in panel space
    run(root);
    tap(120, 120);
    tap(250, 250);
    // The panel passes the first touch on without running its own handlers, so a layer's handlers
    // run just when none of its responders takes the touch.
    EXPECT_EQ(journal, (Journal{"button.began", "button.ended", "button.tap", "panel.began", "panel.ended",
                                "panel.tap"}));
    // Both levels were raised during the first touch, so both must return to their own priority.
    EXPECT_EQ(button->touchPriority, 1);
    EXPECT_EQ(panel->touchPriority, 5);
}

TEST_F(LayerChain, ARefusedBeganLeavesTheChainReadyForTheNextTouch) {
    auto a = addRecordingResponder(root, "a", {0, 0, 100, 100}, 5, &journal);
    // The handler reads this by reference, so the same layer can refuse the first touch and accept
    // the second.
    bool accept = false;
    a->touchBeganHandler = [&](Layer*, float, float) {
        journal.push_back("a.began");
        return accept;
    };
    run(root);
    down(50, 50);
    EXPECT_FALSE(director().isTouchActive());
    // A refusal has to undo what the beginning set up, the raised priority and the marks on both
    // layers, because no end will follow to do it.
    EXPECT_EQ(a->touchPriority, 5);
    EXPECT_FALSE(a->touchHasBegan);
    EXPECT_FALSE(root->touchHasBegan);
    accept = true;
    tap(50, 50);
    EXPECT_EQ(journal, (Journal{"a.began", "a.began", "a.ended", "a.tap"}));
}

TEST_F(LayerChain, AHandlerThatAnswersNothingTakesTheTouch) {
    root->touchBeganHandler = [](Layer*, float, float) { return std::nullopt; };
    run(root);
    down(1, 1);
    EXPECT_TRUE(director().isTouchActive());
}

TEST_F(LayerChain, AnInterceptedTouchIsClosedByTheNextBeganWhichIsRefused) {
    auto a = addRecordingResponder(root, "a", {0, 0, 100, 100}, 5, &journal);
    run(root);
    down(50, 50);
    // A full-screen advertisement took the screen: "ended" never comes.
    Layer::setGlobalTouchIntercepted(true);
    // With the flag up, a new beginning means the old touch was lost: the old one is ended on a,
    // tap included, and the new one is given up for it.
    director().dispatchTouch(TouchPhase::Began, {300, 300}, 1);
    EXPECT_FALSE(director().isTouchActive(1));
    EXPECT_FALSE(Layer::GLOBAL_TOUCH_INTERCEPTED);
    EXPECT_EQ(a->touchPriority, 5);
    EXPECT_FALSE(root->touchHasBegan);
    // The refused beginning cost just that one touch; the next tap at the same point arrives
    // normally.
    tap(300, 300);
    EXPECT_EQ(journal, (Journal{"a.began", "a.ended", "a.tap", "root.began", "root.ended", "root.tap"}));
}

TEST_F(LayerChain, AnyDispatchedEventClearsTheInterceptedFlag) {
    run(root);
    Layer::setGlobalTouchIntercepted(true);
    // With no touch left open there is nothing to close, so this beginning clears the flag and
    // still goes through.
    down(5, 5);
    EXPECT_FALSE(Layer::GLOBAL_TOUCH_INTERCEPTED);
    EXPECT_EQ(journal, (Journal{"root.began"}));
}

TEST_F(LayerChain, OnAndroidInTheBackgroundTouchesAreDiscardedWithALogLine) {
    __G__isAndroid = true;
    __G__isBackground = true;
    run(root);
    down(5, 5);
    // The touch is refused before the chain marks anything, so no half-open touch is waiting when
    // the game returns.
    EXPECT_FALSE(director().isTouchActive());
    EXPECT_FALSE(root->touchHasBegan);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(log().count("++++++ discard touch events when application is in background ++++++"), 1);
    // The background flag stays set; turning off the Android flag alone lets touches through
    // again.
    __G__isAndroid = false;  // elsewhere the background changes nothing
    tap(5, 5);
    EXPECT_EQ(journal, (Journal{"root.began", "root.ended", "root.tap"}));
}

TEST_F(LayerChain, WithoutDispatchingTheRootGetsNoTouches) {
    run(root);
    root->enableTouchDispatching(false);
    tap(5, 5);
    EXPECT_TRUE(journal.empty());
}

TEST_F(LayerChain, ANonSwallowingResponderLetsTheWalkGoOn) {
    auto top = addRecordingResponder(root, "top", {0, 0, 100, 100}, 6, &journal);
    addRecordingResponder(root, "below", {0, 0, 100, 100}, 5, &journal);
    // Without swallowing, the walk goes on to the next responder hit, so one touch is held by two
    // layers at a time.
    top->swallowTouch = false;
    run(root);
    tap(50, 50);
    // Beginnings run down the chain first; at the end each layer finishes with its tap before the
    // next one gets its end.
    EXPECT_EQ(journal,
              (Journal{"top.began", "below.began", "top.ended", "top.tap", "below.ended", "below.tap"}));
}

// --- Leaving the scene ---

TEST_F(LayerChain, LeaveLatchTheFirstRequestWinsAndTheSceneThenRefusesNewTouches) {
    // Hides the fixture's root, whose handlers would write to the other journal; this root has
    // none, so the local journal shows the button's events alone.
    auto root = Layer::create();
    std::vector<std::string> journal;
    LayerPtr button = toolkittest::addRecordingResponder(root, "button", {{0, 0}, {640, 960}}, 10, &journal);
    // Not a responder, just a child of the button, which shows that any layer of the tree can make
    // the request.
    auto inner = Layer::create();
    button->addChild(inner);
    run(root);

    EXPECT_FALSE(Layer::isLeaving(inner.get()));
    down(100, 100);  // a touch in progress when the leave is asked for
    // The request holds for the whole tree, so the later ones from the button and the root find it
    // taken.
    EXPECT_TRUE(Layer::requestLeave(inner.get()));
    EXPECT_FALSE(Layer::requestLeave(button.get())) << "a second request of the same scene";
    EXPECT_FALSE(Layer::requestLeave(root.get()));
    EXPECT_TRUE(Layer::isLeaving(root.get()));
    move(120, 120);  // dropped
    up(120, 120);    // still arrives: the touch unwinds
    tap(100, 100);   // refused
    // The move is missing but the end is there: cutting that off as well would leave the button
    // marked as touched and raised in priority.
    EXPECT_EQ(journal, (std::vector<std::string>{"button.began", "button.ended", "button.tap"}));
    EXPECT_FALSE(button->touchHasBegan);

    // Another scene has a latch of its own.
    auto next = Layer::create();
    // This layer has no parent and shares no ancestor with the first root, so the earlier request
    // does not count against it.
    EXPECT_TRUE(Layer::requestLeave(next.get()));
    EXPECT_FALSE(Layer::requestLeave(nullptr));
}

// An error thrown in a handler abandons that touch (the error guard drops the
// call) but leaves the chain sound: the rest of that touch reaches nobody, and
// the next touch anywhere reaches the layer it lands on.
namespace {

struct ThrowCase {
    const char* name;
    const char* layer;  // "a": a responder in the root's chain; "root": the root's own handlers
    const char* event;  // the handler that throws once
    Journal journal;    // what the failing touch reached
};
// GoogleTest finds this overload by its name and prints a failing case by its label instead of as
// raw bytes.
void PrintTo(const ThrowCase& c, std::ostream* os) {
    *os << c.name;
}

class ErrorInHandler : public LayerChain, public ::testing::WithParamInterface<ThrowCase> {
protected:
    // Records like the other handlers, then throws the first time it runs.
    void throwOnce(const LayerPtr& layer, const std::string& event) {
        // Built from the layer's name, so the root needs its name set before throwOnce is called
        // on it.
        const std::string entry = layer->getName() + "." + event;
        // Copies the entry, because the handler runs long after throwOnce has returned.
        auto fail = [this, entry] {
            journal.push_back(entry);
            // Throws on the first run alone, so the same handler works normally when the later
            // taps reach it; the entry is written before the throw and thus shows the event
            // arrived.
            if (thrown++ == 0) throw engine::Error("the " + entry + " handler broke");
        };
        if (event == "began")
            layer->touchBeganHandler = [fail](Layer*, float, float) {
                // Replaces the handler that the layer had, which is why fail has to write the
                // journal entry itself.
                fail();
                return std::optional<bool>();
            };
        else if (event == "moved")
            layer->touchMovedHandler = [fail](Layer*, float, float) { fail(); };
        else if (event == "ended")
            layer->touchEndedHandler = [fail](Layer*, float, float) { fail(); };
        else
            layer->tapHandler = [fail](Layer*) { fail(); };
    }
    int thrown = 0;
};

// clang-format off
const ThrowCase kThrowCases[] = {
    {"ResponderBegan", "a", "began", {"a.began"}},
    {"ResponderMoved", "a", "moved", {"a.began", "a.moved"}},
    {"ResponderEnded", "a", "ended", {"a.began", "a.moved", "a.moved", "a.ended"}},
    {"ResponderTap", "a", "tap", {"a.began", "a.moved", "a.moved", "a.ended", "a.tap"}},
    {"RootBegan", "root", "began", {"root.began"}},
    {"RootMoved", "root", "moved", {"root.began", "root.moved"}},
    {"RootEnded", "root", "ended", {"root.began", "root.moved", "root.moved", "root.ended"}},
    {"RootTap", "root", "tap", {"root.began", "root.moved", "root.moved", "root.ended", "root.tap"}},
};
// clang-format on

}  // namespace

TEST_P(ErrorInHandler, UnwindsTheTouchAndTheNextTouchReachesTheLayerHit) {
    const ThrowCase& c = GetParam();
    root->setName("root");
    auto a = addRecordingResponder(root, "a", {0, 0, 100, 100}, 5, &journal);
    // With priority 7, b stands before a, so a chain left unsorted or a priority left raised would
    // show in the order checked below.
    auto b = addRecordingResponder(root, "b", {200, 0, 100, 100}, 7, &journal);
    throwOnce(std::string(c.layer) == "a" ? a : root, c.event);
    run(root);

    // a covers x from 0 to 100 and b from 200 to 300, so 150 misses both and lands on the root.
    const float x = std::string(c.layer) == "a" ? 50 : 150;  // on a, or on the root alone
    down(x, 50);
    move(x, 60);
    // A second move after a possible failure in the first: in the "moved" cases the journal ends
    // with one move, while the "ended" and "tap" cases show both.
    move(x, 70);
    up(x, 70);
    EXPECT_EQ(journal, c.journal);
    // The failing handler ran once during this touch, so nothing tried the event again after the
    // error was logged.
    EXPECT_EQ(thrown, 1);
    EXPECT_EQ(log().count("ERROR: the " + std::string(c.layer) + "." + c.event + " handler broke"), 1);
    EXPECT_FALSE(root->touchHasBegan);
    EXPECT_FALSE(a->touchHasBegan);
    // The error skipped the normal end of the touch, so the priority must have been restored while
    // unwinding.
    EXPECT_EQ(a->touchPriority, 5);
    EXPECT_EQ(root->getTouchResponders(), (std::vector<LayerPtr>{b, a}));

    // The rest of the failing touch, should the platform still send it, reaches nobody.
    journal.clear();
    move(x, 80);
    up(x, 80);
    EXPECT_TRUE(journal.empty()) << ::testing::PrintToString(journal);

    // One tap each for b, a and the root, so both the layer that failed and the ones that did not
    // are shown to work afterwards.
    tap(250, 50);
    tap(50, 50);
    tap(150, 50);
    EXPECT_EQ(journal, (Journal{"b.began", "b.ended", "b.tap", "a.began", "a.ended", "a.tap", "root.began",
                                "root.ended", "root.tap"}));
}

// Uses the case label as the test name in place of an index; GoogleTest requires these names to be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Phases, ErrorInHandler, ::testing::ValuesIn(kThrowCases),
                         [](const ::testing::TestParamInfo<ThrowCase>& param) { return param.param.name; });

TEST_F(LayerChain, AResponderTakenOutOfTheChainByItsOwnHandlerGetsNoPriorityFromIt) {
    // Moved into another chain with a priority of its own: that priority stays.
    // Left in no chain at all: it drops its active mark, so that it never
    // comes back as an active responder without a touch.
    run(root);
    auto other = Layer::create();
    root->addChild(other);
    for (bool intoAnother : {true, false}) {
        SCOPED_TRACE(intoAnother);
        auto a = addRecordingResponder(root, "a", {0, 0, 100, 100}, 5, &journal);
        // The handler is stored in the layer itself, so it holds a raw pointer and asks for a
        // shared one when the chain needs it.
        Layer* moved = a.get();
        a->touchEndedHandler = [&, moved](Layer*, float, float) {
            root->removeFromTouchResponders(moved->getSharedLayer());
            if (!intoAnother) return;
            // Set after leaving the root's chain and before joining the other, while the layer is
            // still inside its own end event.
            moved->setTouchPriority(7);
            other->addToTouchResponders(moved->getSharedLayer());
        };
        down(50, 50);
        up(50, 50);
        // The end of the touch must not write the saved 5 over the new 7; without a new chain, the
        // raised maximum has to fall back to 5.
        EXPECT_EQ(a->touchPriority, intoAnother ? 7 : 5);
        EXPECT_TRUE(root->getTouchResponders().empty());
        // Empties the second chain and detaches the layer, so the next round starts with a new
        // responder and no leftovers.
        other->removeAllTouchResponders();
        a->removeFromParent();
    }
}
