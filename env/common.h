// SPDX-License-Identifier: MIT
// The game's environment: every `__G__` value and helper the screens take for
// granted. The environment set-up (app/main.h) initialises all of them, so a
// test that runs it starts from a fresh environment.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Geometry.h"
#include "env/DeviceClass.h"

struct ParentSettings;

namespace engine {
class Image;
class Node;
}  // namespace engine

// --- Environment values ---
extern engine::Size __G__frameSize;
extern engine::Size __G__visibleSize;
extern engine::Vec2 __G__visibleOrigin;
extern engine::Vec2 __G__visibleCenter;
/// Zero until the start-up routine sets the design resolution.
extern engine::Size __G__designResolutionSize;
extern engine::Vec2 __G__canvasOrigin;
extern engine::Size __G__canvasSize;
extern engine::Vec2 __G__canvasCenter;
/// Design units per pixel of the canvas.
extern float __G__canvasScaleFactor;
extern bool __G__isOrientationLandscape;
extern bool __G__isIPHONE;
extern bool __G__isIPHONE5;
extern bool __G__isIPAD;
extern bool __G__isAndroid;
/// True from the hook for entering the background until the one for entering the foreground.
extern bool __G__isBackground;
/// True until the home scene has been entered for the first time.
extern bool __G__isHomeInit;
extern bool __G__isSoundMute;
extern float __G__defaultMusicVolume;
extern float __G__defaultEffectsVolume;
/// The app's store identifier; "" until the configuration sets it.
extern std::string __G__AppStoreID;
/// Whether the game shows the studio's other games: set by the environment
/// set-up when a catalogue address is configured and a grown-up has not
/// turned More Games off. Every place that would make a More Games button
/// asks this; without it the game makes no request for the catalogue.
extern bool __G__isMoreGamesEnabled;

// --- Lifecycle hooks, installed by the start-up routine ---
extern std::function<void()> __G__onApplicationDidFinishLaunching;
extern std::function<void()> __G__onApplicationWillEnterForeground;
extern std::function<void()> __G__onApplicationDidEnterBackground;

// --- Value triples and pairs ---

/// One value per device class, in the order iphone4, iphone5, ipad.
template <typename T>
struct ValueTriple {
    T iphone4;
    T iphone5;
    T ipad;
};

/// One value for phones and one for tablets.
template <typename T>
struct ValuePair {
    T iphone;
    T ipad;
};

/// The selection helpers behind __G__iOSValue and __G__iOSValue2. The
/// environment set-up installs them from the device class flags and, on
/// Android, replaces them by ones that always answer iphone5 and phone.
extern std::function<DeviceClass()> __G__iOSValueSelector;
extern std::function<bool()> __G__iOSValue2SelectsTablet;

/// The member of the triple for the current device class.
template <typename T>
T __G__iOSValue(const ValueTriple<T>& triple) {
    switch (__G__iOSValueSelector ? __G__iOSValueSelector() : DeviceClass::IPhone4) {
        case DeviceClass::IPad:
            return triple.ipad;
        case DeviceClass::IPhone5:
            return triple.iphone5;
        case DeviceClass::IPhone4:
            break;
    }
    return triple.iphone4;
}

/// `__G__iOSValue(iphone4, iphone5, ipad)`; the type is the first member's
/// (`__G__iOSValue<engine::Vec2>({...}, {...}, {...})` for braced values).
template <typename T>
T __G__iOSValue(T iphone4, std::type_identity_t<T> iphone5, std::type_identity_t<T> ipad) {
    return __G__iOSValue(ValueTriple<T>{std::move(iphone4), std::move(iphone5), std::move(ipad)});
}

/// The tablet member on the ipad class, else the phone member.
template <typename T>
T __G__iOSValue2(const ValuePair<T>& pair) {
    bool tablet = __G__iOSValue2SelectsTablet ? __G__iOSValue2SelectsTablet() : false;
    return tablet ? pair.ipad : pair.iphone;
}

template <typename T>
T __G__iOSValue2(T iphone, std::type_identity_t<T> ipad) {
    return __G__iOSValue2(ValuePair<T>{std::move(iphone), std::move(ipad)});
}

// --- Helpers ---

/// Records the design resolution and computes the canvas from the visible
/// and frame sizes. Changes nothing in the director.
void __G__setDesignResolutionSize(float width, float height);

/// Draws `node` with its children into an image of the canvas in pixels, as
/// the screen shows it; nothing when the canvas is not set up.
std::shared_ptr<const engine::Image> __G__renderImage(engine::Node& node);
/// The same image saved as JPEG under `filename` in the writable directory. The full path
/// of the saved file, or nothing when saving failed.
std::optional<std::string> __G__saveImageFile(engine::Node& node, const std::string& filename);
std::optional<std::string> __G__saveImageFile(const std::shared_ptr<engine::Node>& node,
                                              const std::string& filename);

/// True switches music and effects off; false restores the default volumes.
void __G__soundMute(bool mute);
/// Puts what a grown-up chose in the parents' corner into the game at once:
/// the volumes, sound on or off, and no More Games buttons in the scenes to
/// come when it was turned off (turned on, it shows from the next launch,
/// which starts the catalogue).
void applyParentSettings(const ParentSettings& settings);

/// (x - w/2, y - h/2, w, h) from the node's position and content size; scale,
/// rotation and anchor are ignored (for nodes positioned by their centre).
engine::Rect __G__nodeRect(const engine::Node& node);
engine::Rect __G__nodeRect(const std::shared_ptr<engine::Node>& node);

/// Preloads image files into the texture cache and sound effects and musics
/// into the audio engine, then logs the counts and the processor time spent.
void __G__loadResources(const std::vector<std::string>& images = {},
                        const std::vector<std::string>& sounds = {},
                        const std::vector<std::string>& musics = {});
/// Preloads the sounds and musics, on the game thread.
void __G__preloadAudio(const std::vector<std::string>& sounds, const std::vector<std::string>& musics);
/// The log line of a finished preload: "loaded %d images, %d sounds and %d musics in %.2f seconds".
void __G__logLoaded(int images, int sounds, int musics, double seconds);

/// Shows the popup that `popupCreateFunc` builds (given its dismiss function)
/// over `parent`, a layer with a touch responder chain; `needHideBannerAd`
/// absent means: hide the banner if one is showing now. The presentation
/// itself lives with the popups (through routes).
void __G__showPopup(
    std::function<std::shared_ptr<engine::Node>(std::function<void()> dismiss)> popupCreateFunc,
    engine::Node* parent, std::optional<bool> needHideBannerAd = std::nullopt);

/// Returns every `__G__` value and hook above to its state at process start.
/// Registered as a process reset, so resetProcessState runs it (the device
/// class, the preload lists, the routes and the makeover state register
/// their own).
void resetEnvironmentValues();
