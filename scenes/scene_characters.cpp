// SPDX-License-Identifier: MIT
// The character choice scene: the revolver, the opening turn and the choice.
#include "scenes/scene_characters.h"

#include "content/config_charactersrevolver.h"
#include "engine/AudioEngine.h"
#include "engine/Log.h"
#include "env/common.h"
#include "env/config_preload.h"
#include "env/makeover_state.h"
#include "env/routes.h"
#include "scenes/StationEntry.h"
#include "scenes/scene_dress_ladybro.h"
#include "services/AdsPopupManager.h"

namespace scene_characters {

namespace {

// Path handed to the audio engine in onEnter, where whatever music was playing is stopped first.
constexpr const char* kMusic = "sfx/bgs/2.mp3";

using config_charactersrevolver::CharactersRevolver;

// Root layer of the choice. build hangs the revolver under it, onEnter sets the music and ads, the
// end of the transition starts the opening turn, and the revolver's callback leads to
// onCharacterChosen, which leaves the scene.
class CharactersRoot : public Layer {
public:
    explicit CharactersRoot(bool fromMap) : m_fromMap(fromMap) {}
    std::string describe() const override { return "CharactersRoot"; }

    void build();

    // --- Node events ---
    void onEnter() override;
    void onEnterTransitionFinish() override;

    // --- The scene's operations ---
    /// The revolver's choice of man `n`: his number recorded, on to his dress-up.
    void onCharacterChosen(int n);

private:
    // Looks the child up by tag on each call. Gives null before build has run or if the tagged
    // child is of another type, so callers test the result.
    CharactersRevolver* revolver() const {
        return dynamic_cast<CharactersRevolver*>(getChildByTag(kRevolverTag).get());
    }

    bool m_fromMap;
};

void CharactersRoot::build() {
    // The callback holds a plain pointer to this root, so the revolver does not keep its own
    // parent alive.
    auto revolver =
        config_charactersrevolver::createCharactersRevolver([this](int n) { onCharacterChosen(n); });
    revolver->setPosition(__G__canvasCenter);
    addChild(revolver, 10, kRevolverTag);
    addToTouchResponders(revolver);
    const engine::Size& size = revolver->getContentSize();
    engine::logMessage("characters revolver: %.0f x %.0f", size.width, size.height);
}

void CharactersRoot::onEnter() {
    // A replacement that has run stands in for the whole method, the base class's call included.
    if (runReplacement(&Replacements::onEnter)) return;
    Layer::onEnter();
    AdsPopupManager::sharedManager()->hideBannerAd();
    scheduleInterstitialFromMap(*this, m_fromMap);
    auto audio = engine::AudioEngine::getInstance();
    audio->stopBackgroundMusic();
    audio->playBackgroundMusic(kMusic, true);
}

void CharactersRoot::onEnterTransitionFinish() {
    if (runReplacement(&Replacements::onEnterTransitionFinish)) return;
    Layer::onEnterTransitionFinish();
    // Started here and not in onEnter, so that the entering transition does not hide part of the
    // turn.
    if (CharactersRevolver* r = revolver()) r->revolve360(kOpeningTurn);
}

void CharactersRoot::onCharacterChosen(int n) {
    engine::logMessage("character %d chosen", n);
    // Another man starts in fresh clothes; the same man keeps his.
    if (__G__ManId != n) __G__resetManDressNum();
    // Must follow the comparison above, which needs the old number: with 2 stored, choosing 3
    // resets the clothes and choosing 2 does not.
    __G__ManId = n;
    // A refused leave keeps the player here, with the new number and any reset already in force.
    if (!Layer::requestLeave(this)) return;
    // The lambda captures nothing, so it can still be called after this root is gone.
    routes::changeScene(config_preload::ladybro, [] { return scene_dress_ladybro::create(); });
}

}  // namespace

engine::ScenePtr create(bool fromMap) {
    auto scene = engine::Scene::create();
    auto root = std::make_shared<CharactersRoot>(fromMap);
    scene->addChild(root);
    root->enableTouchDispatching(true);
    root->enableKeypadHandling(true);
    root->build();
    return scene;
}

}  // namespace scene_characters
