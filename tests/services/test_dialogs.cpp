// SPDX-License-Identifier: MIT
// The in-game dialogs: what they show, how buttons answer, and that nothing
// beneath them is touched while one is open.
#include <optional>

#include "ServicesTest.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "services/DialogMark.h"

using servicestest::ServicesTest;

namespace {

// Opens dialogs through Utils, answers them by dispatched touches or by
// DesktopUtils::pressDialogButton, and checks what the scene and the callbacks saw. An answer
// takes two steps: the button closes the dialog at once and the callback runs in the next frame,
// so the tests call frame() before they look at a result. Open dialogs form a stack outside the
// scene's tree, and only the topmost one can be answered. The callbacks write into records or
// counters local to a test, which show a missing answer as well as a repeated one.
const DialogTexts kReset{"Reset", "Are you sure you want to reset and start over?", {"Yes", "Cancel"}};

// What an alert's callback was given. The event stays empty until the first call, so "not
// answered" differs from "answered with an empty text", and the count shows an answer that came
// twice.
struct AlertAnswer {
    std::optional<std::string> event;
    Utils* sender = nullptr;
    int calls = 0;
};

// The callback keeps a reference to the record, not a copy, so the record has to live until the
// callback can no longer run. A second call overwrites event and sender, and only the count tells
// of it.
Utils::AlertCallback recordInto(AlertAnswer& answer) {
    return [&answer](const std::string& event, Utils* sender) {
        answer.event = event;
        answer.sender = sender;
        ++answer.calls;
    };
}

}  // namespace

class DialogTest : public ServicesTest {};

TEST_F(DialogTest, AlertShowsItsTextsAndButtonsAboveTheScene) {
    utils()->startAlertView(kReset, [](const std::string&, Utils*) {});
    ASSERT_TRUE(DesktopUtils::isDialogOpen());
    auto texts = DesktopUtils::openDialogTexts();
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->title, "Reset");
    EXPECT_EQ(texts->message, "Are you sure you want to reset and start over?");
    EXPECT_EQ(DesktopUtils::dialogButtonTexts(), (std::vector<std::string>{"Yes", "Cancel"}));
    // The dialog lives in the director's overlay, not in the scene's tree.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    ASSERT_TRUE(DialogOverlay::current());
    const auto& panel = DialogOverlay::current()->top()->getPanel();
    // Two opposite corners of the panel are converted to world space. If both lie in the visible
    // area, so does the whole upright panel.
    engine::Rect onScreen = engine::Rect{{0, 0}, director().getVisibleSize()};
    engine::Vec2 low = panel->convertToWorldSpace({0, 0});
    engine::Vec2 high =
        panel->convertToWorldSpace({panel->getContentSize().width, panel->getContentSize().height});
    EXPECT_TRUE(onScreen.containsPoint(low) && onScreen.containsPoint(high));
    // On one row, the answer that goes ahead (button 0) stands last and is
    // the narrower: a child tapping the first or the largest button keeps
    // what was made. It carries the tick, the other the cross.
    DialogBox* box = DialogOverlay::current()->top();
    EXPECT_GT(buttonCenter(0).x, buttonCenter(1).x);
    EXPECT_FLOAT_EQ(buttonCenter(0).y, buttonCenter(1).y);
    EXPECT_LT(box->buttonSize(0).width, box->buttonSize(1).width);
    // The cast gives null when a button's picture is of another type, so both marks are asserted
    // before their kind is read.
    auto mark = [box](int i) { return dynamic_cast<DialogMark*>(box->buttonPicture(i)); };
    ASSERT_TRUE(mark(0) && mark(1));
    EXPECT_EQ(mark(0)->getKind(), DialogMarkKind::Tick);
    EXPECT_EQ(mark(1)->getKind(), DialogMarkKind::Cross);
}

