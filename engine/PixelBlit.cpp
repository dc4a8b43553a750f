// SPDX-License-Identifier: MIT
#include "engine/PixelBlit.h"

#include <pixman.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/PixelBytes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace engine {
namespace pixelblit {

namespace {

// What a surface is drawn with, band by band: SRC boxes (every pixel opaque)
// and OVER boxes (the rest of what is not fully transparent). A band is made
// again on its own when only its rows changed.
struct Band {
    // Tells whether `inner` may be used. makeBand sets it only for an interior at least
    // kMinInnerWidth columns wide, so with false the box keeps its zeros and the whole shown span,
    // if there is one, stands in edges[0].
    bool hasInner = false;
    Box inner{};
    // How many of `edges` are filled, from 0 to 2. Zero together with no interior means that the
    // band shows nothing, which the drawing loops handle without a special case.
    int edgeCount = 0;
    Box edges[2]{};
};
// The boxes are in the source's own pixels and fill one of two forms: a small image sets `all` and
// leaves `bands` empty, a larger one fills `bands` and leaves `all` without area. Loops over
// `bands` therefore do nothing for a small image. When a small image shows nothing `all` stays
// empty too, so its width is tested before it is drawn.
struct Plan {
    bool small = false;
    Box all{0, 0, 0, 0};  // small images: one box around what they show
    std::vector<Band> bands;
};

// Rows per band: fewer bands mean fewer calls, more bands a tighter interior.
constexpr int kBandRows = 16;
// Images this small are drawn as one box around what they show.
constexpr int kSmallArea = 64 * 64;
// An interior narrower than this is drawn with its edges.
constexpr int kMinInnerWidth = 32;

// Cairo tells user data apart by the address of the key, not by what the key holds, so each kind
// of data kept with a surface needs a key object of its own that lives as long as the program.
const cairo_user_data_key_t kPixmanKey{};
const cairo_user_data_key_t kPlanKey{};

// Cairo calls this when the surface is destroyed or the slot is set again, so the surface owns the
// one reference made in pixmanFor and callers of pixmanFor must not release what they get.
void unrefPixman(void* image) {
    pixman_image_unref(static_cast<pixman_image_t*>(image));
}
// Runs when the surface goes or when forgetPlan clears the slot. A Plan pointer taken from planFor
// is therefore good only until one of these happens and must not be kept between drawings.
void deletePlan(void* plan) {
    delete static_cast<Plan*>(plan);
}

// The pixman image over an image surface's pixels, kept with the surface.
pixman_image_t* pixmanFor(cairo_surface_t* surface) {
    // The wrapper only points at the surface's pixel memory, it holds no copy. That is why it can
    // stay attached while the pixels change, and why forgetPlan need not drop it.
    if (auto* image = static_cast<pixman_image_t*>(cairo_surface_get_user_data(surface, &kPixmanKey)))
        return image;
    if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return nullptr;
    pixman_format_code_t format;
    switch (cairo_image_surface_get_format(surface)) {
        case CAIRO_FORMAT_ARGB32:
            format = PIXMAN_a8r8g8b8;
            break;
        case CAIRO_FORMAT_RGB24:
            format = PIXMAN_x8r8g8b8;
            break;
        case CAIRO_FORMAT_A8:
            format = PIXMAN_a8;
            break;
        default:
            return nullptr;
    }
    unsigned char* data = cairo_image_surface_get_data(surface);
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    // Given no pixel pointer pixman would allocate a buffer of its own, and drawing would then
    // land in memory that has nothing to do with the surface. A surface without data or without
    // size is refused here, and the callers leave it to cairo.
    if (!data || w <= 0 || h <= 0) return nullptr;
    pixman_image_t* image = pixman_image_create_bits(format, w, h, reinterpret_cast<uint32_t*>(data),
                                                     cairo_image_surface_get_stride(surface));
    if (!image) return nullptr;
    // If cairo cannot keep the image nobody would own it, so it is released and the call fails. A
    // pointer that is returned thus belongs to the surface in every case.
    if (cairo_surface_set_user_data(surface, &kPixmanKey, image, unrefPixman) != CAIRO_STATUS_SUCCESS) {
        pixman_image_unref(image);
        return nullptr;
    }
    return image;
}

// Reads the alpha of a surface's pixels.
struct AlphaReader {
    // Takes the pixel pointer once, so the surface has to be flushed before a reader is made.
    // makePlan and replanRows both do that.
    explicit AlphaReader(cairo_surface_t* surface)
        : w(cairo_image_surface_get_width(surface)),
          h(cairo_image_surface_get_height(surface)),
          stride(cairo_image_surface_get_stride(surface)),
          data(cairo_image_surface_get_data(surface)),
          hasAlpha(cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32) {}
    unsigned operator()(int x, int y) const {
        // Pixels are read as whole 32-bit values, where alpha is the top byte whatever the byte
        // order in memory. An RGB24 surface counts as opaque everywhere, so its rows are shown and
        // opaque over their full width.
        return hasAlpha ? reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride)[x] >> 24
                        : 255u;
    }
    int w, h, stride;
    const unsigned char* data;
    bool hasAlpha;
};

// What is shown in rows y0..y1 (left, right) and opaque in every one of them (innerL, innerR).
struct RowSpan {
    // Half-open column ranges: left..right is the union of what the rows show, innerL..innerR the
    // intersection of their opaque runs. The second can come out inverted when the rows share no
    // opaque column, so its width has to be tested as a signed number.
    int left, right, innerL, innerR;
};
// Walks each row from both ends and widens the outer span while it narrows the inner one. Two rows
// opaque over 10..90 and 20..95 and clear elsewhere give left 10, right 95, innerL 20 and innerR
// 90. The span starts inverted outside and full inside, so the first row sets all four values.
RowSpan scanRows(const AlphaReader& alpha, int y0, int y1) {
    const int w = alpha.w;
    RowSpan span{w, 0, 0, w};
    for (int y = y0; y < y1; ++y) {
        // In a wholly transparent row this runs to w and the search from the right stops there at
        // once. If all rows are blank left and right both end at w, which callers take as nothing
        // shown; a single blank row also pushes innerL to w and so rules out an interior.
        int a = 0;
        while (a < w && alpha(a, y) == 0) ++a;
        int b = w;
        while (b > a && alpha(b - 1, y) == 0) --b;
        span.left = std::min(span.left, a);
        span.right = std::max(span.right, b);
        // Only the first opaque run of the row is measured; a second run behind a gap is drawn as
        // part of an edge. A row without an opaque pixel ends with o and e both at b, which leaves
        // the band no interior.
        int o = a;
        while (o < b && alpha(o, y) != 255) ++o;
        int e = o;
        while (e < b && alpha(e, y) == 255) ++e;
        span.innerL = std::max(span.innerL, o);
        span.innerR = std::min(span.innerR, e);
    }
    return span;
}

// Splits sixteen rows into at most three boxes side by side. With shown columns 4..100 and opaque
// ones 10..90 the interior is 10..90 and the edges are 4..10 and 90..100. The boxes do not
// overlap, so no pixel is blended twice. `y0` must be a multiple of kBandRows, as draw finds a
// band by dividing a row number by it.
Band makeBand(const AlphaReader& alpha, int y0) {
    const int y1 = std::min(alpha.h, y0 + kBandRows);
    const RowSpan s = scanRows(alpha, y0, y1);
    Band band;
    if (s.right <= s.left) return band;
    // Also catches an inverted interior, whose width is negative. The shown span then goes out as
    // one blended box, which gives the same pixels as a split, with fewer calls.
    if (s.innerR - s.innerL < kMinInnerWidth) {
        band.edges[band.edgeCount++] = {s.left, y0, s.right, y1};
        return band;
    }
    band.hasInner = true;
    band.inner = {s.innerL, y0, s.innerR, y1};
    if (s.innerL > s.left) band.edges[band.edgeCount++] = {s.left, y0, s.innerL, y1};
    if (s.right > s.innerR) band.edges[band.edgeCount++] = {s.innerR, y0, s.right, y1};
    return band;
}

// Returns a plan that the caller owns; planFor hands it on to the surface. The flush comes first
// so that drawing cairo still holds back is in memory when the alpha is read.
Plan* makePlan(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    auto* plan = new Plan;
    const AlphaReader alpha(surface);
    // The area counts, not the sides: 128 x 32 is 4096 pixels and still small, while 64 x 65 is
    // not.
    plan->small = alpha.w * alpha.h <= kSmallArea;
    if (plan->small) {
        // Starts inverted so that the first group of rows that shows something sets all four
        // sides. If none does, x1 stays 0 and plan->all keeps its empty box. The sides are tight
        // to the pixel, but top and bottom only to a multiple of kBandRows.
        Box all{alpha.w, alpha.h, 0, 0};
        for (int y0 = 0; y0 < alpha.h; y0 += kBandRows) {
            int y1 = std::min(alpha.h, y0 + kBandRows);
            const RowSpan s = scanRows(alpha, y0, y1);
            if (s.right <= s.left) continue;
            all = {std::min(all.x0, s.left), std::min(all.y0, y0), std::max(all.x1, s.right),
                   std::max(all.y1, y1)};
        }
        if (all.x1 > all.x0) plan->all = all;
        return plan;
    }
    // Blank bands are stored as well, because the index carries the position: band i holds rows i
    // * 16 up to (i + 1) * 16, the last cut at the height. draw, drawScaled and replanRows all
    // rely on that.
    for (int y0 = 0; y0 < alpha.h; y0 += kBandRows) plan->bands.push_back(makeBand(alpha, y0));
    return plan;
}

// The plan is made on the first drawing and then reused without looking at the pixels again.
// Whoever changes the surface's pixels has to call forgetPlan or replanRows, or later drawings
// would use boxes that fit the old picture.
const Plan* planFor(cairo_surface_t* surface) {
    if (auto* plan = static_cast<Plan*>(cairo_surface_get_user_data(surface, &kPlanKey))) return plan;
    Plan* plan = makePlan(surface);
    if (cairo_surface_set_user_data(surface, &kPlanKey, plan, deletePlan) != CAIRO_STATUS_SUCCESS) {
        delete plan;
        return nullptr;
    }
    return plan;
}

// A colour channel (0..1) in 16 bits, rounded to the nearest as cairo does.
uint16_t colourChannel(double v) {
    // Does not clamp: a value above 1 would not fit into 16 bits, so callers clamp first. Most
    // then take the top byte: 0.5 becomes 32767.5, rounds to 32768, and shifted right by 8 gives
    // 128.
    return static_cast<uint16_t>(std::lround(v * 65535.0));
}

// Solid masks for opacities, one per 8-bit alpha (what pixman reduces them to).
class Masks {
public:
    ~Masks() {
        for (auto* image : m_images)
            if (image) pixman_image_unref(image);
    }
    /// The 8-bit alpha of the mask for `opacity`.
    static uint32_t alphaOf(double opacity) { return colourChannel(std::clamp(opacity, 0.0, 1.0)) >> 8; }
    // The top byte of the 16-bit alpha picks the slot, so opacities that differ only in the low
    // byte share the mask made for the first of them. The mask belongs to this class and must not
    // be released by the caller.
    pixman_image_t* get(double opacity) {
        auto a16 = colourChannel(std::clamp(opacity, 0.0, 1.0));
        pixman_image_t*& image = m_images[a16 >> 8];
        if (!image) {
            pixman_color_t color{0, 0, 0, a16};
            image = pixman_image_create_solid_fill(&color);
        }
        return image;
    }

private:
    std::array<pixman_image_t*, 256> m_images{};
};

}  // namespace

// Declared ahead because forgetPlan and replanRows have to drop these copies together with the
// plan: a padded copy holds its own pixels and would go on showing the old ones.
void forgetPadded(cairo_surface_t* surface);
// The row spans drawAffine keeps: all of them (y0, y1 negative) or those of rows y0 to y1, made again.
void forgetShape(cairo_surface_t* surface, int y0, int y1);

// Setting a slot to null makes cairo run its destroy callback, which frees what was kept. This
// drops everything derived from the pixels in one go; each part is made again when a drawing next
// asks for it.
void forgetPlan(cairo_surface_t* surface) {
    cairo_surface_set_user_data(surface, &kPlanKey, nullptr, nullptr);
    forgetPadded(surface);
    forgetShape(surface, -1, -1);
}

// For a change limited to rows y0 up to y1. Only the bands those rows cross are scanned again:
// rows 20 to 40 touch bands 1 and 2, which is rows 16 to 48. The padded copies are dropped as a
// whole, since they are not kept in bands.
void replanRows(cairo_surface_t* surface, int y0, int y1) {
    forgetPadded(surface);
    cairo_surface_flush(surface);
    forgetShape(surface, y0, y1);
    auto* plan = static_cast<Plan*>(cairo_surface_get_user_data(surface, &kPlanKey));
    if (!plan) return;  // made in full when next drawn
    // A small image has one box for all its rows, which cannot be shrunk from a few of them, so
    // the plan goes and is rebuilt when needed. `plan` is freed by that call and must not be
    // touched after it.
    if (plan->small) {
        forgetPlan(surface);
        return;
    }
    cairo_surface_flush(surface);
    const AlphaReader alpha(surface);
    // Negative rows are raised to 0 before the division and the end is cut at the height, so the
    // loop stays on bands that exist even when the changed rows reach beyond the image.
    const int first = std::max(0, y0) / kBandRows;
    const int last = std::min(alpha.h, y1);
    for (int band = first; band * kBandRows < last && band < static_cast<int>(plan->bands.size()); ++band)
        plan->bands[static_cast<size_t>(band)] = makeBand(alpha, band * kBandRows);
}

