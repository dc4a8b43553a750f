// SPDX-License-Identifier: MIT
// MenuLayer: placement of the column, the row and the fixed buttons, folding
// out and in, the click intervals, the menu operations and their ways out
// through the leave latch and the routes.
#include <gtest/gtest.h>

#include <algorithm>

#include "ToolkitTest.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "engine/TextureCache.h"
#include "env/routes.h"
#include "toolkit/ButtonLayer.h"
#include "toolkit/MenuLayer.h"

using engine::Size;
using engine::Vec2;
using toolkittest::ToolkitTest;

namespace {

constexpr float kW = 640, kH = 960;  // the visible area of the fixture

// Each test builds its menu inside root, over a recording layer that covers the screen. Taps the
// menu lets through end up in the journal, while scene changes are recorded through the route
// slots instead of being carried out. A test can therefore tell who got a tap and where the menu
// wanted to go.
class MenuLayerTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // The sizes matter: the expected positions in the placement test are worked out from 60 x
        // 60 for the menu and map buttons, 50 x 40 for the column and row, and 80 x 30 for More
        // Games.
        addImage("m.png", 60, 60);
        addImage("m-sel.png", 60, 60);
        addImage("b.png", 50, 40);
        addImage("b-sel.png", 50, 40);
        addImage("more.png", 80, 30);
        // The first pair is the menu button's distance from the left and top edges, the second the
        // map button's distance from the right and top edges. The sound is used by buttons that
        // name none. The values differ so that a mix-up would show in the positions.
        MenuLayer::classDefaults = {{9, 11}, {4, 14}, "click.mp3"};
        routes::Slots& s = routes::slots();
        // Stores the request without building the scene, so a test can check the preload list
        // first and then call the factory itself.
        s.changeScene = [this](const config_preload::PreloadList& list, routes::SceneFactory create) {
            changes.push_back({list, std::move(create)});
        };
        s.createMap = [this] {
            ++mapsCreated;
            return engine::Scene::create();
        };
        root = Layer::create();
        // Lies beneath the menu, which joins the chain with priority 5, so it records just the
        // taps the menu does not take.
        below = toolkittest::addRecordingResponder(root, "below", {0, 0, kW, kH}, 0, &journal);
    }
    static void addImage(const std::string& key, int w, int h) {
        engine::TextureCache::getInstance().addImage(key,
                                                     engine::Image::createFilled(w, h, {10, 20, 30, 255}));
    }
    /// A menu with menu and map buttons, a column of sound, reset, photo and
    /// More Games (fixed), and home in the row; in the root's chain above `below`.
    MenuLayerPtr addMenu(const MenuLayer::Attributes& attributes = {}) {
        // The order of these calls is the order in the column, so changing it moves the buttons
        // that the placement test expects.
        auto menu = MenuLayer::create(attributes);
        menu->addMetaButton(MenuLayer::typeMenu, "m.png", "m-sel.png", "toggle.mp3", false);
        menu->addMetaButton(MenuLayer::typeMap, "m.png", {}, "arrow.mp3", false);
        menu->addVButton(MenuLayer::typeSound, "b.png", "b-sel.png", "", false);
        menu->addVButton(MenuLayer::typeReset, "b.png");
        menu->addVButton(MenuLayer::typeCamera, "b.png", {}, "camera.mp3");
        // This button has no image of its own; it comes from the createMoreGamesButton route. A
        // test that wants it must set that slot before calling addMenu, otherwise the column has
        // three buttons.
        menu->addVButton(MenuLayer::typeMorePage, {}, {}, "", false, true);
        menu->addHButton(MenuLayer::typeHome, "b.png");
        root->addChild(menu);
        menu->setTouchPriority(5);
        // Being a child is not enough to receive touches; the menu must also join the chain of
        // root.
        root->addToTouchResponders(menu);
        return menu;
    }
    /// The world centre of the button of `kind` where it stands now.
    static Vec2 at(const MenuLayerPtr& menu, int kind) { return menu->getButton(kind)->getPosition(); }
    void tapAt(Vec2 p) { tap(p.x, p.y); }
    // Counts 60 frames to the second. Adding 0.5 before the cast rounds to the nearest frame, so
    // 0.35 s gives 21 frames even if the float product falls just short of 21.
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
    // The journal is not cleared between steps, so this is a running total for the test.
    int belowTaps() const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), "below.tap"));
    }

    struct Change {
        config_preload::PreloadList list;
        routes::SceneFactory create;
    };
    std::vector<Change> changes;
    int mapsCreated = 0;
    LayerPtr root;
    LayerPtr below;
    std::vector<std::string> journal;
};

