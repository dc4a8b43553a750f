// SPDX-License-Identifier: MIT
// The photo album: every saved photo is a new file in the game's folder of
// the pictures folder, and the answer says whether it got there.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "ServicesTest.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "services/PhotoAlbum.h"

using servicestest::ServicesTest;
namespace fs = std::filesystem;

namespace {

// Reads in binary so that photos can be compared byte for byte. A file that cannot be opened gives
// an empty string, not an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// Gives each test its own tree: the source photo lies beside `Pictures`, not in it, so
// `albumFiles` never counts it. `Pictures` is only named here, which leaves creating it and the
// album to the code under test.
class PhotoAlbumTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The process id keeps test programs running side by side apart. Tests within one process
        // share the name, so whatever an earlier one left is removed first.
        folder = fs::temp_directory_path() / ("salon-album-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        pictures = folder / "Pictures";
        // The setting is static and outlives the fixture. Tests that point it elsewhere rely on
        // this line to set it anew for the next one.
        DesktopUtils::setPicturesFolder(pictures.string());
        photo = (folder / "screenshot.jpg").string();
        ASSERT_TRUE(engine::Image::createFilled(32, 48, {200, 100, 50, 255})->saveJPEG(photo));
    }
    void TearDown() override {
        fs::remove_all(folder);
        ServicesTest::TearDown();
    }
    /// Saves `path` and runs the frame that answers; the event.
    std::string save(const std::string& path) {
        std::string event;
        // The callback writes to a local variable, so it has to run before `save` returns. With no
        // answer by the end of the frame the result stays empty and matches neither outcome.
        utils()->saveToPhotosAlbum(path, [&](const std::string& e) { event = e; });
        EXPECT_EQ(event, "") << "the answer comes on the next frame";
        frame();
        return event;
    }
    // A missing album counts as empty, because iterating over a folder that does not exist would
    // throw. Names starting with a dot are listed too, so a leftover temporary file would show up
    // in the counts.
    std::vector<fs::path> albumFiles() const {
        std::vector<fs::path> files;
        if (fs::exists(pictures / "Salon"))
            for (const auto& entry : fs::directory_iterator(pictures / "Salon"))
                files.push_back(entry.path());
        return files;
    }
    fs::path folder, pictures;
    std::string photo;
};

TEST_F(PhotoAlbumTest, EverySaveIsANewCopyInTheGamesFolder) {
    EXPECT_EQ(DesktopUtils::albumFolder(), (pictures / "Salon").string());
    // The same source is saved three times in a row, so neither its path nor its content is enough
    // to make a name unique.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(save(photo), "saveToPhotosAlbumSuccess");
    auto files = albumFiles();
    ASSERT_EQ(files.size(), 3u);
    std::set<std::string> names;
    for (const auto& f : files) {
        names.insert(f.filename().string());
        EXPECT_EQ(f.extension(), ".jpg");
        // Searching backwards from position 0 can only match at the very start, so 0 means the
        // name has this prefix.
        EXPECT_EQ(f.filename().string().rfind("salon-", 0), 0u) << f;
        EXPECT_EQ(readFile(f), readFile(photo));
    }
    EXPECT_EQ(names.size(), 3u);
    EXPECT_TRUE(fs::exists(photo)) << "the game's own file stays";
}

TEST_F(PhotoAlbumTest, ExistingPhotosAreNeverReplaced) {
    EXPECT_EQ(save(photo), "saveToPhotosAlbumSuccess");
    fs::path first = albumFiles().at(0);
    // Kept in memory because the source is overwritten next and could no longer serve for
    // comparison.
    std::string firstContent = readFile(first);
    // Another picture saved afterwards gets its own name.
    ASSERT_TRUE(engine::Image::createFilled(8, 8, {0, 0, 255, 255})->saveJPEG(photo));
    EXPECT_EQ(save(photo), "saveToPhotosAlbumSuccess");
    EXPECT_EQ(albumFiles().size(), 2u);
    EXPECT_EQ(readFile(first), firstContent);
}

TEST_F(PhotoAlbumTest, WhatCannotBeSavedAnswersFailedAndLeavesNothing) {
    std::string notJpeg = (folder / "note.jpg").string();
    std::ofstream(notJpeg) << "not a picture";
    std::string empty = (folder / "empty.jpg").string();
    // Braces are needed: with parentheses this would declare a variable called `empty` instead of
    // creating a file of zero bytes.
    std::ofstream{empty};
    // In order: no file, a .jpg name with other content, no bytes at all, and a directory.
    const std::string sources[] = {(folder / "missing.jpg").string(), notJpeg, empty, folder.string()};
    for (const auto& source : sources) EXPECT_EQ(save(source), "saveToPhotosAlbumFailed") << source;
    EXPECT_TRUE(albumFiles().empty());
}

