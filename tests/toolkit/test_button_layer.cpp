// SPDX-License-Identifier: MIT
// ButtonLayer: states with images, the press bounce and click, touch sounds,
// dimming and the minimum click interval.
#include <gtest/gtest.h>

#include "ToolkitTest.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "toolkit/ButtonLayer.h"

using engine::Size;
using engine::Vec2;
using toolkittest::ToolkitTest;

namespace {

// The four test images all differ in size, so a button's content size alone tells which image it
// took it from.
class ButtonLayerTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        addImage("normal.png", 100, 50);
        addImage("selected.png", 120, 60);
        addImage("disabled.png", 80, 40);
        addImage("pickup.png", 200, 100);
        root = Layer::create();
    }
    static void addImage(const std::string& key, int w, int h) {
        // Puts a solid, opaque image of the given size into the shared texture cache under the
        // key, so that a button can name it like a file.
        engine::TextureCache::getInstance().addImage(key,
                                                     engine::Image::createFilled(w, h, {10, 20, 30, 255}));
    }
    /// A button at (200, 200) in the root's chain, with a click counter.
    ButtonLayerPtr addButton(const ImageSource& normal = "normal.png", const ImageSource& selected = {}) {
        auto button = ButtonLayer::create(normal, selected);
        button->setPosition(200, 200);
        // Stores the frame number instead of a bare count, so a test can check both how often and
        // exactly when the click came.
        button->clickHandler = [this](ButtonLayer*) { clicks.push_back(director().getTotalFrames()); };
        root->addChild(button);
        // The priority is set before the button joins the chain, and joining is also what makes it
        // touchable.
        button->setTouchPriority(1);
        root->addToTouchResponders(button);
        return button;
    }
    LayerPtr root;
    std::vector<uint64_t> clicks;  // the frame of each click
};

std::string fileOf(const engine::NodePtr& node) {
    // A missing sprite gives an empty name, so a failed lookup shows up as a mismatch instead of a
    // null dereference.
    return node ? node->getImageFile() : "";
}

}  // namespace

TEST_F(ButtonLayerTest, CreateGivesEachStateItsImageAndShowsNormal) {
    auto button = ButtonLayer::create("normal.png", "selected.png", "disabled.png");
    EXPECT_EQ(button->_states, (std::set<std::string>{"normal", "selected", "disabled"}));
    EXPECT_EQ(button->getState(), "normal");
    EXPECT_EQ(button->getContentSize(), (Size{100, 50}));
    EXPECT_EQ(button->getSprite(), button->normalSprite());
    EXPECT_TRUE(button->normalSprite()->isVisible());
    EXPECT_FALSE(button->selectedSprite()->isVisible());
    EXPECT_FALSE(button->disabledSprite()->isVisible());
    // Half of 120x60 is (60, 30); centring on the 100x50 content shown at this moment would have
    // given (50, 25).
    EXPECT_EQ(button->selectedSprite()->getPosition(), (Vec2{60, 30}));  // centred on its own size

    auto empty = ButtonLayer::create();
    EXPECT_TRUE(empty->_states.empty());
    EXPECT_EQ(empty->getState(), "");

    // An empty source adds no state at all, so the set holds just the one that has an image.
    auto onlySelected = ButtonLayer::create({}, "selected.png");
    EXPECT_EQ(onlySelected->_states, (std::set<std::string>{"selected"}));
}

TEST_F(ButtonLayerTest, ShowingAStateSwapsTheImageAndTheHitBoxButNotThePosition) {
    auto button = addButton("normal.png", "selected.png");
    button->setState("selected");
    EXPECT_EQ(button->getState(), "selected");
    EXPECT_TRUE(button->selectedSprite()->isVisible());
    EXPECT_FALSE(button->normalSprite()->isVisible());
    EXPECT_EQ(button->getContentSize(), (Size{120, 60}));
    EXPECT_EQ(button->selectedSprite()->getPosition(), (Vec2{60, 30}));
    EXPECT_EQ(button->getPosition(), (Vec2{200, 200}));
    // Around a centre of (200, 200) the 120x60 box reaches (260, 230), but the 100x50 one only
    // (250, 225), so this point tells the two apart.
    EXPECT_TRUE(button->touchHit(258, 228));  // the larger image's box
    EXPECT_TRUE(button->isTouchEnabled);      // states are looks only
}

TEST_F(ButtonLayerTest, AStateWithoutImageKeepsTheCurrentStateAndSize) {
    auto button = addButton("normal.png", "selected.png");
    button->setState("selected");
    // addButton gave no image for "disabled", so this request has nothing to show and must leave
    // the button as it is.
    button->setState("disabled");
    EXPECT_EQ(button->getState(), "selected");
    EXPECT_EQ(button->getContentSize(), (Size{120, 60}));
    EXPECT_TRUE(button->selectedSprite()->isVisible());
}

