// SPDX-License-Identifier: MIT
// The parents' corner: a hold on a menu's sound button opens the grown-ups'
// gate and then the corner; what is chosen there applies at once and is
// kept for the next launch, while a tap on the sound button still only
// switches the sound for this launch.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "content/config_menu.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "services/ParentalGate.h"
#include "services/ParentsCorner.h"
#include "support/AppFixture.h"
#include "toolkit/ButtonLayer.h"

using apptest::App;
using apptest::AppOptions;

namespace {

class ParentsCornerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_file = (std::filesystem::temp_directory_path() /
                  ("salon-parents-" + std::to_string(getpid()) + "/settings.json"))
                     .string();
        std::filesystem::remove_all(std::filesystem::path(m_file).parent_path());
    }
    void TearDown() override { std::filesystem::remove_all(std::filesystem::path(m_file).parent_path()); }

    std::unique_ptr<App> launch() {
        return std::make_unique<App>(AppOptions{.desktopBridge = true, .settingsFile = m_file});
    }
    /// A spa menu over a plain scene, folded out, the way a station shows it.
    MenuLayerPtr showMenu(App& app) {
        auto scene = engine::Scene::create();
        auto root = Layer::create();
        scene->addChild(root);
        root->addChild(engine::LayerColor::create({250, 236, 244, 255}), -10);
        MenuLayerPtr menu = config_menu::createSpaMenu();
        root->addChild(menu, 10);
        root->addToTouchResponders(menu);
        root->enableTouchDispatching(true);
        engine::Director::getInstance().replaceScene(scene);
        app.frame();
        menu->expandMenu(true);
        app.advance(0.7);  // folded out and arrived
        return menu;
    }
    static engine::Vec2 soundButton(const MenuLayerPtr& menu) {
        return menu->getButton(MenuLayer::typeSound)->getPosition();
    }
    static void hold(App& app, engine::Vec2 at, double seconds) {
        app.down(at.x, at.y);
        app.advance(seconds);
        app.up(at.x, at.y);
        app.frame();
    }
    /// Types the gate's sum as a grown-up does.
    static void answerGate(App& app) {
        ASSERT_TRUE(ParentalGate::isOpen());
        const std::string question = DesktopUtils::openDialogTexts()->message;
        std::istringstream words(question.substr(0, question.find('\n')));
        std::string what, is, a, plus, b;
        words >> what >> is >> a >> plus >> b;
        b.pop_back();
        auto number = [](const std::string& word) {
            for (int n = 0; n <= 20; ++n)
                if (ParentalGate::numberWord(n) == word) return n;
            return -1;
        };
        for (char digit : std::to_string(number(a) + number(b))) {
            ASSERT_TRUE(DesktopUtils::pressDialogButton(std::string(1, digit)));
            app.frame();
        }
    }
    static void press(App& app, const std::string& text) {
        ASSERT_TRUE(DesktopUtils::pressDialogButton(text)) << text;
        app.frame();
    }

    std::string m_file;
};

}  // namespace

TEST_F(ParentsCornerTest, AHoldOpensTheGateThenTheCornerAndTheSoundStaysAsItWas) {
    auto app = launch();
    MenuLayerPtr menu = showMenu(*app);
    hold(*app, soundButton(menu), MenuLayer::kParentsHoldSeconds + 0.1);
    EXPECT_FALSE(__G__isSoundMute) << "a hold is no tap";
    ASSERT_TRUE(ParentalGate::isOpen());
    answerGate(*app);
    ASSERT_TRUE(ParentsCorner::isOpen());
    EXPECT_EQ(DesktopUtils::openDialogTexts()->title, "Parents' corner");
    press(*app, ParentsCorner::kDone);
    EXPECT_FALSE(DesktopUtils::isDialogOpen());

    // A shorter press, once the button's click interval is over, is its own tap.
    app->advance(0.6);
    hold(*app, soundButton(menu), 0.3);
    EXPECT_TRUE(__G__isSoundMute);
    EXPECT_FALSE(DesktopUtils::isDialogOpen());
}

