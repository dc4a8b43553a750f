// SPDX-License-Identifier: MIT
#include "services/Scribble.h"

#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>

namespace {

// A pixman view of an image's pixels (or of a rectangle of them).
class PixmanView {
public:
    PixmanView(engine::Image& image, int x = 0, int y = 0, int w = -1, int h = -1) {
        // Cairo may still hold drawing back; it must reach the pixel memory before pixman works on
        // that memory directly.
        cairo_surface_flush(image.getSurface());
        if (w < 0) w = image.getWidth();
        if (h < 0) h = image.getHeight();
        // The view starts y rows down and x four-byte pixels along. It keeps the full image's
        // stride, so a partial view still steps from row to row correctly. The pixels are
        // borrowed, so the image must outlive the view.
        auto* bits = reinterpret_cast<uint32_t*>(
            image.getMutableData() + static_cast<size_t>(y) * image.getStride() + static_cast<size_t>(x) * 4);
        m_image = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, bits, image.getStride());
    }
    ~PixmanView() {
        if (m_image) pixman_image_unref(m_image);
    }
    PixmanView(const PixmanView&) = delete;
    PixmanView& operator=(const PixmanView&) = delete;
    pixman_image_t* get() const { return m_image; }

private:
    pixman_image_t* m_image = nullptr;
};

// Strength in 1/255 steps, as the brush's opacity gives it.
float quantised(float strength) {
    // Rounding to 255ths gives equal brush settings exactly equal floats, which the comparisons in
    // maskFor() and paint() rely on: 0.5 becomes 128/255.
    return std::round(std::clamp(strength, 0.0f, 1.0f) * 255.0f) / 255.0f;
}

}  // namespace

// The brush's alpha times a strength, at the brush's scale.
struct Scribble::Mask {
    // Down to strength, the fields are the key maskFor() compares. The image is compared by
    // address and not read through this pointer.
    const engine::Image* brushImage = nullptr;
    engine::Rect rect;
    float scaleX = 1, scaleY = 1, strength = 1;
    int width = 0, height = 0;
    cairo_surface_t* surface = nullptr;
    pixman_image_t* image = nullptr;
    ~Mask() {
        // The pixman image uses the cairo surface's memory without owning it, so it is let go
        // first.
        if (image) pixman_image_unref(image);
        if (surface) cairo_surface_destroy(surface);
    }
};

// Per surface and setting, where the stroke's stamps have got to.
struct Scribble::Track {
    // Tells whether the surface still exists. The address in key is not enough, since a later
    // surface may be given the same one.
    std::weak_ptr<const engine::Node> surface;
    const engine::Node* key = nullptr;
    ScribbleBrushType type;
    bool blend;
    float strength;
    engine::Vec2 last;
    // Distance travelled since the last stamp, from which the next segment counts on.
    float carried = 0;
};

ScribblePtr Scribble::create(const engine::SpritePtr& brush) {
    return std::make_shared<Scribble>(brush);
}

Scribble::Scribble(engine::SpritePtr brush) : m_brush(std::move(brush)) {}

Scribble::~Scribble() = default;

void Scribble::setBrushType(ScribbleBrushType type, bool blend) {
    m_type = type;
    m_blend = blend;
}

void Scribble::saveCanvasTexture(const engine::RenderTexture& surface) {
    // A live surface has its copy replaced, so it keeps a single entry. Entries of destroyed
    // surfaces are passed over even when the address matches.
    for (auto& saved : m_saved)
        if (saved.key == &surface && !saved.surface.expired()) {
            saved.image = surface.newImage();
            return;
        }
    m_saved.push_back({surface.weak_from_this(), &surface, surface.newImage()});
}

engine::Image* Scribble::savedFor(const engine::RenderTexture& surface) const {
    for (const auto& saved : m_saved)
        if (saved.key == &surface && !saved.surface.expired()) return saved.image.get();
    return nullptr;
}

std::vector<engine::Vec2> Scribble::stampsAlong(std::optional<engine::Vec2> from, engine::Vec2 to,
                                                float spacing, float& carried) {
    // Without a previous point there is no segment to fill: one stamp goes down, and a full
    // spacing follows before the next.
    if (!from) {
        carried = 0;
        return {to};
    }
    std::vector<engine::Vec2> stamps;
    const float dx = to.x - from->x, dy = to.y - from->y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // With a spacing of 0 the loop below would not advance.
    spacing = std::max(spacing, 1.0f);
    // The carried distance brings the first stamp nearer. With spacing 10, carried 4 and length
    // 25, stamps fall at 6 and 16 and 9 is carried on; with length 3 none falls and carried grows
    // to 7.
    float at = spacing - carried;
    for (; at <= length; at += spacing)
        stamps.push_back({from->x + dx * at / length, from->y + dy * at / length});
    carried = length - (at - spacing);
    return stamps;
}

