// SPDX-License-Identifier: MIT
// One dress-up room, the girl's or the man's: a full-length figure before the
// room's background, a row of seven category buttons and a next button along
// the bottom, and an item sidebar that slides in when a category is tapped. A
// pick puts the item on at once with a sparkle, and every third pick the
// figure says something; a small button brings the row back; the menu's
// reset asks first and then puts the defaults back on. Leaving forward (to
// the show) or to the map records the outfit; home records nothing.
//
// The two rooms differ only in data: a RoomPlan of images, places, tags and
// sounds, and a table of categories, for a Figure that names the figure's
// tags, marks and defaults and how it is built and dressed.
#pragma once

#include <array>
#include <memory>
#include <optional>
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
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/Translation.h"
#include "env/common.h"
#include "env/config_preload.h"
#include "env/makeover_state.h"
#include "env/routes.h"
#include "scenes/StationEntry.h"
#include "scenes/scene_home.h"
#include "scenes/scene_map.h"
#include "scenes/scene_show.h"
#include "services/AdsPopupManager.h"
#include "toolkit/AskThenAct.h"
#include "toolkit/ButtonLayer.h"
#include "toolkit/LayerOrder.h"
#include "toolkit/MenuLayer.h"
#include "toolkit/SpriteLayer.h"

namespace dress_room {

inline constexpr int kCategoryCount = 7;
/// The sidebar's reset item, above item 1.
inline constexpr int kResetItemTag = 1000;
/// The row's next button.
inline constexpr int kNextButtonTag = config_bench::DressBench::kCells;

inline constexpr const char* kMusic = "sfx/bgs/2.mp3";
inline constexpr const char* kClick = "sfx/common/bottom icon click.mp3";
inline constexpr const char* kResetItemImage = "menu/18.png";
inline constexpr float kTouchLock = 1.7f;
inline constexpr float kSparkleTime = 2.0f;
inline constexpr float kBenchSlide = 0.2f;
inline constexpr float kResetAnswerDelay = 0.2f;
inline constexpr float kBenchScanDelay = 0.5f;
inline constexpr float kBenchScanDuration = 0.5f;
inline constexpr float kListScanDelay = 0.1f;
inline constexpr float kListScanDuration = 0.3f;
inline constexpr float kHopTime = 1.0f;
inline constexpr int kVoiceEvery = 3;

/// One category of a room: its icons, its items, the figure part and the
/// mark it changes, the default the reset item puts back on (none: the reset
/// item takes the item off), and the part behind that shows an item's back
/// image where one exists.
template <class Figure>
struct Category {
    const char* icons;
    int items;
    int Figure::Tags::*part;
    const char* image;
    ItemNumber Figure::Marks::*mark;
    int Figure::Defaults::*fallback = nullptr;
    int Figure::Tags::*backPart = nullptr;
    std::string (*backImage)(int n) = nullptr;
};

/// The tags of a room's nodes (each room keeps its own numbers).
struct RoomTags {
    int background, menu, bench, sidebar, benchBackground, effect, showBench;
    /// Inside the background layer.
    int figure;
    std::optional<int> backgroundImage;
};

template <class Figure>
struct RoomPlan {
    const char* name;
    RoomTags tags;
    ValueTriple<const char*> background;
    ValueTriple<engine::Vec2> figureOffset;
    ValueTriple<float> figureScale;
    ValuePair<float> benchHeight;
    config_bench::DressBenchPtr (*createBench)(float w, float h);
    ValuePair<const char*> benchBackground;
    const char* sidebarImage;
    ValueTriple<float> sidebarWidth, sidebarHeight, sidebarX, sidebarY;
    const char* showBenchImage;
    ValueTriple<engine::Vec2> showBenchCorner;
    const char* welcome;
    /// The voices "<voicePrefix><n>.mp3", n from voiceFirst to voiceLast.
    const char* voicePrefix;
    int voiceFirst, voiceLast;
    /// Where the pick count lives when it runs on across visits; none: it starts at 0 on every entry.
    int* choicesAcrossVisits;
    bool backKey;
    std::array<Category<Figure>, kCategoryCount> categories;
};

template <class Figure>
class DressRoomRoot : public Layer {
public:
    DressRoomRoot(const RoomPlan<Figure>& plan, bool fromMap) : m_plan(plan), m_fromMap(fromMap) {}
    std::string describe() const override { return m_plan.name; }

    void build();

    // --- Node events ---
    void onEnter() override;
    void onExit() override;

