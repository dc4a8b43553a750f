// SPDX-License-Identifier: MIT
// Turned, scaled and mirrored pictures drawn straight from their own pixels
// onto an image target, with no transformed copy made: each target pixel's
// middle is taken back into the picture in 16.16 steps as pixman does, and
// sampled with the nearest pixel or bilinearly with pixman's 7-bit weights;
// tint, opacity and blending follow in the same pass.
//
// Per-row spans of the picture (where it shows, its longest opaque run),
// made once per change of its pixels, tell each target row which columns can
// show anything at all and which see nothing but opaque pixels: the first
// bound the work, the second are written without blending.
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/PixelBlit.h"
#include "engine/PixelBytes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define SALON_WIDE_AFFINE 1
#endif

namespace engine {
namespace pixelblit {

namespace {

// What one row of a picture shows: [left, right) holds every pixel that is
// not fully transparent, [innerL, innerR) its longest run of opaque ones.
struct RowSpan {
    int left = 0, right = 0, innerL = 0, innerR = 0;
};
// Row spans combined over runs of rows: what any of them shows, what all
// of them hold opaque.
inline RowSpan combine(const RowSpan& a, const RowSpan& b) {
    return {std::min(a.left, b.left), std::max(a.right, b.right), std::max(a.innerL, b.innerL),
            std::min(a.innerR, b.innerR)};
}
// levels[k][y] combines rows y to y + 2^k - 1, so any run of rows is two
// look-ups (some 16 bytes a row for each doubling: 150 KiB for 900 rows).
struct Shape {
    std::vector<std::vector<RowSpan>> levels;
    void build(int y0, int y1) {
        for (size_t k = 1; k < levels.size(); ++k) {
            const int half = 1 << (k - 1);
            const int n = static_cast<int>(levels[k].size());
            for (int y = std::max(0, y0 - 2 * half + 1); y < std::min(n, y1); ++y)
                levels[k][static_cast<size_t>(y)] =
                    combine(levels[k - 1][static_cast<size_t>(y)],
                            levels[k - 1][static_cast<size_t>(y) + static_cast<size_t>(half)]);
        }
    }
    RowSpan over(int a, int b) const {  // rows a to b, a <= b
        int k = 0;
        while ((2 << k) <= b - a + 1) ++k;
        const int last = b - (1 << k) + 1;
        return combine(levels[static_cast<size_t>(k)][static_cast<size_t>(a)],
                       levels[static_cast<size_t>(k)][static_cast<size_t>(last)]);
    }
};
const cairo_user_data_key_t kShapeKey{};

void deleteShape(void* shape) {
    delete static_cast<Shape*>(shape);
}

RowSpan scanRow(const uint32_t* row, int w) {
    RowSpan s;
    int a = 0;
    while (a < w && (row[a] >> 24) == 0) ++a;
    int b = w;
    while (b > a && (row[b - 1] >> 24) == 0) --b;
    s.left = a;
    s.right = b;
    for (int x = a; x < b;) {
        if ((row[x] >> 24) != 255) {
            ++x;
            continue;
        }
        int e = x;
        while (e < b && (row[e] >> 24) == 255) ++e;
        if (e - x > s.innerR - s.innerL) s.innerL = x, s.innerR = e;
        x = e;
    }
    return s;
}

const Shape* shapeFor(cairo_surface_t* image) {
    if (auto* shape = static_cast<Shape*>(cairo_surface_get_user_data(image, &kShapeKey))) return shape;
    const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    const uint8_t* bits = cairo_image_surface_get_data(image);
    const size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(image));
    auto* shape = new Shape;
    shape->levels.emplace_back(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        shape->levels[0][static_cast<size_t>(y)] =
            scanRow(reinterpret_cast<const uint32_t*>(bits + static_cast<size_t>(y) * stride), w);
    for (int k = 1; (1 << k) <= h; ++k) shape->levels.emplace_back(static_cast<size_t>(h - (1 << k) + 1));
    shape->build(0, h);
    if (cairo_surface_set_user_data(image, &kShapeKey, shape, deleteShape) != CAIRO_STATUS_SUCCESS) {
        delete shape;
        return nullptr;
    }
    return shape;
}

Box intersect(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Rounded down and up to whole numbers within +-1e9, without a library
// call (the build does not assume the processor's rounding instruction).
inline int64_t floorTo(double x) {
    x = std::clamp(x, -1e9, 1e9);
    const auto t = static_cast<int64_t>(x);
    return t - (static_cast<double>(t) > x ? 1 : 0);
}
inline int64_t ceilTo(double x) {
    x = std::clamp(x, -1e9, 1e9);
    const auto t = static_cast<int64_t>(x);
    return t + (static_cast<double>(t) < x ? 1 : 0);
}

// The columns k >= 0 (counted from the row's first) whose coordinate
// start + step * k lies in [lo, hi): [first, last), empty when last <= first.
// Guessed in floating point (`per` is 1 / step), then set right in whole numbers.
void stepsWithin(int64_t start, int64_t step, double per, int64_t lo, int64_t hi, int64_t& first,
                 int64_t& last) {
    if (step == 0) {
        if (start < lo || start >= hi) last = first;
        return;
    }
    // The first k with start + step * k >= lo (step > 0) or < hi (step < 0),
    // and the first after them with it outside again.
    auto at = [&](int64_t k) { return start + step * k; };
    int64_t a, b;
    if (step > 0) {
        a = ceilTo(static_cast<double>(lo - start) * per);
        while (at(a) < lo) ++a;
        while (at(a - 1) >= lo) --a;
        b = ceilTo(static_cast<double>(hi - start) * per);
        while (at(b) < hi) ++b;
        while (at(b - 1) >= hi) --b;
    } else {
        a = floorTo(static_cast<double>(hi - start) * per) + 1;
        while (at(a) >= hi) ++a;
        while (at(a - 1) < hi) --a;
        b = floorTo(static_cast<double>(lo - start) * per) + 1;
        while (at(b) >= lo) ++b;
        while (at(b - 1) < lo) --b;
    }
    first = std::max(first, a);
    last = std::min(last, b);
}

// The same columns give or take one, for bounds that need not be exact.
void roughlyWithin(int64_t start, int64_t step, double per, int64_t lo, int64_t hi, int64_t& first,
                   int64_t& last) {
    if (step == 0) {
        if (start < lo || start >= hi) last = first;
        return;
    }
    // (Within the bounds drawAffine sets, |p| and |q| stay far below 2^62:
    // whole numbers without clamping.)
    const double p = static_cast<double>(lo - start) * per, q = static_cast<double>(hi - start) * per;
    const double low = std::min(p, q), high = std::max(p, q);
    const auto a = static_cast<int64_t>(low), b = static_cast<int64_t>(high);
    first = std::max(first, a - (static_cast<double>(a) > low ? 1 : 0));
    last = std::min(last, b + (static_cast<double>(b) < high ? 1 : 0) + 1);
}

using bytes::addBytes;
using bytes::scaleBytes;

// Each colour byte times its tint byte / 255, rounded; the alpha kept.
inline uint32_t tintBytes(uint32_t pixel, uint32_t red, uint32_t green, uint32_t blue) {
    auto times = [](uint32_t c, uint32_t t) {
        const uint32_t v = c * t + 128;
        return (v + (v >> 8)) >> 8;
    };
    return (pixel & 0xff000000u) | times(pixel >> 16 & 0xff, red) << 16 |
           times(pixel >> 8 & 0xff, green) << 8 | times(pixel & 0xff, blue);
}

#if !defined(__SSE2__)
// Four pixels mixed with 7-bit weights (dx, dy) as pixman's bilinear filter
// mixes them: each channel's weighted sum cut to 8 bits.
inline uint32_t mix(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, uint32_t dx, uint32_t dy) {
    if ((tl | tr | bl | br) == 0) return 0;
    const uint32_t both = dx * dy;
    const uint32_t right = (dx << 7) - both, below = (dy << 7) - both;
    const uint32_t neither = 16384u - (dx << 7) - (dy << 7) + both;
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t sum = (tl >> shift & 0xff) * neither + (tr >> shift & 0xff) * right +
                             (bl >> shift & 0xff) * below + (br >> shift & 0xff) * both;
        result |= (sum >> 14) << shift;
    }
    return result;
}
#endif

// What one drawing samples from: the picture's pixels and the box of them
// that shows (rect: x0 <= u < x1, y0 <= v < y1), outside which all is clear.
struct Source {
    const uint8_t* bits;
    size_t stride;
    Box rect;
    uint32_t at(int u, int v) const {
        if (u < rect.x0 || v < rect.y0 || u >= rect.x1 || v >= rect.y1) return 0;
        return reinterpret_cast<const uint32_t*>(bits + static_cast<size_t>(v) * stride)[u];
    }
    uint32_t inside(int u, int v) const {
        return reinterpret_cast<const uint32_t*>(bits + static_cast<size_t>(v) * stride)[u];
    }
};

// Samples `n` columns into `out`, from the 16.16 place (u, v) of the first
// stepping by (du, dv); `u`, `v` are the filter's own (less its offset).
// `checked`: samples near the rectangle's edges read clear pixels outside it.
void sampleNearest(uint32_t* out, int n, int64_t u, int64_t v, int64_t du, int64_t dv, const Source& s,
                   bool checked) {
    for (int k = 0; k < n; ++k, u += du, v += dv) {
        const int iu = static_cast<int>(u >> 16), iv = static_cast<int>(v >> 16);
        out[k] = checked ? s.at(iu, iv) : s.inside(iu, iv);
    }
}

#if defined(__SSE2__)
// Four pixels mixed with 7-bit weights (dx, dy) as pixman's bilinear filter
// mixes them, in 16-bit lanes: the rows mixed first (at most 255 x 128),
// then the columns in 32 bits; each channel's sum cut to 8 bits.
inline uint32_t mixLanes(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, uint32_t dx, uint32_t dy) {
    if ((tl | tr | bl | br) == 0) return 0;
    const __m128i zero = _mm_setzero_si128();
    const __m128i top =
        _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(tr), static_cast<int>(tl)), zero);
    const __m128i bottom =
        _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(br), static_cast<int>(bl)), zero);
    const __m128i rows = _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(128 - dy))),
                                       _mm_mullo_epi16(bottom, _mm_set1_epi16(static_cast<short>(dy))));
    // Left and right of each channel side by side, times (128 - dx, dx).
    const __m128i pairs = _mm_unpacklo_epi16(rows, _mm_srli_si128(rows, 8));
    const __m128i sums = _mm_madd_epi16(pairs, _mm_set1_epi32(static_cast<int>(dx << 16 | (128 - dx))));
    const __m128i bytes = _mm_srli_epi32(sums, 14);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(bytes, zero), zero)));
}
#endif