TEST_F(DialogTest, AnAlertsGoingAheadAnswerShowsThePictureOfItsAction) {
    // Puts a filled picture into the texture cache under this name, so the dialog can find it
    // without a file on disk.
    engine::TextureCache::getInstance().addImage("home.png",
                                                 engine::Image::createFilled(80, 80, {200, 60, 90, 255}));
    DialogTexts home{"", "Are you sure you want to return to the main menu?", {"Yes", "Cancel"}, "home.png"};
    AlertAnswer answer;
    utils()->startAlertView(home, recordInto(answer));
    // The box is looked at only before the button is pressed, because the press closes the dialog
    // it belongs to.
    DialogBox* box = DialogOverlay::current()->top();
    auto* picture = dynamic_cast<engine::Sprite*>(box->buttonPicture(0));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->getImageFile(), "home.png");
    EXPECT_TRUE(dynamic_cast<DialogMark*>(box->buttonPicture(1)));
    // Answered by its words as before.
    ASSERT_TRUE(DesktopUtils::pressDialogButton("Yes"));
    frame();
    EXPECT_EQ(answer.event, "alertViewYes");
}

// A single button is button 0, the answer that goes ahead, so it gets the same tick as the "Yes"
// of an alert.
TEST_F(DialogTest, AMessagesButtonCarriesTheTick) {
    utils()->messageBox({"Photo Saved!", "Your image was saved.", {"Ok"}}, {});
    auto* mark = dynamic_cast<DialogMark*>(DialogOverlay::current()->top()->buttonPicture(0));
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->getKind(), DialogMarkKind::Tick);
}

// One way of answering an alert: by a touch on the button's middle or by the hook with the
// button's words. The name becomes part of the test's name, so it may hold only letters, digits
// and underscores and must be unique.
struct AlertCase {
    const char* name;
    int button;
    bool byTouch;
    const char* event;
};

class AlertAnswerTest : public ServicesTest, public ::testing::WithParamInterface<AlertCase> {};

// The event follows from the button's position and not from the way it was pressed: button 0 gives
// "alertViewYes" and button 1 "alertViewNo", by touch and by hook alike.
TEST_P(AlertAnswerTest, OnlyTheFirstButtonAnswersYes) {
    const AlertCase& c = GetParam();
    AlertAnswer answer;
    utils()->startAlertView(kReset, recordInto(answer));
    if (c.byTouch)
        tap(buttonCenter(c.button));
    else
        ASSERT_TRUE(DesktopUtils::pressDialogButton(kReset.buttons[static_cast<size_t>(c.button)]));
    // Closed at once; the answer comes at the start of the next frame.
    EXPECT_FALSE(DesktopUtils::isDialogOpen());
    // Still zero, so the callback does not run inside the touch or the hook call itself.
    EXPECT_EQ(answer.calls, 0);
    frame();
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.event, c.event);
    EXPECT_EQ(answer.sender, utils());
    // A second frame shows that the answer was used up by the first and is not delivered again.
    frame();
    EXPECT_EQ(answer.calls, 1);
    EXPECT_TRUE(root->touches.empty()) << "the scene saw a touch meant for the dialog";
}

// Two buttons by two ways of pressing make four runs of the one test.
INSTANTIATE_TEST_SUITE_P(Buttons, AlertAnswerTest,
                         ::testing::Values(AlertCase{"FirstTouched", 0, true, "alertViewYes"},
                                           AlertCase{"SecondTouched", 1, true, "alertViewNo"},
                                           AlertCase{"FirstByHook", 0, false, "alertViewYes"},
                                           AlertCase{"SecondByHook", 1, false, "alertViewNo"}),
                         [](const ::testing::TestParamInfo<AlertCase>& param) { return param.param.name; });

TEST_F(DialogTest, TouchesOutsideTheButtonsAreSwallowedAndKeepItOpen) {
    AlertAnswer answer;
    utils()->startAlertView(kReset, recordInto(answer));
    const engine::Vec2 points[] = {{5, 5}, {320, 480}, {635, 955}};  // corner, panel text, far corner
    for (engine::Vec2 p : points) tap(p);
    frame();
    EXPECT_TRUE(DesktopUtils::isDialogOpen());
    EXPECT_EQ(answer.calls, 0);
    EXPECT_TRUE(root->touches.empty());
    // Once it is closed the scene gets its touches again.
    ASSERT_TRUE(DesktopUtils::pressDialogButton("Cancel"));
    // No frame has run since the press, yet this tap reaches the scene: touches are released when
    // the dialog closes, not when its answer is delivered.
    tap({5, 5});
    EXPECT_EQ(root->touches, (std::vector<std::string>{"began", "ended"}));
}