/// The centre of a w x h button whose top-left corner is at (left, top from the top edge).
Vec2 centreOf(float left, float top, float w, float h) {
    // The engine's y axis points up, so distances from the top are subtracted from the height. For
    // (9, 11, 60, 60) the centre is x = 9 + 30 = 39 and y = 960 - 11 - 30 = 919.
    return {left + w / 2, kH - top - h / 2};
}

}  // namespace

TEST_F(MenuLayerTest, ButtonsArePlacedByTheirListsAndFixedFlags) {
    // More Games: a button of its own size, measured by the previous one of its list.
    __G__isMoreGamesEnabled = true;
    routes::slots().createMoreGamesButton = [](std::optional<bool>) {
        return ButtonLayer::create("more.png");
    };
    auto menu = addMenu();
    // The lists keep the order of adding. The menu and map buttons appear in neither, since they
    // are placed on their own.
    EXPECT_EQ(menu->vButtonTags, (std::vector<int>{13, 14, 15, 17}));
    EXPECT_EQ(menu->hButtonTags, (std::vector<int>{19}));
    EXPECT_EQ(menu->vFixedButtons, 1);
    EXPECT_EQ(menu->hFixedButtons, 0);
    EXPECT_TRUE(menu->touchThroughTransparent);

    struct Case {
        int kind;
        Vec2 close, expand;
        int z;
        bool touchable;
    };
    const Vec2 menuPlace = centreOf(9, 11, 60, 60);
    // One step down the column is 49: the 40 of b.png plus a gap of 9. More Games also moves by 49
    // although it is 30 high, because the button before it sets the step. In the row the step is
    // 50 + 9 = 59. Buttons that fold away get z -1, -2, -3, which puts them behind the menu
    // button, while those that stay visible get 1.
    const Case cases[] = {
        {MenuLayer::typeMenu, menuPlace, menuPlace, 1, true},
        {MenuLayer::typeMap, {kW - 4 - 30, kH - 14 - 30}, {kW - 4 - 30, kH - 14 - 30}, 1, true},
        {MenuLayer::typeSound, centreOf(9, 11, 50, 40), centreOf(9, 11 + 1 * 49, 50, 40), -1, false},
        {MenuLayer::typeReset, centreOf(9, 11, 50, 40), centreOf(9, 11 + 2 * 49, 50, 40), -2, false},
        {MenuLayer::typeCamera, centreOf(9, 11, 50, 40), centreOf(9, 11 + 3 * 49, 50, 40), -3, false},
        // fixed: directly below the menu button folded in, fourth of the column folded out
        {MenuLayer::typeMorePage, centreOf(9, 11 + 49, 80, 30), centreOf(9, 11 + 4 * 49, 80, 30), 1, true},
        {MenuLayer::typeHome, centreOf(9, 11, 50, 40), centreOf(9 + 59, 11, 50, 40), -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto button = menu->getButton(c.kind);
        ASSERT_TRUE(button);
        const MenuLayer::ButtonInfo* info = menu->getButtonInfo(c.kind);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->closePosition, c.close);
        EXPECT_EQ(info->expandPosition, c.expand);
        EXPECT_EQ(button->getPosition(), c.close);
        EXPECT_EQ(button->getLocalZOrder(), c.z);
        EXPECT_EQ(button->getTag(), c.kind);
        EXPECT_EQ(button->touchPriority, 1);
        EXPECT_EQ(button->isTouchEnabled, c.touchable);
    }
    auto sound = std::dynamic_pointer_cast<ButtonLayer>(menu->getButton(MenuLayer::typeSound));
    EXPECT_EQ(sound->touchSound, "click.mp3");  // the menu's default
    EXPECT_EQ(std::dynamic_pointer_cast<ButtonLayer>(menu->getButton(MenuLayer::typeCamera))->touchSound,
              "camera.mp3");
    // Later tests rely on these intervals: a wait of 0.65 s outlasts the menu button's 0.6, and
    // 0.55 s the sound button's 0.5. Reset has none.
    EXPECT_FLOAT_EQ(sound->minClickInterval, 0.5f);
    EXPECT_FLOAT_EQ(
        std::dynamic_pointer_cast<ButtonLayer>(menu->getButton(MenuLayer::typeMenu))->minClickInterval, 0.6f);
    EXPECT_FLOAT_EQ(
        std::dynamic_pointer_cast<ButtonLayer>(menu->getButton(MenuLayer::typeReset))->minClickInterval,
        0.0f);
}