void sampleBilinear(uint32_t* out, int n, int64_t u, int64_t v, int64_t du, int64_t dv, const Source& s,
                    bool checked) {
#if defined(__SSE2__)
    auto blend = mixLanes;
#else
    auto blend = mix;
#endif
    for (int k = 0; k < n; ++k, u += du, v += dv) {
        const int iu = static_cast<int>(u >> 16), iv = static_cast<int>(v >> 16);
        const auto dx = static_cast<uint32_t>(u >> 9 & 0x7f), dy = static_cast<uint32_t>(v >> 9 & 0x7f);
        if (checked)
            out[k] = blend(s.at(iu, iv), s.at(iu + 1, iv), s.at(iu, iv + 1), s.at(iu + 1, iv + 1), dx, dy);
        else
            out[k] = blend(s.inside(iu, iv), s.inside(iu + 1, iv), s.inside(iu, iv + 1),
                           s.inside(iu + 1, iv + 1), dx, dy);
    }
}

#if defined(SALON_WIDE_AFFINE)
// Eight columns at a time while eight fit in `n`; answers how many were made.
// The same samples as the narrower loops (the places stay within 32 bits).
__attribute__((target("avx2"))) int sampleNearestWide(uint32_t* out, int n, int64_t u, int64_t v, int32_t du,
                                                      int32_t dv, const Source& s, bool checked) {
    const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i us = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int32_t>(u)),
                                  _mm256_mullo_epi32(steps, _mm256_set1_epi32(du)));
    __m256i vs = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int32_t>(v)),
                                  _mm256_mullo_epi32(steps, _mm256_set1_epi32(dv)));
    const __m256i du8 = _mm256_set1_epi32(du * 8), dv8 = _mm256_set1_epi32(dv * 8);
    const __m256i strideLanes = _mm256_set1_epi32(static_cast<int32_t>(s.stride / 4));
    const __m256i x0 = _mm256_set1_epi32(s.rect.x0 - 1), x1 = _mm256_set1_epi32(s.rect.x1);
    const __m256i y0 = _mm256_set1_epi32(s.rect.y0 - 1), y1 = _mm256_set1_epi32(s.rect.y1);
    const int* base = reinterpret_cast<const int*>(s.bits);
    const auto pitch = static_cast<int64_t>(s.stride / 4);
    int k = 0;
    for (; k + 8 <= n; k += 8, u += 8 * int64_t{du}, v += 8 * int64_t{dv}, us = _mm256_add_epi32(us, du8),
                                                                           vs = _mm256_add_epi32(vs, dv8)) {
        const __m256i iu = _mm256_srai_epi32(us, 16), iv = _mm256_srai_epi32(vs, 16);
        // Eight samples of one source row within eight pixels of each other
        // (a picture turned a little, not shrunk): one load, one shuffle.
        const int firstU = static_cast<int>(u >> 16), lastU = static_cast<int>((u + 7 * int64_t{du}) >> 16);
        const int firstV = static_cast<int>(v >> 16), lastV = static_cast<int>((v + 7 * int64_t{dv}) >> 16);
        const int lowU = std::min(firstU, lastU);
        // Or of two neighbouring rows: two loads, two shuffles, a blend. (All
        // loaded lie in the box: the last row ends where the picture does.)
        const int lowV = std::min(firstV, lastV), highV = std::max(firstV, lastV);
        if (highV - lowV <= 1 && std::abs(lastU - firstU) < 8 && lowU >= s.rect.x0 && lowU + 8 <= s.rect.x1 &&
            lowV >= s.rect.y0 && highV < s.rect.y1) {
            const __m256i index = _mm256_sub_epi32(iu, _mm256_set1_epi32(lowU));
            const __m256i low = _mm256_permutevar8x32_epi32(
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + lowV * pitch + lowU)), index);
            // (Both loads every time: which groups cross a row is no pattern to predict.)
            const __m256i high = _mm256_permutevar8x32_epi32(
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + highV * pitch + lowU)), index);
            const __m256i got =
                _mm256_blendv_epi8(low, high, _mm256_cmpeq_epi32(iv, _mm256_set1_epi32(highV)));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), got);
            continue;
        }
        const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(iv, strideLanes), iu);
        __m256i got;
        if (checked) {
            const __m256i inside =
                _mm256_and_si256(_mm256_and_si256(_mm256_cmpgt_epi32(iu, x0), _mm256_cmpgt_epi32(x1, iu)),
                                 _mm256_and_si256(_mm256_cmpgt_epi32(iv, y0), _mm256_cmpgt_epi32(y1, iv)));
            got = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), base, at, inside, 4);
        } else {
            got = _mm256_i32gather_epi32(base, at, 4);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), got);
    }
    return k;
}

