// The man's dress-up room: layout, entering, the bench and the sidebar
// sliding in turn, the picks, the reset question and the two ways out that
// record his outfit.
#include "scenes/scene_dress_ladybro.h"

#include <array>
#include <string>

#include "content/config_bench.h"
#include "content/config_menu.h"
#include "content/config_model.h"
#include "content/config_sidebar_ingame.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/TextureCache.h"
#include "env/common.h"
#include "env/config_preload.h"
#include "env/makeover_state.h"
#include "env/routes.h"
#include "scenes/scene_home.h"
#include "scenes/scene_map.h"
#include "scenes/scene_show.h"
#include "services/AdsPopupManager.h"
#include "services/Utils.h"
#include "toolkit/AskThenAct.h"
#include "toolkit/ButtonLayer.h"
#include "toolkit/SpriteLayer.h"

namespace scene_dress_ladybro {

namespace {

/// Picks made since the process started: the room's voice keeps counting across visits.
int s_choices = 0;

constexpr const char* kMusic = "sfx/bgs/2.mp3";
constexpr const char* kWelcome = "sfx/man/1.mp3";
constexpr const char* kClick = "sfx/common/bottom icon click.mp3";
constexpr const char* kResetItemImage = "menu/18.png";
constexpr int kVoiceFirst = 2;  // "sfx/man/2.mp3" to "sfx/man/5.mp3"
constexpr int kVoiceLast = 5;
constexpr int kVoiceEvery = 3;

constexpr float kBenchSlide = 0.2f;
constexpr float kSparkleTime = 2.0f;
constexpr float kTouchLock = 1.7f;
constexpr float kAnswerDelay = 0.2f;
constexpr float kBenchScanDelay = 0.5f;
constexpr float kBenchScanDuration = 0.5f;
constexpr float kListScanDelay = 0.1f;
constexpr float kListScanDuration = 0.3f;
constexpr float kHopTime = 1.0f;

constexpr int kMenuPriority = 20;
constexpr int kBenchPriority = 30;
constexpr int kListPriority = 40;
constexpr int kShowBenchPriority = 1;

/// One category of the room: its icons, its items, the figure part and the
/// mark it changes, and the man's default (none: taking it off hides the part).
struct CategoryInfo {
    const char* icons;
    int items;
    int config_model::ManTags::*part;
    const char* image;
    ItemNumber ManDressMarks::*mark;
    int config_model::ManDefaults::*fallback;
};

using config_model::ManDefaults;
using config_model::ManTags;

const std::array<CategoryInfo, 7> kCategories = {{
    {"man/icons/shirt/%d.png", 12, &ManTags::Shirt, "man/shirt/%d.png", &ManDressMarks::Shirt,
     &ManDefaults::shirt},
    {"man/icons/vest/%d.png", 12, &ManTags::Vest, "man/vest/%d.png", &ManDressMarks::Vest, nullptr},
    {"man/icons/coat/%d.png", 12, &ManTags::Coat, "man/coat/%d.png", &ManDressMarks::Coat,
     &ManDefaults::coat},
    {"man/icons/pant/%d.png", 12, &ManTags::Pant, "man/pant/%d.png", &ManDressMarks::Pant,
     &ManDefaults::pant},
    {"man/icons/shoe/%d.png", 10, &ManTags::Shoes, "man/shoes/%d.png", &ManDressMarks::Shoes,
     &ManDefaults::shoes},
    {"man/icons/tie/%d.png", 10, &ManTags::Tie, "man/tie/%d.png", &ManDressMarks::Tie, nullptr},
    {"man/icons/hand/%d.png", 10, &ManTags::Hand, "man/hand/%d.png", &ManDressMarks::Hand, nullptr},
}};

const CategoryInfo& info(int button) {
    return kCategories.at(static_cast<size_t>(button - 1));
}

class DressLadyBroRoot : public Layer {
public:
    std::string describe() const override { return "DressLadyBroRoot"; }

    void build();

    // --- Node events ---
    void onEnter() override;
    void onExit() override;

