// SPDX-License-Identifier: MIT
// Where the desktop keeps files: the XDG base directories, the user's
// folders of "user-dirs.dirs" read as the file manager reads them, and the
// window's remembered size and fullscreen state.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

#include "EngineTest.h"
#include "engine/DesktopDirs.h"
#include "engine/FileUtils.h"
#include "engine/WindowSettings.h"

namespace fs = std::filesystem;
namespace dirs = engine::desktopdirs;

namespace {

// Sets or unsets one environment variable for the length of a scope and puts the earlier state
// back in the destructor, so a test leaves no trace for the tests run after it in the same
// process. Several may stand in one scope: they are destroyed in reverse order, each restoring
// what it found.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // The old value is copied before the variable is changed, because the pointer from getenv
        // may not survive a later setenv. m_old stays empty when the variable was not set, which
        // keeps "unset" apart from "set to an empty string".
        if (const char* old = std::getenv(name)) m_old = old;
        // Null unsets the variable, while "" sets it to an empty string; the tests need both.
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }
    // A copy would restore the variable a second time, perhaps after another object had changed
    // it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

}  // namespace

TEST(DesktopDirs, UserDirsFileIsReadAsTheFileManagerReadsIt) {
    struct Case {
        const char* text;
        // nullopt means that the text holds no usable entry for the folder.
        std::optional<std::string> pictures;
    };
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ana/Pictures"},
        {"# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ana/Bilder"},
        {"  XDG_PICTURES_DIR = \"/srv/photos/\"\r\n", "/srv/photos"},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"best\\\" \\$photos\"\n", "/home/ana/My \"best\" $photos"},
        {"XDG_PICTURES_DIR=\"$HOME/Fotos\"\nXDG_PICTURES_DIR=\"$HOME/Later\"\n", "/home/ana/Later"},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/ana"},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/ana"},
        // Not usable: ignored, as the file manager ignores them.
        {"XDG_PICTURES_DIR=\"Pictures\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=$HOME/Pictures\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", std::nullopt},
        {"#XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", std::nullopt},
        {"XDG_PICTURES_DIRS=\"$HOME/Pictures\"\n", std::nullopt},
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The home folder is passed with a trailing slash and the expected paths hold a single
        // one: "/home/ana/" and "$HOME/Pictures" give "/home/ana/Pictures". When a key comes twice
        // the last line wins, as with "Fotos" and "Later".
        EXPECT_EQ(dirs::parseUserDir(c.text, "PICTURES", "/home/ana/"), c.pictures);
    }
}

TEST(DesktopDirs, BaseDirectoriesFollowTheEnvironmentWhenAbsolute) {
    // HOME is fixed for both halves of the test, since the fallback paths are built from it.
    ScopedEnv home("HOME", "/home/ana");
    {
        ScopedEnv data("XDG_DATA_HOME", "/xdg/data");
        ScopedEnv config("XDG_CONFIG_HOME", "/xdg/config");
        EXPECT_EQ(dirs::dataHome(), "/xdg/data");
        EXPECT_EQ(dirs::configHome(), "/xdg/config");
        EXPECT_EQ(engine::FileUtils::defaultWritablePath("salon"), "/xdg/data/salon");
        EXPECT_EQ(engine::WindowSettings::defaultFile("salon"), "/xdg/config/salon/window.json");
    }
    // Unset, empty and relative values all lead to the same defaults under HOME. The cast gives
    // the braced list a single element type; a bare nullptr beside string literals would not
    // compile.
    for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/data"}) {
        ScopedEnv data("XDG_DATA_HOME", ignored);
        ScopedEnv config("XDG_CONFIG_HOME", ignored);
        EXPECT_EQ(dirs::dataHome(), "/home/ana/.local/share");
        EXPECT_EQ(dirs::configHome(), "/home/ana/.config");
    }
}

