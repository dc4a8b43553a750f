// SPDX-License-Identifier: MIT
// Process-wide values are returned to their start by the resets registered beside them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ProcessState.h"

namespace {

std::vector<int> s_runs;
int s_counter = 0;
const bool s_counterReset = engine::registerProcessReset([] {
    s_counter = 0;
    s_runs.push_back(1);
});
const bool s_secondReset = engine::registerProcessReset([] { s_runs.push_back(2); });

TEST(ProcessState, ResetRunsEveryRegisteredResetInTheOrderRegistered) {
    ASSERT_TRUE(s_counterReset && s_secondReset);
    s_counter = 7;
    s_runs.clear();
    engine::resetRegisteredState();
    EXPECT_EQ(s_counter, 0);
    EXPECT_EQ(s_runs, (std::vector<int>{1, 2}));
    // A second reset runs them again: nothing is used up.
    s_counter = 3;
    s_runs.clear();
    engine::resetRegisteredState();
    EXPECT_EQ(s_counter, 0);
    EXPECT_EQ(s_runs, (std::vector<int>{1, 2}));
}

}  // namespace