// The opaque interior of a row that moves less than a pixel a column each
// way (a picture turned, not shrunk): every eight samples lie in at most
// two neighbouring rows within eight pixels, all inside the picture, so only
// the loads' end is checked. Answers how many were made.
__attribute__((target("avx2"))) int sampleNearestInsideWide(uint32_t* out, int n, int64_t u, int64_t v,
                                                            int32_t du, int32_t dv, const Source& s) {
    if (std::abs(du) >= 65536 || 7 * std::abs(dv) >= 65536) return 0;
    const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i us = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int32_t>(u)),
                                  _mm256_mullo_epi32(steps, _mm256_set1_epi32(du)));
    __m256i vs = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int32_t>(v)),
                                  _mm256_mullo_epi32(steps, _mm256_set1_epi32(dv)));
    const __m256i du8 = _mm256_set1_epi32(du * 8), dv8 = _mm256_set1_epi32(dv * 8);
    const int* base = reinterpret_cast<const int*>(s.bits);
    const auto pitch = static_cast<int64_t>(s.stride / 4);
    // The lowest column and row of each eight are those of its first or last
    // sample; kept in every lane too, so no lane is filled from one each time.
    const int64_t toLowU = du < 0 ? 7 * int64_t{du} : 0, toLowV = dv < 0 ? 7 * int64_t{dv} : 0;
    __m256i lowUs = _mm256_set1_epi32(static_cast<int32_t>(u + toLowU));
    __m256i lowVs = _mm256_set1_epi32(static_cast<int32_t>(v + toLowV));
    const int lastRow = s.rect.y1 - 1;
    int k = 0;
    for (; k + 8 <= n; k += 8, u += 8 * int64_t{du}, v += 8 * int64_t{dv},
                       us = _mm256_add_epi32(us, du8), vs = _mm256_add_epi32(vs, dv8),
                       lowUs = _mm256_add_epi32(lowUs, du8), lowVs = _mm256_add_epi32(lowVs, dv8)) {
        const int lowU = static_cast<int>((u + toLowU) >> 16);
        if (lowU + 8 > s.rect.x1) break;  // the load would pass the picture's end
        const int lowV = static_cast<int>((v + toLowV) >> 16);
        const int* low = base + lowV * pitch + lowU;
        const int* high = lowV < lastRow ? low + pitch : low;
        const __m256i index = _mm256_sub_epi32(_mm256_srai_epi32(us, 16), _mm256_srai_epi32(lowUs, 16));
        const __m256i below = _mm256_cmpgt_epi32(_mm256_srai_epi32(vs, 16), _mm256_srai_epi32(lowVs, 16));
        const __m256i top =
            _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(low)), index);
        const __m256i bottom =
            _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(high)), index);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), _mm256_blendv_epi8(top, bottom, below));
    }
    return k;
}

