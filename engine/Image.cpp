#include "engine/Image.h"

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PixelBlit.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

namespace {

constexpr size_t kMaxTints = 4;

inline uint32_t pack(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
    return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

inline uint8_t premul(uint8_t c, uint8_t a) {
    return static_cast<uint8_t>((c * a + 127) / 255);
}

// Straight RGBA bytes of the whole image (for the encoders).
std::vector<uint8_t> toStraightRGBA(const Image& image, bool keepAlpha) {
    int w = image.getWidth(), h = image.getHeight();
    int channels = keepAlpha ? 4 : 3;
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * channels);
    for (int y = 0; y < h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(image.getData() + static_cast<size_t>(y) * image.getStride());
        uint8_t* o = out.data() + static_cast<size_t>(y) * w * channels;
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];
            uint8_t a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            if (keepAlpha && a != 0 && a != 255) {
                r = static_cast<uint8_t>(std::min(255, (r * 255 + a / 2) / a));
                g = static_cast<uint8_t>(std::min(255, (g * 255 + a / 2) / a));
                b = static_cast<uint8_t>(std::min(255, (b * 255 + a / 2) / a));
            }
            o[0] = r;
            o[1] = g;
            o[2] = b;
            if (keepAlpha) o[3] = a;
            o += channels;
        }
    }
    return out;
}

/// True when a picture of w x h may be decoded; logs the refusal otherwise.
bool isDecodable(int w, int h, const std::string& what) {
    if (w <= Image::kMaxDecodedSide && h <= Image::kMaxDecodedSide) return true;
    logMessage("Image: %s is %d x %d, larger than %d x %d: not decoded", printable(what).c_str(), w, h,
               Image::kMaxDecodedSide, Image::kMaxDecodedSide);
    return false;
}

ImagePtr fromRGBAPixels(int w, int h, const uint8_t* rgba) {
    if (!rgba || w <= 0 || h <= 0) return nullptr;
    return Image::createFromRGBA(w, h, rgba);
}

/// True when the bytes start with a JPEG start marker.
bool isJpeg(const uint8_t* bytes, size_t size) {
    return size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

/// A decoder fault ends the decoding at once (back in decodeJpeg); its
/// messages go nowhere, a picture that does not decode simply gives nothing.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf fault;
};

[[noreturn]] void onJpegFault(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->fault, 1);
}

void onJpegMessage(j_common_ptr) {}

/// JPEG bytes decoded by libjpeg, the size checked from the header before
/// any pixel is unpacked.
ImagePtr decodeJpeg(const uint8_t* bytes, size_t size, const std::string& what) {
    // Everything that outlives a fault is made before the jump point.
    std::vector<uint8_t> rgba;
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = onJpegFault;
    errors.manager.output_message = onJpegMessage;
    if (setjmp(errors.fault)) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    const int w = static_cast<int>(info.image_width), h = static_cast<int>(info.image_height);
    if (!isDecodable(w, h, what)) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    rgba.resize(static_cast<size_t>(info.output_width) * info.output_height * 4);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgba.data() + static_cast<size_t>(info.output_scanline) * info.output_width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    const int outW = static_cast<int>(info.output_width), outH = static_cast<int>(info.output_height);
    jpeg_destroy_decompress(&info);
    return fromRGBAPixels(outW, outH, rgba.data());
}

/// False when PNG bytes hold a chunk, before the end chunk, longer than the
/// bytes after its header: the decoder would reserve room for all of it
/// before finding the data missing, and a file of a few bytes could claim
/// gigabytes that way.
bool pngChunksFit(const uint8_t* bytes, size_t size) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 || std::memcmp(bytes, kSignature, 8) != 0) return true;  // not a PNG
    size_t p = 8;
    while (p + 8 <= size) {
        const size_t length = size_t(bytes[p]) << 24 | size_t(bytes[p + 1]) << 16 |
                              size_t(bytes[p + 2]) << 8 | size_t(bytes[p + 3]);
        if (length > size - (p + 8)) return false;
        if (std::memcmp(bytes + p + 4, "IEND", 4) == 0) break;
        p += 8 + length + 4;
    }
    return true;
}

/// PNG or JPEG bytes decoded, `what` naming them in the log; nullptr when
/// they do not decode or would unpack to more than the game ever draws.
/// JPEG goes to libjpeg, whose decoder holds up against hostile files where
/// the packaged stb_image one writes past its tables.
ImagePtr decodePicture(const void* data, size_t size, const std::string& what) {
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) return nullptr;
    const auto* bytes = static_cast<const stbi_uc*>(data);
    if (isJpeg(bytes, size)) return decodeJpeg(bytes, size, what);
    int w = 0, h = 0, n = 0;
    if (!stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &n)) return nullptr;
    if (!isDecodable(w, h, what) || !pngChunksFit(bytes, size)) return nullptr;
    stbi_uc* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &n, 4);
    ImagePtr image = fromRGBAPixels(w, h, pixels);
    stbi_image_free(pixels);
    return image;
}

}  // namespace

