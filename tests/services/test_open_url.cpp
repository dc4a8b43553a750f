// Opening addresses: only http and https, only past the parental gate, and
// through the desktop's opener as an argument list, never a shell.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "ServicesTest.h"
#include "services/ParentalGate.h"

using servicestest::ServicesTest;
namespace fs = std::filesystem;

namespace {

// The sum the gate asks for, read back from its words.
int sumAsked(const std::string& question) {
    // Covers zero to twenty, and is static so that the table is built only once however often a
    // question is read.
    static const std::map<std::string, int> words = {
        {"zero", 0},     {"one", 1},      {"two", 2},        {"three", 3},     {"four", 4},
        {"five", 5},     {"six", 6},      {"seven", 7},      {"eight", 8},     {"nine", 9},
        {"ten", 10},     {"eleven", 11},  {"twelve", 12},    {"thirteen", 13}, {"fourteen", 14},
        {"fifteen", 15}, {"sixteen", 16}, {"seventeen", 17}, {"eighteen", 18}, {"nineteen", 19},
        {"twenty", 20}};
    std::istringstream in(question);
    // Reading by white space splits "What is seven plus five?" into five pieces, the last being
    // "five?". Once the question mark is cut off, the two words give 7 + 5 = 12.
    std::string what, is, a, plus, b;
    in >> what >> is >> a >> plus >> b;
    EXPECT_EQ(what + " " + is, "What is");
    EXPECT_EQ(plus, "plus");
    EXPECT_EQ(b.back(), '?');
    b.pop_back();
    EXPECT_TRUE(words.count(a) && words.count(b)) << question;
    // A failed EXPECT does not leave the function, and at() would throw on an unknown word, so the
    // words are checked again. -1 then stands for "no sum".
    return words.count(a) && words.count(b) ? words.at(a) + words.at(b) : -1;
}

// Works out the answer from the question on the screen, as a player would, and gives it as the
// button's text. With no dialog open it is empty, a text the dialog hook refuses.
std::string rightButton() {
    auto texts = DesktopUtils::openDialogTexts();
    EXPECT_TRUE(texts);
    return texts ? std::to_string(sumAsked(texts->message)) : "";
}

// The first button whose text is not the right sum; empty if there is none.
std::string wrongButton() {
    std::string right = rightButton();
    for (const auto& b : DesktopUtils::dialogButtonTexts())
        if (b != right) return b;
    return "";
}

}  // namespace

class OpenURLTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Addresses that get past the gate are collected in a list instead of starting a browser.
        // Returning true reports the opening as done.
        DesktopUtils::setOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    std::vector<std::string> opened;
};

