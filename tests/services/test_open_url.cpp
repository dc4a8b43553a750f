// SPDX-License-Identifier: MIT
// Opening addresses: only http and https, only past the parental gate, and
// through the desktop's opener as an argument list, never a shell.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "ServicesTest.h"
#include "services/DialogOverlay.h"
#include "services/ParentalGate.h"

using servicestest::ServicesTest;
namespace fs = std::filesystem;

namespace {

// The sum the gate asks for, read back from its words.
int sumAsked(const std::string& question) {
    // Built once and kept, as the tests read hundreds of questions. A word that is not in the
    // table fails the test.
    static const std::map<std::string, int> words = {
        {"zero", 0},     {"one", 1},      {"two", 2},        {"three", 3},     {"four", 4},
        {"five", 5},     {"six", 6},      {"seven", 7},      {"eight", 8},     {"nine", 9},
        {"ten", 10},     {"eleven", 11},  {"twelve", 12},    {"thirteen", 13}, {"fourteen", 14},
        {"fifteen", 15}, {"sixteen", 16}, {"seventeen", 17}, {"eighteen", 18}, {"nineteen", 19},
        {"twenty", 20}};
    // Only the first line holds the question. "What is seven plus eight?" gives a = "seven" and b
    // = "eight?", whose mark is taken off below, and the result is 15.
    std::istringstream in(question.substr(0, question.find('\n')));
    std::string what, is, a, plus, b;
    in >> what >> is >> a >> plus >> b;
    EXPECT_EQ(what + " " + is, "What is");
    EXPECT_EQ(plus, "plus");
    EXPECT_EQ(b.back(), '?');
    b.pop_back();
    EXPECT_TRUE(words.count(a) && words.count(b)) << question;
    // An unknown word gives -1, which no sum can be, instead of the exception that at() would
    // throw.
    return words.count(a) && words.count(b) ? words.at(a) + words.at(b) : -1;
}

/// The digits of the answer the open gate asks for.
std::string rightAnswer() {
    auto texts = DesktopUtils::openDialogTexts();
    EXPECT_TRUE(texts);
    // Without an open dialog the answer is empty, so a caller that types it digit by digit presses
    // nothing.
    return texts ? std::to_string(sumAsked(texts->message)) : "";
}

/// Types the open gate's answer, a digit a frame, as a grown-up does.
void typeRightAnswer() {
    // The loop reads the answer once, before the first press, so it does not matter that the
    // gate's message changes while digits are typed.
    for (char digit : rightAnswer()) {
        EXPECT_TRUE(DesktopUtils::pressDialogButton(std::string(1, digit)));
        // The gate takes a digit in at the next frame, so a step has to follow each press before
        // the next digit can count.
        engine::Director::getInstance().stepFrame(engine::Director::kFrameInterval);
    }
}

/// A first digit that is not the answer's.
std::string wrongButton() {
    // Goes through the buttons in their order and takes the first that differs from the right
    // first digit. For a sum of 15 that digit is "1", so the result is "0".
    std::string right = rightAnswer();
    for (const auto& b : DesktopUtils::dialogButtonTexts())
        if (!right.empty() && b != right.substr(0, 1)) return b;
    // Reached when no gate is open. The hook refuses the empty text, so a test that presses it
    // fails there.
    return "";
}

}  // namespace

// Puts a recorder in the place of the desktop's opener: it launches nothing, notes each address
// and reports success. A test can then tell from the list whether an address got past the gate.
class OpenURLTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        DesktopUtils::setOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    std::vector<std::string> opened;
};

