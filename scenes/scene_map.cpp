// SPDX-License-Identifier: MIT
// The map scene: layout, entering, the station taps and the home button.
#include "scenes/scene_map.h"

#include <array>
#include <functional>

#include "content/config_menu.h"
#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/ParticleSystem.h"
#include "engine/ProcessState.h"
#include "env/common.h"
#include "env/config_preload.h"
#include "env/makeover_state.h"
#include "env/routes.h"
#include "promo/MoreGamesData.h"
#include "promo/MoreGamesUI.h"
#include "scenes/scene_characters.h"
#include "scenes/scene_dress.h"
#include "scenes/scene_home.h"
#include "scenes/scene_makeup.h"
#include "scenes/scene_nails.h"
#include "scenes/scene_show.h"
#include "scenes/scene_spa.h"
#include "services/AdsPopupManager.h"
#include "toolkit/ButtonLayer.h"
#include "toolkit/LayerOrder.h"
#include "toolkit/LayoutEntry.h"
#include "toolkit/SpriteLayer.h"

namespace scene_map {

namespace {

// Set by a station tap and cleared on map entry. It lives outside MapRoot because the station is
// created later, through routes::changeScene, and adFromMap() must answer without a map node at
// hand.
bool s_adFromMap = false;
// The stored value is not used; initialising it is what registers the lambda at program start, so
// that a process reset also clears the flag.
const bool s_adFromMapReset = engine::registerProcessReset([] { s_adFromMap = false; });

constexpr const char* kMusic = "sfx/bgs/1.mp3";
constexpr const char* kClickSound = "sfx/common/menu-item-click.mp3";
constexpr float kAdDelay = 1.5f;
constexpr float kLeaveDelay = 1.0f;
constexpr float kJumpHeight = 20;
constexpr float kJumpDuration = 0.3f;

/// Creates the station's scene with its `fromMap` argument.
using StationCreate = std::function<engine::ScenePtr(bool fromMap)>;

// One row of the station table: how the sign looks, where it is touched, and where a tap leads.
// build() reads the first half, onStationTouched() the rest.
struct StationInfo {
    const char* sign;
    int signZ;
    // True skips the 0.9 or 1.0 scaling that build() gives the other signs.
    bool keepsOwnSize;
    // The three corners go through the same chooser as the background pictures in create(), so the
    // first belongs to map/i4.png, the second to map/i5.png and the third to map/ipad.png.
    ValueTriple<engine::Vec2> area;  // lower-left corner of the touch area
    const char* sound;
    int sceneId;  // the show background a stage selects; 0 leaves it
    // Held by address and not owned, so the list has to outlive the table.
    const config_preload::PreloadList* preload;
    StationCreate create;
};

/// A stage: the show, told it comes from the map.
StationCreate showStage() {
    // The three stages create the same scene. What tells them apart is their sceneId, which the
    // tap writes to __G__sceneId before the show is created.
    return [](bool fromMap) { return scene_show::create(fromMap); };
}

// The position of a row is the station's number: it must follow the order of Station, and it is
// added to kSignTag and kAreaTag. If kStationCount grows without a new row, the code still
// compiles, but the extra entry has null pointers and an empty create function.
const std::array<StationInfo, kStationCount>& stations() {
    static const std::array<StationInfo, kStationCount> table = {{
        {"map/s1.png",
         12,
         false,
         {{464, 665}, {464, 788}, {558, 711}},
         "sfx/map/s1.mp3",
         1,
         &config_preload::show,
         showStage()},
        {"map/s2.png",
         12,
         false,
         {{292, 707}, {292, 837}, {351, 755}},
         "sfx/map/s2.mp3",
         2,
         &config_preload::show,
         showStage()},
        {"map/s3.png",
         12,
         false,
         {{84, 692}, {84, 819}, {102, 739}},
         "sfx/map/s3.mp3",
         3,
         &config_preload::show,
         showStage()},
        {"map/man.png",
         13,
         false,
         {{473, 270}, {473, 320}, {568, 289}},
         "sfx/map/man.mp3",
         0,
         &config_preload::characters,
         [](bool fromMap) { return scene_characters::create(fromMap); }},
        {"map/mkup.png",
         12,
         false,
         {{41, 473}, {41, 560}, {50, 505}},
         "sfx/map/makup.mp3",
         0,
         &config_preload::makeup,
         [](bool fromMap) { return scene_makeup::create(fromMap); }},
        {"map/dress.png",
         12,
         false,
         {{253, 353}, {253, 418}, {304, 377}},
         "sfx/map/dressup.mp3",
         0,
         &config_preload::dress,
         [](bool fromMap) { return scene_dress::create(fromMap); }},
        {"map/spa.png",
         12,
         true,
         {{261, 69}, {216, 82}, {314, 74}},
         "sfx/map/spa.mp3",
         0,
         &config_preload::spa,
         [](bool fromMap) { return scene_spa::create(fromMap); }},
        // The nail station's sign stands in the meadow's free lower-left corner.
        {"map/nails.png",
         12,
         false,
         {{15, 215}, {15, 250}, {20, 200}},
         "sfx/map/nails.mp3",
         0,
         &config_preload::nails,
         [](bool fromMap) { return scene_nails::create(fromMap); }},
    }};
    // The table is built on the first call and stays for the rest of the process, so references to
    // its rows may be kept.
    return table;
}

// The root of the map scene. build() creates the children under fixed tags, and the tap handlers
// find them again by those tags instead of keeping pointers to them.
class MapRoot : public SpriteLayer {
public:
    explicit MapRoot(bool fromHome) : m_fromHome(fromHome) {}
    std::string describe() const override { return "MapRoot"; }

