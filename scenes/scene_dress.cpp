// The girl's dress-up room: layout, entering, the bench and the sidebar
// sliding in turn, the picks, the reset and the ways out.
#include "scenes/scene_dress.h"

#include <array>
#include <string>

#include "content/config_bench.h"
#include "content/config_menu.h"
#include "content/config_model.h"
#include "content/config_sidebar_ingame.h"
#include "engine/ActionComposite.h"
#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/TextureCache.h"
#include "env/common.h"
#include "env/config_preload.h"
#include "env/makeover_state.h"
#include "env/routes.h"
#include "scenes/StationEntry.h"
#include "scenes/scene_home.h"
#include "scenes/scene_show.h"
#include "services/AdsPopupManager.h"
#include "services/Utils.h"
#include "toolkit/AskThenAct.h"
#include "toolkit/ButtonLayer.h"
#include "toolkit/MenuLayer.h"
#include "toolkit/SpriteLayer.h"

namespace scene_dress {

namespace {

using config_model::GirlTags;
using config_model::kGirlTags;

constexpr const char* kMusic = "sfx/bgs/2.mp3";
constexpr const char* kWelcome = "sfx/dress/1.mp3";
constexpr const char* kClick = "sfx/common/bottom icon click.mp3";
constexpr const char* kResetItemImage = "menu/18.png";
constexpr float kTouchLock = 1.7f;
constexpr float kSparkleTime = 2.0f;
constexpr float kBenchSlide = 0.2f;
constexpr float kResetAnswerDelay = 0.2f;
constexpr int kVoiceEvery = 3;
constexpr int kNextButtonTag = 8;

/// One category of the bench and its sidebar.
struct CategoryInfo {
    const char* icons;
    int items;
    int GirlTags::*part;
    const char* image;
    ItemNumber GirlDressMarks::*mark;
};

const std::array<CategoryInfo, kCategoryCount> kCategories = {{
    {"dress/icons/dress/%d.png", 30, &GirlTags::Dress, "dress/dress/%d.png", &GirlDressMarks::Dress},
    {"dress/icons/shoe/%d.png", 12, &GirlTags::Shoes, "dress/shoes/%d.png", &GirlDressMarks::Shoes},
    {"dress/icons/necklace/%d.png", 12, &GirlTags::Necklace, "dress/necklace/%d.png",
     &GirlDressMarks::Necklace},
    {"dress/icons/earring/%d.png", 12, &GirlTags::Earrings, "dress/earring/%d.png", &GirlDressMarks::Earring},
    {"dress/icons/bracelet/%d.png", 12, &GirlTags::Bracelet, "dress/bracelet/%d.png",
     &GirlDressMarks::Bracelet},
    {"dress/icons/head/%d.png", 10, &GirlTags::Headwear, "dress/headwear/%d.png", &GirlDressMarks::Head},
    {"dress/icons/bag/%d.png", 12, &GirlTags::Hand, "dress/bag/%d.png", &GirlDressMarks::Hand},
}};

const CategoryInfo& info(Category c) {
    return kCategories[static_cast<size_t>(c) - 1];
}

class DressRoot : public Layer {
public:
    explicit DressRoot(bool fromMap) : m_fromMap(fromMap) {}
    std::string describe() const override { return "DressRoot"; }

    void build();

    // --- Node events ---
    void onEnter() override;
    void onExit() override;

    // --- The scene's operations ---
    /// Slides the sidebar in (true) or out in 0.2 s.
    void toggleSidebar(bool show);
    /// Slides the bench and its background up into view (true) or down out of it in 0.2 s.
    void toggleBench(bool show);
    /// Category button `button` (1-7) tapped.
    void onCategory(int button);
    /// Fills the sidebar with the items of `category` and its reset item.
    void reloadSidebar(Category category);
    /// Item `n` of `category` picked: she wears it.
    void onPick(Category category, int n);
    /// The reset item of `category` picked: the default back on, or the item off.
    void onResetItem(Category category);
    /// The show-bench button tapped.
    void onShowBench();
    /// The menu's reset: the question, and on "Yes" everything but hair and face back to the start.
    void onReset();
    void resetOutfit();
    /// Copies the working marks into the makeover state.
    void RecordDress();
    void onForward();
    void onMap();

private:
    SpriteLayer& part(int GirlTags::*tag) const;
    /// The part shows `file` and becomes visible.
    void wear(int GirlTags::*tag, const std::string& file) const;
    /// The back rule: the back part shows `file` when it loads, else it is hidden.
    void wearBack(int GirlTags::*tag, const std::string& file) const;
    /// She wears dress `n` with its back image.
    void wearDress(int n);
    void sparkle();
    void countChoice();

