// SPDX-License-Identifier: MIT
#include "engine/Image.h"

#include <jpeglib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <unordered_map>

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

// Enough for the sizes, tints and opacities of a field of particles.
constexpr size_t kMaxBakes = 128;

// One pixel as cairo's ARGB32 keeps it: a 32-bit word with alpha in the top byte. The colours must
// already be multiplied by alpha; pack(128, 100, 0, 0) is 0x80640000.
inline uint32_t pack(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
    return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

// Adding 127 rounds to the nearest step: 200 at alpha 128 gives 25727 / 255 = 100. The result is
// never above `a`, as the premultiplied format requires.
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
            // Undoes the multiplication with alpha: a stored 100 at alpha 128 becomes (25500 + 64)
            // / 128 = 199. Alpha 0 would divide by zero and 255 changes nothing, so both are
            // passed over.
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

/// True when a picture of w x h may be decoded; otherwise the refusal's log line goes to `refusal`.
bool isDecodable(int w, int h, const std::string& what, std::string* refusal) {
    if (w <= Image::kMaxDecodedSide && h <= Image::kMaxDecodedSide) return true;
    char line[1024];
    std::snprintf(line, sizeof line, "Image: %s is %d x %d, larger than %d x %d: not decoded",
                  printable(what).c_str(), w, h, Image::kMaxDecodedSide, Image::kMaxDecodedSide);
    if (refusal) *refusal = line;
    return false;
}

ImagePtr fromRGBAPixels(int w, int h, const uint8_t* rgba) {
    // A failed PNG load arrives here as null pixels, so decodePicture needs no check of its own.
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
    // Has to stay the first member: libjpeg hands back only a pointer to this part, and
    // onJpegFault casts it to the whole struct to reach `fault`.
    jpeg_error_mgr manager;
    std::jmp_buf fault;
};

// libjpeg requires that error_exit does not return. The jump lands in the setjmp branch of
// decodeJpeg and runs no destructors on the way.
[[noreturn]] void onJpegFault(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->fault, 1);
}

// Silences the text only; libjpeg still counts warnings in num_warnings, which the strict form of
// decodeJpeg reads.
void onJpegMessage(j_common_ptr) {}

/// JPEG bytes decoded by libjpeg, the size checked from the header before
/// any pixel is unpacked.
ImagePtr decodeJpeg(const uint8_t* bytes, size_t size, const std::string& what, std::string* refusal,
                    bool strict = false) {
    // Everything that outlives a fault is made before the jump point.
    std::vector<uint8_t> rgba;
    // Zeroed, so that jpeg_destroy_decompress finds nothing to release if a fault comes before the
    // decoder is set up.
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = onJpegFault;
    errors.manager.output_message = onJpegMessage;
    // setjmp gives 0 when first called and 1 when onJpegFault jumps back, so a libjpeg fault
    // further down ends here, where the decoder's memory is released.
    if (setjmp(errors.fault)) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    const int w = static_cast<int>(info.image_width), h = static_cast<int>(info.image_height);
    if (!isDecodable(w, h, what, refusal)) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    // The output sizes are valid only after jpeg_start_decompress. JCS_EXT_RGBA takes four bytes a
    // pixel, with alpha filled in as 255.
    rgba.resize(static_cast<size_t>(info.output_width) * info.output_height * 4);
    // libjpeg advances output_scanline as it delivers rows, which both picks the next row's place
    // and ends the loop.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgba.data() + static_cast<size_t>(info.output_scanline) * info.output_width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    // Reads on to the end of the picture, so that warnings about its tail are counted before the
    // strict check.
    jpeg_finish_decompress(&info);
    // libjpeg fills a premature end with grey and only warns about it.
    if (strict && errors.manager.num_warnings > 0) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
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
    // A chunk is a 4-byte big-endian length, a 4-byte type, the data and a 4-byte checksum. Bytes
    // that run out without an end chunk pass here and are left to the decoder.
    while (p + 8 <= size) {
        const size_t length = size_t(bytes[p]) << 24 | size_t(bytes[p + 1]) << 16 |
                              size_t(bytes[p + 2]) << 8 | size_t(bytes[p + 3]);
        // The subtraction cannot wrap, because p + 8 <= size here. In a file of 60 bytes a chunk
        // at 33 may claim at most 60 - 41 = 19.
        if (length > size - (p + 8)) return false;
        if (std::memcmp(bytes + p + 4, "IEND", 4) == 0) break;
        // Past header, data and checksum: a 13-byte chunk at 8 leads to 8 + 8 + 13 + 4 = 33.
        p += 8 + length + 4;
    }
    return true;
}

