// SPDX-License-Identifier: MIT
// The show scene: the stage, the two figures, the three buttons and the menu.
#include "scenes/scene_show.h"

#include <array>

#include "content/config_menu.h"
#include "content/config_model.h"
#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/TextureCache.h"
#include "env/common.h"
#include "env/config_preload.h"
#include "env/makeover_state.h"
#include "env/routes.h"
#include "scenes/StationEntry.h"
#include "scenes/scene_characters.h"
#include "scenes/scene_home.h"
#include "services/AdsPopupManager.h"
#include "toolkit/ButtonLayer.h"
#include "toolkit/LayerOrder.h"
#include "toolkit/MenuLayer.h"
#include "toolkit/SpriteLayer.h"

namespace scene_show {

namespace {

constexpr const char* kClickSound = "sfx/common/menu-item-click.mp3";
constexpr const char* kShowManImage = "menu/20.png";
constexpr const char* kHideManImage = "menu/20-1.png";
constexpr const char* kDressManImage = "menu/23.png";
constexpr const char* kBackgroundButtonImage = "menu/32.png";
constexpr float kButtonClickInterval = 1.0f;
constexpr float kDressManMove = 0.5f;
/// The figures' priorities in the scenery's chain.
constexpr int kManPriority = 1;

struct Background {
    ValueTriple<const char*> image;
    const char* effect;
    const char* music;
};

// The second stage dances to the third music and the third waltzes to the fourth.
constexpr std::array<Background, kBackgroundCount> kBackgrounds = {{
    {{"backgrounds/background-1-3.png", "backgrounds/background-1-2.png", "backgrounds/background-1-1.png"},
     "sfx/show/1.mp3",
     "sfx/bgs/1.mp3"},
    {{"backgrounds/background-2-3.png", "backgrounds/background-2-2.png", "backgrounds/background-2-1.png"},
     "sfx/show/2.mp3",
     "sfx/bgs/3.mp3"},
    {{"backgrounds/background-3-3.png", "backgrounds/background-3-2.png", "backgrounds/background-3-1.png"},
     "sfx/show/3.mp3",
     "sfx/bgs/4.mp3"},
}};

const Background& background(int n) {
    return kBackgrounds.at(static_cast<size_t>(n - 1));
}

/// A point of the canvas in world coordinates (the canvas may sit above the screen's bottom).
engine::Vec2 onCanvas(engine::Vec2 p) {
    return {__G__canvasOrigin.x + p.x, __G__canvasOrigin.y + p.y};
}

/// The lower-left corner of the man button's box, as every layout of the game
/// gives a child's place; the hanger button rests under it.
engine::Vec2 manButtonCorner() {
    return onCanvas(__G__iOSValue<engine::Vec2>({530, 230}, {530, 260}, {660, 230}));
}

engine::Vec2 stageButtonCorner() {
    return onCanvas(__G__iOSValue<engine::Vec2>({530, 106}, {530, 136}, {660, 106}));
}

class ShowRoot : public Layer {
public:
    explicit ShowRoot(bool fromMap) : m_fromMap(fromMap) {}
    std::string describe() const override { return "ShowRoot"; }

    void build();

    // --- Node events ---
    void onEnter() override;
    void onExit() override;

    // --- The scene's operations ---
    /// Dresses both figures from the makeover state and puts them on the stage.
    void dressFigures();
    /// Background n's image behind the figures.
    void showBackground(int n);
    /// Background n's entrance effect and music, in place of whatever played.
    void playBackgroundSounds(int n);
    /// The stage button: the next background with its sounds.
    void onNextBackground();
    /// The man button: shows or hides the man and the hanger button with him.
    void onShowMan();
    /// The hanger button: on to the character choice.
    void onDressMan();

private:
    template <class T = SpriteLayer>
    std::shared_ptr<T> scenery(int tag) const {
        engine::NodePtr s = getChildByTag(kSceneryTag);
        return s ? std::dynamic_pointer_cast<T>(s->getChildByTag(tag)) : nullptr;
    }
    ButtonLayerPtr button(int tag) const {
        return std::dynamic_pointer_cast<ButtonLayer>(getChildByTag(tag));
    }
    /// A button whose box has its lower-left corner at `corner`.
    ButtonLayerPtr addButton(const char* image, engine::Vec2 corner, int z, int tag);