TEST_F(OpenURLTest, OtherSchemesAreLoggedAndNeverReachTheOpener) {
    // Besides other schemes, the list holds near misses of web addresses: a single slash, no host,
    // a longer scheme name, a leading space or dash, a space in the host, and a line break.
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
        // A new capture for each address, so the single refusal counted below belongs to this
        // address and no earlier one.
        engine::LogCapture log;
        utils()->openURL(url);
        frame();
        EXPECT_FALSE(DesktopUtils::isDialogOpen()) << "gate opened for " << url;
        EXPECT_EQ(log.countPrefix("Utils: not opening \""), 1) << url;
        // An address with a line break must not split its log entry into two lines, where the
        // second would look like a message of its own.
        for (const auto& line : log.lines()) EXPECT_EQ(line.find('\n'), std::string::npos);
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(OpenURLTest, WebAddressesAreOfferedTheGate) {
    // The scheme may be written in capitals, and a port, query or fragment does no harm.
    const char* accepted[] = {"http://example.com", "https://example.com/a?b=c#d", "HTTPS://Example.com/",
                              "http://127.0.0.1:8765/moregames?app=salon"};
    for (const char* url : accepted) EXPECT_TRUE(DesktopUtils::isOpenableURL(url)) << url;
    // The filler alone is as long as the limit, so with the 19 characters in front of it the
    // address is 19 too long.
    EXPECT_FALSE(
        DesktopUtils::isOpenableURL("http://example.com/" + std::string(DesktopUtils::kMaxURLLength, 'a')));
}

TEST_F(OpenURLTest, GateOpensTheAddressOnlyAfterTheRightAnswer) {
    utils()->openURL("https://example.com/game");
    ASSERT_TRUE(DesktopUtils::isDialogOpen());
    // A frame without an answer: the address must wait for the player, not merely for the next
    // frame.
    frame();
    EXPECT_TRUE(opened.empty()) << "nothing opens before the answer";
    ASSERT_TRUE(DesktopUtils::pressDialogButton(rightButton()));
    EXPECT_TRUE(opened.empty()) << "the answer comes at the next frame";
    frame();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/game"}));
}

TEST_F(OpenURLTest, WrongAnswerClosesTheGateWithoutOpening) {
    engine::LogCapture log;
    utils()->openURL("https://example.com/game");
    ASSERT_TRUE(DesktopUtils::pressDialogButton(wrongButton()));
    frame();
    EXPECT_FALSE(DesktopUtils::isDialogOpen());
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(log.contains("Utils: wrong answer at the parental gate, nothing opened"));
}

TEST_F(OpenURLTest, GateIsAnsweredByTouchingTheButton) {
    utils()->openURL("https://example.com/game");
    auto buttons = DesktopUtils::dialogButtonTexts();
    std::string right = rightButton();
    // Turns the right text into its place among the buttons, which is what buttonCenter needs for
    // the tap.
    int index = static_cast<int>(std::find(buttons.begin(), buttons.end(), right) - buttons.begin());
    tap(buttonCenter(index));
    frame();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(root->touches.empty());
}

TEST_F(OpenURLTest, QuestionsAreWordsWithThreeDistinctAnswersOneRight) {
    std::map<int, int> rightPositions;
    // One question could pass by luck, so many are drawn. Two hundred are also plenty for the
    // right answer to have stood in each of the three places.
    for (int i = 0; i < 200; ++i) {
        ParentalGate::Question q = ParentalGate::makeQuestion();
        DialogTexts texts = q.texts();
        EXPECT_EQ(texts.title, "Ask a grown-up");
        // The sum is read from the words of the message, not taken from the question object, so
        // the marked button is checked against what the player sees.
        int sum = sumAsked(texts.message);
        ASSERT_EQ(texts.buttons.size(), 3u);
        EXPECT_NE(texts.buttons[0], texts.buttons[1]);
        EXPECT_NE(texts.buttons[1], texts.buttons[2]);
        EXPECT_NE(texts.buttons[0], texts.buttons[2]);
        EXPECT_EQ(texts.buttons[static_cast<size_t>(q.right)], std::to_string(sum));
        // The message spells numbers out: no digits a child could just match.
        EXPECT_EQ(texts.message.find_first_of("0123456789"), std::string::npos);
        ++rightPositions[q.right];
    }
    EXPECT_EQ(rightPositions.size(), 3u) << "the right answer moves between the buttons";
}

// A stand-in for the desktop's opener, first in PATH: it writes its
// arguments, one per line, where the test can read them.
class DesktopOpenerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        folder = fs::temp_directory_path() / ("salon-opener-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        record = folder / "args.txt";
        fs::path script = folder / "xdg-open";
        // The script writes to a ".part" file and renames it when done, so the record appears only
        // once it is complete. The quoted "$@" keeps each argument whole, so an address split in
        // two would show as two lines.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                              << record.string() << ".part\"\nmv \"" << record.string() << ".part\" \""
                              << record.string() << "\"\n";
        // The file needs the execute permission, or it could not be started as a program.
        fs::permissions(script, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
        // The folder goes in front, so this xdg-open is found before any installed one. The old
        // PATH stays behind it, because the script itself needs mv.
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
        // The opener runs as a process of its own, so its record may come later than the frame.
        // The wait ends after 500 turns of 10 ms, about five seconds; with no record by then the
        // result is empty.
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
    // The address is full of characters a shell would act on: command substitution, backquotes, a
    // semicolon, a pipe and quotes. ${IFS} takes the place of a space, as an address with a real
    // space is refused. If a shell read it, the file "pwned" would appear.
    std::string url =
        "https://example.com/?q=$(touch${IFS}" + (folder / "pwned").string() + ")&r=`id`;x|y'z\"";
    ASSERT_TRUE(DesktopUtils::isOpenableURL(url));
    utils()->openURL(url);
    ASSERT_TRUE(DesktopUtils::pressDialogButton(rightButton()));
    frame();
    // The script ends each argument with a line break, so exactly one line equal to the address
    // means one unchanged argument.
    EXPECT_EQ(waitForRecord(), url + "\n");
    EXPECT_FALSE(fs::exists(folder / "pwned"));
}

TEST_F(DesktopOpenerTest, MissingOpenerIsReportedNotOpened) {
    // With no program to be found on PATH the opener cannot start. TearDown puts the saved PATH
    // back.
    setenv("PATH", "/nonexistent", 1);
    engine::LogCapture log;
    EXPECT_FALSE(DesktopUtils::openWithDesktop("https://example.com/"));
    // The same failure again, now by way of the gate: no caller is left to take the false result,
    // so it has to show in the log.
    utils()->openURL("https://example.com/");
    ASSERT_TRUE(DesktopUtils::pressDialogButton(rightButton()));
    frame();
    EXPECT_TRUE(log.contains("Utils: could not open https://example.com/"));
}

TEST_F(OpenURLTest, SecondAddressWhileTheGateIsOpenGetsNoGateOfItsOwn) {
    engine::LogCapture log;
    // The first call opens the gate and the other four find it open, so four refusals are logged.
    // Were the gates stacked, the one answer below would leave four still open.
    for (int i = 0; i < 5; ++i) utils()->openURL("https://example.com/game");
    EXPECT_EQ(log.count("Utils: not opening https://example.com/game: the parental gate is already open"), 4);
    ASSERT_TRUE(DesktopUtils::pressDialogButton(wrongButton()));
    frame();
    EXPECT_FALSE(DesktopUtils::isDialogOpen()) << "one wrong answer closes the only gate";
    EXPECT_TRUE(opened.empty());
}
