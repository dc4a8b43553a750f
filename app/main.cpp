// SPDX-License-Identifier: MIT
// The environment set-up, the start-up routine, the lifecycle hooks and the
// advertising events. See main.h for the order in which the host calls them.
#include "app/main.h"

#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "content/config_popup.h"
#include "engine/Director.h"
#include "engine/ErrorGuard.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/Translation.h"
#include "env/ConfigCSV.h"
#include "env/SpokenLines.h"
#include "env/common.h"
#include "env/config_preload.h"
#include "env/makeover_state.h"
#include "env/routes.h"
#include "promo/MoreGamesData.h"
#include "promo/MoreGamesUI.h"
#include "scenes/loadings/ZEB/scene_loading.h"
#include "scenes/scene_home.h"
#include "scenes/scene_map.h"
#include "services/AdsPopupManager.h"
#include "services/Analytics.h"
#include "services/DesktopAdsPopupManager.h"
#include "services/NoAdsPopupManager.h"
#include "services/ParentSettings.h"
#include "services/RecordingAdsPopupManager.h"
#include "services/Utils.h"
#include "toolkit/Layer.h"

namespace {

bool s_isDesktopBuild = false;
/// Set while a full-screen advertisement covers the game on Android; only the
/// foreground hook and the advertising events change it.
bool _interstitialAdsShown = false;
std::shared_ptr<ConfigCSV> s_config;
const bool s_startupReset = engine::registerProcessReset([] {
    s_isDesktopBuild = false;
    _interstitialAdsShown = false;
    s_config.reset();
});

const ValueTriple<engine::Size> kPortraitDesign{{640, 960}, {640, 1136}, {768, 1024}};
const ValueTriple<engine::Size> kLandscapeDesign{{960, 640}, {1136, 640}, {1024, 768}};

const char* const kDashes30 = "------------------------------";

/// The configuration's value for `key`, or nothing (no file, or a missing key).
std::optional<std::string> configValue(const std::string& key) {
    if (!s_config) return std::nullopt;
    return s_config->string(key);
}

void logEnvironment() {
    using engine::logMessage;
    logMessage("%s", "");
    logMessage("%s", kDashes30);
    logMessage("frame size: %.2f, %.2f", __G__frameSize.width, __G__frameSize.height);
    logMessage("visible size: %.2f, %.2f", __G__visibleSize.width, __G__visibleSize.height);
    logMessage("canvas origin: %.2f, %.2f", __G__canvasOrigin.x, __G__canvasOrigin.y);
    logMessage("canvas size: %.2f, %.2f", __G__canvasSize.width, __G__canvasSize.height);
    logMessage("canvas scale factor: %.2f", __G__canvasScaleFactor);
    logMessage("%s", kDashes30);
    const char* deviceName =
        deviceClassName(__G__iOSValue(DeviceClass::IPhone4, DeviceClass::IPhone5, DeviceClass::IPad));
    if (__G__isAndroid) {
        logMessage("Android device, using %s size graphics", deviceName);
    } else {
        logMessage("iOS device: %s", deviceName);
    }
    logMessage("is orientation landscape: %s", __G__isOrientationLandscape ? "true" : "false");
    logMessage("%s", "");
}

/// The folder of resolution-dependent images, relative to the bundle.
std::string imageSearchPath() {
    if (__G__isAndroid) return "assets/assets/iPhone";
    if (Utils::sharedUtils()->isFileExist("assets.pak")) return "iPhone";
    return "assets/iPhone";
}

/// The same folder for the pictures with words in `language`.
std::string languageImageSearchPath(const std::string& language) {
    const std::string common = imageSearchPath();
    return common.substr(0, common.rfind("iPhone")) + "lang/" + language + "/iPhone";
}

/// The shared catalogue at `address` and the More Games buttons that show
/// it; an empty address starts nothing and no button shows.
void startMoreGames(const std::string& address) {
    if (address.empty() || __G__moreGamesData) return;
    __G__moreGamesData = startMoreGamesData(address);
    __G__isMoreGamesEnabled = true;
}

void readConfiguration() {
    if (__G__isAndroid) return;  // the native side holds the identifiers and the analytics key
    // A malformed file is logged by the guard; the start-up goes on with no
    // configuration values, so the first scene still shows.
    engine::runGuarded([] {
        s_config = ConfigCSV::create("app.csv");
        __G__AppStoreID = s_config->string("appstore id").value_or("");
        // A catalogue the configuration names, unless a grown-up turned More Games off.
        if (ParentSettings::current().moreGames)
            startMoreGames(s_config->string("more games url").value_or(""));
    });
}

void installLifecycleHooks() {
    __G__onApplicationDidFinishLaunching = [] {
        if (__G__isAndroid || s_isDesktopBuild) return;
        Analytics::shared().startSession(configValue("flurry key"));
    };
    __G__onApplicationWillEnterForeground = [] {
        __G__isBackground = false;
        if (__G__isAndroid && _interstitialAdsShown) {
            _interstitialAdsShown = false;
            return;
        }
        AdsPopupManager::sharedManager()->showInterstitial();
    };
    __G__onApplicationDidEnterBackground = [] { __G__isBackground = true; };
}

void setUpAdvertising(const engine::ScenePtr& firstScene) {
    if (s_isDesktopBuild) return;  // no advertising (or only its placeholder) needs nothing
    AdsPopupManager* manager = AdsPopupManager::sharedManager();
    if (!__G__isAndroid) {
        manager->configNormalAds(configValue("banner ad"), configValue("interstitial ad"));
        manager->configCrossPromote(configValue("interstitial cp"));
    }
    manager->registerScriptCallback(onAdsPopupManagerEvent);
    // Owned by the first scene, so it is dropped when that scene is gone.
    firstScene->scheduleOnce([](float) { AdsPopupManager::sharedManager()->preloadAllAds(); }, 2.0f,
                             "preloadAllAds");
}

void runStartupSteps() {
    // 1. Design resolution and canvas.
    const engine::Size design =
        __G__iOSValue(__G__isOrientationLandscape ? kLandscapeDesign : kPortraitDesign);
    __G__setDesignResolutionSize(design.width, design.height);

    // 2. The start-up log.
    logEnvironment();

    // 3. The folder of resolution-dependent images, then the same folder of
    // the player's language, whose pictures with words win over the common ones.
    engine::FileUtils::getInstance().addSearchPath(imageSearchPath());
    if (engine::currentLanguage() != "en")
        engine::FileUtils::getInstance().addSearchPath(languageImageSearchPath(engine::currentLanguage()));

    // 4. The configuration file.
    readConfiguration();

    // 5. The common sounds and the home screen's images.
    config_preload::build();
    __G__loadResources(config_preload::global.images, config_preload::global.sounds,
                       config_preload::global.musics);
    __G__loadResources(config_preload::home.images, config_preload::home.sounds, config_preload::home.musics);

    // 6. Every launch starts with sound, unless a grown-up turned it off in
    // the parents' corner (a choice kept across launches); the music and the
    // loops make way for spoken lines.
    __G__soundMute(!ParentSettings::current().soundOn);
    duckUnderSpokenLines();

    // 7. Lifecycle hooks.
    installLifecycleHooks();

    // 8. The bridge's shared instance, ready before its first use.
    Utils::sharedUtils();

    // 9. The scenes are linked into the game; the routes (filled by the
    // environment set-up) are how the lower layers reach them.

    // 10. The first scene; the director starts it on its next frame.
    engine::ScenePtr home = routes::createHome();
    engine::Director::getInstance().runWithScene(home);

    // 11. Advertising.
    setUpAdvertising(home);
}

/// Repairs the touch a full-screen advertisement may have cut off.
void repairInterruptedTouch() {
    // On Android the event may come from outside the game's thread: the node
    // tree is left alone and the next touch repairs the chain itself.
    if (!__G__isAndroid) {
        engine::ScenePtr scene = engine::Director::getInstance().getRunningScene();
        if (scene && scene->getChildrenCount() == 1) {
            auto root = std::dynamic_pointer_cast<Layer>(scene->getChildren().front());
            if (root && root->touchHasBegan) {
                engine::logMessage(
                    "++++++ touchEnded sent after interstitial ads / news blast dismissed ++++++");
                root->onTouch(engine::TouchPhase::Ended, __G__canvasSize.width / 2,
                              __G__canvasSize.height / 2);
                return;
            }
        }
    }
    engine::logMessage(
        "++++++ global touch intercepted flag set after interstitial ads / news blast dismissed ++++++");
    Layer::setGlobalTouchIntercepted(true);
}

[[noreturn]] void onTerminate() {
    const std::string message = "the game ended on an error that nothing caught";
    if (std::exception_ptr error = std::current_exception()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            engine::logGuardedError(message + ": " + e.what(), engine::recordedStackTrace(e));
        } catch (...) {
            engine::logGuardedError(message);
        }
    } else {
        engine::logGuardedError(message);
    }
    std::abort();
}

