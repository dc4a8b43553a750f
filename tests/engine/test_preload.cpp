// SPDX-License-Identifier: MIT
// The texture cache's preload: images decoded on worker threads, each file
// once, entering the cache on the game thread in list order when collected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/FileUtils.h"
#include "engine/TextureCache.h"

using namespace engine;
using enginetest::EngineTest;

// Writes six small PNGs and one file that is no picture into a scratch folder, makes that folder
// the search path, and drives the texture cache's preload over them. Width and red value depend on
// a picture's number, so one stored under the wrong name would show. A test starts a preload and
// then has it collected by an explicit call or by the next start, or dropped by emptying the
// cache. The log capture counts the load failures.
class Preload : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder = enginetest::scratchFolder("preload").string() + "/";
        // For example, 3.png is 23 wide with red 120; the largest red, 40 * 5 = 200, still fits a
        // byte.
        for (int i = 0; i < 6; ++i)
            ASSERT_TRUE(Image::createFilled(20 + i, 10, {static_cast<uint8_t>(40 * i), 90, 200, 255})
                            ->savePNG(folder + std::to_string(i) + ".png"));
        std::FILE* broken = std::fopen((folder + "broken.png").c_str(), "wb");
        std::fputs("not a picture", broken);
        std::fclose(broken);
        FileUtils::getInstance().setSearchPaths({folder});
    }
    void TearDown() override {
        // The search paths belong to a shared instance and would outlive this test.
        FileUtils::getInstance().setSearchPaths({});
        EngineTest::TearDown();
    }
    std::string folder;
    LogCapture log;
};

TEST_F(Preload, EachFileIsDecodedOnceAndCachedInOrderWhenCollected) {
    auto& cache = TextureCache::getInstance();
    ImagePtr before = cache.addImage("0.png");  // cached already: kept, not decoded again
    cache.startPreload(
        {"0.png", "1.png", "2.png", "missing.png", "3.png", "1.png", "broken.png", "4.png", "5.png"});
    EXPECT_TRUE(cache.isPreloading());
    EXPECT_FALSE(cache.getImage("3.png"));  // nothing enters before the collection
    // Nine names, less the cached 0.png and the second 1.png, leave seven: files that fail to load
    // count too.
    EXPECT_EQ(cache.collectPreload(), 7);
    EXPECT_FALSE(cache.isPreloading());
    EXPECT_TRUE(cache.isPreloadDecoded());
    EXPECT_EQ(cache.getImage("0.png"), before);
    for (int i = 1; i < 6; ++i) {
        ImagePtr image = cache.getImage(std::to_string(i) + ".png");
        ASSERT_TRUE(image) << i;
        EXPECT_EQ(image->getWidth(), 20 + i);
        EXPECT_EQ(image->colorAt(3, 3), (Color4B{static_cast<uint8_t>(40 * i), 90, 200, 255}));
    }
    // The two failures leave no entry, so only 0.png to 5.png are held.
    EXPECT_EQ(cache.getTextureCount(), 6);
    EXPECT_EQ(log.count("TextureCache: cannot load missing.png"), 1);
    EXPECT_EQ(log.count("TextureCache: cannot load broken.png"), 1);
    EXPECT_EQ(cache.collectPreload(), 0);  // none runs
}

TEST_F(Preload, APreloadLeftRunningIsCollectedByTheNextOrDroppedWithTheCache) {
    auto& cache = TextureCache::getInstance();
    cache.startPreload({"1.png", "2.png"}, 1);
    // No explicit collection follows: this second start must itself bring in the first list.
    cache.startPreload({"3.png"});
    EXPECT_TRUE(cache.getImage("1.png"));
    EXPECT_TRUE(cache.getImage("2.png"));
    cache.removeAllTextures();  // waits for the workers, keeps nothing
    EXPECT_FALSE(cache.isPreloading());
    EXPECT_EQ(cache.getTextureCount(), 0);
}
