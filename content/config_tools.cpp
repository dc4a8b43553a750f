// SPDX-License-Identifier: MIT
#include "content/config_tools.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/ParticleSystem.h"
#include "toolkit/BenchLayer.h"

namespace config_tools {

namespace {

engine::AudioEngine& audio() {
    return *engine::AudioEngine::getInstance();
}

/// Where a tool acts for an event at (x, y): its tool point (the touch before the first event).
engine::Vec2 actingPoint(const ToolLayer& tool, float x, float y) {
    return tool.toolPoint.value_or(engine::Vec2{x, y});
}

void toggleShadow(ToolLayer& tool, bool visible) {
    if (auto bench = tool.benchParent.lock()) bench->toggleToolShadow(tool, visible);
}

}  // namespace

// --- Bounce ---

void bounceAnotherTool(const ToolLayerPtr& tool1, const ToolLayerPtr& tool2) {
    if (!tool1 || !tool2) return;
    std::weak_ptr<ToolLayer> other = tool2;
    tool1->addTouchBeganAction([other](ToolLayer*, float, float) {
        ToolLayerPtr hop = other.lock();
        // The hop's first step clears this same flag, so touching tool1 again during the half
        // second starts no second hop on top of the first.
        if (!hop || !hop->isTouchEnabled) return;
        ToolLayer* raw = hop.get();  // the sequence belongs to the hopping tool
        hop->runAction(engine::Sequence::create({
            engine::CallFunc::create([raw] {
                // Touch and shadow are both given back only by the last step, so the sequence has
                // to run to its end; stopped midway, it would leave the tool untouchable and
                // without its shadow.
                raw->isTouchEnabled = false;
                toggleShadow(*raw, false);
            }),
            engine::JumpBy::create(0.5f, {0, 0}, 30, 1),
            engine::CallFunc::create([raw] {
                raw->isTouchEnabled = true;
                toggleShadow(*raw, true);
            }),
        }));
    });
}

// --- Particles ---

void withParticleAnimation(const ToolLayerPtr& tool, const std::string& particlePlist,
                           std::optional<engine::Vec2> position, int z,
                           const engine::NodePtr& particleLayer) {
    if (!tool) return;
    auto emitter = engine::ParticleSystem::create(particlePlist);
    if (!emitter) return;
    emitter->setPositionType(engine::ParticleSystem::PositionType::Free);
    // Nothing may be emitted before the first touch; the began action starts the emitter with
    // resetSystem().
    emitter->stopSystem();
    const engine::Vec2 at = position.value_or(tool->toolPointLocal);
    // The emitter belongs to the tool or to the particle layer; the actions only look at it.
    std::weak_ptr<engine::ParticleSystem> weakEmitter = emitter;
    std::weak_ptr<engine::Node> weakLayer = particleLayer;
    // Kept as a flag because a weak pointer that locks to null later could not tell a layer that
    // has died from one that was never given.
    const bool inLayer = particleLayer != nullptr;
    if (inLayer) {
        particleLayer->addChild(emitter, z);
    } else {
        emitter->setPosition(at);
        tool->addChild(emitter, z);
    }
    // The point is fixed on the tool, not in the layer, so it goes from tool to world to layer
    // coordinates anew at each event and follows the tool as it moves or turns.
    auto place = [weakEmitter, weakLayer, at](ToolLayer* t) {
        auto e = weakEmitter.lock();
        auto layer = weakLayer.lock();
        if (e && layer) e->setPosition(layer->convertToNodeSpace(t->convertToWorldSpace(at)));
    };
    tool->addTouchBeganAction([weakEmitter, place, inLayer](ToolLayer* t, float, float) {
        // The emitter is placed before it is restarted, so that the first particles of a touch
        // don't appear where the last touch ended.
        if (inLayer) place(t);
        if (auto e = weakEmitter.lock()) e->resetSystem();
    });
    if (inLayer) tool->addTouchMovedAction([place](ToolLayer* t, float, float) { place(t); });
    tool->addTouchEndedAction([weakEmitter](ToolLayer*, float, float) {
        if (auto e = weakEmitter.lock()) e->stopSystem();
    });
}

// --- Scratching ---

void performScratch(const ToolLayerPtr& tool, const ScratchLayerPtr& scratch, bool scratchOutOrNot,
                    const BrushSource& brush, const std::function<void(float)>& percentageCallback,
                    std::optional<float> scratchOpacity, bool eraseOnScratch) {
    if (!tool) return;
    const ScribbleBrushType type = scratchOutOrNot ? eScribbleBrushTypeEaser : eScribbleBrushTypeBrush;
    const float opacity = scratchOpacity.value_or(scratchOutOrNot ? 0.9f : 1.0f);
    // Only painting below full opacity needs the saved surface: painting at 0.5 blends, while
    // painting at 1.0 and erasing at any opacity do not.
    const bool blend = !scratchOutOrNot && opacity < 1.0f;
    std::weak_ptr<ScratchLayer> layer = scratch;

    tool->addTouchBeganAction([layer, brush, blend](ToolLayer* t, float, float) {
        engine::SpritePtr b = brush.get();
        // The first registration to run in a stroke makes the painter and later ones find it in
        // place, so its brush is the one in use for the whole stroke. Without a brush there is no
        // painter, and the moves then do nothing.
        if (!t->scribblePainter && b) t->scribblePainter = Scribble::create(b);
        auto s = layer.lock();
        // The copy has to be taken here, before the first move paints anything, to hold the
        // surface as it was when the stroke began.
        if (blend && t->scribblePainter && s && s->renderTexture)
            t->scribblePainter->saveCanvasTexture(*s->renderTexture);
    });
    tool->addTouchMovedAction([layer, type, opacity, blend, eraseOnScratch](ToolLayer* t, float x, float y) {
        const ScribblePtr& painter = t->scribblePainter;
        auto s = layer.lock();
        if (!painter || !painter->getBrush() || !s || !s->renderTexture) return;
        const engine::Vec2 at = actingPoint(*t, x, y);
        // The clearing pass uses the same painter and brush as the painting pass and comes first;
        // the other way round it would wipe out the paint just laid down.
        if (eraseOnScratch) {
            painter->getBrush()->setOpacity(0);
            painter->setBrushType(eScribbleBrushTypeEaser, blend);
            painter->paint(s->scratchSprite, *s->renderTexture, at);
        }
        // Opacity and brush type are set again on every move, because the clearing pass above or
        // another registration sharing the painter may have changed them. An opacity of 0.5 gives
        // 127.5, rounded to 128.
        painter->getBrush()->setOpacity(
            static_cast<uint8_t>(std::lround(255.0f * std::clamp(opacity, 0.0f, 1.0f))));
        painter->setBrushType(type, blend);
        painter->paint(s->scratchSprite, *s->renderTexture, at);
    });
    tool->addTouchEndedAction([layer, percentageCallback](ToolLayer* t, float, float) {
        // Dropping the painter makes the next touch ask the brush source again, so a re-created
        // brush is picked up. With several registrations the first one drops it and the others
        // reset an empty pointer, which does no harm.
        t->scribblePainter.reset();
        // A layer that is gone has nothing to measure.
        auto s = layer.lock();
        if (percentageCallback && s) percentageCallback(s->getPercentageTransparent(0.1f));
    });
}

// --- Areas ---

void actionInsideArea(const ToolLayerPtr& tool, const engine::Rect& areaRect,
                      std::optional<engine::Vec2> detectPoint, const ToolAction& insideAction,
                      const ToolAction& outsideAction, ToolAction touchBeganAction,
                      ToolAction touchEndedAction) {
    if (!tool) return;
    // The area is tested on moves alone: a touch that begins inside it calls neither action until
    // the tool first moves.
    tool->addTouchMovedAction(
        [areaRect, detectPoint, insideAction, outsideAction](ToolLayer* t, float x, float y) {
            const engine::Vec2 tested = detectPoint.value_or(actingPoint(*t, x, y));
            // One of the two is called on every move, not just when the edge is crossed, so an
            // action meant to happen once needs a flag of its own, as the two sound behaviours
            // below have.
            const ToolAction& action = areaRect.containsPoint(tested) ? insideAction : outsideAction;
            if (action) action(t, x, y);
        });
    if (touchBeganAction) tool->addTouchBeganAction(std::move(touchBeganAction));
    if (touchEndedAction) tool->addTouchEndedAction(std::move(touchEndedAction));
}

namespace {

/// Stops the area's loop and forgets its handle (a stale handle is never stopped twice).
void stopLoop(ToolLayer& t) {
    t.playingSoundInside = false;
    if (t.loopSoundHandle) audio().stopEffect(*t.loopSoundHandle);
    t.loopSoundHandle.reset();
}

}  // namespace

// The flag and the loop's handle live on the tool, one of each, so a tool can carry one looping
// area: with two apart from each other, being outside the second would stop the loop of the first.
void playLoopSoundInsideArea(const ToolLayerPtr& tool, const engine::Rect& areaRect,
                             std::optional<engine::Vec2> detectPoint, const std::string& sound) {
    actionInsideArea(
        tool, areaRect, detectPoint,
        [sound](ToolLayer* t, float, float) {
            if (t->playingSoundInside || t->noAction) return;
            t->playingSoundInside = true;
            // A touch that never got its release leaves its handle behind, since the began action
            // clears the flag alone. That old loop is stopped here, before its handle is
            // overwritten and can no longer be reached.
            if (t->loopSoundHandle) audio().stopEffect(*t->loopSoundHandle);
            t->loopSoundHandle = audio().playEffect(sound, true);
        },
        [](ToolLayer* t, float, float) {
            if (t->playingSoundInside) stopLoop(*t);
        },
        [](ToolLayer* t, float, float) { t->playingSoundInside = false; },
        [](ToolLayer* t, float, float) {
            if (t->playingSoundInside) stopLoop(*t);
        });
}

void playOneOffSoundInsideArea(const ToolLayerPtr& tool, const engine::Rect& areaRect,
                               std::optional<engine::Vec2> detectPoint, const std::string& sound,
                               bool playOnceGlobally) {
    // Leaving the area has no action, so coming back within the same touch stays silent; the began
    // and ended actions clear the per-touch flag, and the next touch can play again.
    actionInsideArea(
        tool, areaRect, detectPoint,
        [sound, playOnceGlobally](ToolLayer* t, float, float) {
            if (playOnceGlobally && t->oneOffSoundPlayedGlobally) return;
            if (t->oneOffSoundPlayed) return;
            t->oneOffSoundPlayed = true;
            // Set whatever playOnceGlobally says and not cleared here, so a registration with
            // playOnceGlobally also stays silent once another one on the same tool has played.
            t->oneOffSoundPlayedGlobally = true;
            audio().playEffect(sound);
        },
        {}, [](ToolLayer* t, float, float) { t->oneOffSoundPlayed = false; },
        [](ToolLayer* t, float, float) { t->oneOffSoundPlayed = false; });
}

// --- Sound while held ---

void playSoundOnPickup(const ToolLayerPtr& tool, const std::string& sound, bool isLoop) {
    if (!tool) return;
    tool->addTouchBeganAction([sound, isLoop](ToolLayer* t, float, float) {
        // A handle still held (a release that never came) is stopped before it is replaced.
        if (t->soundOnPickupHandle) audio().stopEffect(*t->soundOnPickupHandle);
        // The handle is kept for a sound that does not loop as well, so the release cuts it off if
        // it is still playing.
        t->soundOnPickupHandle = audio().playEffect(sound, isLoop);
    });
    tool->addTouchEndedAction([](ToolLayer* t, float, float) {
        if (!t->soundOnPickupHandle) return;
        audio().stopEffect(*t->soundOnPickupHandle);
        t->soundOnPickupHandle.reset();
    });
}

}  // namespace config_tools
