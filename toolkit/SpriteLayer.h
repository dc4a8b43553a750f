// SPDX-License-Identifier: MIT
// SpriteLayer: a Layer that shows one image (a child with tag 10086) and can
// be dragged with the finger within bounds and sent back to its place when
// the finger lifts. Unlike a plain Layer it is positioned by its centre.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Geometry.h"
#include "toolkit/ImageSource.h"
#include "toolkit/Layer.h"

class SpriteLayer;
using SpriteLayerPtr = std::shared_ptr<SpriteLayer>;

class SpriteLayer : public Layer {
public:
    /// The tag of the image child; no other child may use it.
    static constexpr int IMAGE_TAG = 10086;

    /// Content size stays the visible size.
    static SpriteLayerPtr create();
    /// With its image (a sprite, a layer or an image file name).
    static SpriteLayerPtr create(const ImageSource& image);
    /// With a content size.
    static SpriteLayerPtr create(float width, float height);
    SpriteLayer();

    // --- Members and their defaults ---
    /// The first image sets the content size.
    bool autosize = true;
    /// The layer follows the finger.
    bool moveOnTouch = false;
    /// At the press the layer jumps so that the finger is at its centre plus
    /// moveOnTouchCenterOffset scaled with the layer.
    bool moveOnTouchAutoCenter = false;
    /// Unscaled offset of the finger from the centre when auto-centring.
    engine::Vec2 moveOnTouchCenterOffset;
    /// World box that the dragged layer's unscaled content stays inside.
    std::optional<engine::Rect> moveBounds;
    /// When the finger lifts, move back to where the layer was at the press.
    bool restoreOnTouchEnded = false;
    /// Position at the press, for the move back.
    std::optional<engine::Vec2> originalPosition;
    /// Finger minus position at the press (parent coordinates), without auto-centring.
    std::optional<engine::Vec2> touchOffset;
    /// A scroll layer may lift this item out of its container although it
    /// does not follow the finger itself (the in-game sidebar's items).
    bool canMove = false;

    // --- Operations ---
    /// Shows `image`; a replaced image's place and the content size are kept.
    virtual void setSprite(const ImageSource& image);
    /// The image child, or nullptr.
    virtual engine::NodePtr getSprite();
    bool onTouchBegan(float x, float y) override;
    void onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;

    std::string describe() const override { return "SpriteLayer"; }

protected:
    void setLayoutImage(const engine::NodePtr& image) override;
    /// Places `image` so that the centre of its box is at the centre of the content.
    void centreImage(engine::Node& image) const;

private:
    /// The world point (x, y) in the parent's coordinates.
    engine::Vec2 toParent(float x, float y) const;
    /// Where the centre goes for the finger at `p` (parent coordinates), before bounds.
    engine::Vec2 dragCentre(engine::Vec2 p) const;
};
