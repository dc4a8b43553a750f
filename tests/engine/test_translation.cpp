// SPDX-License-Identifier: MIT
// The player's language: which one the desktop asks for, and the compiled
// catalogue that turns the English texts into it, read with its bounds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Translation.h"

namespace fs = std::filesystem;

namespace {

/// Sets the locale variables for one case and puts them back after it.
class LocaleEnv {
public:
    // Clears the variables as well as saving them, so a case starts with none set, whatever the
    // desktop running the tests uses.
    LocaleEnv() {
        for (const char* name : kNames) {
            const char* old = std::getenv(name);
            // The value is copied before unsetenv, which may make the pointer from getenv invalid.
            // An unset variable is kept as nullopt, apart from one set to an empty text.
            m_old.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            unsetenv(name);
        }
    }
    // A variable that was not set is removed again, not left behind as an empty one.
    ~LocaleEnv() {
        for (const auto& [name, value] : m_old) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }
    // A copy would put the old values back a second time, perhaps in the middle of another case.
    LocaleEnv(const LocaleEnv&) = delete;
    LocaleEnv& operator=(const LocaleEnv&) = delete;
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

private:
    // The names point into kNames, which lives as long as the program.
    std::vector<std::pair<const char*, std::optional<std::string>>> m_old;
};

/// The bytes of a .mo catalogue of `pairs` (sorted by original, as msgfmt
/// writes them; the reader does not rely on the order).
std::string moFile(const std::vector<std::pair<std::string, std::string>>& pairs) {
    const uint32_t n = static_cast<uint32_t>(pairs.size());
    // Header, table of originals, table of translations, then the texts; a table entry is 8 bytes,
    // a length and an offset. For the single pair Yes/Ja the tables start at 28 and 36 and the
    // texts at 44, with "Ja" at 48 and the file ending at 51.
    const uint32_t originals = 28, translations = originals + n * 8, strings = translations + n * 8;
    // Filled with zeros, so the header fields that are not put below read as 0.
    std::string head(strings, '\0');
    // Writes in the machine's own byte order; the magic number is written the same way, and a
    // reader can tell the order from it.
    auto put = [&head](size_t at, uint32_t v) { head.replace(at, 4, reinterpret_cast<const char*>(&v), 4); };
    put(0, 0x950412de);
    put(8, n);
    put(12, originals);
    put(16, translations);
    std::string body;
    uint32_t at = strings;
    // The length leaves out the closing zero byte, but the offset of the next text has to count
    // it. The body and `at` grow together, so the calls may come in any order of tables without
    // spoiling the offsets.
    auto add = [&](uint32_t table, uint32_t i, const std::string& s) {
        put(table + i * 8, static_cast<uint32_t>(s.size()));
        put(table + i * 8 + 4, at);
        body += s;
        body += '\0';
        at += static_cast<uint32_t>(s.size() + 1);
    };
    for (uint32_t i = 0; i < n; ++i) add(originals, i, pairs[i].first);
    for (uint32_t i = 0; i < n; ++i) add(translations, i, pairs[i].second);
    return head + body;
}

class TranslationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        m_dir = fs::temp_directory_path() / ("salon-translation-" + std::to_string(getpid()));
        fs::create_directories(m_dir);
        engine::setConsoleLogging(false);
    }
    void TearDown() override {
        // The loaded catalogue outlives a test, so without this the next one could start in
        // German.
        engine::clearTranslations();
        fs::remove_all(m_dir);
        engine::setConsoleLogging(true);
    }
    std::string write(const std::string& name, const std::string& bytes) {
        const fs::path path = m_dir / name;
        // The stream is a temporary and closes at the end of this statement, so the bytes are in
        // the file before its path is returned. A file of the same name is replaced.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    fs::path m_dir;
};

}  // namespace

TEST(LanguageFromEnvironment, FollowsTheVariablesAsGettextDoes) {
    // A nullptr leaves the variable unset, which is not the same as setting it to an empty text.
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, "en"},              // nothing set
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "de"},        // LANG alone
        {nullptr, nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", "fr"},  // LC_MESSAGES over LANG
        {nullptr, "es_ES.UTF-8", "fr_FR.UTF-8", "de_DE", "es"},  // LC_ALL over both
        {"pt_BR:fr:de", nullptr, nullptr, "en_US.UTF-8", "fr"},  // the first supported of the list
        {"de", nullptr, nullptr, "C", "en"},                     // the C locale ignores the list
        {"de", nullptr, nullptr, nullptr, "en"},                 // no locale at all: C as well
        {nullptr, nullptr, nullptr, "pt_BR.UTF-8", "en"},        // a language without catalogue
        {nullptr, nullptr, nullptr, "es_MX@euro", "es"},         // country and modifier dropped
        {nullptr, nullptr, nullptr, "POSIX", "en"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so the variables of one case are gone before the next begins.
        LocaleEnv env;
        if (c.language) setenv("LANGUAGE", c.language, 1);
        if (c.lcAll) setenv("LC_ALL", c.lcAll, 1);
        if (c.lcMessages) setenv("LC_MESSAGES", c.lcMessages, 1);
        if (c.lang) setenv("LANG", c.lang, 1);
        EXPECT_EQ(engine::languageFromEnvironment(), c.expected)
            << (c.language ? c.language : "-") << " " << (c.lcAll ? c.lcAll : "-") << " "
            << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
    }
}

