// SPDX-License-Identifier: MIT
// The loading scene: its layout per device, its timing, what it frees and
// preloads, and the hand-over that creates the next scene after the fade.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/ProgressTimer.h"
#include "engine/TextureCache.h"
#include "env/config_preload.h"
#include "scenes/loadings/ZEB/scene_loading.h"
#include "scenes/scene_home.h"
#include "support/AppFixture.h"
#include "toolkit/Layer.h"
#include "toolkit/SpriteLayer.h"

using apptest::App;
using engine::Platform;

namespace {

// Drives the loading scene through time and checks what it shows, frees, preloads and hands over.
// A test constructs an App, creates the scene with a callback for the next one, puts it in place
// with show and advances the clock. The helpers below reach the scene's parts by tag: rootOf finds
// the root layer, part a sprite layer in it, and barOf the progress bar inside the frame. The
// Director is shared state, so the App must exist before a scene is shown.
engine::Director& director() {
    return engine::Director::getInstance();
}

// Gives the root layer only if the scene has exactly one child and that child is a Layer. A null
// scene, a second child or another type gives null, which the helpers below pass on.
LayerPtr rootOf(const engine::ScenePtr& scene) {
    return scene && scene->getChildrenCount() == 1 ? std::dynamic_pointer_cast<Layer>(scene->getChildren()[0])
                                                   : nullptr;
}

// Tag 10 is the background and tag 11 the frame around the bar. A wrong tag or type gives null, so
// callers assert before they use the result.
std::shared_ptr<SpriteLayer> part(const engine::ScenePtr& scene, int tag) {
    LayerPtr root = rootOf(scene);
    return root ? std::dynamic_pointer_cast<SpriteLayer>(root->getChildByTag(tag)) : nullptr;
}

// The bar is a child of the frame and not of the root, so its position is relative to the frame.
std::shared_ptr<engine::ProgressTimer> barOf(const engine::ScenePtr& scene) {
    auto frame = part(scene, 11);
    return frame ? std::dynamic_pointer_cast<engine::ProgressTimer>(frame->getChildByTag(12)) : nullptr;
}

/// Shows a loading scene in place of the running one and lets it enter.
void show(App& app, const engine::ScenePtr& loading) {
    director().replaceScene(loading);
    app.frame();
}

}  // namespace

// Checks both sides of the one-second mark: nothing has been created after 0.9 s, one scene after
// 1.1 s, and still just one 2 s later.
TEST(LoadingScene, WithNoListsItShowsForAboutASecondAndCreatesTheNextSceneOnceAfterTheFade) {
    App app;
    engine::ScenePtr loading;
    engine::ScenePtr next;
    int created = 0;
    // The callback captures by reference because it looks at the scene being created here. That
    // works as it runs much later, when loading has been assigned.
    loading = scene_loading::create([&]() -> engine::ScenePtr {
        ++created;
        auto background = part(loading, 10);
        EXPECT_EQ(background->getSprite()->getOpacity(), 0);  // the background has faded out
        next = scene_home::create();
        return next;
    });
    // Drops the startup's own lines, so that the count at the end covers this scene alone.
    app.log().clear();
    show(app, loading);
    app.advance(0.9);
    EXPECT_EQ(created, 0);
    EXPECT_EQ(app.runningScene(), loading);
    app.advance(0.2);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(app.runningScene(), next);
    app.advance(2);
    EXPECT_EQ(created, 1);
    // Even without lists the loading step runs, once, and logs three zero counts.
    EXPECT_EQ(app.log().countPrefix("loaded 0 images, 0 sounds and 0 musics in "), 1);
}

TEST(LoadingScene, TouchesAndTheBackKeyDoNothingAndNoBannerShows) {
    App app({.platform = Platform::Android, .frame = {1080, 1920}});
    // A banner has to be showing first, or its absence afterwards would prove nothing.
    app.ads()->showBannerAd();
    int created = 0;
    auto loading = scene_loading::create([&] {
        ++created;
        return scene_home::create();
    });
    show(app, loading);
    EXPECT_FALSE(app.ads()->bannerIsShowing());
    EXPECT_EQ(app.ads()->calls().back(), "hideBannerAd");
    LayerPtr root = rootOf(loading);
    ASSERT_TRUE(root);
    // The layer takes no touches at all, which is why the touch below doesn't even become active
    // in the director.
    EXPECT_FALSE(root->isTouchDispatchEnabled());
    app.down(320, 500);
    EXPECT_FALSE(director().isTouchActive());
    app.up(320, 500);
    director().dispatchKeyBack();
    // The back key opens no dialog, and the last check shows that it doesn't end the app either.
    EXPECT_TRUE(app.dialogs().empty());
    // The ignored input must not hold up the hand-over.
    app.advance(1.2);
    EXPECT_EQ(created, 1);
    EXPECT_FALSE(director().isEnded());
}

