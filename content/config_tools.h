// SPDX-License-Identifier: MIT
// The standard behaviours a station attaches to a tool: each one adds
// actions to the tool's began, moved and ended lists at once (earlier
// registrations run earlier) and keeps its state on the tool itself. A
// station composes a tool by calling several in the order it wants.
//
// Points and rectangles are in canvas coordinates unless said otherwise.
// Actions hold the layers they act on by weak reference: a behaviour never
// keeps a layer alive, and does nothing once its layer is gone.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Geometry.h"
#include "engine/Sprite.h"
#include "toolkit/ScratchLayer.h"
#include "toolkit/ToolLayer.h"

namespace config_tools {

using ToolAction = ToolLayer::ToolAction;

/// A brush given as an image node or as a function that makes one (a
/// station re-creates its brushes when it is entered again). The caller
/// keeps the brush alive.
class BrushSource {
public:
    BrushSource(engine::SpritePtr brush) : m_brush(std::move(brush)) {}
    BrushSource(std::function<engine::SpritePtr()> provider) : m_provider(std::move(provider)) {}
    /// The brush now (the provider is asked every time).
    engine::SpritePtr get() const { return m_provider ? m_provider() : m_brush; }

private:
    engine::SpritePtr m_brush;
    std::function<engine::SpritePtr()> m_provider;
};

/// Touching `tool1` makes `tool2` (which lies on a bench) hop once in place,
/// unless tool2's touch is disabled (it hops or flies home already).
void bounceAnotherTool(const ToolLayerPtr& tool1, const ToolLayerPtr& tool2);

/// A particle effect that emits while the tool is held. `position` is in the
/// tool's own coordinates (its local tool point when absent). Without
/// `particleLayer` the emitter is the tool's child at z-order `z` and moves and
/// turns with it; with it the emitter lives in `particleLayer` and is placed
/// at every began and moved event. Particles already out stay where they were
/// emitted and finish their life after the release.
void withParticleAnimation(const ToolLayerPtr& tool, const std::string& particlePlist,
                           std::optional<engine::Vec2> position = {}, int z = -1,
                           const engine::NodePtr& particleLayer = nullptr);

/// The tool paints (`scratchOutOrNot` false) or erases (true) `scratch` at its
/// tool point with its scribble painter. `percentageCallback` gets the layer's
/// transparency measure at the end of every stroke. `scratchOpacity` is 0.9
/// erasing and 1.0 painting when absent; painting below 1.0 blends with the
/// surface as the stroke found it. `eraseOnScratch` clears the surface under
/// the brush before every painting step. Several registrations on one tool
/// share one painter during a stroke.
void performScratch(const ToolLayerPtr& tool, const ScratchLayerPtr& scratch, bool scratchOutOrNot,
                    const BrushSource& brush, const std::function<void(float)>& percentageCallback = {},
                    std::optional<float> scratchOpacity = {}, bool eraseOnScratch = false);

/// On every move calls `insideAction` or `outsideAction` with (tool, x, y) as
/// the tested point (`detectPoint` when given, else the tool point) lies in
/// `areaRect` (edges included) or not; `touchBeganAction` and
/// `touchEndedAction` become the tool's began and ended actions.
void actionInsideArea(const ToolLayerPtr& tool, const engine::Rect& areaRect,
                      std::optional<engine::Vec2> detectPoint = {}, const ToolAction& insideAction = {},
                      const ToolAction& outsideAction = {}, ToolAction touchBeganAction = {},
                      ToolAction touchEndedAction = {});

/// `sound` loops while the tested point is inside the area and the tool's
/// `noAction` is not set; it stops when the point leaves and at the release.
void playLoopSoundInsideArea(const ToolLayerPtr& tool, const engine::Rect& areaRect,
                             std::optional<engine::Vec2> detectPoint, const std::string& sound);

/// `sound` plays once per touch when the tested point first enters the area;
/// with `playOnceGlobally`, once in the tool's whole life.
void playOneOffSoundInsideArea(const ToolLayerPtr& tool, const engine::Rect& areaRect,
                               std::optional<engine::Vec2> detectPoint, const std::string& sound,
                               bool playOnceGlobally = false);

/// `sound` starts at the pick-up (looping with `isLoop`) and stops at the release.
void playSoundOnPickup(const ToolLayerPtr& tool, const std::string& sound, bool isLoop = false);

}  // namespace config_tools
