// SPDX-License-Identifier: MIT
// An offscreen picture that nodes are drawn into. It is also a node that
// shows its picture (centred, like a sprite). Pixels: premultiplied ARGB32,
// one design unit per pixel.
//
// A node drawn into it is placed by its own node-to-parent transform in the
// texture's coordinates (origin bottom-left, y up), with its children, its
// opacity and colour. Blend modes:
//  - Normal: cairo OVER (ordinary alpha blending);
//  - Erase: cairo DEST_OUT: the texture keeps colour and alpha times
//    (1 - source alpha): an opaque brush clears, a half-transparent one halves;
//  - Mask: cairo IN clipped to the drawn node's own box: inside that box the
//    result is the source times the texture's alpha (the source is kept only
//    where the texture has alpha); outside it the texture is unchanged.
#pragma once

#include <string>

#include "engine/Image.h"
#include "engine/Node.h"

namespace engine {

class RenderTexture;
using RenderTexturePtr = std::shared_ptr<RenderTexture>;

enum class BlendMode { Normal, Erase, Mask };

class RenderTexture : public Node {
public:
    /// A transparent texture of `width` x `height` pixels.
    static RenderTexturePtr create(int width, int height);
    RenderTexture(int width, int height);
    ~RenderTexture() override;

    int getPixelWidth() const { return m_image->getWidth(); }
    int getPixelHeight() const { return m_image->getHeight(); }

    /// Fills every pixel with `color` (straight alpha).
    void clear(Color4B color = {0, 0, 0, 0});
    /// Draws `node` and its children with their current transforms.
    void drawNode(Node& node, BlendMode mode = BlendMode::Normal);
    void drawNode(const NodePtr& node, BlendMode mode = BlendMode::Normal) {
        if (node) drawNode(*node, mode);
    }
    /// Draws `node` as if its parent's space mapped into the texture's
    /// coordinates (pixels, y up from the bottom-left) by `parentToTexture`:
    /// e.g. a band of the world at another pixel scale.
    void drawNode(Node& node, const AffineTransform& parentToTexture, BlendMode mode = BlendMode::Normal);
    /// Draws `node` as above but changes only the pixels inside `bounds`
    /// (texture coordinates, clamped to the texture): a brush stamp costs its
    /// own box, not the whole picture.
    void drawNode(Node& node, BlendMode mode, const Rect& bounds);
    /// The pixels of the box (x, y, w, h), y from the top, were changed
    /// directly through getImagePtr(); clamped to the texture.
    void pixelsChanged(int x, int y, int w, int h);
    /// Classic begin / visit / end pairs: begin optionally clears.
    void begin() {}
    void beginWithClear(Color4B color) { clear(color); }
    void end() {}

    /// The pixels (always current; the image belongs to the texture).
    const Image& getImage() const;
    const ImagePtr& getImagePtr() const;
    /// A copy of the picture as a new image.
    ImagePtr newImage() const;
    /// The straight colour of the pixel at (x, y), y counted from the top.
    Color4B readPixel(int x, int y) const { return getImage().colorAt(x, y); }
    /// Alpha at (x, y), y counted from the top.
    uint8_t alphaAt(int x, int y) const { return getImage().alphaAt(x, y); }

    /// Writes the picture into the writable directory under `fileName`
    /// (a plain name: no folders, not "." or ".."); JPEG unless the name ends
    /// ".png". False when the name is unusable or writing fails.
    bool saveToFile(const std::string& fileName) const;

    /// Draws the picture as a sprite draws its image (final: the frame's
    /// composition relies on it).
    void draw(DrawContext& context) final;
    bool addDrawnBoxes(const AffineTransform& nodeToPixel, std::vector<PixelBox>& boxes) const override;
    DrawInputs getDrawInputs() const override { return {m_image.get(), m_image->getVersion(), 0}; }
    std::string describe() const override { return "RenderTexture"; }

protected:
    /// Called after the pixel rows y0 <= y < y1 (from the top) changed.
    virtual void rowsChanged(int y0, int y1) {}

private:
    /// Draws with the context as it stands (clip included).
    void visitNode(Node& node, cairo_operator_t op, const AffineTransform& parentToTexture);
    ImagePtr m_image;
    cairo_t* m_cr = nullptr;
};

}  // namespace engine