/// The lower layers' ways up to the scenes, the loading scene and the popups.
void installRoutes() {
    routes::Slots& slots = routes::slots();
    slots.changeScene = [](const config_preload::PreloadList& list, routes::SceneFactory create) {
        engine::Director::getInstance().replaceScene(scene_loading::create(list, std::move(create)));
    };
    slots.createHome = [] { return scene_home::create(); };
    slots.createMap = [] { return scene_map::create(); };
    // Home, map, carousel and the menus' More Games places: the shared catalogue.
    slots.createMoreGamesButton = [](std::optional<bool> hideBannerAdOnPopup) -> routes::NodePtr {
        return MoreGamesUI::createButton(__G__moreGamesData, hideBannerAdOnPopup);
    };
    config_popup::installRoutes(slots);
}

}  // namespace

// --- Device classes ---

DeviceClass deviceClassFor(engine::Platform platform, engine::Size frameSize) {
    using engine::Platform;
    const float w = frameSize.width;
    const float h = frameSize.height;
    const bool landscape = h > 0 && w / h > 1;
    switch (platform) {
        case Platform::Android:
            return DeviceClass::IPhone5;
        case Platform::IPad:
            return DeviceClass::IPad;
        case Platform::IPhone:
            return (landscape ? w : h) == 1136 ? DeviceClass::IPhone5 : DeviceClass::IPhone4;
        case Platform::Desktop:
            break;
    }
    if (landscape) {
        if (w == 1024) return DeviceClass::IPad;
        if (w == 1136 && h == 640) return DeviceClass::IPhone5;
        return DeviceClass::IPhone4;
    }
    if (w == 768) return DeviceClass::IPad;
    if (w == 640 && h == 1136) return DeviceClass::IPhone5;
    return DeviceClass::IPhone4;
}

