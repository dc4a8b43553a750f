// The grown-ups' check before the game lets the player leave it (an address
// opened in the browser): a short sum written in words, "What is seven plus
// five?", answered by one of three number buttons in random order. Reading the
// words and doing the sum keeps a young child from leaving with one tap; a
// wrong answer closes the gate and nothing is opened.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "services/Utils.h"

class ParentalGate {
public:
    struct Question {
        int first = 0;
        int second = 0;
        /// The three answers in the order of their buttons.
        std::vector<int> answers;
        /// Index of the right one in `answers`.
        int right = 0;
        /// "What is seven plus five?"
        std::string text() const;
        /// The dialog: title, the question, one button per answer.
        DialogTexts texts() const;
    };

    static constexpr const char* kTitle = "Ask a grown-up";
    /// Addends are drawn from this range.
    static constexpr int kSmallest = 3;
    static constexpr int kLargest = 9;

    /// A new question from the engine's random source: two addends, the sum
    /// and two other whole numbers near it, shuffled.
    static Question makeQuestion();
    /// Opens the gate on the dialog overlay. `passed` runs on the game
    /// thread after the right answer, `failed` after a wrong one. While a
    /// gate is open no second one opens (false, nothing asked): stacked gates
    /// would give a child tapping at random one more chance each.
    static bool ask(std::function<void()> passed, std::function<void()> failed);
    /// True while a gate is shown.
    static bool isOpen();
    /// "zero" to "twenty".
    static std::string numberWord(int n);
};
