// SPDX-License-Identifier: MIT
// The popups: the presentation (pulse, modality over the whole visible area,
// the banner, the dismiss that runs once), rate us on every platform, the
// save with its one-at-a-time rule and the photo's pixels against the screen,
// the More Games page's cells and clicks, and every popup drawn on every
// device class.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>

#include "content/config_menu.h"
#include "content/config_popup.h"
#include "engine/Canvas.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "promo/MoreGamesData.h"
#include "services/DesktopUtils.h"
#include "support/AppFixture.h"
#include "toolkit/ButtonLayer.h"
#include "toolkit/ScrollLayer.h"

using apptest::App;
using apptest::AppOptions;
using engine::Vec2;

namespace {

// HoldingBridge knows the catalogue request by this exact text and answers it itself, so nothing
// has to listen at the address.
constexpr const char* kCatalogueURL = "http://127.0.0.1:9/catalogue";

/// The recording bridge, with the album's answers held for the test and the
/// catalogue request answered at once from `catalogue`.
struct Held {
    // Filled together with albumPaths: the answer at an index belongs to the path at the same
    // index. A save stays pending until the test calls its answer.
    std::vector<Utils::EventCallback> albumAnswers;
    std::vector<std::string> albumPaths;
    // The JSON text is read at the moment of the request, so a test may set it after the bridge is
    // installed but must do so before refresh().
    std::string catalogue;
};

class HoldingBridge : public apptest::FakeBridge {
public:
    // The base class is initialised before the members, so it gets its copy of `record` before the
    // parameter is moved from.
    HoldingBridge(std::shared_ptr<apptest::BridgeRecord> record, std::shared_ptr<Held> held)
        : FakeBridge(record), m_record(std::move(record)), m_held(std::move(held)) {}
    // Neither answers nor passes the call on, which leaves the popup in its saving state for as
    // long as a test needs.
    void saveToPhotosAlbum(const std::string& path, EventCallback callback) override {
        m_held->albumPaths.push_back(path);
        m_held->albumAnswers.push_back(std::move(callback));
    }
    void httpGet(const std::string& url, HttpCallback callback, bool raw, const std::string& name) override {
        // The callback runs inside this call, before httpGet returns. Other requests, such as the
        // pings of More Games, go on to FakeBridge, whose record the tests read.
        if (url == kCatalogueURL && callback) {
            callback(200, "Content-Type: application/json; charset=utf-8", m_held->catalogue);
            return;
        }
        FakeBridge::httpGet(url, callback, raw, name);
    }

private:
    std::shared_ptr<apptest::BridgeRecord> m_record;
    std::shared_ptr<Held> m_held;
};

// Replaces the factory of the shared utilities with one whose bridges all write into the same
// Held, which the caller and the factory own together.
std::shared_ptr<Held> holdBridge(App& app) {
    auto held = std::make_shared<Held>();
    // Aliases an empty shared pointer, which gives a pointer that owns nothing: the record belongs
    // to the App and is not deleted through it. The App must therefore outlive each use of the
    // bridge.
    std::shared_ptr<apptest::BridgeRecord> record(std::shared_ptr<apptest::BridgeRecord>{}, &app.bridge());
    Utils::setFactory([record, held] { return std::make_shared<HoldingBridge>(record, held); });
    return held;
}

/// A plain scene: a coloured background over the whole visible area and a
/// button under the popups that counts its clicks.
struct Plain {
    // Handed out through a unique_ptr because the button's handler keeps the struct's address; a
    // Plain that was copied or moved would leave that handler counting elsewhere.
    LayerPtr root;
    ButtonLayerPtr below;
    int belowClicks = 0;
};

std::unique_ptr<Plain> showPlainScene(App& app) {
    auto plain = std::make_unique<Plain>();
    auto scene = engine::Scene::create();
    plain->root = Layer::create();
    scene->addChild(plain->root);
    plain->root->addChild(engine::LayerColor::create({250, 236, 244, 255}), -10);
    // Something to recognise in a photo's preview.
    const float w = __G__canvasSize.width;
    const float h = __G__canvasSize.height;
    // Places and sizes are fractions of the canvas, counted from its origin. On a 640 x 960 canvas
    // the first block starts 64 to the right and 96 up and measures 192 x 115.2.
    for (auto [x, y, colour] : {std::tuple{0.1f, 0.1f, engine::Color4B{60, 90, 200, 255}},
                                std::tuple{0.6f, 0.5f, engine::Color4B{250, 170, 20, 255}},
                                std::tuple{0.2f, 0.8f, engine::Color4B{40, 170, 90, 255}}}) {
        auto block = engine::LayerColor::create(colour, w * 0.3f, h * 0.12f);
        // With the anchor in the lower left corner, the position set next is that corner and not
        // the block's centre.
        block->setAnchorPoint({0, 0});
        block->setPosition(__G__canvasOrigin.x + w * x, __G__canvasOrigin.y + h * y);
        plain->root->addChild(block, -5);
    }
    // Big enough to reach into the bands beside a letterboxed canvas.
    plain->below = ButtonLayer::create();
    plain->below->setContentSize(__G__visibleSize);
    plain->below->setPosition(__G__visibleCenter);
    // Without the press bounce the click is counted during the tap itself, so tests can read
    // belowClicks with no time passing in between.
    plain->below->enableOnTouchAnimation = false;
    Plain* p = plain.get();
    plain->below->clickHandler = [p](ButtonLayer*) { ++p->belowClicks; };
    plain->root->addChild(plain->below, 1);
    plain->root->addToTouchResponders(plain->below);
    plain->root->enableTouchDispatching(true);
    engine::Director::getInstance().replaceScene(scene);
    app.frame();
    return plain;
}

/// The popup shown last over `root`.
LayerPtr popupOf(const LayerPtr& root) {
    // Popups are recognised by their z-order alone, so nothing else among the root's responders
    // may use kPopupPriority. The first match is returned, and null means that no popup is open.
    for (const LayerPtr& responder : root->getTouchResponders())
        if (responder->getLocalZOrder() == config_popup::kPopupPriority) return responder;
    return nullptr;
}

// A null parent gives null, and so does a child of another type. Lookups can thus be nested, as in
// the panel's close button, with a single check at the end.
template <class T = Layer>
std::shared_ptr<T> child(const engine::NodePtr& parent, int tag) {
    return parent ? std::dynamic_pointer_cast<T>(parent->getChildByTag(tag)) : nullptr;
}

// Works from the node's own area, so neither its anchor nor its depth in the tree matters: a node
// of 100 x 40 gives the world place of its point (50, 20).
Vec2 worldCentre(const engine::NodePtr& node) {
    const engine::Size& s = node->getContentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

// Counts the plays of exactly this file, as an int so that it compares with plain literals.
int effectCount(App& app, const std::string& file) {
    const std::vector<std::string> files = app.sounds().effectFiles();
    return static_cast<int>(std::count(files.begin(), files.end(), file));
}

void tapAt(App& app, Vec2 p) {
    app.tap(p.x, p.y);
}

// The dismiss of the popup built last. It is shared by the tests of this file and replaced
// whenever a capturing builder runs, so it is meaningful only after a popup was shown that way.
routes::Dismiss captured;

// Gives the same dismiss to the test and to the real popup, so a test can close the popup without
// a tap or mix its own calls with those of the close button.
routes::PopupBuilder rateUsCapturingDismiss() {
    return [](routes::Dismiss dismiss) {
        captured = dismiss;
        return config_popup::createRateUs(dismiss);
    };
}

}  // namespace

// --- Presentation ---

TEST(Popups, PulseFromNormalSizeTo110PercentAndBackWithin02Seconds) {
    App app;
    auto plain = showPlainScene(app);
    // The popup is in place when this call returns: popupOf finds it on the next line, before any
    // frame has passed.
    __G__showPopup(routes::rateUsPopup(), plain->root.get());
    LayerPtr popup = popupOf(plain->root);
    ASSERT_TRUE(popup);
    // The same constant is used as touch priority and as z-order, which keeps what lies on top and
    // what takes touches first in agreement.
    EXPECT_EQ(popup->getTouchPriority(), config_popup::kPopupPriority);
    EXPECT_FLOAT_EQ(popup->getScale(), 1.0f);
    EXPECT_EQ(worldCentre(popup), __G__canvasCenter);
    // Half of the 0.2 seconds, the peak of the pulse. The tolerance is wider here than at the end,
    // since the scale is still changing around this moment.
    app.advance(0.1);
    EXPECT_NEAR(popup->getScale(), 1.1f, 0.01f);
    app.advance(0.1);
    EXPECT_NEAR(popup->getScale(), 1.0f, 0.001f);
}

TEST(Popups, TakeEveryTouchOfTheVisibleAreaAlsoBesideALetterboxedCanvas) {
    // 640 x 1200: the 960-high canvas lies 120 above the screen's bottom.
    App app({.frame = {640, 1200}});
    // Makes sure the canvas really is letterboxed; without a band below it the taps that follow
    // would prove nothing.
    ASSERT_GT(__G__canvasOrigin.y, 0);
    auto plain = showPlainScene(app);
    tapAt(app, {320, 30});
    ASSERT_EQ(plain->belowClicks, 1);  // the button does reach the band below the canvas

    __G__showPopup(routes::rateUsPopup(), plain->root.get());
    app.advance(0.3);
    // The canvas spans y from 120 to 1080, so the points lie in the lower band, in the upper band,
    // at the left edge and in the middle. The count stays at the one click made before the popup
    // came.
    for (Vec2 p : {Vec2{320, 30}, Vec2{320, 1180}, Vec2{5, 600}, Vec2{320, 600}}) tapAt(app, p);
    EXPECT_EQ(plain->belowClicks, 1);
}

struct BannerCase {
    const char* name;
    bool bannerShowing;
    // Without a value the popup goes by whether a banner is showing; true and false decide
    // regardless of that.
    std::optional<bool> needHide;
    int hides;
    int shows;
};

class PopupBanner : public ::testing::TestWithParam<BannerCase> {};

TEST_P(PopupBanner, IsHiddenAndShownAgainAsAskedOrAsFound) {
    const BannerCase& c = GetParam();
    App app;
    auto plain = showPlainScene(app);
    // The banner is put up first and the record cleared afterwards, so that this call is not
    // counted among those the popup makes.
    if (c.bannerShowing) app.ads()->showBannerAd();
    app.ads()->clear();
    // Compared again after closing: whatever the popup added to the root must be gone, not only
    // the layer that popupOf finds.
    const size_t children = plain->root->getChildrenCount();
    __G__showPopup(rateUsCapturingDismiss(), plain->root.get(), c.needHide);
    // The banner goes as soon as the popup is shown, with no time advanced in between.
    EXPECT_EQ(app.ads()->count("hideBannerAd"), c.hides);
    // Closing takes 0.1 seconds: the popup is still there at 0.05 and gone at 0.15, and by then
    // the banner is back if it was hidden.
    captured();
    app.advance(0.05);
    EXPECT_TRUE(popupOf(plain->root));  // 0.1 s later, without a closing animation
    app.advance(0.1);
    EXPECT_FALSE(popupOf(plain->root));
    EXPECT_EQ(plain->root->getChildrenCount(), children);
    EXPECT_EQ(app.ads()->count("showBannerAd"), c.shows);
}

// The two cases with a wish contradict what is found: asked to hide, the popup hides and shows
// even without a banner, and asked not to, it leaves a showing one alone.
INSTANTIATE_TEST_SUITE_P(ConfigPopup, PopupBanner,
                         ::testing::Values(BannerCase{"AbsentWithBanner", true, std::nullopt, 1, 1},
                                           BannerCase{"AbsentWithout", false, std::nullopt, 0, 0},
                                           BannerCase{"AskedToHide", false, true, 1, 1},
                                           BannerCase{"AskedNotTo", true, false, 0, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Popups, ADismissCalledTwiceClosesOnceAndATapOnCloseDismisses) {
    App app;
    auto plain = showPlainScene(app);
    // The banner is hidden on request here so that the number of showBannerAd calls tells how
    // often the closing ran.
    __G__showPopup(rateUsCapturingDismiss(), plain->root.get(), true);
    app.advance(0.3);
    LayerPtr popup = popupOf(plain->root);
    auto close = child(child(popup, config_popup::kTagPanel), config_popup::kTagClose);
    ASSERT_TRUE(close);
    tapAt(app, worldCentre(close));
    tapAt(app, worldCentre(close));  // within the bounce
    app.advance(0.25);
    captured();  // a late caller
    app.advance(0.5);
    EXPECT_FALSE(popupOf(plain->root));
    EXPECT_EQ(app.ads()->count("showBannerAd"), 1);
    // Both taps play the close sound, though only one closing follows: the guard sits in the
    // dismiss and not in the button.
    EXPECT_EQ(effectCount(app, "sfx/common/share close.mp3"), 2);
}

TEST(Popups, AddedFromInsideAHandlerTheyTakeTheNextTouch) {
    App app;
    auto plain = showPlainScene(app);
    // The click runs inside the chain walk of the touch's end.
    plain->below->doClickHandlerOnTouchEnded = true;
    Plain* p = plain.get();
    // Takes the place of the counting handler. It still counts, but also adds a popup to the root
    // while the root is passing on the end of that very touch.
    plain->below->clickHandler = [p](ButtonLayer*) {
        ++p->belowClicks;
        __G__showPopup(routes::rateUsPopup(), p->root.get(), false);
    };
    tapAt(app, {320, 300});
    app.advance(0.3);
    ASSERT_TRUE(popupOf(plain->root));
    EXPECT_EQ(plain->below->getTouchPriority(), 0);  // its own priority came back
    // The same point again: this time the popup lies above the button and takes the touch, so
    // neither the count nor the number of popups grows.
    tapAt(app, {320, 300});
    EXPECT_EQ(plain->belowClicks, 1);
}

// --- Rate us ---

struct RateCase {
    // One platform with its expected outcome. `logLine` needs to be only the beginning of the
    // logged line, and a case that names no storeId gets a usable one.
    const char* name;
    engine::Platform platform;
    engine::Size frame;
    const char* opened;  ///< "" when nothing is opened
    const char* logLine;
    const char* storeId = "123456789";
};

class RateUs : public ::testing::TestWithParam<RateCase> {};

TEST_P(RateUs, OpensTheReviewPage02SecondsLaterAndStaysOpen) {
    const RateCase& c = GetParam();
    App app({.platform = c.platform, .frame = c.frame});
    __G__AppStoreID = c.storeId;
    auto plain = showPlainScene(app);
    __G__showPopup(routes::rateUsPopup(), plain->root.get(), false);
    app.advance(0.3);
    LayerPtr popup = popupOf(plain->root);
    auto rate = child(child(popup, config_popup::kTagPanel), config_popup::kTagRate);
    ASSERT_TRUE(rate);
    tapAt(app, worldCentre(rate));
    // Short of the 0.2 seconds, so nothing may be open yet; 0.65 seconds after the tap the outcome
    // is final.
    app.advance(0.15);
    EXPECT_TRUE(app.bridge().openedURLs.empty());
    app.advance(0.5);
    // Looks at the first character to tell an empty text from an address, so `opened` must not be
    // null.
    if (*c.opened)
        EXPECT_EQ(app.bridge().openedURLs, std::vector<std::string>{c.opened});
    else
        EXPECT_TRUE(app.bridge().openedURLs.empty());
    // Exactly one line: a press that was handled twice would show up here even in the cases that
    // open nothing.
    EXPECT_EQ(app.log().countPrefix(c.logLine), 1);
    EXPECT_TRUE(popupOf(plain->root));
    EXPECT_EQ(effectCount(app, "sfx/common/bottom icon click.mp3"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    ConfigPopup, RateUs,
    ::testing::Values(
        // The desktop game has no store page of its own.
        RateCase{
            "Desktop", engine::Platform::Desktop, {640, 960}, "", "Rate us: no store page on the desktop"},
        RateCase{"IPhone",
                 engine::Platform::IPhone,
                 {640, 960},
                 "itms-apps://itunes.apple.com/WebObjects/MZStore.woa/wa/"
                 "viewContentsUserReviews?type=Purple+Software&id=123456789",
                 "Rate us: opening itms-apps://"},
        RateCase{
            "Android", engine::Platform::Android, {720, 1280}, "", "Rate us: handing over to Google Play"},
        // Zeros stand in for an identifier the store has not given: no page for them.
        RateCase{"PlaceholderId",
                 engine::Platform::IPhone,
                 {640, 960},
                 "",
                 "Rate us: no App Store id is configured, nothing to open",
                 "000000000"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(RateUsDesktop, TheRateButtonOpensNoPageAndAsksNoGate) {
    App app({.desktopBridge = true});
    // An identifier that is not all zeros, so that the page stays closed because of the platform
    // and not for want of an identifier.
    __G__AppStoreID = "42";
    auto plain = showPlainScene(app);
    __G__showPopup(routes::rateUsPopup(), plain->root.get(), false);
    app.advance(0.3);
    auto rate = child(child(popupOf(plain->root), config_popup::kTagPanel), config_popup::kTagRate);
    tapAt(app, worldCentre(rate));
    app.advance(0.5);
    EXPECT_TRUE(app.bridge().openedURLs.empty());
    // Opening nothing is not enough: no dialog may be left asking the player before a page that
    // will not come.
    EXPECT_FALSE(DesktopUtils::isDialogOpen());
}

// --- Save image ---

class SaveImage : public ::testing::Test {
protected:
    // The holding bridge goes in before the popup is built and pressed, so each save ends up in
    // `held`. A failed assertion here keeps the test's body from running.
    void SetUp() override {
        app = std::make_unique<App>();
        held = holdBridge(*app);
        plain = showPlainScene(*app);
        auto picture = engine::RenderTexture::create(640, 1136);
        picture->clear({40, 120, 200, 255});
        __G__showPopup(routes::saveImagePopup(picture), plain->root.get(), false);
        app->advance(0.3);
        popup = popupOf(plain->root);
        save = child(popup, config_popup::kTagSave);
        ASSERT_TRUE(save);
    }
    // Waits out the press bounce, since the save begins only after it. The album's answer is still
    // missing when this returns.
    void pressSave() {
        tapAt(*app, worldCentre(save));
        app->advance(0.25);
    }
    // Members are destroyed from last to first, so the App goes last, after the scene and the
    // popup, and after the `held` that it has to outlive.
    std::unique_ptr<App> app;
    std::shared_ptr<Held> held;
    std::unique_ptr<Plain> plain;
    LayerPtr popup;
    LayerPtr save;
};

TEST(SaveImageMessage, NamesThePicturesFolderOnTheDesktopAndTheCameraRollOnDevices) {
    struct Case {
        const char* name;
        engine::Platform platform;
        const char* message;
    };
    const Case cases[] = {
        {"desktop", engine::Platform::Desktop, "Your image was saved to your Pictures folder!"},
        {"iphone", engine::Platform::IPhone, "Your image was saved to your Camera Roll!"},
        {"ipad", engine::Platform::IPad, "Your image was saved to your Camera Roll!"},
        {"android", engine::Platform::Android, "Your image was saved to your Camera Roll!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new App for each platform, so the dialogs and album requests of one case do not count
        // in the next.
        App app({.platform = c.platform});
        auto held = holdBridge(app);
        auto plain = showPlainScene(app);
        auto picture = engine::RenderTexture::create(640, 1136);
        __G__showPopup(routes::saveImagePopup(picture), plain->root.get(), false);
        app.advance(0.3);
        tapAt(app, worldCentre(child(popupOf(plain->root), config_popup::kTagSave)));
        app.advance(0.25);
        ASSERT_EQ(held->albumAnswers.size(), 1u);
        // The dialog appears within the answer itself, so no frame is needed before it is read.
        held->albumAnswers[0]("saveToPhotosAlbumSuccess");
        ASSERT_EQ(app.dialogs().size(), 1u);
        EXPECT_EQ(app.dialogs()[0].texts.title, "Photo Saved!");
        EXPECT_EQ(app.dialogs()[0].texts.message, c.message);
    }
}

TEST_F(SaveImage, OneSaveAtATimeAndTheOkClosesOnce) {
    pressSave();
    // The second press comes while the first save is pending. It must start no other, which would
    // write the same screenshot.jpg again.
    pressSave();  // while the album has not answered
    ASSERT_EQ(held->albumAnswers.size(), 1u);
    EXPECT_EQ(held->albumPaths[0], app->writableDir() + "screenshot.jpg");
    // The photo is on disk by the time the album is asked, so the bridge can read it from the path
    // at once.
    EXPECT_TRUE(std::filesystem::exists(held->albumPaths[0]));
    held->albumAnswers[0]("saveToPhotosAlbumSuccess");
    held->albumAnswers[0]("saveToPhotosAlbumSuccess");  // a second answer changes nothing
    ASSERT_EQ(app->dialogs().size(), 1u);
    EXPECT_EQ(app->dialogs()[0].texts.title, "Photo Saved!");
    EXPECT_EQ(app->dialogs()[0].texts.message, "Your image was saved to your Pictures folder!");
    EXPECT_EQ(app->dialogs()[0].texts.buttons, std::vector<std::string>{"Ok"});
    pressSave();  // saved already
    EXPECT_EQ(held->albumAnswers.size(), 1u);

    // Copied and called twice, as with a double tap on "Ok"; the popup must still close only once.
    auto ok = app->dialogs()[0].closeCallback;
    ok();
    ok();
    // Closing takes 0.2 + 0.1 = 0.3 seconds from "Ok": at 0.15 the popup is still open and at 0.35
    // it is gone.
    app->advance(0.15);
    EXPECT_TRUE(popupOf(plain->root));  // 0.2 s after "Ok", then the 0.1 s of the dismiss
    app->advance(0.2);
    EXPECT_FALSE(popupOf(plain->root));
}

TEST_F(SaveImage, AFailedSaveSaysSoAndLeavesThePopupOpenForAnotherTry) {
    pressSave();
    held->albumAnswers.at(0)("saveToPhotosAlbumFailed");
    // Much longer than the 0.3 seconds in which a successful save closes the popup, so a closing
    // started by mistake would have happened by now.
    app->advance(1);
    ASSERT_EQ(app->dialogs().size(), 1u);
    EXPECT_EQ(app->dialogs()[0].texts.message, "The photo could not be saved.");
    EXPECT_TRUE(popupOf(plain->root));
    // A failure has to end the saving state, or this press would be ignored like the one made
    // while an answer is pending.
    pressSave();
    EXPECT_EQ(held->albumAnswers.size(), 2u);
}

TEST_F(SaveImage, AnswersAfterThePopupIsGoneAreDropped) {
    pressSave();
    // The popup is taken out of the tree and then each reference the test holds is let go, those
    // in `plain` included. One forgotten pointer would keep the popup alive, and the late answer
    // would still find it.
    popup->removeFromParent(true);
    popup.reset();
    save.reset();
    engine::Director::getInstance().replaceScene(engine::Scene::create());
    plain.reset();
    // Lets the director change to the empty scene, so the old one no longer keeps the popup's
    // parents alive.
    app->advance(0.1);
    held->albumAnswers.at(0)("saveToPhotosAlbumSuccess");
    EXPECT_TRUE(app->dialogs().empty());
}

/// Regular files and folders below `folder`, hidden ones included.
size_t filesBelow(const std::string& folder) {
    size_t files = 0;
    // With the error code, a folder that does not exist gives an empty walk instead of an
    // exception, and the result is 0. Each regular file adds one.
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
        files += entry.is_regular_file();
    return files;
}

TEST(SaveImageDesktop, AnUnwritableDataFolderStillSavesThePhotoAndAFailedSaveSaysSo) {
    struct Case {
        bool albumWritable;
        const char* message;
    };
    for (const Case& c : {Case{true, "Your image was saved to your Pictures folder!"},
                          Case{false, "The photo could not be saved."}}) {
        App app({.desktopBridge = true});
        // A data folder that cannot be made: its parent is a file (so even
        // the superuser cannot write there).
        const std::string blocker = app.writableDir() + "blocker";
        // The temporary stream is closed at the end of the statement, so the file exists before
        // any path is built below it.
        std::ofstream(blocker) << "x";
        engine::FileUtils::getInstance().setWritablePath(blocker + "/data");
        // In the failing case the album too lies below the blocker file, where no folder can be
        // created; in the other it is an ordinary folder beside it.
        const std::string album = app.writableDir() + (c.albumWritable ? "pictures" : "blocker/pictures");
        DesktopUtils::setPicturesFolder(album);
        auto plain = showPlainScene(app);
        auto picture = engine::RenderTexture::create(64, 96);
        picture->clear({40, 120, 200, 255});
        __G__showPopup(routes::saveImagePopup(picture), plain->root.get(), false);
        app.advance(0.3);
        LayerPtr save = child(popupOf(plain->root), config_popup::kTagSave);
        ASSERT_TRUE(save);
        tapAt(app, worldCentre(save));
        app.advance(0.25);
        // The desktop bridge shows real dialogs instead of recording them, so the open dialog is
        // asked for its texts, which are absent while none is open.
        auto texts = DesktopUtils::openDialogTexts();
        ASSERT_TRUE(texts) << c.message;
        EXPECT_EQ(texts->message, c.message);
        // The failing case never makes this folder, which filesBelow counts as 0. In the other
        // exactly one file may lie there, with no leftovers beside the photo.
        EXPECT_EQ(filesBelow(app.writableDir() + "pictures"), c.albumWritable ? 1u : 0u);
    }
}

TEST(SaveImageDesktop, TheAlbumAnswersSuccessOnlyForAPhotoThatReadsBack) {
    App app({.desktopBridge = true});
    std::vector<std::string> events;
    const std::string good = app.writableDir() + "good.jpg";
    auto picture = engine::RenderTexture::create(8, 8);
    picture->clear({10, 200, 30, 255});
    // A bare file name lands in the writable folder, the same path that `good` holds.
    ASSERT_TRUE(picture->saveToFile("good.jpg"));
    const std::string bad = app.writableDir() + "bad.jpg";
    // Begins the way a JPEG does, so a look at its first bytes would accept it; only decoding
    // shows that there is no picture. The length 19 takes in the closing zero of the literal.
    std::ofstream(bad, std::ios::binary) << std::string("\xFF\xD8\xFF\xE0 not a picture", 19);
    // A photo cut off as on a full disk: libjpeg fills the rest with grey.
    const std::string cut = app.writableDir() + "cut.jpg";
    {
        std::vector<uint8_t> noise(128 * 128 * 4);
        // Each fourth byte is alpha and stays 255. The others jump about, so the picture
        // compresses badly and the quarter cut off below surely takes picture data with it.
        for (size_t i = 0; i < noise.size(); ++i)
            noise[i] = static_cast<uint8_t>(i % 4 == 3 ? 255 : i * 7919 % 251);
        const std::string bytes = engine::Image::createFromRGBA(128, 128, noise.data())->encodeJPEG(90);
        std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() * 3 / 4);
    }
    // The order matters, as the events are compared one by one: the good photo first, then the
    // broken, the missing and the cut one.
    for (const std::string& path : {good, bad, app.writableDir() + "missing.jpg", cut})
        Utils::sharedUtils()->saveToPhotosAlbum(path, [&](const std::string& e) { events.push_back(e); });
    // The answers are read after one frame, so they may come within the call or with the next
    // frame.
    app.frame();
    EXPECT_EQ(events, (std::vector<std::string>{"saveToPhotosAlbumSuccess", "saveToPhotosAlbumFailed",
                                                "saveToPhotosAlbumFailed", "saveToPhotosAlbumFailed"}));
    size_t photos = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(app.writableDir() + "pictures"))
        photos += entry.is_regular_file();
    // Only the good photo may be in the album; a refused one must leave no copy behind.
    EXPECT_EQ(photos, 1u);
}

// The photo is what the player sees: on a 1280 x 2400 screen (two pixels per
// unit, the canvas 120 units above the bottom) the saved JPEG holds the
// scenery's canvas band pixel for pixel, at the screen's resolution.
TEST(SaveImagePhoto, HoldsTheScreensPixelsOfTheCanvasBand) {
    App app({.frame = {1280, 2400}});
    // The factor is units per pixel: 1280 pixels times 0.5 make 640 units. The height of 1200
    // units leaves 240 beside the 960-high canvas, 120 on each side.
    ASSERT_FLOAT_EQ(__G__canvasScaleFactor, 0.5f);
    ASSERT_FLOAT_EQ(__G__canvasOrigin.y, 120);
    auto held = holdBridge(app);
    auto scene = engine::Scene::create();
    auto root = Layer::create();
    scene->addChild(root);
    // The scenery has a layer of its own because that layer is what gets photographed; the menu is
    // added to the root beside it and so stays out of the picture.
    auto scenery = Layer::create();
    root->addChild(scenery);
    scenery->addChild(engine::LayerColor::create({230, 220, 250, 255}), -1);
    // Blocks in both letterbox bands and across the canvas, some straddling its edges.
    const std::vector<std::pair<engine::Rect, engine::Color4B>> blocks = {
        {{0, 0, 640, 120}, {200, 30, 30, 255}},    {{0, 1080, 640, 120}, {30, 160, 30, 255}},
        {{40, 100, 200, 300}, {20, 40, 180, 255}}, {{400, 900, 180, 250}, {250, 180, 0, 255}},
        {{250, 500, 120, 120}, {10, 10, 10, 255}}, {{100, 700, 60, 60}, {255, 255, 255, 255}}};
    for (const auto& [r, colour] : blocks) {
        auto block = engine::LayerColor::create(colour, r.size.width, r.size.height);
        block->setAnchorPoint({0, 0});
        block->setPosition(r.origin);
        scenery->addChild(block);
    }
    MenuLayerPtr menu = config_menu::createShowMenu([&](MenuLayer& m) {
        m.screenshotLayer = scenery;
        m.needHideBannerAdOnPopup = false;
    });
    root->addChild(menu, 10);
    menu->setVisible(false);  // the screen to compare shows the scenery alone
    root->enableTouchDispatching(true);
    engine::Director::getInstance().replaceScene(scene);
    app.frame();
    // Draws the scene afresh, so the frame read next shows the scenery as it now stands.
    engine::Director::getInstance().composeFrame();
    const engine::Image& screen = engine::Director::getInstance().getCanvas().getFrame();
    ASSERT_EQ(screen.getWidth(), 1280);
    ASSERT_EQ(screen.getHeight(), 2400);
    // The pixels are copied because `screen` refers to the director's own frame, which is drawn
    // over once the popup appears. The rows from 240 to 2159 are the canvas band at two pixels per
    // unit.
    std::vector<engine::Color4B> screenPixels;
    for (int y = 240; y < 240 + 1920; ++y)
        for (int x = 0; x < 1280; ++x) screenPixels.push_back(screen.colorAt(x, y));

    // Calls the photo action directly, since the menu is hidden and its button cannot be tapped.
    menu->onScreenshot();
    app.advance(0.3);
    LayerPtr popup = popupOf(root);
    ASSERT_TRUE(popup);
    tapAt(app, worldCentre(child(popup, config_popup::kTagSave)));
    app.advance(0.25);
    ASSERT_EQ(held->albumPaths.size(), 1u);
    engine::ImagePtr photo = engine::Image::createFromFile(held->albumPaths[0]);
    ASSERT_TRUE(photo);
    // A copy for looking at by eye, kept in the build folder; the comparison itself uses the image
    // that was already loaded.
    const std::string kept = std::string(SALON_BINARY_DIR) + "/screenshots/photo-band.png";
    std::filesystem::create_directories(std::filesystem::path(kept).parent_path());
    photo->savePNG(kept);
    // The full resolution of the screen: 640 x 960 units at two pixels each, not one pixel per
    // unit.
    ASSERT_EQ(photo->getWidth(), 1280);
    ASSERT_EQ(photo->getHeight(), 1920);

    // Above the watermark, which lies in the photo's bottom band.
    const int watermarkTop = 1920 - 2 * 200;
    double total = 0;
    long off = 0;
    long count = 0;
    for (int y = 0; y < watermarkTop; ++y)
        for (int x = 0; x < 1280; ++x) {
            const engine::Color4B a = photo->colorAt(x, y);
            // The copied rows start at the canvas's top edge, as the photo does, so row y of one
            // matches row y of the other and the index is y * 1280 + x.
            const engine::Color4B b = screenPixels[static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)];
            // The largest difference among the three channels: differences of 3, 10 and 20 count
            // as 20, which is above 16 and makes the pixel one that is off.
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            total += d;
            off += d > 16;
            ++count;
        }
    EXPECT_LT(total / static_cast<double>(count), 1.5);                       // JPEG's own noise
    EXPECT_LT(static_cast<double>(off) / static_cast<double>(count), 0.005);  // ringing at sharp edges only
    // The blocks of the letterbox bands are not in the photo; the straddling one is cut at the band.
    EXPECT_NEAR(photo->colorAt(2 * 100, 1919 - 2 * 50).b, 180, 12);
    // Column 900 is x = 450 and row 5 lies about 2.5 units below the canvas's top, inside the
    // block that sticks out above it. Its red 250 shows that the cut runs along the canvas edge.
    EXPECT_NEAR(photo->colorAt(900, 5).r, 250, 12);
}

// --- More Games ---

namespace {

// Builds a catalogue whose icons are already in the cache and returns it loaded. holdBridge must
// have been called before, as its bridge answers the request. The app without an icon gets the
// number after the others.
std::shared_ptr<MoreGamesData> readyCatalogue(App& app, const std::shared_ptr<Held>& held, int appsWithIcon,
                                              bool iconlessLast) {
    nlohmann::json apps = nlohmann::json::array();
    const std::string icon = engine::FileUtils::getInstance().fullPathForFilename("moregames/mg.png");
    for (int i = 1; i <= appsWithIcon; ++i) {
        // The cached file has the same name as the last part of the icon's address, which is how
        // the catalogue finds it without a download.
        const std::string name = "icon" + std::to_string(i) + ".png";
        std::filesystem::create_directories(MoreGamesData::iconFolder());
        std::filesystem::copy_file(icon, MoreGamesData::iconFolder() + name,
                                   std::filesystem::copy_options::overwrite_existing);
        nlohmann::json entry = {{"name", "Game number " + std::to_string(i)}, {"icon", "http://x/" + name}};
        // The first app has a page but no ping and the second a ping but no page, so each effect
        // of a click can be seen alone.
        if (i != 2) entry["url"] = "https://store.example/game" + std::to_string(i);
        if (i != 1) entry["click_callback"] = "http://ping.example/" + std::to_string(i);
        apps.push_back(entry);
    }
    if (iconlessLast)
        apps.push_back({{"name", "A game without its icon"}, {"url", "https://store.example/last"}});
    held->catalogue = nlohmann::json{{"apps", apps}}.dump();
    auto data = MoreGamesData::create(kCatalogueURL);
    // The bridge answers within refresh(), so the text has to be in `held` by now. The frame after
    // it lets the loading finish.
    data->refresh();
    app.frame();
    return data;
}

}  // namespace

TEST(MoreGamesPage, ListsTheAppsFromTheTopInCatalogueOrder) {
    App app;
    auto held = holdBridge(app);
    auto data = readyCatalogue(app, held, 2, true);
    ASSERT_TRUE(data->isReady());
    // The second app's cached icon went missing after the catalogue was ready.
    std::filesystem::remove(MoreGamesData::iconFolder() + "icon2.png");
    auto plain = showPlainScene(app);
    __G__showPopup(routes::moreGamesPopup(data), plain->root.get(), false);
    app.advance(0.3);
    auto list =
        child<ScrollLayer>(child(popupOf(plain->root), config_popup::kTagPanel), config_popup::kTagList);
    ASSERT_TRUE(list);
    std::vector<LayerPtr> cells;
    // Cells are tagged from 1 in catalogue order, so cells[0] belongs to app 1.
    for (int n = 1; n <= 3; ++n) cells.push_back(child(list->container, n));
    ASSERT_TRUE(cells[0] && cells[1] && cells[2]);
    // The first app on top, one pitch between neighbours also for the cell without icon.
    const float pitch = cells[0]->getPositionY() - cells[1]->getPositionY();
    // y grows upwards, so a positive difference means that the first app stands above the second.
    EXPECT_GT(pitch, 0);
    EXPECT_FLOAT_EQ(cells[1]->getPositionY() - cells[2]->getPositionY(), pitch);
    EXPECT_TRUE(child<engine::Node>(cells[0], config_popup::kTagIcon));
    EXPECT_TRUE(child<engine::Node>(cells[0], config_popup::kTagShadow));
    // These are places in the vector: the second app, whose file was just removed, and the third,
    // which never had an icon. Both keep their free button.
    for (int n : {1, 2}) {
        EXPECT_FALSE(child<engine::Node>(cells[n], config_popup::kTagIcon));
        EXPECT_FALSE(child<engine::Node>(cells[n], config_popup::kTagShadow));
        EXPECT_TRUE(child(cells[n], config_popup::kTagFree));
    }
    // Opened at its top: the first cell's top edge lies a gap below the view's top.
    const float viewTop = list->convertToWorldSpace({0, list->getContentSize().height}).y;
    const float cellTop = worldCentre(cells[0]).y + cells[0]->getContentSize().height / 2;
    // Worked out in world coordinates, so it covers the list's scroll position as well: a list
    // opened further down would show another gap.
    EXPECT_NEAR(viewTop - cellTop, 30, 0.5);
}

struct FreeCase {
    // The app's place in the catalogue, counted from 1, which is also its cell's tag and the
    // number in the logged line.
    int number;
    const char* ping;    ///< "" none
    const char* opened;  ///< "" none
};

class MoreGamesFree : public ::testing::TestWithParam<FreeCase> {};

TEST_P(MoreGamesFree, ClicksPingAndOpenAsTheAppSays) {
    const FreeCase& c = GetParam();
    App app;
    auto held = holdBridge(app);
    auto data = readyCatalogue(app, held, 2, true);
    auto plain = showPlainScene(app);
    __G__showPopup(routes::moreGamesPopup(data), plain->root.get(), false);
    app.advance(0.3);
    auto list =
        child<ScrollLayer>(child(popupOf(plain->root), config_popup::kTagPanel), config_popup::kTagList);
    LayerPtr cell = child(list->container, c.number);
    // Forgets the requests made so far, so the comparison below sees only what the click sends.
    app.bridge().httpGets.clear();
    tapAt(app, worldCentre(cell));  // beside the free button: nothing
    app.advance(0.5);
    EXPECT_EQ(app.log().countPrefix("button "), 0);
    tapAt(app, worldCentre(child(cell, config_popup::kTagFree)));
    // The order after the tap: nothing is logged at 0.1 seconds, at 0.25 the click is logged and
    // the ping sent but no page is open, and at 0.5 the page has been opened.
    app.advance(0.1);
    EXPECT_EQ(app.log().countPrefix("button "), 0);  // after the press bounce
    app.advance(0.15);
    EXPECT_TRUE(app.log().contains("button " + std::to_string(c.number) + " clicked"));
    EXPECT_EQ(app.bridge().httpGets, *c.ping ? std::vector<std::string>{c.ping} : std::vector<std::string>{});
    EXPECT_TRUE(app.bridge().openedURLs.empty());
    app.advance(0.25);
    EXPECT_EQ(app.bridge().openedURLs,
              *c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{});
    EXPECT_EQ(effectCount(app, "sfx/common/bottom icon click.mp3"), 1);
}

// Number 3 is the app without an icon: it has a page and no ping, and its free button works like
// the others.
INSTANTIATE_TEST_SUITE_P(ConfigPopup, MoreGamesFree,
                         ::testing::Values(FreeCase{1, "", "https://store.example/game1"},
                                           FreeCase{2, "http://ping.example/2", ""},
                                           FreeCase{3, "", "https://store.example/last"}));

TEST(MoreGamesPage, AHugeCatalogueShowsItsFirstAppsBuiltInFramesWithShortNames) {
    App app;
    auto held = holdBridge(app);
    nlohmann::json apps = nlohmann::json::array();
    // A name of 5000 bytes in the first cell, which is built at once, so the shortening is checked
    // on a cell the player sees immediately.
    apps.push_back({{"name", std::string(5000, 'n')}, {"url", "https://store.example/first"}});
    for (int i = 2; i <= 1000; ++i) apps.push_back({{"name", "Game " + std::to_string(i)}});
    held->catalogue = nlohmann::json{{"apps", apps}}.dump();
    auto data = MoreGamesData::create(kCatalogueURL);
    data->refresh();
    app.frame();
    ASSERT_TRUE(data->isReady());
    auto plain = showPlainScene(app);
    __G__showPopup(routes::moreGamesPopup(data), plain->root.get(), false);
    auto list =
        child<ScrollLayer>(child(popupOf(plain->root), config_popup::kTagPanel), config_popup::kTagList);
    ASSERT_TRUE(list);
    // The page opens with what its view shows, not a thousand cells at once.
    EXPECT_LT(list->container->getChildrenCount(), 10u);
    // The remaining cells are added while frames pass; a second is enough for all of them. The
    // catalogue's 1000 apps end at kMaxApps.
    app.advance(1);
    EXPECT_EQ(list->container->getChildrenCount(), MoreGamesData::kMaxApps);
    ASSERT_TRUE(child(list->container, static_cast<int>(MoreGamesData::kMaxApps)));
    const float pitch = child(list->container, 1)->getPositionY() - child(list->container, 2)->getPositionY();
    EXPECT_GT(pitch, 0);
    // The distance at the far end equals that at the top, so cells built in later frames follow
    // the same layout as the first ones.
    EXPECT_FLOAT_EQ(child(list->container, 199)->getPositionY() - child(list->container, 200)->getPositionY(),
                    pitch);
    auto name = child<engine::Label>(child(list->container, 1), config_popup::kTagName);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->getString(), std::string(MoreGamesData::kMaxNameBytes, 'n'));
}

TEST(MoreGamesPage, AnEmptyListSaysComingSoon) {
    App app;
    auto held = holdBridge(app);
    // No apps at all still makes a valid, empty array in the JSON. The catalogue counts as ready,
    // which is what separates "Coming Soon..." from one that is still downloading.
    auto data = readyCatalogue(app, held, 0, false);
    ASSERT_TRUE(data->isReady());
    auto plain = showPlainScene(app);
    __G__showPopup(routes::moreGamesPopup(data), plain->root.get(), false);
    auto panel = child(popupOf(plain->root), config_popup::kTagPanel);
    auto soon = child<engine::Label>(panel, config_popup::kTagComingSoon);
    ASSERT_TRUE(soon);
    EXPECT_EQ(soon->getString(), "Coming Soon...");
    EXPECT_FALSE(child(panel, config_popup::kTagList));
}

// --- End to end through the menus ---

TEST(MenuPopups, ThePhotoAndRateUsButtonsOpenThePopups) {
    // A phone, because the desktop's menus have no rate-us button to tap.
    App app({.platform = engine::Platform::IPhone});
    auto plain = showPlainScene(app);
    MenuLayerPtr menu = config_menu::createShowMenu([&](MenuLayer& m) { m.screenshotLayer = plain->root; });
    plain->root->addChild(menu, 10);
    // Without this the menu would be drawn but get no taps; the root's own dispatching was already
    // switched on by showPlainScene.
    plain->root->addToTouchResponders(menu);
    for (int kind : {MenuLayer::typeRateUs, MenuLayer::typeCamera}) {
        SCOPED_TRACE(kind);
        // Unfolded anew in each round, since the buttons have to be in their outer places when
        // they are tapped.
        menu->expandMenu(true);
        app.advance(0.6);
        tapAt(app, worldCentre(menu->getButton(kind)));
        app.advance(0.6);
        LayerPtr popup = popupOf(plain->root);
        ASSERT_TRUE(popup);
        // The preview is found only in the photo popup and the panel in rate us, so this tells
        // whether the right popup came up and not just some popup.
        EXPECT_TRUE(child(
            popup, kind == MenuLayer::typeCamera ? config_popup::kTagPreview : config_popup::kTagPanel));
        EXPECT_EQ(app.log().countPrefix("MenuLayer:"), 0);
        // The photo popup has its close button directly below it, the rate-us popup inside its
        // panel.
        auto close = kind == MenuLayer::typeCamera
                         ? child(popup, config_popup::kTagClose)
                         : child(child(popup, config_popup::kTagPanel), config_popup::kTagClose);
        tapAt(app, worldCentre(close));
        app.advance(0.5);
        EXPECT_FALSE(popupOf(plain->root));
    }
}

// --- The look on every device class ---

struct LookCase {
    const char* name;
    // A size and not a device class, because the letterboxed 640 x 1200 screen belongs to none of
    // the classes.
    engine::Size frame;
};

class PopupLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(PopupLook, EveryPopupDrawsOverAPlainScene) {
    const LookCase& d = GetParam();
    App app({.frame = d.frame});
    auto held = holdBridge(app);
    // Both go through the same `held`, whose text the second call overwrites. The first catalogue
    // has been loaded by then and keeps its apps.
    auto full = readyCatalogue(app, held, 2, true);
    auto empty = readyCatalogue(app, held, 0, false);
    auto plain = showPlainScene(app);
    auto picture = engine::RenderTexture::create(static_cast<int>(__G__canvasSize.width),
                                                 static_cast<int>(__G__canvasSize.height));
    // Moves the canvas's lower left corner to the picture's: with an origin of (0, 120), what lies
    // at y = 120 is drawn at 0 and the lower band falls outside.
    picture->drawNode(*plain->root,
                      engine::AffineTransform::translation(-__G__canvasOrigin.x, -__G__canvasOrigin.y));
    const std::vector<std::pair<std::string, routes::PopupBuilder>> popups = {
        {"rateus", routes::rateUsPopup()},
        {"saveimage", routes::saveImagePopup(picture)},
        {"moregames", routes::moreGamesPopup(full)},
        {"comingsoon", routes::moreGamesPopup(empty)}};
    for (const auto& [name, build] : popups) {
        SCOPED_TRACE(name);
        // Cleared in each round, so that the dismiss of the popup before cannot be mistaken for
        // this one's.
        captured = nullptr;
        __G__showPopup(
            [build](routes::Dismiss dismiss) {
                captured = dismiss;
                return build(dismiss);
            },
            plain->root.get(), false);
        app.advance(0.3);
        const std::string shot =
            std::string(SALON_BINARY_DIR) + "/screenshots/popup-" + name + "-" + d.name + ".png";
        std::filesystem::create_directories(std::filesystem::path(shot).parent_path());
        ASSERT_TRUE(engine::Director::getInstance().saveScreenshot(shot));
        auto image = engine::Image::createFromFile(shot);
        ASSERT_TRUE(image);
        // The dark layer dims the plain background in the corners, beside a letterboxed canvas too.
        EXPECT_LT(image->colorAt(2, 2).r, 120);
        // The background's red is 250, so a value below 120 means that the dark layer reaches this
        // corner. The samples lie two pixels inside the edges.
        EXPECT_LT(image->colorAt(image->getWidth() - 3, image->getHeight() - 3).r, 120);
        captured();
        // Longer than the 0.1 seconds of a dismiss. The popup has to be gone before the next
        // round, or two dark layers would lie over each other and popupOf could find the wrong
        // popup.
        app.advance(0.2);
        ASSERT_FALSE(popupOf(plain->root));
    }
}

INSTANTIATE_TEST_SUITE_P(ConfigPopup, PopupLook,
                         ::testing::Values(LookCase{"iphone4", AppOptions::frameOf(DeviceClass::IPhone4)},
                                           LookCase{"iphone5", AppOptions::frameOf(DeviceClass::IPhone5)},
                                           LookCase{"ipad", AppOptions::frameOf(DeviceClass::IPad)},
                                           LookCase{"letterboxed", {640, 1200}}),
                         [](const auto& param) { return std::string(param.param.name); });
