// SPDX-License-Identifier: MIT
// The game in every language: each text the game shows and each word the
// generator draws has a translation in every catalogue (none missing, none
// fuzzy), and each picture with words exists in every language, drawn with
// its own words in the English picture's size.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "engine/Image.h"
#include "tools/assetgen/words/Words.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = SALON_TEST_ASSETS;
const fs::path kSource = SALON_SOURCE_DIR;
const char* const kLanguages[] = {"de", "fr", "es"};

/// The command's standard output and error, and its exit status.
std::pair<std::string, int> run(const std::string& command) {
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return {"", -1};
    std::array<char, 4096> buffer{};
    for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) output.append(buffer.data(), n);
    return {output, pclose(pipe)};
}

bool haveGettextTools() {
    return run("command -v xgettext && command -v msgcmp && command -v msgfmt").second == 0;
}

/// Every picture under `folder`, relative to it.
std::set<std::string> picturesUnder(const fs::path& folder) {
    std::set<std::string> names;
    if (!fs::is_directory(folder)) return names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) names.insert(fs::relative(entry.path(), folder).string());
    return names;
}

}  // namespace

TEST(Translations, EveryTextShownOrDrawnIsTranslatedInEachCatalogue) {
    if (!haveGettextTools()) GTEST_SKIP() << "gettext is not installed";
    // The texts the game marks with N_() and the words the generator draws
    // through say(), as a translator's template.
    const fs::path pot = fs::temp_directory_path() / ("salon-" + std::to_string(getpid()) + ".pot");
    const std::string extract = "cd '" + kSource.string() +
                                "' && git ls-files '*.cpp' '*.h' | grep -v '^tests/' | "
                                "xgettext --from-code=UTF-8 --language=C++ --keyword=N_ --keyword=say "
                                "--omit-header -o '" +
                                pot.string() + "' -f -";
    auto [extracted, status] = run(extract);
    ASSERT_EQ(status, 0) << extracted;
    ASSERT_TRUE(fs::exists(pot)) << "no texts found";
    for (const char* language : kLanguages) {
        const std::string po = (kSource / "po" / (std::string(language) + ".po")).string();
        auto [missing, cmp] = run("msgcmp '" + po + "' '" + pot.string() + "'");
        EXPECT_EQ(cmp, 0) << language << ":\n" << missing;
        auto [stats, fmt] = run("msgfmt --check --statistics -o /dev/null '" + po + "'");
        EXPECT_EQ(fmt, 0) << stats;
        EXPECT_EQ(stats.find("untranslated"), std::string::npos) << language << ": " << stats;
        EXPECT_EQ(stats.find("fuzzy"), std::string::npos) << language << ": " << stats;
    }
    fs::remove(pot);
}

TEST(Translations, EveryWordedPictureExistsInEachLanguageWithItsOwnWords) {
    const std::set<std::string> german = picturesUnder(kAssets / "lang" / "de" / "iPhone");
    // The pictures whose words a child reads: the title, a map sign, the
    // catalogue's button, the photo's save button and a loading screen.
    for (const char* worded : {"home/1.png", "map/spa.png", "moregames/mg.png", "menu/share/2.png",
                               "loadings/ZEB/portrait/640x1136.png"})
        EXPECT_EQ(german.count(worded), 1u) << worded;
    for (const char* language : kLanguages) {
        const fs::path folder = kAssets / "lang" / language / "iPhone";
        EXPECT_EQ(picturesUnder(folder), german) << language;
        for (const std::string& name : picturesUnder(folder)) {
            auto translated = engine::Image::createFromFile((folder / name).string());
            auto english = engine::Image::createFromFile((kAssets / "iPhone" / name).string());
            ASSERT_NE(translated, nullptr) << language << " " << name;
            ASSERT_NE(english, nullptr) << "no English " << name;
            ASSERT_EQ(translated->getWidth(), english->getWidth()) << language << " " << name;
            ASSERT_EQ(translated->getHeight(), english->getHeight()) << language << " " << name;
            size_t differing = 0;
            for (int y = 0; y < english->getHeight(); y += 2)
                for (int x = 0; x < english->getWidth(); x += 2)
                    differing += translated->pixelAt(x, y) != english->pixelAt(x, y);
            EXPECT_GT(differing, 20u) << language << " " << name << " looks like the English picture";
        }
    }
}

TEST(Translations, TheGeneratorReadsCataloguesAsMsgfmtDoes) {
    const std::string po = R"(msgid ""
msgstr "Language: de\n"

#. a comment
msgid "Spa"
msgstr "Wellness"

msgid ""
"Two\n"
"lines"
msgstr ""
"Zwei\n"
"Zeilen"

#, fuzzy
msgid "Save"
msgstr "Sichern"

msgid "Rate"
msgstr ""

msgctxt "menu"
msgid "Yes"
msgstr "Ja"

msgid "Say \"hi\""
msgstr "Sag \"hallo\""
)";
    const auto pairs = assetgen::parsePo(po);
    EXPECT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs.at("Spa"), "Wellness");
    EXPECT_EQ(pairs.at("Two\nlines"), "Zwei\nZeilen");
    EXPECT_EQ(pairs.at("Say \"hi\""), "Sag \"hallo\"");
    EXPECT_EQ(pairs.count("Save"), 0u);  // fuzzy: left out, as msgfmt leaves it
    EXPECT_EQ(pairs.count("Rate"), 0u);  // untranslated
    EXPECT_EQ(pairs.count("Yes"), 0u);   // with a context
}
