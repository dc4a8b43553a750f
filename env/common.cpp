// SPDX-License-Identifier: MIT
#include "env/common.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ProcessState.h"
#include "engine/RenderTexture.h"
#include "engine/TextureCache.h"
#include "env/config_preload.h"
#include "env/makeover_state.h"
#include "env/routes.h"
#include "services/ParentSettings.h"

// Holds the game's global settings and the helpers that act on them: canvas geometry, sound
// volumes, preloading and pictures of a node. The visible and frame sizes must be filled in before
// __G__setDesignResolutionSize, which derives the canvas from them; the rendering helpers then
// size their textures by that canvas. The default volumes take effect through __G__soundMute,
// which sends them to the audio engine. A process reset puts the globals back to the values they
// are defined with here.
engine::Size __G__frameSize;
engine::Size __G__visibleSize;
engine::Vec2 __G__visibleOrigin;
engine::Vec2 __G__visibleCenter;
engine::Size __G__designResolutionSize;
engine::Vec2 __G__canvasOrigin;
engine::Size __G__canvasSize;
engine::Vec2 __G__canvasCenter;
// With the canvas size still zero, this 1 leads renderCanvas to a 0 x 0 texture size, for which it
// returns null.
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
bool __G__isMoreGamesEnabled = false;

std::function<void()> __G__onApplicationDidFinishLaunching;
std::function<void()> __G__onApplicationWillEnterForeground;
std::function<void()> __G__onApplicationDidEnterBackground;

std::function<DeviceClass()> __G__iOSValueSelector;
std::function<bool()> __G__iOSValue2SelectsTablet;

void __G__showPopup(
    std::function<std::shared_ptr<engine::Node>(std::function<void()> dismiss)> popupCreateFunc,
    engine::Node* parent, std::optional<bool> needHideBannerAd) {
    routes::showPopup(std::move(popupCreateFunc), parent, needHideBannerAd);
}

// Repeats the initial values of the definitions above. A new global or a changed default has to be
// entered in both places, or the state after a reset differs from a fresh start.
void resetEnvironmentValues() {
    __G__frameSize = {};
    __G__visibleSize = {};
    __G__visibleOrigin = {};
    __G__visibleCenter = {};
    __G__designResolutionSize = {};
    __G__canvasOrigin = {};
    __G__canvasSize = {};
    __G__canvasCenter = {};
    __G__canvasScaleFactor = 1.0f;
    __G__isOrientationLandscape = false;
    __G__isIPHONE = __G__isIPHONE5 = __G__isIPAD = __G__isAndroid = false;
    __G__isBackground = false;
    __G__isHomeInit = true;
    __G__isSoundMute = false;
    __G__defaultMusicVolume = 0.7f;
    __G__defaultEffectsVolume = 1.0f;
    __G__AppStoreID.clear();
    __G__isMoreGamesEnabled = false;
    __G__onApplicationDidFinishLaunching = nullptr;
    __G__onApplicationWillEnterForeground = nullptr;
    __G__onApplicationDidEnterBackground = nullptr;
    // While both selectors are empty, __G__iOSValue picks the iphone4 member and __G__iOSValue2
    // the phone member.
    __G__iOSValueSelector = nullptr;
    __G__iOSValue2SelectsTablet = nullptr;
}

namespace {
// The constant exists for its initialiser, which registers the reset during static initialisation.
const bool s_environmentReset = engine::registerProcessReset(resetEnvironmentValues);
}  // namespace

// The width is only recorded; the canvas takes the full visible width and at most the design
// height, centred vertically. A visible size of 320 x 568 with a design of 320 x 480 gives a 320 x
// 480 canvas at (0, 44), centre (160, 284).
void __G__setDesignResolutionSize(float width, float height) {
    __G__designResolutionSize = {width, height};
    const float vw = __G__visibleSize.width;
    const float vh = __G__visibleSize.height;
    __G__canvasOrigin = {0, std::max(0.0f, (vh - height) / 2)};
    __G__canvasSize = {vw, std::min(vh, height)};
    __G__canvasCenter = {__G__canvasOrigin.x + __G__canvasSize.width / 2,
                         __G__canvasOrigin.y + __G__canvasSize.height / 2};
    // The larger ratio wins: for the canvas of 320 x 480 on a frame of 640 x 1136, 320 / 640 = 0.5
    // beats 480 / 1136, about 0.42. The frame size must be set by now, as it is the divisor.
    __G__canvasScaleFactor = std::max(__G__canvasSize.width / __G__frameSize.width,
                                      __G__canvasSize.height / __G__frameSize.height);
}

