// SPDX-License-Identifier: MIT
// Decoding pictures from files and bytes: nothing larger than the game ever
// draws is decoded, whatever a small file claims to unpack to.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"

using engine::Image;

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST(ImageDecoding, PicturesLargerThanAnyTheGameDrawsAreRefusedBeforeDecoding) {
    struct Case {
        const char* what;
        int width, height;
        bool jpeg;
        bool decoded;
    };
    const Case cases[] = {
        {"widest allowed", 4096, 1, false, true},       {"tallest allowed", 1, 4096, true, true},
        {"one column too wide", 4097, 1, false, false}, {"one row too tall", 1, 4097, false, false},
        {"too wide as JPEG", 4097, 2, true, false},
    };
    engine::setConsoleLogging(false);
    const auto dir = enginetest::scratchFolder("image_decoding");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = (dir / (std::string(c.what) + (c.jpeg ? ".jpg" : ".png"))).string();
        auto source = Image::createFilled(c.width, c.height, {200, 100, 50, 255});
        ASSERT_TRUE(c.jpeg ? source->saveJPEG(path) : source->savePNG(path));
        const std::string bytes = readAll(path);

        engine::LogCapture log;
        auto fromFile = Image::createFromFile(path);
        auto fromBytes = Image::createFromEncoded(bytes.data(), bytes.size());

        EXPECT_EQ(fromFile != nullptr, c.decoded);
        EXPECT_EQ(fromBytes != nullptr, c.decoded);
        if (c.decoded) {
            EXPECT_EQ(fromFile->getWidth(), c.width);
            EXPECT_EQ(fromBytes->getHeight(), c.height);
            EXPECT_TRUE(log.lines().empty());
        } else {
            const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
            EXPECT_EQ(log.lines(),
                      (std::vector<std::string>{
                          "Image: " + path + " is " + size + ", larger than 4096 x 4096: not decoded",
                          "Image: picture in memory is " + size + ", larger than 4096 x 4096: not decoded"}));
        }
    }
    engine::setConsoleLogging(true);
}

TEST(ImageDecoding, JpegWithAHuffmanTableOfMoreThan256CodesDecodesToNothing) {
    engine::setConsoleLogging(false);
    const auto dir = enginetest::scratchFolder("image_decoding");
    const std::string good = (dir / "good.jpg").string();
    ASSERT_TRUE(Image::createFilled(8, 8, {10, 200, 30, 255})->saveJPEG(good));
    const std::string bytes = readAll(good);

    // A table segment right after the start marker: class 0, slot 0, and
    // code counts adding up to 300 (a table holds 256 at most), each code's
    // symbol following.
    std::string table = "\xFF\xC4";
    const int codes = 300, length = 2 + 17 + codes;
    table += static_cast<char>(length >> 8);
    table += static_cast<char>(length & 255);
    table += '\0';
    for (int i = 0; i < 16; ++i) table += static_cast<char>(std::clamp(codes - 255 * i, 0, 255));
    table += std::string(codes, '\x01');

    // Also with fill bytes before the start marker, which some decoders skip.
    for (const std::string fill : {"", "\xFF\xFF\xFF"}) {
        SCOPED_TRACE(fill.size());
        const std::string hostile = fill + bytes.substr(0, 2) + table + bytes.substr(2);
        const std::string path = (dir / "hostile.jpg").string();
        std::ofstream(path, std::ios::binary) << hostile;
        EXPECT_EQ(Image::createFromEncoded(hostile.data(), hostile.size()), nullptr);
        EXPECT_EQ(Image::createFromFile(path), nullptr);
    }
    // The file as it was decodes, read either way.
    auto fromBytes = Image::createFromEncoded(bytes.data(), bytes.size());
    auto fromFile = Image::createFromFile(good);
    ASSERT_NE(fromBytes, nullptr);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromBytes->getSize(), engine::Size(8, 8));
    const engine::Color4B centre = fromFile->colorAt(4, 4);
    EXPECT_NEAR(centre.r, 10, 8);
    EXPECT_NEAR(centre.g, 200, 8);
    EXPECT_NEAR(centre.b, 30, 8);
    EXPECT_EQ(centre.a, 255);
    engine::setConsoleLogging(true);
}

TEST(ImageDecoding, PngWithAChunkLongerThanTheFileDecodesToNothing) {
    engine::setConsoleLogging(false);
    const auto dir = enginetest::scratchFolder("image_decoding");
    const std::string good = (dir / "good.png").string();
    ASSERT_TRUE(Image::createFilled(4, 4, {10, 200, 30, 255})->savePNG(good));
    const std::string bytes = readAll(good);
    ASSERT_NE(Image::createFromEncoded(bytes.data(), bytes.size()), nullptr);

    // After the header chunk (8 + 25 bytes), a data chunk that claims nearly
    // 2 GiB but holds a few bytes: the decoder would reserve all of it first.
    const std::string claim = std::string("\x7F\xFF\xFF\x00", 4) + "IDAT" + "xy";
    const std::string hostile = bytes.substr(0, 33) + claim;
    const std::string path = (dir / "hostile.png").string();
    std::ofstream(path, std::ios::binary) << hostile;
    EXPECT_EQ(Image::createFromEncoded(hostile.data(), hostile.size()), nullptr);
    EXPECT_EQ(Image::createFromFile(path), nullptr);
    // A chunk that fits exactly is read as before.
    EXPECT_NE(Image::createFromFile(good), nullptr);
    engine::setConsoleLogging(true);
}