TEST(DesktopDirs, UserDirIsReadFromTheSettingsFolderAndTheHomeFolderMeansNone) {
    const fs::path root = enginetest::scratchFolder("desktop_dirs");
    ScopedEnv home("HOME", (root / "home").c_str());
    ScopedEnv config("XDG_CONFIG_HOME", (root / "config").c_str());
    EXPECT_EQ(dirs::userDir("PICTURES"), std::nullopt);  // no file
    fs::create_directories(root / "config");
    std::ofstream(root / "config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"
                                                      << "XDG_MUSIC_DIR=\"$HOME/\"\n";
    EXPECT_EQ(dirs::userDir("PICTURES"), (root / "home" / "Bilder").string());
    // "$HOME/" parses to the home folder itself, as the parser's own cases show, but userDir
    // reports that as no folder at all.
    EXPECT_EQ(dirs::userDir("MUSIC"), std::nullopt);
}

TEST(WindowSettings, RoundTripAndUnusableFiles) {
    const fs::path root = enginetest::scratchFolder("window_settings");
    const std::string file = (root / "config" / "salon" / "window.json").string();
    // An 800 x 600 frame, whose shape the older files' single sizes below mostly have.
    const std::string kFrame = "800x600";
    EXPECT_EQ(engine::WindowSettings::load(file, kFrame, {800, 600}), engine::WindowSettings{});  // missing
    const engine::WindowSettings saved{900, 700, true};
    ASSERT_TRUE(saved.save(file, kFrame));  // makes its folder
    EXPECT_EQ(engine::WindowSettings::load(file, kFrame, {800, 600}), saved);

    struct Case {
        const char* text;
        engine::WindowSettings settings;
    };
    // None of these texts names a frame. The size is taken whole or not at all: one unusable side
    // drops the other too, so a width of 0 or 99999 also loses the height of 600. The fullscreen
    // flag is judged apart from the size and must be a real boolean, so true survives a bad size
    // and 1 does not count.
    const Case cases[] = {
        {"not json", {}},
        {"[1, 2]", {}},
        {"{\"width\": 800, \"height\": 600}", {800, 600, false}},
        {"{\"width\": 0, \"height\": 600, \"fullscreen\": true}", {0, 0, true}},
        {"{\"width\": 99999, \"height\": 600}", {}},
        {"{\"width\": \"800\", \"height\": 600, \"fullscreen\": 1}", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before load reads it.
        std::ofstream(file, std::ios::trunc) << c.text;
        EXPECT_EQ(engine::WindowSettings::load(file, kFrame, {800, 600}), c.settings);
    }
}

// Opening a FIFO for reading normally waits for a writer, and /dev/zero never ends, so a plain
// read would hang the test instead of failing it.
TEST(DesktopDirs, UserDirsFileThatIsNoSmallRegularFileIsRefusedWithoutBlocking) {
    const fs::path root = enginetest::scratchFolder("desktop_dirs_hostile");
    ScopedEnv home("HOME", (root / "home").c_str());
    ScopedEnv config("XDG_CONFIG_HOME", (root / "config").c_str());
    const fs::path file = root / "config" / "user-dirs.dirs";
    const std::string line = "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    struct Case {
        const char* what;
        // Returns void because ASSERT_EQ leaves its function with a bare return; a failure there
        // ends only the lambda, not the test.
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }},
        {"a link to a device without end", [&] { fs::create_symlink("/dev/zero", file); }},
        {"a folder", [&] { fs::create_directories(file); }},
        {"a file over the bound",
         [&] {
             std::ofstream(file) << line;
             // The file starts with a valid line and is padded with zero bytes, so its size alone
             // can be the reason for the refusal.
             fs::resize_file(file, dirs::kMaxUserDirsBytes + 1);
         }},
    };
    for (const Case& c : cases) {
        // Clears what the last case made, since each case puts another kind of file at the same
        // path. A symlink is removed itself, not its target.
        fs::remove_all(root / "config");
        fs::create_directories(root / "config");
        c.make();
        EXPECT_EQ(dirs::userDir("PICTURES"), std::nullopt) << c.what;
    }
    fs::remove_all(root / "config");
    fs::create_directories(root / "config");
    std::ofstream(file) << line;
    fs::resize_file(file, dirs::kMaxUserDirsBytes);  // at the bound: read
    EXPECT_EQ(dirs::userDir("PICTURES"), (root / "home" / "Bilder").string());
}

TEST(FileUtils, TextFilesOverTheBoundAreNotRead) {
    const fs::path root = enginetest::scratchFolder("file_utils_bound");
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // FileUtils is one shared instance, so the search paths are kept here and put back at the end.
    const std::vector<std::string> before = files.getSearchPaths();
    files.setSearchPaths({root.string()});
    std::ofstream(root / "small.csv") << "a,b\n";
    std::ofstream(root / "big.csv") << "a,b\n";
    fs::resize_file(root / "big.csv",
                    engine::FileUtils::kMaxTextFileBytes + 1);  // sparse: nothing is written
    EXPECT_EQ(files.getStringFromFile("small.csv"), std::optional<std::string>("a,b\n"));
    EXPECT_EQ(files.getStringFromFile("big.csv"), std::nullopt);
    files.setSearchPaths(before);
}

TEST(FileUtils, ARelativeWritablePathIsKeptAbsolute) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string before = files.getWritablePath();
    files.setWritablePath("relative/data");
    // The path is resolved against the current directory and ends in a slash.
    EXPECT_EQ(files.getWritablePath(), (fs::current_path() / "relative" / "data").string() + "/");
    files.setWritablePath(before);
}
