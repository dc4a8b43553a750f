// SPDX-License-Identifier: MIT
// The back key in the game as a player meets it, through the in-game dialogs:
// Android's back key and the desktop's Escape ask whether to quit in every
// scene that handles the key, one question at a time however often it is
// pressed, and never over another open question.
#include <gtest/gtest.h>

#include "env/config_preload.h"
#include "env/routes.h"
#include "scenes/scene_characters.h"
#include "scenes/scene_dress.h"
#include "scenes/scene_dress_ladybro.h"
#include "scenes/scene_makeup.h"
#include "scenes/scene_map.h"
#include "scenes/scene_show.h"
#include "scenes/scene_spa.h"
#include "services/DesktopUtils.h"
#include "support/AppFixture.h"

using apptest::App;
using engine::Platform;

namespace {

const char* const kQuitMessage =
    "Are you sure you want to quit the game? Your current progress will be lost.";

std::string rootName(App& app) {
    engine::ScenePtr scene = app.runningScene();
    return scene && scene->getChildrenCount() == 1 ? scene->getChildren().front()->describe() : "";
}

/// The back key `times` times, a frame after every other press.
void pressBack(App& app, int times) {
    for (int i = 0; i < times; ++i) {
        engine::Director::getInstance().dispatchKeyBack();
        if (i % 2) app.frame();
    }
}

int openQuitQuestions() {
    int count = 0;
    for (const DialogTexts& texts : DesktopUtils::openDialogs()) count += texts.message == kQuitMessage;
    return count;
}

TEST(BackKey, FiveBackKeysGiveOneQuitQuestionInEveryScene) {
    struct Scene {
        const char* root;
        const config_preload::PreloadList* list;  ///< nullptr: the first scene
        routes::SceneFactory create;
        bool asks;
    };
    const Scene scenes[] = {
        {"HomeRoot", nullptr, nullptr, true},
        {"MapRoot", &config_preload::map, [] { return scene_map::create(); }, true},
        {"CharactersRoot", &config_preload::characters, [] { return scene_characters::create(); }, true},
        {"SpaRoot", &config_preload::spa, [] { return scene_spa::create(); }, true},
        {"MakeupRoot", &config_preload::makeup, [] { return scene_makeup::create(); }, true},
        {"DressRoot", &config_preload::dress, [] { return scene_dress::create(); }, true},
        // The man's room handles no back key.
        {"DressLadyBroRoot", &config_preload::ladybro, [] { return scene_dress_ladybro::create(); }, false},
        {"ShowRoot", &config_preload::show, [] { return scene_show::create(); }, true},
    };
    for (Platform platform : {Platform::Desktop, Platform::Android}) {
        App app({.platform = platform, .desktopBridge = true});
        for (const Scene& scene : scenes) {
            SCOPED_TRACE(std::string(scene.root) +
                         (platform == Platform::Desktop ? " on the desktop" : " on android"));
            if (scene.list) routes::changeScene(*scene.list, scene.create);
            app.advance(2.5);
            ASSERT_EQ(rootName(app), scene.root);
            pressBack(app, 5);
            app.frame();
            EXPECT_EQ(DesktopUtils::openDialogs().size(), scene.asks ? 1u : 0u);
            EXPECT_EQ(openQuitQuestions(), scene.asks ? 1 : 0);
            if (!scene.asks) continue;
            // Cancel leaves everything as it was, and the key asks again.
            ASSERT_TRUE(DesktopUtils::pressDialogButton("Cancel"));
            app.advance(0.2);
            EXPECT_EQ(rootName(app), scene.root);
            EXPECT_FALSE(DesktopUtils::isDialogOpen());
            pressBack(app, 3);
            EXPECT_EQ(openQuitQuestions(), 1);
            ASSERT_TRUE(DesktopUtils::pressDialogButton("Cancel"));
            app.advance(0.2);
        }
        EXPECT_FALSE(engine::Director::getInstance().isEnded());
    }
}

TEST(BackKey, AddsNoQuestionOverAnotherOpenOneAndYesEndsTheGame) {
    App app({.platform = Platform::Desktop, .desktopBridge = true});
    app.advance(2);
    Utils::sharedUtils()->messageBox({"Photo Saved!", "a message", {"Ok"}}, nullptr);
    pressBack(app, 5);
    ASSERT_EQ(DesktopUtils::openDialogs().size(), 1u);
    EXPECT_EQ(DesktopUtils::openDialogs()[0].title, "Photo Saved!");
    ASSERT_TRUE(DesktopUtils::pressDialogButton("Ok"));
    app.frame();
    pressBack(app, 1);
    EXPECT_EQ(openQuitQuestions(), 1);
    ASSERT_TRUE(DesktopUtils::pressDialogButton("Yes"));
    app.frame();
    EXPECT_TRUE(engine::Director::getInstance().isEnded());
}

}  // namespace
