// SPDX-License-Identifier: MIT
#include "services/ParentalGate.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/Error.h"
#include "engine/Random.h"
#include "services/DialogOverlay.h"

namespace {

// Asks for the sum of two number words, one digit per dialog. ask() draws a question and askDigit
// shows the keypad; each press either opens the next dialog with one more digit, or ends the gate
// by running `passed` or `failed`. No state is kept outside the dialogs: each button handler
// carries the question and the digits so far. In this table a word's position is its number, so
// the order must stay.
constexpr std::array<const char*, 21> kWords = {
    N_("zero"),     N_("one"),      N_("two"),      N_("three"),   N_("four"),    N_("five"),
    N_("six"),      N_("seven"),    N_("eight"),    N_("nine"),    N_("ten"),     N_("eleven"),
    N_("twelve"),   N_("thirteen"), N_("fourteen"), N_("fifteen"), N_("sixteen"), N_("seventeen"),
    N_("eighteen"), N_("nineteen"), N_("twenty")};

constexpr const char* kKind = "parentalGate";
// Cancel follows the ten digits in keypad(), so that a button's index is also the digit it types.
constexpr int kCancelIndex = 10;
constexpr int kKeypadColumns = 3;

/// The keypad as a phone shows it: 1 2 3 / 4 5 6 / 7 8 9 / Cancel 0.
DialogStyle keypadStyle() {
    DialogStyle style;
    style.columns = kKeypadColumns;
    // These are button indices in reading order; the last row holds Cancel and then 0.
    style.screenOrder = {1, 2, 3, 4, 5, 6, 7, 8, 9, kCancelIndex, 0};
    style.buttons.resize(kCancelIndex + 1);
    style.buttons[kCancelIndex].quiet = true;
    return style;
}

/// One step of the gate: the keypad after `typed`, the right digits so far.
void askDigit(const ParentalGate::Question& q, const std::string& typed,
              const std::shared_ptr<std::function<void()>>& passed,
              const std::shared_ptr<std::function<void()>>& failed) {
    DialogOverlay::shared().show(
        q.texts(typed),
        [q, typed, passed, failed](int button) {
            const std::string answer = std::to_string(q.sum());
            // Cancel, or an index outside the keypad, adds "x", which matches no digit and so
            // takes the same path as a wrong answer.
            const std::string next =
                typed + (button >= 0 && button < kCancelIndex ? std::to_string(button) : "x");
            // The digits so far must begin the answer: for 12, "1" goes on to the next dialog,
            // "12" passes, and "2" or "13" fails at once.
            if (answer.compare(0, next.size(), next) != 0) {
                if (*failed) (*failed)();
            } else if (next == answer) {
                if (*passed) (*passed)();
            } else {
                askDigit(q, next, passed, failed);
            }
        },
        kKind, keypadStyle());
}

}  // namespace

// The word comes back untranslated, as the key that text() hands to tr().
std::string ParentalGate::numberWord(int n) {
    if (n < 0 || n >= static_cast<int>(kWords.size()))
        throw engine::OutOfRange("ParentalGate: no word for the number");
    return kWords[static_cast<size_t>(n)];
}

std::string ParentalGate::Question::text() const {
    // Built in the player's language: a grown-up reads it in their own.
    return engine::trFormat(N_("What is %s plus %s?"),
                            {engine::tr(numberWord(first)), engine::tr(numberWord(second))});
}

DialogTexts ParentalGate::Question::texts(const std::string& typed) const {
    // The digits typed so far, then a blank for each one still to come.
    std::string shown;
    // For a sum of 12 this shows "_ _" at first and "1 _" after the first digit.
    const size_t digits = std::to_string(sum()).size();
    for (size_t i = 0; i < digits; ++i) {
        if (i > 0) shown += " ";
        shown += i < typed.size() ? typed.substr(i, 1) : "_";
    }
    return {kTitle, text() + "\n" + engine::trFormat(N_("Answer: %s"), {shown}), keypad()};
}

const std::vector<std::string>& ParentalGate::keypad() {
    // The order is part of the answer check, since askDigit reads the index and not the text.
    static const std::vector<std::string> buttons = {"0", "1", "2", "3", "4",    "5",
                                                     "6", "7", "8", "9", kCancel};
    return buttons;
}

ParentalGate::Question ParentalGate::makeQuestion() {
    Question q;
    q.first = engine::randomInt(kSmallest, kLargest);
    // The lower bound brings the sum to at least 10: a first addend of 3 allows 7 to 9, while 8
    // gives max(3, 2) and allows 3 to 9. The largest sum is 18.
    q.second = engine::randomInt(std::max(kSmallest, 10 - q.first), kLargest);
    return q;
}

bool ParentalGate::isOpen() {
    DialogOverlay* overlay = DialogOverlay::current();
    return overlay && overlay->isShowing(kKind);
}

bool ParentalGate::ask(std::function<void()> passed, std::function<void()> failed) {
    if (isOpen()) return false;
    // Shared pointers let every step's handler hold the same two callbacks instead of copying
    // them; either may be empty, as askDigit tests before calling.
    askDigit(makeQuestion(), "", std::make_shared<std::function<void()>>(std::move(passed)),
             std::make_shared<std::function<void()>>(std::move(failed)));
    return true;
}