TEST_F(ParentsCornerTest, AWrongAnswerAtTheGateOpensNoCorner) {
    auto app = launch();
    MenuLayerPtr menu = showMenu(*app);
    hold(*app, soundButton(menu), MenuLayer::kParentsHoldSeconds + 0.1);
    press(*app, ParentalGate::kCancel);
    EXPECT_FALSE(DesktopUtils::isDialogOpen());
    EXPECT_TRUE(app->log().contains("Parents' corner: wrong answer at the gate"));
}

TEST_F(ParentsCornerTest, ChoicesApplyAtOnceAndAreKeptForTheNextLaunch) {
    {
        auto app = launch();
        MenuLayerPtr menu = showMenu(*app);
        hold(*app, soundButton(menu), MenuLayer::kParentsHoldSeconds + 0.1);
        answerGate(*app);
        press(*app, ParentsCorner::kMusicDown);
        press(*app, ParentsCorner::kMusicDown);
        press(*app, ParentsCorner::kEffectsDown);
        press(*app, "Sound: on");
        press(*app, "More Games: on");
        // At once: the volumes, the silence and the sound button's look.
        EXPECT_FLOAT_EQ(__G__defaultMusicVolume, 0.5f);
        EXPECT_FLOAT_EQ(__G__defaultEffectsVolume, 0.9f);
        EXPECT_TRUE(__G__isSoundMute);
        EXPECT_FLOAT_EQ(app->sounds().getBackgroundMusicVolume(), 0.0f);
        EXPECT_FALSE(__G__isMoreGamesEnabled);
        auto sound = std::dynamic_pointer_cast<ButtonLayer>(menu->getButton(MenuLayer::typeSound));
        EXPECT_EQ(sound->getState(), "selected");
        EXPECT_NE(DesktopUtils::openDialogTexts()->message.find("Music 50 %, effects 90 %"),
                  std::string::npos);
        press(*app, ParentsCorner::kDone);
    }
    ParentSettings kept = ParentSettings::load(m_file);
    EXPECT_FLOAT_EQ(kept.musicVolume, 0.5f);
    EXPECT_FLOAT_EQ(kept.effectsVolume, 0.9f);
    EXPECT_FALSE(kept.soundOn);
    EXPECT_FALSE(kept.moreGames);
    {
        // The next launch starts as the grown-up left it.
        auto app = launch();
        EXPECT_TRUE(__G__isSoundMute);
        EXPECT_FLOAT_EQ(__G__defaultMusicVolume, 0.5f);
        EXPECT_FALSE(__G__isMoreGamesEnabled);
        // Within the launch the sound button still switches the sound, and
        // that is not kept.
        MenuLayerPtr menu = showMenu(*app);
        hold(*app, soundButton(menu), 0.3);
        EXPECT_FALSE(__G__isSoundMute);
        EXPECT_FLOAT_EQ(app->sounds().getBackgroundMusicVolume(), 0.5f);
    }
    EXPECT_FALSE(ParentSettings::load(m_file).soundOn);
}

TEST(ParentsCornerButtons, StepVolumesWithinTheirRangeAndCycleThePhotoFolder) {
    ParentSettings s;
    for (int i = 0; i < 12; ++i) s = ParentsCorner::afterButton(s, ParentsCorner::kMusicDown);
    EXPECT_FLOAT_EQ(s.musicVolume, 0.0f);
    for (int i = 0; i < 12; ++i) s = ParentsCorner::afterButton(s, ParentsCorner::kEffectsUp);
    EXPECT_FLOAT_EQ(s.effectsVolume, 1.0f);
    // Pictures, Desktop, Documents and back to Pictures.
    EXPECT_EQ(s.picturesFolder, "");
    std::vector<std::string> folders;
    for (int i = 0; i < 3; ++i) {
        s = ParentsCorner::afterButton(s, "Photos: anything");
        folders.push_back(s.picturesFolder);
    }
    EXPECT_NE(folders[0], "");
    EXPECT_NE(folders[1], "");
    EXPECT_NE(folders[0], folders[1]);
    EXPECT_EQ(folders[2], "");
}
