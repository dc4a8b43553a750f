// SPDX-License-Identifier: MIT
// The grown-ups' check before the game lets the player leave it or change
// what a parent decides: a short sum written in words, "What is seven plus
// five?", whose two-digit answer is typed on a keypad of the ten digits.
// Reading the words and doing the sum keeps a young child out; a wrong digit
// or "Cancel" closes the gate and nothing happens. The sum is always ten or
// more, so random tapping must hit the right one of eleven buttons twice in
// a row (under one time in a hundred), while a grown-up passes with two taps.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Translation.h"
#include "services/Utils.h"

class ParentalGate {
public:
    struct Question {
        int first = 0;
        int second = 0;
        int sum() const { return first + second; }
        /// "What is seven plus five?"
        std::string text() const;
        /// The dialog after `typed` digits: title, the question with the
        /// digits so far ("Answer: 1 _"), the keypad's buttons.
        DialogTexts texts(const std::string& typed = "") const;
    };

    static constexpr const char* kTitle = N_("Ask a grown-up");
    static constexpr const char* kCancel = N_("Cancel");
    /// Addends are drawn from this range, the second one so that the sum has two digits.
    static constexpr int kSmallest = 3;
    static constexpr int kLargest = 9;

    /// A new question from the engine's random source.
    static Question makeQuestion();
    /// The keypad's button texts in answer order: "0" to "9", then "Cancel".
    static const std::vector<std::string>& keypad();
    /// Opens the gate on the dialog overlay. `passed` runs on the game
    /// thread after the whole right answer, `failed` after a wrong digit or
    /// Cancel. While a gate is open no second one opens (false, nothing
    /// asked): stacked gates would give a child tapping at random one more
    /// chance each.
    static bool ask(std::function<void()> passed, std::function<void()> failed);
    /// True while a gate is shown.
    static bool isOpen();
    /// "zero" to "twenty".
    static std::string numberWord(int n);
};