    // --- The scene's operations ---
    /// Slides the sidebar in (true) or out.
    void toggleSidebar(bool show);
    /// Slides the bench and its background in (true) or out.
    void toggleBench(bool show);
    /// Category button `button` (1-7) tapped: the bench gives way to the sidebar with its items.
    void onCategory(int button);
    /// Fills the sidebar with category `button`'s items and the reset item above them.
    void loadSidebar(int button);
    /// Item `n` of category `button` picked.
    void pickItem(int button, int n);
    /// The reset item of category `button` picked.
    void pickReset(int button);
    /// The show-bench button: the sidebar gives way to the bench.
    void onShowBench();
    /// Records his outfit and leaves for the show.
    void onForward();
    /// Records his outfit and leaves for the map.
    void onMap();
    /// Asks before putting his defaults back on.
    void onReset();
    /// The reset after "Yes".
    void resetOutfit();

private:
    SpriteLayerPtr figure() const;
    SpriteLayerPtr part(int button) const;
    /// Shows part `button` with item `n`, or hides it (none), and marks it.
    void wear(int button, ItemNumber n);
    void sparkle();
    LayerPtr sidebar() const { return std::dynamic_pointer_cast<Layer>(getChildByTag(kSidebarTag)); }

    ManDressMarks m_marks;
    int m_category = 0;  // the category the sidebar holds; 0 none
};

void DressLadyBroRoot::build() {
    const engine::Vec2 origin = __G__canvasOrigin;
    const engine::Size canvas = __G__canvasSize;

    // Background and figure: what a photo shows.
    LayerPtr background = Layer::create();
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    auto image = SpriteLayer::create(__G__iOSValue<std::string>(
        "backgrounds/man-3.png", "backgrounds/man-2.png", "backgrounds/man-1.png"));
    image->setPosition(__G__canvasCenter);
    background->addChild(image, 0, kBackgroundImageTag);
    SpriteLayerPtr man = config_model::createFigure();
    config_model::createMan(*man, config_model::kManDressTags);
    man->setPosition(__G__canvasCenter + __G__iOSValue<engine::Vec2>({-50, 0}, {-40, 50}, {0, 0}));
    man->setScale(__G__iOSValue(0.95f, 1.0f, 1.0f));
    background->addChild(man, 1000, kFigureTag);
    addChild(background, -1000, kBackgroundLayerTag);

    // The bench along the canvas bottom, its background under it.
    const float benchHeight = __G__iOSValue2(210.0f, 260.0f);
    config_bench::DressBenchPtr bench = config_bench::createDressManBench(canvas.width, benchHeight);
    bench->setPosition(origin.x + canvas.width / 2, origin.y + benchHeight / 2);
    addChild(bench, 1001, kBenchTag);
    bench->setTouchPriority(kBenchPriority);
    addToTouchResponders(bench);

    auto benchBackground =
        SpriteLayer::create(__G__iOSValue2<std::string>("menu/man/iphone.png", "menu/man/ipad.png"));
    const engine::Size bb = benchBackground->getContentSize();
    benchBackground->setPosition(origin.x + bb.width / 2, origin.y + bb.height / 2);
    addChild(benchBackground, 1, kBenchBackgroundTag);

    // The sidebar waits at the right edge.
    LayerPtr wrapper =
        config_sidebar_ingame::createSidebar("menu/man/sidebg.png", __G__iOSValue(161.0f, 161.0f, 160.0f),
                                             __G__iOSValue(510.0f, 500.0f, 500.0f), 15, 27);
    wrapper->setPosition(__G__iOSValue2(640.0f, 768.0f), __G__iOSValue(510.0f, 580.0f, 520.0f));
    addChild(wrapper, 1002, kSidebarTag);
    if (auto list = config_sidebar_ingame::getList(wrapper)) {
        list->setPositionX(list->getPosition().x + 5);
        list->setTouchPriority(kListPriority);
        addToTouchResponders(list);
    }

    // The menu, whose leaving buttons record first.
    MenuLayerPtr menu = config_menu::createDressMenu([background](MenuLayer& m) {
        m.screenshotLayer = background;
        m.homeSceneCreateFunc = [] { return scene_home::create(); };
    });
    addChild(menu, 1000, kMenuTag);
    menu->setTouchPriority(kMenuPriority);
    addToTouchResponders(menu);
    menu->replace().onForward = [this] { onForward(); };
    menu->replace().onMap = [this] { onMap(); };
    menu->replace().onReset = [this] { onReset(); };

    auto showBench = ButtonLayer::create("menu/31.png");
    showBench->minClickInterval = 0.5f;
    const engine::Size sb = showBench->getContentSize();
    // On the tablet the bench stands 260 high: the button waits just above it,
    // where the bench's touches cannot take its lower edge.
    const engine::Vec2 corner = __G__iOSValue<engine::Vec2>({9, 226}, {9, 246}, {15, 270});
    showBench->setPosition(origin.x + corner.x + sb.width / 2, origin.y + corner.y + sb.height / 2);
    addChild(showBench, 1, kShowBenchTag);
    showBench->setTouchPriority(kShowBenchPriority);
    addToTouchResponders(showBench);

    auto blink = engine::ParticleSystem::create(
        __G__iOSValue2<std::string>("particles/dressblink.plist", "particles/dressblink-ipad.plist"));
    blink->setPosition(__G__canvasCenter);
    blink->stopSystem();
    addChild(blink, 100, kParticleTag);
}

SpriteLayerPtr DressLadyBroRoot::figure() const {
    engine::NodePtr background = getChildByTag(kBackgroundLayerTag);
    return background ? std::dynamic_pointer_cast<SpriteLayer>(background->getChildByTag(kFigureTag))
                      : nullptr;
}

SpriteLayerPtr DressLadyBroRoot::part(int button) const {
    SpriteLayerPtr man = figure();
    return man ? config_model::getPart(*man, config_model::kManDressTags.*(info(button).part)) : nullptr;
}

void DressLadyBroRoot::onEnter() {
    if (runReplacement(&Replacements::onEnter)) return;
    Layer::onEnter();
    m_marks = {};
    auto audio = engine::AudioEngine::getInstance();
    audio->stopBackgroundMusic();
    audio->playBackgroundMusic(kMusic, true);
    AdsPopupManager::sharedManager()->showBannerAd();
    audio->playEffect(kWelcome);
    if (SpriteLayerPtr man = figure())
        config_model::configManForDress(*man, config_model::kManDressTags, m_marks);

    config_sidebar_ingame::toggleSidebarAtOnce(sidebar(), false);
    auto bench = std::dynamic_pointer_cast<config_bench::DressBench>(getChildByTag(kBenchTag));
    if (auto showBench = std::dynamic_pointer_cast<ButtonLayer>(getChildByTag(kShowBenchTag)))
        showBench->clickHandler = [this](ButtonLayer*) { onShowBench(); };
    if (bench) {
        for (int button = 1; button <= static_cast<int>(kCategories.size()); ++button)
            bench->setOnClick(button, [this, button](Layer*) { onCategory(button); });
        // The next button leaves once its press bounce is over.
        if (auto next =
                std::dynamic_pointer_cast<ButtonLayer>(bench->getButton(config_bench::DressBench::kCells))) {
            next->clickHandler = [this](ButtonLayer*) { onForward(); };
            next->runAction(engine::RepeatForever::create(
                engine::JumpBy::create(kHopTime, {0, 0}, next->getContentSize().height / 2, 1)));
        }
        bench->scanThroughAnimate(kBenchScanDelay, kBenchScanDuration);
        // The next button lies beyond the screen's edge: the row keeps showing
        // that it scrolls until a finger has scrolled it.
        bench->startScrollCue(config_bench::DressBench::kCueIdle);
    }

    // Nothing reacts until the room has settled.
    enableTouchDispatching(false);
    scheduleOnce([this](float) { enableTouchDispatching(true); }, kTouchLock, "unlockTouch");
}

void DressLadyBroRoot::onExit() {
    if (runReplacement(&Replacements::onExit)) return;
    Layer::onExit();
    // Only the cache lets go: images still on screen (during the fade) keep theirs.
    engine::TextureCache::getInstance().removeAllTextures();
}

void DressLadyBroRoot::toggleSidebar(bool show) {
    config_sidebar_ingame::toggleSidebar(sidebar(), show);
}

void DressLadyBroRoot::toggleBench(bool show) {
    engine::NodePtr bench = getChildByTag(kBenchTag);
    engine::NodePtr benchBackground = getChildByTag(kBenchBackgroundTag);
    if (!bench || !benchBackground || bench->getNumberOfRunningActions() > 0) return;
    const float h = benchBackground->getContentSize().height;
    const float y = show ? __G__canvasOrigin.y + h / 2 : __G__canvasOrigin.y - h / 2;
    if (benchBackground->getPosition().y == y) return;
    for (const engine::NodePtr& node : {bench, benchBackground})
        node->runAction(engine::MoveTo::create(kBenchSlide, {node->getPosition().x, y}));
}

void DressLadyBroRoot::onCategory(int button) {
    engine::AudioEngine::getInstance()->playEffect(kClick);
    toggleBench(false);
    toggleSidebar(true);
    // The category already shown keeps its items, scroll and enlarged item.
    if (m_category == button) return;
    m_category = button;
    loadSidebar(button);
}

void DressLadyBroRoot::loadSidebar(int button) {
    auto list = config_sidebar_ingame::getList(sidebar());
    if (!list) return;
    const CategoryInfo& c = info(button);
    list->clear();
    for (int n = c.items; n >= 1; --n)
        list->addItem(config_model::itemImage(c.icons, n), n,
                      [this, button](Layer* item, engine::Vec2) { pickItem(button, item->getTag()); });
    list->addItem(kResetItemImage, kResetItemTag,
                  [this, button](Layer*, engine::Vec2) { pickReset(button); });
    list->scanThroughAnimate(kListScanDelay, kListScanDuration);
    engine::TextureCache::getInstance().removeUnusedTextures();
}

void DressLadyBroRoot::wear(int button, ItemNumber n) {
    const CategoryInfo& c = info(button);
    m_marks.*(c.mark) = n;
    SpriteLayerPtr p = part(button);
    if (!p) return;
    if (n) p->setSprite(config_model::itemImage(c.image, *n));
    p->setVisible(n.has_value());
}

void DressLadyBroRoot::sparkle() {
    auto blink = std::dynamic_pointer_cast<engine::ParticleSystem>(getChildByTag(kParticleTag));
    if (!blink || blink->isActive()) return;  // one sparkle for picks in quick succession
    blink->resetSystem();
    scheduleOnce(
        [this](float) {
            if (auto b = std::dynamic_pointer_cast<engine::ParticleSystem>(getChildByTag(kParticleTag)))
                b->stopSystem();
        },
        kSparkleTime, "stopSparkle");
}

void DressLadyBroRoot::pickItem(int button, int n) {
    wear(button, n);
    sparkle();
    if (++s_choices % kVoiceEvery == 0)
        engine::AudioEngine::getInstance()->playEffect(
            "sfx/man/" + std::to_string(engine::randomInt(kVoiceFirst, kVoiceLast)) + ".mp3");
}

void DressLadyBroRoot::pickReset(int button) {
    const CategoryInfo& c = info(button);
    if (c.fallback)
        wear(button, config_model::manDefaults(__G__ManId).*(c.fallback));
    else
        wear(button, std::nullopt);
}

void DressLadyBroRoot::onShowBench() {
    toggleSidebar(false);
    toggleBench(true);
    engine::AudioEngine::getInstance()->playEffect(kClick);
}

void DressLadyBroRoot::onForward() {
    if (!Layer::requestLeave(this)) return;
    RecordDress(m_marks);
    routes::changeScene(config_preload::show, [] { return scene_show::create(); });
}

void DressLadyBroRoot::onMap() {
    if (!Layer::requestLeave(this)) return;
    RecordDress(m_marks);
    routes::changeScene(config_preload::map, [] { return scene_map::create(); });
}

void DressLadyBroRoot::onReset() {
    DialogTexts texts{"Reset", "Are you sure you want to reset and start over?", {"Yes", "Cancel"}};
    askThenAct(*this, texts, kAnswerDelay, "resetAnswer", [this](const std::string& event) {
        if (event == "alertViewYes") resetOutfit();
    });
}

void DressLadyBroRoot::resetOutfit() {
    toggleSidebar(false);
    toggleBench(true);
    for (int button = 1; button <= static_cast<int>(kCategories.size()); ++button) pickReset(button);
}

}  // namespace

engine::ScenePtr create() {
    auto scene = engine::Scene::create();
    auto root = std::make_shared<DressLadyBroRoot>();
    scene->addChild(root);
    // Touches, but no back-key action in this room.
    root->enableTouchDispatching(true);
    root->build();
    return scene;
}

void resetModuleState() {
    s_choices = 0;
}

}  // namespace scene_dress_ladybro