    // --- The scene's operations ---
    /// Slides the sidebar in (true) or out.
    void toggleSidebar(bool show) { config_sidebar_ingame::toggleSidebar(m_sidebar, show); }
    /// Slides the row and its background up into view (true) or down out of it.
    void toggleBench(bool show);
    /// Category button `button` (1-7) tapped: the row gives way to the sidebar with its items.
    void onCategory(int button);
    /// Fills the sidebar with category `button`'s items and the reset item above them.
    void reloadSidebar(int button);
    /// Item `n` of category `button` picked.
    void onPick(int button, int n);
    /// The reset item of category `button` picked: the default back on, or the item off.
    void onResetItem(int button);
    /// The show-bench button: the sidebar gives way to the row.
    void onShowBench();
    /// The menu's reset: the question, and on "Yes" every category's reset item.
    void onReset();
    void resetOutfit();
    /// Copies the working marks into the makeover state.
    void RecordDress() { ::RecordDress(m_marks); }
    void onForward();
    void onMap();

private:
    const Category<Figure>& category(int button) const {
        return m_plan.categories.at(static_cast<size_t>(button - 1));
    }
    SpriteLayer& part(int Figure::Tags::*tag) const {
        return *config_model::getPart(*m_figure, Figure::tags().*tag);
    }
    /// Shows category `button`'s item `n` (with its back image), or takes it off (none), and marks it.
    void wear(int button, ItemNumber n);
    void sparkle();
    void countChoice();