__attribute__((target("avx2"))) int sampleBilinearWide(uint32_t* out, int n, int64_t u, int64_t v, int32_t du,
                                                       int32_t dv, const Source& s, bool checked) {
    const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i us = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int32_t>(u)),
                                  _mm256_mullo_epi32(steps, _mm256_set1_epi32(du)));
    __m256i vs = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int32_t>(v)),
                                  _mm256_mullo_epi32(steps, _mm256_set1_epi32(dv)));
    const __m256i du8 = _mm256_set1_epi32(du * 8), dv8 = _mm256_set1_epi32(dv * 8);
    const int32_t pitch = static_cast<int32_t>(s.stride / 4);
    const __m256i strideLanes = _mm256_set1_epi32(pitch);
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i x0 = _mm256_set1_epi32(s.rect.x0 - 1), x1 = _mm256_set1_epi32(s.rect.x1);
    const __m256i y0 = _mm256_set1_epi32(s.rect.y0 - 1), y1 = _mm256_set1_epi32(s.rect.y1);
    const __m256i weightMask = _mm256_set1_epi32(0x7f);
    const __m256i zero = _mm256_setzero_si256();
    const int* base = reinterpret_cast<const int*>(s.bits);
    int k = 0;
    for (; k + 8 <= n; k += 8, us = _mm256_add_epi32(us, du8), vs = _mm256_add_epi32(vs, dv8)) {
        const __m256i iu = _mm256_srai_epi32(us, 16), iv = _mm256_srai_epi32(vs, 16);
        const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(iv, strideLanes), iu);
        __m256i tl, tr, bl, br;
        if (checked) {
            const __m256i iu1 = _mm256_add_epi32(iu, one), iv1 = _mm256_add_epi32(iv, one);
            const __m256i left = _mm256_and_si256(_mm256_cmpgt_epi32(iu, x0), _mm256_cmpgt_epi32(x1, iu));
            const __m256i right = _mm256_and_si256(_mm256_cmpgt_epi32(iu1, x0), _mm256_cmpgt_epi32(x1, iu1));
            const __m256i top = _mm256_and_si256(_mm256_cmpgt_epi32(iv, y0), _mm256_cmpgt_epi32(y1, iv));
            const __m256i low = _mm256_and_si256(_mm256_cmpgt_epi32(iv1, y0), _mm256_cmpgt_epi32(y1, iv1));
            const __m256i any = _mm256_or_si256(left, right);
            if (_mm256_testz_si256(any, _mm256_or_si256(top, low))) {
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), zero);
                continue;
            }
            tl = _mm256_mask_i32gather_epi32(zero, base, at, _mm256_and_si256(left, top), 4);
            tr = _mm256_mask_i32gather_epi32(zero, base + 1, at, _mm256_and_si256(right, top), 4);
            bl = _mm256_mask_i32gather_epi32(zero, base + pitch, at, _mm256_and_si256(left, low), 4);
            br = _mm256_mask_i32gather_epi32(zero, base + pitch + 1, at, _mm256_and_si256(right, low), 4);
        } else {
            tl = _mm256_i32gather_epi32(base, at, 4);
            tr = _mm256_i32gather_epi32(base + 1, at, 4);
            bl = _mm256_i32gather_epi32(base + pitch, at, 4);
            br = _mm256_i32gather_epi32(base + pitch + 1, at, 4);
        }
        const __m256i dx = _mm256_and_si256(_mm256_srai_epi32(us, 9), weightMask);
        const __m256i dy = _mm256_and_si256(_mm256_srai_epi32(vs, 9), weightMask);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k),
                            bytes::mixBilinearWide(tl, tr, bl, br, dx, dy, 7));
    }
    return k;
}
#endif