TEST_F(TranslationTest, ACatalogueTranslatesWhatItHoldsAndLeavesTheRestEnglish) {
    // The entry with the empty original is the catalogue's header. It is put in so that the test
    // can check that asking for an empty text does not return it.
    const std::string path = write(
        "de.mo",
        moFile({{"", "Content-Type: text/plain; charset=UTF-8\n"}, {"Cancel", "Abbrechen"}, {"Yes", "Ja"}}));
    ASSERT_TRUE(engine::loadTranslations("de", path));
    EXPECT_EQ(engine::currentLanguage(), "de");
    EXPECT_EQ(engine::tr("Yes"), "Ja");
    EXPECT_EQ(engine::tr("Cancel"), "Abbrechen");
    // A text the catalogue lacks comes back as it was given.
    EXPECT_EQ(engine::tr("Ok"), "Ok");
    EXPECT_EQ(engine::tr(""), "");  // the header is no text of the game
    engine::clearTranslations();
    EXPECT_EQ(engine::currentLanguage(), "en");
    EXPECT_EQ(engine::tr("Yes"), "Yes");
}

TEST_F(TranslationTest, ABrokenOrStrangeFileLeavesEnglishWithALogLine) {
    const std::string good = moFile({{"Yes", "Ja"}});
    std::string pastTheEnd = good;
    // With one pair the table of originals starts at 28 and its offset field at 32. The bytes make
    // an offset of at least 65535 in a file of 51 bytes. The length 4 is given because the bytes
    // hold zeros, which would end a plain C string early.
    pastTheEnd.replace(32, 4, "\xff\xff\x00\x00", 4);  // the first original's offset
    std::string tooMany = good;
    // The count stands at byte 8. Each table would take 2^28 * 8 = 2^31 bytes and both together
    // 2^32, which wraps to 0 in 32 bits, so a bound worked out in 32 bits would seem to fit.
    tooMany.replace(8, 4, "\x00\x00\x00\x10", 4);  // 2^28 entries
    fs::create_directories(m_dir / "folder.mo");
    const std::string fifo = (m_dir / "fifo.mo").string();
    // Opening a FIFO for reading normally waits for a writer, and there is none here, so a reader
    // that simply opened it would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string path;
    };
    // The file cut to 30 bytes still has its whole 28-byte header, but only 2 of the 8 bytes of
    // its first table entry.
    const Case cases[] = {
        {"missing", (m_dir / "none.mo").string()},
        {"empty", write("empty.mo", "")},
        {"not a catalogue", write("text.mo", "msgid \"Yes\"\nmsgstr \"Ja\"\n")},
        {"cut short", write("cut.mo", good.substr(0, 30))},
        {"offset past the end", write("past.mo", pastTheEnd)},
        {"more entries than bytes", write("many.mo", tooMany)},
        {"a folder", (m_dir / "folder.mo").string()},
        {"a FIFO (must not block)", fifo},
    };
    for (const Case& c : cases) {
        // German is loaded afresh before each broken file; otherwise the checks for English would
        // hold even if a failed load left the old catalogue in place.
        ASSERT_TRUE(engine::loadTranslations("de", write("ok.mo", good)));
        // Starts after the good load, so the single line expected below can only come from the
        // failed one.
        engine::LogCapture log;
        EXPECT_FALSE(engine::loadTranslations("de", c.path)) << c.name;
        EXPECT_EQ(engine::currentLanguage(), "en") << c.name;
        EXPECT_EQ(engine::tr("Yes"), "Yes") << c.name;
        // Stops the test when there is no line, as the next check reads the first one.
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        // Searching backwards from position 0 can match only at the start, so this checks the
        // beginning of the line and leaves the reason after it open.
        EXPECT_EQ(log.lines()[0].rfind("no translations for de: ", 0), 0u) << log.lines()[0];
    }
}

// The path names a file that does not exist, yet the load succeeds and logs nothing.
TEST_F(TranslationTest, EnglishNeedsNoCatalogue) {
    engine::LogCapture log;
    EXPECT_TRUE(engine::loadTranslations("en", (m_dir / "none.mo").string()));
    EXPECT_EQ(engine::tr("Yes"), "Yes");
    EXPECT_TRUE(log.lines().empty());
}