TEST_F(MenuLayerTest, EachAdderTakesOnlyItsKinds) {
    auto menu = MenuLayer::create();
    struct Case {
        const char* adder;
        int kind;
        bool added;
    };
    // The kinds refused by one adder and taken by another show that the split is by kind: 13 goes
    // into the column, 19 into the row, and 12 and 20 are accepted as meta buttons.
    const Case cases[] = {
        {"v", 10, false}, {"v", 11, false}, {"v", 12, false},   {"v", 20, false},    {"v", 18, false},
        {"h", 10, false}, {"h", 12, false}, {"h", 20, false},   {"meta", 13, false}, {"meta", 19, false},
        {"v", 13, true},  {"h", 19, true},  {"meta", 12, true}, {"meta", 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.adder) + " " + std::to_string(c.kind));
        LayerPtr b = std::string(c.adder) == "v"   ? menu->addVButton(c.kind, "b.png")
                     : std::string(c.adder) == "h" ? menu->addHButton(c.kind, "b.png")
                                                   : menu->addMetaButton(c.kind, "b.png");
        EXPECT_EQ(b != nullptr, c.added);
    }
    // Without a More Games maker its place stays empty, and nothing throws.
    EXPECT_EQ(menu->addVButton(MenuLayer::typeMorePage, {}), nullptr);
    // Refused kinds leave no entry behind, so the list holds just the one column button that was
    // really added.
    EXPECT_EQ(menu->vButtonTags, (std::vector<int>{13}));
}

TEST_F(MenuLayerTest, FoldingOutMakesEachButtonTouchableOnArrivalFoldingInAtOnceNot) {
    auto menu = addMenu();
    run(root);
    tapAt(at(menu, MenuLayer::typeMenu));
    auto menuButton = std::dynamic_pointer_cast<ButtonLayer>(menu->getButton(MenuLayer::typeMenu));
    EXPECT_TRUE(menu->isExpanded);
    EXPECT_EQ(menuButton->getState(), "selected");
    // A quarter of a second falls in the middle of the movement; together with the next wait, 0.55
    // s have passed and every button has arrived.
    seconds(0.25f);
    EXPECT_FALSE(menu->getButton(MenuLayer::typeSound)->isTouchEnabled);  // still moving
    seconds(0.3f);
    // 17 is not in this list because the test sets no maker for More Games.
    for (int kind : {13, 14, 15, 19}) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(menu->getButton(kind)->isTouchEnabled);
        EXPECT_EQ(at(menu, kind), menu->getButtonInfo(kind)->expandPosition);
    }

    // The flags must drop within the call itself, before any frame runs, so that a button sliding
    // back cannot be tapped. The positions and the menu button's state follow later.
    menu->closeMenu(true);
    EXPECT_FALSE(menu->isExpanded);
    for (int kind : {13, 14, 15, 19}) EXPECT_FALSE(menu->getButton(kind)->isTouchEnabled);
    seconds(0.25f);
    EXPECT_EQ(menuButton->getState(), "selected");  // "normal" comes when the fold has ended
    seconds(0.3f);
    EXPECT_EQ(menuButton->getState(), "normal");
    for (int kind : {13, 14, 15, 19}) EXPECT_EQ(at(menu, kind), menu->getButtonInfo(kind)->closePosition);
}

TEST_F(MenuLayerTest, ASecondTapOnTheMenuButtonWithinItsLockFallsThrough) {
    auto menu = addMenu();
    run(root);
    const Vec2 p = at(menu, MenuLayer::typeMenu);
    tapAt(p);
    EXPECT_TRUE(menu->isExpanded);
    struct Step {
        float after;  // seconds since the previous tap
        bool expandedAfter;
        int belowTaps;
    };
    // within 0.6 s the tap reaches the layer beneath; after it the menu answers again
    const Step steps[] = {{0.3f, true, 1}, {0.35f, false, 1}, {0.1f, false, 2}};
    // The lock counts from the last tap the menu took. The second step comes 0.3 + 0.35 = 0.65 s
    // after the opening tap and is answered, so the tap that fell through at 0.3 s did not restart
    // the lock. That answer starts a new one, which is why the tap 0.1 s later falls through
    // again.
    for (const Step& s : steps) {
        seconds(s.after);
        tapAt(p);
        EXPECT_EQ(menu->isExpanded, s.expandedAfter);
        EXPECT_EQ(belowTaps(), s.belowTaps);
    }
}

