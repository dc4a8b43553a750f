// SPDX-License-Identifier: MIT
#include "toolkit/SpriteLayer.h"

#include <typeinfo>

#include "engine/Actions.h"

// Shows one image as a tagged child and moves the layer with the finger. A press records the
// drag's starting data, each move turns the finger's world point into parent coordinates and
// places the layer from it, and the release may start a move back. The three touch methods share
// originalPosition and touchOffset, so a press has to come before its moves and release.
SpriteLayerPtr SpriteLayer::create() {
    return std::make_shared<SpriteLayer>();
}

SpriteLayerPtr SpriteLayer::create(const ImageSource& image) {
    auto layer = create();
    layer->setSprite(image);
    return layer;
}

SpriteLayerPtr SpriteLayer::create(float width, float height) {
    auto layer = create();
    layer->setContentSize({width, height});
    return layer;
}

SpriteLayer::SpriteLayer() {
    setAnchorPoint({0.5f, 0.5f});
}

// --- The image ---

void SpriteLayer::centreImage(engine::Node& image) const {
    const engine::Size& box = image.getContentSize();
    const engine::Vec2& anchor = image.getAnchorPoint();
    const engine::Size& size = getContentSize();
    // The anchor term cancels the image's own anchor: an image 40 wide with anchor 0, in content
    // 100 wide, goes to x = 50 - 20 = 30 and covers 30 to 70.
    image.setPosition(size.width / 2 + (anchor.x - 0.5f) * box.width,
                      size.height / 2 + (anchor.y - 0.5f) * box.height);
}

void SpriteLayer::setSprite(const ImageSource& source) {
    engine::NodePtr old = getSprite();
    engine::Vec2 oldPosition;
    if (old) {
        oldPosition = old->getPosition();
        removeChild(old);
    }
    engine::NodePtr image = source.makeNode();
    if (!image) return;
    if (old) {
        image->setPosition(oldPosition);  // the content size stays, whatever the new image's size
    } else {
        // Must come before centreImage, which reads the content size.
        if (autosize) setContentSize(image->getContentSize());
        centreImage(*image);
    }
    addChild(image, 0, IMAGE_TAG);
}

engine::NodePtr SpriteLayer::getSprite() {
    return getChildByTag(IMAGE_TAG);
}

void SpriteLayer::setLayoutImage(const engine::NodePtr& image) {
    // Only an exact SpriteLayer takes the layout image; a subclass that wants it has to override
    // this method.
    if (typeid(*this) == typeid(SpriteLayer)) setSprite(image);
}

// --- Dragging ---

engine::Vec2 SpriteLayer::toParent(float x, float y) const {
    const engine::Node* parent = getParent();
    return parent ? parent->convertToNodeSpace({x, y}) : engine::Vec2{x, y};
}

engine::Vec2 SpriteLayer::dragCentre(engine::Vec2 p) const {
    if (moveOnTouchAutoCenter)
        return p -
               engine::Vec2{moveOnTouchCenterOffset.x * getScaleX(), moveOnTouchCenterOffset.y * getScaleY()};
    return p - touchOffset.value_or(engine::Vec2{});
}

bool SpriteLayer::onTouchBegan(float x, float y) {
    if (auto r = runReplacement(&Replacements::onTouchBegan, x, y)) return *r;
    if (moveOnTouch) {
        if (restoreOnTouchEnded) originalPosition = getPosition();
        engine::Vec2 p = toParent(x, y);
        // Auto-centring moves the layer at the press; otherwise it stays put and the grip is kept.
        // Pressed at 110 with the layer at 100, the offset is 10, so a finger at 150 later puts
        // the layer at 140.
        if (moveOnTouchAutoCenter)
            setPosition(dragCentre(p));
        else
            touchOffset = p - getPosition();
    }
    return Layer::onTouchBegan(x, y);
}

void SpriteLayer::onTouchMoved(float x, float y) {
    if (runReplacement(&Replacements::onTouchMoved, x, y)) return;
    if (moveOnTouch) {
        engine::Vec2 centre = dragCentre(toParent(x, y));
        if (moveBounds) {
            // The unscaled content stays inside the box, one axis at a time.
            engine::Vec2 low = toParent(moveBounds->minX(), moveBounds->minY());
            // The corners are converted on every move because the box is in world coordinates
            // while the centre is in the parent's. With x limits 0 and 200 and a width of 60, a
            // centre of 10 becomes 30 and one of 190 becomes 170.
            engine::Vec2 high = toParent(moveBounds->maxX(), moveBounds->maxY());
            float halfW = getContentSize().width / 2;
            float halfH = getContentSize().height / 2;
            if (centre.x - halfW < low.x)
                centre.x = low.x + halfW;
            else if (centre.x + halfW > high.x)
                centre.x = high.x - halfW;
            if (centre.y - halfH < low.y)
                centre.y = low.y + halfH;
            else if (centre.y + halfH > high.y)
                centre.y = high.y - halfH;
        }
        setPosition(centre);
    }
    Layer::onTouchMoved(x, y);
}

void SpriteLayer::onTouchEnded(float x, float y) {
    if (runReplacement(&Replacements::onTouchEnded, x, y)) return;
    if (moveOnTouch && restoreOnTouchEnded && originalPosition)
        runActionSafe(engine::MoveTo::create(0.2f, *originalPosition));
    Layer::onTouchEnded(x, y);
}
