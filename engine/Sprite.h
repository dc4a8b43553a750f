// SPDX-License-Identifier: MIT
// A node that shows an image (or a rectangle of one), centred on its
// position by default (anchor 0.5, 0.5), drawn with its full transform,
// opacity and colour (the colour multiplies the image).
#pragma once

#include <string>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/SpriteFrameCache.h"

namespace engine {

class Sprite;
using SpritePtr = std::shared_ptr<Sprite>;

class Sprite : public Node {
public:
    /// A sprite of an image file through the texture cache. When the file
    /// cannot be loaded the sprite is empty (size 0) and the cache logs it.
    static SpritePtr create(const std::string& file);
    /// A sprite of a loaded image (nullptr: empty).
    static SpritePtr createWithImage(const ImagePtr& image);
    /// A sprite of a named frame of the sprite-frame cache (missing: empty, logged).
    static SpritePtr createWithSpriteFrameName(const std::string& name);
    /// An empty sprite.
    static SpritePtr create();
    Sprite();
    ~Sprite() override;

    /// Shows another image file (through the texture cache); the content size follows.
    void setTexture(const std::string& file);
    /// Shows another image (its whole rectangle); the content size follows.
    void setTexture(const ImagePtr& image);
    /// Shows a rectangle of an image (pixels, y from the top).
    void setTextureRect(const ImagePtr& image, const Rect& rect);
    void setSpriteFrame(const SpriteFrame& frame) { setTextureRect(frame.image, frame.rect); }
    const ImagePtr& getImage() const { return m_image; }
    /// The shown rectangle of the image (pixels, y from the top).
    const Rect& getTextureRect() const { return m_rect; }
    /// The file the sprite was made from ("" for images made in memory).
    std::string getImageFile() const override { return m_file; }

    /// Mirrors the image horizontally / vertically inside the content box.
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return m_flipX; }
    bool isFlippedY() const { return m_flipY; }

    void draw(DrawContext& context) override;
    DrawInputs getDrawInputs() const override {
        return {m_image.get(), m_image ? m_image->getVersion() : 0, 0};
    }
    bool addDrawnBoxes(const AffineTransform& nodeToPixel, std::vector<PixelBox>& boxes) const override;
    /// Adds the box of target pixels a picture of `box` units drawn with
    /// paintImage and `nodeToPixel` can change; false when it is too far out.
    static bool addImageBoxes(const AffineTransform& nodeToPixel, const Size& box,
                              std::vector<PixelBox>& boxes);
    std::string describe() const override { return "Sprite"; }

    /// What a node last drew into the frame with: a turn, scale or tint that
    /// differs from it is in motion.
    struct Motion {
        float a = 0, b = 0, c = 0, d = 0;
        Color3B color;
        bool drawn = false;
    };
    /// Paints `image`'s rectangle `rect` over the box (0,0)-(w,h) of the
    /// current node with the context's opacity, colour and blend (used by
    /// sprites, render textures and progress bars). With `motion`, a frame
    /// drawn while the node's turn or scale changes samples the nearest pixel
    /// and one whose tint changes uses a stepped tint (Image::steppedTint);
    /// the frame after it comes to rest is composed again, exactly. A frame
    /// composed at Image::kCompanionScale or more frame pixels per design unit
    /// draws the image's companion at twice the size instead, where it has one.
    static void paintImage(DrawContext& context, Image& image, const Rect& rect, const Size& box,
                           bool flipX = false, bool flipY = false, Motion* motion = nullptr);

    /// While it lives, pictures painted into `cr` (a render texture) land at
    /// `scale` target pixels per design unit, as in a frame composed at that
    /// scale: from Image::kCompanionScale up they draw their companions.
    class TargetScale {
    public:
        TargetScale(cairo_t* cr, float scale);
        ~TargetScale();
        TargetScale(const TargetScale&) = delete;
        TargetScale& operator=(const TargetScale&) = delete;

    private:
        cairo_t* m_savedTarget;
        float m_savedScale;
    };

private:
    /// paintImage with the pixels chosen: `rect` is a rectangle of `image`.
    static void paintPixels(DrawContext& context, Image& image, const Rect& rect, const Size& box, bool flipX,
                            bool flipY, Motion* motion);
    ImagePtr m_image;
    Rect m_rect;
    std::string m_file;
    bool m_flipX = false;
    bool m_flipY = false;
    Motion m_motion;
};

}  // namespace engine
