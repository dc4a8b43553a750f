// SPDX-License-Identifier: MIT
#include "toolkit/ScratchLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

// Lets strokes erase a picture or bring it out by drawing into an offscreen surface that is the
// layer's child, while the scratch image itself serves as a source for drawing. setupScratch makes
// and centres the surface, resetBrush measures the brush for the mode, and both must have run
// before a stamp can draw; reset then fills or empties the surface. A touch that begins or moves
// stores its point in scratchPoint, and stamp converts that point to surface coordinates and draws
// there. Sprites borrowed for a drawing get their old position back afterwards.
ScratchLayerPtr ScratchLayer::create() {
    return std::make_shared<ScratchLayer>();
}

ScratchLayer::ScratchLayer() {
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({0, 0});
}

ScratchLayer::~ScratchLayer() = default;

// --- Setting up ---

void ScratchLayer::setupScratch(bool doSetBrushSprite) {
    // The image is not drawn here, so a scratch-out layer still needs reset() to have it on the
    // surface.
    if (!scratchSprite) return;
    const engine::Size size = scratchSprite->getContentSize();
    setContentSize(size);
    if (!renderTexture) {
        renderTexture = EnhancedRenderTexture::create(static_cast<int>(std::lround(size.width)),
                                                      static_cast<int>(std::lround(size.height)));
        addChild(renderTexture);
    }
    // A later image of another size keeps the surface; it stays centred in the layer.
    renderTexture->setPosition(size.width / 2, size.height / 2);
    if (doSetBrushSprite) resetBrush(brushSprite);
}

// brushSize and brushTexture follow the mode and the brush's scale at the time of this call, so
// set both first and call again after changing either. An 80 wide brush at scale 0.5 gives a
// brushSize of 40; a width of 40.2 gets a texture of 41 pixels, so the edge is not cut off.
void ScratchLayer::resetBrush(const engine::SpritePtr& brush) {
    brushSprite = brush;
    brushTexture.reset();
    if (!brush) {
        brushSize = {};
        return;
    }
    brushSize = {brush->getContentSize().width * brush->getScaleX(),
                 brush->getContentSize().height * brush->getScaleY()};
    if (!scratchOut && brushSize.width >= 1 && brushSize.height >= 1)
        brushTexture = engine::RenderTexture::create(static_cast<int>(std::ceil(brushSize.width)),
                                                     static_cast<int>(std::ceil(brushSize.height)));
}

engine::Vec2 ScratchLayer::scratchImageOrigin() const {
    if (!renderTexture || !scratchSprite) return {};
    const engine::Size& surface = renderTexture->getContentSize();
    const engine::Size& image = scratchSprite->getContentSize();
    return {std::round((surface.width - image.width) / 2), std::round((surface.height - image.height) / 2)};
}

void ScratchLayer::reset() {
    if (!renderTexture) return;
    renderTexture->clear({0, 0, 0, 0});
    if (!scratchOut || !scratchSprite) return;
    // The sprite is the caller's: it is placed for the drawing and put back.
    const engine::Vec2 saved = scratchSprite->getPosition();
    const engine::Vec2 origin = scratchImageOrigin();
    const engine::Vec2 anchor = scratchSprite->getAnchorPointInPoints();
    // Puts the sprite's bottom-left corner on the origin whatever its anchor: with origin 20, an
    // anchor 30 points in and scale 1, the position is 50 and the left edge lies at 20.
    scratchSprite->setPosition(origin.x + anchor.x * scratchSprite->getScaleX(),
                               origin.y + anchor.y * scratchSprite->getScaleY());
    renderTexture->drawNode(*scratchSprite);
    scratchSprite->setPosition(saved);
}

// --- Stamping ---

engine::Vec2 ScratchLayer::toLayer(float x, float y) const {
    return convertToNodeSpace({x, y});
}

// Undoes the centring of the surface in the layer. With a surface 100 wide in a layer 60 wide, the
// surface stands at 30, so layer x 0 becomes 0 - 30 + 50 = 20, which is also the x that
// scratchImageOrigin gives for a 60 wide image.
engine::Vec2 ScratchLayer::toSurface(engine::Vec2 layerPoint) const {
    const engine::Size& size = renderTexture->getContentSize();
    const engine::Vec2& at = renderTexture->getPosition();
    return {layerPoint.x - at.x + size.width / 2, layerPoint.y - at.y + size.height / 2};
}

engine::Rect ScratchLayer::brushBox(engine::Vec2 p) const {
    return {p.x - brushSize.width / 2, p.y - brushSize.height / 2, brushSize.width, brushSize.height};
}

