// SPDX-License-Identifier: MIT
// A solid rectangle of its content size in its colour and opacity. Its
// opacity cascades to its children; its colour does not (it is the fill).
#pragma once

#include "engine/Node.h"

namespace engine {

class LayerColor;
using LayerColorPtr = std::shared_ptr<LayerColor>;

class LayerColor : public Node {
public:
    /// Colour and opacity from `color` (alpha = opacity); size = the visible size.
    static LayerColorPtr create(Color4B color);
    static LayerColorPtr create(Color4B color, float width, float height);
    LayerColor();
    void draw(DrawContext& context) override;
    std::string describe() const override { return "LayerColor"; }
};

}  // namespace engine
