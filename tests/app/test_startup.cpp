// SPDX-License-Identifier: MIT
// The start-up routine: its log, the image search path, the configuration it
// passes on (or goes on without), the lifecycle hooks, the advertising set-up
// and the advertising events.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "env/ConfigCSV.h"
#include "env/common.h"
#include "services/Analytics.h"
#include "support/AppFixture.h"

using apptest::App;
using engine::Platform;

namespace {

/// The lines from the first empty one up to the next empty one, both included.
std::vector<std::string> startupBlock(const std::vector<std::string>& lines) {
    // Returns an empty vector when there is no empty line or no second one, so a log without the
    // complete block fails the comparison with its expected lines instead of matching in part.
    auto first = std::find(lines.begin(), lines.end(), "");
    if (first == lines.end()) return {};
    auto last = std::find(first + 1, lines.end(), "");
    if (last == lines.end()) return {};
    // The end of a range is exclusive, so one is added to keep the closing empty line in the
    // result.
    return {first, last + 1};
}

// Round brackets matter here: with braces the string would be built from a list of two characters
// instead of thirty dashes. It stands above the case table because globals of one source file are
// initialised in the order they are written, and the table copies it.
const std::string kDashes(30, '-');

// --- The start-up log ---

struct LogCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made only of
    // characters GoogleTest accepts there.
    const char* name;
    Platform platform;
    engine::Size frame;
    std::vector<std::string> expected;
};

// The scale factor is canvas units per frame pixel. For TallerIPhone it is 640 / 750 = 0.85, which
// makes the visible height 1334 * 640 / 750 = 1138.35. The canvas is only 960 high, so it is
// centred with an origin of (1138.35 - 960) / 2 = 89.17. In the other cases the canvas fills the
// whole visible size and the origin stays at zero.
const LogCase kLogCases[] = {
    {"DesktopIPhone5",
     Platform::Desktop,
     {640, 1136},
     {"", kDashes, "frame size: 640.00, 1136.00", "visible size: 640.00, 1136.00",
      "canvas origin: 0.00, 0.00", "canvas size: 640.00, 1136.00", "canvas scale factor: 1.00", kDashes,
      "iOS device: iphone5", "is orientation landscape: false", ""}},
    {"TallerIPhone",
     Platform::IPhone,
     {750, 1334},
     {"", kDashes, "frame size: 750.00, 1334.00", "visible size: 640.00, 1138.35",
      "canvas origin: 0.00, 89.17", "canvas size: 640.00, 960.00", "canvas scale factor: 0.85", kDashes,
      "iOS device: iphone4", "is orientation landscape: false", ""}},
    {"IPadTwicePixels",
     Platform::IPad,
     {1536, 2048},
     {"", kDashes, "frame size: 1536.00, 2048.00", "visible size: 768.00, 1024.00",
      "canvas origin: 0.00, 0.00", "canvas size: 768.00, 1024.00", "canvas scale factor: 0.50", kDashes,
      "iOS device: ipad", "is orientation landscape: false", ""}},
    {"AndroidTablet",
     Platform::Android,
     {1600, 2560},
     {"", kDashes, "frame size: 1600.00, 2560.00", "visible size: 640.00, 1024.00",
      "canvas origin: 0.00, 0.00", "canvas size: 640.00, 1024.00", "canvas scale factor: 0.40", kDashes,
      "Android device, using iphone5 size graphics", "is orientation landscape: false", ""}},
    {"DesktopLandscape",
     Platform::Desktop,
     {1136, 640},
     {"", kDashes, "frame size: 1136.00, 640.00", "visible size: 1136.00, 640.00",
      "canvas origin: 0.00, 0.00", "canvas size: 1136.00, 640.00", "canvas scale factor: 1.00", kDashes,
      "iOS device: iphone5", "is orientation landscape: true", ""}},
};

class StartupLog : public ::testing::TestWithParam<LogCase> {};