    bool m_fromMap;
    bool m_manShown = false;
    /// Where the man button's centre stands; the hanger button rests there too.
    engine::Vec2 m_manButtonPlace;
};

ButtonLayerPtr ShowRoot::addButton(const char* image, engine::Vec2 corner, int z, int tag) {
    ButtonLayerPtr b = ButtonLayer::create(image);
    const engine::Size& size = b->getContentSize();
    b->setPosition(corner + engine::Vec2{size.width / 2, size.height / 2});
    addChild(b, z, tag);
    b->setTouchPriority(kItemPriority);
    addToTouchResponders(b);
    return b;
}

void ShowRoot::build() {
    // The scenery is what the photo shows: the background and both figures.
    // It takes a touch only where a figure's drawn pixels are.
    LayerPtr scenery = Layer::create();
    scenery->touchThroughTransparent = true;
    addChild(scenery, kBackgroundZ, kSceneryTag);
    addToTouchResponders(scenery);

    SpriteLayerPtr stage = SpriteLayer::create(backgroundImage(1));
    stage->setPosition(__G__canvasCenter);
    scenery->addChild(stage, 0, kBackgroundTag);

    SpriteLayerPtr girl = config_model::createFigure();
    config_model::createModel(*girl, config_model::kGirlTags);
    SpriteLayerPtr man = config_model::createFigure();
    config_model::createMan(*man, config_model::kManShowTags);
    for (const SpriteLayerPtr& figure : {girl, man}) {
        figure->touchThroughTransparentStrict = true;
        figure->moveOnTouch = true;
    }
    scenery->addChild(girl, 10, kGirlTag);
    scenery->addChild(man, 9, kManTag);
    // He is asked first although she is drawn in front of him. Joining after
    // her at an equal priority would put him first only until a drag of hers
    // re-sorts the chain (equal priorities keep whatever order they then
    // have), so he stands one priority above her.
    scenery->addToTouchResponders(girl);
    man->setTouchPriority(kManPriority);
    scenery->addToTouchResponders(man);

    {
        auto sound = ButtonLayer::useDefaultTouchSound(kClickSound);
        ButtonLayerPtr showMan = addButton(kShowManImage, manButtonCorner(), 2, kShowManTag);
        m_manButtonPlace = showMan->getPosition();
        showMan->minClickInterval = kButtonClickInterval;
        showMan->clickHandler = [this](ButtonLayer*) { onShowMan(); };

        ButtonLayerPtr dressMan = addButton(kDressManImage, manButtonCorner(), 1, kDressManTag);
        dressMan->minClickInterval = kButtonClickInterval;
        dressMan->clickHandler = [this](ButtonLayer*) { onDressMan(); };
        dressMan->setVisible(false);

        ButtonLayerPtr next = addButton(kBackgroundButtonImage, stageButtonCorner(), 1, kBackgroundButtonTag);
        next->enableOnTouchAnimation = false;  // it acts as the finger comes down
        next->clickHandler = [this](ButtonLayer*) { onNextBackground(); };
    }

    MenuLayerPtr menu = config_menu::createShowMenu([&scenery](MenuLayer& m) {
        m.screenshotLayer = scenery;
        m.homeSceneCreateFunc = [] { return scene_home::create(); };
    });
    addChild(menu, kMenuZ, kMenuTag);
    menu->setTouchPriority(kMenuPriority);
    addToTouchResponders(menu);
}

void ShowRoot::onEnter() {
    if (runReplacement(&Replacements::onEnter)) return;
    Layer::onEnter();
    AdsPopupManager::sharedManager()->showBannerAd();
    m_manShown = false;
    scheduleInterstitialFromMap(*this, m_fromMap);
    dressFigures();
    if (__G__ManDress.dressDone)
        m_manShown = true;
    else if (SpriteLayerPtr man = scenery(kManTag))
        man->setVisible(false);
    if (__G__sceneId != 1) showBackground(__G__sceneId);
    playBackgroundSounds(__G__sceneId);
    if (m_manShown) {
        button(kShowManTag)->setStateSprite(kHideManImage, "normal");
        ButtonLayerPtr dressMan = button(kDressManTag);
        dressMan->setVisible(true);
        dressMan->setPosition(m_manButtonPlace + engine::Vec2{0, kDressManRaisedOnEntry});
    }
}

void ShowRoot::onExit() {
    if (runReplacement(&Replacements::onExit)) return;
    Layer::onExit();
    // Only the cache's references go: whatever a node still shows (the
    // snapshot, the next scene's images) keeps its image.
    engine::TextureCache::getInstance().removeAllTextures();
}

void ShowRoot::dressFigures() {
    SpriteLayerPtr girl = scenery(kGirlTag);
    SpriteLayerPtr man = scenery(kManTag);
    if (!girl || !man) return;
    config_model::configForModel(*girl, config_model::kGirlTags);
    config_model::configForMan(*man, config_model::kManShowTags);
    girl->setPosition(onCanvas(__G__iOSValue<engine::Vec2>({210, 500}, {200, 640}, {290, 570})));
    girl->setScale(__G__iOSValue(0.9f, 1.0f, 1.0f));
    man->setPosition(onCanvas(__G__iOSValue<engine::Vec2>({390, 470}, {410, 600}, {500, 535})));
    man->setScale(__G__iOSValue(0.95f, 1.07f, 1.07f));
}

void ShowRoot::showBackground(int n) {
    if (SpriteLayerPtr stage = scenery(kBackgroundTag)) stage->setSprite(backgroundImage(n));
}

void ShowRoot::playBackgroundSounds(int n) {
    auto audio = engine::AudioEngine::getInstance();
    audio->stopBackgroundMusic();
    audio->stopAllEffects();
    audio->playEffect(backgroundEffect(n));
    audio->playBackgroundMusic(backgroundMusic(n), true);
}

void ShowRoot::onNextBackground() {
    __G__sceneId = __G__sceneId >= kBackgroundCount ? 1 : __G__sceneId + 1;
    showBackground(__G__sceneId);
    playBackgroundSounds(__G__sceneId);
}

void ShowRoot::onShowMan() {
    ButtonLayerPtr showMan = button(kShowManTag);
    ButtonLayerPtr dressMan = button(kDressManTag);
    SpriteLayerPtr man = scenery(kManTag);
    if (!showMan || !dressMan || !man) return;
    if (!m_manShown) {
        showMan->setStateSprite(kHideManImage, "normal");
        m_manShown = true;
        dressMan->setVisible(true);
        dressMan->runAction(engine::MoveBy::create(kDressManMove, {0, kDressManTravel}));
        man->setVisible(true);
    } else {
        showMan->setStateSprite(kShowManImage, "normal");
        m_manShown = false;
        // It slides back under the man button and disappears there.
        dressMan->runAction(engine::Sequence::create(
            {engine::MoveBy::create(kDressManMove, {0, -kDressManTravel}), engine::Hide::create()}));
        man->setVisible(false);
    }
}

void ShowRoot::onDressMan() {
    if (!Layer::requestLeave(this)) return;
    routes::changeScene(config_preload::characters, characterChoice());
}

}  // namespace

std::string backgroundImage(int n) {
    return __G__iOSValue(background(n).image);
}

const char* backgroundEffect(int n) {
    return background(n).effect;
}

const char* backgroundMusic(int n) {
    return background(n).music;
}

routes::SceneFactory characterChoice() {
    return [] { return scene_characters::create(); };
}

engine::ScenePtr create(bool fromMap) {
    auto scene = engine::Scene::create();
    auto root = std::make_shared<ShowRoot>(fromMap);
    scene->addChild(root);
    root->enableTouchDispatching(true);
    root->enableKeypadHandling(true);
    root->build();
    return scene;
}

}  // namespace scene_show