Image::Image(int width, int height)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_stride(cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, std::max(width, 0))) {
    m_data.assign(static_cast<size_t>(m_stride) * m_height, 0);
    m_surface =
        cairo_image_surface_create_for_data(m_data.data(), CAIRO_FORMAT_ARGB32, m_width, m_height, m_stride);
}

Image::~Image() {
    dropBakes();
    for (auto& tint : m_tints) {
        if (tint.pattern) cairo_pattern_destroy(tint.pattern);
        cairo_surface_destroy(tint.surface);
    }
    if (m_pattern) cairo_pattern_destroy(m_pattern);
    cairo_surface_destroy(m_surface);
}

ImagePtr Image::create(int width, int height) {
    return std::make_shared<Image>(width, height);
}

ImagePtr Image::createFromRGBA(int width, int height, const uint8_t* rgba) {
    auto image = std::make_shared<Image>(width, height);
    for (int y = 0; y < height; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(image->m_data.data() + static_cast<size_t>(y) * image->m_stride);
        const uint8_t* in = rgba + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, in += 4) {
            uint8_t a = in[3];
            row[x] = pack(a, premul(in[0], a), premul(in[1], a), premul(in[2], a));
        }
    }
    image->markDirty();
    return image;
}

ImagePtr Image::createFilled(int width, int height, Color4B color) {
    auto image = std::make_shared<Image>(width, height);
    uint32_t p = pack(color.a, premul(color.r, color.a), premul(color.g, color.a), premul(color.b, color.a));
    for (int y = 0; y < height; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(image->m_data.data() + static_cast<size_t>(y) * image->m_stride);
        std::fill(row, row + width, p);
    }
    image->markDirty();
    return image;
}

ImagePtr Image::createFromEncoded(const void* data, size_t size) {
    return decodePicture(data, size, "picture in memory");
}

ImagePtr Image::createFromFile(const std::string& name) {
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) return nullptr;
    // Read once, so that the bytes checked are the bytes decoded.
    auto bytes = FileUtils::getInstance().getStringFromFile(path);
    if (!bytes) return nullptr;
    ImagePtr image = decodePicture(bytes->data(), bytes->size(), path);
    if (image) image->m_sourcePath = path;
    return image;
}

uint32_t Image::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    return reinterpret_cast<const uint32_t*>(m_data.data() + static_cast<size_t>(y) * m_stride)[x];
}

Color4B Image::colorAt(int x, int y) const {
    uint32_t p = pixelAt(x, y);
    uint8_t a = p >> 24;
    if (a == 0) return {0, 0, 0, 0};
    auto un = [a](uint32_t c) {
        return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a));
    };
    return {un((p >> 16) & 255), un((p >> 8) & 255), un(p & 255), a};
}

void Image::markDirty() {
    cairo_surface_mark_dirty(m_surface);
    pixelblit::forgetPlan(m_surface);
    ++m_version;
    dropBakes();
}

bool Image::isOpaque() const {
    if (m_opaqueVersion != m_version) {
        m_opaque = true;
        for (int y = 0; y < m_height && m_opaque; ++y) {
            const auto* row =
                reinterpret_cast<const uint32_t*>(m_data.data() + static_cast<size_t>(y) * m_stride);
            for (int x = 0; x < m_width; ++x)
                if ((row[x] >> 24) != 255) {
                    m_opaque = false;
                    break;
                }
        }
        m_opaqueVersion = m_version;
    }
    return m_opaque;
}

void Image::dropBakes() {
    for (auto& entry : m_bakes) {
        if (entry.baked.pattern) cairo_pattern_destroy(entry.baked.pattern);
        if (entry.baked.surface) cairo_surface_destroy(entry.baked.surface);
    }
    m_bakes.clear();
}

namespace {
cairo_pattern_t* nearestPattern(cairo_surface_t* surface) {
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    return pattern;
}
}  // namespace

cairo_pattern_t* Image::getTintedPattern(Color3B color) {
    cairo_surface_t* surface = getTintedSurface(color);
    if (surface == m_surface) {
        if (!m_pattern) m_pattern = nearestPattern(m_surface);
        return m_pattern;
    }
    auto it =
        std::find_if(m_tints.begin(), m_tints.end(), [&](const Tint& t) { return t.surface == surface; });
    if (!it->pattern) it->pattern = nearestPattern(surface);
    return it->pattern;
}

