// SPDX-License-Identifier: MIT
// The loading scene: building, entering, the timed loading and the hand-over.
#include "scenes/loadings/ZEB/scene_loading.h"

#include <chrono>
#include <memory>
#include <stdexcept>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Error.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "env/common.h"
#include "services/AdsPopupManager.h"
#include "toolkit/Layer.h"
#include "toolkit/LayoutEntry.h"
#include "toolkit/SpriteLayer.h"

namespace scene_loading {

namespace {

enum Tag { kBackgroundTag = 10, kFrameTag = 11, kBarTag = 12 };

constexpr float kLoadDelay = 0.3f;      // after the entering transition: free and preload
constexpr float kCheckInterval = 0.5f;  // how often the hand-over is looked for
constexpr float kBarDuration = 0.5f;
constexpr float kFadeDuration = 0.5f;

/// What one loading scene keeps while it runs; owned by its root layer's call-backs.
struct Loading {
    std::vector<std::string> images;
    std::vector<std::string> sounds;
    std::vector<std::string> musics;
    SceneCreateFunc nextSceneCreateFunc;
    bool loaded = false;
    std::chrono::steady_clock::time_point start;
};

// --- Building ---

struct Art {
    std::string background;
    std::string frame;
    std::string bar;
    engine::Vec2 frameCorner;
};

Art artForThisDevice() {
    if (__G__isOrientationLandscape) {
        return {__G__iOSValue(ValueTriple<std::string>{"loadings/ZEB/landscape/640x960.png",
                                                       "loadings/ZEB/landscape/640x1136.png",
                                                       "loadings/ZEB/landscape/768x1024.png"}),
                "loadings/ZEB/landscape/2.png", "loadings/ZEB/landscape/1.png",
                __G__iOSValue<engine::Vec2>({353, 58}, {443, 52}, {410, 76})};
    }
    return {__G__iOSValue(ValueTriple<std::string>{"loadings/ZEB/portrait/640x960.png",
                                                   "loadings/ZEB/portrait/640x1136.png",
                                                   "loadings/ZEB/portrait/768x1024.png"}),
            "loadings/ZEB/portrait/2.png", "loadings/ZEB/portrait/1.png",
            __G__iOSValue<engine::Vec2>({192, 124}, {194, 179}, {255, 107})};
}

void buildLayout(Layer& root, const Art& art) {
    root.layout({
        {.x = 0,
         .y = 0,
         .z = 0,
         .tag = kBackgroundTag,
         .touch = -1,
         .layerClass = layerClass<SpriteLayer>(),
         .image = art.background},
        {.x = art.frameCorner.x,
         .y = art.frameCorner.y,
         .z = 1,
         .tag = kFrameTag,
         .touch = -1,
         .layerClass = layerClass<SpriteLayer>(),
         .image = art.frame,
         .scale = 1.0f},
    });
    auto frame = root.getChildByTag(kFrameTag);
    // The bar fills from its left edge, horizontally only, and starts empty.
    auto bar = engine::ProgressTimer::create(engine::Sprite::create(art.bar));
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(0);
    const engine::Size& frameSize = frame->getContentSize();
    bar->setPosition(frameSize.width / 2, frameSize.height / 2);
    frame->addChild(bar, 10, kBarTag);
}

// --- Running ---

engine::NodePtr imageOf(Layer& root, int tag) {
    auto layer = std::dynamic_pointer_cast<SpriteLayer>(root.getChildByTag(tag));
    return layer ? layer->getSprite() : nullptr;
}

/// Frees what the scene just left used, then fills the caches for the next
/// one: the images are decoded by the texture cache's workers while the
/// sounds load here and the bar goes on; `collect` takes them in.
void load(Layer& root, const std::shared_ptr<Loading>& loading) {
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    cache.removeUnusedTextures();
    loading->start = std::chrono::steady_clock::now();
    cache.startPreload(loading->images);
    __G__preloadAudio(loading->sounds, loading->musics);
    Layer* self = &root;
    root.schedule(
        [self, loading](float) {
            engine::TextureCache& images = engine::TextureCache::getInstance();
            // Headless the frame waits for the decoding, so every run plays the same frames.
            if (!images.waitsForPreload() && !images.isPreloadDecoded()) return;
            const int decoded = images.collectPreload();
            std::chrono::duration<double> spent = std::chrono::steady_clock::now() - loading->start;
            __G__logLoaded(decoded, static_cast<int>(loading->sounds.size()),
                           static_cast<int>(loading->musics.size()), spent.count());
            loading->loaded = true;
            self->unschedule("collect");
        },
        0, "collect");
}

/// Fades out and, at the end of the background's fade, creates the next scene and shows it.
void handOver(Layer& root, const std::shared_ptr<Loading>& loading) {
    SceneCreateFunc next = loading->nextSceneCreateFunc;
    auto replace = engine::CallFunc::create([next] {
        engine::ScenePtr scene = next();
        if (!scene) throw engine::Error("scene_loading: the next scene's creation gave no scene");
        engine::Director::getInstance().replaceScene(scene);
    });
    if (auto background = imageOf(root, kBackgroundTag)) {
        background->runAction(engine::Sequence::create({engine::FadeOut::create(kFadeDuration), replace}));
    } else {
        root.runAction(engine::Sequence::create({engine::DelayTime::create(kFadeDuration), replace}));
    }
    if (auto frameImage = imageOf(root, kFrameTag))
        frameImage->runAction(engine::FadeOut::create(kFadeDuration));
    if (auto frame = root.getChildByTag(kFrameTag)) {
        if (auto bar = frame->getChildByTag(kBarTag)) bar->runAction(engine::FadeOut::create(kFadeDuration));
    }
}

void check(Layer& root, const std::shared_ptr<Loading>& loading) {
    if (!loading->loaded) return;
    loading->loaded = false;
    root.unschedule("check");
    handOver(root, loading);
}

void onEnterTransitionFinish(Layer& root, const std::shared_ptr<Loading>& loading) {
    Layer* self = &root;
    root.schedule([self, loading](float) { check(*self, loading); }, kCheckInterval, "check");
    // The bar shows elapsed time, not loading progress.
    root.scheduleOnce(
        [self](float) {
            if (auto frame = self->getChildByTag(kFrameTag)) {
                if (auto bar = frame->getChildByTag(kBarTag))
                    bar->runAction(engine::ProgressFromTo::create(kBarDuration, 0, 100));
            }
        },
        0, "fillBar");
    root.scheduleOnce([self, loading](float) { load(*self, loading); }, kLoadDelay, "load");
}

}  // namespace

engine::ScenePtr create(const std::vector<std::string>& images, const std::vector<std::string>& sounds,
                        const std::vector<std::string>& musics, SceneCreateFunc nextSceneCreateFunc) {
    if (!nextSceneCreateFunc)
        throw engine::InvalidArgument("scene_loading: a next scene's creation is required");
    auto loading =
        std::make_shared<Loading>(Loading{images, sounds, musics, std::move(nextSceneCreateFunc), false, {}});

    auto scene = engine::Scene::create();
    // Touch dispatching and the back key stay off: touches do nothing here.
    auto root = Layer::create();
    root->setName("loading");
    scene->addChild(root);
    buildLayout(*root, artForThisDevice());

    Layer* self = root.get();
    root->replace().onEnter = [self] {
        self->Layer::onEnter();
        AdsPopupManager::sharedManager()->hideBannerAd();
    };
    root->replace().onEnterTransitionFinish = [self, loading] {
        self->Layer::onEnterTransitionFinish();
        onEnterTransitionFinish(*self, loading);
    };
    return scene;
}

engine::ScenePtr create(const config_preload::PreloadList& list, SceneCreateFunc nextSceneCreateFunc) {
    return create(list.images, list.sounds, list.musics, std::move(nextSceneCreateFunc));
}

engine::ScenePtr create(SceneCreateFunc nextSceneCreateFunc) {
    return create({}, {}, {}, std::move(nextSceneCreateFunc));
}

}  // namespace scene_loading
