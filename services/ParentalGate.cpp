/*
 * Asks a sum in words on the shared dialog overlay and runs one of two call-backs by the button
 * pressed. The gate holds no state of its own: ask() builds a question, and the handler given to
 * the overlay carries just the right button's index and the call-backs. Whether a gate is open is
 * read back from the overlay through the kind string, so show() and isShowing() must be given the
 * same one.
 */
#include "services/ParentalGate.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/Error.h"
#include "engine/Random.h"
#include "services/DialogOverlay.h"

namespace {

// The index is the number itself, so the order matters; numberWord() takes its upper limit from
// the array's size.
constexpr std::array<const char*, 21> kWords = {
    "zero",     "one",     "two",     "three",     "four",     "five",     "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};

// Wrong answers lie this close to the sum, so a guess from the size of the
// numbers does not give it away.
constexpr std::array<int, 6> kNearOffsets = {-3, -2, -1, 1, 2, 3};

constexpr const char* kKind = "parentalGate";

}  // namespace

std::string ParentalGate::numberWord(int n) {
    if (n < 0 || n >= static_cast<int>(kWords.size()))
        throw engine::OutOfRange("ParentalGate: no word for the number");
    return kWords[static_cast<size_t>(n)];
}

std::string ParentalGate::Question::text() const {
    return "What is " + numberWord(first) + " plus " + numberWord(second) + "?";
}

DialogTexts ParentalGate::Question::texts() const {
    DialogTexts texts{kTitle, text(), {}};
    for (int answer : answers) texts.buttons.push_back(std::to_string(answer));
    return texts;
}

ParentalGate::Question ParentalGate::makeQuestion() {
    Question q;
    q.first = engine::randomInt(kSmallest, kLargest);
    q.second = engine::randomInt(kSmallest, kLargest);
    int sum = q.first + q.second;
    std::array<int, kNearOffsets.size()> offsets = kNearOffsets;
    // Taking the first two of the shuffled offsets gives two different non-zero ones, so the three
    // answers never coincide: 7 + 5 with offsets -2 and 3 offers 12, 10 and 15.
    std::shuffle(offsets.begin(), offsets.end(), engine::randomEngine());
    q.answers = {sum, sum + offsets[0], sum + offsets[1]};
    std::shuffle(q.answers.begin(), q.answers.end(), engine::randomEngine());
    // Looked up after the shuffle, since the sum's place is known only then; it occurs once.
    q.right = static_cast<int>(std::find(q.answers.begin(), q.answers.end(), sum) - q.answers.begin());
    return q;
}

bool ParentalGate::isOpen() {
    DialogOverlay* overlay = DialogOverlay::current();
    return overlay && overlay->isShowing(kKind);
}

bool ParentalGate::ask(std::function<void()> passed, std::function<void()> failed) {
    if (isOpen()) return false;
    Question q = makeQuestion();
    int right = q.right;
    DialogOverlay::shared().show(
        q.texts(),
        [right, passed = std::move(passed), failed = std::move(failed)](int button) {
            if (button == right) {
                if (passed) passed();
            } else if (failed) {
                failed();
            }
        },
        kKind);
    return true;
}
