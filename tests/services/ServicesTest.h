// SPDX-License-Identifier: MIT
// Shared set-up of the bridge tests: a fresh director with a 640 x 960 frame,
// DesktopUtils installed with its settings at their defaults, a quiet
// console, a running scene whose root records the touches that reach it, and
// helpers to run frames and touch the open dialog's buttons.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/MainQueue.h"
#include "engine/ProcessState.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "services/ColorDimmer.h"
#include "services/DesktopUtils.h"
#include "services/DialogOverlay.h"
#include "services/ParentSettings.h"

namespace servicestest {

/// The scene's root: takes every touch and writes down its phases.
class RecordingRoot : public engine::Node {
public:
    RecordingRoot() {
        setContentSize(engine::Director::getInstance().getVisibleSize());
        setTouchDispatchEnabled(true);
    }
    bool onTouchEvent(engine::TouchPhase phase, const engine::Touch&) override {
        touches.push_back(engine::touchPhaseName(phase));
        return true;
    }
    std::vector<std::string> touches;
};

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setConsoleLogging(false);
        engine::resetProcessState();
        engine::seed(1234);
        resetSettings();
        DesktopUtils::install();
        m_baseline = engine::Node::liveCount();
        scene = engine::Scene::create();
        root = std::make_shared<RecordingRoot>();
        scene->addChild(root);
        director().runWithScene(scene);
        frame();
    }
    void TearDown() override {
        scene.reset();
        root.reset();
        engine::resetProcessState();
        engine::drainGameThreadQueue();
        resetSettings();
        Utils::setFactory(nullptr);
        EXPECT_EQ(engine::Node::liveCount(), m_baseline) << "nodes left alive after the test";
    }
    static void resetSettings() {
        DesktopUtils::setMoreGamesURL("");
        DesktopUtils::setPicturesFolder("");
        DesktopUtils::setOpener(nullptr);
        ParentSettings::reset();
        ColorDimmer::shared().clear();
    }

    engine::Director& director() { return engine::Director::getInstance(); }
    Utils* utils() { return Utils::sharedUtils(); }
    /// One 1/60 s frame: queued answers run at its start.
    void frame() { director().stepFrame(engine::Director::kFrameInterval); }
    /// A finger put down and lifted at `p` (design units), one frame apart.
    void tap(engine::Vec2 p) {
        director().dispatchTouch(engine::TouchPhase::Began, p);
        frame();
        director().dispatchTouch(engine::TouchPhase::Ended, p);
    }
    /// Where the topmost dialog's button `index` is on screen.
    engine::Vec2 buttonCenter(int index) {
        DialogOverlay* overlay = DialogOverlay::current();
        EXPECT_TRUE(overlay && overlay->top());
        return overlay->top()->buttonCenter(index);
    }

    engine::ScenePtr scene;
    std::shared_ptr<RecordingRoot> root;
    long m_baseline = 0;
};

}  // namespace servicestest