/// PNG or JPEG bytes decoded, `what` naming them in the refusal (the log line, left in `refusal`); nullptr
/// when they do not decode or would unpack to more than the game ever draws. JPEG goes to libjpeg, whose
/// decoder holds up against hostile files where the packaged stb_image one writes past its tables.
ImagePtr decodePicture(const void* data, size_t size, const std::string& what, std::string* refusal) {
    // stb_image takes the length as an int; a larger size would not survive the casts below.
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) return nullptr;
    const auto* bytes = static_cast<const stbi_uc*>(data);
    if (isJpeg(bytes, size)) return decodeJpeg(bytes, size, what, refusal);
    int w = 0, h = 0, n = 0;
    // Reads the header only, so the size is judged before memory for the pixels is reserved. With
    // STBI_ONLY_PNG, bytes of other formats end here.
    if (!stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &n)) return nullptr;
    if (!isDecodable(w, h, what, refusal) || !pngChunksFit(bytes, size)) return nullptr;
    stbi_uc* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &n, 4);
    ImagePtr image = fromRGBAPixels(w, h, pixels);
    stbi_image_free(pixels);
    return image;
}

}  // namespace

/// The copies of all images together: their bytes against the budget, and a
/// clock that orders their uses.
struct CopyStore {
    size_t budget = Image::kDefaultCopyBudget;
    // Moves on by one at each use, so no two copies share a time of use; dropCopyUsedAt relies on
    // that to name a single copy.
    uint64_t clock = 0;
    std::set<Image*> images;  // the images that hold copies

    // Never destroyed: images held by other statics may go after it at exit.
    static CopyStore& get() {
        static CopyStore* store = new CopyStore;
        return *store;
    }
    size_t bytes() const {
        size_t total = 0;
        for (const Image* image : images) total += image->copyBytes();
        return total;
    }
    /// Called after `owner` made a copy: the least recently used copies of
    /// any image go until the budget holds again (the copy just made stays).
    void admit(Image* owner) {
        images.insert(owner);
        size_t total = bytes();
        // With a budget of 100, copies of 60 used at 5 and 30 used at 7, and a new one of 40 at
        // clock 9, the total is 130. Dropping the one from 5 leaves 70 and the loop ends.
        while (total > budget) {
            Image* victim = nullptr;
            uint64_t oldest = clock;  // the copy just made was used at `clock`: it stays
            for (Image* image : images) {
                uint64_t at = 0;
                if (image->oldestCopy(&at) && at < oldest) {
                    oldest = at;
                    victim = image;
                }
            }
            // Nothing older is left: a new copy that is larger than the budget by itself is still
            // kept.
            if (!victim) return;
            size_t before = victim->copyBytes();
            victim->dropCopyUsedAt(oldest);
            total -= before - victim->copyBytes();
        }
    }
    uint64_t tick() { return ++clock; }
    uint64_t frameStart = 0;  // the clock when the frame being composed began
    /// True when `bytes` more fit, letting go only of copies not used in
    /// the frame being composed.
    bool roomFor(size_t bytes) const {
        size_t kept = 0;
        // Copies used since beginFrame count as fixed; older ones count as free room, because
        // admit can drop them.
        for (const Image* image : images) kept += image->copyBytes() - image->copyBytesUsedBefore(frameStart);
        return kept + bytes <= budget;
    }
};

// Belongs before the first drawing of a frame: copies used after this tick count as the frame's
// own. Until the first call frameStart is 0 and all copies count so.
void Image::beginFrame() {
    CopyStore& store = CopyStore::get();
    store.frameStart = store.tick();
}

// Drops nothing by itself; a lower budget takes effect when the next copy is admitted.
void Image::setCopyBudget(size_t bytes) {
    CopyStore::get().budget = bytes;
}

size_t Image::getCopyBudget() {
    return CopyStore::get().budget;
}

size_t Image::getCopyBytes() {
    return CopyStore::get().bytes();
}

namespace {
size_t surfaceBytes(cairo_surface_t* surface) {
    return static_cast<size_t>(cairo_image_surface_get_stride(surface)) *
           static_cast<size_t>(cairo_image_surface_get_height(surface));
}
}  // namespace

size_t Image::copyBytes() const {
    size_t total = 0;
    for (const auto& tint : m_tints) total += surfaceBytes(tint.surface);
    // An entry without a surface is only a note that the variant was asked for, and holds no
    // pixels.
    for (const auto& entry : m_bakes)
        if (entry.baked.surface) total += surfaceBytes(entry.baked.surface);
    return total;
}

// The same sum as copyBytes, restricted to copies last used before `at`; CopyStore::roomFor takes
// the difference to learn what the current frame holds.
size_t Image::copyBytesUsedBefore(uint64_t at) const {
    size_t total = 0;
    for (const auto& tint : m_tints)
        if (tint.lastUse < at) total += surfaceBytes(tint.surface);
    for (const auto& entry : m_bakes)
        if (entry.baked.surface && entry.lastUse < at) total += surfaceBytes(entry.baked.surface);
    return total;
}

