#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ErrorGuard.h"
#include "engine/Log.h"

using namespace engine;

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
