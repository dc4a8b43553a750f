// SPDX-License-Identifier: MIT
// The home scene: layout, the opening fly-in, the two-tap choice of a girl,
// the sound toggle and the advertising calls.
#include "scenes/scene_home.h"

#include <array>
#include <string>

#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/ParticleSystem.h"
#include "engine/TextureCache.h"
#include "env/common.h"
#include "env/makeover_state.h"
#include "env/routes.h"
#include "promo/MoreGamesData.h"
#include "promo/MoreGamesUI.h"
#include "scenes/scene_map.h"
#include "services/AdsPopupManager.h"
#include "toolkit/ButtonLayer.h"
#include "toolkit/LayerOrder.h"
#include "toolkit/LayoutEntry.h"
#include "toolkit/SpriteLayer.h"

namespace scene_home {

namespace {

constexpr const char* kMusic = "sfx/bgs/1.mp3";
constexpr const char* kTitleSound = "sfx/home/1.mp3";
constexpr const char* kClickSound = "sfx/common/menu-item-click.mp3";
constexpr const char* kSoundOnImage = "menu/14.png";
constexpr const char* kSoundOffImage = "menu/15.png";

constexpr float kFlyDistance = 1000;   // how far off the screen a figure starts
constexpr float kSettleDistance = 50;  // how far it swings back to rest
constexpr float kFlyDuration = 0.5f;
constexpr float kSettleDuration = 0.2f;
constexpr float kTitleStart = 1.7f;
constexpr float kUnlockTime = 1.8f;
constexpr float kAdDelay = 1.5f;
constexpr float kNameDelay = 0.2f;
constexpr float kNameDuration = 0.3f;
constexpr float kArmDelay = 0.1f;
constexpr float kFadeDuration = 0.2f;

/// One girl of the home screen; positions are in the girls group's 768 x 1136 space.
struct Girl {
    int id;
    const char* figure;
    int figureZ;
    const char* name;
    const char* voice;
    engine::Rect area;      // also where her figure rests (its lower-left corner)
    engine::Vec2 entersBy;  // unit step from her entry side towards the screen
    float flyInStart;
    engine::Vec2 nameCentre;
};

const std::array<Girl, 4> kGirls = {{
    {1, "home/c1.png", 4, "home/n1.png", "sfx/home/c1.mp3", {275, -100, 220, 580}, {0, 1}, 0.2f, {385, 600}},
    {2, "home/c2.png", 2, "home/n2.png", "sfx/home/c2.mp3", {520, -100, 250, 763}, {-1, 0}, 1.0f, {630, 600}},
    {3, "home/c3.png", 3, "home/n3.png", "sfx/home/c3.mp3", {20, -100, 203, 763}, {1, 0}, 0.5f, {130, 600}},
    {4, "home/c4.png", 1, "home/n4.png", "sfx/home/c4.mp3", {250, 480, 243, 400}, {0, 1}, 1.5f, {360, 900}},
}};

const char* const kBubbles[4] = {"particles/blue-bubble.plist", "particles/pink-bubble.plist",
                                 "particles/green-bubble.plist", "particles/purple-bubble.plist"};

/// Flies in over 0.5 s by the full distance, then swings back 50 points over 0.2 s.
engine::ActionPtr flyIn(engine::Vec2 towardsScreen, engine::ActionPtr atRest = nullptr) {
    std::vector<engine::ActionPtr> steps{
        engine::MoveBy::create(kFlyDuration, towardsScreen * kFlyDistance),
        engine::MoveBy::create(kSettleDuration, towardsScreen * -kSettleDistance)};
    if (atRest) steps.push_back(std::move(atRest));
    return engine::Sequence::create(std::move(steps));
}

class HomeRoot : public SpriteLayer {
public:
    std::string describe() const override { return "HomeRoot"; }

    void build();

    // --- Node events ---
    void onEnter() override;
    void onExit() override;

    // --- The scene's operations ---
    /// The opening animation and the touch lock until it is over.
    void scheduleOpening();
    /// The news blast on the first home since launch, else the cross-promotion.
    void scheduleAdvertising();
    /// A touch began on girl `index`'s area at the world point (x, y).
    void onGirlTouched(size_t index, float x, float y);
    /// First tap: bubbles, her name, and 0.1 s later her voice and the armed flags.
    void showGirl(size_t index, float x, float y);
    /// Second tap: she is the chosen girl; fade to the map.
    void chooseGirl(size_t index);
    void onSoundToggle(ButtonLayer* toggle);

private:
    engine::NodePtr group(int tag) const;

