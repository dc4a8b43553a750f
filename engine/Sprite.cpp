// SPDX-License-Identifier: MIT
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/PixelBlit.h"
#include "engine/TextureCache.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}
Sprite::~Sprite() = default;

SpritePtr Sprite::create() {
    return std::make_shared<Sprite>();
}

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
    Rect rect =
        image ? Rect{0, 0, static_cast<float>(image->getWidth()), static_cast<float>(image->getHeight())}
              : Rect{};
    setTextureRect(image, rect);
    m_file = image ? image->getSourcePath() : "";
}

void Sprite::setTextureRect(const ImagePtr& image, const Rect& rect) {
    m_image = image;
    m_rect = image ? rect : Rect{};
    setContentSize(m_rect.size);
    markDrawChanged();
}

void Sprite::setFlippedX(bool flipped) {
    m_flipX = flipped;
    markDrawChanged();
}

void Sprite::setFlippedY(bool flipped) {
    m_flipY = flipped;
    markDrawChanged();
}

bool Sprite::addDrawnBoxes(const AffineTransform& nodeToPixel, std::vector<PixelBox>& boxes) const {
    const Size& box = getContentSize();
    if (!m_image || m_rect.size.width <= 0 || m_rect.size.height <= 0 || box.width <= 0 || box.height <= 0)
        return true;
    return addImageBoxes(nodeToPixel, box, boxes);
}

bool Sprite::addImageBoxes(const AffineTransform& nodeToPixel, const Size& box,
                           std::vector<PixelBox>& boxes) {
    if (box.width <= 0 || box.height <= 0) return true;
    const Vec2 corners[] = {nodeToPixel.apply({0, 0}), nodeToPixel.apply({box.width, 0}),
                            nodeToPixel.apply({0, box.height}), nodeToPixel.apply({box.width, box.height})};
    double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& p : corners) {
        x0 = std::min<double>(x0, p.x);
        x1 = std::max<double>(x1, p.x);
        y0 = std::min<double>(y0, p.y);
        y1 = std::max<double>(y1, p.y);
    }
    if (!(x1 - x0 < 1e6 && y1 - y0 < 1e6 && std::fabs(x0) < 1e6 && std::fabs(y0) < 1e6)) return false;
    // Filtering at the edges and whole-pixel places at rest move what is
    // drawn by a pixel or two; the rest is slack.
    const double margin = 2 + 0.01 * std::hypot(x1 - x0, y1 - y0) / 2;
    boxes.push_back({static_cast<int>(std::floor(x0 - margin)), static_cast<int>(std::floor(y0 - margin)),
                     static_cast<int>(std::ceil(x1 + margin)), static_cast<int>(std::ceil(y1 + margin))});
    return true;
}

void Sprite::draw(DrawContext& context) {
    if (!m_image) return;
    paintImage(context, *m_image, m_rect, getContentSize(), m_flipX, m_flipY, &m_motion);
}

namespace {

// The render texture a TargetScale names, and its scale.
cairo_t* s_scaledTarget = nullptr;
float s_targetScale = 1;

}  // namespace

Sprite::TargetScale::TargetScale(cairo_t* cr, float scale)
    : m_savedTarget(s_scaledTarget), m_savedScale(s_targetScale) {
    s_scaledTarget = cr;
    s_targetScale = scale;
}

Sprite::TargetScale::~TargetScale() {
    s_scaledTarget = m_savedTarget;
    s_targetScale = m_savedScale;
}

namespace {

// Copies the pattern's surface with its top-left at whole pixel (x, y),
// covering `w` x `h` pixels; the pattern is moved so its (0, 0) is at
// (sourceX, sourceY).
void blit(cairo_t* cr, cairo_pattern_t* pattern, int x, int y, int w, int h, double sourceX, double sourceY,
          double opacity, cairo_operator_t op) {
    pixelblit::flushDeferred();  // cairo draws in order
    cairo_identity_matrix(cr);
    cairo_matrix_t move;
    cairo_matrix_init_translate(&move, -sourceX, -sourceY);
    cairo_pattern_set_matrix(pattern, &move);
    cairo_set_source(cr, pattern);
    cairo_set_operator(cr, op);
    // Only the shown rectangle: a sprite of a sheet must not show its neighbours.
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, w, h);
    if (opacity >= 1.0) {
        cairo_fill(cr);
    } else {
        cairo_save(cr);
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, opacity);
        cairo_restore(cr);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

bool near(float v, float target) {
    return std::fabs(v - target) < 1e-5f;
}

}  // namespace

void Sprite::paintImage(DrawContext& context, Image& image, const Rect& rect, const Size& box, bool flipX,
                        bool flipY, Motion* motion) {
    if (rect.size.width <= 0 || rect.size.height <= 0 || box.width <= 0 || box.height <= 0) return;
    cairo_t* cr = context.cr;
    // A frame of many pixels per design unit shows the picture drawn at twice
    // the size where there is one: the same box, from twice the pixels.
    const float scale = cr == s_scaledTarget ? s_targetScale : Canvas::composingScale(cr);
    if (scale >= Image::kCompanionScale) {
        if (Image* companion = image.getCompanion()) {
            const Rect doubled{rect.origin.x * 2, rect.origin.y * 2, rect.size.width * 2,
                               rect.size.height * 2};
            paintPixels(context, *companion, doubled, box, flipX, flipY, motion);
            return;
        }
    }
    paintPixels(context, image, rect, box, flipX, flipY, motion);
}

