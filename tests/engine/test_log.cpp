// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/ErrorGuard.h"
#include "engine/Log.h"

using namespace engine;

// Outside any unnamed namespace, so the program exports its name.
[[gnu::noinline]] void salonTestOpenTheShopDoor(int attempt) {
    if (attempt >= 0) throw engine::Error("the shop door is stuck");
    logMessage("opened");
}

TEST(Log, FormatsOneLinePerCall) {
    setConsoleLogging(false);
    LogCapture capture;
    logMessage("frame size: %.2f, %.2f", 640.0, 1136.0);
    logMessage("%s", "");
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0], "frame size: 640.00, 1136.00");
    EXPECT_EQ(capture.lines()[1], "");
}

TEST(ErrorGuard, LogsTheErrorBetweenDashesAndAbandonsOnlyThatCall) {
    setConsoleLogging(false);
    LogCapture capture;
    int after = 0;
    bool ok = runGuarded([&] {
        throw std::runtime_error("bad thing");
        after = 1;
    });
    bool next = runGuarded([&] { after = 2; });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(next);
    EXPECT_EQ(after, 2);
    const auto& l = capture.lines();
    ASSERT_GE(l.size(), 4u);
    EXPECT_EQ(l.front(), std::string(40, '-'));
    EXPECT_NE(l[1].find("bad thing"), std::string::npos);
    EXPECT_EQ(l[2], "");
    EXPECT_EQ(l.back(), std::string(40, '-'));
}

// A project error shows the stack where it was thrown, with function names,
// while any other exception still gets the guard's own stack.
TEST(ErrorGuard, AProjectErrorsTraceNamesTheFunctionThatThrewIt) {
    setConsoleLogging(false);
    LogCapture capture;
    EXPECT_FALSE(runGuarded([] { salonTestOpenTheShopDoor(1); }));
    const auto& l = capture.lines();
    ASSERT_GE(l.size(), 5u);
    EXPECT_EQ(l[1], "ERROR: the shop door is stuck");
    EXPECT_EQ(l.back(), std::string(40, '-'));
    auto names = [](const std::string& line) {
        return line.find("salonTestOpenTheShopDoor") != std::string::npos;
    };
    auto frame = std::find_if(l.begin() + 3, l.end() - 1, names);
    ASSERT_NE(frame, l.end() - 1) << "no frame names the thrower: " << ::testing::PrintToString(l);
    // The thrower is the innermost frame after the error's own constructors.
    for (auto it = l.begin() + 3; it != frame; ++it)
        EXPECT_NE(it->find("engine::"), std::string::npos) << *it;

    // Also when a copy of the error is what reaches the guard.
    EXPECT_FALSE(runGuarded([] {
        try {
            salonTestOpenTheShopDoor(2);
        } catch (const engine::Error& e) {
            throw engine::Error(e);
        }
    }));
    EXPECT_EQ(std::count_if(capture.lines().begin(), capture.lines().end(), names), 2);
}
