// The stand-in screen: backdrop, title, note and the scene menu.
#include "scenes/scene_standin.h"

#include "content/config_menu.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "env/common.h"
#include "scenes/scene_home.h"
#include "services/AdsPopupManager.h"

namespace scene_standin {

namespace {

constexpr float kInterstitialDelay = 2.0f;

class StandInRoot : public Layer {
public:
    explicit StandInRoot(bool fromMap) : m_fromMap(fromMap) {}
    std::string describe() const override { return "StandInRoot"; }

    void build(const std::string& title);
    void onEnter() override;

private:
    bool m_fromMap;
};

void StandInRoot::build(const std::string& title) {
    const engine::Size visible = __G__visibleSize;
    // Two warning bands on a pale backdrop: nobody takes this for a finished room.
    addChild(engine::LayerColor::create({250, 244, 225, 255}, visible.width, visible.height), -2);
    for (int i = 0; i < 2; ++i) {
        auto band = engine::LayerColor::create({240, 190, 40, 255}, visible.width, 24);
        // The 64 is the 40 margin plus the band's own height of 24, so both bands keep the same
        // distance from the canvas edges: on a canvas 1000 high they cover 40 to 64 and 936 to
        // 960.
        band->setPosition(
            0, i == 0 ? __G__canvasOrigin.y + 40 : __G__canvasOrigin.y + __G__canvasSize.height - 64);
        addChild(band, -1);
    }

    auto label = engine::Label::create(title, "DejaVu Sans Bold", __G__iOSValue2(60.0f, 68.0f));
    label->setColor({150, 60, 120});
    label->setPosition(__G__canvasCenter.x, __G__canvasCenter.y + 80);
    addChild(label, 1, kTitleTag);
    auto note = engine::Label::create("stand-in: this room is still being built", "DejaVu Sans", 28.0f);
    note->setColor({120, 100, 90});
    note->setPosition(__G__canvasCenter.x, __G__canvasCenter.y - 10);
    addChild(note, 1);

    // A scene menu: its map button leads back through the loading scene to
    // the map, its home button asks first.
    MenuLayerPtr menu = config_menu::createCharactersMenu(
        [](MenuLayer& m) { m.homeSceneCreateFunc = [] { return scene_home::create(); }; });
    // Z-order 1000 keeps the menu above the labels at 1 and the bands at -1.
    addChild(menu, 1000, kMenuTag);
    menu->setTouchPriority(20);
    addToTouchResponders(menu);
}

void StandInRoot::onEnter() {
    // When runReplacement returns true, everything below is skipped, including Layer::onEnter, the
    // banner hiding and the interstitial timer.
    if (runReplacement(&Replacements::onEnter)) return;
    Layer::onEnter();
    AdsPopupManager::sharedManager()->hideBannerAd();
    // The callback captures nothing and asks for the shared manager only when it fires, so a
    // manager installed during the delay receives the call.
    if (m_fromMap)
        scheduleOnce([](float) { AdsPopupManager::sharedManager()->showInterstitial(); }, kInterstitialDelay,
                     "interstitial");
}

}  // namespace

engine::ScenePtr create(const std::string& title, bool fromMap) {
    auto scene = engine::Scene::create();
    auto root = std::make_shared<StandInRoot>(fromMap);
    root->setName("stand-in " + title);
    // Keep the root as the scene's only child: DesktopAdsPopupManager::runningRoot returns nullptr
    // for any other count, and no banner could then be shown.
    scene->addChild(root);
    root->enableTouchDispatching(true);
    root->enableKeypadHandling(true);
    // Called after make_shared has finished, because no shared_ptr owns the layer while its
    // constructor runs.
    root->build(title);
    return scene;
}

}  // namespace scene_standin