// How the samples of a row go onto the target.
struct Finish {
    uint32_t red = 255, green = 255, blue = 255;  // the tint
    uint32_t coverage = 255;                      // the opacity
    bool erase = false;                           // DEST_OUT rather than OVER
    bool tinted() const { return red != 255 || green != 255 || blue != 255; }
};

#if defined(__SSE2__)
// a * b / 255 rounded, in each 16-bit lane.
inline __m128i multiplyLanes(__m128i a, __m128i b) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(0x80));
    return _mm_mulhi_epu16(t, _mm_set1_epi16(0x101));
}
// 255 minus each pixel's alpha, in all four of its channels.
inline __m128i uncovered(__m128i s) {
    return _mm_xor_si128(
        _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3)),
        _mm_set1_epi16(0xff));
}
#endif

// The `n` samples onto `to`: tinted, times the coverage, then OVER (or
// DEST_OUT); with `opaque` they are known opaque and, at full coverage,
// replace what is there.
void finishRow(uint32_t* to, const uint32_t* samples, int n, const Finish& f, bool opaque) {
    const bool tinted = f.tinted(), masked = f.coverage < 255;
    if (opaque && !masked && !f.erase) {
        if (!tinted) {
            if (to != samples) std::memcpy(to, samples, static_cast<size_t>(n) * 4);
            return;
        }
        for (int k = 0; k < n; ++k) to[k] = tintBytes(samples[k], f.red, f.green, f.blue);
        return;
    }
    int k = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i tint = _mm_setr_epi16(static_cast<short>(f.blue), static_cast<short>(f.green),
                                        static_cast<short>(f.red), 255, static_cast<short>(f.blue),
                                        static_cast<short>(f.green), static_cast<short>(f.red), 255);
    const __m128i cover = _mm_set1_epi16(static_cast<short>(f.coverage));
    for (; k + 4 <= n; k += 4) {
        const __m128i image = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + k));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(image, zero)) == 0xffff) continue;
        __m128i lo = _mm_unpacklo_epi8(image, zero), hi = _mm_unpackhi_epi8(image, zero);
        if (tinted) {
            lo = multiplyLanes(lo, tint);
            hi = multiplyLanes(hi, tint);
        }
        if (masked) {
            lo = multiplyLanes(lo, cover);
            hi = multiplyLanes(hi, cover);
        }
        auto* at = reinterpret_cast<__m128i*>(to + k);
        const __m128i pixels = _mm_loadu_si128(at);
        const __m128i keptLo = multiplyLanes(_mm_unpacklo_epi8(pixels, zero), uncovered(lo));
        const __m128i keptHi = multiplyLanes(_mm_unpackhi_epi8(pixels, zero), uncovered(hi));
        const __m128i kept = _mm_packus_epi16(keptLo, keptHi);
        _mm_storeu_si128(at, f.erase ? kept : _mm_adds_epu8(kept, _mm_packus_epi16(lo, hi)));
    }
#endif
    for (; k < n; ++k) {
        uint32_t s = samples[k];
        if (s == 0) continue;
        if (tinted) s = tintBytes(s, f.red, f.green, f.blue);
        if (masked) s = scaleBytes(s, f.coverage);
        const uint32_t kept = scaleBytes(to[k], 255 - (s >> 24));
        to[k] = f.erase ? kept : addBytes(kept, s);
    }
}

}  // namespace

void forgetShape(cairo_surface_t* surface, int y0, int y1) {
    auto* shape = static_cast<Shape*>(cairo_surface_get_user_data(surface, &kShapeKey));
    if (!shape) return;
    if (y0 < 0 && y1 < 0) {
        cairo_surface_set_user_data(surface, &kShapeKey, nullptr, nullptr);
        return;
    }
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const uint8_t* bits = cairo_image_surface_get_data(surface);
    const size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(surface));
    y0 = std::max(0, y0), y1 = std::min(h, y1);
    for (int y = y0; y < y1; ++y)
        shape->levels[0][static_cast<size_t>(y)] =
            scanRow(reinterpret_cast<const uint32_t*>(bits + static_cast<size_t>(y) * stride), w);
    shape->build(y0, y1);
}