    bool m_fromMap;
    GirlDressMarks m_marks;
    std::optional<Category> m_current;
    int m_choices = 0;
    SpriteLayerPtr m_figure;
    config_bench::DressBenchPtr m_bench;
    LayerPtr m_sidebar;
    SpriteLayerPtr m_benchBackground;
};

void DressRoot::build() {
    // The background layer holds the background and the figure only: it is what the photo shows.
    LayerPtr background = Layer::create();
    auto image = SpriteLayer::create(__G__iOSValue<std::string>("backgrounds/background-4-3.png",
                                                                "backgrounds/background-4-2.png",
                                                                "backgrounds/background-4-1.png"));
    image->setPosition(__G__canvasCenter);
    background->addChild(image, 0);
    m_figure = config_model::createFigure();
    config_model::createModel(*m_figure, kGirlTags);
    const engine::Vec2 offset = __G__iOSValue<engine::Vec2>({-50, 0}, {-40, 100}, {0, 50});
    m_figure->setPosition(__G__canvasCenter + offset);
    m_figure->setScale(__G__iOSValue(0.9f, 1.05f, 1.0f));
    background->addChild(m_figure, 1000, kFigureTag);
    addChild(background, -1000, kBackgroundTag);

    const float benchHeight = __G__iOSValue2(210.0f, 266.0f);
    m_bench = config_bench::createDressBench(__G__canvasSize.width, benchHeight);
    m_bench->setPosition(__G__canvasOrigin.x + __G__canvasSize.width / 2,
                         __G__canvasOrigin.y + benchHeight / 2);
    addChild(m_bench, 1001, kBenchTag);
    m_bench->setTouchPriority(30);
    addToTouchResponders(m_bench);

    m_sidebar = config_sidebar_ingame::createSidebar("menu/1.png", 160, 500, 15, 27);
    auto list = config_sidebar_ingame::getList(m_sidebar);
    list->setPositionX(list->getPosition().x + 5);
    m_sidebar->setPosition(__G__iOSValue(640.0f, 640.0f, 801.0f),
                           __G__canvasOrigin.y + __G__iOSValue(520.0f, 600.0f, 570.0f));
    addChild(m_sidebar, 1002, kSidebarTag);
    list->setTouchPriority(40);
    addToTouchResponders(list);

    std::weak_ptr<engine::Node> screenshot = background;
    MenuLayerPtr menu = config_menu::createDressMenu([screenshot](MenuLayer& m) {
        m.screenshotLayer = screenshot;
        m.homeSceneCreateFunc = [] { return scene_home::create(); };
    });
    menu->replace().onForward = [this] { onForward(); };
    menu->replace().onMap = [this] { onMap(); };
    menu->replace().onReset = [this] { onReset(); };
    addChild(menu, 1000, kMenuTag);
    menu->setTouchPriority(20);
    addToTouchResponders(menu);

    m_benchBackground =
        SpriteLayer::create(__G__iOSValue2<std::string>("menu/dress/i4.png", "menu/dress/ipad.png"));
    const engine::Size backSize = m_benchBackground->getContentSize();
    m_benchBackground->setPosition(__G__canvasOrigin.x + backSize.width / 2,
                                   __G__canvasOrigin.y + backSize.height / 2);
    addChild(m_benchBackground, 1, kBenchBackgroundTag);

    auto showBench = ButtonLayer::create("menu/30.png");
    showBench->minClickInterval = 0.5f;
    const engine::Size buttonSize = showBench->getContentSize();
    // On the tablet the bench stands 266 high: the button waits just above it,
    // where the bench's touches cannot take its lower edge.
    const engine::Vec2 corner = __G__iOSValue<engine::Vec2>({9, 216}, {9, 246}, {15, 270});
    showBench->setPosition(__G__canvasOrigin.x + corner.x + buttonSize.width / 2,
                           __G__canvasOrigin.y + corner.y + buttonSize.height / 2);
    addChild(showBench, 1, kShowBenchTag);
    showBench->setTouchPriority(1);
    addToTouchResponders(showBench);

    auto effect = engine::ParticleSystem::create(
        __G__iOSValue2<std::string>("particles/dressblink.plist", "particles/dressblink-ipad.plist"));
    effect->setPosition(__G__canvasCenter);
    effect->stopSystem();
    addChild(effect, 100, kEffectTag);
}

void DressRoot::onEnter() {
    if (runReplacement(&Replacements::onEnter)) return;
    Layer::onEnter();
    m_marks = {};
    auto audio = engine::AudioEngine::getInstance();
    audio->stopBackgroundMusic();
    audio->playBackgroundMusic(kMusic, true);
    AdsPopupManager::sharedManager()->showBannerAd();
    scheduleInterstitialFromMap(*this, m_fromMap);
    audio->playEffect(kWelcome);
    m_choices = 0;
    config_model::configModelForDress(*m_figure, kGirlTags, m_marks);
    config_sidebar_ingame::toggleSidebarAtOnce(m_sidebar, false);

    if (auto showBench = std::dynamic_pointer_cast<ButtonLayer>(getChildByTag(kShowBenchTag)))
        showBench->clickHandler = [this](ButtonLayer*) { onShowBench(); };
    for (int button = 1; button <= kCategoryCount; ++button)
        m_bench->setOnClick(button, [this, button](Layer*) { onCategory(button); });
    m_bench->setOnClick(kNextButtonTag, [this](Layer*) { onForward(); });

    // The next button hops in place, once a second, half its height high.
    if (LayerPtr next = m_bench->getButton(kNextButtonTag)) {
        const float height = next->getContentSize().height / 2;
        next->runAction(engine::RepeatForever::create(engine::JumpBy::create(1, {0, 0}, height, 1)));
    }
    m_bench->scanThroughAnimate(0.5f, 0.5f);
    // The next button lies beyond the screen's edge: the row keeps showing
    // that it scrolls until a finger has scrolled it.
    m_bench->startScrollCue(config_bench::DressBench::kCueIdle);

    // Nothing reacts until the room has settled.
    enableTouchDispatching(false);
    scheduleOnce([this](float) { enableTouchDispatching(true); }, kTouchLock, "unlockTouch");
}

void DressRoot::onExit() {
    if (runReplacement(&Replacements::onExit)) return;
    Layer::onExit();
    // The snapshot lives on in the makeover state, not in this room.
    if (engine::NodePtr snapshot = m_figure->getChildByTag(config_model::kSnapshotTag))
        m_figure->removeChild(snapshot, false);
    // Only the cache lets go: images still held (the snapshot's) keep theirs.
    engine::TextureCache::getInstance().removeAllTextures();
}

SpriteLayer& DressRoot::part(int GirlTags::*tag) const {
    return *config_model::getPart(*m_figure, kGirlTags.*tag);
}

void DressRoot::wear(int GirlTags::*tag, const std::string& file) const {
    SpriteLayer& p = part(tag);
    p.setSprite(file);
    p.setVisible(true);
}

void DressRoot::wearBack(int GirlTags::*tag, const std::string& file) const {
    SpriteLayer& p = part(tag);
    if (!config_model::showBackImage(p, file)) p.setVisible(false);
}

void DressRoot::wearDress(int n) {
    wearBack(&GirlTags::DressBack, config_model::dressBackImage(n));
    wear(&GirlTags::Dress, config_model::itemImage(info(Category::Dress).image, n));
    m_marks.Dress = n;
}

void DressRoot::toggleSidebar(bool show) {
    config_sidebar_ingame::toggleSidebar(m_sidebar, show);
}

void DressRoot::toggleBench(bool show) {
    if (m_bench->getNumberOfRunningActions() > 0) return;
    const float h = m_benchBackground->getContentSize().height;
    const float y = show ? __G__canvasOrigin.y + h / 2 : __G__canvasOrigin.y - h / 2;
    if (m_benchBackground->getPosition().y == y) return;
    for (const engine::NodePtr& node : {engine::NodePtr(m_benchBackground), engine::NodePtr(m_bench)})
        node->runAction(engine::MoveTo::create(kBenchSlide, {node->getPosition().x, y}));
}

void DressRoot::onCategory(int button) {
    engine::AudioEngine::getInstance()->playEffect(kClick);
    toggleBench(false);
    toggleSidebar(true);
    const auto category = static_cast<Category>(button);
    if (m_current == category) return;  // the sidebar keeps its items, scroll and enlarged item
    m_current = category;
    reloadSidebar(category);
}

void DressRoot::reloadSidebar(Category category) {
    auto list = config_sidebar_ingame::getList(m_sidebar);
    list->clear();
    const CategoryInfo& c = info(category);
    for (int n = c.items; n >= 1; --n)
        list->addItem(config_model::itemImage(c.icons, n), n,
                      [this, category](Layer* item, engine::Vec2) { onPick(category, item->getTag()); });
    list->addItem(kResetItemImage, kResetItemTag,
                  [this, category](Layer*, engine::Vec2) { onResetItem(category); });
    list->scanThroughAnimate(0.1f, 0.3f);
    engine::TextureCache::getInstance().removeUnusedTextures();
}

void DressRoot::onPick(Category category, int n) {
    const CategoryInfo& c = info(category);
    m_marks.*c.mark = n;
    if (category == Category::Dress) wearBack(&GirlTags::DressBack, config_model::dressBackImage(n));
    if (category == Category::Headwear) wearBack(&GirlTags::HeadBack, config_model::headwearBackImage(n));
    wear(c.part, config_model::itemImage(c.image, n));
    sparkle();
    countChoice();
}

void DressRoot::onResetItem(Category category) {
    const CategoryInfo& c = info(category);
    const config_model::GirlDefaults d = config_model::girlDefaults(__G__GirlId);
    if (category == Category::Dress) {
        wearDress(d.dress);
    } else if (category == Category::Shoes) {
        wear(c.part, config_model::itemImage(c.image, d.shoes));
        m_marks.Shoes = d.shoes;
    } else {
        m_marks.*c.mark = std::nullopt;
        part(c.part).setVisible(false);
        if (category == Category::Headwear) part(&GirlTags::HeadBack).setVisible(false);
    }
}

void DressRoot::sparkle() {
    auto effect = std::dynamic_pointer_cast<engine::ParticleSystem>(getChildByTag(kEffectTag));
    if (!effect || effect->isActive()) return;  // one sparkle for quick picks
    effect->resetSystem();
    std::weak_ptr<engine::ParticleSystem> weak = effect;
    scheduleOnce(
        [weak](float) {
            if (auto e = weak.lock()) e->stopSystem();
        },
        kSparkleTime, "sparkle");
}

void DressRoot::countChoice() {
    if (++m_choices % kVoiceEvery != 0) return;
    const int voice = engine::randomInt(2, 11);
    engine::AudioEngine::getInstance()->playEffect("sfx/dress/" + std::to_string(voice) + ".mp3");
}

void DressRoot::onShowBench() {
    toggleSidebar(false);
    toggleBench(true);
    engine::AudioEngine::getInstance()->playEffect(kClick);
}

void DressRoot::onReset() {
    DialogTexts texts{"Reset", "Are you sure you want to reset and start over?", {"Yes", "Cancel"}};
    askThenAct(*this, texts, kResetAnswerDelay, "resetAnswer", [this](const std::string& event) {
        if (event == "alertViewYes") resetOutfit();
    });
}

void DressRoot::resetOutfit() {
    toggleSidebar(false);
    toggleBench(true);
    const config_model::GirlDefaults d = config_model::girlDefaults(__G__GirlId);
    wearDress(d.dress);
    wear(&GirlTags::Shoes, config_model::itemImage(info(Category::Shoes).image, d.shoes));
    m_marks.Shoes = d.shoes;
    for (int GirlTags::*tag : {&GirlTags::Headwear, &GirlTags::HeadBack, &GirlTags::Earrings,
                               &GirlTags::Necklace, &GirlTags::Hand, &GirlTags::Bracelet})
        part(tag).setVisible(false);
    m_marks.Necklace = m_marks.Earring = m_marks.Bracelet = m_marks.Head = m_marks.Hand = std::nullopt;
}

void DressRoot::RecordDress() {
    ::RecordDress(m_marks);
}

void DressRoot::onForward() {
    if (!Layer::requestLeave(this)) return;
    RecordDress();
    routes::changeScene(config_preload::show, [] { return scene_show::create(); });
}

void DressRoot::onMap() {
    if (!Layer::requestLeave(this)) return;
    RecordDress();
    routes::changeScene(config_preload::map, [] { return routes::createMap(); });
}

}  // namespace

engine::ScenePtr create(bool fromMap) {
    auto scene = engine::Scene::create();
    auto root = std::make_shared<DressRoot>(fromMap);
    scene->addChild(root);
    root->enableTouchDispatching(true);
    root->enableKeypadHandling(true);
    root->build();
    return scene;
}

}  // namespace scene_dress
