// SPDX-License-Identifier: MIT
// A question answered later: the answer reaches its node after the delay and
// only while the node lives; a node gone before the answer or before the
// delay is over hears nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolkitTest.h"
#include "toolkit/AskThenAct.h"

using toolkittest::ToolkitTest;

namespace {

class AskThenActTest : public ToolkitTest {};

TEST_F(AskThenActTest, TheAnswerArrivesAfterTheDelayOnlyWhileTheNodeLives) {
    enum class Gone { Never, BeforeTheAnswer, DuringTheDelay };
    struct Case {
        const char* name;
        Gone gone;
        std::vector<std::string> heard;
    };
    for (const Case& c :
         {Case{"alive", Gone::Never, {"alertViewYes"}}, Case{"gone first", Gone::BeforeTheAnswer, {}},
          Case{"gone while waiting", Gone::DuringTheDelay, {}}}) {
        SCOPED_TRACE(c.name);
        utils().alerts.clear();
        auto root = Layer::create();
        auto node = Layer::create();
        root->addChild(node);
        run(root);
        std::vector<std::string> heard;
        askThenAct(*node, {"Reset", "Sure?", {"Yes", "Cancel"}}, 0.2f, "answer",
                   [&heard](const std::string& event) { heard.push_back(event); });
        ASSERT_EQ(utils().alerts.size(), 1u);
        EXPECT_EQ(utils().alerts[0].texts.title, "Reset");
        if (c.gone == Gone::BeforeTheAnswer) root->removeChild(node, true);
        utils().alerts[0].callback("alertViewYes", nullptr);
        frames(6);  // 0.1 s
        EXPECT_TRUE(heard.empty());
        if (c.gone == Gone::DuringTheDelay) root->removeChild(node, true);
        frames(12);
        EXPECT_EQ(heard, c.heard);
    }
}

}  // namespace