// The union of what the crossed rows show and the overlap of their opaque
// runs: what one target row can see (columns counted from `x`).
struct RowRuns {
    int64_t us = 0, vs = 0;  // the filter's place of column x
    int64_t first = 0, last = 0, innerFirst = 0, innerLast = 0;
};

/// One affine drawing: the picture, the box of it shown and the transform
/// in 16.16 as pixman holds it, made once and drawn box by box; what each
/// target row of its reach sees, found once (a place moves by exactly
/// (ux, vx) a column, so any box of the row starts from it).
struct AffineJob {
    Box reach{};
    std::vector<RowRuns> rows;         // one a row of the reach, from its left column
    cairo_surface_t* image = nullptr;  // referenced while the job lives
    Box rect{};
    int64_t ux = 0, vx = 0, uy = 0, vy = 0, u0 = 0, v0 = 0;
    double perU = 0, perV = 0;  // 1 / ux, 1 / vx (0 for 0)
    int64_t offset =
        0;              // nearest shows pixel (u - 1) >> 16, bilinear mixes (u - 1/2) >> 16 and the one after
    int reachBack = 0;  // a bilinear sample shows from the pixel before the first
    bool nearest = false;
    bool wide = false;
    Finish finish;
    ~AffineJob() {
        if (image) cairo_surface_destroy(image);
    }
};

namespace {

bool rowRuns(const AffineJob& job, const Shape& shape, int x, int width, int row, RowRuns& out) {
    const Box& r = job.rect;
    // The place of column x's middle, as pixman transforms a point.
    const int64_t px = (int64_t{x} << 16) + 0x8000, py = (int64_t{row} << 16) + 0x8000;
    out.us = ((job.ux * px + job.uy * py + 0x8000) >> 16) + job.u0 - job.offset;
    out.vs = ((job.vx * px + job.vy * py + 0x8000) >> 16) + job.v0 - job.offset;
    // Roughly where the samples touch the rectangle and its rows' spans: a
    // column more each way is only looked at (the samples there read
    // outside and are clear); the opaque run below is exact.
    int64_t first = 0, last = width;
    if (job.nearest) {
        // (The columns come within the picture's below, with the rows' spans.)
        roughlyWithin(out.vs, job.vx, job.perV, int64_t{r.y0} << 16, int64_t{r.y1} << 16, first, last);
    } else {
        // Bilinearly only the pixels whose middles lie in the rectangle, as
        // the rectangle drawn would show them: its soft fringe stays inside.
        stepsWithin(out.us + job.offset, job.ux, job.perU, int64_t{r.x0} << 16, int64_t{r.x1} << 16, first,
                    last);
        stepsWithin(out.vs + job.offset, job.vx, job.perV, int64_t{r.y0} << 16, int64_t{r.y1} << 16, first,
                    last);
    }
    if (last <= first) return false;
    const int64_t va = out.vs + job.vx * first, vb = out.vs + job.vx * (last - 1);
    const int64_t lowest = std::min(va, vb) >> 16, highest = (std::max(va, vb) >> 16) + job.reachBack;
    const int rowA = static_cast<int>(std::max<int64_t>(lowest, r.y0));
    const int rowB = static_cast<int>(std::min<int64_t>(highest, r.y1 - 1));
    if (rowB < rowA) return false;
    const RowSpan span = shape.over(rowA, rowB);
    const int left = std::max(span.left, r.x0), right = std::min(span.right, r.x1);
    if (right <= left) return false;
    roughlyWithin(out.us, job.ux, job.perU, int64_t{left - job.reachBack} << 16, int64_t{right} << 16, first,
                  last);
    if (last <= first) return false;
    out.first = first, out.last = last;
    out.innerFirst = out.innerLast = first;
    // Every sample here reads opaque pixels of the crossed rows only.
    const int innerL = std::max(span.innerL, r.x0), innerR = std::min(span.innerR, r.x1);
    if (lowest >= r.y0 && highest < r.y1 && innerR - innerL > job.reachBack) {
        int64_t a = first, b = last;
        stepsWithin(out.us, job.ux, job.perU, int64_t{innerL} << 16, int64_t{innerR - job.reachBack} << 16, a,
                    b);
        if (b > a) out.innerFirst = a, out.innerLast = b;
    }
    return true;
}

}  // namespace