TEST_F(ButtonLayerTest, ACustomStateIsStoredUnderItsName) {
    auto button = addButton();
    button->setStateSprite("pickup.png", "pickup");
    EXPECT_TRUE(button->_states.count("pickup"));
    EXPECT_EQ(fileOf(button->getStateSprite("pickup")), "pickup.png");
    EXPECT_FALSE(
        button->getStateSprite("pickup")->isVisible());  // a new state other than normal starts hidden
    EXPECT_EQ(button->getStateSprite("pickup")->getLocalZOrder(), 0);
    button->setState("pickup");
    // The content size follows the shown state in both directions: 200x100 for the custom image,
    // then 100x50 again for normal.
    EXPECT_EQ(button->getContentSize(), (Size{200, 100}));
    button->setState("normal");
    EXPECT_EQ(button->getContentSize(), (Size{100, 50}));
}

TEST_F(ButtonLayerTest, ANewImageForAStateTakesOverTheOldOnesPlaceInTheStack) {
    auto button = addButton("normal.png", "selected.png");
    auto oldSelected = button->selectedSprite();
    // A z-order other than the default 0 proves below that the new sprite inherited the value from
    // the one it replaced.
    oldSelected->setLocalZOrder(3);
    button->setState("selected");
    button->setStateSprite("pickup.png", "selected");
    // The local pointer keeps the replaced sprite alive, so its lost parent can still be checked.
    EXPECT_EQ(oldSelected->getParent(), nullptr);
    EXPECT_EQ(button->selectedSprite()->getLocalZOrder(), 3);
    // The replaced state is the current one, so the new sprite must appear at once, although a
    // newly added custom state starts hidden.
    EXPECT_TRUE(button->selectedSprite()->isVisible());
    // A new normal image replaces the image child and keeps its place and the content size.
    button->setState("normal");
    auto oldNormal = button->normalSprite();
    // (40, 20) is neither the centre of the old image, (50, 25), nor that of the new one, (100,
    // 50), so an inherited position cannot be mistaken for a fresh centring.
    oldNormal->setPosition(40, 20);
    button->setStateSprite("pickup.png", "normal");
    EXPECT_EQ(button->getSprite(), button->normalSprite());
    EXPECT_EQ(button->normalSprite()->getPosition(), (Vec2{40, 20}));
    // The new image measures 200x100, but replacing the normal image does not resize the button,
    // so its hit box stays as well.
    EXPECT_EQ(button->getContentSize(), (Size{100, 50}));
    EXPECT_EQ(fileOf(button->getSprite()), "pickup.png");
}

TEST_F(ButtonLayerTest, ThePressBouncesAndClicksAtItsEnd) {
    auto button = addButton();
    // Starting from a scale other than 1 shows that the bounce works from the button's own scale:
    // 0.5 grows to 0.6 by frame 6 and is back at 0.5 by frame 12.
    button->setScale(0.5f);
    run(root);
    // Read before the press, so that the click is expected at exactly this frame plus the 12
    // frames of the bounce.
    uint64_t pressed = director().getTotalFrames();
    down(200, 200);
    EXPECT_TRUE(button->_touchAnimating);
    frames(6);
    EXPECT_FLOAT_EQ(button->getScale(), 0.6f);
    up(200, 200);
    // Lifting the finger halfway does not click; the end of the bounce does.
    EXPECT_TRUE(clicks.empty());
    frames(6);
    EXPECT_FLOAT_EQ(button->getScale(), 0.5f);
    EXPECT_EQ(clicks, (std::vector<uint64_t>{pressed + 12}));
    EXPECT_FALSE(button->_touchAnimating);
}

TEST_F(ButtonLayerTest, ASecondPressDuringTheBounceClicksAtOnce) {
    auto button = addButton();
    run(root);
    tap(200, 200);
    // Three of the twelve frames have passed, so the second tap lands inside the first bounce and
    // the nine frames waited below complete it.
    frames(3);
    uint64_t second = director().getTotalFrames();
    tap(200, 200);
    EXPECT_EQ(clicks, (std::vector<uint64_t>{second}));
    frames(9);
    EXPECT_EQ(clicks.size(), 2u);  // the first bounce still clicks at its end, once
    // A bounce started by the second press would still be under way here, so the scale of 1 shows
    // that there was none.
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
}