    void build();

    // --- Node events ---
    void onEnter() override;

    // --- The scene's operations ---
    /// A touch began on station `index`'s area at the world point (x, y).
    void onStationTouched(size_t index, float x, float y);
    /// The home button's tap: the hidden menu's home question, and home on "Yes".
    void onHome();

private:
    // Decides in onEnter() between keeping the running music with a delayed promotion and starting
    // the map's own music.
    bool m_fromHome;
};

// Lays out the buttons and touch areas first, then the signs, the hidden menu and the tap
// particles. The touch areas are separate layers at z 20, above the signs at 12 and 13, so a
// sign's picture does not decide where it can be touched.
void MapRoot::build() {
    // One size serves all eight stations, both for the touch area and for centring the sign in it.
    const engine::Size area{__G__iOSValue2(145.0f, 171.0f), __G__iOSValue(169.0f, 199.0f, 178.0f)};
    const float topRow = __G__iOSValue(850.0f, 1020.0f, 900.0f);
    {
        // The home button clicks; later scenes' buttons are not affected.
        auto sound = ButtonLayer::useDefaultTouchSound(kClickSound);

        std::vector<LayoutEntry> table;
        table.push_back({.x = 20,
                         .y = topRow,
                         .z = 11,
                         .tag = kHomeButtonTag,
                         .touch = 1,
                         .layerClass = layerClass<ButtonLayer>(),
                         .image = "menu/8.png",
                         .attributes = layoutAttributes<ButtonLayer>([this](ButtonLayer& b) {
                             b.enableOnTouchAnimation = true;
                             b.minClickInterval = 1;
                             b.tapHandler = [this](Layer*) { onHome(); };
                         })});
        for (size_t i = 0; i < stations().size(); ++i) {
            const engine::Vec2 corner = __G__iOSValue(stations()[i].area);
            table.push_back({.x = corner.x,
                             .y = corner.y,
                             .z = 20,
                             .tag = kAreaTag + static_cast<int>(i),
                             .touch = 1,
                             .width = area.width,
                             .height = area.height,
                             .attributes = [this, i](Layer& l) {
                                 l.touchBeganHandler = [this, i](Layer*, float x,
                                                                 float y) -> std::optional<bool> {
                                     // The index is captured by value, so each area reports its
                                     // own station.
                                     onStationTouched(i, x, y);
                                     // The touch is claimed even when onStationTouched() ignores
                                     // it because the map is already being left.
                                     return true;
                                 };
                             }});
        }
        layout(table);

        if (__G__isMoreGamesEnabled) {
            if (auto button =
                    std::dynamic_pointer_cast<Layer>(MoreGamesUI::createButton(__G__moreGamesData, false))) {
                // With the anchor in the lower-left corner, the position below is a corner, in
                // line with topRow.
                button->setAnchorPoint({0, 0});
                button->setPosition(140, topRow);
                addChild(button, 11, kMoreGamesTag);
                // In the top row, asked as the menu's buttons beside it are.
                button->setTouchPriority(kMenuPriority);
                // This button does not come from the layout table, so it is entered among the
                // touch responders by hand.
                addToTouchResponders(button);
            }
        }
        // While More Games is off its place stays empty.
    }

    // Each sign stands over its touch area.
    for (size_t i = 0; i < stations().size(); ++i) {
        const StationInfo& s = stations()[i];
        const engine::Vec2 corner = __G__iOSValue(s.area);
        auto sign = SpriteLayer::create(s.sign);
        // The middle of the touch area. With the first value of each choice, station 0 has its
        // corner at (464, 665) and an area of 145 x 169, so its sign goes to (536.5, 749.5).
        sign->setPosition(corner.x + area.width / 2, corner.y + area.height / 2);
        if (!s.keepsOwnSize) sign->setScale(__G__iOSValue2(0.9f, 1.0f));
        // Station 3, the man, gets sign tag 103 and area tag 203. The gap of 100 between the two
        // bases keeps them apart for fewer than 100 stations.
        addChild(sign, s.signZ, kSignTag + static_cast<int>(i));
    }

    // The characters menu lies beneath the background, out of the touch chain:
    // only its home question is used.
    MenuLayerPtr menu = config_menu::createCharactersMenu(
        [](MenuLayer& m) { m.homeSceneCreateFunc = [] { return scene_home::create(); }; });
    // onHome() looks this child up by its tag; without it the home button would do nothing.
    addChild(menu, -100, kHiddenMenuTag);

    auto tap = engine::ParticleSystem::create("particles/tap.plist");
    // Stopped at once so that nothing sparkles before the first station tap restarts it.
    tap->stopSystem();
    addChild(tap, 13, kTapParticleTag);
}

void MapRoot::onEnter() {
    // When a replacement takes over, everything below is skipped, including the base class's
    // onEnter and the clearing of the flag.
    if (runReplacement(&Replacements::onEnter)) return;
    SpriteLayer::onEnter();
    AdsPopupManager::sharedManager()->hideBannerAd();
    if (m_fromHome) {
        // The home scene's music goes on.
        scheduleOnce([](float) { AdsPopupManager::sharedManager()->showInterstitialCrossPromote(); },
                     kAdDelay, "mapAd");
    } else {
        auto audio = engine::AudioEngine::getInstance();
        audio->stopBackgroundMusic();
        audio->playBackgroundMusic(kMusic, true);
    }
    // A fresh map has had no tap yet, so a flag left from an earlier visit must not survive.
    s_adFromMap = false;
    // Stations with sceneId 0 leave this value alone, so they are entered with 1 and not with the
    // stage of an earlier show.
    __G__sceneId = 1;
}

void MapRoot::onStationTouched(size_t index, float x, float y) {
    // The first station wins; from here on the screen takes no new touch.
    if (!Layer::requestLeave(this)) return;
    const StationInfo& s = stations()[index];
    engine::AudioEngine::getInstance()->playEffect(s.sound);
    if (auto tap = std::dynamic_pointer_cast<engine::ParticleSystem>(getChildByTag(kTapParticleTag))) {
        // The touch arrives in world coordinates, while the particle system is a child of this
        // root and is placed in the root's own.
        tap->setPosition(convertToNodeSpace({x, y}));
        tap->resetSystem();
    }
    if (engine::NodePtr sign = getChildByTag(kSignTag + static_cast<int>(index)))
        sign->runAction(engine::JumpBy::create(kJumpDuration, {0, 0}, kJumpHeight, 1));
    // Set before the timer starts, because the creation function reads the flag when it runs.
    s_adFromMap = true;
    if (s.sceneId > 0) __G__sceneId = s.sceneId;
    // The wait of 1 s leaves room for the sign's 0.3 s jump and the start of the sound before the
    // scene changes.
    scheduleOnce(
        [index](float) {
            const StationInfo& station = stations()[index];
            // The creation function is copied into the inner lambda, which therefore needs nothing
            // from this map root when it is called later.
            StationCreate create = station.create;
            // s_adFromMap is read when the station is created, not when it was tapped. It is still
            // true then unless a map entry or a process reset came in between.
            routes::changeScene(*station.preload, [create] { return create(s_adFromMap); });
        },
        kLeaveDelay, "leave");
}

void MapRoot::onHome() {
    // The question and the change of scene belong to the hidden menu; build() gave it the function
    // that creates the home scene.
    if (auto menu = std::dynamic_pointer_cast<MenuLayer>(getChildByTag(kHiddenMenuTag))) menu->onHome();
}

}  // namespace

engine::ScenePtr create(bool fromHome) {
    auto scene = engine::Scene::create();
    auto root = std::make_shared<MapRoot>(fromHome);
    // The root is itself the background sprite, so the stations' corners are measured from this
    // picture's lower-left corner.
    root->setSprite(__G__iOSValue<std::string>("map/i4.png", "map/i5.png", "map/ipad.png"));
    root->setAnchorPoint({0, 0});
    root->setPosition(0, 0);
    scene->addChild(root);
    root->enableTouchDispatching(true);
    root->enableKeypadHandling(true);
    root->build();
    return scene;
}

bool adFromMap() {
    return s_adFromMap;
}

}  // namespace scene_map
