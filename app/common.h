// The game's environment: every `__G__` value and helper the screens take for
// granted. The environment set-up initialises all of them (see main.h).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Geometry.h"

class MoreGamesData;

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
extern float __G__canvasScaleFactor;
extern bool __G__isOrientationLandscape;
extern bool __G__isIPHONE;
extern bool __G__isIPHONE5;
extern bool __G__isIPAD;
extern bool __G__isAndroid;
extern bool __G__isBackground;
extern bool __G__isHomeInit;
extern bool __G__isSoundMute;
extern float __G__defaultMusicVolume;
extern float __G__defaultEffectsVolume;
extern std::string __G__AppStoreID;
extern std::shared_ptr<MoreGamesData> __G__moreGamesData;

// --- Lifecycle hooks, installed by the start-up routine ---
extern std::function<void()> __G__onApplicationDidFinishLaunching;
extern std::function<void()> __G__onApplicationWillEnterForeground;
extern std::function<void()> __G__onApplicationDidEnterBackground;
