// SPDX-License-Identifier: MIT
// Start-up of the game in two stages: the environment set-up, done once when
// the game logic is loaded, and the start-up routine that the native host
// runs after it. Also the handling of the advertising events.
//
// The host's order: search paths (assets folder, writable directory), the
// bridge's factory and the audio engine, then setupEnvironment, then
// startupRoutine, then the lifecycle hook for finished launching, then the
// frame loop.
#pragma once

#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Geometry.h"
#include "env/DeviceClass.h"

class AdsPopupManager;
class ConfigCSV;

/// The device class a target platform and frame size select. Desktop:
/// portrait ipad when the frame is 768 wide, iphone when 640 wide, iphone5
/// when it is 640 x 1136 (landscape: 1024 wide, 960 wide, 1136 x 640). iPad
/// target: ipad; iPhone target: iphone5 when the frame height (landscape: its
/// width) is exactly 1136, else iphone4. Android: always iphone5. Anything
/// else falls to iphone4.
DeviceClass deviceClassFor(engine::Platform platform, engine::Size frameSize);

/// The design resolution of a device class in portrait or landscape.
engine::Size designResolutionFor(DeviceClass deviceClass, bool landscape);

/// What the native host does before the game logic loads: tells the engine
/// the target platform and frame size and applies the design resolution of
/// the frame's device class with the width fixed (the visible width is the
/// design width, the visible height follows the frame's aspect ratio).
void applyHostDisplay(engine::Platform platform, engine::Size frameSize);

/// What the host chooses for a launch beside the platform and the frame.
struct EnvironmentOptions {
    /// The desktop build shows the red banner stand-in (--ads-placeholder)
    /// instead of no advertising at all, to check the mobile layouts.
    bool adsPlaceholder = false;
};

/// The environment set-up, for the given target platform and frame size
/// (inputs, so that every platform's branch can be run anywhere). Applies
/// the host's display first, then, in order: log and error guard; visible
/// size and origin; frame size and orientation; desktop build or not; device
/// class flags and the selection helpers; sound defaults and store
/// identifier; the More Games catalogue, refreshing at once; background flag,
/// empty hooks, Android flag and Android's selection helpers; the home-init
/// flag and the makeover state. Every global is set afresh, so calling it
/// again starts a new launch.
void setupEnvironment(engine::Platform platform, engine::Size frameSize,
                      const EnvironmentOptions& options = {});

/// Returns every mutable process-wide value of the game (the `__G__` values
/// and hooks, the preload lists, the routes, the toolkit's class-wide
/// settings and flags, the scenes' own values, the start-up's own state, and
/// the makeover state) to its state at process start, by running every reset
/// registered with engine::registerProcessReset. setupEnvironment calls it first.
void resetGameState();

/// The start-up routine, under the error guard. False when a step failed
/// (everything before that step stays set up).
bool startupRoutine();

/// Receives the advertising events (registered with the advertising manager
/// by the start-up routine outside the desktop build).
void onAdsPopupManagerEvent(const std::string& event, AdsPopupManager* sender);

/// True when the target platform is the desktop.
bool isDesktopBuild();

/// Set while a full-screen advertisement is marked as shown (Android only).
bool interstitialAdsShown();

/// The configuration the start-up read, or nullptr (Android, or a file that
/// could not be read).
std::shared_ptr<ConfigCSV> startupConfig();
