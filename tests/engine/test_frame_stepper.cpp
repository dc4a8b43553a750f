// SPDX-License-Identifier: MIT
// The window's clock in whole frames: readings of a real clock at any
// refresh rate give the frames a headless run plays, a stall catches up a
// few frames and drops the rest, and a pause is not caught up on.
#include <gtest/gtest.h>

#include <vector>

#include "engine/FrameStepper.h"

using engine::FrameStepper;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Case {
    const char* what;
    std::vector<double> readings;  ///< seconds; the first starts the clock
    std::vector<int> frames;       ///< frames due at each reading after the first
};

std::vector<double> every(double interval, int count) {
    std::vector<double> readings;
    for (int i = 0; i <= count; ++i) readings.push_back(100.0 + i * interval);
    return readings;
}

std::vector<int> repeat(std::vector<int> pattern, int times) {
    std::vector<int> out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), pattern.begin(), pattern.end());
    return out;
}

}  // namespace

TEST(FrameStepper, ReadingsBecomeWholeFrames) {
    const Case cases[] = {
        {"60 Hz: one frame per present", every(kFrame, 6), repeat({1}, 6)},
        // 144 Hz: 5 frames in 12 presents, the rest waits.
        {"144 Hz", every(1.0 / 144, 12), {0, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1}},
        {"30 Hz: two frames per present", every(2 * kFrame, 4), repeat({2}, 4)},
        {"a stall catches up four frames and drops the rest", {0, kFrame, 1.0, 1.0 + kFrame}, {1, 4, 1}},
        {"exactly four frames late is no stall", {0, 4 * kFrame, 5 * kFrame}, {4, 1}},
        {"a clock going back counts as no time", {5, 5 + kFrame, 3, 3 + kFrame}, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameStepper stepper(kFrame);
        EXPECT_EQ(stepper.framesDue(c.readings[0]), 0);
        std::vector<int> frames;
        for (size_t i = 1; i < c.readings.size(); ++i) frames.push_back(stepper.framesDue(c.readings[i]));
        EXPECT_EQ(frames, c.frames);
    }
}

TEST(FrameStepper, AnyRefreshRateRunsTheFramesOfItsTime) {
    for (double hz : {24.0, 59.94, 75.0, 120.0, 144.0, 165.0, 240.0}) {
        SCOPED_TRACE(hz);
        FrameStepper stepper(kFrame);
        const std::vector<double> readings = every(1.0 / hz, static_cast<int>(hz * 10));
        stepper.framesDue(readings[0]);
        int total = 0;
        for (size_t i = 1; i < readings.size(); ++i) total += stepper.framesDue(readings[i]);
        // Ten seconds are 600 frames, give or take the frame still under way.
        EXPECT_GE(total, 599);
        EXPECT_LE(total, 600);
    }
}

TEST(FrameStepper, HoldForgetsThePause) {
    FrameStepper stepper(kFrame);
    stepper.framesDue(0);
    EXPECT_EQ(stepper.framesDue(kFrame * 1.5), 1);
    stepper.hold();  // minimised for a minute, half a frame pending
    EXPECT_EQ(stepper.framesDue(60), 0);
    EXPECT_EQ(stepper.framesDue(60 + kFrame * 0.9), 0);
    EXPECT_EQ(stepper.framesDue(60 + kFrame * 1.0), 1);
}