namespace {

// Translates the four operators this path can draw. For others it answers false and leaves `pop`
// unset, and the drawing functions then return false before writing, so that the caller can use
// cairo.
bool pixmanOp(cairo_operator_t op, pixman_op_t& pop) {
    switch (op) {
        case CAIRO_OPERATOR_OVER:
            pop = PIXMAN_OP_OVER;
            return true;
        case CAIRO_OPERATOR_SOURCE:
            pop = PIXMAN_OP_SRC;
            return true;
        case CAIRO_OPERATOR_DEST_OUT:
            pop = PIXMAN_OP_OUT_REVERSE;
            return true;
        case CAIRO_OPERATOR_ADD:
            pop = PIXMAN_OP_ADD;
            return true;
        default:
            return false;
    }
}

// Boxes that do not meet give an inverted result rather than an error. Callers have to compare x1
// with x0 and y1 with y0 before they treat it as an area.
Box intersect(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Asks for the target rows of a box ahead of drawing them: the rows of a
// small picture are far apart in a frame, and fetched one after another they
// each wait for memory.
void prefetchRows(pixman_image_t* image, const Box& b) {
    auto* bits = reinterpret_cast<const char*>(pixman_image_get_data(image));
    const std::ptrdiff_t stride = pixman_image_get_stride(image);
    // Byte offsets of the first and last byte at four bytes a pixel. Columns 10 to 30 span bytes
    // 40 to 119; rounded down to a multiple of 64 the loop asks for offsets 0 and 64. It is only a
    // hint to the processor, so rounding to before the box does no harm.
    const std::ptrdiff_t first = static_cast<std::ptrdiff_t>(b.x0) * 4;
    const std::ptrdiff_t last = static_cast<std::ptrdiff_t>(b.x1) * 4 - 1;
    for (int y = b.y0; y < b.y1; ++y) {
        const char* row = bits + y * stride;
        for (std::ptrdiff_t at = first & ~std::ptrdiff_t{63}; at <= last; at += 64)
            __builtin_prefetch(row + at, 1);
    }
}

}  // namespace

// Looks up once what a series of drawings needs: the surface, its pixman view and the clip as
// whole-pixel boxes. It takes no reference, so it must not outlive the surface. m_usable gets its
// value only at the very end; the early returns skip that.
Target::Target(cairo_t* cr) {
    m_surface = cairo_get_group_target(cr);
    double offsetX = 0, offsetY = 0;
    cairo_surface_get_device_offset(m_surface, &offsetX, &offsetY);
    // With a device offset cairo's device coordinates and the surface's pixels are shifted against
    // each other, while the code below uses one as the other. Such a target is left to cairo.
    if (offsetX != 0 || offsetY != 0) return;
    m_image = pixmanFor(m_surface);
    if (!m_image) return;
    // The clip list comes in user space, which an identity matrix makes equal to device pixels.
    // The matrix is not put back: after a Target has been made from it, `cr` has lost its
    // transformation, so callers that still need it have to save it first.
    cairo_identity_matrix(cr);
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
    // Cairo reports an error status for a clip that is not made of rectangles. That, or more
    // rectangles than m_clips holds, makes the target unusable.
    bool ok = list->status == CAIRO_STATUS_SUCCESS && list->num_rectangles <= kMostClips;
    for (int i = 0; ok && i < list->num_rectangles; ++i) {
        const cairo_rectangle_t& r = list->rectangles[i];
        // A clip edge inside a pixel needs partial coverage, which plain boxes cannot express. One
        // such rectangle is enough to refuse the whole target.
        if (r.x != std::floor(r.x) || r.y != std::floor(r.y) || r.width != std::floor(r.width) ||
            r.height != std::floor(r.height)) {
            ok = false;
            break;
        }
        // Empty rectangles are dropped. If none is left the target is still usable with no clip
        // boxes, and drawing on it succeeds without touching a pixel.
        if (r.width > 0 && r.height > 0)
            m_clips[m_clipCount++] = {static_cast<int>(r.x), static_cast<int>(r.y),
                                      static_cast<int>(r.x + r.width), static_cast<int>(r.y + r.height)};
    }
    // The list belongs to this code whatever its status, so it is released on success and failure
    // alike.
    cairo_rectangle_list_destroy(list);
    m_usable = ok;
}

bool draw(cairo_t* cr, cairo_surface_t* source, cairo_surface_t* planSource, int x, int y, int w, int h,
          int srcX, int srcY, double opacity, cairo_operator_t op) {
    pixman_op_t pop;
    if (!pixmanOp(op, pop)) return false;
    if (pop == PIXMAN_OP_SRC && opacity < 1.0) return false;
    if (cairo_get_group_target(cr) == source || !pixmanFor(source)) return false;
    // Made only after the refusals above, because its constructor resets the matrix of `cr`. A
    // drawing turned down by those tests leaves `cr` as it came, ready for cairo.
    const Target target(cr);
    return draw(target, source, planSource, x, y, w, h, srcX, srcY, opacity, op);
}

namespace {

// The source column (or row) that pixman's nearest filter shows on target
// pixel `at` for the transform u = unit * X + offset (16.16): the pixel's
// middle transformed and rounded down, exactly 0.5 going to the lower one.
inline int nearestIndex(pixman_fixed_t unit, pixman_fixed_t offset, int at) {
    // Works out unit * 0.5 + offset with 32 fraction bits, rounds it back to 16 and takes one off,
    // which sends an exact boundary to the lower index. With unit 2.0 and offset 0 the middle of
    // pixel 0 falls on 1.0, that is 65536; less one it is 65535, and the shift gives column 0, not
    // 1.
    const int64_t middle = ((int64_t{unit} * 32768 + int64_t{offset} * 65536 + 0x8000) >> 16) - 1;
    return static_cast<int>((middle + int64_t{unit} * at) >> 16);
}

// Copies the box of target pixels from the source scaled with the nearest
// filter (the same pixels pixman's SRC shows there): each target row is a
// few runs of neighbouring source pixels, copied as they are.
void copyNearest(pixman_image_t* dst, pixman_image_t* src, const pixman_fixed_t scale[4],
                 const pixman_box32_t& b) {
    // Both images must have four bytes a pixel. Nothing is blended and source positions are not
    // range-checked, so the boxes passed in must be opaque in the source and map inside it;
    // drawScaled keeps its copied boxes away from the edges of the interior for that reason.
    auto* to = reinterpret_cast<uint8_t*>(pixman_image_get_data(dst));
    const auto* from = reinterpret_cast<const uint8_t*>(pixman_image_get_data(src));
    const size_t toStride = static_cast<size_t>(pixman_image_get_stride(dst));
    const size_t fromStride = static_cast<size_t>(pixman_image_get_stride(src));
    struct Run {
        int x, column, length;
    };
    // Kept between calls so that its memory is reused. The transform has no rotation, hence target
    // column and source column are paired the same way in all rows and one list of runs serves the
    // whole box.
    thread_local std::vector<Run> runs;
    runs.clear();
    // Joins neighbours while source and target columns advance together. At double size the
    // columns read 0 0 1 1 2, which makes the runs (x 0, column 0, length 1), (x 1, column 0,
    // length 2) and (x 3, column 1, length 2).
    for (int x = b.x1; x < b.x2; ++x) {
        const int column = nearestIndex(scale[0], scale[1], x);
        if (!runs.empty() && runs.back().column + runs.back().length == column &&
            runs.back().x + runs.back().length == x)
            ++runs.back().length;
        else
            runs.push_back({x, column, 1});
    }
    for (int y = b.y1; y < b.y2; ++y) {
        const int row = nearestIndex(scale[2], scale[3], y);
        uint8_t* line = to + y * toStride;
        const uint8_t* source = from + row * fromStride;
        for (const Run& r : runs)
            std::memcpy(line + static_cast<size_t>(r.x) * 4, source + static_cast<size_t>(r.column) * 4,
                        static_cast<size_t>(r.length) * 4);
    }
}

}  // namespace

namespace {}  // namespace

struct AffineJob;
void drawAffineJob(const AffineJob& job, pixman_image_t* dst, const pixman_box32_t& box);
void deleteAffineJob(AffineJob* job);

namespace {

// Declared here because compositeBox calls it ahead of its definition. The default for `under`
// stands in this declaration, so the definition further down does not repeat it.
void tintImage(pixman_image_t* dst, const uint8_t* imageBits, size_t imageStride, const Box& c, int x, int y,
               uint32_t red, uint32_t green, uint32_t blue, uint32_t coverage, bool add,
               const uint8_t* under = nullptr);

// Composites the w x h pixels of `src` at (sx, sy) onto `dst` at (x, y)
// through the solid `mask` of alpha `coverage` (none: 255). Plain ARGB pixels
// OVER or ADD go through this file's wide loops, the same arithmetic as
// pixman's; the rest through pixman.
void compositeBox(pixman_op_t op, pixman_image_t* src, pixman_image_t* mask, uint32_t coverage,
                  pixman_image_t* dst, int sx, int sy, int x, int y, int w, int h) {
    if ((op == PIXMAN_OP_OVER || op == PIXMAN_OP_ADD) && pixman_image_get_format(src) == PIXMAN_a8r8g8b8 &&
        pixman_image_get_format(dst) == PIXMAN_a8r8g8b8) {
        // x - sx is the target column on which the source's column 0 falls: drawing from column 5
        // at target column 105 puts the image's origin at 100. A tint of 255 in each colour leaves
        // the pixels unchanged, so this is a plain composite.
        tintImage(dst, reinterpret_cast<const uint8_t*>(pixman_image_get_data(src)),
                  static_cast<size_t>(pixman_image_get_stride(src)), {x, y, x + w, y + h}, x - sx, y - sy,
                  255, 255, 255, mask ? coverage : 255, op == PIXMAN_OP_ADD);
        return;
    }
    pixman_image_composite32(op, src, mask, dst, sx, sy, 0, 0, x, y, w, h);
}

// A drawing that waits: its source, and per operator the target boxes it covers.
struct Waiting {
    // Owned by the entry from deferAffine until flushDeferred has drawn it and passes it to
    // deleteAffineJob.
    AffineJob* affine = nullptr;               // a turned or scaled drawing (its one box list is OVER)
    std::vector<pixman_box32_t> affineOpaque;  // what that one makes opaque
    cairo_surface_t* source = nullptr;         // referenced while it waits
    pixman_image_t* src = nullptr;
    bool ownsSrc = false;       // a transformed view of the source's pixels, made for this drawing
    pixman_fixed_t scale[4]{};  // its transform: x = [0] X + [1], y = [2] Y + [3]
    pixman_image_t* mask = nullptr;
    uint32_t coverage = 255;  // the mask's alpha
    int dx = 0, dy = 0;       // source pixel = target pixel - (dx, dy)
    // Two slots are enough: one drawing uses its own operator and, for opaque interiors, SRC.
    // deferAffine uses OVER alone.
    int opCount = 0;
    pixman_op_t ops[2]{};
    std::vector<pixman_box32_t> boxes[2];
    // Live only inside flushDeferred, which initialises one region for each operator in use and
    // finishes it after drawing. At other times the contents mean nothing.
    pixman_region32_t todo[2];  // what is left to draw, made when flushed
};

struct Batch {
    // Held without a reference, as is `restoreFrom`. Both have to stay alive and in place until
    // flushDeferred has run.
    cairo_surface_t* target = nullptr;  // nullptr: nothing waits
    pixman_image_t* image = nullptr;
    const uint8_t* restoreFrom = nullptr;
    std::vector<pixman_box32_t> restore;
    std::vector<Waiting> draws;
    // Entries behind `used` are leftovers from earlier batches. They stay in the vector so that
    // the memory of their box lists is reused, and flushDeferred resets their fields before they
    // are handed out again.
    size_t used = 0;  // the first `used` of `draws` wait
};

// There is one batch for the whole program and no lock around it. Deferring, drawing and flushing
// therefore have to happen on one thread.
Batch& batch() {
    static Batch b;
    return b;
}

// The pass over the backdrop under way (target nullptr: none).
struct Pass {
    cairo_surface_t* target = nullptr;
    pixman_image_t* image = nullptr;
    // Borrowed pixels with the same size and stride as the target, so that one byte offset
    // addresses the same pixel in both. They must stay valid until endBackdropPass.
    const uint8_t* backdrop = nullptr;
    std::vector<Box> stale;
    // True while no pass is under way as well, which makes restoreStaleOf return at once in that
    // case.
    bool restored = true;  // the stale boxes are restored already
};

Pass& pass() {
    static Pass p;
    return p;
}

// Boxes filed in the cells of a grid over the frame, to find those near a
// box without looking at all of them.
class BoxGrid {
public:
    static constexpr int kCell = 32;
    // Has to run before boxes are filed. The division rounds up, so a frame 100 wide gets 4
    // columns of 32 and its last, partial cell is covered. Filed entries are cleared but their
    // memory is kept.
    void reset(int w, int h) {
        m_w = w;
        m_h = h;
        m_columns = (w + kCell - 1) / kCell;
        m_head.assign(static_cast<size_t>(m_columns) * static_cast<size_t>((h + kCell - 1) / kCell), -1);
        m_filed.clear();
    }
    /// Files box number `i` (inside the frame, not empty).
    void file(const Box& b, int i) {
        forCells(b, [&](int& first) {
            // Each cell is a linked list inside m_filed: the new entry first stores the old head
            // as its successor, then becomes the head itself. The two steps cannot be swapped, or
            // the entry would point at itself. A search meets the boxes filed last first.
            m_filed.emplace_back(i, first);
            first = static_cast<int>(m_filed.size()) - 1;
            return true;
        });
    }
    /// Calls f(i) for the boxes filed in the cells of `b` (a box once per
    /// cell it shares with `b`) while f answers true.
    template <typename F>
    void near(const Box& b, F&& f) {
        forCells(b, [&](int& first) {
            // When f answers false the walk ends for the remaining cells too, since forCells stops
            // with its callback. As a box may come up more than once, f has to give the same
            // outcome on a repeat.
            for (int k = first; k >= 0; k = m_filed[static_cast<size_t>(k)].second)
                if (!f(m_filed[static_cast<size_t>(k)].first)) return false;
            return true;
        });
    }
    /// How many cells `b` (inside the frame) crosses.
    static int cells(const Box& b) {
        // The last column inside a box is x1 - 1, so columns 0..32 lie in one cell and 0..33 in
        // two.
        return ((b.x1 - 1) / kCell - b.x0 / kCell + 1) * ((b.y1 - 1) / kCell - b.y0 / kCell + 1);
    }

private:
    template <typename F>
    void forCells(const Box& b, F&& f) {
        // The cell numbers are not clamped. A box that reaches out of the frame would index past
        // m_head, which is why callers cut boxes to the frame and skip empty ones first.
        const int c0 = b.x0 / kCell, c1 = (b.x1 - 1) / kCell, r0 = b.y0 / kCell, r1 = (b.y1 - 1) / kCell;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                if (!f(m_head[static_cast<size_t>(r) * static_cast<size_t>(m_columns) +
                              static_cast<size_t>(c)]))
                    return;
    }
    int m_w = 0, m_h = 0, m_columns = 0;
    std::vector<int> m_head;
    std::vector<std::pair<int, int>> m_filed;  // (box, next in the cell)
};

// The sides are half-open, so boxes that only touch, such as columns 0..10 and 10..20, do not
// overlap.
bool overlaps(const Box& a, const Box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// Copies n pixels. The rows of a particle's box are short: copied in
// place in steps of eight they cost less than a call each.
inline void copyPixels(uint32_t* out, const uint32_t* in, int n) {
    // Long rows are left to one memcpy. The constant 32 bytes of the loop below can be turned into
    // plain moves, so 21 pixels take two blocks of eight and five single ones without a call.
    if (n > 256) {
        std::memcpy(out, in, static_cast<size_t>(n) * 4);
        return;
    }
    for (; n >= 8; n -= 8, out += 8, in += 8) std::memcpy(out, in, 32);
    for (; n > 0; --n) *out++ = *in++;
}

// Copies the box's rows sixteen pixels at a time where the processor can;
// false when it cannot.
bool copyBoxWidest(uint8_t* to, const uint8_t* from, size_t stride, const Box& b);

// Copies the box's rows from `from` to `to`.
void copyBox(uint8_t* to, const uint8_t* from, size_t stride, const Box& b) {
    // An empty or inverted box, as intersect can return, copies nothing: the row loop or the loops
    // inside a row simply do not run. beginBackdropPass passes its cut boxes on without testing
    // them because of this.
    const int width = b.x1 - b.x0;
    if (width <= 256 && copyBoxWidest(to, from, stride, b)) return;
    for (int row = b.y0; row < b.y1; ++row) {
        const size_t offset = row * stride + static_cast<size_t>(b.x0) * 4;
        copyPixels(reinterpret_cast<uint32_t*>(to + offset), reinterpret_cast<const uint32_t*>(from + offset),
                   width);
    }
}

// Restores the stale boxes less `whole` ones, once: each stale box less the
// whole boxes that overlap it, as a few pieces. Pixels where stale boxes
// overlap may be copied twice, which costs less than finding them.
void restoreStaleOf(Pass& p, const Box* whole, int wholeCount) {
    // Works once per pass: the flag is set before the copying, so a later call returns here
    // whatever boxes it names. The pixels under `whole` stay stale, and whoever named those boxes
    // has to write each of them completely afterwards.
    if (!p.target || p.restored) return;
    p.restored = true;
    if (p.stale.empty()) return;
    cairo_surface_flush(p.target);
    const int w = pixman_image_get_width(p.image), h = pixman_image_get_height(p.image);
    auto* to = reinterpret_cast<uint8_t*>(pixman_image_get_data(p.image));
    const size_t stride = static_cast<size_t>(pixman_image_get_stride(p.image));
    // Kept between calls for their memory. They are shared by all callers, one more reason to run
    // a pass on a single thread.
    static BoxGrid grid;
    static std::vector<Box> inFrame, pieces, cut;
    grid.reset(w, h);
    inFrame.clear();
    for (int i = 0; i < wholeCount; ++i) {
        const Box b = intersect(whole[i], {0, 0, w, h});
        if (b.x1 <= b.x0 || b.y1 <= b.y0) continue;
        // The number filed is the box's place in inFrame, not in `whole`, because boxes outside
        // the frame are skipped and the two counts drift apart.
        grid.file(b, static_cast<int>(inFrame.size()));
        inFrame.push_back(b);
    }
    for (const Box& staleBox : p.stale) {
        const Box s = intersect(staleBox, {0, 0, w, h});
        if (s.x1 <= s.x0 || s.y1 <= s.y0) continue;
        // Starts from the full stale box; each whole box found near it then cuts the pieces that
        // are left. Whatever survives the last cut is what gets copied.
        pieces.assign(1, s);
        grid.near(s, [&](int k) {
            const Box& b = inFrame[static_cast<size_t>(k)];
            // Mostly a particle's box of the last frame lies inside its box of this one.
            if (pieces.size() == 1 && b.x0 <= pieces[0].x0 && b.y0 <= pieces[0].y0 && b.x1 >= pieces[0].x1 &&
                b.y1 >= pieces[0].y1) {
                // Nothing is left to restore for this stale box, and answering false ends the
                // search through the grid.
                pieces.clear();
                return false;
            }
            cut.clear();
            for (const Box& piece : pieces) {
                if (!overlaps(piece, b)) {
                    cut.push_back(piece);
                    continue;
                }
                // What of the piece lies above, below, left and right of b.
                if (piece.y0 < b.y0) cut.push_back({piece.x0, piece.y0, piece.x1, b.y0});
                if (piece.y1 > b.y1) cut.push_back({piece.x0, b.y1, piece.x1, piece.y1});
                // Left and right parts take only the rows that piece and b share, so the parts do
                // not overlap. A piece 0..100 by 0..100 less b at columns 20..60 and rows 30..50
                // leaves rows 0..30 and 50..100 at full width, and in rows 30..50 the columns
                // 0..20 and 60..100.
                const int y0 = std::max(piece.y0, b.y0), y1 = std::min(piece.y1, b.y1);
                if (piece.x0 < b.x0) cut.push_back({piece.x0, y0, b.x0, y1});
                if (piece.x1 > b.x1) cut.push_back({b.x1, y0, piece.x1, y1});
            }
            // The pieces now lie clear of b, so if the grid offers b again from another cell they
            // pass through unchanged.
            pieces.swap(cut);
            return !pieces.empty();
        });
        for (const Box& piece : pieces) copyBox(to, p.backdrop, stride, piece);
    }
    cairo_surface_mark_dirty(p.target);
}

// Any drawing onto the frame of a pass other than a whole box's comes after
// the stale boxes are restored.
void settlePass(cairo_surface_t* target) {
    // The drawing functions call this before they write to the target. If the stale boxes were
    // restored later, the backdrop would be copied over what had just been drawn. After the first
    // call it costs only a comparison.
    Pass& p = pass();
    if (p.target == target) restoreStaleOf(p, nullptr, 0);
}

}  // namespace

void beginBackdropPass(cairo_surface_t* target, const uint8_t* backdrop, const Box* stale, int staleCount) {
    // An earlier pass may still owe its stale boxes and a batch its drawings, so both are finished
    // before their state is replaced. Together with deferOnto, which ends a pass first, this means
    // that a pass and a batch are not under way at the same time.
    endBackdropPass();
    flushDeferred();
    pixman_image_t* image = pixmanFor(target);
    Pass& p = pass();
    p.stale.clear();
    for (int i = 0; i < staleCount; ++i)
        if (stale[i].x1 > stale[i].x0 && stale[i].y1 > stale[i].y0) p.stale.push_back(stale[i]);
    // Stored without a reference, so the target has to outlive the pass. Nothing is copied yet:
    // the stale boxes wait until restoreStale names the boxes that will be overwritten anyway, or
    // until another drawing or the end of the pass forces them.
    p.target = target;
    p.image = image;
    p.backdrop = backdrop;
    p.restored = false;
    // The pass loops handle only ARGB pixels. For other targets the pass is closed again below, so
    // inBackdropPass answers false and drawing takes the ordinary way. A surface that is not an
    // image has no pixels to copy into and is left alone.
    if (!image || pixman_image_get_format(image) != PIXMAN_a8r8g8b8) {
        // Not a frame this path writes: restored at once, by hand.
        p.image = nullptr;
        if (cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE) {
            cairo_surface_flush(target);
            uint8_t* to = cairo_image_surface_get_data(target);
            const size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(target));
            for (const Box& b : p.stale)
                copyBox(to, backdrop, stride,
                        intersect(b, {0, 0, cairo_image_surface_get_width(target),
                                      cairo_image_surface_get_height(target)}));
            cairo_surface_mark_dirty(target);
        }
        p.target = nullptr;
        p.restored = true;
    }
}

// Restores what is still stale, which matters when nothing was drawn in this pass: the old picture
// would otherwise stay on the frame. Without a pass it only clears fields that are already clear.
void endBackdropPass() {
    Pass& p = pass();
    restoreStaleOf(p, nullptr, 0);
    p.target = nullptr;
    p.image = nullptr;
    p.backdrop = nullptr;
    p.restored = true;
}

bool inBackdropPass(const Target& target) {
    return target.usable() && pass().target == target.m_surface;
}

// Called before the particles of a pass are drawn, with the boxes that will be written whole, so
// that those pixels are not copied first and then written again. Only the first call of a pass has
// an effect.
void restoreStale(const Target& target, const Box* whole, int wholeCount) {
    Pass& p = pass();
    if (p.target == target.m_surface) restoreStaleOf(p, whole, wholeCount);
}

bool deferring() {
    return batch().target != nullptr;
}

// From here on draw, drawScaled and deferAffine on this target store their boxes instead of
// drawing them, until flushDeferred. `restoreFrom` may be null; if given, its pixels must have the
// target's stride. The boxes are not cut to the target, so they have to lie inside it.
void deferOnto(cairo_surface_t* target, const uint8_t* restoreFrom, const Box* boxes, int boxCount) {
    endBackdropPass();
    flushDeferred();
    pixman_image_t* image = pixmanFor(target);
    if (!image) {
        // Not an image this path draws on: the copy is made now.
        if (restoreFrom && cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE) {
            cairo_surface_flush(target);
            uint8_t* to = cairo_image_surface_get_data(target);
            const size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(target));
            for (int i = 0; i < boxCount; ++i)
                for (int y = boxes[i].y0; y < boxes[i].y1; ++y)
                    std::memcpy(to + y * stride + static_cast<size_t>(boxes[i].x0) * 4,
                                restoreFrom + y * stride + static_cast<size_t>(boxes[i].x0) * 4,
                                static_cast<size_t>(boxes[i].x1 - boxes[i].x0) * 4);
            cairo_surface_mark_dirty(target);
        }
        // No batch is opened in this case, so later drawings are not queued.
        return;
    }
    Batch& b = batch();
    b.target = target;
    b.image = image;
    b.restoreFrom = restoreFrom;
    b.restore.clear();
    for (int i = 0; restoreFrom && i < boxCount; ++i)
        if (boxes[i].x1 > boxes[i].x0 && boxes[i].y1 > boxes[i].y0)
            b.restore.push_back({boxes[i].x0, boxes[i].y0, boxes[i].x1, boxes[i].y1});
    b.used = 0;
}