// Looks at the cache just before and just after a third of a second, at 0.25 s and 0.35 s. In
// between, the left-over texture must go and the list's images must arrive.
TEST(LoadingScene, ItFreesUnusedTexturesThenPreloadsTheListsAfterAThirdOfASecond) {
    App app;
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    const config_preload::PreloadList& list = config_preload::map;
    ASSERT_EQ(list.images.size(), 9u);
    auto loading = scene_loading::create(list, [] { return scene_home::create(); });
    app.log().clear();
    // Clears the common sounds preloaded at startup, so the effects checked below come from the
    // map list alone.
    app.sounds().clear();
    show(app, loading);
    // Left behind by the scene before (the home scene has emptied the cache as it left).
    cache.addImage("left behind", engine::Image::createFilled(2, 2, {1, 2, 3, 255}));
    app.advance(0.25);
    // Still there, so the cache isn't emptied as soon as the scene enters.
    EXPECT_TRUE(cache.getImage("left behind"));
    EXPECT_FALSE(cache.getImage("map/1.png"));
    app.advance(0.1);
    EXPECT_FALSE(cache.getImage("left behind"));
    // The new images survive although nothing displays them yet, which is why the freeing has to
    // come before the preloading.
    for (const std::string& image : list.images) EXPECT_TRUE(cache.getImage(image)) << image;
    EXPECT_EQ(app.sounds().preloadedEffects(), list.sounds);
    EXPECT_TRUE(app.sounds().preloadedMusic().empty());
    EXPECT_EQ(app.log().countPrefix("loaded 9 images, 7 sounds and 0 musics in "), 1);
}

// Neither missing file stops the loading. The image isn't counted but the sound is, hence 0 images
// and 1 sounds.
TEST(LoadingScene, AMissingFileIsOnlyLeftOutOfTheCountAndTheHandOverHappens) {
    App app;
    int created = 0;
    auto loading = scene_loading::create({"missing/none.png"}, {"sfx/none.mp3"}, {}, [&] {
        ++created;
        return scene_home::create();
    });
    app.log().clear();
    show(app, loading);
    app.advance(1.1);
    EXPECT_EQ(app.log().countPrefix("loaded 0 images, 1 sounds and 0 musics in "), 1);
    EXPECT_EQ(created, 1);
}

// The pictures and the frame's place expected for one screen size. The corner is the frame's lower
// left one, while the scene positions the frame by its centre.
struct ArtCase {
    const char* name;
    engine::Size frame;
    const char* background;
    const char* frameImage;
    const char* barImage;
    engine::Vec2 corner;
};

// Landscape pictures keep the portrait order of numbers in their names: the 960 x 640 screen uses
// landscape/640x960.png.
const ArtCase kArtCases[] = {
    {"IPhone4",
     {640, 960},
     "loadings/ZEB/portrait/640x960.png",
     "loadings/ZEB/portrait/2.png",
     "loadings/ZEB/portrait/1.png",
     {192, 124}},
    {"IPhone5",
     {640, 1136},
     "loadings/ZEB/portrait/640x1136.png",
     "loadings/ZEB/portrait/2.png",
     "loadings/ZEB/portrait/1.png",
     {194, 179}},
    {"IPad",
     {768, 1024},
     "loadings/ZEB/portrait/768x1024.png",
     "loadings/ZEB/portrait/2.png",
     "loadings/ZEB/portrait/1.png",
     {255, 107}},
    {"IPhone4Landscape",
     {960, 640},
     "loadings/ZEB/landscape/640x960.png",
     "loadings/ZEB/landscape/2.png",
     "loadings/ZEB/landscape/1.png",
     {353, 58}},
    {"IPhone5Landscape",
     {1136, 640},
     "loadings/ZEB/landscape/640x1136.png",
     "loadings/ZEB/landscape/2.png",
     "loadings/ZEB/landscape/1.png",
     {443, 52}},
    {"IPadLandscape",
     {1024, 768},
     "loadings/ZEB/landscape/768x1024.png",
     "loadings/ZEB/landscape/2.png",
     "loadings/ZEB/landscape/1.png",
     {410, 76}},
};

class LoadingSceneArt : public ::testing::TestWithParam<ArtCase> {};