engine::Size designResolutionFor(DeviceClass deviceClass, bool landscape) {
    const ValueTriple<engine::Size>& table = landscape ? kLandscapeDesign : kPortraitDesign;
    switch (deviceClass) {
        case DeviceClass::IPad:
            return table.ipad;
        case DeviceClass::IPhone5:
            return table.iphone5;
        case DeviceClass::IPhone4:
            break;
    }
    return table.iphone4;
}

void applyHostDisplay(engine::Platform platform, engine::Size frameSize) {
    engine::Application::getInstance().setTargetPlatform(platform);
    engine::Director& director = engine::Director::getInstance();
    director.setFrameSize(frameSize);
    const bool landscape = frameSize.width / frameSize.height > 1;
    director.setDesignResolutionSize(designResolutionFor(deviceClassFor(platform, frameSize), landscape));
}

// --- Environment set-up ---

void resetGameState() {
    // Every layer and scene module registers the reset of its own values
    // beside them; the start-up's values above are registered the same way.
    engine::resetRegisteredState();
}

void setupEnvironment(engine::Platform platform, engine::Size frameSize, const EnvironmentOptions& options) {
    // Every game value starts afresh; the engine's director and application
    // belong to the host, which has already prepared them.
    resetGameState();
    installRoutes();
    applyHostDisplay(platform, frameSize);
    engine::Director& director = engine::Director::getInstance();

    // 1. Log and error guard: the log and the guard are the engine's; an
    // error that escapes every guard is still logged before the game ends.
    std::set_terminate(onTerminate);

    // 2. Visible area.
    __G__visibleSize = director.getVisibleSize();
    __G__visibleOrigin = director.getVisibleOrigin();
    __G__visibleCenter = {__G__visibleOrigin.x + __G__visibleSize.width / 2,
                          __G__visibleOrigin.y + __G__visibleSize.height / 2};
    // Nothing of the canvas until the start-up routine sets the design resolution.
    __G__designResolutionSize = {};
    __G__canvasOrigin = {};
    __G__canvasSize = {};
    __G__canvasCenter = {};
    __G__canvasScaleFactor = 1.0f;

    // 3. Frame and orientation.
    __G__frameSize = director.getFrameSize();
    __G__isOrientationLandscape = __G__frameSize.width / __G__frameSize.height > 1;

    // 4. Desktop build.
    s_isDesktopBuild = platform == engine::Platform::Desktop;

    // 5. Device class flags and the selection helpers.
    if (platform == engine::Platform::Android) {
        // Android sets no flag of its own: its frame is no iOS device's.
        __G__isIPAD = __G__isIPHONE = __G__isIPHONE5 = false;
    } else if (s_isDesktopBuild) {
        const float w = __G__frameSize.width;
        __G__isIPAD = w == (__G__isOrientationLandscape ? 1024 : 768);
        __G__isIPHONE = w == (__G__isOrientationLandscape ? 960 : 640);
        __G__isIPHONE5 = deviceClassFor(platform, __G__frameSize) == DeviceClass::IPhone5;
    } else {
        __G__isIPAD = platform == engine::Platform::IPad;
        __G__isIPHONE = platform == engine::Platform::IPhone;
        __G__isIPHONE5 = __G__isIPHONE && deviceClassFor(platform, __G__frameSize) == DeviceClass::IPhone5;
    }
    __G__iOSValueSelector = [] {
        if (__G__isIPAD) return DeviceClass::IPad;
        if (__G__isIPHONE5) return DeviceClass::IPhone5;
        return DeviceClass::IPhone4;
    };
    __G__iOSValue2SelectsTablet = [] { return __G__isIPAD; };

    // 6. Sound defaults and the store identifier.
    // The volumes a grown-up chose in the parents' corner (0.7 and 1.0 unless changed).
    __G__defaultMusicVolume = ParentSettings::current().musicVolume;
    __G__defaultEffectsVolume = ParentSettings::current().effectsVolume;
    __G__isSoundMute = false;
    __G__AppStoreID = "";
    s_config.reset();

    // 7. The More Games catalogue, where one is configured and a grown-up
    // has not turned More Games off; its download runs while the game starts.
    startMoreGames(Utils::sharedUtils()->moreGamesURL());

    // 8. Background flag, empty hooks, Android.
    __G__isBackground = false;
    _interstitialAdsShown = false;
    Layer::setGlobalTouchIntercepted(false);
    __G__onApplicationDidFinishLaunching = nullptr;
    __G__onApplicationWillEnterForeground = nullptr;
    __G__onApplicationDidEnterBackground = nullptr;
    engine::Application& app = engine::Application::getInstance();
    // The host calls the engine's hooks; they reach whatever the routine installed.
    app.didFinishLaunching = [] {
        if (__G__onApplicationDidFinishLaunching) __G__onApplicationDidFinishLaunching();
    };
    app.willEnterForeground = [] {
        if (__G__onApplicationWillEnterForeground) __G__onApplicationWillEnterForeground();
    };
    app.didEnterBackground = [] {
        if (__G__onApplicationDidEnterBackground) __G__onApplicationDidEnterBackground();
    };
    __G__isAndroid = platform == engine::Platform::Android;
    if (__G__isAndroid) {
        __G__iOSValueSelector = [] { return DeviceClass::IPhone5; };
        __G__iOSValue2SelectsTablet = [] { return false; };
    }
    // Readers such as ConfigCSV take the class from here, in step with the flags.
    setCurrentDeviceClass(__G__iOSValueSelector());

    // The advertising manager of the platform: none in a desktop build (the
    // red banner stand-in only when asked for), elsewhere the stand-in for
    // the mobile managers.
    if (s_isDesktopBuild && options.adsPlaceholder) {
        AdsPopupManager::setSharedManager(
            std::make_shared<DesktopAdsPopupManager>(__G__iOSValue2(100.0f, 90.0f)));
    } else if (s_isDesktopBuild) {
        AdsPopupManager::setSharedManager(std::make_shared<NoAdsPopupManager>());
    } else {
        AdsPopupManager::setSharedManager(std::make_shared<RecordingAdsPopupManager>());
    }
    Analytics::shared().reset();

    // 9. A fresh makeover.
    __G__isHomeInit = true;
    initMakeoverState();
}

