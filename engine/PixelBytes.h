// SPDX-License-Identifier: MIT
// Byte arithmetic on one premultiplied ARGB32 pixel, with pixman's own
// rounding: shared by the hand-written drawing loops.
#pragma once

#include <cstdint>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace engine::pixelblit::bytes {

// Each byte of `pixel` times `m` / 255, rounded to the nearest.
inline uint32_t scaleBytes(uint32_t pixel, uint32_t m) {
    uint32_t rb = (pixel & 0x00ff00ffu) * m + 0x00800080u;
    rb = ((rb + (rb >> 8 & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    uint32_t ag = (pixel >> 8 & 0x00ff00ffu) * m + 0x00800080u;
    ag = (ag + (ag >> 8 & 0x00ff00ffu)) & 0xff00ff00u;
    return rb | ag;
}

// Byte by byte a + b, stopping at 255.
inline uint32_t addBytes(uint32_t a, uint32_t b) {
    uint32_t rb = (a & 0x00ff00ffu) + (b & 0x00ff00ffu);
    rb |= 0x01000100u - (rb >> 8 & 0x00010001u);
    uint32_t ag = (a >> 8 & 0x00ff00ffu) + (b >> 8 & 0x00ff00ffu);
    ag |= 0x01000100u - (ag >> 8 & 0x00010001u);
    return (rb & 0x00ff00ffu) | (ag & 0x00ff00ffu) << 8;
}

#if defined(__x86_64__) && defined(__GNUC__)
// Eight bilinear samples, each channel mixed on its own from the four
// neighbours with weights dx, dy of `bits` bits (the right and the lower
// neighbour's share), exact to the sum's `2 * bits` fraction bits.
__attribute__((target("avx2"))) inline __m256i mixBilinearWide(__m256i tl, __m256i tr, __m256i bl, __m256i br,
                                                               __m256i dx, __m256i dy, int bits) {
    const __m256i byteMask = _mm256_set1_epi32(0xff);
    const __m256i full = _mm256_set1_epi32(1 << (2 * bits));
    const __m128i weightShift = _mm_cvtsi32_si128(bits), sumShift = _mm_cvtsi32_si128(2 * bits);
    const __m256i both = _mm256_mullo_epi32(dx, dy);
    const __m256i dxs = _mm256_sll_epi32(dx, weightShift), dys = _mm256_sll_epi32(dy, weightShift);
    const __m256i right = _mm256_sub_epi32(dxs, both), below = _mm256_sub_epi32(dys, both);
    const __m256i neither = _mm256_add_epi32(_mm256_sub_epi32(_mm256_sub_epi32(full, dxs), dys), both);
    __m256i result = _mm256_setzero_si256();
    for (int shift = 0; shift < 32; shift += 8) {
        const __m128i count = _mm_cvtsi32_si128(shift);
        __m256i sum = _mm256_mullo_epi32(_mm256_and_si256(_mm256_srl_epi32(tl, count), byteMask), neither);
        sum = _mm256_add_epi32(
            sum, _mm256_mullo_epi32(_mm256_and_si256(_mm256_srl_epi32(tr, count), byteMask), right));
        sum = _mm256_add_epi32(
            sum, _mm256_mullo_epi32(_mm256_and_si256(_mm256_srl_epi32(bl, count), byteMask), below));
        sum = _mm256_add_epi32(
            sum, _mm256_mullo_epi32(_mm256_and_si256(_mm256_srl_epi32(br, count), byteMask), both));
        result = _mm256_or_si256(result, _mm256_sll_epi32(_mm256_srl_epi32(sum, sumShift), count));
    }
    return result;
}
#endif

}  // namespace engine::pixelblit::bytes