TEST_F(MenuLayerTest, WhileFoldedInTheColumnsSpotReachesTheLayersBeneath) {
    auto menu = addMenu();
    run(root);
    // Taps the places where the buttons would stand if folded out. The menu is transparent there
    // and lets all four taps pass.
    for (int kind : {13, 14, 15, 19}) tapAt(menu->getButtonInfo(kind)->expandPosition);
    EXPECT_EQ(belowTaps(), 4);
    EXPECT_FALSE(__G__isSoundMute);
    EXPECT_FALSE(menu->isExpanded);
}

TEST_F(MenuLayerTest, TheSoundButtonLeavesTheMenuOpenAndAnswersAgainAfterItsInterval) {
    auto menu = addMenu();
    run(root);
    tapAt(at(menu, MenuLayer::typeMenu));
    // Long enough for the sound button to arrive and become touchable.
    seconds(0.65f);
    auto sound = std::dynamic_pointer_cast<ButtonLayer>(menu->getButton(MenuLayer::typeSound));
    tapAt(at(menu, MenuLayer::typeSound));
    EXPECT_TRUE(__G__isSoundMute);
    EXPECT_EQ(sound->getState(), "selected");
    EXPECT_TRUE(menu->isExpanded);
    seconds(0.25f);
    tapAt(at(menu, MenuLayer::typeSound));  // within 0.5 s: beneath
    EXPECT_TRUE(__G__isSoundMute);
    EXPECT_EQ(belowTaps(), 1);
    // Now 0.55 s have passed since the tap that muted, so the interval of 0.5 s is over and the
    // button switches the sound back on.
    seconds(0.3f);
    tapAt(at(menu, MenuLayer::typeSound));
    EXPECT_FALSE(__G__isSoundMute);
    EXPECT_EQ(sound->getState(), "normal");

    // A button added while the sound is muted must start out selected, without any tap to set its
    // state.
    __G__soundMute(true);
    auto another = MenuLayer::create();
    auto newSound = std::dynamic_pointer_cast<ButtonLayer>(
        another->addVButton(MenuLayer::typeSound, "b.png", "b-sel.png", "", false));
    EXPECT_EQ(newSound->getState(), "selected");
}

// A column button folded in during its click interval stays untouchable when
// the interval ends: the next tap on the menu button folds the menu out
// instead of reaching the sound button that lies under it.
TEST_F(MenuLayerTest, AMenuButtonsIntervalEndsInWhatTheMenuAllows) {
    auto menu = addMenu();
    run(root);
    // Folded in, the sound button is centred at (34, 929) and covers x 9 to 59 and y 909 to 949.
    // The menu button's centre, (39, 919), lies inside that, so a sound button left touchable
    // could compete for this tap.
    const Vec2 menuPlace = at(menu, MenuLayer::typeMenu);
    tapAt(menuPlace);
    seconds(0.65f);
    tapAt(at(menu, MenuLayer::typeSound));  // muted; its interval runs for 0.5 s
    ASSERT_TRUE(__G__isSoundMute);
    tapAt(menuPlace);  // folds in during the sound button's interval
    EXPECT_FALSE(menu->isExpanded);
    // Outlasts both the rest of the sound button's interval and the menu button's new lock of 0.6
    // s.
    seconds(0.7f);
    EXPECT_FALSE(menu->getButton(MenuLayer::typeSound)->isTouchEnabled);
    EXPECT_TRUE(menu->getButton(MenuLayer::typeMenu)->isTouchEnabled);  // fixed
    tapAt(menuPlace);
    EXPECT_TRUE(menu->isExpanded);
    // Still muted, so the last tap went to the menu button alone.
    EXPECT_TRUE(__G__isSoundMute);
}

