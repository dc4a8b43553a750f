// SPDX-License-Identifier: MIT
// The native host of the desktop build: prepares files, the bridge and the
// audio engine, runs the environment set-up and the start-up routine, calls
// the lifecycle hooks and drives the frames, in a window or headless, with
// or without a script.
#pragma once

#include <memory>
#include <string>

#include "app/host/HostOptions.h"
#include "app/host/Script.h"

namespace engine {
class Window;
}

class Host {
public:
    /// Exit statuses of the program.
    static constexpr int kOk = 0;
    static constexpr int kFailed = 1;
    static constexpr int kBadInput = 2;
    static constexpr int kCommandFailed = 3;

    explicit Host(HostOptions options);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    /// Plays the game as the options say; the program's exit status.
    int run();

private:
    bool prepare(std::string& error);
    void start();
    /// One frame of 1/60 s (the window shows it and keeps taking events).
    void frame();
    /// Runs one 1/60 s frame of the game: every frame, headless or in the
    /// window, scripted or played, goes through here.
    void step();
    /// Whole 1/60 s frames as the window's real clock passes them (a few at
    /// most per shown frame), none while minimised, until the director ends
    /// or the game time reaches `until` (when given).
    void playInWindow(std::optional<double> until);
    /// Sleeps on the window's events until it is restored (or closed).
    void waitWhileMinimised();
    /// Fixed frames until the game time reaches `seconds`.
    void runUntil(double seconds);
    /// Runs the script's commands in order; a status other than kOk stops it.
    int runScript(const Script& script);
    int runCommand(const ScriptCommand& command);
    /// Random play of `events` events (--monkey); prints the report.
    int runMonkey(long long events);
    bool writeTree(const std::string& file) const;
    void teardown();

    HostOptions m_options;
    std::unique_ptr<engine::Window> m_window;
    std::string m_scriptFile;
    std::string m_settingsFile;  ///< the window's remembered size and fullscreen state
    int m_logSink = 0;
    bool m_inBackground = false;
};