TEST_F(OpenURLTest, OtherSchemesAreLoggedAndNeverReachTheOpener) {
    // Besides other schemes, the list holds near misses of a web address: one slash too few, no
    // host, a character before the scheme, and a space or a line break inside.
    const char* refused[] = {
        "itms-apps://itunes.apple.com/WebObjects/MZStore.woa/wa/"
        "viewContentsUserReviews?type=Purple+Software&id=1",
        "market://details?id=com.example.salon",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com/file",
        "mailto:someone@example.com",
        "http:/example.com",
        "http://",
        "https:///path",
        "httpx://example.com",
        " http://example.com",
        "-http://example.com",
        "http://exa mple.com",
        "http://example.com/\nfake log line",
        "",
    };
    for (const char* url : refused) {
        // A new capture for each address, so the count of one below belongs to that address alone.
        engine::LogCapture log;
        utils()->openURL(url);
        frame();
        EXPECT_FALSE(DesktopUtils::isDialogOpen()) << "gate opened for " << url;
        // Each refusal is logged once, and no logged line may contain a raw line break. Otherwise
        // the address with "\nfake log line" would look like two entries in the log.
        EXPECT_EQ(log.countPrefix("Utils: not opening \""), 1) << url;
        for (const auto& line : log.lines()) EXPECT_EQ(line.find('\n'), std::string::npos);
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(OpenURLTest, WebAddressesAreOfferedTheGate) {
    // The scheme is accepted in capitals too, and a port, a query and a fragment are allowed.
    const char* accepted[] = {"http://example.com", "https://example.com/a?b=c#d", "HTTPS://Example.com/",
                              "http://127.0.0.1:8765/moregames?app=salon"};
    for (const char* url : accepted) EXPECT_TRUE(DesktopUtils::isOpenableURL(url)) << url;
    // The 19 characters before the padding push this address 19 over the limit.
    EXPECT_FALSE(
        DesktopUtils::isOpenableURL("http://example.com/" + std::string(DesktopUtils::kMaxURLLength, 'a')));
}

TEST_F(OpenURLTest, GateOpensTheAddressOnlyAfterTheWholeRightAnswer) {
    utils()->openURL("https://example.com/game");
    ASSERT_TRUE(DesktopUtils::isDialogOpen());
    frame();
    EXPECT_TRUE(opened.empty()) << "nothing opens before the answer";
    const std::string answer = rightAnswer();
    // The test takes the answer apart into exactly two digits, so any other length has to stop it
    // here.
    ASSERT_EQ(answer.size(), 2u);
    ASSERT_TRUE(DesktopUtils::pressDialogButton(answer.substr(0, 1)));
    frame();
    // The first digit is shown and the keypad waits for the second.
    ASSERT_TRUE(ParentalGate::isOpen());
    EXPECT_NE(DesktopUtils::openDialogTexts()->message.find("Answer: " + answer.substr(0, 1) + " _"),
              std::string::npos);
    EXPECT_TRUE(opened.empty());
    ASSERT_TRUE(DesktopUtils::pressDialogButton(answer.substr(1, 1)));
    EXPECT_TRUE(opened.empty()) << "the answer comes at the next frame";
    frame();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/game"}));
    EXPECT_FALSE(DesktopUtils::isDialogOpen());
}

TEST_F(OpenURLTest, WrongAnswerClosesTheGateWithoutOpening) {
    engine::LogCapture log;
    utils()->openURL("https://example.com/game");
    // One wrong first digit settles it: the gate closes without waiting for a second.
    ASSERT_TRUE(DesktopUtils::pressDialogButton(wrongButton()));
    frame();
    EXPECT_FALSE(DesktopUtils::isDialogOpen());
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(log.contains("Utils: wrong answer at the parental gate, nothing opened"));
}

TEST_F(OpenURLTest, GateIsAnsweredByTouchingTheDigits) {
    utils()->openURL("https://example.com/game");
    for (char digit : rightAnswer()) {
        tap(buttonCenter(digit - '0'));  // the keypad's answers are the digits themselves
        frame();
    }
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(root->touches.empty());
}

// A digit is typed first, so the cancel meets an answer already begun and not a fresh gate.
TEST_F(OpenURLTest, CancelClosesTheGateWithoutOpening) {
    utils()->openURL("https://example.com/game");
    ASSERT_TRUE(DesktopUtils::pressDialogButton(rightAnswer().substr(0, 1)));
    frame();
    ASSERT_TRUE(DesktopUtils::pressDialogButton(ParentalGate::kCancel));
    frame();
    EXPECT_FALSE(DesktopUtils::isDialogOpen());
    EXPECT_TRUE(opened.empty());
}

// A child at the gate, modelled: touches land mostly on the keypad's buttons
// (near their middles) and otherwise anywhere on the screen, as taps, holds
// of up to three seconds or drags, until the gate has closed. Each try is
// one gate; the right two digits by chance pass it.
TEST_F(OpenURLTest, RandomTapsHoldsAndDragsPassUnderOneTimeInTwentyFive) {
    // A fixed seed gives the same sequence of numbers on each run, so a failure can be repeated.
    std::mt19937 random(20270104);
    auto uniform = [&random](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    const engine::Size screen = director().getVisibleSize();
    auto somewhere = [&]() -> engine::Vec2 {
        // The topmost box is asked for on each call and not kept between gestures. There has to be
        // one, which the loop below makes sure of by checking that the gate is open before each
        // gesture.
        DialogBox* box = DialogOverlay::current()->top();
        if (uniform(0, 1) < 0.3f) return {uniform(0, screen.width), uniform(0, screen.height)};
        // Ten digits and "Cancel" make the indices 0 to 10. The upper bound stays a little below
        // 11, because a draw rounded up to 11 would name a button that does not exist.
        const int button = static_cast<int>(uniform(0, 11 - 0.001f));
        const engine::Vec2 c = box->buttonCenter(button);
        const engine::Size size = box->buttonSize(button);
        // A button ends at half its size from the middle. Offsets of up to 0.6 therefore go a
        // tenth of its size past each edge, and some aimed touches miss.
        return {c.x + uniform(-0.6f, 0.6f) * size.width, c.y + uniform(-0.6f, 0.6f) * size.height};
    };
    constexpr int kTries = 10000;
    int passes = 0;
    int gestures = 0;
    for (int t = 0; t < kTries; ++t) {
        // Emptied for each try, so an address in the list afterwards means that this very gate was
        // passed.
        opened.clear();
        utils()->openURL("https://example.com/game");
        // A gate nobody finishes stays open; 40 touches is more than a child keeps at it.
        for (int g = 0; g < 40 && ParentalGate::isOpen(); ++g, ++gestures) {
            const engine::Vec2 from = somewhere();
            // Cutting off the fraction gives 0, 1 or 2 with nearly equal chance: a tap, a hold or
            // a drag.
            const int kind = static_cast<int>(uniform(0, 3 - 0.001f));
            director().dispatchTouch(engine::TouchPhase::Began, from);
            engine::Vec2 to = from;
            if (kind == 1) {  // a hold: the finger rests, trembling a little
                const int steps = static_cast<int>(uniform(1, 180));
                for (int i = 0; i < steps; ++i)
                    director().dispatchTouch(engine::TouchPhase::Moved,
                                             {from.x + uniform(-2, 2), from.y + uniform(-2, 2)});
            } else if (kind == 2) {  // a drag to another place
                to = somewhere();
                // Eight equal steps, the last of which (8 / 8) lies on the target, where the touch
                // then ends.
                for (int i = 1; i <= 8; ++i)
                    director().dispatchTouch(engine::TouchPhase::Moved, from + (to - from) * (i / 8.0f));
            }
            director().dispatchTouch(engine::TouchPhase::Ended, to);
            // Delivers a chosen answer without stepping a whole frame, so the digit counts before
            // the next gesture and the loop's check sees whether the gate has closed.
            engine::drainGameThreadQueue();
        }
        if (!opened.empty()) ++passes;
        // Close a gate left open, so the next try starts a fresh one.
        while (ParentalGate::isOpen()) {
            DesktopUtils::pressDialogButton(ParentalGate::kCancel);
            engine::drainGameThreadQueue();
        }
    }
    const double share = static_cast<double>(passes) / kTries;
    std::printf("random play at the gate: %d of %d tries passed (%.2f %%), %d touches\n", passes, kTries,
                100 * share, gestures);
    // The bound allows fewer than 400 passes in 10000 tries. Two even guesses among eleven buttons
    // would be right about once in 121 times, or 0.8 percent.
    EXPECT_LT(share, 0.04);
}

TEST_F(OpenURLTest, QuestionsAreWordsWithATwoDigitSumTypedOnTheKeypad) {
    std::map<int, int> sums;
    // The questions are drawn at random, so many are made to let even a rare sum turn up for the
    // count at the end.
    for (int i = 0; i < 400; ++i) {
        ParentalGate::Question q = ParentalGate::makeQuestion();
        DialogTexts texts = q.texts();
        EXPECT_EQ(texts.title, "Ask a grown-up");
        const int sum = sumAsked(texts.message);
        // The sum read from the words must be the one the gate checks against, or a right answer
        // would be refused.
        EXPECT_EQ(sum, q.sum());
        EXPECT_GE(sum, 10) << "two digits to type";
        EXPECT_EQ(texts.buttons,
                  (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Cancel"}));
        // The question spells numbers out: no digits a child could just match.
        const std::string question = texts.message.substr(0, texts.message.find('\n'));
        EXPECT_EQ(question.find_first_of("0123456789"), std::string::npos);
        EXPECT_NE(texts.message.find("Answer: _ _"), std::string::npos);
        ++sums[sum];
    }
    EXPECT_EQ(sums.size(), 9u) << "every sum from ten to eighteen comes up";
}

// A stand-in for the desktop's opener, first in PATH: it writes its
// arguments, one per line, where the test can read them.
class DesktopOpenerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The process number keeps test programs running at the same time out of each other's
        // folder. A folder left by an earlier process of that number is removed first.
        folder = fs::temp_directory_path() / ("salon-opener-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        record = folder / "args.txt";
        fs::path script = folder / "xdg-open";
        // The script writes to a ".part" file and then renames it, so the record appears only when
        // it is complete. waitForRecord relies on this, as it takes the file's existence for the
        // end of the work.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                              << record.string() << ".part\"\nmv \"" << record.string() << ".part\" \""
                              << record.string() << "\"\n";
        fs::permissions(script, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        // Copied before setenv changes the variable, as the pointer from getenv need not stay
        // valid after that.
        oldPath = path ? path : "";
        // The folder goes in front, so its xdg-open is found first. The old entries stay behind it
        // because the script still needs mv.
        setenv("PATH", (folder.string() + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override {
        // PATH belongs to the whole process, so it is put back for the tests that follow.
        setenv("PATH", oldPath.c_str(), 1);
        fs::remove_all(folder);
        ServicesTest::TearDown();
    }
    /// The recorded arguments once the stand-in has run (bounded wait).
    std::string waitForRecord() {
        // The opener runs as a process of its own and may finish later than the call. 500 waits of
        // 10 ms bound this at about five seconds; after that the text is empty and the caller's
        // comparison fails.
        for (int i = 0; i < 500 && !fs::exists(record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path folder, record;
    std::string oldPath;
};

TEST_F(DesktopOpenerTest, AddressReachesTheOpenerAsOneArgumentUntouchedByAShell) {
    // Full of characters that a shell would act on. ${IFS} takes the place of a space, which an
    // address may not contain, so a shell would run touch and create the file "pwned".
    std::string url =
        "https://example.com/?q=$(touch${IFS}" + (folder / "pwned").string() + ")&r=`id`;x|y'z\"";
    ASSERT_TRUE(DesktopUtils::isOpenableURL(url));
    utils()->openURL(url);
    typeRightAnswer();
    // The script prints one line per argument, so a single line equal to the address means that it
    // arrived whole and unchanged.
    EXPECT_EQ(waitForRecord(), url + "\n");
    EXPECT_FALSE(fs::exists(folder / "pwned"));
}

TEST_F(DesktopOpenerTest, MissingOpenerIsReportedNotOpened) {
    // With only a missing folder in PATH no opener can be found. The failure shows as false from
    // openWithDesktop and as a log line from openURL. TearDown restores the variable.
    setenv("PATH", "/nonexistent", 1);
    engine::LogCapture log;
    EXPECT_FALSE(DesktopUtils::openWithDesktop("https://example.com/"));
    utils()->openURL("https://example.com/");
    typeRightAnswer();
    EXPECT_TRUE(log.contains("Utils: could not open https://example.com/"));
}

TEST_F(OpenURLTest, SecondAddressWhileTheGateIsOpenGetsNoGateOfItsOwn) {
    engine::LogCapture log;
    // The first call opens the gate and the other four are turned away with a log line, hence the
    // count of 4.
    for (int i = 0; i < 5; ++i) utils()->openURL("https://example.com/game");
    EXPECT_EQ(log.count("Utils: not opening https://example.com/game: the parental gate is already open"), 4);
    ASSERT_TRUE(DesktopUtils::pressDialogButton(wrongButton()));
    frame();
    EXPECT_FALSE(DesktopUtils::isDialogOpen()) << "one wrong answer closes the only gate";
    EXPECT_TRUE(opened.empty());
}