TEST_F(MenuLayerTest, AFoldStopsWhatTheEarlierFoldStillHadPending) {
    auto menu = addMenu();
    run(root);
    auto menuButton = std::dynamic_pointer_cast<ButtonLayer>(menu->getButton(MenuLayer::typeMenu));
    // Out, then in before the buttons arrived: no late arrival makes them touchable.
    menu->expandMenu(true);
    // The test calls expandMenu and closeMenu directly, because the menu button's lock would
    // refuse taps this close together.
    seconds(0.1f);
    menu->closeMenu(true);
    // Longer than the whole fold-out, so an arrival that had not been cancelled would have fired
    // by now and left a hidden button touchable.
    seconds(0.7f);
    for (int kind : {13, 14, 15, 19}) {
        EXPECT_FALSE(menu->getButton(kind)->isTouchEnabled);
        EXPECT_EQ(at(menu, kind), menu->getButtonInfo(kind)->closePosition);
    }
    // In, then out again: the fold-in's late "normal" does not mark the open menu closed.
    menu->expandMenu(true);
    seconds(0.65f);
    menu->closeMenu(true);
    // The fold-in is still running here, with its change to "normal" pending. Folding out must
    // cancel it, or the button would show a closed menu while the column is open.
    seconds(0.1f);
    menu->expandMenu(true);
    seconds(0.65f);
    EXPECT_TRUE(menu->isExpanded);
    EXPECT_EQ(menuButton->getState(), "selected");
    for (int kind : {13, 14, 15, 19}) {
        EXPECT_TRUE(menu->getButton(kind)->isTouchEnabled);
        EXPECT_EQ(at(menu, kind), menu->getButtonInfo(kind)->expandPosition);
    }
}

TEST_F(MenuLayerTest, TheHomeQuestionIsActedOnAFifthOfASecondAfterItsAnswer) {
    struct Case {
        const char* answer;
        int depth;
        bool leaves;
        int stackAfter;  // of three scenes
    };
    // A depth of 3 removes two of the three scenes and leaves one, while 1, 0 and -2 remove none.
    // The "No" case also has depth 3, so its full stack shows that the answer decides, not the
    // depth.
    const Case cases[] = {
        {"alertViewNo", 3, false, 3}, {"alertViewYes", 1, true, 3},  {"alertViewYes", 3, true, 1},
        {"alertViewYes", 0, true, 3}, {"alertViewYes", -2, true, 3},
    };
    // Stays at the bottom of the stack for all cases; each round pushes two more scenes to make
    // three.
    director().runWithScene(engine::Scene::create());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.answer) + " depth " + std::to_string(c.depth));
        changes.clear();
        utils().alerts.clear();
        director().pushScene(engine::Scene::create());
        auto scene = engine::Scene::create();
        auto sceneRoot = Layer::create();
        scene->addChild(sceneRoot);
        int homes = 0;
        auto menu = MenuLayer::create([&](MenuLayer& m) {
            m.sceneStackDepth = c.depth;
            m.homeSceneCreateFunc = [&homes] {
                ++homes;
                return engine::Scene::create();
            };
        });
        sceneRoot->addChild(menu);
        director().pushScene(scene);
        frames(1);
        ASSERT_EQ(director().getSceneStackSize(), 3);

        menu->onHome();
        ASSERT_EQ(utils().alerts.size(), 1u);
        const DialogTexts& texts = utils().alerts[0].texts;
        EXPECT_EQ(texts.title, "");
        EXPECT_EQ(texts.message,
                  "Are you sure you want to return to the main menu? Your current progress will be lost.");
        EXPECT_EQ(texts.buttons, (std::vector<std::string>{"Yes", "Cancel"}));
        // Plays the user's answer. The alert was just recorded, so nothing happens until its
        // callback is called.
        utils().alerts[0].callback(c.answer, nullptr);
        // Still short of the 0.2 s delay; the next wait brings the total to 0.25 s, just past it.
        seconds(0.15f);
        EXPECT_TRUE(changes.empty());
        seconds(0.1f);
        EXPECT_EQ(changes.size(), c.leaves ? 1u : 0u);
        EXPECT_EQ(Layer::isLeaving(menu.get()), c.leaves);
        EXPECT_EQ(director().getSceneStackSize(), c.stackAfter);
        if (c.leaves) {
            EXPECT_TRUE(changes[0].list.images.empty() && changes[0].list.sounds.empty());
            // The factory passed to changeScene leads to homeSceneCreateFunc. A count of exactly
            // one also shows that the menu did not build the scene by itself beforehand.
            changes[0].create();
            EXPECT_EQ(homes, 1);
        }
        // The stack holds one or three scenes here, depending on the case. Popping all but one
        // returns to the bottom scene for the next round.
        director().popScenes(director().getSceneStackSize() - 1);
        frames(1);
    }
}