// Looks through tints and bakes as one group; `at` is written only when a copy is found. Notes
// without a surface are skipped, since dropping them would free no bytes and not bring admit
// nearer to its budget.
bool Image::oldestCopy(uint64_t* at) const {
    bool found = false;
    for (const auto& t : m_tints)
        if (!found || t.lastUse < *at) {
            *at = t.lastUse;
            found = true;
        }
    for (const auto& e : m_bakes)
        if (e.baked.surface && (!found || e.lastUse < *at)) {
            *at = e.lastUse;
            found = true;
        }
    return found;
}

// `at` is a time found by oldestCopy. Pointers to this copy handed out earlier must not be used
// afterwards.
void Image::dropCopyUsedAt(uint64_t at) {
    for (auto it = m_tints.begin(); it != m_tints.end(); ++it)
        if (it->lastUse == at) {
            if (it->pattern) cairo_pattern_destroy(it->pattern);
            cairo_surface_destroy(it->surface);
            m_tints.erase(it);
            return;
        }
    for (auto it = m_bakes.begin(); it != m_bakes.end(); ++it)
        if (it->baked.surface && it->lastUse == at) {
            if (it->baked.pattern) cairo_pattern_destroy(it->baked.pattern);
            cairo_surface_destroy(it->baked.surface);
            // The note goes with the copy, so getBaked has to be asked twice again before it makes
            // this variant anew.
            m_bakes.erase(it);
            return;
        }
}

// Negative sides count as 0, and the zeroed bytes are transparent pixels.
Image::Image(int width, int height)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_stride(cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, std::max(width, 0))) {
    m_data.assign(static_cast<size_t>(m_stride) * m_height, 0);
    // The surface works directly on m_data, without a copy: the vector must not be reallocated
    // while the surface lives, and direct writes have to be reported through markDirty.
    m_surface =
        cairo_image_surface_create_for_data(m_data.data(), CAIRO_FORMAT_ARGB32, m_width, m_height, m_stride);
}

Image::~Image() {
    dropBakes();
    for (auto& tint : m_tints) {
        if (tint.pattern) cairo_pattern_destroy(tint.pattern);
        cairo_surface_destroy(tint.surface);
    }
    m_tints.clear();
    // admit and roomFor walk this set of plain pointers, so an image must leave it before it is
    // gone.
    CopyStore::get().images.erase(this);
    if (m_pattern) cairo_pattern_destroy(m_pattern);
    cairo_surface_destroy(m_surface);
}

ImagePtr Image::create(int width, int height) {
    return std::make_shared<Image>(width, height);
}

// `rgba` holds straight colours in rows packed without padding, width * height * 4 bytes in all.
// The image's own rows are m_stride apart, so each one is placed by itself.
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
    // Premultiplied once for all pixels: {255, 0, 0, 128} becomes 0x80800000.
    uint32_t p = pack(color.a, premul(color.r, color.a), premul(color.g, color.a), premul(color.b, color.a));
    for (int y = 0; y < height; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(image->m_data.data() + static_cast<size_t>(y) * image->m_stride);
        std::fill(row, row + width, p);
    }
    image->markDirty();
    return image;
}

// A picture refused for its size leaves a log line; bytes that do not decode give nullptr
// silently.
ImagePtr Image::createFromEncoded(const void* data, size_t size) {
    std::string refusal;
    ImagePtr image = decodePicture(data, size, "picture in memory", &refusal);
    if (!refusal.empty()) logMessage("%s", refusal.c_str());
    return image;
}

ImagePtr Image::createFromFile(const std::string& name) {
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) return nullptr;
    std::string refusal;
    ImagePtr image = decodeFile(path, &refusal);
    if (!refusal.empty()) logMessage("%s", refusal.c_str());
    return image;
}

namespace {

/// A decoded file's pixels, kept with what the file was when it was read.
/// A file is the same file while its inode, size and time are: a file
/// written anew is renamed over the old one and has another inode.
struct DecodedFile {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time;
    std::uintmax_t inode = 0;
    ImagePtr pixels;
};

// Shared with the loading scene's workers, hence the lock.
std::mutex s_decodedMutex;
// Keyed by the path given to decodeFile. The pixels are private copies and callers get copies of
// them, so drawing on a returned image does not reach the store.
std::unordered_map<std::string, DecodedFile> s_decoded;
// 0 switches the store off: decodeFile then neither looks a file up nor keeps it.
size_t s_decodedBudget = 0;
size_t s_decodedBytes = 0;

size_t pixelBytes(const Image& image) {
    return static_cast<size_t>(image.getStride()) * static_cast<size_t>(image.getHeight());
}

ImagePtr copyOf(const Image& image) {
    ImagePtr copy = Image::create(image.getWidth(), image.getHeight());
    // Equal sizes give equal strides, so the whole buffer can be copied in one piece.
    std::memcpy(copy->getMutableData(), image.getData(), pixelBytes(image));
    copy->markDirty();
    copy->setSourcePath(image.getSourcePath());
    return copy;
}

}  // namespace