// Constructing the App already runs the start-up routine, so the log is complete by the next line.
// Whole vectors are compared: an extra line, a changed order or a different rounding fails the
// test.
TEST_P(StartupLog, LinesAreExactlyAsQuoted) {
    const LogCase& c = GetParam();
    App app({.platform = c.platform, .frame = c.frame});
    EXPECT_EQ(startupBlock(app.log().lines()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Startup, StartupLog, ::testing::ValuesIn(kLogCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Startup, FirstSceneStartsWithExactlyOneChild) {
    App app;
    ASSERT_NE(app.runningScene(), nullptr);
    EXPECT_EQ(app.runningScene()->getChildrenCount(), 1u);
}

// The routine is held back so that the game can be muted first. Without that step the test would
// also pass if start-up left the sound setting alone.
TEST(Startup, EveryLaunchStartsWithSound) {
    App app({.startup = false});
    __G__soundMute(true);
    app.startup();
    EXPECT_FALSE(__G__isSoundMute);
    EXPECT_FLOAT_EQ(app.sounds().getBackgroundMusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(app.sounds().getEffectsVolume(), 1.0f);
}

// --- Image search path ---

struct SearchPathCase {
    const char* name;
    Platform platform;
    engine::Size frame;
    // Whether "assets.pak" is reported as existing when the routine runs.
    bool archive;
    const char* expected;
};

// On the desktop and iOS the archive removes the leading "assets/" from the requested folder. On
// Android the request is the same with and without it.
const SearchPathCase kSearchPathCases[] = {
    {"DesktopWithoutArchive", Platform::Desktop, {640, 1136}, false, "assets/iPhone"},
    {"DesktopWithArchive", Platform::Desktop, {640, 1136}, true, "iPhone"},
    {"IPhoneWithoutArchive", Platform::IPhone, {640, 960}, false, "assets/iPhone"},
    {"IPadWithArchive", Platform::IPad, {768, 1024}, true, "iPhone"},
    {"AndroidWithoutArchive", Platform::Android, {1080, 1920}, false, "assets/assets/iPhone"},
    {"AndroidWithArchive", Platform::Android, {1080, 1920}, true, "assets/assets/iPhone"},
};

class SearchPath : public ::testing::TestWithParam<SearchPathCase> {};

TEST_P(SearchPath, ImageFolderFollowsArchiveAndPlatform) {
    const SearchPathCase& c = GetParam();
    // The options are a named variable because the archive is added only for some cases, and it
    // has to be there before the App is constructed and start-up picks the folder.
    apptest::AppOptions options{.platform = c.platform, .frame = c.frame};
    if (c.archive) options.existing = {"assets.pak"};
    App app(options);
    // The requested paths are the strings as the routine passed them, while getSearchPaths() below
    // gives the resolved folders. The first shows the platform's choice, the second that it leads
    // to the real images.
    const auto& requested = engine::FileUtils::getInstance().getRequestedSearchPaths();
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_EQ(requested[0], c.expected);
    // Every form names the assets folder's "iPhone" on the desktop.
    const auto& paths = engine::FileUtils::getInstance().getSearchPaths();
    EXPECT_EQ(paths.back(), std::string(SALON_TEST_ASSETS) + "/iPhone/");
}

INSTANTIATE_TEST_SUITE_P(Startup, SearchPath, ::testing::ValuesIn(kSearchPathCases),
                         [](const auto& p) { return std::string(p.param.name); });

// --- Configuration ---

const char* const kAppCsv =
    "key,iphone4,iphone5,ipad\n"
    "appstore id,111,555,999\n"
    "flurry key,flurry-4,flurry-5,flurry-pad\n"
    "banner ad,banner-4,banner-5,banner-pad\n"
    "interstitial ad,inter-4,inter-5,inter-pad\n"
    "interstitial cp,cp-4,cp-5\n";

// A 640 x 1136 frame selects the middle column, hence 555 and the values ending in -5. The
// "interstitial cp" row has no iPad value, which does not disturb the lookup for this device.
TEST(Startup, ConfigurationValuesArePassedOnForTheDeviceClass) {
    App app({.platform = Platform::IPhone, .frame = {640, 1136}, .files = {{"app.csv", kAppCsv}}});
    EXPECT_EQ(__G__AppStoreID, "555");
    ASSERT_NE(app.ads(), nullptr);
    const auto& calls = app.ads()->calls();
    // The three calls are read by index below, so a shorter list has to stop the test here. Their
    // order is part of what is checked: both configurations come before the callback is
    // registered.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "configNormalAds(banner-5, inter-5)");
    EXPECT_EQ(calls[1], "configCrossPromote(cp-5)");
    EXPECT_EQ(calls[2], "registerScriptCallback");
    EXPECT_TRUE(Analytics::shared().isSessionStarted());
    // The analytics key is no log material.
    for (const auto& line : app.log().lines()) EXPECT_EQ(line.find("flurry-5"), std::string::npos) << line;
}

// The iPad would read the third column, but the row holds a single value and that one is used, so
// a short row still yields "1". Keys that are absent altogether reach the advertising calls as
// "none", and without an analytics key no session starts.
TEST(Startup, MissingKeysArePassedOnAsNothing) {
    App app({.platform = Platform::IPad,
             .frame = {768, 1024},
             .files = {{"app.csv", "key,a,b,c\nappstore id,1\n"}}});
    EXPECT_EQ(__G__AppStoreID, "1");
    EXPECT_EQ(app.ads()->calls()[0], "configNormalAds(none, none)");
    EXPECT_EQ(app.ads()->calls()[1], "configCrossPromote(none)");
    EXPECT_FALSE(Analytics::shared().isSessionStarted());
}

// No files are given, so the configuration that comes with the game is read. The "?" stands in for
// a missing key, so an absent id cannot pass by comparing two empty strings.
TEST(Startup, ShippedConfigurationIsRead) {
    App app({.platform = Platform::IPhone, .frame = {640, 960}});
    ASSERT_NE(startupConfig(), nullptr);
    EXPECT_EQ(__G__AppStoreID, startupConfig()->string("appstore id").value_or("?"));
    EXPECT_EQ(app.ads()->bannerId(), startupConfig()->string("banner ad"));
}

// The row is malformed because text follows the closing quote in "12"3. One bad row discards the
// whole configuration: startupConfig() is null and the id stays empty.
TEST(Startup, MalformedConfigurationIsLoggedAndTheFirstSceneStillShows) {
    App app({.platform = Platform::IPhone,
             .frame = {640, 1136},
             .files = {{"app.csv", "key,a,b,c\nappstore id,\"12\"3,4,5\n"}}});
    // Forty dashes, against thirty in the start-up block, so that block's own rules are not
    // counted here.
    EXPECT_EQ(app.log().count(std::string(40, '-')), 2);
    EXPECT_EQ(app.log().countPrefix("ERROR: "), 1);
    EXPECT_EQ(__G__AppStoreID, "");
    EXPECT_EQ(startupConfig(), nullptr);
    // The routine went on: advertising without values, and the first scene.
    EXPECT_EQ(app.ads()->calls()[0], "configNormalAds(none, none)");
    ASSERT_NE(app.runningScene(), nullptr);
    EXPECT_EQ(app.runningScene()->getChildrenCount(), 1u);
    EXPECT_FALSE(__G__isSoundMute);
}

// The file is supplied with valid values, so the empty results come from the platform and not from
// missing data. Registering the callback is the one set-up step of the three that still happens.
TEST(Startup, AndroidReadsNoConfiguration) {
    App app({.platform = Platform::Android, .frame = {1080, 1920}, .files = {{"app.csv", kAppCsv}}});
    EXPECT_EQ(startupConfig(), nullptr);
    EXPECT_EQ(__G__AppStoreID, "");
    EXPECT_EQ(app.ads()->count("configNormalAds"), 0);
    EXPECT_EQ(app.ads()->count("configCrossPromote"), 0);
    EXPECT_EQ(app.ads()->count("registerScriptCallback"), 1);
    EXPECT_FALSE(Analytics::shared().isSessionStarted());
}

// --- Advertising set-up ---

TEST(Startup, AdsArePreloadedTwoSecondsAfterStart) {
    App app({.platform = Platform::IPhone, .frame = {640, 960}});
    app.advance(1.9);
    EXPECT_EQ(app.ads()->count("preloadAllAds"), 0);
    app.advance(0.2);
    EXPECT_EQ(app.ads()->count("preloadAllAds"), 1);
    app.advance(5);
    EXPECT_EQ(app.ads()->count("preloadAllAds"), 1);
}

// The preload depends on the first scene, so replacing that scene before two seconds have passed
// cancels it. Three seconds are enough for it to have fired otherwise.
TEST(Startup, PreloadIsDroppedWhenTheFirstSceneIsGone) {
    App app({.platform = Platform::IPhone, .frame = {640, 960}});
    engine::Director::getInstance().replaceScene(engine::Scene::create());
    app.advance(3);
    EXPECT_EQ(app.ads()->count("preloadAllAds"), 0);
}

TEST(Startup, DesktopBuildSetsUpNoAdvertisingAndNoAnalytics) {
    App app({.platform = Platform::Desktop, .frame = {640, 1136}});
    EXPECT_TRUE(isDesktopBuild());
    app.advance(3);
    // The home screen's own calls (banner hidden, news blast) are all there is.
    for (const char* setUp :
         {"configNormalAds", "configCrossPromote", "registerScriptCallback", "preloadAllAds"})
        EXPECT_EQ(app.ads()->count(setUp), 0) << setUp;
    EXPECT_FALSE(Analytics::shared().isSessionStarted());
    EXPECT_FALSE(__G__AppStoreID.empty());  // the configuration is still read
}

// --- Lifecycle hooks ---

TEST(Startup, HooksAreEmptyUntilTheRoutineInstallsThem) {
    App app({.platform = Platform::IPhone, .frame = {640, 960}, .startup = false});
    EXPECT_FALSE(static_cast<bool>(__G__onApplicationWillEnterForeground));
    engine::Application::getInstance().applicationWillEnterForeground();  // nothing to call, nothing breaks
    app.startup();
    EXPECT_TRUE(static_cast<bool>(__G__onApplicationWillEnterForeground));
}

TEST(Startup, EveryReturnToTheForegroundShowsAnInterstitialOnIOS) {
    App app({.platform = Platform::IPhone, .frame = {640, 960}});
    auto& application = engine::Application::getInstance();
    for (int i = 1; i <= 2; ++i) {
        application.applicationDidEnterBackground();
        EXPECT_TRUE(__G__isBackground);
        application.applicationWillEnterForeground();
        EXPECT_FALSE(__G__isBackground);
        // Comparing with i checks the running total after each round, so exactly one interstitial
        // belongs to each return.
        EXPECT_EQ(app.ads()->count("showInterstitial"), i);
    }
}

// The mark works once: the first return to the foreground finds it set, shows nothing and clears
// it, and the second return shows an interstitial again.
TEST(Startup, AndroidForegroundAfterAnInterstitialShowsNoneAndClearsTheMark) {
    App app({.platform = Platform::Android, .frame = {1080, 1920}});
    auto& application = engine::Application::getInstance();
    app.ads()->fireEvent("interstitialDidShow");
    EXPECT_TRUE(interstitialAdsShown());
    application.applicationDidEnterBackground();
    application.applicationWillEnterForeground();
    EXPECT_EQ(app.ads()->count("showInterstitial"), 0);
    EXPECT_FALSE(interstitialAdsShown());
    application.applicationDidEnterBackground();
    application.applicationWillEnterForeground();
    EXPECT_EQ(app.ads()->count("showInterstitial"), 1);
}

// --- Advertising events ---

struct AdsEventCase {
    const char* event;
    Platform platform;
    bool markFirst;  // an interstitial is marked as shown before the event
    bool marked;     // _interstitialAdsShown afterwards
    // Calls counted on the platform bridge since the App was made, which includes the marking
    // event when there is one.
    int pauses;
    int resumes;
};

// On iOS the events that open something pause the game, those that close it resume it, and the
// mark stays unset. On Android the same events only set or clear the mark. The last row starts out
// marked to show that an unrelated event leaves the mark as it was.
const AdsEventCase kAdsEventCases[] = {
    {"interstitialDidShow", Platform::IPhone, false, false, 1, 0},
    {"newsblastDidShow", Platform::IPad, false, false, 1, 0},
    {"willPresentModalViewForBanner", Platform::IPhone, false, false, 1, 0},
    {"interstitialDidDismiss", Platform::IPhone, false, false, 0, 1},
    {"newsblastDidClickOK", Platform::IPhone, false, false, 0, 1},
    {"newsblastDidClickCancel", Platform::IPad, false, false, 0, 1},
    {"didDismissModalViewForBanner", Platform::IPhone, false, false, 0, 1},
    {"interstitialDidShow", Platform::Android, false, true, 0, 0},
    {"newsblastDidShow", Platform::Android, false, true, 0, 0},
    {"willPresentModalViewForBanner", Platform::Android, false, true, 0, 0},
    {"interstitialDidDismiss", Platform::Android, true, false, 0, 0},
    {"newsblastDidClickOK", Platform::Android, true, false, 0, 0},
    {"newsblastDidClickCancel", Platform::Android, true, false, 0, 0},
    {"didDismissModalViewForBanner", Platform::Android, true, false, 0, 0},
    {"bannerDidLoad", Platform::IPhone, false, false, 0, 0},
    {"bannerDidLoad", Platform::Android, true, true, 0, 0},
};

class AdsEvents : public ::testing::TestWithParam<AdsEventCase> {};

TEST_P(AdsEvents, PauseResumeOrMarkByPlatform) {
    const AdsEventCase& c = GetParam();
    const engine::Size frame = c.platform == Platform::Android ? engine::Size{1080, 1920}
                               : c.platform == Platform::IPad  ? engine::Size{768, 1024}
                                                               : engine::Size{640, 960};
    App app({.platform = c.platform, .frame = frame});
    // The mark is set through a real event. Only Android rows ask for this, where the event causes
    // no pause, so the counts checked below stay at zero.
    if (c.markFirst) app.ads()->fireEvent("interstitialDidShow");
    // Cleared after the marking event, so that the first line in the log belongs to the event
    // under test.
    app.log().clear();

    app.ads()->fireEvent(c.event);
    EXPECT_EQ(app.log().lines().front(), std::string("++++++ AdsPopupManager event: ") + c.event + " ++++++");
    EXPECT_EQ(app.log().countPrefix("ERROR"), 0);
    EXPECT_EQ(interstitialAdsShown(), c.marked);
    EXPECT_EQ(app.bridge().pauseCount, c.pauses);
    EXPECT_EQ(app.bridge().resumeCount, c.resumes);
}

// The same event appears for several platforms, so the name joins both, as in
// "interstitialDidShowOnIPhone". The event alone would give duplicate names, which GoogleTest
// rejects.
INSTANTIATE_TEST_SUITE_P(Startup, AdsEvents, ::testing::ValuesIn(kAdsEventCases), [](const auto& p) {
    const char* platform = p.param.platform == Platform::Android ? "Android"
                           : p.param.platform == Platform::IPad  ? "IPad"
                                                                 : "IPhone";
    return std::string(p.param.event) + "On" + platform;
});

// The complete log is compared, so the event must leave its one line and nothing else.
TEST(Startup, OtherEventsAreOnlyLogged) {
    App app({.platform = Platform::IPhone, .frame = {640, 960}});
    app.log().clear();
    app.ads()->fireEvent("bannerDidLoad");
    EXPECT_EQ(app.log().lines(),
              (std::vector<std::string>{"++++++ AdsPopupManager event: bannerDidLoad ++++++"}));
}

}  // namespace

namespace {

// AdsEvents counts the calls made to the bridge; here the desktop bridge is used and the director
// itself must stop and go on again.
TEST(Startup, FullScreenAdvertisementPausesTheGameUntilItIsGoneOnIOS) {
    App app({.platform = Platform::IPhone, .frame = {640, 1136}, .desktopBridge = true});
    auto& director = engine::Director::getInstance();
    app.ads()->fireEvent("interstitialDidShow");
    EXPECT_TRUE(director.isPaused());
    // Paused: the first scene's timers stand still.
    app.advance(3);
    // Three seconds would be past the two-second preload, but paused time does not count towards
    // it. After the dismissal the delay still has to run, and 2.1 s then bring the single preload.
    EXPECT_EQ(app.ads()->count("preloadAllAds"), 0);
    app.ads()->fireEvent("interstitialDidDismiss");
    EXPECT_FALSE(director.isPaused());
    app.advance(2.1);
    EXPECT_EQ(app.ads()->count("preloadAllAds"), 1);
}

}  // namespace