TEST(ImageDecoding, KeptDecodedFilesGiveFreshCopiesAndFollowTheFile) {
    const auto dir = enginetest::scratchFolder("image_decoding_kept");
    const std::string path = (dir / "kept.png").string();
    ASSERT_TRUE(Image::createFilled(8, 4, {200, 100, 50, 255})->savePNG(path));
    Image::setDecodedFileBudget(size_t(1) << 20);

    auto first = Image::decodeFile(path, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Image::getDecodedFileBytes(), static_cast<size_t>(first->getStride() * first->getHeight()));
    // What a player paints on the first copy is not in the next one.
    first->getMutableData()[0] = 1;
    auto second = Image::decodeFile(path, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->colorAt(0, 0), (engine::Color4B{200, 100, 50, 255}));
    EXPECT_EQ(second->getSourcePath(), path);

    // A file written again with other pixels is decoded again.
    ASSERT_TRUE(Image::createFilled(16, 4, {10, 20, 30, 255})->savePNG(path));
    auto third = Image::decodeFile(path, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->getWidth(), 16);
    EXPECT_EQ(third->colorAt(0, 0), (engine::Color4B{10, 20, 30, 255}));

    // Beyond the budget nothing more is kept; no budget lets go of everything.
    Image::setDecodedFileBudget(0);
    EXPECT_EQ(Image::getDecodedFileBytes(), 0u);
    Image::setDecodedFileBudget(16);
    EXPECT_NE(Image::decodeFile(path, nullptr), nullptr);
    EXPECT_EQ(Image::getDecodedFileBytes(), 0u);
    Image::setDecodedFileBudget(0);
}

TEST(ImageDecoding, FilesLargerThanAnyPictureAndNoRegularFilesAreRefusedBeforeReading) {
    const std::filesystem::path folder = enginetest::scratchFolder("image_file_bounds");
    const std::string big = (folder / "big.png").string();
    ASSERT_TRUE(Image::createFilled(4, 4, {1, 2, 3, 255})->savePNG(big));
    // A sparse file: a good picture followed by holes past the bound.
    std::filesystem::resize_file(big, Image::kMaxFileBytes + 1);
    std::string refusal;
    EXPECT_FALSE(Image::decodeFile(big, &refusal));
    EXPECT_NE(refusal.find("larger than"), std::string::npos) << refusal;
    const std::string fifo = (folder / "fifo.png").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    refusal.clear();
    EXPECT_FALSE(Image::decodeFile(fifo, &refusal));  // would wait for a writer for good
    EXPECT_NE(refusal.find("not a regular file"), std::string::npos) << refusal;
}

TEST(ImageSaving, AWriteThatFailsHalfWayIsReportedAndLeavesNothing) {
    const std::filesystem::path folder = enginetest::scratchFolder("image_saving_full");
    std::vector<uint8_t> noise(256 * 256 * 4);
    uint32_t seed = 12345;
    for (size_t i = 0; i < noise.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        noise[i] = static_cast<uint8_t>(i % 4 == 3 ? 255 : seed >> 24);
    }
    auto image = Image::createFromRGBA(256, 256, noise.data());
    ASSERT_GT(image->encodeJPEG(90).size(), 8192u);
    // A full disk, as the file system reports it: writes past 4 KiB fail.
    struct rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string reasons[2];
    const bool jpeg = image->saveJPEG((folder / "photo.jpg").string(), 90, &reasons[0]);
    const bool png = image->savePNG((folder / "photo.png").string(), &reasons[1]);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(jpeg);
    EXPECT_FALSE(png);
    for (const std::string& reason : reasons) EXPECT_NE(reason.find("write"), std::string::npos) << reason;
    EXPECT_TRUE(std::filesystem::is_empty(folder));  // no cut-off picture, no temporary file
    // A temporary file that a save killed half-way left is removed; one
    // being written (locked) and other files stay.
    for (const char* name :
         {".photo.jpg-4194305-1.tmp", ".photo.jpg-12-3.tmp", "photo.jpg-1-1.tmp", ".x-1.tmp"})
        std::ofstream(folder / name) << "partial";
    const int live = ::open((folder / ".photo.jpg-12-3.tmp").c_str(), O_RDONLY);
    ASSERT_GE(live, 0);
    ASSERT_EQ(flock(live, LOCK_EX), 0);
    EXPECT_EQ(engine::removeStaleCheckedWrites(folder.string()), 1);
    ::close(live);
    EXPECT_FALSE(std::filesystem::exists(folder / ".photo.jpg-4194305-1.tmp"));
    for (const char* name : {".photo.jpg-12-3.tmp", "photo.jpg-1-1.tmp", ".x-1.tmp"}) {
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
        std::filesystem::remove(folder / name);
    }
    // And the same image written whole where there is room.
    EXPECT_TRUE(image->saveJPEG((folder / "photo.jpg").string()));
    EXPECT_TRUE(Image::decodeCompleteJpeg(readAll((folder / "photo.jpg").string())));
}