void Image::setDecodedFileBudget(size_t bytes) {
    std::lock_guard<std::mutex> lock(s_decodedMutex);
    s_decodedBudget = bytes;
    // A lower budget other than 0 drops nothing; it only keeps out new files that do not fit.
    if (bytes == 0) {
        s_decoded.clear();
        s_decodedBytes = 0;
    }
}

size_t Image::getDecodedFileBytes() {
    std::lock_guard<std::mutex> lock(s_decodedMutex);
    return s_decodedBytes;
}

// Looks in the store, else reads and decodes the file and offers the result to the store. The lock
// is held for the look-up and the storing but not for reading and decoding, so several threads can
// decode at once. `refusal` may be null.
ImagePtr Image::decodeFile(const std::string& path, std::string* refusal) {
    std::error_code ec;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time;
    std::uintmax_t inode = 0;
    bool keep = false;
    {
        std::lock_guard<std::mutex> lock(s_decodedMutex);
        if (s_decodedBudget > 0) {
            // The identity is taken before the content is read. If the file is replaced in
            // between, the stored identity no longer matches at the next look-up and the file is
            // decoded anew.
            size = std::filesystem::file_size(path, ec);
            if (!ec) time = std::filesystem::last_write_time(path, ec);
            struct stat info {};
            keep = !ec && ::stat(path.c_str(), &info) == 0;
            inode = keep ? static_cast<std::uintmax_t>(info.st_ino) : 0;
            if (auto it = s_decoded.find(path); keep && it != s_decoded.end()) {
                if (it->second.size == size && it->second.time == time && it->second.inode == inode) {
                    ImagePtr copy = copyOf(*it->second.pixels);
                    // copyOf marked the copy dirty and so moved its version; noting it here tells
                    // getCompanion that these are still the file's pixels.
                    copy->m_decodedVersion = copy->m_version;
                    return copy;
                }
                // Subtracted before the erase, which lets go of the pixels the size is taken from.
                s_decodedBytes -= pixelBytes(*it->second.pixels);
                s_decoded.erase(it);
            }
        }
    }
    // Read once, so that the bytes checked are the bytes decoded; plain file
    // reading, as the loading scene's workers call this too. The size is
    // checked on the open file before a byte is read.
    std::string why;
    std::optional<std::string> read = readBoundedFile(path, kMaxFileBytes, &why);
    if (!read) {
        // A reason starting with "open" is not passed on, so such a failure gives nullptr with
        // nothing to log.
        if (refusal && why.rfind("open", 0) != 0)
            *refusal = "Image: not reading " + printable(path) + ": " + why;
        return nullptr;
    }
    const std::string& bytes = *read;
    ImagePtr image = decodePicture(bytes.data(), bytes.size(), path, refusal);
    if (!image) return nullptr;
    image->m_sourcePath = path;
    image->m_decodedVersion = image->m_version;
    if (keep) {
        std::lock_guard<std::mutex> lock(s_decodedMutex);
        const size_t bytesKept = pixelBytes(*image);
        // Checked again, since the budget may have changed or another thread may have stored the
        // path during the decoding. A picture that does not fit is not kept; none is dropped for
        // it.
        if (s_decodedBudget > 0 && s_decodedBytes + bytesKept <= s_decodedBudget && !s_decoded.count(path)) {
            s_decoded[path] = {size, time, inode, copyOf(*image)};
            s_decodedBytes += bytesKept;
        }
    }
    return image;
}

std::string Image::companionPath(const std::string& path) {
    const auto slash = path.rfind('/');
    auto dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = path.size();
    std::string companion = path;
    companion.insert(dot, "@2x");
    return companion;
}

Image* Image::getCompanion() {
    // Once the pixels have been changed, the double-size file would show another picture than this
    // one.
    if (m_sourcePath.empty() || m_version != m_decodedVersion) return nullptr;
    if (!m_companionLooked) {
        // Set before the attempt, so that a missing or unfit file is not looked for again at each
        // call.
        m_companionLooked = true;
        const std::string path = companionPath(m_sourcePath);
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) {
            std::string refusal;
            ImagePtr companion = decodeFile(path, &refusal);
            if (!refusal.empty()) logMessage("%s", refusal.c_str());
            // A file of another size belongs to another picture: the 1x one is drawn.
            if (companion && companion->m_width == 2 * m_width && companion->m_height == 2 * m_height)
                m_companion = std::move(companion);
        }
    }
    return m_companion.get();
}

