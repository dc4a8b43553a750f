// SPDX-License-Identifier: MIT
// Plays a committed play script (tests/e2e/scripts/) in the headless game of
// a test, as the salon program's --script option does, and hands the test
// each screenshot line as a checkpoint to look at the scene.
#pragma once

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "support/AppFixture.h"

namespace scripttest {

inline std::string scriptPath(const std::string& file) {
    return std::string(SALON_SOURCE_DIR) + "/tests/e2e/scripts/" + file;
}

/// Plays the lines of a script; `checkpoint` gets the name of every
/// screenshot line ("OUT/foam.png" gives "foam"); with `stopAtEntry` the
/// play ends at the first screenshot line instead. Returns false on a line
/// it does not know.
inline bool play(apptest::App& app, const std::string& file,
                 const std::function<void(const std::string&)>& checkpoint, bool stopAtEntry = false) {
    std::ifstream in(file);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string command;
        if (!(words >> command)) continue;
        float x = 0, y = 0;
        if (command == "wait") {
            double s = 0;
            words >> s;
            app.advance(s);
        } else if (command == "down" || command == "move" || command == "up" || command == "tap") {
            words >> x >> y;
            if (command == "down") app.down(x, y);
            if (command == "move") app.move(x, y);
            if (command == "up") app.up(x, y);
            if (command == "tap") app.tap(x, y);
        } else if (command == "drag") {
            float x1 = 0, y1 = 0;
            double s = 0;
            words >> x >> y >> x1 >> y1 >> s;
            app.down(x, y);
            const long long frames = std::max(1LL, std::llround(s * 60));
            for (long long i = 1; i <= frames; ++i) {
                app.frame();
                const float t = static_cast<float>(i) / static_cast<float>(frames);
                app.move(x + (x1 - x) * t, y + (y1 - y) * t);
            }
            app.up(x1, y1);
        } else if (command == "screenshot" || command == "tree") {
            std::string name;
            words >> name;
            if (stopAtEntry && command == "screenshot") return true;
            if (command == "screenshot") {
                const size_t slash = name.rfind('/'), dot = name.rfind('.');
                checkpoint(name.substr(slash + 1, dot - slash - 1));
            }
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace scripttest