// Draws what waits in two passes. From the top down it works out which pixels of each drawing stay
// visible under the opaque copies above it; then it restores the backdrop and paints from the
// bottom up. Pixels that a later opaque picture replaces are neither restored nor blended.
void flushDeferred() {
    Batch& b = batch();
    if (!b.target) return;
    cairo_surface_t* target = b.target;
    // Cleared before the work starts, so that nothing called from here can add to this batch or
    // flush it a second time.
    b.target = nullptr;
    pixman_image_t* dst = b.image;
    // Top down: each drawing leaves out what the opaque interiors above it
    // replace; its own opaque interior then hides what lies below.
    pixman_region32_t covered;
    pixman_region32_init(&covered);
    for (size_t k = b.used; k-- > 0;) {
        Waiting& w = b.draws[k];
        // The boxes for both operators are cut by what lies above before this drawing's own copies
        // join `covered` in the loop after it. A drawing thus does not hide parts of itself.
        for (int j = 0; j < w.opCount; ++j) {
            // Building a region merges boxes that overlap, so a pixel that lies in two boxes of
            // one operator is still blended once.
            pixman_region32_init_rects(&w.todo[j], w.boxes[j].data(), static_cast<int>(w.boxes[j].size()));
            if (pixman_region32_not_empty(&covered))
                pixman_region32_subtract(&w.todo[j], &w.todo[j], &covered);
        }
        // Only a copy (SRC) makes its pixels whatever lay below.
        for (int j = 0; j < w.opCount; ++j)
            if (w.ops[j] == PIXMAN_OP_SRC) pixman_region32_union(&covered, &covered, &w.todo[j]);
        // And the opaque runs of a turned picture, where it is drawn.
        if (w.affine && !w.affineOpaque.empty()) {
            pixman_region32_t opaque;
            pixman_region32_init_rects(&opaque, w.affineOpaque.data(),
                                       static_cast<int>(w.affineOpaque.size()));
            // Only runs that are really drawn can hide what is below, so the opaque runs are
            // limited to the drawing's remaining boxes.
            pixman_region32_intersect(&opaque, &opaque, &w.todo[0]);
            pixman_region32_union(&covered, &covered, &opaque);
            pixman_region32_fini(&opaque);
        }
    }
    cairo_surface_flush(target);
    if (b.restoreFrom && !b.restore.empty()) {
        pixman_region32_t restore;
        pixman_region32_init_rects(&restore, b.restore.data(), static_cast<int>(b.restore.size()));
        // Whatever an opaque copy will replace needs no backdrop. The order matters here:
        // `covered` has to be complete first, and the copying has to precede the blending, which
        // reads the restored pixels.
        pixman_region32_subtract(&restore, &restore, &covered);
        int n = 0;
        const pixman_box32_t* rects = pixman_region32_rectangles(&restore, &n);
        auto* to = reinterpret_cast<uint8_t*>(pixman_image_get_data(dst));
        const size_t stride = static_cast<size_t>(pixman_image_get_stride(dst));
        for (int i = 0; i < n; ++i) {
            const size_t bytes = static_cast<size_t>(rects[i].x2 - rects[i].x1) * 4;
            for (int y = rects[i].y1; y < rects[i].y2; ++y) {
                const size_t at = y * stride + static_cast<size_t>(rects[i].x1) * 4;
                std::memcpy(to + at, b.restoreFrom + at, bytes);
            }
        }
        pixman_region32_fini(&restore);
    }
    pixman_region32_fini(&covered);
    // Bottom up, in the order the drawings were queued, so that blended parts mix with what was
    // drawn before them.
    for (size_t k = 0; k < b.used; ++k) {
        Waiting& w = b.draws[k];
        for (int j = 0; j < w.opCount; ++j) {
            int n = 0;
            // Each remaining rectangle takes one of four ways: a turned picture through its job,
            // an opaque part of a scaled one by copying pixels, its blended part through pixman
            // with the transform, and an unscaled one through compositeBox. The scaled view has to
            // be kept out of compositeBox, whose loops would ignore the transform.
            const pixman_box32_t* rects = pixman_region32_rectangles(&w.todo[j], &n);
            for (int i = 0; i < n; ++i)
                if (w.affine)
                    drawAffineJob(*w.affine, dst, rects[i]);
                else if (w.ownsSrc && w.ops[j] == PIXMAN_OP_SRC)
                    copyNearest(dst, w.src, w.scale, rects[i]);
                else if (w.ownsSrc)
                    pixman_image_composite32(w.ops[j], w.src, w.mask, dst, rects[i].x1 - w.dx,
                                             rects[i].y1 - w.dy, 0, 0, rects[i].x1, rects[i].y1,
                                             rects[i].x2 - rects[i].x1, rects[i].y2 - rects[i].y1);
                else
                    compositeBox(w.ops[j], w.src, w.mask, w.coverage, dst, rects[i].x1 - w.dx,
                                 rects[i].y1 - w.dy, rects[i].x1, rects[i].y1, rects[i].x2 - rects[i].x1,
                                 rects[i].y2 - rects[i].y1);
            pixman_region32_fini(&w.todo[j]);
            // Clearing keeps the memory for the next batch, which is the point of reusing the
            // entries.
            w.boxes[j].clear();
        }
        w.opCount = 0;
        if (w.affine) deleteAffineJob(w.affine);
        w.affine = nullptr;
        w.affineOpaque.clear();
        // Only a view made by drawScaled is released here. Otherwise `src` is the image that
        // belongs to the source surface.
        if (w.ownsSrc) pixman_image_unref(w.src);
        w.ownsSrc = false;
        // Dropped last, since `src` points into this surface's pixels. For a turned drawing it is
        // null, which cairo accepts.
        cairo_surface_destroy(w.source);
        w.source = nullptr;
    }
    b.used = 0;
    b.restoreFrom = nullptr;
    b.restore.clear();
    cairo_surface_mark_dirty(target);
}

// Answering true means the job has been taken over, and with no boxes it is deleted on the spot.
// On false it still belongs to the caller, who has to draw or delete it.
bool deferAffine(cairo_surface_t* target, AffineJob* job, const std::vector<pixman_box32_t>& boxes,
                 const std::vector<pixman_box32_t>& opaque) {
    Batch& batched = batch();
    if (batched.target != target) return false;
    if (boxes.empty()) {
        deleteAffineJob(job);
        return true;
    }
    if (batched.used == batched.draws.size()) batched.draws.emplace_back();
    Waiting& w = batched.draws[batched.used++];
    w.affine = job;
    w.affineOpaque = opaque;
    w.opCount = 1;
    w.ops[0] = PIXMAN_OP_OVER;
    w.boxes[0] = boxes;
    // No surface is referenced for a turned drawing. drawAffineJob will get nothing but the job,
    // so whatever the job reads from has to stay valid until the flush.
    w.source = nullptr;
    w.src = nullptr;
    w.ownsSrc = false;
    w.mask = nullptr;
    w.dx = w.dy = 0;
    return true;
}

// Draws w x h pixels of the source from (srcX, srcY) with their corner at (x, y). True means done,
// also when nothing needed drawing; false leaves the drawing to the caller. `planSource`, if
// given, lends its plan to `source`, so its opaque and transparent parts must lie where the
// source's do, or blended pixels would be copied.
bool draw(const Target& target, cairo_surface_t* source, cairo_surface_t* planSource, int x, int y, int w,
          int h, int srcX, int srcY, double opacity, cairo_operator_t op) {
    pixman_op_t pop;
    if (!pixmanOp(op, pop)) return false;
    bool masked = opacity < 1.0;
    if (pop == PIXMAN_OP_SRC && masked) return false;  // cairo's masked SOURCE blends; leave it to cairo
    if (!target.usable() || target.m_surface == source) return false;
    settlePass(target.m_surface);
    // At no opacity OVER, ADD and DEST_OUT leave the target unchanged, so there is nothing to do.
    // The stale boxes were settled just before, and this early return does not skip that.
    if (opacity <= 0 && pop != PIXMAN_OP_SRC) return true;
    pixman_image_t* src = pixmanFor(source);
    if (!src) return false;
    // SOURCE writes transparent pixels too, so it takes the whole rectangle and has no use for a
    // plan.
    const Plan* plan = pop == PIXMAN_OP_SRC ? nullptr : planFor(planSource ? planSource : source);
    if (pop != PIXMAN_OP_SRC && !plan) return false;
    // Only the clip within what is drawn matters.
    Box clips[Target::kMostClips];
    int clipCount = 0;
    for (int i = 0; i < target.m_clipCount; ++i) {
        const Box b = intersect(target.m_clips[i], {x, y, x + w, y + h});
        if (b.x1 > b.x0 && b.y1 > b.y0) clips[clipCount++] = b;
    }
    if (clipCount == 0) return true;
    pixman_image_t* dst = target.m_image;

    static Masks masks;
    pixman_image_t* mask = masked ? masks.get(opacity) : nullptr;
    // The same opacity as a number, for the loops in compositeBox that multiply by it instead of
    // reading the mask. alphaOf uses the index under which the mask is stored, so both ways apply
    // the same value.
    const uint32_t coverage = masked ? Masks::alphaOf(opacity) : 255;
    Batch& batched = batch();
    Waiting* waiting = nullptr;
    if (batched.target == target.m_surface) {
        if (batched.used == batched.draws.size()) batched.draws.emplace_back();
        // The entry is borrowed, not yet claimed: `used` goes up further down, and only if a box
        // was stored. A drawing that falls outside the clip leaves no empty entry behind.
        waiting = &batched.draws[batched.used];
    } else {
        cairo_surface_flush(target.m_surface);
    }
    Box touched{x + w, y + h, x, y};
    // `b` is in source pixels; (dx, dy) moves it onto the target.
    int dx = x - srcX, dy = y - srcY;
    auto composite = [&](pixman_op_t boxOp, const Box& b) {
        // First cut to the part of the source that was asked for, then moved and cut by each clip
        // box. A plan box can reach beyond the wanted rectangle, for example when only a section
        // of a sheet is drawn.
        Box s{std::max(b.x0, srcX), std::max(b.y0, srcY), std::min(b.x1, srcX + w), std::min(b.y1, srcY + h)};
        for (int i = 0; i < clipCount; ++i) {
            const Box& c = clips[i];
            int x0 = std::max(s.x0 + dx, c.x0), y0 = std::max(s.y0 + dy, c.y0);
            int x1 = std::min(s.x1 + dx, c.x1), y1 = std::min(s.y1 + dy, c.y1);
            if (x1 <= x0 || y1 <= y0) continue;
            if (waiting) {
                // Looks for the list of this operator and opens one if there is none yet. At most
                // two distinct operators come from one call, which fits the two slots.
                int j = 0;
                while (j < waiting->opCount && waiting->ops[j] != boxOp) ++j;
                if (j == waiting->opCount) waiting->ops[waiting->opCount++] = boxOp;
                waiting->boxes[j].push_back({x0, y0, x1, y1});
                continue;
            }
            compositeBox(boxOp, src, mask, coverage, dst, x0 - dx, y0 - dy, x0, y0, x1 - x0, y1 - y0);
            touched = {std::min(touched.x0, x0), std::min(touched.y0, y0), std::max(touched.x1, x1),
                       std::max(touched.y1, y1)};
        }
    };
    if (pop == PIXMAN_OP_SRC) {
        composite(PIXMAN_OP_SRC, {srcX, srcY, srcX + w, srcY + h});
    } else {
        // Opaque pixels drawn OVER at full opacity replace what is below: a copy.
        pixman_op_t innerOp = pop == PIXMAN_OP_OVER && !masked ? PIXMAN_OP_SRC : pop;
        if (plan->small && plan->all.x1 > plan->all.x0) composite(pop, plan->all);
        // Only the bands that the drawn rows cross.
        const int firstBand = std::max(0, srcY) / kBandRows;
        // The end is rounded up and cut at the number of bands. For srcY 20 and h 30 the bands are
        // 1, 2 and 3, rows 16 to 64, and composite trims them to rows 20 to 50. A small plan has
        // no bands, so the loop is empty for it.
        const int lastBand =
            std::min(static_cast<int>(plan->bands.size()), (srcY + h + kBandRows - 1) / kBandRows);
        for (int i = firstBand; i < lastBand; ++i) {
            const Band& band = plan->bands[static_cast<size_t>(i)];
            if (band.hasInner) composite(innerOp, band.inner);
            for (int e = 0; e < band.edgeCount; ++e) composite(pop, band.edges[e]);
        }
    }
    if (waiting) {
        if (waiting->opCount > 0) {
            // The reference keeps the source alive until the flush. Its pixels are read only then,
            // so they must not be changed while the drawing waits.
            waiting->source = cairo_surface_reference(source);
            waiting->src = src;
            waiting->ownsSrc = false;
            waiting->mask = mask;
            waiting->coverage = coverage;
            waiting->dx = dx;
            waiting->dy = dy;
            ++batched.used;
        }
        return true;
    }
    // `touched` starts inverted, so an untouched target is not reported. Cairo has to be told
    // because the pixels were written behind its back.
    if (touched.x1 > touched.x0)
        cairo_surface_mark_dirty_rectangle(target.m_surface, touched.x0, touched.y0, touched.x1 - touched.x0,
                                           touched.y1 - touched.y0);
    return true;
}