size_t Image::getCompanionBytes() const {
    return m_companion ? pixelBytes(*m_companion) : 0;
}

uint32_t Image::pixelAt(int x, int y) const {
    // Outside the picture counts as transparent. The value is premultiplied, as stored; colorAt
    // gives the straight colour.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    return reinterpret_cast<const uint32_t*>(m_data.data() + static_cast<size_t>(y) * m_stride)[x];
}

Color4B Image::colorAt(int x, int y) const {
    uint32_t p = pixelAt(x, y);
    uint8_t a = p >> 24;
    if (a == 0) return {0, 0, 0, 0};
    auto un = [a](uint32_t c) {
        // Rounding twice can lose a step: 200 at alpha 128 is stored as 100 and comes back as 199.
        // The limit catches a channel larger than its alpha.
        return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a));
    };
    return {un((p >> 16) & 255), un((p >> 8) & 255), un(p & 255), a};
}

ImagePtr Image::scaledToFit(const ImagePtr& image, int maxSide) {
    // An image that already fits is returned itself, not as a copy, so drawing on the result would
    // change the original.
    if (!image || maxSide <= 0 || (image->m_width <= maxSide && image->m_height <= maxSide)) return image;
    const double scale = static_cast<double>(maxSide) / std::max(image->m_width, image->m_height);
    // 400 x 100 into 200 gives scale 0.5 and 200 x 50. For 1000 x 1 into 100 the height would
    // round to 0, so 1 is the least.
    const int w = std::max(1, static_cast<int>(std::lround(image->m_width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(image->m_height * scale)));
    auto scaled = std::make_shared<Image>(std::min(w, maxSide), std::min(h, maxSide));
    cairo_surface_flush(image->m_surface);
    cairo_t* cr = cairo_create(scaled->m_surface);
    // Uses the rounded sizes rather than `scale`, so the picture reaches exactly to the new edges.
    cairo_scale(cr, static_cast<double>(scaled->m_width) / image->m_width,
                static_cast<double>(scaled->m_height) / image->m_height);
    cairo_set_source_surface(cr, image->m_surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(scaled->m_surface);
    scaled->markDirty();
    scaled->setSourcePath(image->getSourcePath());
    return scaled;
}

// Has to follow direct writes to the pixels. The new version makes the opacity, the visible box
// and the tints out of date, to be redone when next asked for; baked copies go at once.
void Image::markDirty() {
    cairo_surface_mark_dirty(m_surface);
    pixelblit::forgetPlan(m_surface);
    ++m_version;
    dropBakes();
}

void Image::markDirtyRect(int x, int y, int w, int h) {
    // The box is cut to the picture and half open: x0 is in, x1 is not. An empty one changes
    // nothing, not even the version.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(m_width, x + w), y1 = std::min(m_height, y + h);
    if (x1 <= x0 || y1 <= y0) return;
    // Whether the picture is opaque is still known when the pixel that showed it was not
    // lies outside the box, or when the box itself stayed opaque.
    bool opaqueKnown = m_opaqueVersion == m_version;
    // A see-through pixel outside the box still proves the picture not opaque. One inside may have
    // been overwritten, so the answer is lost and isOpaque has to scan again.
    if (opaqueKnown && !m_opaque)
        opaqueKnown = m_seeThroughX < x0 || m_seeThroughX >= x1 || m_seeThroughY < y0 || m_seeThroughY >= y1;
    // An opaque picture can have become see-through only inside the box, so only that is read. The
    // first such pixel ends both loops and is remembered for the next call.
    if (opaqueKnown && m_opaque) {
        for (int row = y0; row < y1 && m_opaque; ++row) {
            const auto* px =
                reinterpret_cast<const uint32_t*>(m_data.data() + static_cast<size_t>(row) * m_stride);
            for (int col = x0; col < x1; ++col)
                if ((px[col] >> 24) != 255) {
                    m_opaque = false;
                    m_seeThroughX = col;
                    m_seeThroughY = row;
                    break;
                }
        }
    }
    cairo_surface_mark_dirty_rectangle(m_surface, x0, y0, x1 - x0, y1 - y0);
    pixelblit::replanRows(m_surface, y0, y1);
    ++m_version;
    // Carries the answer over to the new version; otherwise m_opaqueVersion stays behind and
    // isOpaque scans the whole picture.
    if (opaqueKnown) m_opaqueVersion = m_version;
    dropBakes();
}

bool Image::isOpaque() const {
    // Scanned once per version; asking again costs one comparison. A picture without pixels counts
    // as opaque.
    if (m_opaqueVersion != m_version) {
        m_opaque = true;
        for (int y = 0; y < m_height && m_opaque; ++y) {
            const auto* row =
                reinterpret_cast<const uint32_t*>(m_data.data() + static_cast<size_t>(y) * m_stride);
            for (int x = 0; x < m_width; ++x)
                if ((row[x] >> 24) != 255) {
                    m_opaque = false;
                    m_seeThroughX = x;
                    m_seeThroughY = y;
                    break;
                }
        }
        m_opaqueVersion = m_version;
    }
    return m_opaque;
}

// Notes of variants without a copy go too, so each variant starts again from its first request.
void Image::dropBakes() {
    for (auto& entry : m_bakes) {
        if (entry.baked.pattern) cairo_pattern_destroy(entry.baked.pattern);
        if (entry.baked.surface) cairo_surface_destroy(entry.baked.surface);
    }
    m_bakes.clear();
}

const Rect& Image::visibleBox() const {
    if (m_visibleVersion == m_version) return m_visible;
    // Starts inside out, so that the first row with a visible pixel sets all four values. Without
    // such a row x1 stays 0 and the result is an empty Rect.
    int x0 = m_width, y0 = m_height, x1 = 0, y1 = 0;
    for (int y = 0; y < m_height; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(m_data.data() + static_cast<size_t>(y) * m_stride);
        int first = 0;
        while (first < m_width && (row[first] >> 24) == 0) ++first;
        if (first == m_width) continue;
        // The row has a visible pixel, so the walk from the right stops at `first` at the latest.
        // Visible pixels 3 to 6 give last + 1 = 7, a width of 4.
        int last = m_width - 1;
        while ((row[last] >> 24) == 0) --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last + 1);
        y0 = std::min(y0, y);
        y1 = y + 1;
    }
    m_visible = x1 > x0 ? Rect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                               static_cast<float>(y1 - y0)}
                        : Rect{};
    m_visibleVersion = m_version;
    return m_visible;
}