const Image::Baked* Image::getBaked(float a, float b, float c, float d, const Rect& rect, Color3B tint,
                                    uint8_t alpha) {
    // Enough for the sizes, tints and opacities of a field of particles.
    constexpr size_t kMaxBakes = 128;
    ++m_bakeClock;
    for (auto& entry : m_bakes) {
        if (entry.a != a || entry.b != b || entry.c != c || entry.d != d || !(entry.rect == rect) ||
            !(entry.tint == tint) || entry.alpha != alpha)
            continue;
        entry.lastUse = m_bakeClock;
        if (entry.baked.surface) return &entry.baked;
        // Second request: make the copy.
        double xs[4] = {0, a * rect.size.width, c * rect.size.height,
                        a * rect.size.width + c * rect.size.height};
        double ys[4] = {0, b * rect.size.width, d * rect.size.height,
                        b * rect.size.width + d * rect.size.height};
        double minX = *std::min_element(xs, xs + 4), maxX = *std::max_element(xs, xs + 4);
        double minY = *std::min_element(ys, ys + 4), maxY = *std::max_element(ys, ys + 4);
        Baked baked;
        baked.x0 = static_cast<int>(std::floor(minX));
        baked.y0 = static_cast<int>(std::floor(minY));
        baked.width = std::max(1, static_cast<int>(std::ceil(maxX)) - baked.x0);
        baked.height = std::max(1, static_cast<int>(std::ceil(maxY)) - baked.y0);
        baked.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, baked.width, baked.height);
        cairo_t* cr = cairo_create(baked.surface);
        cairo_matrix_t m{a, b, c, d, static_cast<double>(-baked.x0), static_cast<double>(-baked.y0)};
        cairo_set_matrix(cr, &m);
        cairo_set_source_surface(cr, getTintedSurface(tint), -rect.origin.x, -rect.origin.y);
        double scale = std::sqrt(std::fabs(a * d - b * c));
        cairo_pattern_set_filter(cairo_get_source(cr),
                                 scale < 0.75 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_BILINEAR);
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, rect.size.width, rect.size.height);
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, alpha / 255.0);
        cairo_destroy(cr);
        cairo_surface_flush(baked.surface);
        baked.pattern = nearestPattern(baked.surface);
        entry.baked = baked;
        return &entry.baked;
    }
    if (m_bakes.size() >= kMaxBakes) {
        auto oldest =
            std::min_element(m_bakes.begin(), m_bakes.end(),
                             [](const BakeEntry& x, const BakeEntry& y) { return x.lastUse < y.lastUse; });
        if (oldest->baked.pattern) cairo_pattern_destroy(oldest->baked.pattern);
        if (oldest->baked.surface) cairo_surface_destroy(oldest->baked.surface);
        m_bakes.erase(oldest);
    }
    m_bakes.push_back({a, b, c, d, rect, tint, alpha, m_bakeClock, {}});
    return nullptr;
}

cairo_surface_t* Image::getTintedSurface(Color3B color) {
    if (color == Color3B{}) return m_surface;
    auto it = std::find_if(m_tints.begin(), m_tints.end(), [&](const Tint& t) { return t.color == color; });
    if (it != m_tints.end() && it->version == m_version) return it->surface;
    if (it == m_tints.end()) {
        if (m_tints.size() >= kMaxTints) {
            if (m_tints.front().pattern) cairo_pattern_destroy(m_tints.front().pattern);
            cairo_surface_destroy(m_tints.front().surface);
            m_tints.erase(m_tints.begin());
        }
        Tint tint{color, nullptr, std::vector<uint8_t>(m_data.size()), 0, nullptr};
        tint.surface = cairo_image_surface_create_for_data(tint.data.data(), CAIRO_FORMAT_ARGB32, m_width,
                                                           m_height, m_stride);
        m_tints.push_back(std::move(tint));
        it = m_tints.end() - 1;
    }
    // A colour transform of premultiplied pixels (each channel times the
    // tint), made once per colour; drawing then is a plain OVER.
    cairo_surface_flush(it->surface);
    uint32_t mr = color.r, mg = color.g, mb = color.b;
    for (int y = 0; y < m_height; ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(m_data.data() + static_cast<size_t>(y) * m_stride);
        auto* out = reinterpret_cast<uint32_t*>(it->data.data() + static_cast<size_t>(y) * m_stride);
        for (int x = 0; x < m_width; ++x) {
            uint32_t p = in[x];
            out[x] = (p & 0xff000000u) | ((((p >> 16) & 255) * mr / 255) << 16) |
                     ((((p >> 8) & 255) * mg / 255) << 8) | ((p & 255) * mb / 255);
        }
    }
    cairo_surface_mark_dirty(it->surface);
    it->version = m_version;
    return it->surface;
}

bool Image::savePNG(const std::string& path) const {
    if (m_width == 0 || m_height == 0) return false;
    cairo_surface_flush(m_surface);
    auto rgba = toStraightRGBA(*this, true);
    return stbi_write_png(path.c_str(), m_width, m_height, 4, rgba.data(), m_width * 4) != 0;
}

bool Image::saveJPEG(const std::string& path, int quality) const {
    if (m_width == 0 || m_height == 0) return false;
    cairo_surface_flush(m_surface);
    // JPEG has no alpha: premultiplied colours are the picture over black.
    auto rgb = toStraightRGBA(*this, false);
    return stbi_write_jpg(path.c_str(), m_width, m_height, 3, rgb.data(), std::clamp(quality, 1, 100)) != 0;
}

}  // namespace engine