// A choice needs a touch that both begins and ends on the button. The first touch here begins on
// it and ends 300 units above, the second goes the other way, and neither may count.
TEST_F(DialogTest, ATouchThatLeavesTheButtonChoosesNothing) {
    AlertAnswer answer;
    utils()->startAlertView(kReset, recordInto(answer));
    engine::Vec2 yes = buttonCenter(0);
    director().dispatchTouch(engine::TouchPhase::Began, yes);
    director().dispatchTouch(engine::TouchPhase::Moved, {yes.x, yes.y + 300});
    director().dispatchTouch(engine::TouchPhase::Ended, {yes.x, yes.y + 300});
    // A touch begun beside the buttons does not choose one it ends on either.
    director().dispatchTouch(engine::TouchPhase::Began, {yes.x, yes.y + 300});
    director().dispatchTouch(engine::TouchPhase::Ended, yes);
    frame();
    EXPECT_TRUE(DesktopUtils::isDialogOpen());
    EXPECT_EQ(answer.calls, 0);
}

TEST_F(DialogTest, MessageBoxCallsBackWhenItCloses) {
    int closed = 0;
    utils()->messageBox({"Photo Saved!", "Your image was saved to your Camera Roll!", {"Ok"}},
                        [&] { ++closed; });
    EXPECT_EQ(DesktopUtils::dialogButtonTexts(), (std::vector<std::string>{"Ok"}));
    // A frame without any press must not call back, since the callback belongs to the closing and
    // not to the opening.
    frame();
    EXPECT_EQ(closed, 0);
    tap(buttonCenter(0));
    frame();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(DesktopUtils::isDialogOpen());
}

// An empty button list is replaced by a single "Ok". Without it the dialog would hold back the
// touches with nothing on it to close it.
TEST_F(DialogTest, DialogWithoutButtonsGetsOneToCloseIt) {
    int closed = 0;
    utils()->messageBox({"More Games", "Downloading More Games! Please try again later.", {}},
                        [&] { ++closed; });
    EXPECT_EQ(DesktopUtils::dialogButtonTexts(), (std::vector<std::string>{"Ok"}));
    EXPECT_TRUE(DesktopUtils::pressDialogButton("Ok"));
    frame();
    EXPECT_EQ(closed, 1);
}

// The two taps come with no frame between them: the first closes "Second" at once, so the next one
// already meets "First". Both answers then wait for the same frame and arrive in the order they
// were given, not the order of opening.
TEST_F(DialogTest, StackedDialogsAnswerTopmostFirst) {
    std::vector<std::string> order;
    utils()->messageBox({"First", "", {"One"}}, [&] { order.push_back("first"); });
    utils()->messageBox({"Second", "", {"Two"}}, [&] { order.push_back("second"); });
    EXPECT_EQ(DesktopUtils::openDialogTexts()->title, "Second");
    EXPECT_FALSE(DesktopUtils::pressDialogButton("One")) << "only the topmost dialog answers";
    tap(buttonCenter(0));
    EXPECT_EQ(DesktopUtils::openDialogTexts()->title, "First");
    tap(buttonCenter(0));
    frame();
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
}

TEST_F(DialogTest, HookRefusesTextsTheDialogDoesNotHave) {
    AlertAnswer answer;
    EXPECT_FALSE(DesktopUtils::pressDialogButton("Yes")) << "no dialog open";
    utils()->startAlertView(kReset, recordInto(answer));
    // The hook compares the whole text and minds the case, so "yes" does not press "Yes". An empty
    // text matches no button here either.
    EXPECT_FALSE(DesktopUtils::pressDialogButton("yes"));
    EXPECT_FALSE(DesktopUtils::pressDialogButton(""));
    frame();
    EXPECT_TRUE(DesktopUtils::isDialogOpen());
    EXPECT_EQ(answer.calls, 0);
}

TEST_F(DialogTest, AnswerArrivesWhileTheGameIsPaused) {
    AlertAnswer answer;
    utils()->pauseGame();
    utils()->startAlertView(kReset, recordInto(answer));
    tap(buttonCenter(0));
    // The game is still paused in this frame, so the answer has to come by a way that the pause
    // does not hold up. Otherwise a question asked during a pause would never be answered.
    frame();
    EXPECT_EQ(answer.event, "alertViewYes");
    utils()->resumeGame();
}