TEST_F(MenuLayerTest, WaysOutGoThroughTheLoadingSceneOnceAndOnlyWithSomewhereToGo) {
    auto menu = addMenu();
    run(root);
    int nexts = 0;
    menu->onForward();  // nowhere to go: stays, and the scene may still leave
    menu->onBackward();
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(Layer::isLeaving(menu.get()));

    menu->onMap();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].list.images, config_preload::map.images);
    changes[0].create();
    EXPECT_EQ(mapsCreated, 1);
    // The menu started the change, yet root reports leaving too, so the latch reaches beyond the
    // layer that set it.
    EXPECT_TRUE(Layer::isLeaving(root.get()));

    // Forward now has a target, so if nothing is recorded below, it is the latch that held it
    // back.
    menu->nextSceneCreateFunc = [&nexts] {
        ++nexts;
        return engine::Scene::create();
    };
    menu->onForward();  // the scene is already leaving
    menu->onMap();
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(MenuLayerTest, ButtonsWithoutTheirTargetOnlyFoldTheMenuIn) {
    auto menu = addMenu();
    run(root);
    // The menu has neither a homeSceneCreateFunc nor a screenshotLayer. Both buttons must still
    // take the tap and fold the menu in, without asking a question, passing the tap on or logging
    // a complaint.
    for (int kind : {MenuLayer::typeHome, MenuLayer::typeCamera}) {
        SCOPED_TRACE(kind);
        menu->expandMenu(true);
        // The buttons become touchable on arrival, so a tap any earlier would miss them.
        seconds(0.55f);
        tapAt(at(menu, kind));
        EXPECT_FALSE(menu->isExpanded);
        EXPECT_TRUE(utils().alerts.empty());
        EXPECT_EQ(belowTaps(), 0);
        seconds(0.55f);
    }
    EXPECT_EQ(log().countPrefix("MenuLayer:"), 0);
}

TEST_F(MenuLayerTest, PopupsGoToThePresenterOverTheMenusParent) {
    auto menu = addMenu([this](MenuLayer& m) {
        m.screenshotLayer = root;
        m.needHideBannerAdOnPopup = false;
    });
    run(root);

    struct Shown {
        engine::Node* parent;
        std::optional<bool> hide;
    };
    std::vector<Shown> shown;
    std::vector<std::string> built;
    routes::Slots& s = routes::slots();
    // Records the call and never runs the builder, which is why the builders below can return an
    // empty node.
    s.showPopup = [&](routes::PopupBuilder, engine::Node* parent, std::optional<bool> hide) {
        shown.push_back({parent, hide});
    };
    s.rateUsPopup = [&] {
        built.push_back("rate us");
        return routes::PopupBuilder([](routes::Dismiss) { return routes::NodePtr(); });
    };
    s.saveImagePopup = [&](std::shared_ptr<engine::RenderTexture> picture) {
        // The width stands for the picture: 640 matches the visible width, so the whole width was
        // captured, and 0 would mean that no picture came.
        built.push_back("save image " + std::to_string(picture ? picture->getPixelWidth() : 0));
        return routes::PopupBuilder([](routes::Dismiss) { return routes::NodePtr(); });
    };
    menu->onRateUs();
    menu->onScreenshot();
    menu->screenshotLayer.reset();
    menu->onScreenshot();  // nothing to capture
    // The second onScreenshot adds nothing, because without a layer to capture the save popup is
    // not even built.
    EXPECT_EQ(built, (std::vector<std::string>{"rate us", "save image 640"}));
    ASSERT_EQ(shown.size(), 2u);
    for (const Shown& sh : shown) {
        // The popup goes over the menu's parent, not the menu. The menu's banner setting arrives
        // as an explicit false, distinct from an empty optional.
        EXPECT_EQ(sh.parent, root.get());
        EXPECT_EQ(sh.hide, std::optional<bool>(false));
    }
}