bool drawScaled(cairo_t* cr, cairo_surface_t* source, cairo_surface_t* planSource, double sx, double sy,
                double tx, double ty) {
    // Written as negated ranges so that a value that is not a number fails as well. Scales below a
    // half or above two are refused, as are far-off positions.
    if (!(sx >= 0.5 && sx <= 2 && sy >= 0.5 && sy <= 2) || !(std::fabs(tx) < 1e5 && std::fabs(ty) < 1e5))
        return false;
    if (cairo_get_group_target(cr) == source || !pixmanFor(source)) return false;
    const Target target(cr);
    if (!target.usable()) return false;
    settlePass(target.m_surface);
    const Plan* plan = planFor(planSource ? planSource : source);
    if (!plan) return false;
    const int sw = cairo_image_surface_get_width(source), sh = cairo_image_surface_get_height(source);
    // Target pixel X shows source column floor((X + 0.5 - tx) / sx): columns
    // u0 <= u < u1 fall on target pixels ceil(tx + u0 sx - 0.5) up to
    // ceil(tx + u1 sx - 0.5).
    auto columnX = [&](double u) { return static_cast<int>(std::ceil(tx + u * sx - 0.5)); };
    auto rowY = [&](double v) { return static_cast<int>(std::ceil(ty + v * sy - 0.5)); };
    // The target pixels the whole image covers. With tx 10, sx 0.5 and a width of 100 the columns
    // run from ceil(9.5) = 10 to ceil(59.5) = 60.
    const Box drawn{columnX(0), rowY(0), columnX(sw), rowY(sh)};
    Box clips[Target::kMostClips];
    int clipCount = 0;
    for (int i = 0; i < target.m_clipCount; ++i) {
        const Box b = intersect(target.m_clips[i], drawn);
        if (b.x1 > b.x0 && b.y1 > b.y0) clips[clipCount++] = b;
    }
    if (clipCount == 0) return true;

    // Strips of target rows, one per band of the plan. Rounding may bring a
    // row of the bands next to it into a strip: its pixels are copied only
    // where all three are opaque, and drawn wherever any of them shows.
    struct Piece {
        pixman_op_t op;
        Box box;
    };
    std::vector<Piece> pieces;
    // Cuts the box by the clip here, so that both the queue and the direct drawing below get boxes
    // that lie inside the clip and have an area.
    auto add = [&](pixman_op_t op, Box b) {
        for (int i = 0; i < clipCount; ++i) {
            const Box c = intersect(clips[i], b);
            if (c.x1 > c.x0 && c.y1 > c.y0) pieces.push_back({op, c});
        }
    };
    if (plan->small) {
        // A pixel more on each side allows for rounding between this calculation and pixman's
        // fixed-point one. Where the box then reaches beyond the image pixman reads transparent
        // pixels, and OVER leaves the target unchanged there.
        if (plan->all.x1 > plan->all.x0)
            add(PIXMAN_OP_OVER, {columnX(plan->all.x0) - 1, rowY(plan->all.y0) - 1, columnX(plan->all.x1) + 1,
                                 rowY(plan->all.y1) + 1});
    } else {
        const int bands = static_cast<int>(plan->bands.size());
        // Widens x0..x1 to take in all that band k shows, interior and edges. A number before the
        // first band or after the last changes nothing, so the caller can ask for neighbours
        // without a test.
        auto shown = [&](int k, int& x0, int& x1) {
            if (k < 0 || k >= bands) return;
            const Band& band = plan->bands[static_cast<size_t>(k)];
            if (band.hasInner) {
                x0 = std::min(x0, band.inner.x0);
                x1 = std::max(x1, band.inner.x1);
            }
            for (int e = 0; e < band.edgeCount; ++e) {
                x0 = std::min(x0, band.edges[e].x0);
                x1 = std::max(x1, band.edges[e].x1);
            }
        };
        for (int k = 0; k < bands; ++k) {
            // Each strip ends on the row where the next begins, so the strips neither overlap nor
            // leave a gap. A last band of a single source row may come out with no target row when
            // the picture is shrunk, and is then skipped.
            const int y0 = rowY(k * kBandRows), y1 = rowY(std::min(sh, (k + 1) * kBandRows));
            if (y1 <= y0) continue;
            int v0 = sw, v1 = 0;
            for (int j = k - 1; j <= k + 1; ++j) shown(j, v0, v1);
            if (v1 <= v0) continue;
            const int left = columnX(v0) - 1, right = columnX(v1) + 1;
            // Intersects the interiors of this band and both neighbours. If a neighbour is missing
            // or has no interior the strip counts as not opaque, so the first and last strips are
            // blended over their full width.
            int i0 = 0, i1 = sw;
            bool inner = true;
            for (int j = k - 1; j <= k + 1 && inner; ++j) {
                const Band* band = j >= 0 && j < bands ? &plan->bands[static_cast<size_t>(j)] : nullptr;
                inner = band && band->hasInner;
                if (inner) {
                    i0 = std::max(i0, band->inner.x0);
                    i1 = std::min(i1, band->inner.x1);
                }
            }
            // A pixel well inside shows an opaque column whatever the rounding.
            const int c0 = columnX(i0) + 1, c1 = columnX(i1) - 1;
            // The minimum is halved to 16 target pixels because at the smallest scale an interior
            // of 32 source columns shrinks to about that. Narrower ones are blended with the rest
            // of the strip.
            if (inner && c1 - c0 >= kMinInnerWidth / 2) {
                add(PIXMAN_OP_SRC, {c0, y0, c1, y1});
                add(PIXMAN_OP_OVER, {left, y0, c0, y1});
                add(PIXMAN_OP_OVER, {c1, y0, right, y1});
            } else {
                add(PIXMAN_OP_OVER, {left, y0, right, y1});
            }
        }
    }
    if (pieces.empty()) return true;

    // A view of the source's pixels sampled in target pixels.
    pixman_image_t* base = pixmanFor(source);
    // A second pixman image over the same pixels. The one kept with the surface is shared with
    // draw, and a transform or filter set on it would stay there and spoil unscaled drawings.
    pixman_image_t* src = pixman_image_create_bits(
        pixman_image_get_format(base), sw, sh, pixman_image_get_data(base), pixman_image_get_stride(base));
    if (!src) return false;
    pixman_transform_t transform;
    pixman_transform_init_identity(&transform);
    // Pixman maps target positions back to the source, so the factors are inverted. A scale of 0.5
    // with tx 10 gives the factor 2 and the offset -20.
    transform.matrix[0][0] = pixman_double_to_fixed(1 / sx);
    transform.matrix[0][2] = pixman_double_to_fixed(-tx / sx);
    transform.matrix[1][1] = pixman_double_to_fixed(1 / sy);
    transform.matrix[1][2] = pixman_double_to_fixed(-ty / sy);
    pixman_image_set_transform(src, &transform);
    pixman_image_set_filter(src, PIXMAN_FILTER_NEAREST, nullptr, 0);
    // copyNearest gets the very fixed-point numbers pixman uses, not the doubles. Copied and
    // blended parts therefore choose the same source columns and meet without a seam.
    const pixman_fixed_t scale[4] = {transform.matrix[0][0], transform.matrix[0][2], transform.matrix[1][1],
                                     transform.matrix[1][2]};

    Batch& batched = batch();
    if (batched.target == target.m_surface) {
        if (batched.used == batched.draws.size()) batched.draws.emplace_back();
        Waiting& w = batched.draws[batched.used++];
        for (const Piece& piece : pieces) {
            int j = 0;
            while (j < w.opCount && w.ops[j] != piece.op) ++j;
            if (j == w.opCount) w.ops[w.opCount++] = piece.op;
            w.boxes[j].push_back({piece.box.x0, piece.box.y0, piece.box.x1, piece.box.y1});
        }
        w.source = cairo_surface_reference(source);
        w.src = src;
        // Hands the view over to the queue: flushDeferred releases it after drawing. In the direct
        // path below this function releases it itself.
        w.ownsSrc = true;
        std::copy(scale, scale + 4, w.scale);
        w.mask = nullptr;
        w.coverage = 255;
        // No shift is needed, since the view's transform already takes target coordinates.
        w.dx = 0;
        w.dy = 0;
        return true;
    }
    cairo_surface_flush(target.m_surface);
    Box touched{drawn.x1, drawn.y1, drawn.x0, drawn.y0};
    for (const Piece& piece : pieces) {
        const Box& b = piece.box;
        if (piece.op == PIXMAN_OP_SRC)
            copyNearest(target.m_image, src, scale, {b.x0, b.y0, b.x1, b.y1});
        else
            pixman_image_composite32(piece.op, src, nullptr, target.m_image, b.x0, b.y0, 0, 0, b.x0, b.y0,
                                     b.x1 - b.x0, b.y1 - b.y0);
        touched = {std::min(touched.x0, b.x0), std::min(touched.y0, b.y0), std::max(touched.x1, b.x1),
                   std::max(touched.y1, b.y1)};
    }
    pixman_image_unref(src);
    cairo_surface_mark_dirty_rectangle(target.m_surface, touched.x0, touched.y0, touched.x1 - touched.x0,
                                       touched.y1 - touched.y0);
    return true;
}

namespace {

using bytes::addBytes;
using bytes::scaleBytes;

// One pixel of the premultiplied `solid` through mask coverage `m`, OVER or
// ADD, with pixman's own 8-bit arithmetic: the solid times the mask, then
// (OVER) the target times what that leaves uncovered, added. Coverage 0
// leaves the pixel as it was.
inline uint32_t tintPixel(uint32_t dst, uint32_t solid, uint32_t m, bool add) {
    // The mask scales the alpha of the solid too, and that scaled alpha decides how much of the
    // target stays. For an opaque white solid at coverage 128 each source byte is 128; a target
    // byte of 200 keeps 200 * 127 / 255, about 100, and becomes 228.
    const uint32_t s = scaleBytes(solid, m);
    return add ? addBytes(s, dst) : addBytes(scaleBytes(dst, 255 - (s >> 24)), s);
}

#if defined(__SSE2__)
// a * b / 255 rounded, in each 16-bit lane.
inline __m128i multiplyLanes(__m128i a, __m128i b) {
    // Multiplying by 0x101 and keeping the high half replaces the division by 255. For 200 * 127
    // the sum with 128 is 25528, and times 257 over 65536 this gives 100. The largest sum, 255 *
    // 255 + 128 = 65153, still fits an unsigned 16-bit lane.
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(0x80));
    return _mm_mulhi_epu16(t, _mm_set1_epi16(0x101));
}

// Two pixels (16 bits a channel) through their coverage: the result still
// in 16 bits for OVER's target part, packed by the caller.
inline __m128i overPair(__m128i dst, __m128i solid, __m128i coverage, __m128i& source) {
    source = multiplyLanes(solid, coverage);
    // Lane 3 of each pixel holds its alpha; the two shuffles copy it over the pixel's four lanes.
    // Exclusive-or with 0xff then gives 255 minus it, as the value lies within 0..255.
    const __m128i alpha =
        _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    return multiplyLanes(dst, _mm_xor_si128(alpha, _mm_set1_epi16(0xff)));
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
// Says only that the wide loops are compiled in. They are built for instructions the processor may
// lack, so a call to them has to follow a test with hasWideTint or hasWidestTint.
#define SALON_WIDE_TINT 1
// a * b / 255 rounded, in each 16-bit lane of a wide register.
__attribute__((target("avx2"))) inline __m256i multiplyWide(__m256i a, __m256i b) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(0x80));
    return _mm256_mulhi_epu16(t, _mm256_set1_epi16(0x101));
}

// 255 minus each pixel's alpha, in all four of its channels.
__attribute__((target("avx2"))) inline __m256i uncoveredWide(__m256i source) {
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(source, _MM_SHUFFLE(3, 3, 3, 3)),
                                                 _MM_SHUFFLE(3, 3, 3, 3));
    return _mm256_xor_si256(alpha, _mm256_set1_epi16(0xff));
}

// Eight pixels through their eight coverage bytes: the solid (16 bits a
// channel in `solidLanes`) times each, OVER or ADD onto them.
__attribute__((target("avx2"))) inline __m256i tintBlockWide(__m256i pixels, uint64_t eight,
                                                             __m256i solidLanes, bool add) {
    const __m256i zero = _mm256_setzero_si256();
    // Each pixel's coverage spread over its four 16-bit channels, in the
    // order the byte unpacking puts the pixels: 0 1 | 4 5 and 2 3 | 6 7.
    constexpr char z = static_cast<char>(0x80);
    // An index with its top bit set yields a zero byte, so each coverage byte becomes a 16-bit
    // number in the four lanes of its pixel.
    const __m256i spreadLo = _mm256_setr_epi8(0, z, 0, z, 0, z, 0, z, 1, z, 1, z, 1, z, 1, z, 4, z, 4, z, 4,
                                              z, 4, z, 5, z, 5, z, 5, z, 5, z);
    const __m256i spreadHi = _mm256_setr_epi8(2, z, 2, z, 2, z, 2, z, 3, z, 3, z, 3, z, 3, z, 6, z, 6, z, 6,
                                              z, 6, z, 7, z, 7, z, 7, z, 7, z);
    // The eight bytes are repeated in both 128-bit halves because the shuffle cannot fetch a byte
    // from the other half, and pixels 4 to 7 sit in the upper one.
    const __m256i cover = _mm256_set1_epi64x(static_cast<long long>(eight));
    const __m256i sourceLo = multiplyWide(solidLanes, _mm256_shuffle_epi8(cover, spreadLo));
    const __m256i sourceHi = multiplyWide(solidLanes, _mm256_shuffle_epi8(cover, spreadHi));
    // Packing works within each half just as the unpacking did, so the pixels come out in their
    // original order 0 to 7.
    const __m256i source = _mm256_packus_epi16(sourceLo, sourceHi);
    if (add) return _mm256_adds_epu8(source, pixels);
    const __m256i keptLo = multiplyWide(_mm256_unpacklo_epi8(pixels, zero), uncoveredWide(sourceLo));
    const __m256i keptHi = multiplyWide(_mm256_unpackhi_epi8(pixels, zero), uncoveredWide(sourceHi));
    return _mm256_adds_epu8(_mm256_packus_epi16(keptLo, keptHi), source);
}

// Eight pixels of a coloured image times the tint (and `cover` when
// `masked`), OVER or ADD onto eight below.
__attribute__((target("avx2"))) inline __m256i tintImageBlockWide(__m256i image, __m256i pixels, __m256i tint,
                                                                  __m256i cover, bool masked, bool add) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i sourceLo = multiplyWide(_mm256_unpacklo_epi8(image, zero), tint);
    __m256i sourceHi = multiplyWide(_mm256_unpackhi_epi8(image, zero), tint);
    // The coverage is applied as a second, separately rounded multiplication. Folding it into the
    // tint beforehand could change a result by one against the narrower loops, which use the same
    // two steps.
    if (masked) {
        sourceLo = multiplyWide(sourceLo, cover);
        sourceHi = multiplyWide(sourceHi, cover);
    }
    const __m256i source = _mm256_packus_epi16(sourceLo, sourceHi);
    if (add) return _mm256_adds_epu8(source, pixels);
    const __m256i keptLo = multiplyWide(_mm256_unpacklo_epi8(pixels, zero), uncoveredWide(sourceLo));
    const __m256i keptHi = multiplyWide(_mm256_unpackhi_epi8(pixels, zero), uncoveredWide(sourceHi));
    return _mm256_adds_epu8(_mm256_packus_epi16(keptLo, keptHi), source);
}

// Eight pixels at a time of a row (mask byte i under target column x + i),
// from `col` while eight fit before `end`; answers where it stopped. The same arithmetic as the narrower
// loop.
__attribute__((target("avx2"))) inline int tintRowWide(uint32_t* out, const uint32_t* under, const uint8_t* m,
                                                       int x, int col, int end, uint32_t solid, bool add) {
    const __m256i solidLanes =
        _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(solid)), _mm256_setzero_si256());
    for (; col + 8 <= end; col += 8) {
        uint64_t eight;
        std::memcpy(&eight, m + (col - x), 8);
        auto* at = reinterpret_cast<__m256i*>(out + col);
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(under + col));
        // Eight uncovered pixels stay as they are. If `under` is another buffer they still have to
        // be copied, because the caller expects each pixel of the box to be written.
        if (eight == 0) {
            if (under != out) _mm256_storeu_si256(at, pixels);
            continue;
        }
        _mm256_storeu_si256(at, tintBlockWide(pixels, eight, solidLanes, add));
    }
    // The last few pixels as one block, the lanes past the end left alone.
    if (col < end) {
        const int left = end - col;
        uint64_t eight = 0;
        // Collects the remaining bytes one by one, as an eight-byte read could run past the end of
        // the mask. With three left they fill bits 0 to 23 and the other lanes get coverage 0.
        for (int i = 0; i < left; ++i) eight |= static_cast<uint64_t>(m[col - x + i]) << (8 * i);
        // Lane i is switched on when i is below `left`. The masked load and store then do not
        // touch memory in the other lanes, so pixels right of the box keep their values.
        const __m256i lanes =
            _mm256_cmpgt_epi32(_mm256_set1_epi32(left), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        const __m256i pixels = _mm256_maskload_epi32(reinterpret_cast<const int*>(under + col), lanes);
        if (eight != 0)
            _mm256_maskstore_epi32(reinterpret_cast<int*>(out + col), lanes,
                                   tintBlockWide(pixels, eight, solidLanes, add));
        else if (under != out)
            _mm256_maskstore_epi32(reinterpret_cast<int*>(out + col), lanes, pixels);
        col = end;
    }
    return col;
}

// Every row of the box c of the target (`bits`, reading what lies below
// from `under`) through the mask at (x, y): one call for the whole box.
__attribute__((target("avx2"))) void tintBoxWide(uint8_t* bits, const uint8_t* under, size_t stride,
                                                 const uint8_t* maskBits, size_t maskStride, const Box& c,
                                                 int x, int y, uint32_t solid, bool add) {
    // The mask's row is row - y and its column col - x, with no test in the loop. The box must
    // therefore lie inside the mask as placed at (x, y).
    for (int row = c.y0; row < c.y1; ++row)
        tintRowWide(reinterpret_cast<uint32_t*>(bits + static_cast<size_t>(row) * stride),
                    reinterpret_cast<const uint32_t*>(under + static_cast<size_t>(row) * stride),
                    maskBits + static_cast<size_t>(row - y) * maskStride, x, c.x0, c.x1, solid, add);
}

// The widest vector loops allowed, in bits (128: the narrow ones).
int& widthAllowed() {
    static int bits = 512;
    return bits;
}

bool hasWideTint() {
    // The processor is asked once, but the allowed width is read on each call, so a change through
    // setVectorBits takes effect with the next drawing.
    static const bool has = __builtin_cpu_supports("avx2");
    return has && widthAllowed() >= 256;
}

// Sixteen pixels at a time where the processor has the 512-bit byte and word instructions.
bool hasWidestTint() {
    // Both features are needed: the loops use byte operations on 512-bit registers and also masked
    // byte loads on 128-bit ones.
    static const bool has = __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl");
    return has && widthAllowed() >= 512;
}