TEST_F(ButtonLayerTest, APressThatSlidesOffStillClicksAndIsReleased) {
    auto button = addButton("normal.png", "selected.png");
    // With this switch the press itself selects the "selected" state and the release goes back to
    // "normal"; the test never calls setState.
    button->enableAutoState = true;
    int taps = 0;
    button->tapHandler = [&](Layer*) { ++taps; };
    run(root);
    down(200, 200);
    EXPECT_EQ(button->getState(), "selected");
    // Far outside the button: the touch stays with the layer that accepted its beginning, so the
    // release still reaches it.
    move(600, 900);
    up(600, 900);
    frames(12);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(button->getState(), "normal");
    // One request dims the button at the press and a second one undoes it at the release, even
    // though the finger is elsewhere by then.
    ASSERT_EQ(utils().dims.size(), 2u);
    EXPECT_EQ(utils().dims[0].node, button.get());
    EXPECT_TRUE(utils().dims[0].dim);
    EXPECT_FALSE(utils().dims[1].dim);
}

TEST_F(ButtonLayerTest, ClickOnReleaseComesWhenTheFingerLifts) {
    auto button = addButton();
    button->doClickHandlerOnTouchEnded = true;
    run(root);
    down(200, 200);
    // Longer than the 12-frame bounce, so a click at the bounce's end would have shown up by now.
    frames(20);
    EXPECT_TRUE(clicks.empty());
    move(500, 500);
    up(500, 500);
    EXPECT_EQ(clicks.size(), 1u);
    // A second wait of the same length makes sure that no late click follows the one from the
    // release.
    frames(20);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ButtonLayerTest, WithoutTheBounceThePressClicksAtOnce) {
    auto button = addButton();
    // With no bounce to wait for, the click comes within the press; switching off dimOnPress as
    // well leaves no dim request to record.
    button->enableOnTouchAnimation = false;
    button->dimOnPress = false;
    run(root);
    down(200, 200);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_FALSE(button->_touchAnimating);
    up(200, 200);
    EXPECT_TRUE(utils().dims.empty());
}

TEST_F(ButtonLayerTest, AReplacedBounceMustClickItself) {
    auto button = addButton();
    int bounces = 0;
    // The replacement runs instead of the built-in bounce, and the click belongs to the end of
    // that bounce, so a replacement that only counts produces none.
    button->replace().onTouchAnimation = [&] { ++bounces; };
    run(root);
    tap(200, 200);
    frames(20);
    EXPECT_EQ(bounces, 1);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonLayerTest, WithAClickIntervalASecondTapFallsThroughThenTheButtonAnswersAgain) {
    auto button = addButton();
    button->enableOnTouchAnimation = false;
    // One second is 60 frames, which the two waits of 30 below split in half: the tap between them
    // falls inside the interval.
    button->minClickInterval = 1;
    int rootTaps = 0;
    root->tapHandler = [&](Layer*) { ++rootTaps; };
    run(root);
    tap(200, 200);
    EXPECT_FALSE(button->isTouchEnabled);
    frames(30);
    tap(200, 200);
    EXPECT_EQ(clicks.size(), 1u);
    // The button is not touchable during the interval, so the hit test passes over it and the root
    // takes the tap as its own.
    EXPECT_EQ(rootTaps, 1);
    // The end of the interval switches touch on again whatever was written in between, so this
    // false does not last.
    button->isTouchEnabled = false;  // other code disables it meanwhile
    frames(30);
    EXPECT_TRUE(button->isTouchEnabled);
    tap(200, 200);
    EXPECT_EQ(clicks.size(), 2u);
}