namespace {
cairo_pattern_t* nearestPattern(cairo_surface_t* surface) {
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    return pattern;
}

}  // namespace

Color3B Image::steppedTint(Color3B color) {
    // Rounds to a multiple of 8, so that nearby tints share a copy: 100 becomes 104 and 3 becomes
    // 0. 255 would become 256 and is cut to 255, so white stays white and needs no copy.
    auto step = [](uint8_t v) { return static_cast<uint8_t>(std::min(255, (v + 4) / 8 * 8)); };
    return {step(color.r), step(color.g), step(color.b)};
}

// The pattern stays the image's own: the caller must not destroy it, and a tint's pattern goes
// when its copy is dropped.
cairo_pattern_t* Image::getTintedPattern(Color3B color) {
    cairo_surface_t* surface = getTintedSurface(color);
    if (surface == m_surface) {
        if (!m_pattern) m_pattern = nearestPattern(m_surface);
        return m_pattern;
    }
    auto it =
        std::find_if(m_tints.begin(), m_tints.end(), [&](const Tint& t) { return t.surface == surface; });
    // The search cannot fail: getTintedSurface has just returned this surface, and admit spares
    // the newest copy.
    if (!it->pattern) it->pattern = nearestPattern(surface);
    return it->pattern;
}

// Draws the entry's part of the picture, tinted, transformed and faded, into a surface of its own;
// x0 and y0 place it relative to the rectangle's transformed corner. The tint must exist already,
// as getBaked ensures: making one here could erase entries of m_bakes and leave `entry` dangling.
const Image::Baked* Image::bake(BakeEntry& entry) {
    const double a = entry.a, b = entry.b, c = entry.c, d = entry.d;
    const Rect& rect = entry.rect;
    // Only what can show: the rectangle's part that is not transparent, and
    // a pixel around it for the filter's fringe.
    const Rect& visible = visibleBox();
    // Visible pixels from 10 to 20 in a rectangle from 0 to 64 give a part from 9 to 21.
    const double left = std::max<double>(rect.origin.x, visible.origin.x - 1);
    const double top = std::max<double>(rect.origin.y, visible.origin.y - 1);
    const double right =
        std::min<double>(rect.origin.x + rect.size.width, visible.origin.x + visible.size.width + 1);
    const double bottom =
        std::min<double>(rect.origin.y + rect.size.height, visible.origin.y + visible.size.height + 1);
    if (right <= left || bottom <= top) return nullptr;
    // The part in the rectangle's own coordinates.
    const double u0 = left - rect.origin.x, v0 = top - rect.origin.y;
    const double u1 = right - rect.origin.x, v1 = bottom - rect.origin.y;
    // The four corners through x = a*u + c*v and y = b*u + d*v; their least and greatest values
    // bound the part even when it is turned or mirrored.
    double xs[4] = {a * u0 + c * v0, a * u1 + c * v0, a * u0 + c * v1, a * u1 + c * v1};
    double ys[4] = {b * u0 + d * v0, b * u1 + d * v0, b * u0 + d * v1, b * u1 + d * v1};
    double minX = *std::min_element(xs, xs + 4), maxX = *std::max_element(xs, xs + 4);
    double minY = *std::min_element(ys, ys + 4), maxY = *std::max_element(ys, ys + 4);
    Baked baked;
    // Outwards to whole pixels: -0.5 to 50.5 gives x0 = -1 and a width of 51 + 1 = 52.
    baked.x0 = static_cast<int>(std::floor(minX));
    baked.y0 = static_cast<int>(std::floor(minY));
    baked.width = std::max(1, static_cast<int>(std::ceil(maxX)) - baked.x0);
    baked.height = std::max(1, static_cast<int>(std::ceil(maxY)) - baked.y0);
    baked.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, baked.width, baked.height);
    cairo_t* cr = cairo_create(baked.surface);
    cairo_matrix_t m{a, b, c, d, static_cast<double>(-baked.x0), static_cast<double>(-baked.y0)};
    cairo_set_matrix(cr, &m);
    cairo_set_source_surface(cr, getTintedSurface(entry.tint), -rect.origin.x, -rect.origin.y);
    // The root of the change in area, which turning and mirroring leave alone: a = d = 0.5 with b
    // = c = 0 gives 0.5.
    double scale = std::sqrt(std::fabs(a * d - b * c));
    cairo_filter_t filter = scale < kFilteredScale ? CAIRO_FILTER_GOOD : CAIRO_FILTER_BILINEAR;
    cairo_pattern_set_filter(cairo_get_source(cr), filter);
    cairo_new_path(cr);
    // Limits the painting to the chosen part, as the source surface holds the whole picture.
    cairo_rectangle(cr, u0, v0, u1 - u0, v1 - v0);
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, entry.alpha / 255.0);
    cairo_destroy(cr);
    cairo_surface_flush(baked.surface);
    baked.pattern = nearestPattern(baked.surface);
    entry.baked = baked;
    return &entry.baked;
}

