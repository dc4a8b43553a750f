// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <map>

#include "engine/Json.h"
#include "engine/Random.h"

using namespace engine;

// --- Random ---

TEST(Random, SameSeedGivesTheSameDraws) {
    // Mixes the three kinds of draw, 60 values a run, so a kind that ignored the seed would make
    // two runs differ.
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 20; ++i) {
            values.push_back(random01());
            values.push_back(randomMinus1To1());
            values.push_back(static_cast<float>(randomInt(2, 12)));
        }
        return values;
    };
    seed(1234);
    auto first = draw();
    seed(1234);
    EXPECT_EQ(draw(), first);
    seed(1235);
    EXPECT_NE(draw(), first);
}

TEST(Random, RandomIntCoversBothEndsAndNothingOutside) {
    seed(7);
    std::map<int, int> counts;
    for (int i = 0; i < 11000; ++i) ++counts[randomInt(2, 12)];
    // Eleven different integers with smallest 2 and largest 12 can only be 2 to 12 without a gap,
    // so the size and the two end keys together prove the range.
    ASSERT_EQ(counts.size(), 11u);
    EXPECT_EQ(counts.begin()->first, 2);
    EXPECT_EQ(counts.rbegin()->first, 12);
    for (auto [value, count] : counts) EXPECT_GT(count, 700) << value;  // about 1000 each
    EXPECT_EQ(randomInt(5, 5), 5);
    // With the bounds reversed the first argument comes back.
    EXPECT_EQ(randomInt(5, 3), 5);
}

TEST(Random, UnitDrawsStayInTheirRanges) {
    seed(99);
    // Each starts at the opposite end of the range, so the first draw replaces both.
    float lowest = 1, highest = -1;
    for (int i = 0; i < 10000; ++i) {
        float u = random01();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        float s = randomMinus1To1();
        ASSERT_GE(s, -1.0f);
        ASSERT_LT(s, 1.0f);
        lowest = std::min(lowest, s);
        highest = std::max(highest, s);
    }
    // The range is 2 wide, so even draws put about 10000 * 0.01 / 2 = 50 values in each outer
    // hundredth.
    EXPECT_LT(lowest, -0.99f);
    EXPECT_GT(highest, 0.99f);
}

// --- JSON ---

TEST(Json, ParseGivesNothingForBrokenTextAndNeverThrows) {
    // Each text breaks in its own way: empty, unclosed, a comma before the bracket, a cut-off
    // literal, a byte that is not UTF-8, and text after a complete value.
    const char* broken[] = {"", "{", "{\"apps\": [1, 2,]}", "nul", "{\"a\": \"\xff\"}", "[1] trailing"};
    for (const char* text : broken) EXPECT_FALSE(parseJson(text).has_value()) << text;
    auto ok = parseJson(R"({"apps": [{"name": "Salon"}]})");
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ((*ok)["apps"][0]["name"], "Salon");
}

TEST(Json, ReadableDumpHasOneKeyPerLineIndentedAndKeepsUtf8) {
    // The name stands before the id here but after it in the dump, because the JSON object keeps
    // its keys sorted.
    auto document =
        parseJson(R"({"apps": [{"name": "Prinzessin Schönheit", "id": 7}, {}], "empty": [], "ok": true})");
    ASSERT_TRUE(document.has_value());
    const std::string expected =
        "{\n"
        "  \"apps\": [\n"
        "    {\n"
        "      \"id\": 7,\n"
        "      \"name\": \"Prinzessin Schönheit\"\n"
        "    },\n"
        "    {}\n"
        "  ],\n"
        "  \"empty\": [],\n"
        "  \"ok\": true\n"
        "}";
    EXPECT_EQ(readableDump(*document), expected);
    EXPECT_EQ(readableDump(nlohmann::json("x\"y")), "\"x\\\"y\"");
}

TEST(Json, ReadableDumpOfBrokenUtf8OrDeepNestingDoesNotFail) {
    // The bad byte becomes U+FFFD, the three bytes EF BF BD. The literals are split because a hex
    // escape would otherwise take the following b as another digit.
    EXPECT_EQ(readableDump(nlohmann::json(std::string("a\xff"
                                                      "b"))),
              "\"a\xEF\xBF\xBD"
              "b\"");

    // A hostile answer nested 200000 levels deep parses, and its dump stops
    // at a fixed depth instead of running out of stack.
    const int levels = 200000;
    auto deep = parseJson(std::string(levels, '[') + std::string(levels, ']'));
    ASSERT_TRUE(deep.has_value());
    std::string dump = readableDump(*deep);
    EXPECT_NE(dump.find("[...]"), std::string::npos);
    // Indentation makes the size grow with the square of the depth: at two spaces a level, 200
    // levels already need about 80000 bytes, so the bound holds only if the dump is cut early.
    EXPECT_LT(dump.size(), 100000u);
}
