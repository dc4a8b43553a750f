// SPDX-License-Identifier: MIT
// A decoded picture in memory: premultiplied ARGB32 pixels (cairo's native
// format, row 0 at the top) kept with pixel access for hit tests and
// transparency measures, wrapped as a cairo image surface for drawing.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class Image;
using ImagePtr = std::shared_ptr<Image>;

class Image {
public:
    /// Decodes a PNG or JPEG file (a relative name goes through the search
    /// paths); nullptr when it cannot be read or decoded, or is larger than
    /// kMaxDecodedSide either way (logged; its pixels are never unpacked).
    static ImagePtr createFromFile(const std::string& name);
    /// The same for a full path, without the search paths and without logging
    /// (the refusal's log line goes to `refusal`): safe on any thread.
    static ImagePtr decodeFile(const std::string& path, std::string* refusal);
    /// Decodes PNG or JPEG bytes in memory; nullptr on failure or when the
    /// picture is larger than kMaxDecodedSide either way (logged).
    static ImagePtr createFromEncoded(const void* data, size_t size);

    /// Widest and tallest picture decoded. The largest the game draws is a
    /// full-screen background, 2048 pixels at most (an iPad screen at double
    /// density); twice that leaves room and caps a decoded picture at 64 MiB,
    /// where a small hostile file could otherwise claim gigabytes.
    static constexpr int kMaxDecodedSide = 4096;
    /// Largest picture file read: the pixels of the largest picture decoded,
    /// unpacked, which no compressed file of it needs to pass.
    static constexpr size_t kMaxFileBytes = size_t(kMaxDecodedSide) * kMaxDecodedSide * 4;
    /// Decodes JPEG bytes only when libjpeg meets nothing to warn about (a
    /// premature end, a corrupt segment): for checking a file just written.
    static ImagePtr decodeCompleteJpeg(const std::string& bytes);
    /// A transparent image of the given size.
    static ImagePtr create(int width, int height);
    /// A copy scaled down, keeping its proportions, so that neither side
    /// passes `maxSide`; the image itself when it fits already. Safe on any
    /// thread for an image no other thread uses.
    static ImagePtr scaledToFit(const ImagePtr& image, int maxSide);
    /// Copies straight (not premultiplied) RGBA bytes, 4 per pixel, rows top down.
    static ImagePtr createFromRGBA(int width, int height, const uint8_t* rgba);
    /// A single colour (straight alpha).
    static ImagePtr createFilled(int width, int height, Color4B color);

    Image(int width, int height);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    Size getSize() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    /// Bytes per row of the pixel data.
    int getStride() const { return m_stride; }
    /// Premultiplied ARGB32 pixels (native-endian uint32 0xAARRGGBB), row 0 at the top.
    const uint8_t* getData() const { return m_data.data(); }
    /// Writable pixels; call markDirty() after changing them.
    uint8_t* getMutableData() { return m_data.data(); }
    /// The pixel at (x, y), y counted from the top; 0 outside the image.
    uint32_t pixelAt(int x, int y) const;
    /// Alpha (0-255) at (x, y), y counted from the top; 0 outside the image.
    uint8_t alphaAt(int x, int y) const { return static_cast<uint8_t>(pixelAt(x, y) >> 24); }
    /// Straight (un-premultiplied) colour at (x, y), y from the top.
    Color4B colorAt(int x, int y) const;

    /// The cairo surface over the pixels (owned by the image).
    cairo_surface_t* getSurface() const { return m_surface; }
    /// Tells cairo the pixels were changed directly.
    void markDirty();
    /// Tells cairo that only the pixels of the box (x, y, w, h), y from the
    /// top, were changed: what is kept about the rest of the picture stays.
    void markDirtyRect(int x, int y, int w, int h);
    /// The image multiplied by `color`, cached per colour (within the copy budget).
    cairo_surface_t* getTintedSurface(Color3B color);
    /// A nearest-filter pattern over getTintedSurface(color), kept with it.
    cairo_pattern_t* getTintedPattern(Color3B color);
    /// The colour a tint that changes from frame to frame is drawn with: each
    /// channel on a step of 8 (white and black stay), so a pulsing tint reuses
    /// the copies it made on its way.
    static Color3B steppedTint(Color3B color);

    /// Changes whenever the pixels are marked changed (markDirty, markDirtyRect).
    uint64_t getVersion() const { return m_version; }
    /// True when every pixel is opaque (computed once per change).
    bool isOpaque() const;

