// SPDX-License-Identifier: MIT
// Per-instance replacement over every slot of the More Games button, the
// toolkit's button as the catalogue makes it (ReplacementChecks.h).
#include <string>
#include <vector>

#include "promo/MoreGamesData.h"
#include "promo/MoreGamesUI.h"
#include "toolkit/ReplacementChecks.h"

namespace {

using namespace replacementchecks;
using toolkittest::ToolkitTest;

const std::vector<ClassRow> kClasses = {
    {"MoreGamesButton",
     [] {
         // A catalogue that is never refreshed: nothing leaves the machine.
         auto b = MoreGamesUI::createButton(MoreGamesData::create("http://127.0.0.1:1/"));
         b->setStateSprite(square(), "normal");
         b->setStateSprite(square(), "selected");
         b->setContentSize({100, 100});
         return b;
     }},
};

class MoreGamesReplacementTest : public ToolkitTest {};

TEST_F(MoreGamesReplacementTest, EverySlotRunsTheReplacementInsteadOfTheBodyAndCanReachIt) {
    auto root = Layer::create();
    run(root);
    checkEveryClassAndSlot(root, kClasses);
}

}  // namespace