// --- Start-up routine ---

bool startupRoutine() {
    return engine::runGuarded(runStartupSteps);
}

// --- Advertising events ---

void onAdsPopupManagerEvent(const std::string& event, AdsPopupManager* /*sender*/) {
    engine::logMessage("++++++ AdsPopupManager event: %s ++++++", event.c_str());
    const bool covers = event == "interstitialDidShow" || event == "newsblastDidShow" ||
                        event == "willPresentModalViewForBanner";
    const bool gone = event == "interstitialDidDismiss" || event == "newsblastDidClickOK" ||
                      event == "newsblastDidClickCancel" || event == "didDismissModalViewForBanner";
    if (covers) {
        // On Android the event may come while the game is in the background:
        // only a flag changes.
        if (__G__isAndroid) {
            _interstitialAdsShown = true;
        } else {
            Utils::sharedUtils()->pauseGame();
        }
    } else if (gone) {
        if (__G__isAndroid) {
            _interstitialAdsShown = false;
        } else {
            Utils::sharedUtils()->resumeGame();
        }
        repairInterruptedTouch();
    }
}

bool isDesktopBuild() {
    return s_isDesktopBuild;
}

bool interstitialAdsShown() {
    return _interstitialAdsShown;
}

std::shared_ptr<ConfigCSV> startupConfig() {
    return s_config;
}