TEST_F(PhotoAlbumTest, UnwritablePicturesFolderAnswersFailed) {
    // A file where the folder should be.
    std::ofstream((folder / "blocked").string()) << "x";
    // The album would have to be created below a regular file, which fails even for a user whom
    // permission bits do not stop.
    DesktopUtils::setPicturesFolder((folder / "blocked").string());
    EXPECT_EQ(save(photo), "saveToPhotosAlbumFailed");
}

namespace {

/// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        // Copied at once, since the `setenv` below may invalidate the pointer that `getenv`
        // returned.
        if (const char* old = std::getenv(name)) m_old = old;
        setenv(name, value.c_str(), 1);
    }
    // A variable that was not set before is removed again, while one that was set to an empty
    // value gets that value back.
    ~ScopedEnv() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* m_name;
    std::optional<std::string> m_old;
};

}  // namespace

TEST_F(PhotoAlbumTest, PhotosGoToTheFolderTheDesktopCallsPictures) {
    const fs::path home = folder / "home";
    const fs::path config = folder / "config";
    ScopedEnv homeEnv("HOME", home.string());
    ScopedEnv configEnv("XDG_CONFIG_HOME", config.string());
    fs::create_directories(config);
    DesktopUtils::setPicturesFolder("");
    struct Case {
        const char* file;  ///< user-dirs.dirs; nullptr: no file
        fs::path pictures;
    };
    const Case cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home / "Bilder"},
        {"XDG_PICTURES_DIR=\"/srv/photos/\"\n", "/srv/photos"},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", home / "Pictures"},  // switched off
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", home / "Pictures"},
        {nullptr, home / "Pictures"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        // Without this the last case, which writes no file, would still find the one from the case
        // before. In the first round there is nothing to remove, which is no error.
        fs::remove(config / "user-dirs.dirs");
        if (c.file) std::ofstream(config / "user-dirs.dirs") << c.file;
        EXPECT_EQ(PhotoAlbum::defaultPicturesFolder(), c.pictures.string());
        EXPECT_EQ(DesktopUtils::albumFolder(), (c.pictures / "Salon").string());
    }
    // The folder is made when the first photo goes in.
    std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    // Not even `home` exists yet, so the save has to create every level down to `Salon`.
    EXPECT_FALSE(fs::exists(home / "Bilder"));
    EXPECT_EQ(save(photo), "saveToPhotosAlbumSuccess");
    EXPECT_EQ(std::distance(fs::directory_iterator(home / "Bilder" / "Salon"), fs::directory_iterator()), 1);
}

TEST_F(PhotoAlbumTest, ARelativeDataFolderSavesAsAnAbsoluteOne) {
    // As the host does with --data-dir: the album lies in the data folder.
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // The writable path and the working directory belong to the whole process, so both are noted
    // here and put back before the checks.
    const std::string writableBefore = files.getWritablePath();
    const fs::path cwdBefore = fs::current_path();
    fs::current_path(folder);
    files.setWritablePath("data");
    DesktopUtils::setPicturesFolder(files.getWritablePath() + "pictures");
    const std::string event = save(photo);
    const std::string album = DesktopUtils::albumFolder();
    fs::current_path(cwdBefore);
    files.setWritablePath(writableBefore);
    EXPECT_EQ(event, "saveToPhotosAlbumSuccess");
    EXPECT_EQ(album, (folder / "data" / "pictures" / "Salon").string());
    // The working directory is back to the old one by now, so a relative album path would no
    // longer lead to the photo.
    EXPECT_EQ(std::distance(fs::directory_iterator(album), fs::directory_iterator()), 1);
}

TEST_F(PhotoAlbumTest, TemporaryFilesOfEndedSavesAreRemovedAndLiveOnesKept) {
    const fs::path album = pictures / "Salon";
    fs::create_directories(album);
    // Only the first two are to go. `live` is no number, `.salon-1-.tmp` lacks its last number,
    // the .jpg is a finished photo, and `.salon-99-1.tmp` gets locked below.
    const std::string names[] = {".salon-4194305-1.tmp",        ".salon-12-7.tmp",
                                 ".salon-live-1.tmp",           ".salon-99-1.tmp",
                                 "salon-20270101-000000-1.jpg", ".salon-1-.tmp"};
    for (const std::string& name : names) std::ofstream(album / name) << "partial";
    // A save under way holds its file locked.
    int live = open((album / ".salon-99-1.tmp").c_str(), O_RDONLY);
    ASSERT_GE(live, 0);
    // A `flock` lock belongs to the open file, not to the process, so it also holds against a
    // second `open` of the same file from this test.
    ASSERT_EQ(flock(live, LOCK_EX), 0);
    EXPECT_EQ(PhotoAlbum::removeStaleTemporaryFiles(album.string()), 2);
    // Closing releases the lock, so it must wait until the removal has run.
    close(live);
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(album)) left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{".salon-live-1.tmp", ".salon-99-1.tmp",
                                           "salon-20270101-000000-1.jpg", ".salon-1-.tmp"}));
}
