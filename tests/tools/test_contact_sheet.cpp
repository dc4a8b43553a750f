// SPDX-License-Identifier: MIT
// The contact-sheet tool: pictures in a labelled grid, each fitted to its
// cell or all at one scale, showing the whole picture, the box of its visible
// pixels or a figure's head; a picture it cannot read leaves an empty cell and
// a failing status, and a malformed item is refused before anything is drawn.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Image.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kTool = std::string(SALON_BINARY_DIR) + "/tools/contact_sheet/contact_sheet";

int runTool(const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>(kTool.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, kTool.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        waitpid(pid, &status, 0);
        status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return status;
}

class ContactSheet : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("salon-contact-sheet-" + std::to_string(getpid()));
        fs::create_directories(m_dir);
        // A 20 x 40 red figure standing in a transparent 100 x 100 picture.
        auto figure = engine::Image::create(100, 100);
        auto body = engine::Image::createFilled(20, 40, {255, 0, 0, 255});
        for (int y = 0; y < 40; ++y)
            std::memcpy(figure->getMutableData() + (50 + y) * figure->getStride() + 30 * 4,
                        body->getData() + y * body->getStride(), 20 * 4);
        figure->markDirty();
        ASSERT_TRUE(figure->savePNG(path("figure.png")));
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    fs::path m_dir;
};

TEST_F(ContactSheet, LaysOutPicturesAndTellsWhatItCouldNotRead) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int status;
        int width, height;  ///< of the sheet, when one is written
    };
    const std::string figure = path("figure.png");
    // Sheets: 8 + columns * (cell + 8) wide; 44 for the title, then per row its
    // height + 30 for the labels + 8, then 8.
    const std::vector<Case> cases = {
        {"fitted, two columns", {"2", "120x60", "a=" + figure, "b=" + figure + "@trim"}, 0, 264, 150},
        {"one scale: a head as wide as the cell, the row as tall as it",
         {"2", "120x300@1", "a=" + figure + "@trim", "b=" + figure + "@head"},
         0,
         264,
         210},
        {"a missing picture", {"1", "50x50", "a=" + path("missing.png")}, 1, 66, 140},
        {"a malformed item", {"1", "50x50", "no label"}, 2, 0, 0},
        {"a malformed cell", {"1", "50", "a=" + figure}, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string out = path("sheet.png");
        fs::remove(out);
        std::vector<std::string> args{out, "title"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(runTool(args), c.status);
        auto sheet = engine::Image::createFromFile(out);
        if (c.width == 0) {
            EXPECT_EQ(sheet, nullptr);
            continue;
        }
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->getWidth(), c.width);
        EXPECT_EQ(sheet->getHeight(), c.height);
    }
}

TEST_F(ContactSheet, OneScaleStandsTheTrimmedFigureOnTheRowsBottom) {
    const std::string out = path("sheet.png");
    ASSERT_EQ(runTool({out, "title", "1", "60x300@1", "a=" + path("figure.png") + "@trim"}), 0);
    auto sheet = engine::Image::createFromFile(out);
    ASSERT_NE(sheet, nullptr);
    // The cell is 60 wide from x 8 and 40 tall from y 44: the figure fills it
    // from x 28 to 47, and the checkerboard is beside it.
    EXPECT_EQ(sheet->colorAt(30, 60), (engine::Color4B{255, 0, 0, 255}));
    EXPECT_EQ(sheet->colorAt(45, 82), (engine::Color4B{255, 0, 0, 255}));
    EXPECT_NE(sheet->colorAt(20, 60), (engine::Color4B{255, 0, 0, 255}));
}

}  // namespace