const Scribble::Mask& Scribble::maskFor(float strength) {
    const engine::ImagePtr& image = m_brush->getImage();
    const engine::Rect& rect = m_brush->getTextureRect();
    const float sx = m_brush->getScaleX(), sy = m_brush->getScaleY();
    for (const auto& mask : m_masks)
        if (mask->brushImage == image.get() && mask->rect == rect && mask->scaleX == sx &&
            mask->scaleY == sy && mask->strength == strength)
            return *mask;
    // A stroke uses two or three strengths; keep a few.
    if (m_masks.size() >= 4) m_masks.erase(m_masks.begin());
    auto mask = std::make_unique<Mask>();
    mask->brushImage = image.get();
    mask->rect = rect;
    mask->scaleX = sx;
    mask->scaleY = sy;
    mask->strength = strength;
    // Rounded up and at least one pixel, whatever the sign of the scale: a 31-pixel brush at 0.5
    // or -0.5 gives 16.
    mask->width = std::max(1, static_cast<int>(std::ceil(rect.size.width * std::fabs(sx))));
    mask->height = std::max(1, static_cast<int>(std::ceil(rect.size.height * std::fabs(sy))));
    mask->surface = cairo_image_surface_create(CAIRO_FORMAT_A8, mask->width, mask->height);
    cairo_t* cr = cairo_create(mask->surface);
    // The factor comes from the rounded size, 16/31 rather than 0.5, so the brush fills the mask
    // to its edges.
    cairo_scale(cr, mask->width / rect.size.width, mask->height / rect.size.height);
    cairo_set_source_surface(cr, image->getSurface(), -rect.origin.x, -rect.origin.y);
    cairo_rectangle(cr, 0, 0, rect.size.width, rect.size.height);
    cairo_clip(cr);
    // An A8 surface stores alpha alone, so the brush's colours play no part in the result.
    cairo_paint_with_alpha(cr, strength);
    cairo_destroy(cr);
    cairo_surface_flush(mask->surface);
    mask->image =
        pixman_image_create_bits(PIXMAN_a8, mask->width, mask->height,
                                 reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(mask->surface)),
                                 cairo_image_surface_get_stride(mask->surface));
    m_masks.push_back(std::move(mask));
    return *m_masks.back();
}