/// Draws the job onto the box `c` of `dst` (inside the target).
void drawAffineJob(const AffineJob& job, pixman_image_t* dst, const pixman_box32_t& box) {
    const Box c{box.x1, box.y1, box.x2, box.y2};
    if (c.x1 <= c.x0 || c.y1 <= c.y0) return;
    const Source source{cairo_image_surface_get_data(job.image),
                        static_cast<size_t>(cairo_image_surface_get_stride(job.image)), job.rect};
    auto* targetBits = reinterpret_cast<uint8_t*>(pixman_image_get_data(dst));
    const size_t targetStride = static_cast<size_t>(pixman_image_get_stride(dst));
    thread_local std::vector<uint32_t> samples;
    samples.resize(static_cast<size_t>(c.x1 - c.x0) + 8);
    const Finish& finish = job.finish;
    const bool straight = !finish.tinted() && finish.coverage == 255 && !finish.erase;
    for (int row = std::max(c.y0, job.reach.y0); row < std::min(c.y1, job.reach.y1); ++row) {
        const RowRuns& seen = job.rows[static_cast<size_t>(row - job.reach.y0)];
        if (seen.last <= seen.first) continue;
        // The row's runs within the box, counted from its left column.
        const int64_t shift = c.x0 - job.reach.x0, width = c.x1 - c.x0;
        RowRuns runs;
        runs.us = seen.us + job.ux * shift;
        runs.vs = seen.vs + job.vx * shift;
        runs.first = std::clamp<int64_t>(seen.first - shift, 0, width);
        runs.last = std::clamp<int64_t>(seen.last - shift, 0, width);
        runs.innerFirst = std::clamp<int64_t>(seen.innerFirst - shift, runs.first, runs.last);
        runs.innerLast = std::clamp<int64_t>(seen.innerLast - shift, runs.innerFirst, runs.last);
        if (runs.last <= runs.first) continue;
        uint32_t* line =
            reinterpret_cast<uint32_t*>(targetBits + static_cast<size_t>(row) * targetStride) + c.x0;
        // Up to three runs: edge, opaque interior, edge.
        const int64_t cuts[4] = {runs.first, runs.innerFirst, runs.innerLast, runs.last};
        for (int part = 0; part < 3; ++part) {
            const int a = static_cast<int>(cuts[part]), b = static_cast<int>(cuts[part + 1]);
            if (b <= a) continue;
            const bool opaque = part == 1;
            uint32_t* out = opaque && straight ? line + a : samples.data();
            const int n = b - a;
            const int64_t su = runs.us + job.ux * a, sv = runs.vs + job.vx * a;
            int done = 0;
#if defined(SALON_WIDE_AFFINE)
            // (Runs shorter than eight are left to the narrow loops: the
            // wide ones' set-up would cost more than they save.)
            if (job.wide && n >= 8) {
                const auto du = static_cast<int32_t>(job.ux), dv = static_cast<int32_t>(job.vx);
                if (job.nearest && opaque) done = sampleNearestInsideWide(out, n, su, sv, du, dv, source);
                if (n - done >= 8)
                    done += job.nearest ? sampleNearestWide(out + done, n - done, su + job.ux * done,
                                                            sv + job.vx * done, du, dv, source, !opaque)
                                        : sampleBilinearWide(out, n, su, sv, du, dv, source, !opaque);
            }
#endif
            if (job.nearest)
                sampleNearest(out + done, n - done, su + job.ux * done, sv + job.vx * done, job.ux, job.vx,
                              source, !opaque);
            else
                sampleBilinear(out + done, n - done, su + job.ux * done, sv + job.vx * done, job.ux, job.vx,
                               source, !opaque);
            finishRow(line + a, out, n, finish, opaque);
        }
    }
}

void deleteAffineJob(AffineJob* job) {
    delete job;
}

// Hands the job to the drawings that wait on `target` when they do (see
// deferOnto): `boxes` are the target boxes it may change, `opaque` those it
// makes opaque. False when nothing waits there.
bool deferAffine(cairo_surface_t* target, AffineJob* job, const std::vector<pixman_box32_t>& boxes,
                 const std::vector<pixman_box32_t>& opaque);

bool drawAffine(const Target& target, cairo_surface_t* image, const Box& rect, const cairo_matrix_t& toTarget,
                uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha, bool nearest, cairo_operator_t op) {
    if (!target.usable() || (op != CAIRO_OPERATOR_OVER && op != CAIRO_OPERATOR_DEST_OUT)) return false;
    if (cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32 || target.m_surface == image ||
        pixman_image_get_format(target.m_image) != PIXMAN_a8r8g8b8)
        return false;
    const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    const Box r{std::max(rect.x0, 0), std::max(rect.y0, 0), std::min(rect.x1, w), std::min(rect.y1, h)};
    if (r.x1 <= r.x0 || r.y1 <= r.y0) return true;
    cairo_matrix_t toImage = toTarget;
    if (cairo_matrix_invert(&toImage) != CAIRO_STATUS_SUCCESS) return false;
    // Where the rectangle lands, a pixel more each way for the filter.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const double cu : {double(r.x0), double(r.x1)})
        for (const double cv : {double(r.y0), double(r.y1)}) {
            double px = cu, py = cv;
            cairo_matrix_transform_point(&toTarget, &px, &py);
            x0 = std::min(x0, px), y0 = std::min(y0, py), x1 = std::max(x1, px), y1 = std::max(y1, py);
        }
    // Beyond these the 16.16 places and the wide loops' 32-bit lanes do not hold.
    if (!(x0 > -1e5 && y0 > -1e5 && x1 < 1e5 && y1 < 1e5)) return false;
    if (std::fabs(toImage.xx) > 1e3 || std::fabs(toImage.xy) > 1e3 || std::fabs(toImage.yx) > 1e3 ||
        std::fabs(toImage.yy) > 1e3 || std::fabs(toImage.x0) > 1e4 || std::fabs(toImage.y0) > 1e4)
        return false;
    const Shape* shape = shapeFor(image);
    if (!shape) return false;
    if (alpha == 0) return true;
    Box reach{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
              static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(y1)) + 1};

    auto* job = new AffineJob;
    job->image = cairo_surface_reference(image);
    job->rect = r;
    job->finish.red = red, job->finish.green = green, job->finish.blue = blue, job->finish.coverage = alpha;
    job->finish.erase = op == CAIRO_OPERATOR_DEST_OUT;
    job->ux = pixman_double_to_fixed(toImage.xx), job->vx = pixman_double_to_fixed(toImage.yx);
    job->uy = pixman_double_to_fixed(toImage.xy), job->vy = pixman_double_to_fixed(toImage.yy);
    job->u0 = pixman_double_to_fixed(toImage.x0), job->v0 = pixman_double_to_fixed(toImage.y0);
    job->perU = job->ux != 0 ? 1.0 / static_cast<double>(job->ux) : 0;
    job->perV = job->vx != 0 ? 1.0 / static_cast<double>(job->vx) : 0;
    job->nearest = nearest;
    job->offset = nearest ? 1 : 0x8000;
    job->reachBack = nearest ? 0 : 1;