void Sprite::paintPixels(DrawContext& context, Image& image, const Rect& rect, const Size& box, bool flipX,
                         bool flipY, Motion* motion) {
    cairo_t* cr = context.cr;
    // Image pixels -> node coordinates (y up): row 0 of the rectangle at the top of the box.
    double sx = box.width / rect.size.width, sy = box.height / rect.size.height;
    AffineTransform imageToNode{static_cast<float>(flipX ? -sx : sx),
                                0,
                                0,
                                static_cast<float>(flipY ? sy : -sy),
                                flipX ? box.width : 0,
                                flipY ? 0 : box.height};
    AffineTransform m = context.nodeToPixel * imageToNode;
    cairo_operator_t op = context.blend;
    int w = static_cast<int>(rect.size.width), h = static_cast<int>(rect.size.height);

    // In motion: only in the frame (what is painted into a render texture stays).
    bool moving = false;
    Color3B color = context.color;
    if (motion && Canvas::isComposingFrame(cr)) {
        if (motion->drawn) {
            moving = motion->a != m.a || motion->b != m.b || motion->c != m.c || motion->d != m.d;
            if (!(motion->color == color)) {
                color = Image::steppedTint(color);
                Canvas::composeAgainNextFrame();
            }
        }
        if (moving) Canvas::composeAgainNextFrame();
        *motion = {m.a, m.b, m.c, m.d, context.color, true};
    }

    // Upright and unscaled: a copy at whole pixels; an opaque picture replaces what is below.
    if (near(m.a, 1) && near(m.d, 1) && near(m.b, 0) && near(m.c, 0)) {
        int x = static_cast<int>(std::lround(m.tx)), y = static_cast<int>(std::lround(m.ty));
        bool opaque = op == CAIRO_OPERATOR_OVER && context.opacity >= 1.0f && image.isOpaque();
        if (opaque) op = CAIRO_OPERATOR_SOURCE;
        int srcX = static_cast<int>(rect.origin.x), srcY = static_cast<int>(rect.origin.y);
        if (!pixelblit::draw(cr, image.getTintedSurface(color), image.getSurface(), x, y, w, h, srcX, srcY,
                             context.opacity, op))
            blit(cr, image.getTintedPattern(color), x, y, w, h, x - rect.origin.x, y - rect.origin.y,
                 context.opacity, op);
        if (opaque) Canvas::noteOpaqueCover(cr, x, y, w, h);
        return;
    }
    // Scaling in motion, upright and unmirrored: the whole picture sampled
    // straight from its pixels; the copies a breath would need are not made.
    if (moving && op == CAIRO_OPERATOR_OVER && context.opacity >= 1.0f && near(m.b, 0) && near(m.c, 0) &&
        rect.origin.x == 0 && rect.origin.y == 0 && w == image.getWidth() && h == image.getHeight() &&
        pixelblit::drawScaled(cr, image.getTintedSurface(color), image.getSurface(), m.a, m.d, m.tx, m.ty))
        return;
    // Turned, scaled or mirrored. In motion: sampled straight from the
    // picture's pixels with the nearest pixel, no copy made. At rest the
    // picture lies on whole pixels: from the second frame of the same
    // transform on, a copy filtered once is copied (cheaper than sampling it
    // again in every frame that composes it); before, or when no copy fits,
    // it is sampled bilinearly, or drawn by cairo when shrunk below 3/4 (its
    // filter then is not bilinear).
    if (op == CAIRO_OPERATOR_OVER || op == CAIRO_OPERATOR_DEST_OUT) {
        auto alpha = static_cast<uint8_t>(std::lround(std::clamp(context.opacity, 0.0f, 1.0f) * 255));
        if (!moving) {
            if (const Image::Baked* baked = image.getBaked(m.a, m.b, m.c, m.d, rect, color, alpha)) {
                int x = static_cast<int>(std::lround(m.tx)) + baked->x0,
                    y = static_cast<int>(std::lround(m.ty)) + baked->y0;
                if (!pixelblit::draw(cr, baked->surface, baked->surface, x, y, baked->width, baked->height, 0,
                                     0, 1.0, op))
                    blit(cr, baked->pattern, x, y, baked->width, baked->height, x, y, 1.0, op);
                return;
            }
        }
        const double area = std::fabs(static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c);
        if (moving || area >= Image::kFilteredScale * Image::kFilteredScale) {
            const double tx = moving ? m.tx : std::round(m.tx), ty = moving ? m.ty : std::round(m.ty);
            const double ox = rect.origin.x, oy = rect.origin.y;
            // Rectangle pixels are image pixels less the rectangle's origin.
            const cairo_matrix_t toTarget{
                m.a, m.b, m.c, m.d, tx - (m.a * ox + m.c * oy), ty - (m.b * ox + m.d * oy)};
            const pixelblit::Box shown{static_cast<int>(ox), static_cast<int>(oy), static_cast<int>(ox) + w,
                                       static_cast<int>(oy) + h};
            const pixelblit::Target target(cr);
            if (pixelblit::drawAffine(target, image.getSurface(), shown, toTarget, color.r, color.g, color.b,
                                      alpha, moving, op))
                return;
        }
    }
    pixelblit::flushDeferred();  // cairo draws in order
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr, &cm);
    cairo_set_source_surface(cr, image.getTintedSurface(color), -rect.origin.x, -rect.origin.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_set_operator(cr, op);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, rect.size.width, rect.size.height);
    if (context.opacity >= 1.0f) {
        cairo_fill(cr);
    } else {
        cairo_save(cr);
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, context.opacity);
        cairo_restore(cr);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

}  // namespace engine