void ScratchLayer::stamp() {
    if (!renderTexture || !brushSprite || !scratchPoint) return;
    if (brushSize.width < 1 || brushSize.height < 1) return;
    // Whole pixels keep the stamp crisp and on pixman's copying path.
    engine::Vec2 p = toSurface(*scratchPoint);
    p = {std::round(p.x), std::round(p.y)};

    if (scratchOut) {
        const engine::Vec2 saved = brushSprite->getPosition();
        brushSprite->setPosition(p);
        // The bounding box is read after the move, so it bounds the erasing at the stamp's place
        // and not at the sprite's old one.
        renderTexture->drawNode(*brushSprite, engine::BlendMode::Erase, brushSprite->getBoundingBox());
        brushSprite->setPosition(saved);
        return;
    }
    if (!brushTexture || !scratchSprite || !scratchSprite->getImage()) return;

    // The piece of the scratch image under the brush, in image coordinates
    // (y up); beyond the image's edge there is nothing to reveal.
    const engine::Size box{static_cast<float>(brushTexture->getPixelWidth()),
                           static_cast<float>(brushTexture->getPixelHeight())};
    const engine::Vec2 origin = scratchImageOrigin();
    const engine::Vec2 low{p.x - origin.x - std::floor(box.width / 2),
                           p.y - origin.y - std::floor(box.height / 2)};
    const engine::ImagePtr& image = scratchSprite->getImage();
    const float iw = static_cast<float>(image->getWidth()), ih = static_cast<float>(image->getHeight());
    // Cuts the brush box to the image. For a 40 by 40 box at p (10, 50) on a 200 by 200 image with
    // origin 0, low is (-10, 30), x runs from 0 to 30 and y from 30 to 70, and inBrush becomes
    // (10, 0, 30, 40).
    const float x0 = std::max(0.0f, low.x), x1 = std::min(iw, low.x + box.width);
    const float y0 = std::max(0.0f, low.y), y1 = std::min(ih, low.y + box.height);
    if (x1 <= x0 || y1 <= y0) return;
    const engine::Rect inBrush{x0 - low.x, y0 - low.y, x1 - x0, y1 - y0};

    // The brush's alpha, only where the image lies, then the image kept where the brush has alpha.
    brushTexture->clear({0, 0, 0, 0});
    const engine::Vec2 saved = brushSprite->getPosition();
    brushSprite->setPosition(box.width / 2, box.height / 2);
    // Both drawings share the box inBrush: brush pixels outside it would not be reached by the
    // mask and would end up on the surface in the brush's own colour.
    brushTexture->drawNode(*brushSprite, engine::BlendMode::Normal, inBrush);
    brushSprite->setPosition(saved);
    auto piece = engine::Sprite::create();
    // The texture rectangle counts y from the image's top, hence the flip: with a height of 200
    // and y1 at 70 it starts at 130.
    piece->setTextureRect(image, {x0, ih - y1, x1 - x0, y1 - y0});
    piece->setAnchorPoint({0, 0});
    piece->setPosition(inBrush.origin);
    brushTexture->drawNode(*piece, engine::BlendMode::Mask, inBrush);

    // Adding half the box to its low corner gives the centre. A 41 pixel box at p 50 has its low
    // edge at 30 and its centre at 50.5, so its edges stay on whole pixels.
    brushTexture->setPosition(low.x + origin.x + box.width / 2, low.y + origin.y + box.height / 2);
    renderTexture->drawNode(*brushTexture, engine::BlendMode::Normal, brushTexture->getBoundingBox());
}

float ScratchLayer::getPercentageTransparent(float transparentAlpha) const {
    return renderTexture ? renderTexture->getPercentageTransparent(transparentAlpha) : 1.0f;
}

// --- Touch: one stamp per event, not joined ---

bool ScratchLayer::onTouchBegan(float x, float y) {
    if (auto r = runReplacement(&Replacements::onTouchBegan, x, y)) return *r;
    // stamp() takes its place from scratchPoint, so the point must be stored first.
    scratchPoint = toLayer(x, y);
    stamp();
    return Layer::onTouchBegan(x, y);
}

void ScratchLayer::onTouchMoved(float x, float y) {
    if (runReplacement(&Replacements::onTouchMoved, x, y)) return;
    scratchPoint = toLayer(x, y);
    stamp();
    Layer::onTouchMoved(x, y);
}

void ScratchLayer::onTouchEnded(float x, float y) {
    if (runReplacement(&Replacements::onTouchEnded, x, y)) return;
    Layer::onTouchEnded(x, y);
}

// --- Entering and leaving ---

void ScratchLayer::onEnter() {
    if (runReplacement(&Replacements::onEnter)) return;
    engine::logMessage("register scratch tick callback for layer tag %d", getTag());
    Layer::onEnter();
}

void ScratchLayer::onExit() {
    if (runReplacement(&Replacements::onExit)) return;
    engine::logMessage("unregister scratch tick callback for layer tag %d", getTag());
    // Without this texture a scratch-in stamp returns early, so a layer that enters again needs
    // resetBrush before it can reveal anything.
    brushTexture.reset();
    Layer::onExit();
}