    /// A copy of the rectangle `rect` of the image, tinted by `tint` and
    /// transformed by the linear part (a, b, c, d) of a drawing matrix,
    /// ready to be copied at whole-pixel offsets: (x0, y0) is where its
    /// top-left lies relative to the transformed origin. The copy may leave
    /// out transparent margins of the rectangle.
    struct Baked {
        cairo_surface_t* surface = nullptr;
        cairo_pattern_t* pattern = nullptr;  ///< over `surface`, nearest filter
        int x0 = 0, y0 = 0, width = 0, height = 0;
    };
    /// The copy for a picture at rest, filtered by cairo (bilinear, or its
    /// downscaling filter below kFilteredScale): made on the second request
    /// of the same transform (one that changes every time is never copied),
    /// nullptr until then and while it would not fit beside the copies the
    /// frame being composed uses (see beginFrame). Pictures in motion are
    /// sampled from their own pixels instead (pixelblit::drawAffine).
    const Baked* getBaked(float a, float b, float c, float d, const Rect& rect, Color3B tint,
                          uint8_t alpha = 255);
    /// Below this scale a picture at rest is filtered by cairo's downscaling filter.
    static constexpr double kFilteredScale = 0.75;

    /// What all images together may hold in filtered and tinted copies; the
    /// least recently used copies go first when a new one passes it.
    static constexpr size_t kDefaultCopyBudget = size_t(48) << 20;
    static void setCopyBudget(size_t bytes);
    static size_t getCopyBudget();
    /// Tells the copies that a frame is being composed: a filtered copy that
    /// would push out one used since is not made (the picture is sampled
    /// instead), so that pictures at rest that together pass the budget do
    /// not push each other out every frame.
    static void beginFrame();
    /// Bytes held in filtered and tinted copies by all images now.
    static size_t getCopyBytes();

    /// Keeps the pixels of files decoded from now on, up to `bytes` in all,
    /// so that decoding a file again copies them instead of unpacking it (the
    /// same pixels, a new image each time; a file whose size or time changed
    /// is decoded afresh). For long headless plays that enter the same scenes
    /// many times; 0, the start value, keeps nothing and lets go of all kept.
    static void setDecodedFileBudget(size_t bytes);
    /// Bytes kept by it now.
    static size_t getDecodedFileBytes();

    /// Where the image came from ("" for images made in memory).
    const std::string& getSourcePath() const { return m_sourcePath; }
    void setSourcePath(const std::string& path) { m_sourcePath = path; }

    /// The same picture drawn at twice its size, for frames composed at
    /// kCompanionScale or more frame pixels per design unit: the file
    /// "<name>@2x.<ext>" beside the one decoded, twice as wide and as high.
    /// Decoded on the first request and kept with the image; nullptr when
    /// there is none, or the image was made in memory or has been changed
    /// since it was decoded (it stays the picture the game measures and hits).
    Image* getCompanion();
    static constexpr float kCompanionScale = 1.5f;
    /// Bytes of the companion's pixels (0 while none is decoded).
    size_t getCompanionBytes() const;
    /// "a/b.png" -> "a/b@2x.png".
    static std::string companionPath(const std::string& path);

    /// Writes the image as PNG / JPEG (quality 0-100) through a checked file
    /// (see writeFileChecked); false, with the reason in `reason`, on failure.
    bool savePNG(const std::string& path, std::string* reason = nullptr) const;
    bool saveJPEG(const std::string& path, int quality = 90, std::string* reason = nullptr) const;
    /// The image encoded as JPEG bytes; "" when it is empty.
    std::string encodeJPEG(int quality = 90) const;

private:
    int m_width;
    int m_height;
    int m_stride;
    std::vector<uint8_t> m_data;
    cairo_surface_t* m_surface = nullptr;
    std::string m_sourcePath;
    uint64_t m_decodedVersion = ~uint64_t(0);  // m_version as decodeFile left it
    bool m_companionLooked = false;
    ImagePtr m_companion;
    struct Tint {
        Color3B color;
        cairo_surface_t* surface;
        uint64_t version;
        cairo_pattern_t* pattern;
        uint64_t lastUse;
    };
    cairo_pattern_t* m_pattern = nullptr;
    std::vector<Tint> m_tints;
    struct BakeEntry {
        float a, b, c, d;
        Rect rect;
        Color3B tint;
        uint8_t alpha;
        uint64_t lastUse;
        Baked baked;
    };
    std::vector<BakeEntry> m_bakes;  // entries without a surface were asked for once
    uint64_t m_version = 0;
    mutable uint64_t m_opaqueVersion = ~uint64_t(0);
    mutable bool m_opaque = false;
    // A pixel found not opaque by the last look (valid while !m_opaque).
    mutable int m_seeThroughX = 0, m_seeThroughY = 0;
    mutable uint64_t m_visibleVersion = ~uint64_t(0);
    mutable Rect m_visible;  // the box of pixels that are not fully transparent
    const Rect& visibleBox() const;
    const Baked* bake(BakeEntry& entry);
    void dropBakes();
    size_t copyBytes() const;
    // Bytes of this image's copies last used before `at`.
    size_t copyBytesUsedBefore(uint64_t at) const;
    // When this image's least recently used copy was used; false when it holds none.
    bool oldestCopy(uint64_t* at) const;
    void dropCopyUsedAt(uint64_t at);
    friend struct CopyStore;
};

}  // namespace engine