// The dialog outlives the Utils instance that opened it. Its answer still arrives, but with a null
// sender in place of a pointer to an object that is gone, so a callback has to check the sender
// before using it.
TEST_F(DialogTest, SenderIsGoneWhenTheBridgeWasReplaced) {
    AlertAnswer answer;
    utils()->startAlertView(kReset, recordInto(answer));
    DesktopUtils::install();  // drops the shared instance that asked
    ASSERT_TRUE(DesktopUtils::pressDialogButton("Yes"));
    frame();
    EXPECT_EQ(answer.event, "alertViewYes");
    EXPECT_EQ(answer.sender, nullptr);
}

TEST_F(DialogTest, ManyButtonsAreStackedAndEachAnswers) {
    DialogTexts texts{"Pick", "Which one?", {"A rather long first choice", "Second", "Third", "Fourth"}};
    for (int chosen = 0; chosen < 4; ++chosen) {
        // An answer closes the dialog, so each round opens a new one with a new record. The
        // frame() below delivers the answer before this record goes out of scope.
        AlertAnswer answer;
        utils()->startAlertView(texts, recordInto(answer));
        // Stacked top down, the going-ahead answer at the bottom.
        EXPECT_GT(buttonCenter(1).y, buttonCenter(2).y);
        // World y grows upwards, so the three comparisons together give the order 1, 2, 3, 0 from
        // top to bottom.
        EXPECT_GT(buttonCenter(2).y, buttonCenter(3).y);
        EXPECT_GT(buttonCenter(3).y, buttonCenter(0).y);
        tap(buttonCenter(chosen));
        frame();
        EXPECT_EQ(answer.event, chosen == 0 ? "alertViewYes" : "alertViewNo") << chosen;
    }
}

TEST_F(DialogTest, PanelIsDrawnOverTheScene) {
    auto red = engine::LayerColor::create({255, 0, 0, 255});
    root->addChild(red);
    utils()->messageBox({"Hello", "A message", {"Ok"}}, [] {});
    director().composeFrame();
    const engine::Image& shot = director().getCanvas().getFrame();
    // Far corner: the red scene under the dark backdrop; middle: the pale panel.
    engine::Color4B corner = shot.colorAt(2, 2);
    // The scene's red is 255. A value between 100 and 200 means the backdrop dims it without
    // hiding it: undimmed it would be above the range, under an opaque dark cover below it.
    EXPECT_GT(corner.r, 100);
    EXPECT_LT(corner.r, 200);
    EXPECT_LT(corner.g, 30);
    engine::Vec2 c = DialogOverlay::current()->top()->getPanel()->convertToWorldSpace({20, 20});
    // World y counts up from the bottom and image rows count down from the top, so y is turned
    // round against the height of 960: world y 300 is read at row 660.
    engine::Color4B panel = shot.colorAt(static_cast<int>(c.x), static_cast<int>(960 - c.y));
    // Green and blue tell the panel from the scene, because pure red has neither.
    EXPECT_GT(panel.g, 230);
    EXPECT_GT(panel.b, 230);
}

TEST_F(DialogTest, DialogOfASceneThatLeftClosesWithoutAnswer) {
    AlertAnswer answer;
    utils()->startAlertView(kReset, recordInto(answer));
    engine::LogCapture log;
    // The test's own references go first. While it held them, the old scene would live on after
    // being replaced.
    scene.reset();
    root.reset();
    director().replaceScene(engine::Scene::create());
    frame();
    EXPECT_FALSE(DesktopUtils::isDialogOpen());
    // One more frame gives an answer queued by the closing time to arrive, so a count of zero
    // means that none was sent.
    frame();
    EXPECT_EQ(answer.calls, 0);
    EXPECT_TRUE(log.contains("Utils: dialog \"Reset\" closed without an answer: its scene has left"));
    // A dialog of the new scene answers as usual.
    utils()->startAlertView(kReset, recordInto(answer));
    ASSERT_TRUE(DesktopUtils::pressDialogButton("Yes"));
    frame();
    EXPECT_EQ(answer.event, "alertViewYes");
}

TEST_F(DialogTest, DialogOfAPausedSceneBelowAnotherStillAnswers) {
    int closed = 0;
    utils()->messageBox({"Hello", "", {"Ok"}}, [&] { ++closed; });
    // Pushing, unlike replacing, keeps the asking scene below the new one. Its dialog therefore
    // stays open and can still be answered.
    director().pushScene(engine::Scene::create());
    frame();
    ASSERT_TRUE(DesktopUtils::pressDialogButton("Ok"));
    frame();
    EXPECT_EQ(closed, 1);
}
