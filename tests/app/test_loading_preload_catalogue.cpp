// SPDX-License-Identifier: MIT
// The preload catalogue: the size of every list, the per-device members, the
// files behind them, and the start-up's preloading of `global` and `home`.
#include <gtest/gtest.h>

#include "engine/FileUtils.h"
#include "env/config_preload.h"
#include "support/AppFixture.h"

using apptest::App;
using config_preload::PreloadList;

namespace {

// Holds the preload lists to fixed sizes, checks that their files exist and follows the startup as
// it loads two of them. The tests construct an App first, because the lists' device-dependent
// images follow the current platform and frame. A change to a list has to be matched by the counts
// here and in the log texts expected below.
struct ListCase {
    const char* name;
    // A pointer and not a copy, so the test reads the list as it stands once the App is set up.
    const PreloadList* list;
    size_t images, sounds, musics;
};

// The counts are in the order images, sounds, musics.
const ListCase kLists[] = {
    {"global", &config_preload::global, 0, 9, 0},   {"home", &config_preload::home, 11, 0, 0},
    {"map", &config_preload::map, 9, 7, 0},         {"characters", &config_preload::characters, 9, 5, 1},
    {"spa", &config_preload::spa, 38, 29, 1},       {"makeup", &config_preload::makeup, 1, 14, 1},
    {"dress", &config_preload::dress, 1, 10, 1},    {"show", &config_preload::show, 3, 3, 3},
    {"ladybro", &config_preload::ladybro, 1, 5, 1},
};

}  // namespace

// Loading a missing image merely lowers the logged count, so a wrong path would hardly be noticed
// without this check.
TEST(PreloadCatalogue, EveryListHasItsFilesAndEveryFileExists) {
    App app;
    for (const ListCase& c : kLists) {
        EXPECT_EQ(c.list->images.size(), c.images) << c.name;
        EXPECT_EQ(c.list->sounds.size(), c.sounds) << c.name;
        EXPECT_EQ(c.list->musics.size(), c.musics) << c.name;
        for (const auto* files : {&c.list->images, &c.list->sounds, &c.list->musics})
            for (const std::string& file : *files)
                EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(file)) << c.name << ": " << file;
    }
}

TEST(PreloadCatalogue, PerDeviceImagesAreTheCurrentClasssMember) {
    struct Case {
        engine::Platform platform;
        engine::Size frame;
        const char* home;
        const char* spaBackground;
        const char* ladybro;
    };
    // The last row has a tablet's frame on Android and still expects the iPhone5 pictures.
    const Case cases[] = {
        {engine::Platform::Desktop,
         {640, 960},
         "home/i4.png",
         "backgrounds/background-5-3.jpg",
         "backgrounds/man-3.jpg"},
        {engine::Platform::Desktop,
         {640, 1136},
         "home/i5.png",
         "backgrounds/background-5-2.jpg",
         "backgrounds/man-2.jpg"},
        {engine::Platform::Desktop,
         {768, 1024},
         "home/ipad.png",
         "backgrounds/background-5-1.jpg",
         "backgrounds/man-4-1.jpg"},
        {engine::Platform::Android,
         {1600, 2560},
         "home/i5.png",
         "backgrounds/background-5-2.jpg",
         "backgrounds/man-2.jpg"},
    };
    for (const Case& c : cases) {
        App app({.platform = c.platform, .frame = c.frame});
        // The device's picture is the last one in home and spa. Makeup has no other image and
        // shares spa's background.
        EXPECT_EQ(config_preload::home.images.back(), c.home);
        EXPECT_EQ(config_preload::spa.images.back(), c.spaBackground);
        EXPECT_EQ(config_preload::makeup.images, (std::vector<std::string>{c.spaBackground}));
        EXPECT_EQ(config_preload::ladybro.images, (std::vector<std::string>{c.ladybro}));
    }
}

// The log lines tell the lists apart by their counts: 9 sounds for global, 11 images for home.
TEST(PreloadCatalogue, TheStartUpPreloadsGlobalThenHome) {
    App app;
    const auto& lines = app.log().lines();
    auto global = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("loaded 0 images, 9 sounds and 0 musics in ", 0) == 0;
    });
    auto home = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("loaded 11 images, 0 sounds and 0 musics in ", 0) == 0;
    });
    // Both lines must be found first: a missing home line would be the end iterator and pass the
    // order check.
    ASSERT_NE(global, lines.end());
    ASSERT_NE(home, lines.end());
    EXPECT_LT(global, home);
    // Home has no sounds, so global's are the whole list.
    EXPECT_EQ(app.sounds().preloadedEffects(), config_preload::global.sounds);
}