// A dragged button goes home in 0.2 s as a safe action while its click
// interval runs: it is touchable again once both have ended, whichever ends
// first, and then stays so.
TEST_F(ButtonLayerTest, AClickIntervalAndAMoveBackBothEndBeforeTheButtonAnswersAgain) {
    struct Case {
        float interval;
        int touchableAtFrame;  // frames after the release
    };
    // The way home takes 0.2 s, or 12 frames, and the later of the two ends counts: an interval of
    // 0.1 s is over after 6 frames but waits for 12, while 0.3 s gives 18 and 1.0 s gives 60.
    const Case cases[] = {{0.1f, 12}, {0.2f, 12}, {0.3f, 18}, {1.0f, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        // Each case starts on a fresh director and root, and addButton attaches to the current
        // root, so the root must be made first.
        director().reset();
        clicks.clear();
        root = Layer::create();
        auto button = addButton();
        button->enableOnTouchAnimation = false;
        button->moveOnTouch = true;
        button->restoreOnTouchEnded = true;
        button->minClickInterval = c.interval;
        run(root);
        tap(200, 200);  // a first press and release, nowhere to go back to
        // 70 frames outlast the longest interval of 60, so the drag below starts with a touchable
        // button in every case.
        frames(70);
        ASSERT_TRUE(button->isTouchEnabled);

        down(200, 200);
        // The button follows the finger, so the release leaves it away from (200, 200) and starts
        // the move back.
        move(300, 260);
        up(300, 260);
        int touchableAt = -1;
        for (int frame = 1; frame <= 70; ++frame) {
            frames(1);
            // Stepping one frame at a time catches the first touchable frame; from then on the
            // flag must hold, which would fail if the later end switched it off again.
            if (button->isTouchEnabled && touchableAt < 0) touchableAt = frame;
            if (touchableAt > 0) {
                EXPECT_TRUE(button->isTouchEnabled) << "frame " << frame;
            }
        }
        EXPECT_EQ(touchableAt, c.touchableAtFrame);
        EXPECT_EQ(button->getPosition(), (Vec2{200, 200}));
        // The taps before this one clicked too, so the list is emptied to count the final tap
        // alone.
        clicks.clear();
        tap(200, 200);
        EXPECT_EQ(clicks.size(), 1u);
    }
}

TEST_F(ButtonLayerTest, TheTouchSoundOrElseTheDefaultPlaysOnceAtThePress) {
    struct Case {
        std::string touchSound;
        std::string defaultTouchSound;
        std::vector<std::string> played;
    };
    const Case cases[] = {
        {"sfx/own.mp3", "sfx/default.mp3", {"sfx/own.mp3"}},
        {"", "sfx/default.mp3", {"sfx/default.mp3"}},
        {"", "", {}},
    };
    for (const Case& c : cases) {
        // Sounds recorded for the previous case would otherwise be counted in this one.
        audio().clear();
        root = Layer::create();
        auto button = addButton();
        button->touchSound = c.touchSound;
        button->defaultTouchSound = c.defaultTouchSound;
        run(root);
        tap(200, 200);
        // Comparing the whole list checks both which file was chosen and that the release added no
        // second sound.
        EXPECT_EQ(audio().effectFiles(), c.played) << "touch sound '" << c.touchSound << "'";
        for (const auto& play : audio().effects()) EXPECT_FALSE(play.loop);
    }
}

TEST_F(ButtonLayerTest, TheClassWideDefaultSoundIsCopiedIntoButtonsMadeWhileItIsSet) {
    auto before = ButtonLayer::create("normal.png");
    ButtonLayerPtr during;
    {
        // The returned object keeps the class-wide default in force until the block ends, so it
        // needs a name: an unnamed temporary would be gone before the next line.
        auto sound = ButtonLayer::useDefaultTouchSound("sfx/common/menu-item-click.mp3");
        during = ButtonLayer::create("normal.png");
    }
    auto after = ButtonLayer::create("normal.png");
    EXPECT_EQ(before->defaultTouchSound, "");
    // The button took its copy when it was created, so it keeps the sound after the class default
    // is empty again.
    EXPECT_EQ(during->defaultTouchSound, "sfx/common/menu-item-click.mp3");
    EXPECT_EQ(after->defaultTouchSound, "");
    EXPECT_EQ(ButtonLayer::classDefaults.defaultTouchSound, "");
}

TEST_F(ButtonLayerTest, EachLevelOfThePressRunsOnce) {
    class Counted : public ButtonLayer {
    public:
        // Hides ButtonLayer::create, which would build a plain button without the counting
        // override.
        static std::shared_ptr<Counted> create() { return std::make_shared<Counted>(); }
        bool onTouchBegan(float x, float y) override {
            // A replacement set on this instance goes first and its answer is final; without one
            // the class body runs and passes on to its base.
            if (auto r = runReplacement(&Replacements::onTouchBegan, x, y)) return *r;
            ++levels;
            return ButtonLayer::onTouchBegan(x, y);
        }
        int levels = 0;
    };
    auto button = Counted::create();
    // This create takes no images, so the normal state has to be added and shown by hand to give
    // the button a size to hit.
    button->setStateSprite("normal.png", "normal");
    button->setState("normal");
    button->touchSound = "sfx/press.mp3";
    int handlers = 0;
    button->touchBeganHandler = [&](Layer*, float, float) {
        ++handlers;
        return true;
    };
    root->addChild(button);
    root->addToTouchResponders(button);
    button->setPosition(200, 200);
    run(root);
    down(200, 200);
    // The override hands the press to its base class, and a level entered twice on that path would
    // double the count, the handler call or the sound.
    EXPECT_EQ(button->levels, 1);
    EXPECT_EQ(handlers, 1);
    EXPECT_EQ(audio().effectFiles().size(), 1u);
}