    const RoomPlan<Figure>& m_plan;
    bool m_fromMap;
    typename Figure::Marks m_marks;
    int m_current = 0;  // the category the sidebar holds; 0 none
    int m_choices = 0;
    SpriteLayerPtr m_figure;
    config_bench::DressBenchPtr m_bench;
    LayerPtr m_sidebar;
    SpriteLayerPtr m_benchBackground;
};

// --- Building ---

template <class Figure>
void DressRoomRoot<Figure>::build() {
    const RoomTags& tags = m_plan.tags;
    // The background layer holds the background and the figure only: it is what the photo shows.
    LayerPtr background = Layer::create();
    auto image = SpriteLayer::create(__G__iOSValue(m_plan.background));
    image->setPosition(__G__canvasCenter);
    if (tags.backgroundImage)
        background->addChild(image, 0, *tags.backgroundImage);
    else
        background->addChild(image, 0);
    m_figure = config_model::createFigure();
    Figure::create(*m_figure);
    m_figure->setPosition(__G__canvasCenter + __G__iOSValue(m_plan.figureOffset));
    m_figure->setScale(__G__iOSValue(m_plan.figureScale));
    background->addChild(m_figure, kFigureZ, tags.figure);
    addChild(background, kBackgroundZ, tags.background);

    const float benchHeight = __G__iOSValue2(m_plan.benchHeight);
    m_bench = m_plan.createBench(__G__canvasSize.width, benchHeight);
    m_bench->setPosition(__G__canvasOrigin.x + __G__canvasSize.width / 2,
                         __G__canvasOrigin.y + benchHeight / 2);
    addChild(m_bench, kBenchZ, tags.bench);
    m_bench->setTouchPriority(kBenchPriority);
    addToTouchResponders(m_bench);

    m_sidebar = config_sidebar_ingame::createSidebar(m_plan.sidebarImage, __G__iOSValue(m_plan.sidebarWidth),
                                                     __G__iOSValue(m_plan.sidebarHeight), 15, 27);
    auto list = config_sidebar_ingame::getList(m_sidebar);
    list->setPositionX(list->getPosition().x + 5);
    m_sidebar->setPosition(__G__iOSValue(m_plan.sidebarX),
                           __G__canvasOrigin.y + __G__iOSValue(m_plan.sidebarY));
    addChild(m_sidebar, kSidebarZ, tags.sidebar);
    list->setTouchPriority(kSidebarPriority);
    addToTouchResponders(list);

    std::weak_ptr<engine::Node> screenshot = background;
    MenuLayerPtr menu = config_menu::createDressMenu([screenshot](MenuLayer& m) {
        m.screenshotLayer = screenshot;
        m.homeSceneCreateFunc = [] { return scene_home::create(); };
    });
    menu->replace().onForward = [this] { onForward(); };
    menu->replace().onMap = [this] { onMap(); };
    menu->replace().onReset = [this] { onReset(); };
    addChild(menu, kMenuZ, tags.menu);
    menu->setTouchPriority(kMenuPriority);
    addToTouchResponders(menu);

    m_benchBackground = SpriteLayer::create(__G__iOSValue2(m_plan.benchBackground));
    const engine::Size backSize = m_benchBackground->getContentSize();
    m_benchBackground->setPosition(__G__canvasOrigin.x + backSize.width / 2,
                                   __G__canvasOrigin.y + backSize.height / 2);
    addChild(m_benchBackground, 1, tags.benchBackground);

    auto showBench = ButtonLayer::create(m_plan.showBenchImage);
    showBench->minClickInterval = 0.5f;
    const engine::Size buttonSize = showBench->getContentSize();
    const engine::Vec2 corner = __G__iOSValue(m_plan.showBenchCorner);
    showBench->setPosition(__G__canvasOrigin.x + corner.x + buttonSize.width / 2,
                           __G__canvasOrigin.y + corner.y + buttonSize.height / 2);
    addChild(showBench, 1, tags.showBench);
    showBench->setTouchPriority(kItemPriority);
    addToTouchResponders(showBench);

    auto effect = engine::ParticleSystem::create(
        __G__iOSValue2<std::string>("particles/dressblink.plist", "particles/dressblink-ipad.plist"));
    effect->setPosition(__G__canvasCenter);
    effect->stopSystem();
    addChild(effect, 100, tags.effect);
}

// --- Entering and leaving ---

template <class Figure>
void DressRoomRoot<Figure>::onEnter() {
    if (runReplacement(&Replacements::onEnter)) return;
    Layer::onEnter();
    m_marks = {};
    auto audio = engine::AudioEngine::getInstance();
    audio->stopBackgroundMusic();
    audio->playBackgroundMusic(kMusic, true);
    AdsPopupManager::sharedManager()->showBannerAd();
    scheduleInterstitialFromMap(*this, m_fromMap);
    audio->playEffect(m_plan.welcome);
    m_choices = 0;
    Figure::dress(*m_figure, m_marks);
    config_sidebar_ingame::toggleSidebarAtOnce(m_sidebar, false);

    if (auto showBench = std::dynamic_pointer_cast<ButtonLayer>(getChildByTag(m_plan.tags.showBench)))
        showBench->clickHandler = [this](ButtonLayer*) { onShowBench(); };
    for (int button = 1; button <= kCategoryCount; ++button)
        m_bench->setOnClick(button, [this, button](Layer*) { onCategory(button); });
    // The next button leaves once its press bounce is over, and hops in
    // place, once a second, half its height high.
    if (auto next = std::dynamic_pointer_cast<ButtonLayer>(m_bench->getButton(kNextButtonTag))) {
        next->clickHandler = [this](ButtonLayer*) { onForward(); };
        next->runAction(engine::RepeatForever::create(
            engine::JumpBy::create(kHopTime, {0, 0}, next->getContentSize().height / 2, 1)));
    }
    m_bench->scanThroughAnimate(kBenchScanDelay, kBenchScanDuration);
    // The next button lies beyond the screen's edge: the row keeps showing
    // that it scrolls until a finger has scrolled it.
    m_bench->startScrollCue(config_bench::DressBench::kCueIdle);

    // Nothing reacts until the room has settled.
    enableTouchDispatching(false);
    scheduleOnce([this](float) { enableTouchDispatching(true); }, kTouchLock, "unlockTouch");
}

template <class Figure>
void DressRoomRoot<Figure>::onExit() {
    if (runReplacement(&Replacements::onExit)) return;
    Layer::onExit();
    // A makeup snapshot lives on in the makeover state, not in this room.
    if (engine::NodePtr snapshot = m_figure->getChildByTag(config_model::kSnapshotTag))
        m_figure->removeChild(snapshot, false);
    // Only the cache lets go: images still held (the snapshot's) keep theirs.
    engine::TextureCache::getInstance().removeAllTextures();
}

// --- The row and the sidebar ---

template <class Figure>
void DressRoomRoot<Figure>::toggleBench(bool show) {
    if (m_bench->getNumberOfRunningActions() > 0) return;
    const float h = m_benchBackground->getContentSize().height;
    const float y = show ? __G__canvasOrigin.y + h / 2 : __G__canvasOrigin.y - h / 2;
    if (m_benchBackground->getPosition().y == y) return;
    for (const engine::NodePtr& node : {engine::NodePtr(m_benchBackground), engine::NodePtr(m_bench)})
        node->runAction(engine::MoveTo::create(kBenchSlide, {node->getPosition().x, y}));
}

template <class Figure>
void DressRoomRoot<Figure>::onCategory(int button) {
    engine::AudioEngine::getInstance()->playEffect(kClick);
    toggleBench(false);
    toggleSidebar(true);
    if (m_current == button) return;  // the sidebar keeps its items, scroll and enlarged item
    m_current = button;
    reloadSidebar(button);
}

template <class Figure>
void DressRoomRoot<Figure>::reloadSidebar(int button) {
    auto list = config_sidebar_ingame::getList(m_sidebar);
    list->clear();
    const Category<Figure>& c = category(button);
    for (int n = c.items; n >= 1; --n)
        list->addItem(config_model::itemImage(c.icons, n), n,
                      [this, button](Layer* item, engine::Vec2) { onPick(button, item->getTag()); });
    list->addItem(kResetItemImage, kResetItemTag,
                  [this, button](Layer*, engine::Vec2) { onResetItem(button); });
    list->scanThroughAnimate(kListScanDelay, kListScanDuration);
    engine::TextureCache::getInstance().removeUnusedTextures();
}

template <class Figure>
void DressRoomRoot<Figure>::onShowBench() {
    toggleSidebar(false);
    toggleBench(true);
    engine::AudioEngine::getInstance()->playEffect(kClick);
}

// --- Picks ---

template <class Figure>
void DressRoomRoot<Figure>::wear(int button, ItemNumber n) {
    const Category<Figure>& c = category(button);
    m_marks.*c.mark = n;
    if (c.backPart) {
        SpriteLayer& back = part(c.backPart);
        if (!n || !config_model::showBackImage(back, c.backImage(*n))) back.setVisible(false);
    }
    SpriteLayer& p = part(c.part);
    if (n) p.setSprite(config_model::itemImage(c.image, *n));
    p.setVisible(n.has_value());
}

template <class Figure>
void DressRoomRoot<Figure>::onPick(int button, int n) {
    wear(button, n);
    sparkle();
    countChoice();
}

template <class Figure>
void DressRoomRoot<Figure>::onResetItem(int button) {
    const Category<Figure>& c = category(button);
    wear(button, c.fallback ? ItemNumber(Figure::defaults().*c.fallback) : std::nullopt);
}

template <class Figure>
void DressRoomRoot<Figure>::sparkle() {
    auto effect = std::dynamic_pointer_cast<engine::ParticleSystem>(getChildByTag(m_plan.tags.effect));
    if (!effect || effect->isActive()) return;  // one sparkle for quick picks
    effect->resetSystem();
    std::weak_ptr<engine::ParticleSystem> weak = effect;
    scheduleOnce(
        [weak](float) {
            if (auto e = weak.lock()) e->stopSystem();
        },
        kSparkleTime, "sparkle");
}

template <class Figure>
void DressRoomRoot<Figure>::countChoice() {
    int& choices = m_plan.choicesAcrossVisits ? *m_plan.choicesAcrossVisits : m_choices;
    if (++choices % kVoiceEvery != 0) return;
    const int voice = engine::randomInt(m_plan.voiceFirst, m_plan.voiceLast);
    engine::AudioEngine::getInstance()->playEffect(m_plan.voicePrefix + std::to_string(voice) + ".mp3");
}

// --- The reset and the ways out ---

template <class Figure>
void DressRoomRoot<Figure>::onReset() {
    // The going-ahead answer shows the reset button's own picture.
    DialogTexts texts{N_("Reset"),
                      N_("Are you sure you want to reset and start over?"),
                      {N_("Yes"), N_("Cancel")},
                      "menu/9.png"};
    askThenAct(*this, texts, kResetAnswerDelay, "resetAnswer", [this](const std::string& event) {
        if (event == "alertViewYes") resetOutfit();
    });
}

template <class Figure>
void DressRoomRoot<Figure>::resetOutfit() {
    toggleSidebar(false);
    toggleBench(true);
    for (int button = 1; button <= kCategoryCount; ++button) onResetItem(button);
}

template <class Figure>
void DressRoomRoot<Figure>::onForward() {
    if (!Layer::requestLeave(this)) return;
    RecordDress();
    routes::changeScene(config_preload::show, [] { return scene_show::create(); });
}

template <class Figure>
void DressRoomRoot<Figure>::onMap() {
    if (!Layer::requestLeave(this)) return;
    RecordDress();
    routes::changeScene(config_preload::map, [] { return scene_map::create(); });
}

/// A new room of `plan` (which outlives every room: a static table).
template <class Figure>
engine::ScenePtr create(const RoomPlan<Figure>& plan, bool fromMap) {
    auto scene = engine::Scene::create();
    auto root = std::make_shared<DressRoomRoot<Figure>>(plan, fromMap);
    scene->addChild(root);
    root->enableTouchDispatching(true);
    if (plan.backKey) root->enableKeypadHandling(true);
    root->build();
    return scene;
}

}  // namespace dress_room
