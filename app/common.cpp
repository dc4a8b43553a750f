/*
 * Holds the single definitions of the shared environment values and lifecycle hooks, with the
 * values they have until set-up code assigns others.
 */
#include "app/common.h"

engine::Size __G__frameSize;
engine::Size __G__visibleSize;
engine::Vec2 __G__visibleOrigin;
engine::Vec2 __G__visibleCenter;
engine::Size __G__designResolutionSize;
engine::Vec2 __G__canvasOrigin;
engine::Size __G__canvasSize;
engine::Vec2 __G__canvasCenter;
float __G__canvasScaleFactor = 1.0f;
bool __G__isOrientationLandscape = false;
bool __G__isIPHONE = false;
bool __G__isIPHONE5 = false;
bool __G__isIPAD = false;
bool __G__isAndroid = false;
bool __G__isBackground = false;
bool __G__isHomeInit = true;
bool __G__isSoundMute = false;
float __G__defaultMusicVolume = 0.7f;
float __G__defaultEffectsVolume = 1.0f;
std::string __G__AppStoreID;
std::shared_ptr<MoreGamesData> __G__moreGamesData;

// The hooks start empty, and calling an empty std::function throws std::bad_function_call, so each
// needs a target before it is called.
std::function<void()> __G__onApplicationDidFinishLaunching;
std::function<void()> __G__onApplicationWillEnterForeground;
std::function<void()> __G__onApplicationDidEnterBackground;