namespace {

// Draws the node itself, not a copy: its scale and position are replaced for the drawing and put
// back before returning.
engine::RenderTexturePtr renderCanvas(engine::Node& node) {
    const float factor = __G__canvasScaleFactor;
    // Written as a negation so that NaN, the result of 0 / 0 with unset sizes, is turned away too.
    if (!(factor > 0)) return nullptr;
    // Design units divided by units per pixel give pixels: 320 / 0.5 = 640. An infinite factor
    // ends as 0 here and is caught by the check below.
    const int width = static_cast<int>(std::lround(__G__canvasSize.width / factor));
    const int height = static_cast<int>(std::lround(__G__canvasSize.height / factor));
    if (width <= 0 || height <= 0) return nullptr;

    auto texture = engine::RenderTexture::create(width, height);
    // Kept separately because one scale replaces both below; a node stretched unevenly would
    // otherwise not get its shape back.
    const float scaleX = node.getScaleX();
    const float scaleY = node.getScaleY();
    const engine::Vec2 position = node.getPosition();
    // At the screen's pixel scale with the centre of the node's box at the
    // texture's centre, whatever its anchor: a scene's root layer, a layer
    // filling the canvas or a sprite centred in it comes out as on screen.
    const float scale = 1.0f / factor;
    const engine::Size& size = node.getContentSize();
    const engine::Vec2& anchor = node.getAnchorPoint();
    node.setScale(scale);
    // For a texture 640 wide, scale 2 and a node 320 wide, anchor 0 gives x = 320 - 0.5 * 320 * 2
    // = 0 and anchor 0.5 gives x = 320; both make the node span 0 to 640.
    node.setPosition(width / 2.0f + (anchor.x - 0.5f) * size.width * scale,
                     height / 2.0f + (anchor.y - 0.5f) * size.height * scale);
    texture->drawNode(node);
    node.setScaleX(scaleX);
    node.setScaleY(scaleY);
    node.setPosition(position);
    return texture;
}

}  // namespace

std::shared_ptr<const engine::Image> __G__renderImage(engine::Node& node) {
    engine::RenderTexturePtr texture = renderCanvas(node);
    if (!texture) return nullptr;
    return texture->getImagePtr();
}

std::optional<std::string> __G__saveImageFile(engine::Node& node, const std::string& filename) {
    engine::RenderTexturePtr texture = renderCanvas(node);
    if (!texture || !texture->saveToFile(filename)) return std::nullopt;
    return engine::FileUtils::getInstance().getWritablePath() + filename;
}

std::optional<std::string> __G__saveImageFile(const std::shared_ptr<engine::Node>& node,
                                              const std::string& filename) {
    if (!node) return std::nullopt;
    return __G__saveImageFile(*node, filename);
}

// Leaves the default volumes untouched, so unmuting can restore them. A changed default reaches
// the engine with the next call.
void __G__soundMute(bool mute) {
    auto audio = engine::AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(mute ? 0.0f : __G__defaultMusicVolume);
    audio->setEffectsVolume(mute ? 0.0f : __G__defaultEffectsVolume);
    __G__isSoundMute = mute;
}

void applyParentSettings(const ParentSettings& settings) {
    // Both volumes must be stored before the __G__soundMute call, which reads them.
    __G__defaultMusicVolume = settings.musicVolume;
    __G__defaultEffectsVolume = settings.effectsVolume;
    __G__soundMute(!settings.soundOn);
    // Can only turn the flag off; when moreGames is true the flag keeps its value.
    if (!settings.moreGames) __G__isMoreGamesEnabled = false;
}

// A 40 x 20 node at (100, 50) gives the rectangle (80, 40, 40, 20).
engine::Rect __G__nodeRect(const engine::Node& node) {
    const engine::Vec2& p = node.getPosition();
    const engine::Size& s = node.getContentSize();
    return {p.x - s.width / 2, p.y - s.height / 2, s.width, s.height};
}

engine::Rect __G__nodeRect(const std::shared_ptr<engine::Node>& node) {
    return node ? __G__nodeRect(*node) : engine::Rect{};
}

void __G__loadResources(const std::vector<std::string>& images, const std::vector<std::string>& sounds,
                        const std::vector<std::string>& musics) {
    const std::clock_t start = std::clock();
    // Counts just the images that addImage delivered, whereas the sound and music figures in the
    // log are the lengths of the requested lists.
    int imageCount = 0;
    for (const auto& image : images) {
        if (engine::TextureCache::getInstance().addImage(image)) ++imageCount;
    }
    __G__preloadAudio(sounds, musics);
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    __G__logLoaded(imageCount, static_cast<int>(sounds.size()), static_cast<int>(musics.size()), seconds);
}

void __G__preloadAudio(const std::vector<std::string>& sounds, const std::vector<std::string>& musics) {
    auto audio = engine::AudioEngine::getInstance();
    for (const auto& sound : sounds) audio->preloadEffect(sound);
    for (const auto& music : musics) audio->preloadBackgroundMusic(music);
}

void __G__logLoaded(int images, int sounds, int musics, double seconds) {
    engine::logMessage("loaded %d images, %d sounds and %d musics in %.2f seconds", images, sounds, musics,
                       seconds);
}
