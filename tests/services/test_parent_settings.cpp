// SPDX-License-Identifier: MIT
// The parents' settings file: what is saved reads back the same, and a file
// that is not what the game wrote (too large, not a regular file, not JSON,
// values of the wrong kind) gives the defaults for what it cannot vouch for.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "services/ParentSettings.h"

namespace fs = std::filesystem;

namespace {

class ParentSettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("salon-settings-" + std::to_string(getpid()));
        fs::remove_all(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string path(const char* name) const { return (m_dir / name).string(); }
    void write(const std::string& file, const std::string& text) {
        fs::create_directories(fs::path(file).parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    fs::path m_dir;
};

}  // namespace

TEST_F(ParentSettingsFile, WhatIsSavedReadsBackTheSame) {
    ParentSettings chosen;
    chosen.musicVolume = 0.25f;
    chosen.effectsVolume = 0.5f;
    chosen.soundOn = false;
    chosen.moreGames = false;
    chosen.moreGamesURL = "https://games.example.com/list?app=salon";
    chosen.picturesFolder = "/home/someone/Bilder";
    const std::string file = path("deep/folder/settings.json");  // folders made on the way
    ASSERT_TRUE(chosen.save(file));
    EXPECT_EQ(ParentSettings::load(file), chosen);
    EXPECT_EQ(ParentSettings::load(path("missing.json")), ParentSettings{});
}

TEST_F(ParentSettingsFile, ThisRunsChoicesAreKeptOnlyWhereAFileIsSet) {
    ParentSettings::reset();
    ParentSettings::current().soundOn = false;
    EXPECT_FALSE(ParentSettings::saveCurrent());  // headless: nowhere to keep them
    const std::string file = path("settings.json");
    ParentSettings::setFile(file);
    ASSERT_TRUE(ParentSettings::saveCurrent());
    EXPECT_FALSE(ParentSettings::load(file).soundOn);
    ParentSettings::reset();
    EXPECT_EQ(ParentSettings::current(), ParentSettings{});
    EXPECT_EQ(ParentSettings::file(), "");
}

TEST_F(ParentSettingsFile, ValuesOfTheWrongKindOrRangeKeepTheirDefaults) {
    struct Case {
        const char* text;
        ParentSettings expected;
    };
    ParentSettings quiet;
    quiet.musicVolume = 0.0f;
    quiet.soundOn = false;
    const Case cases[] = {
        {"not json at all", {}},
        {"[1, 2, 3]", {}},
        {R"({"music volume": 1.5, "effects volume": -0.1, "sound": "off", "more games": 1})", {}},
        {R"({"music volume": 0, "sound": false, "unknown": true})", quiet},
        {R"({"more games url": 42, "pictures folder": ["a"]})", {}},
    };
    const std::string file = path("settings.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        write(file, c.text);
        EXPECT_EQ(ParentSettings::load(file), c.expected);
    }
}

TEST_F(ParentSettingsFile, AFileOverTheBoundOrNotARegularFileIsNotRead) {
    const std::string big = path("big.json");
    const std::string padding(ParentSettings::kMaxFileBytes, ' ');
    write(big, R"({"sound": false})" + padding);
    EXPECT_TRUE(ParentSettings::load(big).soundOn);

    // A folder and a named pipe in the file's place: neither read nor waited on.
    const std::string folder = path("folder.json");
    fs::create_directories(folder);
    EXPECT_EQ(ParentSettings::load(folder), ParentSettings{});
    const std::string pipe = path("pipe.json");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(ParentSettings::load(pipe), ParentSettings{});

    // A long address is left out, the rest of the file is read.
    const std::string longURL = path("long.json");
    write(longURL, R"({"sound": false, "more games url": ")" +
                       std::string(ParentSettings::kMaxTextBytes + 1, 'a') + "\"}");
    ParentSettings read = ParentSettings::load(longURL);
    EXPECT_FALSE(read.soundOn);
    EXPECT_EQ(read.moreGamesURL, "");
}