void Scribble::paint(const engine::SpritePtr& scratchImage, engine::RenderTexture& surface,
                     engine::Vec2 point) {
    if (!m_brush || !m_brush->getImage()) return;
    const engine::Rect& brushRect = m_brush->getTextureRect();
    if (brushRect.size.width <= 0 || brushRect.size.height <= 0) return;
    const bool erase = m_type == eScribbleBrushTypeEaser;
    const engine::ImagePtr scratch = scratchImage ? scratchImage->getImage() : nullptr;
    if (!erase && !scratch) return;  // nothing to reveal

    // Brush opacity is the strength: painting reveals that much of the image,
    // erasing takes away what the opacity leaves (0 clears at once).
    const float opacity = quantised(m_brush->getOpacity() / 255.0f);
    // Erasing at opacity 230 has strength 25/255, about 0.1; at 255 it has 0 and the call ends
    // below.
    const float strength = erase ? quantised(1.0f - opacity) : opacity;
    const bool blend = !erase && m_blend;
    // A blend goes on at strength 0, because it then brings back the saved picture under the
    // brush.
    if (strength <= 0 && !blend) return;
    // Without an earlier copy, one is taken before the first stamp, so that later stamps mix with
    // the starting picture and not with their own results.
    if (blend && !savedFor(surface)) saveCanvasTexture(surface);

    const engine::ImagePtr& target = surface.getImagePtr();
    const int sw = target->getWidth(), sh = target->getHeight();
    const engine::Vec2 local = surface.convertToNodeSpace(point);
    // Node space has y upwards and image rows run downwards: on a surface 480 high, y 100 becomes
    // row 380.
    const engine::Vec2 p{local.x, static_cast<float>(sh) - local.y};  // pixels, y down

    Track* track = nullptr;
    for (auto& t : m_tracks)
        if (t.key == &surface && !t.surface.expired() && t.type == m_type && t.blend == blend &&
            t.strength == strength)
            track = &t;
    // Stays empty for a new combination of surface, type, blend and strength, so a change of
    // strength starts with a single stamp instead of a line from the old point.
    std::optional<engine::Vec2> from;
    if (track) {
        from = track->last;
    } else {
        m_tracks.push_back({surface.weak_from_this(), &surface, m_type, blend, strength, p, 0});
        track = &m_tracks.back();
    }
    // A blend clears by the brush's full alpha, because the two shares added back later make up
    // that same amount.
    const Mask& shape = maskFor(blend ? 1.0f : strength);
    // The shorter side counts, so stamps overlap in either direction: a 30 x 60 mask gives 10.
    const float spacing = std::min(shape.width, shape.height) / 3.0f;
    const std::vector<engine::Vec2> stamps = stampsAlong(from, p, spacing, track->carried);
    // Moves on even when no stamp fell; the distance is already in carried, so slow small steps
    // still add up to a stamp.
    track->last = p;
    if (stamps.empty()) return;

    // Where the scratch image lies on the surface: centred, as in its layer.
    engine::Rect imageRect;
    int imageX = 0, imageY = 0;
    if (scratch) {
        imageRect = scratchImage->getTextureRect();
        imageX = static_cast<int>(std::lround((sw - imageRect.size.width) / 2));
        imageY = static_cast<int>(std::lround((sh - imageRect.size.height) / 2));
    }

    PixmanView dst(*target);
    std::optional<PixmanView> src;
    if (scratch) src.emplace(*scratch);
    engine::Image* saved = blend ? savedFor(surface) : nullptr;
    std::optional<PixmanView> savedView;
    if (saved) savedView.emplace(*saved);
    // Blending lays saved x (1 - opacity) + image x opacity, each under the brush.
    const Mask* keep = blend ? &maskFor(1.0f - opacity) : nullptr;
    const Mask* take = blend ? &maskFor(opacity) : nullptr;

    // The changed area starts inside out, so the first visible stamp sets all four edges. If every
    // stamp is clipped away, x1 stays 0 and no change is reported.
    int x0 = sw, y0 = sh, x1 = 0, y1 = 0;
    for (const engine::Vec2& s : stamps) {
        // The stamp's box, clamped to the surface (and, painting, to the image on it).
        const int left = static_cast<int>(std::lround(s.x - shape.width / 2.0f));
        const int top = static_cast<int>(std::lround(s.y - shape.height / 2.0f));
        int bx0 = std::max(0, left), by0 = std::max(0, top);
        int bx1 = std::min(sw, left + shape.width), by1 = std::min(sh, top + shape.height);
        if (!erase) {
            bx0 = std::max(bx0, imageX);
            by0 = std::max(by0, imageY);
            bx1 = std::min(bx1, imageX + static_cast<int>(imageRect.size.width));
            by1 = std::min(by1, imageY + static_cast<int>(imageRect.size.height));
        }
        if (bx1 <= bx0 || by1 <= by0) continue;
        const int w = bx1 - bx0, h = by1 - by0;
        // Skips the part of the mask cut off at the left and top. With left at -5 and bx0 at 0,
        // reading starts at mask column 5, so the brush is cropped and not shifted.
        const int mx = bx0 - left, my = by0 - top;
        if (erase) {
            // Keeps (1 - strength x brush alpha) of colour and alpha: 0.1 a stamp at 0.9.
            pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, shape.image, nullptr, dst.get(), mx, my, 0, 0,
                                     bx0, by0, w, h);
        } else {
            // From surface to image pixels, then to the image's place in its texture: bx0 20,
            // imageX 12 and origin 64 give column 72.
            const int ix = bx0 - imageX + static_cast<int>(imageRect.origin.x);
            const int iy = by0 - imageY + static_cast<int>(imageRect.origin.y);
            // The surface moves toward the colour by the brush's alpha, never beyond it.
            pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, shape.image, nullptr, dst.get(), mx, my, 0, 0,
                                     bx0, by0, w, h);
            if (blend) {
                // The saved copy shares the surface's coordinates, so it is read at the same place
                // it is written. At opacity 0.4 this adds 0.6 of the saved picture and the next
                // call 0.4 of the image.
                pixman_image_composite32(PIXMAN_OP_ADD, savedView->get(), keep->image, dst.get(), bx0, by0,
                                         mx, my, bx0, by0, w, h);
                pixman_image_composite32(PIXMAN_OP_ADD, src->get(), take->image, dst.get(), ix, iy, mx, my,
                                         bx0, by0, w, h);
            } else {
                // Fills the share just removed, so it must come second: at mask alpha 0.25 the
                // surface keeps 0.75 of itself and gains 0.25 of the image.
                pixman_image_composite32(PIXMAN_OP_ADD, src->get(), shape.image, dst.get(), ix, iy, mx, my,
                                         bx0, by0, w, h);
            }
        }
        x0 = std::min(x0, bx0);
        y0 = std::min(y0, by0);
        x1 = std::max(x1, bx1);
        y1 = std::max(y1, by1);
    }
    if (x1 > x0) surface.pixelsChanged(x0, y0, x1 - x0, y1 - y0);
}