#define SALON_WIDEST_TINT_TARGET __attribute__((target("avx512f,avx512bw,avx512vl,avx2")))

// a * b / 255 rounded, in each 16-bit lane of a widest register.
SALON_WIDEST_TINT_TARGET inline __m512i multiplyWidest(__m512i a, __m512i b) {
    const __m512i t = _mm512_add_epi16(_mm512_mullo_epi16(a, b), _mm512_set1_epi16(0x80));
    return _mm512_mulhi_epu16(t, _mm512_set1_epi16(0x101));
}

// 255 minus each pixel's alpha, in all four of its channels: one byte
// shuffle copies each pixel's alpha word over its four.
SALON_WIDEST_TINT_TARGET inline __m512i uncoveredWidest(__m512i source) {
    // In each 128-bit lane bytes 6 and 7 are the alpha of the first pixel and bytes 14 and 15 that
    // of the second. Each pair is repeated over the four channels of its pixel.
    const __m512i alphaWords = _mm512_set4_epi32(0x0f0e0f0e, 0x0f0e0f0e, 0x07060706, 0x07060706);
    return _mm512_xor_si512(_mm512_shuffle_epi8(source, alphaWords), _mm512_set1_epi16(0xff));
}

// OVER or ADD of 16 source pixels (16 bits a channel, in the byte
// unpacking's order) onto 16 pixels.
SALON_WIDEST_TINT_TARGET inline __m512i blendWidest(__m512i pixels, __m512i sourceLo, __m512i sourceHi,
                                                    bool add) {
    const __m512i source = _mm512_packus_epi16(sourceLo, sourceHi);
    if (add) return _mm512_adds_epu8(source, pixels);
    const __m512i zero = _mm512_setzero_si512();
    const __m512i keptLo = multiplyWidest(_mm512_unpacklo_epi8(pixels, zero), uncoveredWidest(sourceLo));
    const __m512i keptHi = multiplyWidest(_mm512_unpackhi_epi8(pixels, zero), uncoveredWidest(sourceHi));
    return _mm512_adds_epu8(_mm512_packus_epi16(keptLo, keptHi), source);
}

// The byte shuffles that spread 16 coverage bytes (in every 128-bit lane)
// over the 16-bit channels of the pixels each lane's unpacking holds: lane
// k has pixels 4k, 4k + 1 in its low half and 4k + 2, 4k + 3 in its high.
struct WidestSpreads {
    // Aligned to 64 bytes because the tables are fetched with the aligned 512-bit load.
    alignas(64) int8_t lo[64], hi[64];
    WidestSpreads() {
        for (int lane = 0; lane < 4; ++lane)
            for (int b = 0; b < 16; ++b) {
                // Even bytes pick a coverage byte, odd ones give zero and so make it a 16-bit
                // value. In lane 1 `lo` picks byte 4 four times and then byte 5, and `hi` picks
                // bytes 6 and 7.
                const int pixel = b / 8, byte = b % 2;
                lo[lane * 16 + b] = byte ? int8_t(-128) : static_cast<int8_t>(lane * 4 + pixel);
                hi[lane * 16 + b] = byte ? int8_t(-128) : static_cast<int8_t>(lane * 4 + 2 + pixel);
            }
    }
};

// The widest form of tintBoxWide: 16 pixels at a time, the last few of a
// row through lane masks. The same arithmetic as the narrower loops.
SALON_WIDEST_TINT_TARGET void tintBoxWidest(uint8_t* bits, const uint8_t* under, size_t stride,
                                            const uint8_t* maskBits, size_t maskStride, const Box& c, int x,
                                            int y, uint32_t solid, bool add) {
    static const WidestSpreads spreads;
    const __m512i spreadLo = _mm512_load_si512(spreads.lo), spreadHi = _mm512_load_si512(spreads.hi);
    const __m512i solidLanes =
        _mm512_unpacklo_epi8(_mm512_set1_epi32(static_cast<int>(solid)), _mm512_setzero_si512());
    const bool copies = under != bits;
    const int x0 = c.x0, x1 = c.x1, y0 = c.y0, y1 = c.y1;
    // A lambda is a function of its own, so it carries the target attribute itself to be allowed
    // these instructions.
    auto block = [&](__m512i pixels, __m128i cover16) SALON_WIDEST_TINT_TARGET {
        const __m512i cover = _mm512_maskz_broadcast_i32x4(0xffff, cover16);
        const __m512i sourceLo = multiplyWidest(solidLanes, _mm512_shuffle_epi8(cover, spreadLo));
        const __m512i sourceHi = multiplyWidest(solidLanes, _mm512_shuffle_epi8(cover, spreadHi));
        return blendWidest(pixels, sourceLo, sourceHi, add);
    };
    for (int row = y0; row < y1; ++row) {
        auto* out = reinterpret_cast<uint32_t*>(bits + static_cast<size_t>(row) * stride);
        const auto* below = reinterpret_cast<const uint32_t*>(under + static_cast<size_t>(row) * stride);
        // Shifted back by x so that mask, target and what lies below can all be indexed by the
        // target column.
        const uint8_t* m = maskBits + static_cast<size_t>(row - y) * maskStride - x;
        int col = x0;
        for (; col + 16 <= x1; col += 16) {
            const __m128i cover16 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m + col));
            const __m512i pixels = _mm512_loadu_si512(below + col);
            if (_mm_testz_si128(cover16, cover16)) {
                if (copies) _mm512_storeu_si512(out + col, pixels);
                continue;
            }
            _mm512_storeu_si512(out + col, block(pixels, cover16));
        }
        // The last few pixels through lane masks.
        if (col < x1) {
            // One bit for each remaining pixel: five left give 31, the lowest five lanes. Between
            // 1 and 15 pixels remain here, so the shift stays in range.
            const auto lanes = static_cast<__mmask16>((1u << (x1 - col)) - 1);
            const __m128i cover16 = _mm_maskz_loadu_epi8(lanes, m + col);
            const __m512i pixels = _mm512_maskz_loadu_epi32(lanes, below + col);
            if (!_mm_testz_si128(cover16, cover16))
                _mm512_mask_storeu_epi32(out + col, lanes, block(pixels, cover16));
            else if (copies)
                _mm512_mask_storeu_epi32(out + col, lanes, pixels);
        }
    }
}

// The widest form of tintImageBoxWide.
SALON_WIDEST_TINT_TARGET void tintImageBoxWidest(uint8_t* bits, const uint8_t* under, size_t stride,
                                                 const uint8_t* imageBits, size_t imageStride, const Box& c,
                                                 int x, int y, __m128i tintLanes, uint32_t coverage,
                                                 bool add) {
    const __m512i tint = _mm512_maskz_broadcast_i32x4(0xffff, tintLanes);
    const __m512i cover = _mm512_set1_epi16(static_cast<short>(coverage));
    const bool masked = coverage < 255, copies = under != bits;
    const __m512i zero = _mm512_setzero_si512();
    const int x0 = c.x0, x1 = c.x1, y0 = c.y0, y1 = c.y1;
    // False when all tint lanes are 255, as for the plain composites that come through
    // compositeBox. The first multiplication is then left out without changing a pixel.
    const bool tinted = _mm_movemask_epi8(_mm_cmpeq_epi16(tintLanes, _mm_set1_epi16(255))) != 0xffff;
    auto block = [&](__m512i image, __m512i pixels) SALON_WIDEST_TINT_TARGET {
        __m512i sourceLo = _mm512_unpacklo_epi8(image, zero);
        __m512i sourceHi = _mm512_unpackhi_epi8(image, zero);
        if (tinted) {  // times 255 leaves a channel as it is
            sourceLo = multiplyWidest(sourceLo, tint);
            sourceHi = multiplyWidest(sourceHi, tint);
        }
        if (masked) {
            sourceLo = multiplyWidest(sourceLo, cover);
            sourceHi = multiplyWidest(sourceHi, cover);
        }
        return blendWidest(pixels, sourceLo, sourceHi, add);
    };
    for (int row = y0; row < y1; ++row) {
        auto* out = reinterpret_cast<uint32_t*>(bits + static_cast<size_t>(row) * stride);
        const auto* below = reinterpret_cast<const uint32_t*>(under + static_cast<size_t>(row) * stride);
        const auto* in =
            reinterpret_cast<const uint32_t*>(imageBits + static_cast<size_t>(row - y) * imageStride) - x;
        int col = x0;
        for (; col + 16 <= x1; col += 16) {
            const __m512i image = _mm512_loadu_si512(in + col);
            const __m512i pixels = _mm512_loadu_si512(below + col);
            // A pixel that is zero in all channels adds nothing under OVER or ADD. Sixteen of them
            // are passed over, or copied from below if that is another buffer.
            if (_mm512_test_epi32_mask(image, image) == 0) {
                if (copies) _mm512_storeu_si512(out + col, pixels);
                continue;
            }
            _mm512_storeu_si512(out + col, block(image, pixels));
        }
        // The last few pixels through lane masks.
        if (col < x1) {
            const auto lanes = static_cast<__mmask16>((1u << (x1 - col)) - 1);
            const __m512i image = _mm512_maskz_loadu_epi32(lanes, in + col);
            const __m512i pixels = _mm512_maskz_loadu_epi32(lanes, below + col);
            if (_mm512_test_epi32_mask(image, image) != 0)
                _mm512_mask_storeu_epi32(out + col, lanes, block(image, pixels));
            else if (copies)
                _mm512_mask_storeu_epi32(out + col, lanes, pixels);
        }
    }
}

// Eight pixels at a time of a row of a coloured image: each times the tint
// (blue, green, red, 255 in `tintLanes`), then times `coverage` when it is
// below 255, then OVER or ADD onto `out`; from `col` while eight fit before
// `end`, answering where it stopped. The same arithmetic as the narrower loop.
__attribute__((target("avx2"))) inline int tintImageRowWide(uint32_t* out, const uint32_t* under,
                                                            const uint32_t* in, int x, int col, int end,
                                                            __m128i tintLanes, uint32_t coverage, bool add) {
    const __m256i tint = _mm256_broadcastsi128_si256(tintLanes);
    const __m256i cover = _mm256_set1_epi16(static_cast<short>(coverage));
    const bool masked = coverage < 255;
    for (; col + 8 <= end; col += 8) {
        const __m256i image = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + (col - x)));
        auto* at = reinterpret_cast<__m256i*>(out + col);
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(under + col));
        if (_mm256_testz_si256(image, image)) {
            if (under != out) _mm256_storeu_si256(at, pixels);
            continue;
        }
        _mm256_storeu_si256(at, tintImageBlockWide(image, pixels, tint, cover, masked, add));
    }
    // The last few pixels as one block, the lanes past the end left alone.
    if (col < end) {
        const __m256i lanes =
            _mm256_cmpgt_epi32(_mm256_set1_epi32(end - col), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        // Lanes past the end load as zero, so they count as transparent in the test that follows,
        // and the masked store leaves the target there untouched.
        const __m256i image = _mm256_maskload_epi32(reinterpret_cast<const int*>(in + (col - x)), lanes);
        const __m256i pixels = _mm256_maskload_epi32(reinterpret_cast<const int*>(under + col), lanes);
        if (!_mm256_testz_si256(image, image))
            _mm256_maskstore_epi32(reinterpret_cast<int*>(out + col), lanes,
                                   tintImageBlockWide(image, pixels, tint, cover, masked, add));
        else if (under != out)
            _mm256_maskstore_epi32(reinterpret_cast<int*>(out + col), lanes, pixels);
        col = end;
    }
    return col;
}

// The same for a coloured image at (x, y), a row of it `imageStride` bytes.
__attribute__((target("avx2"))) void tintImageBoxWide(uint8_t* bits, const uint8_t* under, size_t stride,
                                                      const uint8_t* imageBits, size_t imageStride,
                                                      const Box& c, int x, int y, __m128i tintLanes,
                                                      uint32_t coverage, bool add) {
    for (int row = c.y0; row < c.y1; ++row)
        tintImageRowWide(
            reinterpret_cast<uint32_t*>(bits + static_cast<size_t>(row) * stride),
            reinterpret_cast<const uint32_t*>(under + static_cast<size_t>(row) * stride),
            reinterpret_cast<const uint32_t*>(imageBits + static_cast<size_t>(row - y) * imageStride), x,
            c.x0, c.x1, tintLanes, coverage, add);
}

// Coverage bytes of a row sampled bilinearly from an alpha image with a
// border of zeros (`padded`, its pixel (0, 0) at padded[stride + 1]), eight
// columns at a time from `col` while short of `end` and eight fit before
// `limit` (columns past `end` get their true coverage too): (u, v) is the
// 16.16 sample of column `col` less half a pixel, (du, dv) the step to the
// next. Answers where it stopped, with u and v moved on; the same arithmetic
// as the narrower loop.
__attribute__((target("avx2"))) int sampleRowWide(uint8_t* out, const uint8_t* padded, int stride, int w,
                                                  int h, int col, int end, int limit, int32_t& u, int32_t& v,
                                                  int32_t du, int32_t dv) {
    const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    // Lane i holds the sample position of column col + i. All eight then move on by eight steps at
    // a time, which is why the sums must stay within 32 bits; the callers check that.
    __m256i us = _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(steps, _mm256_set1_epi32(du)));
    __m256i vs = _mm256_add_epi32(_mm256_set1_epi32(v), _mm256_mullo_epi32(steps, _mm256_set1_epi32(dv)));
    const __m256i du8 = _mm256_set1_epi32(du * 8), dv8 = _mm256_set1_epi32(dv * 8);
    const __m256i minusOne = _mm256_set1_epi32(-1), widthLanes = _mm256_set1_epi32(w),
                  heightLanes = _mm256_set1_epi32(h), strideLanes = _mm256_set1_epi32(stride);
    const __m256i byteMask = _mm256_set1_epi32(0xff), weightMask = _mm256_set1_epi32(0x7f);
    const __m256i full = _mm256_set1_epi32(65536);
    constexpr char z = static_cast<char>(0x80);
    const __m256i firstBytes = _mm256_setr_epi8(0, 4, 8, 12, z, z, z, z, z, z, z, z, z, z, z, z, 0, 4, 8, 12,
                                                z, z, z, z, z, z, z, z, z, z, z, z);
    // The two bounds differ on purpose: a block may run past `end` as long as it stays inside the
    // row's buffer, so only a row that ends with fewer than eight places leaves columns to the
    // narrow loop.
    for (; col < end && col + 8 <= limit;
         col += 8, us = _mm256_add_epi32(us, du8), vs = _mm256_add_epi32(vs, dv8)) {
        // The arithmetic shift rounds down for negative positions too, so a sample at -0.5 belongs
        // to column -1, whose right neighbour is the image's first column.
        const __m256i iu = _mm256_srai_epi32(us, 16), iv = _mm256_srai_epi32(vs, 16);
        // -1 <= iu < w and -1 <= iv < h: the samples touch the image.
        const __m256i inside = _mm256_and_si256(
            _mm256_and_si256(_mm256_cmpgt_epi32(iu, _mm256_sub_epi32(minusOne, _mm256_set1_epi32(1))),
                             _mm256_cmpgt_epi32(widthLanes, iu)),
            _mm256_and_si256(_mm256_cmpgt_epi32(iv, _mm256_sub_epi32(minusOne, _mm256_set1_epi32(1))),
                             _mm256_cmpgt_epi32(heightLanes, iv)));
        if (_mm256_testz_si256(inside, inside)) {
            std::memset(out + col, 0, 8);
            continue;
        }
        // One is added to row and column because of the border: position (-1, -1) becomes index 0,
        // a pixel of zeros.
        const __m256i at =
            _mm256_add_epi32(_mm256_mullo_epi32(_mm256_add_epi32(iv, _mm256_set1_epi32(1)), strideLanes),
                             _mm256_add_epi32(iu, _mm256_set1_epi32(1)));
        const __m256i zero = _mm256_setzero_si256();
        // Each fetch reads four bytes, of which the lowest two are the left and right neighbours.
        // The unused two are the reason for the slack in paddedFor. Lanes outside the image are
        // not fetched and stay zero.
        const __m256i top =
            _mm256_mask_i32gather_epi32(zero, reinterpret_cast<const int*>(padded), at, inside, 1);
        const __m256i bottom =
            _mm256_mask_i32gather_epi32(zero, reinterpret_cast<const int*>(padded + stride), at, inside, 1);
        const __m256i dx = _mm256_slli_epi32(_mm256_and_si256(_mm256_srai_epi32(us, 9), weightMask), 1);
        const __m256i dy = _mm256_slli_epi32(_mm256_and_si256(_mm256_srai_epi32(vs, 9), weightMask), 1);
        const __m256i both = _mm256_mullo_epi32(dx, dy);
        const __m256i dx8 = _mm256_slli_epi32(dx, 8), dy8 = _mm256_slli_epi32(dy, 8);
        const __m256i right = _mm256_sub_epi32(dx8, both), below = _mm256_sub_epi32(dy8, both);
        // The four weights add up to 65536. The weighted sum of bytes is therefore at most 255 *
        // 65536, fits a 32-bit lane, and shifted by 16 is a byte again.
        const __m256i neither = _mm256_add_epi32(_mm256_sub_epi32(_mm256_sub_epi32(full, dx8), dy8), both);
        __m256i sum = _mm256_mullo_epi32(_mm256_and_si256(top, byteMask), neither);
        sum = _mm256_add_epi32(
            sum, _mm256_mullo_epi32(_mm256_and_si256(_mm256_srli_epi32(top, 8), byteMask), right));
        sum = _mm256_add_epi32(sum, _mm256_mullo_epi32(_mm256_and_si256(bottom, byteMask), below));
        sum = _mm256_add_epi32(
            sum, _mm256_mullo_epi32(_mm256_and_si256(_mm256_srli_epi32(bottom, 8), byteMask), both));
        // Gathers the low byte of each lane at the start of its 128-bit half, so two 32-bit
        // extracts give the eight results.
        const __m256i bytes = _mm256_shuffle_epi8(_mm256_srli_epi32(sum, 16), firstBytes);
        const uint32_t lo = static_cast<uint32_t>(_mm256_extract_epi32(bytes, 0));
        const uint32_t hi = static_cast<uint32_t>(_mm256_extract_epi32(bytes, 4));
        std::memcpy(out + col, &lo, 4);
        std::memcpy(out + col + 4, &hi, 4);
    }
    // After the loop's step lane 0 stands at column `col`, the first one not yet written. The
    // narrow loop carries on from there.
    u = _mm256_extract_epi32(us, 0);
    v = _mm256_extract_epi32(vs, 0);
    return col;
}

