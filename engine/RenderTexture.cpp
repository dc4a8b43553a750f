// SPDX-License-Identifier: MIT
#include "engine/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

namespace engine {

namespace {

// Paints nodes into an off-screen image through one cairo context that lives as long as the
// texture, and shows that image like a sprite. The drawing calls go through visitNode, then report
// the changed pixels so that cached copies and the screen can follow. Readers go through getImage
// or getImagePtr, which flush cairo first. Between calls the context is left with an identity
// matrix and the OVER operator, which the next call builds on.
bool isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // A NUL is refused as well, since a C string would end there and the file would get a shorter
    // name.
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// Only `s` is lowered, so `suffix` must be given in lower case: "A.PNG" matches ".png". The length
// test keeps the backward comparison inside `s`.
bool endsWith(const std::string& s, const std::string& suffix) {
    if (s.size() < suffix.size()) return false;
    return std::equal(suffix.rbegin(), suffix.rend(), s.rbegin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

RenderTexture::RenderTexture(int width, int height)
    : m_image(Image::create(std::max(width, 1), std::max(height, 1))) {
    setAnchorPoint({0.5f, 0.5f});
    // Taken from the image rather than the arguments, since a width or height below 1 was raised
    // to 1.
    setContentSize(m_image->getSize());
    m_cr = cairo_create(m_image->getSurface());
}

RenderTexture::~RenderTexture() {
    cairo_destroy(m_cr);
}

RenderTexturePtr RenderTexture::create(int width, int height) {
    return std::make_shared<RenderTexture>(width, height);
}

void RenderTexture::clear(Color4B color) {
    cairo_identity_matrix(m_cr);
    // SOURCE replaces the pixels, alpha included. With OVER, clearing to a fully transparent
    // colour would change nothing.
    cairo_set_operator(m_cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(m_cr, color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0);
    cairo_paint(m_cr);
    cairo_set_operator(m_cr, CAIRO_OPERATOR_OVER);
    m_image->markDirty();
    markDrawChanged();
    rowsChanged(0, m_image->getHeight());
}

namespace {

// Erase lowers what is there by the node's alpha. Mask puts the node's picture in place of the old
// one, scaled by the old alpha: opaque red over a half-transparent pixel gives half-transparent
// red.
cairo_operator_t operatorFor(BlendMode mode) {
    return mode == BlendMode::Erase  ? CAIRO_OPERATOR_DEST_OUT
           : mode == BlendMode::Mask ? CAIRO_OPERATOR_IN
                                     : CAIRO_OPERATOR_OVER;
}

}  // namespace

// Draws the node as if its parent sat at `parentToTexture`. The flip turns y = 10 in a texture 100
// high into pixel row 90.
void RenderTexture::visitNode(Node& node, cairo_operator_t op, const AffineTransform& parentToTexture) {
    // Texture coordinates have y up from the bottom-left; pixels are top down.
    AffineTransform toPixel =
        AffineTransform{1, 0, 0, -1, 0, static_cast<float>(m_image->getHeight())} * parentToTexture;
    Node* parent = node.getParent();
    // The parent is not visited here, so the opacity and colour it would pass down are fetched
    // from it, each only if it cascades.
    float parentOpacity = 1.0f;
    Color3B parentColor;
    if (parent && parent->isCascadeOpacityEnabled()) parentOpacity = parent->getDisplayedOpacity() / 255.0f;
    if (parent && parent->isCascadeColorEnabled()) parentColor = parent->getDisplayedColor();
    if (op == CAIRO_OPERATOR_IN) {
        // IN clears what lies outside the source; bound it by the node's box.
        AffineTransform m = toPixel * node.getNodeToParentTransform();
        cairo_save(m_cr);
        cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
        cairo_set_matrix(m_cr, &cm);
        cairo_new_path(m_cr);
        cairo_rectangle(m_cr, 0, 0, node.getContentSize().width, node.getContentSize().height);
        // Cairo holds the path in device space, so resetting the matrix leaves the box where it
        // was, turned or scaled with the node.
        cairo_identity_matrix(m_cr);
        cairo_clip(m_cr);
        node.visit(m_cr, toPixel, parentOpacity, parentColor, op);
        // A cairo clip can only shrink, so restoring is what opens the full surface to later
        // drawing.
        cairo_restore(m_cr);
    } else {
        node.visit(m_cr, toPixel, parentOpacity, parentColor, op);
    }
    cairo_identity_matrix(m_cr);
}

void RenderTexture::drawNode(Node& node, BlendMode mode) {
    drawNode(node, AffineTransform::identity(), mode);
}

// The square root of the determinant gives one figure for any matrix: scales of 2 and 8 give 4,
// and a mirrored matrix counts as positive. The scale object must outlive visitNode.
void RenderTexture::drawNode(Node& node, const AffineTransform& parentToTexture, BlendMode mode) {
    // A picture of the world at a larger scale (a photo of a sharp screen)
    // shows the art the screen shows at that scale.
    const Sprite::TargetScale scale(m_cr, std::sqrt(std::fabs(parentToTexture.a * parentToTexture.d -
                                                              parentToTexture.b * parentToTexture.c)));
    visitNode(node, operatorFor(mode), parentToTexture);
    m_image->markDirty();
    markDrawChanged();
    // The node's extent is not known here, so every row is reported.
    rowsChanged(0, m_image->getHeight());
}

// `bounds` is in texture coordinates, y up, and is widened to whole pixels. In a texture 100 high,
// y from 10.5 to 20.2 becomes rows 79 up to, but not including, 90. Bounds wholly outside the
// texture draw nothing.
void RenderTexture::drawNode(Node& node, BlendMode mode, const Rect& bounds) {
    const int height = m_image->getHeight();
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.origin.x)));
    const int x1 =
        std::min(m_image->getWidth(), static_cast<int>(std::ceil(bounds.origin.x + bounds.size.width)));
    const int y0 = std::max(0, height - static_cast<int>(std::ceil(bounds.origin.y + bounds.size.height)));
    const int y1 = std::min(height, height - static_cast<int>(std::floor(bounds.origin.y)));
    if (x1 <= x0 || y1 <= y0) return;
    cairo_save(m_cr);
    cairo_identity_matrix(m_cr);
    cairo_new_path(m_cr);
    cairo_rectangle(m_cr, x0, y0, x1 - x0, y1 - y0);
    // The clip makes the smaller report below true: whatever of the node lies beyond the bounds is
    // not painted.
    cairo_clip(m_cr);
    visitNode(node, operatorFor(mode), AffineTransform::identity());
    cairo_restore(m_cr);
    pixelsChanged(x0, y0, x1 - x0, y1 - y0);
}

// Takes pixel coordinates counted from the top, unlike the bounds of drawNode. The flush comes
// first, so that pending drawing is in the pixels before they are declared changed.
void RenderTexture::pixelsChanged(int x, int y, int w, int h) {
    cairo_surface_flush(m_image->getSurface());
    m_image->markDirtyRect(x, y, w, h);
    markDrawChanged();
    rowsChanged(std::max(0, y), std::min(m_image->getHeight(), y + h));
}

const Image& RenderTexture::getImage() const {
    cairo_surface_flush(m_image->getSurface());
    return *m_image;
}

// This is the live image, which later drawing alters; newImage gives an independent copy.
const ImagePtr& RenderTexture::getImagePtr() const {
    cairo_surface_flush(m_image->getSurface());
    return m_image;
}

ImagePtr RenderTexture::newImage() const {
    const Image& src = getImage();
    auto copy = Image::create(src.getWidth(), src.getHeight());
    // Copying whole rows, padding included, relies on both images having the same stride, which
    // follows from their equal width.
    std::memcpy(copy->getMutableData(), src.getData(),
                static_cast<size_t>(src.getStride()) * src.getHeight());
    copy->markDirty();
    return copy;
}

bool RenderTexture::saveToFile(const std::string& fileName) const {
    if (!isPlainFileName(fileName)) {
        logMessage("RenderTexture: refusing to save under the name \"%s\"", fileName.c_str());
        return false;
    }
    FileUtils& files = FileUtils::getInstance();
    files.ensureWritablePath();
    std::string path = files.getWritablePath() + fileName;
    const Image& image = getImage();
    std::string reason;
    // Any name that does not end in ".png" is written as JPEG, even one without an extension.
    const bool saved =
        endsWith(fileName, ".png") ? image.savePNG(path, &reason) : image.saveJPEG(path, 90, &reason);
    if (!saved) logMessage("RenderTexture: could not save %s: %s", path.c_str(), reason.c_str());
    return saved;
}

bool RenderTexture::addDrawnBoxes(const AffineTransform& nodeToPixel, std::vector<PixelBox>& boxes) const {
    return Sprite::addImageBoxes(nodeToPixel, getContentSize(), boxes);
}

void RenderTexture::draw(DrawContext& context) {
    // Called for its flush too: paintImage must find finished pixels.
    const Image& image = getImage();
    Rect rect{0, 0, static_cast<float>(image.getWidth()), static_cast<float>(image.getHeight())};
    Sprite::paintImage(context, *m_image, rect, getContentSize());
}

}  // namespace engine