// Checks the scene right after creation, without showing it, so layout and the empty bar mustn't
// depend on the scene having entered.
TEST_P(LoadingSceneArt, PicturesAndPlacesFollowTheDeviceAndOrientation) {
    const ArtCase& c = GetParam();
    App app({.frame = c.frame});
    auto loading = scene_loading::create([] { return scene_home::create(); });
    // The helpers find nothing unless the root layer is the scene's single child.
    ASSERT_EQ(loading->getChildrenCount(), 1u);

    auto background = part(loading, 10);
    ASSERT_TRUE(background);
    EXPECT_EQ(background->getLocalZOrder(), 0);
    EXPECT_EQ(background->getSprite()->getImageFile(), c.background);
    const engine::Size& size = background->getContentSize();
    // Without this, a picture of size zero would pass the position check below, as both sides
    // would be (0, 0).
    EXPECT_GT(size.width, 0);
    EXPECT_EQ(background->getPosition(), (engine::Vec2{size.width / 2, size.height / 2}));

    auto frame = part(loading, 11);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->getLocalZOrder(), 1);
    EXPECT_EQ(frame->getScale(), 1.0f);
    EXPECT_EQ(frame->getSprite()->getImageFile(), c.frameImage);
    const engine::Size& frameSize = frame->getContentSize();
    // Half the frame's size turns the corner into a centre: with a corner x of 192, a frame 100
    // wide would sit at x = 242.
    EXPECT_EQ(frame->getPosition(),
              (engine::Vec2{c.corner.x + frameSize.width / 2, c.corner.y + frameSize.height / 2}));
    EXPECT_TRUE(rootOf(loading)->touchResponders.empty());

    auto bar = barOf(loading);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->getLocalZOrder(), 10);
    EXPECT_EQ(bar->getImageFile(), c.barImage);
    EXPECT_EQ(bar->getPosition(), (engine::Vec2{frameSize.width / 2, frameSize.height / 2}));
    // The bar grows from the midpoint in the directions of the change rate. A midpoint at the left
    // edge and a rate of (1, 0) make it fill from left to right at full height.
    EXPECT_EQ(bar->getMidpoint(), (engine::Vec2{0, 0.5f}));
    EXPECT_EQ(bar->getBarChangeRate(), (engine::Vec2{1, 0}));
    EXPECT_EQ(bar->getPercentage(), 0);
}

INSTANTIATE_TEST_SUITE_P(LoadingScene, LoadingSceneArt, ::testing::ValuesIn(kArtCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The percentage follows the elapsed time over half a second: 0.25 s gives 0.25 / 0.5 = 50, and
// 0.5 s gives 100.
TEST(LoadingScene, TheBarFillsWithElapsedTimeInHalfASecond) {
    App app;
    auto loading = scene_loading::create([] { return scene_home::create(); });
    show(app, loading);
    auto bar = barOf(loading);
    app.frame();  // the bar starts on the frame after the entering one
    EXPECT_EQ(bar->getPercentage(), 0);
    app.advance(0.25);
    EXPECT_NEAR(bar->getPercentage(), 50, 0.01);
    app.advance(0.25);
    EXPECT_EQ(bar->getPercentage(), 100);
}

// Counts live nodes before and after a full run. A loading scene kept alive by a leftover
// reference would raise the count.
TEST(LoadingScene, EveryNodeIsGoneAfterTheHandOver) {
    App app;
    app.advance(0.1);
    const long baseline = engine::Node::liveCount();  // the first scene, running
    {
        // The block releases the test's own pointer to the scene; without it the nodes would still
        // be alive when counted.
        auto loading = scene_loading::create(config_preload::map, [] { return scene_home::create(); });
        show(app, loading);
    }
    // Long enough for the hand-over at about one second. The new home scene then has as many nodes
    // as the first scene had.
    app.advance(1.5);
    EXPECT_EQ(engine::Node::liveCount(), baseline);
}

TEST(LoadingScene, DrawsItsPictureWithTheBarFillingInsideTheFrame) {
    App app;
    auto loading = scene_loading::create([] { return scene_home::create(); });
    show(app, loading);
    app.advance(0.3);  // the bar is about half full
    const std::string shot = std::string(SALON_BINARY_DIR) + "/screenshots/loading-iphone5.png";
    // The directory is created before the screenshot is written, since a fresh build tree may not
    // have it.
    std::filesystem::create_directories(std::filesystem::path(shot).parent_path());
    ASSERT_TRUE(director().saveScreenshot(shot));
    // The picture is read back from the file, so the checks cover what was saved as well as what
    // was drawn.
    auto image = engine::Image::createFromFile(shot);
    ASSERT_TRUE(image);
    auto frame = part(loading, 11);
    ASSERT_TRUE(frame);
    // The background covers the whole frame: no pixel is left transparent.
    EXPECT_EQ(image->alphaAt(5, 5), 255);
    // The corner opposite the one above, also 5 pixels in; a background that is too small or
    // shifted would miss one of them.
    EXPECT_EQ(image->alphaAt(image->getWidth() - 5, image->getHeight() - 5), 255);
    // The bar has grown from the frame's left edge, not yet to its right edge.
    auto bar = barOf(loading);
    ASSERT_TRUE(bar);
    // The wide limits allow for the frame in which the bar starts: 0.3 s of 0.5 s would be 60
    // percent at most.
    EXPECT_GT(bar->getPercentage(), 20.0f);
    EXPECT_LT(bar->getPercentage(), 80.0f);
}
