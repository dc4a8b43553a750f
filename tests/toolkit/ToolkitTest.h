// SPDX-License-Identifier: MIT
// Shared set-up of the toolkit tests: a fresh director and environment, a
// recording audio engine, a captured log and a fake native bridge that
// records dimming and dialogs and answers pixel tests as a test tells it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/Scene.h"
#include "env/common.h"
#include "services/Utils.h"
#include "support/TestRoutes.h"
#include "toolkit/Layer.h"

namespace toolkittest {

class FakeUtils : public Utils {
public:
    // Holds the node as a bare pointer, so an entry does not keep it alive. After the node is gone
    // the pointer may be compared but not followed.
    struct Dim {
        engine::Node* node;
        bool dim;
    };
    // Keeps the callback so that a test plays the user: it calls
    // alerts[0].callback("alertViewYes", nullptr) when it wants the answer to arrive, even after
    // the asking node has been removed.
    struct Alert {
        DialogTexts texts;
        AlertCallback callback;
    };
    std::vector<Dim> dims;
    std::vector<Alert> alerts;
    /// Answers transparentHitTest; opaque everywhere by default.
    std::function<bool(engine::Node*, engine::Vec2)> transparentAt = [](engine::Node*, engine::Vec2) {
        return false;
    };

    bool isFileExist(const std::string&) override { return false; }
    FileData* getFileData(const std::string&) override { return nullptr; }
    bool transparentHitTest(engine::Node* node, engine::Vec2 local) override {
        // Goes through the public member, so a test can change the answer at any time by assigning
        // another function; an empty one would throw here.
        return transparentAt(node, local);
    }
    std::string moreGamesURL() override { return ""; }
    void rateUsGP() override {}
    void pauseGame() override {}
    void resumeGame() override {}
    // The callback is dropped, so code under test never hears back from a request.
    void httpGet(const std::string&, HttpCallback, bool, const std::string&) override {}
    void setColorDim(engine::Node* node, bool dim) override { dims.push_back({node, dim}); }
    void startAlertView(const DialogTexts& texts, AlertCallback callback) override {
        alerts.push_back({texts, std::move(callback)});
    }
    // Unlike startAlertView, this neither records the texts nor keeps the callback, so a test
    // cannot answer a message box.
    void messageBox(const DialogTexts&, std::function<void()> callback) override {}
    void openURL(const std::string&) override {}
    void saveToPhotosAlbum(const std::string&, EventCallback) override {}
};

class ToolkitTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setConsoleLogging(false);
        engine::resetProcessState();
        testroutes::fillAll();
        m_utils = std::make_shared<FakeUtils>();
        // The factory holds its own shared pointer to the same object that utils() returns, so
        // what the toolkit records through Utils is what the test reads.
        Utils::setFactory([utils = m_utils] { return utils; });
        m_audio = std::make_shared<engine::RecordingAudioEngine>();
        engine::AudioEngine::setInstance(m_audio);
        m_log = std::make_unique<engine::LogCapture>();
        // Taken last, once the set-up is done. A test can compare a later liveCount with it to see
        // whether nodes were left behind.
        m_baseline = engine::Node::liveCount();
    }
    void TearDown() override {
        // The reset runs while the fakes are still in place; only then are the factory and the
        // audio engine taken away, which also lets go of the pointers they held.
        engine::resetProcessState();
        Utils::setFactory(nullptr);
        engine::AudioEngine::setInstance(nullptr);
    }

    engine::Director& director() { return engine::Director::getInstance(); }
    FakeUtils& utils() { return *m_utils; }
    engine::RecordingAudioEngine& audio() { return *m_audio; }
    engine::LogCapture& log() { return *m_log; }

    /// A scene whose only child is `root`, with touch dispatching on, running from its first frame.
    engine::ScenePtr run(const LayerPtr& root) {
        auto scene = engine::Scene::create();
        scene->addChild(root);
        root->enableTouchDispatching(true);
        director().runWithScene(scene);
        // Steps one frame, so one frame interval has already passed when this returns. Tests that
        // count time start from there.
        director().stepFrame(engine::Director::kFrameInterval);
        return scene;
    }
    void frames(int n) {
        // Time moves only through these steps: 6 frames make 0.1 s. Zero or a negative number does
        // nothing.
        for (int i = 0; i < n; ++i) director().stepFrame(engine::Director::kFrameInterval);
    }
    void down(float x, float y) { director().dispatchTouch(engine::TouchPhase::Began, {x, y}); }
    void move(float x, float y) { director().dispatchTouch(engine::TouchPhase::Moved, {x, y}); }
    void up(float x, float y) { director().dispatchTouch(engine::TouchPhase::Ended, {x, y}); }
    void cancel(float x, float y) { director().dispatchTouch(engine::TouchPhase::Cancelled, {x, y}); }
    // No frame is stepped between the two touches, so nothing that depends on time can happen
    // during a tap.
    void tap(float x, float y) {
        down(x, y);
        up(x, y);
    }

    long m_baseline = 0;

private:
    std::shared_ptr<FakeUtils> m_utils;
    std::shared_ptr<engine::RecordingAudioEngine> m_audio;
    std::unique_ptr<engine::LogCapture> m_log;
};

/// A layer of the given box, laid out in `parent`'s chain with `priority`,
/// that writes "<name>.<event>" into `journal` through its handlers.
inline LayerPtr addRecordingResponder(const LayerPtr& parent, const std::string& name, engine::Rect box,
                                      int priority, std::vector<std::string>* journal) {
    auto layer = Layer::create();
    layer->setContentSize(box.size);
    layer->setPosition(box.origin);
    layer->setName(name);
    layer->touchBeganHandler = [journal, name](Layer*, float, float) {
        journal->push_back(name + ".began");
        // An empty optional gives no verdict of its own, so the handler records the touch without
        // claiming or refusing it.
        return std::optional<bool>();
    };
    layer->touchMovedHandler = [journal, name](Layer*, float, float) { journal->push_back(name + ".moved"); };
    layer->touchEndedHandler = [journal, name](Layer*, float, float) { journal->push_back(name + ".ended"); };
    layer->tapHandler = [journal, name](Layer*) { journal->push_back(name + ".tap"); };
    parent->addChild(layer);
    // The priority is set before the layer joins the parent's responders, so it already has its
    // final value when it enters the chain. `journal` is a bare pointer kept by the handlers and
    // must outlive the layer.
    layer->setTouchPriority(priority);
    parent->addToTouchResponders(layer);
    return layer;
}

}  // namespace toolkittest
