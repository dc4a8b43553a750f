// SPDX-License-Identifier: MIT
// Shared set-up of the engine tests: a fresh director, a quiet console and
// a node that records its events.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ProcessState.h"

namespace enginetest {

/// A scratch folder of this test process (tests run in parallel processes),
/// one per name, removed when the process ends.
inline std::filesystem::path scratchFolder(const std::string& name) {
    struct Folder {
        std::filesystem::path path;
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static std::map<std::string, Folder> folders;
    auto [it, added] = folders.try_emplace(name);
    if (added)
        it->second.path = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(it->second.path);
    return it->second.path;
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setConsoleLogging(false);
        engine::resetProcessState();
        m_baseline = engine::Node::liveCount();
    }
    void TearDown() override { engine::resetProcessState(); }
    engine::Director& director() { return engine::Director::getInstance(); }
    /// Runs `scene` as the first scene and lets its first frame happen.
    void start(const engine::ScenePtr& scene) {
        director().runWithScene(scene);
        director().stepFrame(engine::Director::kFrameInterval);
    }
    long m_baseline = 0;
    /// Event journal of recording nodes; outlives the director's reset in TearDown.
    std::vector<std::string> journal;
};

/// Writes "<name>.<event>" into a shared journal for every node event.
class RecordingNode : public engine::Node {
public:
    RecordingNode(std::string name, std::vector<std::string>* journal)
        : m_name(std::move(name)), m_journal(journal) {}
    static std::shared_ptr<RecordingNode> create(std::string name, std::vector<std::string>* journal) {
        return std::make_shared<RecordingNode>(std::move(name), journal);
    }
    void onEnter() override { m_journal->push_back(m_name + ".enter"); }
    void onEnterTransitionFinish() override { m_journal->push_back(m_name + ".enterTransitionFinish"); }
    void onExitTransitionStart() override { m_journal->push_back(m_name + ".exitTransitionStart"); }
    void onExit() override { m_journal->push_back(m_name + ".exit"); }
    void onCleanup() override { m_journal->push_back(m_name + ".cleanup"); }

private:
    std::string m_name;
    std::vector<std::string>* m_journal;
};

/// A scene that records its events like RecordingNode.
class RecordingScene : public engine::Scene {
public:
    RecordingScene(std::string name, std::vector<std::string>* journal)
        : m_name(std::move(name)), m_journal(journal) {}
    static std::shared_ptr<RecordingScene> create(std::string name, std::vector<std::string>* journal) {
        return std::make_shared<RecordingScene>(std::move(name), journal);
    }
    void onEnter() override { m_journal->push_back(m_name + ".enter"); }
    void onEnterTransitionFinish() override { m_journal->push_back(m_name + ".enterTransitionFinish"); }
    void onExitTransitionStart() override { m_journal->push_back(m_name + ".exitTransitionStart"); }
    void onExit() override { m_journal->push_back(m_name + ".exit"); }
    void onCleanup() override { m_journal->push_back(m_name + ".cleanup"); }

private:
    std::string m_name;
    std::vector<std::string>* m_journal;
};

}  // namespace enginetest