    std::array<bool, 4> m_armed{};
    int m_tapCount = 0;  // keeps the delayed calls of quick taps apart
};

engine::NodePtr HomeRoot::group(int tag) const {
    engine::NodePtr girls = getChildByTag(kGirlsTag);
    return girls ? girls->getChildByTag(tag) : nullptr;
}

void HomeRoot::build() {
    const float phoneScale = 640.0f / 768.0f;
    {
        // The girl 1 area and the toggle click; later scenes' buttons are not affected.
        auto sound = ButtonLayer::useDefaultTouchSound(kClickSound);

        std::vector<LayoutEntry> girls;
        for (size_t i = 0; i < kGirls.size(); ++i) {
            const Girl& g = kGirls[i];
            const engine::Vec2 start = engine::Vec2{g.area.origin.x, g.area.origin.y} -
                                       g.entersBy * (kFlyDistance - kSettleDistance);
            girls.push_back({.x = start.x,
                             .y = start.y,
                             .z = g.figureZ,
                             .tag = kFigureTag + g.id,
                             .touch = -1,
                             .layerClass = layerClass<SpriteLayer>(),
                             .image = g.figure});
            // Only girl 1's area is a button, so only she clicks.
            girls.push_back({.x = g.area.origin.x,
                             .y = g.area.origin.y,
                             .z = 20,
                             .tag = kAreaTag + g.id,
                             .touch = 20,
                             .layerClass = g.id == 1 ? layerClass<ButtonLayer>() : layerClass<SpriteLayer>(),
                             .width = g.area.size.width,
                             .height = g.area.size.height});
        }

        layout({
            {.x = 0,
             .y = 0,
             .z = 10,
             .tag = kTitleTag,
             .touch = -1,
             .layerClass = layerClass<SpriteLayer>(),
             .image = "home/1.png",
             .scale = __G__iOSValue2(phoneScale, 1.0f)},
            {.x = 35,
             .y = __G__iOSValue2(8.0f, 10.0f),
             .z = 21,
             .tag = kSoundToggleTag,
             .touch = 35,
             .layerClass = layerClass<ButtonLayer>(),
             .image = __G__isSoundMute ? kSoundOffImage : kSoundOnImage,
             .attributes = layoutAttributes<ButtonLayer>([this](ButtonLayer& b) {
                 b.minClickInterval = 1;
                 b.clickHandler = [this](ButtonLayer* sender) { onSoundToggle(sender); };
             })},
            {.x = 0,
             .y = 0,
             .z = 11,
             .tag = kGirlsTag,
             .touch = 0,
             .layerClass = layerClass<SpriteLayer>(),
             .width = 768.0f,
             .height = 1136.0f,
             .layout = girls},
        });

        if (__G__isMoreGamesEnabled) {
            if (auto button =
                    std::dynamic_pointer_cast<Layer>(MoreGamesUI::createButton(__G__moreGamesData, false))) {
                button->setAnchorPoint({0, 0});
                button->setPosition(__G__iOSValue<engine::Vec2>({520, 8}, {520, 8}, {630, 10}));
                addChild(button, 12, kMoreGamesTag);
                // Over the home picture, asked with the background's own buttons.
                button->setTouchPriority(kBackgroundPriority);
                addToTouchResponders(button);
            }
        }
        // While More Games is off its place stays empty.
    }

    // The group scales about its lower-left corner, so its areas move with the figures.
    engine::NodePtr girls = getChildByTag(kGirlsTag);
    girls->setAnchorPoint({0, 0});
    girls->setPosition(__G__iOSValue<engine::Vec2>({-30, -90}, {-30, 35}, {0, -105}));
    girls->setScale(__G__iOSValue2(0.9f, 1.0f));
    // The group takes a touch only where one of the girls' areas does; elsewhere it falls through.
    std::static_pointer_cast<Layer>(girls)->touchThroughTransparent = true;
    for (size_t i = 0; i < kGirls.size(); ++i) {
        const Girl& g = kGirls[i];
        auto name = SpriteLayer::create(g.name);
        name->setPosition(g.nameCentre);
        name->setScale(0);
        girls->addChild(name, 30, kNameTag + g.id);
        auto area = std::static_pointer_cast<Layer>(girls->getChildByTag(kAreaTag + g.id));
        area->touchBeganHandler = [this, i](Layer*, float x, float y) -> std::optional<bool> {
            onGirlTouched(i, x, y);
            return true;
        };
    }

    // The title rests near the top of the canvas and starts 1000 points above.
    engine::NodePtr title = getChildByTag(kTitleTag);
    const float canvasTop = __G__canvasOrigin.y + __G__canvasSize.height;
    const float titleRestY = canvasTop - __G__iOSValue(130.0f, 150.0f, 140.0f);
    title->setPosition(__G__visibleCenter.x, titleRestY + kFlyDistance - kSettleDistance);

    // Ambient sparkle for as long as the scene lives.
    auto ambient = Layer::create();
    addChild(ambient, 8, kAmbientTag);
    const float sparkleY = __G__iOSValue(836.0f, 1000.0f, 900.0f);
    for (const char* file : {"particles/starlight.plist", "particles/littlestar.plist"}) {
        auto effect = engine::ParticleSystem::create(file);
        effect->setPosition(__G__visibleCenter.x, sparkleY);
        ambient->addChild(effect);
    }

    // Bubbles that burst where a girl is tapped; quiet until then.
    auto bubbles = Layer::create();
    addChild(bubbles, 13, kBubblesTag);
    for (int i = 0; i < 4; ++i) {
        auto effect = engine::ParticleSystem::create(kBubbles[i]);
        effect->setPosition(0, -30);
        effect->stopSystem();
        bubbles->addChild(effect, 13, i + 1);
    }
}

void HomeRoot::onEnter() {
    if (runReplacement(&Replacements::onEnter)) return;
    SpriteLayer::onEnter();
    auto audio = engine::AudioEngine::getInstance();
    audio->stopBackgroundMusic();
    audio->playBackgroundMusic(kMusic, true);
    AdsPopupManager::sharedManager()->hideBannerAd();
    scheduleOpening();
    scheduleAdvertising();
    // Every home entry starts a fresh makeover.
    __G__resetDressNum();
    __G__resetManDressNum();
}

void HomeRoot::onExit() {
    if (runReplacement(&Replacements::onExit)) return;
    SpriteLayer::onExit();
    // Only the cache lets go: images still on screen (the map fading in) keep theirs.
    engine::TextureCache::getInstance().removeAllTextures();
}

void HomeRoot::scheduleOpening() {
    // Nothing reacts while the figures fly in.
    enableTouchDispatching(false);
    for (const Girl& g : kGirls) {
        engine::NodePtr figure = group(kFigureTag + g.id);
        const engine::Vec2 by = g.entersBy;
        scheduleOnce(
            [figure = std::weak_ptr<engine::Node>(figure), by](float) {
                if (auto f = figure.lock()) f->runAction(flyIn(by));
            },
            g.flyInStart, "flyIn" + std::to_string(g.id));
    }
    scheduleOnce(
        [this](float) {
            auto chime =
                engine::CallFunc::create([] { engine::AudioEngine::getInstance()->playEffect(kTitleSound); });
            if (auto title = getChildByTag(kTitleTag)) title->runAction(flyIn({0, -1}, chime));
        },
        kTitleStart, "flyInTitle");
    scheduleOnce([this](float) { enableTouchDispatching(true); }, kUnlockTime, "unlockTouch");
}

void HomeRoot::scheduleAdvertising() {
    if (__G__isHomeInit) {
        __G__isHomeInit = false;
        scheduleOnce([](float) { AdsPopupManager::sharedManager()->showNewsBlast(); }, kAdDelay, "homeAd");
    } else {
        scheduleOnce([](float) { AdsPopupManager::sharedManager()->showInterstitialCrossPromote(); },
                     kAdDelay, "homeAd");
    }
}

void HomeRoot::onGirlTouched(size_t index, float x, float y) {
    if (m_armed[index])
        chooseGirl(index);
    else
        showGirl(index, x, y);
}

void HomeRoot::showGirl(size_t index, float x, float y) {
    if (engine::NodePtr bubbles = getChildByTag(kBubblesTag)) {
        bubbles->setPosition(convertToNodeSpace({x, y}));
        for (const engine::NodePtr& child : bubbles->getChildren())
            if (auto effect = std::dynamic_pointer_cast<engine::ParticleSystem>(child)) effect->resetSystem();
    }
    const std::string tap = std::to_string(++m_tapCount);
    scheduleOnce(
        [this, index](float) {
            for (size_t i = 0; i < kGirls.size(); ++i) {
                if (engine::NodePtr sign = group(kNameTag + kGirls[i].id))
                    sign->runAction(engine::ScaleTo::create(kNameDuration, i == index ? 1.0f : 0.0f));
            }
        },
        kNameDelay, "showName" + tap);
    scheduleOnce(
        [this, index](float) {
            engine::AudioEngine::getInstance()->playEffect(kGirls[index].voice);
            for (size_t i = 0; i < m_armed.size(); ++i) m_armed[i] = i == index;
        },
        kArmDelay, "arm" + tap);
}

void HomeRoot::chooseGirl(size_t index) {
    if (!Layer::requestLeave(this)) return;
    __G__GirlId = kGirls[index].id;
    engine::Director::getInstance().replaceScene(scene_map::create(true), kFadeDuration);
}

void HomeRoot::onSoundToggle(ButtonLayer* toggle) {
    const bool mute = !__G__isSoundMute;
    __G__soundMute(mute);
    toggle->setStateSprite(mute ? kSoundOffImage : kSoundOnImage, "normal");
}

}  // namespace

engine::ScenePtr create() {
    auto scene = engine::Scene::create();
    auto root = std::make_shared<HomeRoot>();
    root->setSprite(__G__iOSValue<std::string>("home/i4.png", "home/i5.png", "home/ipad.png"));
    root->setAnchorPoint({0, 0});
    root->setPosition(0, 0);
    scene->addChild(root);
    root->enableTouchDispatching(true);
    root->enableKeypadHandling(true);
    root->build();
    return scene;
}

}  // namespace scene_home
