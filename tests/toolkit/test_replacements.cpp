// SPDX-License-Identifier: MIT
// Per-instance replacement, checked over every toolkit class and every slot
// (ReplacementChecks.h). A class added to the toolkit adds a row to kClasses.
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/ReplacementChecks.h"

namespace {

using namespace replacementchecks;
using toolkittest::ToolkitTest;

const std::vector<ClassRow> kClasses = {
    {"Layer", [] { return Layer::create(); }},
    {"SpriteLayer", [] { return SpriteLayer::create(100, 100); }},
    {"ButtonLayer",
     [] {
         auto b = ButtonLayer::create(square(), square());
         b->setContentSize({100, 100});
         return b;
     }},
    {"MenuLayer", [] { return MenuLayer::create(); }},
    {"ScratchLayer",
     [] {
         auto s = ScratchLayer::create();
         s->scratchSprite = square();
         s->brushSprite =
             engine::Sprite::createWithImage(engine::Image::createFilled(10, 10, {0, 0, 0, 255}));
         s->setupScratch(true);
         s->reset();
         return s;
     }},
    {"ToolLayer",
     [] {
         auto t = ToolLayer::create(square());
         t->setStateSprite(square(), "selected");
         return t;
     }},
    {"ScrollLayer",
     [] {
         auto s = ScrollLayer::create();
         s->setContentSize({100, 100});
         s->setupScroll();
         return s;
     }},
    {"BenchLayer", [] { return BenchLayer::create(100, 100, 1); }},
};

class ReplacementTest : public ToolkitTest {};

TEST_F(ReplacementTest, EveryClassAndSlotRunsTheReplacementInsteadOfTheBodyAndCanReachIt) {
    auto root = Layer::create();
    run(root);
    checkEveryClassAndSlot(root, kClasses);
}

// A class that extends Replacements but forgets to derive through
// WithReplacements is told so, instead of reading the wrong type.
class ForgetfulButton : public ButtonLayer {
public:
    struct Replacements : ButtonLayer::Replacements {
        Replaceable<void()> onWobble;
    };
    void wobble() {
        if (runReplacement(&Replacements::onWobble)) return;
    }
};

TEST_F(ReplacementTest, ReplacementsOfTheWrongClassAreAClearLogicError) {
    auto button = std::make_shared<ForgetfulButton>();
    button->replace().setState = [](const std::string&) {};  // makes ButtonLayer's Replacements
    EXPECT_THROW(button->wobble(), std::logic_error);
    EXPECT_THROW(button->replaceAs<ForgetfulButton::Replacements>(), std::logic_error);
}

}  // namespace