// The same for an ARGB image with a border of zeros (`padded`, `stride` in
// pixels): each channel interpolated on its own.
__attribute__((target("avx2"))) int sampleImageRowWide(uint32_t* out, const uint32_t* padded, int stride,
                                                       int w, int h, int col, int end, int limit, int32_t& u,
                                                       int32_t& v, int32_t du, int32_t dv) {
    const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i us = _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(steps, _mm256_set1_epi32(du)));
    __m256i vs = _mm256_add_epi32(_mm256_set1_epi32(v), _mm256_mullo_epi32(steps, _mm256_set1_epi32(dv)));
    const __m256i du8 = _mm256_set1_epi32(du * 8), dv8 = _mm256_set1_epi32(dv * 8);
    const __m256i minusTwo = _mm256_set1_epi32(-2), one = _mm256_set1_epi32(1);
    const __m256i widthLanes = _mm256_set1_epi32(w), heightLanes = _mm256_set1_epi32(h),
                  strideLanes = _mm256_set1_epi32(stride);
    const __m256i weightMask = _mm256_set1_epi32(0x7f);
    const int* base = reinterpret_cast<const int*>(padded);
    for (; col < end && col + 8 <= limit;
         col += 8, us = _mm256_add_epi32(us, du8), vs = _mm256_add_epi32(vs, dv8)) {
        const __m256i iu = _mm256_srai_epi32(us, 16), iv = _mm256_srai_epi32(vs, 16);
        const __m256i inside = _mm256_and_si256(
            _mm256_and_si256(_mm256_cmpgt_epi32(iu, minusTwo), _mm256_cmpgt_epi32(widthLanes, iu)),
            _mm256_and_si256(_mm256_cmpgt_epi32(iv, minusTwo), _mm256_cmpgt_epi32(heightLanes, iv)));
        if (_mm256_testz_si256(inside, inside)) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + col), _mm256_setzero_si256());
            continue;
        }
        const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_add_epi32(iv, one), strideLanes),
                                            _mm256_add_epi32(iu, one));
        const __m256i zero = _mm256_setzero_si256();
        // Here a fetch reads one whole pixel, so the four neighbours need four fetches, with
        // offsets counted in pixels and scaled by 4 bytes.
        const __m256i tl = _mm256_mask_i32gather_epi32(zero, base, at, inside, 4);
        const __m256i tr = _mm256_mask_i32gather_epi32(zero, base + 1, at, inside, 4);
        const __m256i bl = _mm256_mask_i32gather_epi32(zero, base + stride, at, inside, 4);
        const __m256i br = _mm256_mask_i32gather_epi32(zero, base + stride + 1, at, inside, 4);
        const __m256i dx = _mm256_slli_epi32(_mm256_and_si256(_mm256_srai_epi32(us, 9), weightMask), 1);
        const __m256i dy = _mm256_slli_epi32(_mm256_and_si256(_mm256_srai_epi32(vs, 9), weightMask), 1);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + col),
                            bytes::mixBilinearWide(tl, tr, bl, br, dx, dy, 8));
    }
    u = _mm256_extract_epi32(us, 0);
    v = _mm256_extract_epi32(vs, 0);
    return col;
}

SALON_WIDEST_TINT_TARGET void copyRowsWidest(uint8_t* to, const uint8_t* from, size_t stride, const Box& b) {
    const int x0 = b.x0, x1 = b.x1;
    for (int row = b.y0; row < b.y1; ++row) {
        const size_t offset = row * stride;
        auto* out = reinterpret_cast<uint32_t*>(to + offset);
        const auto* in = reinterpret_cast<const uint32_t*>(from + offset);
        int col = x0;
        for (; col + 16 <= x1; col += 16) _mm512_storeu_si512(out + col, _mm512_loadu_si512(in + col));
        if (col < x1) {
            const auto lanes = static_cast<__mmask16>((1u << (x1 - col)) - 1);
            _mm512_mask_storeu_epi32(out + col, lanes, _mm512_maskz_loadu_epi32(lanes, in + col));
        }
    }
}

bool copyBoxWidest(uint8_t* to, const uint8_t* from, size_t stride, const Box& b) {
    // False sends copyBox to its plain rows. The test covers both the processor and the width
    // allowed by setVectorBits.
    if (!hasWidestTint()) return false;
    copyRowsWidest(to, from, stride, b);
    return true;
}
#else
bool copyBoxWidest(uint8_t*, const uint8_t*, size_t, const Box&) {
    return false;
}
#endif

// An alpha image with a border of zeros a pixel wide and slack on the right,
// kept with the surface, so that wide loops read neighbours without checks.
struct Padded {
    int stride = 0;
    std::vector<uint8_t> bits;
};
const cairo_user_data_key_t kPaddedKey{};

void deletePadded(void* padded) {
    delete static_cast<Padded*>(padded);
}

const Padded* paddedFor(cairo_surface_t* alpha) {
    // Made once and then reused without comparing it with the surface. forgetPadded drops it,
    // which forgetPlan and replanRows do after a change of the pixels. The surface has to be
    // flushed before the first call, as its memory is read directly.
    if (auto* padded = static_cast<Padded*>(cairo_surface_get_user_data(alpha, &kPaddedKey))) return padded;
    const int w = cairo_image_surface_get_width(alpha), h = cairo_image_surface_get_height(alpha);
    const int stride = cairo_image_surface_get_stride(alpha);
    const uint8_t* bits = cairo_image_surface_get_data(alpha);
    auto* padded = new Padded;
    // A border pixel left and right and four bytes of slack for the four-byte fetches. For w 10
    // the stride is 16; the rightmost fetch starts at column 10 of the padded row and ends at 13,
    // still inside it.
    padded->stride = w + 2 + 4;
    padded->bits.assign(static_cast<size_t>(padded->stride) * static_cast<size_t>(h + 3), 0);
    for (int y = 0; y < h; ++y)
        std::memcpy(padded->bits.data() + static_cast<size_t>(y + 1) * padded->stride + 1,
                    bits + static_cast<size_t>(y) * stride, static_cast<size_t>(w));
    if (cairo_surface_set_user_data(alpha, &kPaddedKey, padded, deletePadded) != CAIRO_STATUS_SUCCESS) {
        delete padded;
        return nullptr;
    }
    return padded;
}

// The same for an ARGB image, a pixel of zeros all round, its stride in pixels.
struct PaddedImage {
    int stride = 0;
    std::vector<uint32_t> pixels;
};
const cairo_user_data_key_t kPaddedImageKey{};

void deletePaddedImage(void* padded) {
    delete static_cast<PaddedImage*>(padded);
}

const PaddedImage* paddedImageFor(cairo_surface_t* image) {
    if (auto* padded = static_cast<PaddedImage*>(cairo_surface_get_user_data(image, &kPaddedImageKey)))
        return padded;
    const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const uint8_t* bits = cairo_image_surface_get_data(image);
    auto* padded = new PaddedImage;
    // No slack is needed here, since the sampler fetches single pixels and the farthest one it
    // reads is the border itself.
    padded->stride = w + 2;
    padded->pixels.assign(static_cast<size_t>(padded->stride) * static_cast<size_t>(h + 2), 0);
    for (int y = 0; y < h; ++y)
        std::memcpy(padded->pixels.data() + static_cast<size_t>(y + 1) * padded->stride + 1,
                    bits + static_cast<size_t>(y) * stride, static_cast<size_t>(w) * 4);
    if (cairo_surface_set_user_data(image, &kPaddedImageKey, padded, deletePaddedImage) !=
        CAIRO_STATUS_SUCCESS) {
        delete padded;
        return nullptr;
    }
    return padded;
}

// The solid through the A8 mask bits onto the box of the target. With
// `under` (pixels of the target's size and stride) what lies below is read
// from there instead, and every pixel of the box is written.
void tintThroughMask(pixman_image_t* dst, const uint8_t* maskBits, size_t maskStride, const Box& c, int x,
                     int y, uint32_t solid, bool add, const uint8_t* under = nullptr) {
    auto* bits = reinterpret_cast<uint8_t*>(pixman_image_get_data(dst));
    const size_t stride = static_cast<size_t>(pixman_image_get_stride(dst));
    // Without a separate source the target is read in place. The loops compare the two pointers to
    // tell whether untouched pixels must be copied.
    if (!under) under = bits;
#if defined(SALON_WIDE_TINT)
    const bool wide = hasWideTint();
#endif
#if defined(SALON_WIDE_TINT)
    // Tried from the widest loop down to the plain one. All of them round in the same way, so the
    // choice affects speed and not the picture.
    if (hasWidestTint()) {
        tintBoxWidest(bits, under, stride, maskBits, maskStride, c, x, y, solid, add);
        return;
    }
    if (wide) {
        tintBoxWide(bits, under, stride, maskBits, maskStride, c, x, y, solid, add);
        return;
    }
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i solidLanes = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(solid)), zero);
#endif
    for (int row = c.y0; row < c.y1; ++row) {
        auto* out = reinterpret_cast<uint32_t*>(bits + static_cast<size_t>(row) * stride);
        const auto* below = reinterpret_cast<const uint32_t*>(under + static_cast<size_t>(row) * stride);
        const uint8_t* m = maskBits + static_cast<size_t>(row - y) * maskStride;
        int col = c.x0;
#if defined(__SSE2__)
        for (; col + 4 <= c.x1; col += 4) {
            uint32_t four;
            std::memcpy(&four, m + (col - x), 4);
            __m128i* at = reinterpret_cast<__m128i*>(out + col);
            const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(below + col));
            if (four == 0) {
                if (below != out) _mm_storeu_si128(at, pixels);
                continue;
            }
            const __m128i cover = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);
            // Doubles the coverage twice: a b c d becomes a a b b c c d d here, and the next two
            // lines make a a a a b b b b and c c c c d d d d, a value for each channel of the four
            // pixels.
            const __m128i cover2 = _mm_unpacklo_epi16(cover, cover);
            const __m128i coverLo = _mm_unpacklo_epi32(cover2, cover2);
            const __m128i coverHi = _mm_unpackhi_epi32(cover2, cover2);
            __m128i sourceLo, sourceHi;
            __m128i result;
            if (add) {
                sourceLo = multiplyLanes(solidLanes, coverLo);
                sourceHi = multiplyLanes(solidLanes, coverHi);
                result = _mm_adds_epu8(_mm_packus_epi16(sourceLo, sourceHi), pixels);
            } else {
                const __m128i keptLo =
                    overPair(_mm_unpacklo_epi8(pixels, zero), solidLanes, coverLo, sourceLo);
                const __m128i keptHi =
                    overPair(_mm_unpackhi_epi8(pixels, zero), solidLanes, coverHi, sourceHi);
                result =
                    _mm_adds_epu8(_mm_packus_epi16(keptLo, keptHi), _mm_packus_epi16(sourceLo, sourceHi));
            }
            _mm_storeu_si128(at, result);
        }
#endif
        // Finishes the last one to three pixels of a row, or does the whole row when SSE2 is not
        // available.
        for (; col < c.x1; ++col) {
            const uint32_t coverage = m[col - x];
            out[col] = coverage != 0 ? tintPixel(below[col], solid, coverage, add) : below[col];
        }
    }
}

// Each colour byte of the premultiplied `pixel` times its tint byte / 255,
// rounded to the nearest; the alpha kept.
inline uint32_t tintBytes(uint32_t pixel, uint32_t red, uint32_t green, uint32_t blue) {
    auto times = [](uint32_t c, uint32_t t) {
        // Adds half and folds the high byte back in, which divides by 255 with rounding. For 200
        // and 128: 25600 + 128 = 25728, plus 100 is 25828, and shifted by 8 gives 100.
        const uint32_t v = c * t + 128;
        return (v + (v >> 8)) >> 8;
    };
    // The tint only lowers colour bytes and alpha stays, so no colour exceeds the alpha if none
    // did before and the pixel remains premultiplied.
    return (pixel & 0xff000000u) | times(pixel >> 16 & 0xff, red) << 16 |
           times(pixel >> 8 & 0xff, green) << 8 | times(pixel & 0xff, blue);
}

// The box of the target from the coloured image at (x, y), tinted, through
// `coverage`, OVER or ADD: one pass reading the image and writing the target.
// With `under` what lies below is read from there, as for tintThroughMask.
void tintImage(pixman_image_t* dst, const uint8_t* imageBits, size_t imageStride, const Box& c, int x, int y,
               uint32_t red, uint32_t green, uint32_t blue, uint32_t coverage, bool add,
               const uint8_t* under) {
    auto* bits = reinterpret_cast<uint8_t*>(pixman_image_get_data(dst));
    const size_t stride = static_cast<size_t>(pixman_image_get_stride(dst));
    if (!under) under = bits;
    const bool masked = coverage < 255;
#if defined(SALON_WIDE_TINT)
    const bool wide = hasWideTint();
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // In the order the channels have in memory: blue, green, red, alpha. The 255 in the alpha lane
    // makes that multiplication leave the alpha unchanged.
    const __m128i tintLanes =
        _mm_setr_epi16(static_cast<short>(blue), static_cast<short>(green), static_cast<short>(red), 255,
                       static_cast<short>(blue), static_cast<short>(green), static_cast<short>(red), 255);
    const __m128i cover = _mm_set1_epi16(static_cast<short>(coverage));
#endif
#if defined(SALON_WIDE_TINT)
    if (hasWidestTint()) {
        tintImageBoxWidest(bits, under, stride, imageBits, imageStride, c, x, y, tintLanes, coverage, add);
        return;
    }
    if (wide) {
        tintImageBoxWide(bits, under, stride, imageBits, imageStride, c, x, y, tintLanes, coverage, add);
        return;
    }
#endif
    for (int row = c.y0; row < c.y1; ++row) {
        auto* out = reinterpret_cast<uint32_t*>(bits + static_cast<size_t>(row) * stride);
        const auto* below = reinterpret_cast<const uint32_t*>(under + static_cast<size_t>(row) * stride);
        const auto* in =
            reinterpret_cast<const uint32_t*>(imageBits + static_cast<size_t>(row - y) * imageStride);
        int col = c.x0;
#if defined(__SSE2__)
        for (; col + 4 <= c.x1; col += 4) {
            const __m128i image = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + (col - x)));
            __m128i* at = reinterpret_cast<__m128i*>(out + col);
            const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(below + col));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(image, zero)) == 0xffff) {
                if (below != out) _mm_storeu_si128(at, pixels);
                continue;
            }
            __m128i sourceLo = multiplyLanes(_mm_unpacklo_epi8(image, zero), tintLanes);
            __m128i sourceHi = multiplyLanes(_mm_unpackhi_epi8(image, zero), tintLanes);
            if (masked) {
                sourceLo = multiplyLanes(sourceLo, cover);
                sourceHi = multiplyLanes(sourceHi, cover);
            }
            const __m128i source = _mm_packus_epi16(sourceLo, sourceHi);
            if (add) {
                _mm_storeu_si128(at, _mm_adds_epu8(source, pixels));
                continue;
            }
            auto uncovered = [](__m128i s) {
                return _mm_xor_si128(_mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)),
                                                         _MM_SHUFFLE(3, 3, 3, 3)),
                                     _mm_set1_epi16(0xff));
            };
            const __m128i keptLo = multiplyLanes(_mm_unpacklo_epi8(pixels, zero), uncovered(sourceLo));
            const __m128i keptHi = multiplyLanes(_mm_unpackhi_epi8(pixels, zero), uncovered(sourceHi));
            _mm_storeu_si128(at, _mm_adds_epu8(_mm_packus_epi16(keptLo, keptHi), source));
        }
#endif
        for (; col < c.x1; ++col) {
            const uint32_t px = in[col - x];
            const uint32_t d = below[col];
            if (px == 0) {
                out[col] = d;
                continue;
            }
            uint32_t s = tintBytes(px, red, green, blue);
            // Tint first, coverage second, each rounded on its own. The vector loops keep to this
            // order, and changing it here alone would make the last pixels of a row differ
            // slightly from the rest.
            if (masked) s = scaleBytes(s, coverage);
            out[col] = add ? addBytes(s, d) : addBytes(scaleBytes(d, 255 - (s >> 24)), s);
        }
    }
}

}  // namespace

// Clears both slots, as a caller need not know whether the surface was sampled as alpha or as a
// coloured image. Clearing an empty slot does nothing.
void forgetPadded(cairo_surface_t* surface) {
    cairo_surface_set_user_data(surface, &kPaddedKey, nullptr, nullptr);
    cairo_surface_set_user_data(surface, &kPaddedImageKey, nullptr, nullptr);
}

bool useWidePaths() {
#if defined(SALON_WIDE_TINT)
    return hasWideTint();
#else
    return false;
#endif
}

void setWidePaths(bool allowed) {
    // 512 leaves the choice to the processor; 128 keeps both hasWideTint and hasWidestTint false,
    // which leaves the four-pixel and single-pixel loops. A value of 256 passed to setVectorBits
    // would allow the eight-pixel loops but not the sixteen-pixel ones.
    setVectorBits(allowed ? 512 : 128);
}

