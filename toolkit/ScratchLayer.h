// SPDX-License-Identifier: MIT
// ScratchLayer: the paintable skin of the salon. It shows its scratch image
// through a drawing surface that brush strokes change: in scratch-out mode a
// reset shows the whole image and strokes erase it (dirt, acne, stray hairs);
// in scratch-in mode a reset shows nothing and strokes reveal the image where
// they pass (foam, cream, make-up). The surface can say how much of it is
// transparent. Positioned by its centre.
//
// Every stamp is drawn into the surface in the touch step or painter call
// that causes it, inside the brush's own box; nothing is drawn per frame.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Geometry.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "services/EnhancedRenderTexture.h"
#include "toolkit/Layer.h"

class ScratchLayer;
using ScratchLayerPtr = std::shared_ptr<ScratchLayer>;

class ScratchLayer : public Layer {
public:
    /// An empty layer in scratch-out mode.
    static ScratchLayerPtr create();
    ScratchLayer();
    ~ScratchLayer() override;

    // --- Members and their defaults ---
    /// True: strokes erase the shown image; false: strokes reveal the hidden image.
    bool scratchOut = true;
    /// The scratch image; the layer's size follows it. Held by shared reference,
    /// so a layer that outlives its scene keeps drawing.
    engine::SpritePtr scratchSprite;
    /// The brush of the layer's own stamping (held by shared reference).
    engine::SpritePtr brushSprite;
    /// The drawing surface, made by the first setupScratch with an image.
    EnhancedRenderTexturePtr renderTexture;
    /// The brush image's size times the brush's scale (set by resetBrush).
    engine::Size brushSize;
    /// Scratch-in mode: the brush-sized surface a stamp is composed in (set by resetBrush).
    engine::RenderTexturePtr brushTexture;
    /// Where the next stamp of the layer's own stamping goes (layer coordinates).
    std::optional<engine::Vec2> scratchPoint;

    // --- Operations ---
    /// Sizes the layer to the scratch image, makes the surface on the first
    /// call (later calls keep it and centre it again) and, with
    /// `doSetBrushSprite`, prepares `brushSprite`. Without a scratch image it does nothing.
    virtual void setupScratch(bool doSetBrushSprite = false);
    /// Makes `brush` the layer's brush and prepares it for the mode.
    virtual void resetBrush(const engine::SpritePtr& brush);
    /// Scratch-out: the surface shows the whole image; scratch-in: it shows nothing.
    virtual void reset();
    /// One stamp of the layer's brush at `scratchPoint`; nothing without a
    /// brush, a point, a surface or (scratch-in) a brush texture.
    void stamp();
    /// The fraction (0.0 to 1.0) of the surface's pixels whose alpha is at most
    /// `transparentAlpha`; 1.0 without a surface. Reads the whole surface: once per stroke.
    float getPercentageTransparent(float transparentAlpha = 0.1f) const;

    /// Where the scratch image lies on the surface: its bottom-left in surface coordinates.
    engine::Vec2 scratchImageOrigin() const;

    bool onTouchBegan(float x, float y) override;
    void onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;
    void onEnter() override;
    void onExit() override;

    std::string describe() const override { return "ScratchLayer"; }

private:
    /// The world point in layer coordinates.
    engine::Vec2 toLayer(float x, float y) const;
    /// The brush's box centred at `p` in surface coordinates.
    engine::Rect brushBox(engine::Vec2 p) const;
    /// The layer's point in surface coordinates.
    engine::Vec2 toSurface(engine::Vec2 layerPoint) const;
};
