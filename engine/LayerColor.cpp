// SPDX-License-Identifier: MIT
#include "engine/LayerColor.h"

#include "engine/Director.h"

namespace engine {

// Draws a filled rectangle, sized to the visible area at construction unless the caller gives a
// size. The fill is stored as the node's own colour and opacity, so drawing takes both from the
// context, where the ancestors' values are already multiplied in.
LayerColor::LayerColor() {
    setContentSize(Director::getInstance().getVisibleSize());
    // The colour is the fill, not a tint for whatever is placed on the layer.
    setCascadeColorEnabled(false);
}

LayerColorPtr LayerColor::create(Color4B color) {
    auto layer = std::make_shared<LayerColor>();
    layer->setColor({color.r, color.g, color.b});
    layer->setOpacity(color.a);
    return layer;
}

LayerColorPtr LayerColor::create(Color4B color, float width, float height) {
    auto layer = create(color);
    layer->setContentSize({width, height});
    return layer;
}

void LayerColor::draw(DrawContext& context) {
    const Size& size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    cairo_t* cr = context.cr;
    context.applyNodeMatrix();
    cairo_set_operator(cr, context.blend);
    // Colour channels are bytes and need scaling to 0..1; the context's opacity is already a
    // fraction.
    cairo_set_source_rgba(cr, context.color.r / 255.0, context.color.g / 255.0, context.color.b / 255.0,
                          context.opacity);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, size.width, size.height);
    cairo_fill(cr);
    // The cairo context is shared with the nodes drawn next, so the blend operator is put back.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

}  // namespace engine