void setVectorBits(int bits) {
#if defined(SALON_WIDE_TINT)
    widthAllowed() = bits;
#else
    (void)bits;
#endif
}

bool drawTintedImage(const Target& target, cairo_surface_t* image, int x, int y, double red, double green,
                     double blue, double opacity, cairo_operator_t op) {
    pixman_op_t pop;
    if (!target.usable() || !pixmanOp(op, pop) || (pop != PIXMAN_OP_OVER && pop != PIXMAN_OP_ADD))
        return false;
    if (target.m_surface == image || cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32 ||
        pixman_image_get_format(target.m_image) != PIXMAN_a8r8g8b8)
        return false;
    // This function draws at once, so drawings still waiting on the same target have to reach it
    // first, or they would end up on top instead of below.
    if (batch().target == target.m_surface) flushDeferred();
    settlePass(target.m_surface);
    // Also true for an opacity that is not a number. It comes after the flush and the restoring,
    // which are due even if nothing is drawn.
    if (!(opacity > 0)) return true;
    const Plan* plan = planFor(image);
    if (!plan) return false;
    const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    Box clips[Target::kMostClips];
    int clipCount = 0;
    for (int i = 0; i < target.m_clipCount; ++i) {
        const Box b = intersect(target.m_clips[i], {x, y, x + w, y + h});
        if (b.x1 > b.x0 && b.y1 > b.y0) clips[clipCount++] = b;
    }
    if (clipCount == 0) return true;
    // The tint and the opacity in 8 bits, as cairo hands them to pixman.
    auto byte = [](double v) { return static_cast<uint32_t>(colourChannel(std::clamp(v, 0.0, 1.0)) >> 8); };
    const uint32_t coverage = opacity < 1.0 ? byte(opacity) : 255;
    cairo_surface_flush(target.m_surface);
    cairo_surface_flush(image);
    const auto* bits = cairo_image_surface_get_data(image);
    const size_t imageStride = static_cast<size_t>(cairo_image_surface_get_stride(image));
    const bool add = pop == PIXMAN_OP_ADD;
    // Only what the image shows: its plan's boxes, moved onto the target.
    auto paint = [&](const Box& shown) {
        // The boxes only choose which pixels are visited. The image's origin passed to tintImage
        // stays (x, y), so each visited pixel still finds its own place in the image.
        const Box moved{shown.x0 + x, shown.y0 + y, shown.x1 + x, shown.y1 + y};
        for (int i = 0; i < clipCount; ++i) {
            const Box c = intersect(clips[i], moved);
            if (c.x1 <= c.x0 || c.y1 <= c.y0) continue;
            tintImage(target.m_image, bits, imageStride, c, x, y, byte(red), byte(green), byte(blue),
                      coverage, add);
            cairo_surface_mark_dirty_rectangle(target.m_surface, c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0);
        }
    };
    if (plan->small) {
        if (plan->all.x1 > plan->all.x0) paint(plan->all);
    } else {
        for (const Band& band : plan->bands) {
            // Interior and edges are treated alike here: a tinted or faded pixel cannot be copied
            // as it is, so the plan serves only to leave out the transparent parts.
            if (band.hasInner) paint(band.inner);
            for (int e = 0; e < band.edgeCount; ++e) paint(band.edges[e]);
        }
    }
    return true;
}

// Draws an alpha mask in one colour under any invertible matrix. For each clip box it samples the
// mask into a coverage buffer, row by row, and hands that to tintThroughMask as if it were an
// upright mask. The refusals come before the first pixel is written.
bool drawTintedTransformed(const Target& target, cairo_surface_t* alpha, const cairo_matrix_t& toTarget,
                           double red, double green, double blue, double opacity, cairo_operator_t op) {
    pixman_op_t pop;
    if (!target.usable() || !pixmanOp(op, pop) || (pop != PIXMAN_OP_OVER && pop != PIXMAN_OP_ADD))
        return false;
    if (cairo_surface_get_type(alpha) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(alpha) != CAIRO_FORMAT_A8 ||
        pixman_image_get_format(target.m_image) != PIXMAN_a8r8g8b8)
        return false;
    // Sampling goes from target pixel to image position, so the inverse is needed. A matrix that
    // flattens the image has none and is refused.
    cairo_matrix_t toImage = toTarget;
    if (cairo_matrix_invert(&toImage) != CAIRO_STATUS_SUCCESS) return false;
    const int w = cairo_image_surface_get_width(alpha), h = cairo_image_surface_get_height(alpha);
    // The target pixels the image can reach: its corners' box and a pixel more.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const auto& corner :
         {std::array<double, 2>{0, 0}, {double(w), 0}, {0, double(h)}, {double(w), double(h)}}) {
        double px = corner[0], py = corner[1];
        cairo_matrix_transform_point(&toTarget, &px, &py);
        x0 = std::min(x0, px), y0 = std::min(y0, py), x1 = std::max(x1, px), y1 = std::max(y1, py);
    }
    // The negated form also refuses corners that are not numbers. The bounds keep the conversions
    // to int further down within range.
    if (!(x0 > -1e5 && y0 > -1e5 && x1 < 1e5 && y1 < 1e5)) return false;
    if (std::fabs(toImage.xx) > 1e3 || std::fabs(toImage.xy) > 1e3 || std::fabs(toImage.yx) > 1e3 ||
        std::fabs(toImage.yy) > 1e3 || std::fabs(toImage.x0) > 1e6 || std::fabs(toImage.y0) > 1e6)
        return false;
    if (batch().target == target.m_surface) flushDeferred();
    settlePass(target.m_surface);
    if (!(opacity > 0)) return true;
    // Interpolation lets the image fade out into the pixels around its outline, so the box is a
    // pixel wider on each side than the rounded corners.
    const Box reach{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
                    static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(y1)) + 1};
    const double a = std::clamp(opacity, 0.0, 1.0);
    // Premultiplied: each colour is multiplied by the opacity before it is cut to 8 bits. Full red
    // at opacity 0.5 gives 128 for both alpha and red.
    const uint32_t solid = static_cast<uint32_t>(colourChannel(a) >> 8) << 24 |
                           static_cast<uint32_t>(colourChannel(std::clamp(red, 0.0, 1.0) * a) >> 8) << 16 |
                           static_cast<uint32_t>(colourChannel(std::clamp(green, 0.0, 1.0) * a) >> 8) << 8 |
                           static_cast<uint32_t>(colourChannel(std::clamp(blue, 0.0, 1.0) * a) >> 8);
    cairo_surface_flush(target.m_surface);
    cairo_surface_flush(alpha);
    const uint8_t* bits = cairo_image_surface_get_data(alpha);
    const int stride = cairo_image_surface_get_stride(alpha);
    // The image's pixel at (u, v), nothing outside it.
    auto sample = [&](int u, int v) -> uint32_t {
        return u >= 0 && v >= 0 && u < w && v < h ? bits[static_cast<size_t>(v) * stride + u] : 0u;
    };
    // The transform in 16.16, each target pixel sampled at its middle, as
    // pixman steps through a row.
    const pixman_fixed_t ux = pixman_double_to_fixed(toImage.xx), vx = pixman_double_to_fixed(toImage.yx);
    const pixman_fixed_t uy = pixman_double_to_fixed(toImage.xy), vy = pixman_double_to_fixed(toImage.yy);
    const pixman_fixed_t u0 = pixman_double_to_fixed(toImage.x0), v0 = pixman_double_to_fixed(toImage.y0);
    // Reciprocals of the column steps, so that the search for the first and last column of a row
    // multiplies instead of dividing. Zero stands for no step, a case `within` handles without
    // them.
    const double perU = ux != 0 ? 1.0 / ux : 0, perV = vx != 0 ? 1.0 / vx : 0;
    thread_local std::vector<uint8_t> coverage;
    // Eight columns at a time where the processor can, while the steps keep
    // the samples well inside 32 bits.
    const Padded* padded = nullptr;
#if defined(SALON_WIDE_TINT)
    // A side of 4096 is 2^28 in 16.16 and eight steps add less than 2^23, so positions near the
    // image stay far from the 32-bit limit. Otherwise `padded` stays null and the 64-bit loop does
    // the whole row.
    if (hasWideTint() && w <= 4096 && h <= 4096 && std::abs(ux) < (1 << 20) && std::abs(vx) < (1 << 20))
        padded = paddedFor(alpha);
#endif
    for (int i = 0; i < target.m_clipCount; ++i) {
        const Box c = intersect(target.m_clips[i], reach);
        if (c.x1 <= c.x0 || c.y1 <= c.y0) continue;
        const int cw = c.x1 - c.x0;
        // One byte for each pixel of the clipped box, set to zero, so columns and rows passed over
        // below count as uncovered.
        coverage.assign(static_cast<size_t>(cw) * static_cast<size_t>(c.y1 - c.y0), 0);
        for (int row = c.y0; row < c.y1; ++row) {
            uint8_t* out = coverage.data() + static_cast<size_t>(row - c.y0) * static_cast<size_t>(cw);
            // Doubling the coordinates keeps the half of a pixel's middle in whole numbers. With a
            // step of 1.0 column 3 gives 65536 * 7 / 2 = 229376, which is 3.5 in 16.16.
            const int64_t px = 2 * int64_t{c.x0} + 1, py = 2 * int64_t{row} + 1;  // twice the pixel's middle
            int64_t u = (int64_t{ux} * px + int64_t{uy} * py) / 2 + u0;
            int64_t v = (int64_t{vx} * px + int64_t{vy} * py) / 2 + v0;
            // Only the columns whose samples can touch the image, a column
            // more each side for rounding; each is still checked below.
            double first = 0, last = cw;
            // Solves for the columns k where the position less half a pixel, start + step * k,
            // lies from -1 up to the image's size. It is called for u and for v, and each call
            // narrows first..last further, so what remains satisfies both.
            auto within = [&](int64_t start, pixman_fixed_t step, double per, int64_t hi) {
                const double lo = -65536.0 - static_cast<double>(start - 0x8000);
                const double up = static_cast<double>(hi) - static_cast<double>(start - 0x8000);
                // The position is the same along the whole row, so either all columns can touch
                // the image or none; in the second case the range is emptied.
                if (step == 0) {
                    if (lo > 0 || up <= 0) last = first;
                    return;
                }
                // Cut towards zero rather than rounded down or up: two columns more.
                const double p = lo * per, q = up * per;
                // With a negative step the two limits change places, hence the minimum and
                // maximum. A row starting at -10 with step 1.0 in an image 100 wide has limits 9
                // and 110, so columns 7 up to 112 are tried, cut to the box.
                first = std::max(first, static_cast<double>(static_cast<int64_t>(std::min(p, q))) - 2);
                last = std::min(last, static_cast<double>(static_cast<int64_t>(std::max(p, q))) + 2);
            };
            within(u, ux, perU, int64_t{w} << 16);
            within(v, vx, perV, int64_t{h} << 16);
            if (last <= first) continue;
            const int from = static_cast<int>(first), to = static_cast<int>(last);
            u += int64_t{ux} * from;
            v += int64_t{vx} * from;
            int col = from;
#if defined(SALON_WIDE_TINT)
            if (padded) {
                int32_t su = static_cast<int32_t>(u - 0x8000), sv = static_cast<int32_t>(v - 0x8000);
                col = sampleRowWide(out, padded->bits.data(), padded->stride, w, h, col, to, cw, su, sv, ux,
                                    vx);
                // The half pixel taken off for the vector loop is put back, so that the loop below
                // continues with positions of the same meaning.
                u = int64_t{su} + 0x8000;
                v = int64_t{sv} + 0x8000;
            }
#endif
            for (; col < to; ++col, u += ux, v += vx) {
                const int64_t su = u - 0x8000, sv = v - 0x8000;
                const int iu = static_cast<int>(su >> 16), iv = static_cast<int>(sv >> 16);
                // From -1 on the right or lower neighbour is still inside the image; beyond these
                // bounds all four lie outside and the coverage stays zero.
                if (iu < -1 || iv < -1 || iu >= w || iv >= h) continue;
                uint32_t tl, tr, bl, br;
                // With all four neighbours inside they can be read directly. Along the border each
                // is tested on its own and reads as zero outside, which makes the edge fade out.
                if (iu >= 0 && iv >= 0 && iu + 1 < w && iv + 1 < h) {
                    const uint8_t* at = bits + static_cast<size_t>(iv) * stride + iu;
                    tl = at[0], tr = at[1], bl = at[stride], br = at[stride + 1];
                } else {
                    tl = sample(iu, iv), tr = sample(iu + 1, iv), bl = sample(iu, iv + 1),
                    br = sample(iu + 1, iv + 1);
                }
                if ((tl | tr | bl | br) == 0) continue;
                // 7-bit weights widened to 8, the sum cut to 8 bits, as pixman's bilinear filter does.
                const int dx = static_cast<int>((su >> 9) & 0x7f) << 1,
                          dy = static_cast<int>((sv >> 9) & 0x7f) << 1;
                // Weights in 1/65536. Halfway between pixels on both axes dx and dy are 128, so
                // `both` is 16384 and the other three come out at 16384 as well.
                const uint32_t both = static_cast<uint32_t>(dx * dy);
                const uint32_t right = static_cast<uint32_t>(dx << 8) - both;
                const uint32_t below = static_cast<uint32_t>(dy << 8) - both;
                const uint32_t neither =
                    65536u - static_cast<uint32_t>(dx << 8) - static_cast<uint32_t>(dy << 8) + both;
                const uint32_t sum = tl * neither + tr * right + bl * below + br * both;
                out[col] = static_cast<uint8_t>(sum >> 16);
            }
        }
        // The buffer's first byte belongs to the corner of the box, so its origin is (c.x0, c.y0)
        // and its stride the width of the box.
        tintThroughMask(target.m_image, coverage.data(), static_cast<size_t>(cw), c, c.x0, c.y0, solid,
                        pop == PIXMAN_OP_ADD);
        cairo_surface_mark_dirty_rectangle(target.m_surface, c.x0, c.y0, cw, c.y1 - c.y0);
    }
    return true;
}

// The coloured counterpart of drawTintedTransformed: whole pixels are sampled instead of coverage,
// and the tint is applied afterwards by tintImage. The matrix tests and the range of columns work
// as they do there.
bool drawTintedImageTransformed(const Target& target, cairo_surface_t* image, const cairo_matrix_t& toTarget,
                                double red, double green, double blue, double opacity, cairo_operator_t op) {
    pixman_op_t pop;
    if (!target.usable() || !pixmanOp(op, pop) || (pop != PIXMAN_OP_OVER && pop != PIXMAN_OP_ADD))
        return false;
    if (cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32 || target.m_surface == image ||
        pixman_image_get_format(target.m_image) != PIXMAN_a8r8g8b8)
        return false;
    cairo_matrix_t toImage = toTarget;
    if (cairo_matrix_invert(&toImage) != CAIRO_STATUS_SUCCESS) return false;
    const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const auto& corner :
         {std::array<double, 2>{0, 0}, {double(w), 0}, {0, double(h)}, {double(w), double(h)}}) {
        double px = corner[0], py = corner[1];
        cairo_matrix_transform_point(&toTarget, &px, &py);
        x0 = std::min(x0, px), y0 = std::min(y0, py), x1 = std::max(x1, px), y1 = std::max(y1, py);
    }
    if (!(x0 > -1e5 && y0 > -1e5 && x1 < 1e5 && y1 < 1e5)) return false;
    if (std::fabs(toImage.xx) > 1e3 || std::fabs(toImage.xy) > 1e3 || std::fabs(toImage.yx) > 1e3 ||
        std::fabs(toImage.yy) > 1e3 || std::fabs(toImage.x0) > 1e6 || std::fabs(toImage.y0) > 1e6)
        return false;
    if (batch().target == target.m_surface) flushDeferred();
    settlePass(target.m_surface);
    if (!(opacity > 0)) return true;
    const Box reach{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
                    static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(y1)) + 1};
    auto byte = [](double v) { return static_cast<uint32_t>(colourChannel(std::clamp(v, 0.0, 1.0)) >> 8); };
    const uint32_t coverage = opacity < 1.0 ? byte(opacity) : 255;
    cairo_surface_flush(target.m_surface);
    cairo_surface_flush(image);
    const uint8_t* bits = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    auto pixel = [&](int u, int v) -> uint32_t {
        return u >= 0 && v >= 0 && u < w && v < h
                   ? reinterpret_cast<const uint32_t*>(bits + static_cast<size_t>(v) * stride)[u]
                   : 0u;
    };
    const pixman_fixed_t ux = pixman_double_to_fixed(toImage.xx), vx = pixman_double_to_fixed(toImage.yx);
    const pixman_fixed_t uy = pixman_double_to_fixed(toImage.xy), vy = pixman_double_to_fixed(toImage.yy);
    const pixman_fixed_t u0 = pixman_double_to_fixed(toImage.x0), v0 = pixman_double_to_fixed(toImage.y0);
    const double perU = ux != 0 ? 1.0 / ux : 0, perV = vx != 0 ? 1.0 / vx : 0;
    // The image's pixels sampled bilinearly onto the target's, then tinted,
    // scaled by the opacity and blended by the same loop as upright images.
    thread_local std::vector<uint32_t> samples;
    const PaddedImage* padded = nullptr;
#if defined(SALON_WIDE_TINT)
    if (hasWideTint() && w <= 4096 && h <= 4096 && std::abs(ux) < (1 << 20) && std::abs(vx) < (1 << 20))
        padded = paddedImageFor(image);