// Null means that there is no copy to use for this request. A returned pointer leads into m_bakes,
// so it must not be kept across later calls that make or drop copies.
const Image::Baked* Image::getBaked(float a, float b, float c, float d, const Rect& rect, Color3B tint,
                                    uint8_t alpha) {
    CopyStore& store = CopyStore::get();
    // Made first: making a tint may let go of other copies of this image.
    getTintedSurface(tint);
    // Compared exactly: a scale that differs only in its last bit is another variant with its own
    // entry.
    auto entry = std::find_if(m_bakes.begin(), m_bakes.end(), [&](const BakeEntry& e) {
        return e.a == a && e.b == b && e.c == c && e.d == d && e.rect == rect && e.tint == tint &&
               e.alpha == alpha;
    });
    if (entry != m_bakes.end() && entry->baked.surface) {
        entry->lastUse = store.tick();
        return &entry->baked;
    }
    if (entry == m_bakes.end()) {
        // At the limit the entry used longest ago makes way, whether it holds a copy or is only a
        // note.
        if (m_bakes.size() >= kMaxBakes) {
            auto oldest = std::min_element(
                m_bakes.begin(), m_bakes.end(),
                [](const BakeEntry& x, const BakeEntry& y) { return x.lastUse < y.lastUse; });
            if (oldest->baked.pattern) cairo_pattern_destroy(oldest->baked.pattern);
            if (oldest->baked.surface) cairo_surface_destroy(oldest->baked.surface);
            m_bakes.erase(oldest);
        }
        // The copy is made on the second request.
        m_bakes.push_back({a, b, c, d, rect, tint, alpha, store.tick(), {}});
        return nullptr;
    }
    // Only what fits beside the copies this frame uses: the rest is sampled.
    const Rect& visible = visibleBox();
    // An estimate from the visible box and its margin of one pixel on each side: 10 x 10 at scale
    // 2 is 12 * 2 + 1 = 25 a side, or 2500 bytes.
    const double vw = visible.size.width + 2, vh = visible.size.height + 2;
    const double width = std::fabs(a) * vw + std::fabs(c) * vh + 1,
                 height = std::fabs(b) * vw + std::fabs(d) * vh + 1;
    if (!store.roomFor(static_cast<size_t>(width * height * 4))) return nullptr;
    if (!bake(*entry)) return nullptr;
    // Ticked after bake, which itself counts as a use of the tint: the new copy then carries the
    // clock's latest value, the one admit spares.
    entry->lastUse = store.tick();
    // admit may erase entries and so move the others, after which `entry` must not be used. The
    // unique time finds the copy again.
    const uint64_t made = entry->lastUse;
    store.admit(this);
    // The copy just made stays, though others may have gone from the list.
    for (auto& e : m_bakes)
        if (e.lastUse == made) return &e.baked;
    return nullptr;
}

