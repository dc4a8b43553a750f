// SPDX-License-Identifier: MIT
// The window's remembered sizes: one per frame, older files read by their
// shape, and files that are no settings at all (a folder, a FIFO, a device,
// a huge file) refused at once with one log line instead of aborting or
// hanging the start.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "EngineTest.h"
#include "engine/Log.h"
#include "engine/WindowSettings.h"

namespace fs = std::filesystem;
using engine::WindowSettings;

namespace {

constexpr engine::Size kIPhone5{640, 1136};
constexpr engine::Size kIPad{768, 1024};
constexpr engine::Size kIPhone4{640, 960};

TEST(WindowSettings, EachFrameKeepsItsOwnSizeAndFullscreenIsShared) {
    const fs::path root = enginetest::scratchFolder("window_sizes");
    const std::string file = (root / "salon" / "window.json").string();
    ASSERT_TRUE((WindowSettings{520, 923, false}.save(file, "iphone5")));
    ASSERT_TRUE((WindowSettings{600, 800, true}.save(file, "ipad")));
    EXPECT_EQ(WindowSettings::load(file, "iphone5", kIPhone5), (WindowSettings{520, 923, true}));
    EXPECT_EQ(WindowSettings::load(file, "ipad", kIPad), (WindowSettings{600, 800, true}));
    // A class never run before opens at its own default size, not another's.
    EXPECT_EQ(WindowSettings::load(file, "iphone4", kIPhone4), (WindowSettings{0, 0, true}));
    // Saving one class again leaves the other's size alone.
    ASSERT_TRUE((WindowSettings{400, 710, false}.save(file, "iphone5")));
    EXPECT_EQ(WindowSettings::load(file, "ipad", kIPad), (WindowSettings{600, 800, false}));
    EXPECT_EQ(WindowSettings::load(file, "iphone5", kIPhone5), (WindowSettings{400, 710, false}));
}

TEST(WindowSettings, AnOlderFilesSingleSizeGoesOnlyToAFrameOfItsShape) {
    struct Case {
        const char* key;
        engine::Size frame;
        WindowSettings settings;
    };
    // The older file kept the last class's size: here an iphone5's.
    const std::string text = "{\"width\": 520, \"height\": 923, \"fullscreen\": true}";
    const Case cases[] = {
        {"iphone5", kIPhone5, {520, 923, true}},
        {"ipad", kIPad, {0, 0, true}},
        {"iphone4", kIPhone4, {0, 0, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(WindowSettings::parse(text, c.key, c.frame), c.settings);
    }
    // Saved for another class, the file keeps the older size for the iphone5.
    const WindowSettings ipad{600, 800, false};
    const std::string merged = ipad.merged(text, "ipad");
    EXPECT_EQ(WindowSettings::parse(merged, "ipad", kIPad), ipad);
    EXPECT_EQ(WindowSettings::parse(merged, "iphone5", kIPhone5), (WindowSettings{520, 923, false}));
    // Once the iphone5 has a size of its own, that one counts.
    const std::string own = WindowSettings{400, 710, false}.merged(merged, "iphone5");
    EXPECT_EQ(WindowSettings::parse(own, "iphone5", kIPhone5), (WindowSettings{400, 710, false}));
    EXPECT_EQ(WindowSettings::parse(own, "ipad", kIPad), ipad);
}

TEST(WindowSettings, TheFileKeepsABoundedNumberOfFrames) {
    std::string text;
    for (int i = 0; i < 40; ++i)
        text = WindowSettings{300 + i, 500, false}.merged(text, std::to_string(300 + i) + "x500");
    nlohmann::json json = nlohmann::json::parse(text);
    EXPECT_LE(json["sizes"].size(), WindowSettings::kMaxFrames);
    EXPECT_EQ(WindowSettings::parse(text, "339x500", {339, 500}), (WindowSettings{339, 500, false}));
}

TEST(WindowSettings, WhatIsNoSettingsFileGivesTheDefaultsWithOneLineAndIsNotSavedOver) {
    const fs::path root = enginetest::scratchFolder("window_unusable");
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* why;
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directories(p); }, "is not a regular file"},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "is not a regular file"},
        {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "is not a regular file"},
        {"a huge file",
         [](const fs::path& p) {
             std::ofstream(p) << "{}";
             fs::resize_file(p, 1ull << 30);  // sparse: a gigabyte of nothing
         },
         "is larger than 65536 bytes"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = root / std::to_string(n++) / "window.json";
        fs::create_directories(file.parent_path());
        c.make(file);
        engine::LogCapture log;
        EXPECT_EQ(WindowSettings::load(file.string(), "iphone5", kIPhone5), WindowSettings{});
        EXPECT_EQ(log.lines(), std::vector<std::string>{"WindowSettings: " + file.string() + " " + c.why +
                                                        "; the window opens at its default size"});
        if (fs::is_symlink(file) || fs::is_regular_file(file)) continue;
        // A folder or a FIFO in the file's place stays as it is.
        const fs::file_type type = fs::status(file).type();
        EXPECT_FALSE((WindowSettings{500, 900, false}.save(file.string(), "iphone5")));
        EXPECT_EQ(fs::status(file).type(), type);
    }
    // A missing file is the first start: defaults, nothing logged.
    engine::LogCapture log;
    EXPECT_EQ(WindowSettings::load((root / "none" / "window.json").string(), "ipad", kIPad),
              WindowSettings{});
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
