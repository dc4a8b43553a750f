// Decoding pictures from files and bytes: nothing larger than the game ever
// draws is decoded, whatever a small file claims to unpack to.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "EngineTest.h"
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