cairo_surface_t* Image::getTintedSurface(Color3B color) {
    // White changes nothing, so the picture's own surface serves and no copy counts against the
    // budget.
    if (color == Color3B{}) return m_surface;
    CopyStore& store = CopyStore::get();
    auto it = std::find_if(m_tints.begin(), m_tints.end(), [&](const Tint& t) { return t.color == color; });
    if (it != m_tints.end() && it->version == m_version) {
        it->lastUse = store.tick();
        return it->surface;
    }
    bool made = false;
    // A tint that exists but is out of date keeps its surface and is repainted below, so its
    // pattern stays valid and its bytes stay the same.
    if (it == m_tints.end()) {
        Tint tint{color, cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_width, m_height), 0, nullptr, 0};
        m_tints.push_back(tint);
        it = m_tints.end() - 1;
        made = true;
    }
    // A colour transform of premultiplied pixels (each channel times the
    // tint), made once per colour; drawing then is a plain OVER.
    cairo_surface_t* surface = it->surface;
    // cairo must finish its own drawing before the bytes are written directly; marking the surface
    // dirty afterwards tells it that they changed.
    cairo_surface_flush(surface);
    uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    uint32_t mr = color.r, mg = color.g, mb = color.b;
    for (int y = 0; y < m_height; ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(m_data.data() + static_cast<size_t>(y) * m_stride);
        auto* out = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < m_width; ++x) {
            uint32_t p = in[x];
            // Alpha is kept, and no channel grows. The division cuts off: 200 under a tint of 128
            // is 25600 / 255 = 100.
            out[x] = (p & 0xff000000u) | ((((p >> 16) & 255) * mr / 255) << 16) |
                     ((((p >> 8) & 255) * mg / 255) << 8) | ((p & 255) * mb / 255);
        }
    }
    cairo_surface_mark_dirty(surface);
    it->version = m_version;
    it->lastUse = store.tick();
    // Only a new surface adds bytes. admit may erase older tints, after which `it` must not be
    // used; hence the separate `surface`.
    if (made) store.admit(this);
    return surface;
}

namespace {

// Output call-back of the stb writers, which may hand over a picture in several pieces; each is
// added to the end of the string in `context`.
void appendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

bool Image::savePNG(const std::string& path, std::string* reason) const {
    if (m_width == 0 || m_height == 0) return false;
    cairo_surface_flush(m_surface);
    auto rgba = toStraightRGBA(*this, true);
    std::string bytes;
    // Encoded in memory first, so a failure here leaves the file at `path` untouched. The rows of
    // `rgba` have no padding, hence m_width * 4 and not m_stride.
    if (stbi_write_png_to_func(appendBytes, &bytes, m_width, m_height, 4, rgba.data(), m_width * 4) == 0) {
        if (reason) *reason = "could not encode the picture";
        return false;
    }
    return writeFileChecked(path, bytes, reason);
}

// An empty string stands for failure or a picture without pixels, which saveJPEG relies on. A
// quality outside 1 to 100 is brought to the nearer end.
std::string Image::encodeJPEG(int quality) const {
    if (m_width == 0 || m_height == 0) return "";
    cairo_surface_flush(m_surface);
    // JPEG has no alpha: premultiplied colours are the picture over black.
    auto rgb = toStraightRGBA(*this, false);
    std::string bytes;
    if (stbi_write_jpg_to_func(appendBytes, &bytes, m_width, m_height, 3, rgb.data(),
                               std::clamp(quality, 1, 100)) == 0)
        return "";
    return bytes;
}

bool Image::saveJPEG(const std::string& path, int quality, std::string* reason) const {
    std::string bytes = encodeJPEG(quality);
    if (bytes.empty()) {
        if (reason) *reason = "could not encode the picture";
        return false;
    }
    return writeFileChecked(path, bytes, reason);
}

// Unlike createFromEncoded, refuses a JPEG that libjpeg warned about, such as one cut short. The
// text of a refusal is dropped; the caller sees only nullptr.
ImagePtr Image::decodeCompleteJpeg(const std::string& bytes) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    if (!isJpeg(data, bytes.size())) return nullptr;
    std::string refusal;
    return decodeJpeg(data, bytes.size(), "picture in memory", &refusal, true);
}

}  // namespace engine