#if defined(SALON_WIDE_AFFINE)
    job->wide = useWidePaths() && std::llabs(job->ux) < (1 << 22) && std::llabs(job->vx) < (1 << 22) &&
                cairo_image_surface_get_stride(image) / 4 * static_cast<size_t>(h + 1) < (size_t(1) << 31);
#endif
    // Only the rows and columns the clip lets through are looked at.
    Box seen{reach.x1, reach.y1, reach.x0, reach.y0};
    for (int i = 0; i < target.m_clipCount; ++i) {
        const Box c = intersect(target.m_clips[i], reach);
        if (c.x1 <= c.x0 || c.y1 <= c.y0) continue;
        seen = {std::min(seen.x0, c.x0), std::min(seen.y0, c.y0), std::max(seen.x1, c.x1),
                std::max(seen.y1, c.y1)};
    }
    if (seen.x1 <= seen.x0 || seen.y1 <= seen.y0) seen = {reach.x0, reach.y0, reach.x0, reach.y0};
    reach = seen;
    job->reach = reach;
    job->rows.resize(static_cast<size_t>(reach.y1 - reach.y0));
    for (int row = reach.y0; row < reach.y1; ++row) {
        RowRuns& runs = job->rows[static_cast<size_t>(row - reach.y0)];
        if (!rowRuns(*job, *shape, reach.x0, reach.x1 - reach.x0, row, runs)) runs = RowRuns{};
    }
    std::vector<pixman_box32_t> boxes;
    for (int i = 0; i < target.m_clipCount; ++i) {
        const Box c = intersect(target.m_clips[i], reach);
        if (c.x1 > c.x0 && c.y1 > c.y0) boxes.push_back({c.x0, c.y0, c.x1, c.y1});
    }
    cairo_surface_flush(image);
    if (deferring()) {
        // What it makes opaque, in bands of rows: the overlap of the rows'
        // opaque runs, where the drawings below it need not be made. A band
        // grows while the overlap loses little of its first row's run, so
        // that it leaves the drawings below few, long pieces where the edges
        // run straight down and stays close to the edges where they bend.
        std::vector<pixman_box32_t> opaque;
        const bool covers = job->finish.coverage == 255 && !job->finish.erase;
        constexpr int kMost = 32, kSlack = 16;
        for (const pixman_box32_t& b : boxes) {
            if (!covers) break;
            for (int y = b.y1; y < b.y2;) {
                const RowRuns& top = job->rows[static_cast<size_t>(y - reach.y0)];
                const int64_t from0 = std::max<int64_t>(b.x1 - reach.x0, top.innerFirst);
                const int64_t to0 = std::min<int64_t>(b.x2 - reach.x0, top.innerLast);
                int64_t from = from0, to = to0;
                int until = y + 1;
                for (; until < std::min(y + kMost, b.y2) && to - from >= 8; ++until) {
                    const RowRuns& runs = job->rows[static_cast<size_t>(until - reach.y0)];
                    const int64_t f = std::max(from, runs.innerFirst), t = std::min(to, runs.innerLast);
                    if ((f - from0) + (to0 - t) > kSlack) break;
                    from = f, to = t;
                }
                if (to - from >= 8)
                    opaque.push_back(
                        {reach.x0 + static_cast<int>(from), y, reach.x0 + static_cast<int>(to), until});
                y = until;
            }
        }
        if (deferAffine(target.m_surface, job, boxes, opaque)) return true;
        flushDeferred();
    }
    cairo_surface_flush(target.m_surface);
    for (const pixman_box32_t& b : boxes) {
        drawAffineJob(*job, target.m_image, b);
        cairo_surface_mark_dirty_rectangle(target.m_surface, b.x1, b.y1, b.x2 - b.x1, b.y2 - b.y1);
    }
    delete job;
    return true;
}

}  // namespace pixelblit
}  // namespace engine
