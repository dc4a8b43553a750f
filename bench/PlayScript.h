// SPDX-License-Identifier: MIT
// The committed play scripts (tests/e2e/scripts) played in the headless game
// of the test fixture, command by command as the salon program plays them:
// the same frames, touches and dialog answers. Trees are not written and
// screenshots not saved; a screenshot's composition of the frame is kept.
// Shared by the benchmarks that reach a scene as the player does.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/host/Script.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "services/DesktopUtils.h"
#include "support/AppFixture.h"
#include "toolkit/Layer.h"
#include "toolkit/MenuLayer.h"

namespace benchplay {

/// The committed script `name`; the program stops when it cannot be read.
inline Script loadScript(const std::string& name) {
    const std::string path = std::string(SALON_BENCH_SCRIPTS) + "/" + name;
    std::string error;
    std::optional<std::string> text = Script::readFile(path, error);
    std::optional<Script> script = text ? Script::parse(*text, error) : std::nullopt;
    if (!script) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        std::exit(2);
    }
    return *script;
}

/// The options of the salon program's headless run on the iphone5 class:
/// dialogs drawn by the desktop bridge and answered by their button texts.
inline apptest::AppOptions programOptions() {
    apptest::AppOptions options;
    options.desktopBridge = true;
    return options;
}

/// Whether every frame is also composed, as a window shows it (the headless
/// program composes only for its screenshots).
inline bool& composeEveryFrame() {
    static bool compose = false;
    return compose;
}

/// One frame as the headless program runs it: a request made in the last
/// frame is answered first, as if the network were instant.
inline void frame() {
    engine::HttpClient::shared().waitUntilIdle(std::chrono::milliseconds(2000));
    engine::Director::getInstance().stepFrame(engine::Director::kFrameInterval);
    if (composeEveryFrame()) engine::Director::getInstance().composeFrame();
}

inline void frames(double seconds) {
    for (long long i = std::llround(seconds / engine::Director::kFrameInterval); i > 0; --i) frame();
}

/// Plays `script` from its first command up to the tree or screenshot
/// command whose file ends with `stopAt` (not played), or to its end when
/// `stopAt` is empty. False, with the line on stderr, when a command cannot
/// be carried out or `stopAt` never comes.
inline bool play(const Script& script, const std::string& stopAt = "") {
    engine::Director& director = engine::Director::getInstance();
    using Kind = ScriptCommand::Kind;
    auto endsWith = [](const std::string& s, const std::string& tail) {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    };
    for (const ScriptCommand& c : script.commands()) {
        if (!stopAt.empty() && (c.kind == Kind::Tree || c.kind == Kind::Screenshot) &&
            endsWith(c.text, stopAt))
            return true;
        switch (c.kind) {
            case Kind::Wait:
                frames(c.seconds);
                break;
            case Kind::Down:
                director.dispatchTouch(engine::TouchPhase::Began, c.from);
                break;
            case Kind::Move:
                director.dispatchTouch(engine::TouchPhase::Moved, c.from);
                break;
            case Kind::Up:
                director.dispatchTouch(engine::TouchPhase::Ended, c.from);
                break;
            case Kind::Tap:
                director.dispatchTouch(engine::TouchPhase::Began, c.from);
                frame();
                director.dispatchTouch(engine::TouchPhase::Ended, c.from);
                break;
            case Kind::Drag: {
                director.dispatchTouch(engine::TouchPhase::Began, c.from);
                const long long n = std::max(1LL, std::llround(c.seconds / engine::Director::kFrameInterval));
                for (long long i = 1; i <= n; ++i) {
                    frame();
                    const float t = static_cast<float>(i) / static_cast<float>(n);
                    director.dispatchTouch(engine::TouchPhase::Moved, c.from + (c.to - c.from) * t);
                }
                director.dispatchTouch(engine::TouchPhase::Ended, c.to);
                break;
            }
            case Kind::Answer:
                if (!DesktopUtils::pressDialogButton(c.text)) {
                    std::fprintf(stderr, "script line %d: no dialog button \"%s\"\n", c.line, c.text.c_str());
                    return false;
                }
                frame();
                break;
            case Kind::Screenshot:
                director.composeFrame();
                break;
            case Kind::Tree:
                break;
            case Kind::Back:
                director.dispatchKeyBack();
                break;
        }
    }
    if (stopAt.empty()) return true;
    std::fprintf(stderr, "the script has no tree or screenshot \"%s\"\n", stopAt.c_str());
    return false;
}

/// The running scene's root layer, or nullptr.
inline LayerPtr root() {
    engine::ScenePtr scene = engine::Director::getInstance().getRunningScene();
    if (!scene || scene->getChildrenCount() != 1) return nullptr;
    return std::dynamic_pointer_cast<Layer>(scene->getChildren().front());
}

inline std::string current() {
    LayerPtr r = root();
    return r ? r->describe() : "";
}

/// The centre of `node`'s content in world coordinates.
inline engine::Vec2 centreOf(const engine::NodePtr& node) {
    const engine::Size& s = node->getContentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

inline void tap(engine::Vec2 p) {
    engine::Director& director = engine::Director::getInstance();
    director.dispatchTouch(engine::TouchPhase::Began, p);
    frame();
    director.dispatchTouch(engine::TouchPhase::Ended, p);
}

/// From any scene with a menu: its home button (folding the menu out first
/// when the button is in the folded row), "Yes", the loading scene and the
/// home's opening. False when the home scene did not come.
inline bool returnHome() {
    MenuLayerPtr menu;
    if (LayerPtr r = root())
        for (const engine::NodePtr& child : r->getChildren())
            if (auto m = std::dynamic_pointer_cast<MenuLayer>(child)) menu = m;
    if (!menu || !menu->getButton(MenuLayer::typeHome)) return false;
    tap(centreOf(menu->getButton(MenuLayer::typeHome)));
    frames(0.5);
    if (!DesktopUtils::isDialogOpen()) {
        tap(centreOf(menu->getButton(MenuLayer::typeMenu)));
        frames(0.8);
        tap(centreOf(menu->getButton(MenuLayer::typeHome)));
        frames(0.5);
    }
    if (!DesktopUtils::pressDialogButton("Yes")) return false;
    frames(4);
    return current() == "HomeRoot";
}

}  // namespace benchplay