#endif
    for (int i = 0; i < target.m_clipCount; ++i) {
        const Box c = intersect(target.m_clips[i], reach);
        if (c.x1 <= c.x0 || c.y1 <= c.y0) continue;
        const int cw = c.x1 - c.x0;
        // Zero is a fully transparent pixel, so what is not sampled changes nothing when the
        // buffer is blended.
        samples.assign(static_cast<size_t>(cw) * static_cast<size_t>(c.y1 - c.y0), 0);
        for (int row = c.y0; row < c.y1; ++row) {
            uint32_t* out = samples.data() + static_cast<size_t>(row - c.y0) * static_cast<size_t>(cw);
            const int64_t px = 2 * int64_t{c.x0} + 1, py = 2 * int64_t{row} + 1;  // twice the pixel's middle
            int64_t u = (int64_t{ux} * px + int64_t{uy} * py) / 2 + u0;
            int64_t v = (int64_t{vx} * px + int64_t{vy} * py) / 2 + v0;
            double first = 0, last = cw;
            auto within = [&](int64_t start, pixman_fixed_t step, double per, int64_t hi) {
                const double lo = -65536.0 - static_cast<double>(start - 0x8000);
                const double up = static_cast<double>(hi) - static_cast<double>(start - 0x8000);
                if (step == 0) {
                    if (lo > 0 || up <= 0) last = first;
                    return;
                }
                const double p = lo * per, q = up * per;
                first = std::max(first, static_cast<double>(static_cast<int64_t>(std::min(p, q))) - 2);
                last = std::min(last, static_cast<double>(static_cast<int64_t>(std::max(p, q))) + 2);
            };
            within(u, ux, perU, int64_t{w} << 16);
            within(v, vx, perV, int64_t{h} << 16);
            if (last <= first) continue;
            const int from = static_cast<int>(first), to = static_cast<int>(last);
            u += int64_t{ux} * from;
            v += int64_t{vx} * from;
            int col = from;
#if defined(SALON_WIDE_TINT)
            if (padded) {
                int32_t su = static_cast<int32_t>(u - 0x8000), sv = static_cast<int32_t>(v - 0x8000);
                col = sampleImageRowWide(out, padded->pixels.data(), padded->stride, w, h, col, to, cw, su,
                                         sv, ux, vx);
                u = int64_t{su} + 0x8000;
                v = int64_t{sv} + 0x8000;
            }
#endif
            for (; col < to; ++col, u += ux, v += vx) {
                const int64_t su = u - 0x8000, sv = v - 0x8000;
                const int iu = static_cast<int>(su >> 16), iv = static_cast<int>(sv >> 16);
                if (iu < -1 || iv < -1 || iu >= w || iv >= h) continue;
                const uint32_t tl = pixel(iu, iv), tr = pixel(iu + 1, iv), bl = pixel(iu, iv + 1),
                               br = pixel(iu + 1, iv + 1);
                if ((tl | tr | bl | br) == 0) continue;
                // Each channel as pixman's bilinear filter makes it.
                const int dx = static_cast<int>((su >> 9) & 0x7f) << 1,
                          dy = static_cast<int>((sv >> 9) & 0x7f) << 1;
                const uint32_t both = static_cast<uint32_t>(dx * dy);
                const uint32_t right = static_cast<uint32_t>(dx << 8) - both;
                const uint32_t below = static_cast<uint32_t>(dy << 8) - both;
                const uint32_t neither =
                    65536u - static_cast<uint32_t>(dx << 8) - static_cast<uint32_t>(dy << 8) + both;
                uint32_t result = 0;
                // All four channels get the same weights. As the pixels are premultiplied, colours
                // from transparent neighbours do not bleed into the result.
                for (int shift = 0; shift < 32; shift += 8) {
                    const uint32_t sum = (tl >> shift & 0xff) * neither + (tr >> shift & 0xff) * right +
                                         (bl >> shift & 0xff) * below + (br >> shift & 0xff) * both;
                    result |= (sum >> 16) << shift;
                }
                out[col] = result;
            }
        }
        // The samples form an upright image of the size of the box, at four bytes a pixel. Tint
        // and opacity are applied after the interpolation, once for each target pixel.
        tintImage(target.m_image, reinterpret_cast<const uint8_t*>(samples.data()),
                  static_cast<size_t>(cw) * 4, c, c.x0, c.y0, byte(red), byte(green), byte(blue), coverage,
                  pop == PIXMAN_OP_ADD);
        cairo_surface_mark_dirty_rectangle(target.m_surface, c.x0, c.y0, cw, c.y1 - c.y0);
    }
    return true;
}

bool drawTinted(const Target& target, cairo_surface_t* alpha, int x, int y, double red, double green,
                double blue, double opacity, cairo_operator_t op) {
    pixman_op_t pop;
    // Accepts DEST_OUT in addition to OVER and ADD; that one takes the pixman path at the end, as
    // do targets that are not ARGB32.
    if (!target.usable() || !pixmanOp(op, pop) || pop == PIXMAN_OP_SRC) return false;
    if (batch().target == target.m_surface) flushDeferred();
    settlePass(target.m_surface);
    if (!(opacity > 0)) return true;
    if (cairo_image_surface_get_format(alpha) != CAIRO_FORMAT_A8) return false;
    pixman_image_t* mask = pixmanFor(alpha);
    if (!mask) return false;
    const Box area{x, y, x + cairo_image_surface_get_width(alpha), y + cairo_image_surface_get_height(alpha)};
    Box clips[Target::kMostClips];
    int clipCount = 0;
    for (int i = 0; i < target.m_clipCount; ++i) {
        const Box b = intersect(target.m_clips[i], area);
        if (b.x1 > b.x0 && b.y1 > b.y0) clips[clipCount++] = b;
    }
    if (clipCount == 0) return true;
    // The colour as cairo makes it: clamped, premultiplied, 16 bits a channel.
    const double a = std::clamp(opacity, 0.0, 1.0);
    pixman_color_t colour{colourChannel(std::clamp(red, 0.0, 1.0) * a),
                          colourChannel(std::clamp(green, 0.0, 1.0) * a),
                          colourChannel(std::clamp(blue, 0.0, 1.0) * a), colourChannel(a)};
    cairo_surface_flush(target.m_surface);
    cairo_surface_flush(alpha);
    for (int i = 0; i < clipCount; ++i) prefetchRows(target.m_image, clips[i]);
    if ((pop == PIXMAN_OP_OVER || pop == PIXMAN_OP_ADD) &&
        pixman_image_get_format(target.m_image) == PIXMAN_a8r8g8b8) {
        // Small masks: a plain loop beats pixman's set-up for each one.
        const uint32_t solidPixel =
            static_cast<uint32_t>(colour.alpha >> 8) << 24 | static_cast<uint32_t>(colour.red >> 8) << 16 |
            static_cast<uint32_t>(colour.green >> 8) << 8 | static_cast<uint32_t>(colour.blue >> 8);
        // Pixel data and stride come through the pixman view of the mask. The row stride can be
        // wider than the mask, so it must not be replaced by the width.
        const auto* maskBits = reinterpret_cast<const uint8_t*>(pixman_image_get_data(mask));
        const size_t maskStride = static_cast<size_t>(pixman_image_get_stride(mask));
        for (int i = 0; i < clipCount; ++i) {
            const Box& c = clips[i];
            tintThroughMask(target.m_image, maskBits, maskStride, c, x, y, solidPixel, pop == PIXMAN_OP_ADD);
            cairo_surface_mark_dirty_rectangle(target.m_surface, c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0);
        }
        return true;
    }
    pixman_image_t* solid = pixman_image_create_solid_fill(&colour);
    if (!solid) return false;
    for (int i = 0; i < clipCount; ++i) {
        const Box& c = clips[i];
        // The solid has no position of its own, so its offset is zero. The mask is read from c.x0
        // - x and c.y0 - y, the part of it that falls on this clip box.
        pixman_image_composite32(pop, solid, mask, target.m_image, 0, 0, c.x0 - x, c.y0 - y, c.x0, c.y0,
                                 c.x1 - c.x0, c.y1 - c.y0);
        cairo_surface_mark_dirty_rectangle(target.m_surface, c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0);
    }
    pixman_image_unref(solid);
    return true;
}

// The box inside the frame of a pass, false when this path cannot write it
// whole (another target, a clip that leaves part of it out).
bool wholeInFrame(const Target& target, const Box& whole, Box& inFrame) {
    const Pass& p = pass();
    if (!target.usable() || p.target != target.m_surface || !p.image) return false;
    inFrame = intersect(whole, {0, 0, pixman_image_get_width(p.image), pixman_image_get_height(p.image)});
    // True with an empty box means that the request lies off the frame: there is nothing to write,
    // and callers test for this right after the call.
    if (inFrame.x1 <= inFrame.x0 || inFrame.y1 <= inFrame.y0) return true;
    // One clip box has to contain the whole area. A box spread over two adjoining clip boxes is
    // refused, although together they might cover it.
    for (int i = 0; i < target.m_clipCount; ++i) {
        const Box& c = target.m_clips[i];
        if (c.x0 <= inFrame.x0 && c.y0 <= inFrame.y0 && c.x1 >= inFrame.x1 && c.y1 >= inFrame.y1) return true;
    }
    return false;
}

namespace {

// Copies what of `whole` lies outside `drawn` (inside it) from the backdrop.
void copyAround(const Box& whole, const Box& drawn) {
    const Pass& p = pass();
    auto* to = reinterpret_cast<uint8_t*>(pixman_image_get_data(p.image));
    const size_t stride = static_cast<size_t>(pixman_image_get_stride(p.image));
    auto span = [&](int y, int x0, int x1) {
        if (x1 <= x0) return;
        const size_t at = y * stride + static_cast<size_t>(x0) * 4;
        copyPixels(reinterpret_cast<uint32_t*>(to + at), reinterpret_cast<const uint32_t*>(p.backdrop + at),
                   x1 - x0);
    };
    // An empty `drawn` stands for nothing drawn, and then all rows of `whole` are copied. The test
    // is needed because such a box may carry any coordinates.
    const bool empty = drawn.x1 <= drawn.x0 || drawn.y1 <= drawn.y0;
    for (int y = whole.y0; y < whole.y1; ++y) {
        if (empty || y < drawn.y0 || y >= drawn.y1) {
            span(y, whole.x0, whole.x1);
            continue;
        }
        // Only the parts left and right of the drawn columns are copied, so the pixels just drawn
        // are not overwritten.
        span(y, whole.x0, drawn.x0);
        span(y, drawn.x1, whole.x1);
    }
}

}  // namespace

void restoreBox(const Target& target, const Box& box) {
    Box in;
    if (!wholeInFrame(target, box, in)) {
        // Clipped: the part outside the clip is restored all the same.
        const Pass& p = pass();
        if (!target.usable() || p.target != target.m_surface || !p.image) return;
        in = intersect(box, {0, 0, pixman_image_get_width(p.image), pixman_image_get_height(p.image)});
    }
    if (in.x1 <= in.x0 || in.y1 <= in.y0) return;
    cairo_surface_flush(target.m_surface);
    // The empty box makes copyAround restore the full area. This is for a box that restoreStale
    // left out but that could not be drawn in one pass: afterwards it can be drawn on like any
    // other part of the frame.
    copyAround(in, {0, 0, 0, 0});
    cairo_surface_mark_dirty_rectangle(target.m_surface, in.x0, in.y0, in.x1 - in.x0, in.y1 - in.y0);
}

void findLoneBoxes(const Target& target, const Box* boxes, int count, uint8_t* lone) {
    // Marks the boxes that may be written whole: inside one clip box and clear of all earlier
    // ones. If two boxes overlap the first is marked and the second is not, since writing the
    // second whole would wipe out the first.
    std::fill(lone, lone + count, uint8_t{0});
    const Pass& p = pass();
    if (!target.usable() || p.target != target.m_surface || !p.image || count <= 0) return;
    const int w = pixman_image_get_width(p.image), h = pixman_image_get_height(p.image);
    // A box is checked against the earlier ones filed in its cells, and
    // against the few large ones kept aside.
    constexpr int kMostCells = 16;
    thread_local BoxGrid grid;
    thread_local std::vector<int> large;
    grid.reset(w, h);
    large.clear();
    for (int i = 0; i < count; ++i) {
        const Box in = intersect(boxes[i], {0, 0, w, h});
        if (in.x1 <= in.x0 || in.y1 <= in.y0) continue;  // draws nothing on the frame
        // Written whole, the box must lie inside the clip.
        bool alone = false;
        for (int c = 0; c < target.m_clipCount && !alone; ++c) {
            const Box& clip = target.m_clips[c];
            alone = clip.x0 <= in.x0 && clip.y0 <= in.y0 && clip.x1 >= in.x1 && clip.y1 >= in.y1;
        }
        // Large boxes are not in the grid, so each later box is compared with all of them
        // directly.
        for (int j : large)
            if (overlaps(in, boxes[j])) alone = false;
        if (alone)
            grid.near(in, [&](int j) {
                alone = !overlaps(in, boxes[j]);
                return alone;
            });
        lone[i] = alone ? 1 : 0;
        // Filed all the same: the later boxes it overlaps are not alone.
        if (BoxGrid::cells(in) > kMostCells)
            large.push_back(i);
        else
            grid.file(in, i);
    }
}

// Writes each pixel of `whole` on the frame once: the tinted mask blended over the backdrop where
// the two meet, plain backdrop around it. The old contents of the target are not read, so the box
// may still be stale.
bool drawTintedOverBackdrop(const Target& target, cairo_surface_t* alpha, int x, int y, double red,
                            double green, double blue, double opacity, cairo_operator_t op,
                            const Box& whole) {
    pixman_op_t pop;
    if (!pixmanOp(op, pop) || (pop != PIXMAN_OP_OVER && pop != PIXMAN_OP_ADD)) return false;
    if (cairo_surface_get_type(alpha) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(alpha) != CAIRO_FORMAT_A8)
        return false;
    Box in;
    if (!wholeInFrame(target, whole, in)) return false;
    if (in.x1 <= in.x0 || in.y1 <= in.y0) return true;
    // The stale boxes are not settled here. restoreStale has to have run before with this box
    // among the whole ones, because a restoring that came later would copy the backdrop over the
    // particle.
    if (batch().target == target.m_surface) flushDeferred();
    cairo_surface_flush(target.m_surface);
    cairo_surface_flush(alpha);
    Box drawn{0, 0, 0, 0};
    if (opacity > 0) {
        // The mask may reach beyond `whole` or miss it. Only the common part is blended, and with
        // none the box is set back to zeros for copyAround.
        drawn = intersect(
            in, {x, y, x + cairo_image_surface_get_width(alpha), y + cairo_image_surface_get_height(alpha)});
        if (drawn.x1 > drawn.x0 && drawn.y1 > drawn.y0) {
            // The colour as drawTinted makes it.
            const double a = std::clamp(opacity, 0.0, 1.0);
            const uint32_t solid =
                static_cast<uint32_t>(colourChannel(a) >> 8) << 24 |
                static_cast<uint32_t>(colourChannel(std::clamp(red, 0.0, 1.0) * a) >> 8) << 16 |
                static_cast<uint32_t>(colourChannel(std::clamp(green, 0.0, 1.0) * a) >> 8) << 8 |
                static_cast<uint32_t>(colourChannel(std::clamp(blue, 0.0, 1.0) * a) >> 8);
            tintThroughMask(target.m_image, cairo_image_surface_get_data(alpha),
                            static_cast<size_t>(cairo_image_surface_get_stride(alpha)), drawn, x, y, solid,
                            pop == PIXMAN_OP_ADD, pass().backdrop);
        } else {
            drawn = {0, 0, 0, 0};
        }
    }
    copyAround(in, drawn);
    cairo_surface_mark_dirty_rectangle(target.m_surface, in.x0, in.y0, in.x1 - in.x0, in.y1 - in.y0);
    return true;
}

// The same single pass for a coloured image, with tintImage reading the backdrop in place of
// tintThroughMask. As there, it relies on restoreStale having been called first, and false means
// that nothing has been written.
bool drawTintedImageOverBackdrop(const Target& target, cairo_surface_t* image, int x, int y, double red,
                                 double green, double blue, double opacity, cairo_operator_t op,
                                 const Box& whole) {
    pixman_op_t pop;
    if (!pixmanOp(op, pop) || (pop != PIXMAN_OP_OVER && pop != PIXMAN_OP_ADD)) return false;
    if (target.m_surface == image || cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32)
        return false;
    Box in;
    if (!wholeInFrame(target, whole, in)) return false;
    if (in.x1 <= in.x0 || in.y1 <= in.y0) return true;
    if (batch().target == target.m_surface) flushDeferred();
    cairo_surface_flush(target.m_surface);
    cairo_surface_flush(image);
    Box drawn{0, 0, 0, 0};
    if (opacity > 0) {
        drawn = intersect(
            in, {x, y, x + cairo_image_surface_get_width(image), y + cairo_image_surface_get_height(image)});
        if (drawn.x1 > drawn.x0 && drawn.y1 > drawn.y0) {
            auto byte = [](double v) {
                return static_cast<uint32_t>(colourChannel(std::clamp(v, 0.0, 1.0)) >> 8);
            };
            // Full opacity is passed as 255, which lets tintImage skip the extra multiplication;
            // 0.5 becomes 128.
            const uint32_t coverage = opacity < 1.0 ? byte(opacity) : 255;
            tintImage(target.m_image, cairo_image_surface_get_data(image),
                      static_cast<size_t>(cairo_image_surface_get_stride(image)), drawn, x, y, byte(red),
                      byte(green), byte(blue), coverage, pop == PIXMAN_OP_ADD, pass().backdrop);
        } else {
            drawn = {0, 0, 0, 0};
        }
    }
    copyAround(in, drawn);
    cairo_surface_mark_dirty_rectangle(target.m_surface, in.x0, in.y0, in.x1 - in.x0, in.y1 - in.y0);
    return true;
}

}  // namespace pixelblit
}  // namespace engine
