#include "engine/Sprite.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

bool isWhole(double v) { return std::fabs(v - std::round(v)) < 1e-4; }

}  // namespace

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }
Sprite::~Sprite() = default;

SpritePtr Sprite::create() { return std::make_shared<Sprite>(); }

SpritePtr Sprite::create(const std::string& file) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setTexture(file);
    return sprite;
}

SpritePtr Sprite::createWithImage(const ImagePtr& image) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setTexture(image);
    return sprite;
}

SpritePtr Sprite::createWithSpriteFrameName(const std::string& name) {
    auto sprite = std::make_shared<Sprite>();
    if (const SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrame(name)) {
        sprite->setSpriteFrame(*frame);
    } else {
        logMessage("SpriteFrameCache: no frame named %s", name.c_str());
    }
    sprite->m_file = name;
    return sprite;
}

void Sprite::setTexture(const std::string& file) {
    setTexture(TextureCache::getInstance().addImage(file));
    m_file = file;
}

void Sprite::setTexture(const ImagePtr& image) {
    Rect rect = image ? Rect{0, 0, static_cast<float>(image->getWidth()), static_cast<float>(image->getHeight())} : Rect{};
    setTextureRect(image, rect);
    m_file = image ? image->getSourcePath() : "";
}

void Sprite::setTextureRect(const ImagePtr& image, const Rect& rect) {
    m_image = image;
    m_rect = image ? rect : Rect{};
    setContentSize(m_rect.size);
    markVisualChange();
}

void Sprite::setFlippedX(bool flipped) {
    m_flipX = flipped;
    markVisualChange();
}

void Sprite::setFlippedY(bool flipped) {
    m_flipY = flipped;
    markVisualChange();
}

void Sprite::draw(DrawContext& context) {
    if (!m_image) return;
    paintImage(context, *m_image, m_rect, getContentSize(), m_flipX, m_flipY);
}

void Sprite::paintImage(DrawContext& context, Image& image, const Rect& rect, const Size& box, bool flipX, bool flipY) {
    if (rect.size.width <= 0 || rect.size.height <= 0 || box.width <= 0 || box.height <= 0) return;
    cairo_t* cr = context.cr;
    // Image pixels -> node coordinates (y up): row 0 of the rectangle at the top of the box.
    double sx = box.width / rect.size.width, sy = box.height / rect.size.height;
    AffineTransform imageToNode{static_cast<float>(flipX ? -sx : sx), 0, 0, static_cast<float>(flipY ? sy : -sy),
                                flipX ? box.width : 0, flipY ? 0 : box.height};
    AffineTransform m = context.nodeToPixel * imageToNode;
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr, &cm);
    cairo_surface_t* surface = image.getTintedSurface(context.color);
    cairo_set_source_surface(cr, surface, -rect.origin.x, -rect.origin.y);
    // Unscaled, unturned pictures on whole pixels need no interpolation.
    bool exact = m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0 && isWhole(m.tx) && isWhole(m.ty);
    cairo_pattern_set_filter(cairo_get_source(cr), exact ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
    cairo_set_operator(cr, context.blend);
    bool whole = rect.origin.x == 0 && rect.origin.y == 0 && rect.size.width == image.getWidth() &&
                 rect.size.height == image.getHeight();
    bool unbounded = context.blend == CAIRO_OPERATOR_IN || context.blend == CAIRO_OPERATOR_SOURCE ||
                     context.blend == CAIRO_OPERATOR_DEST_IN;
    if (!whole || unbounded) {
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, rect.size.width, rect.size.height);
        cairo_save(cr);
        cairo_clip(cr);
    }
    if (context.opacity >= 1.0f)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, context.opacity);
    if (!whole || unbounded) cairo_restore(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

}  // namespace engine
