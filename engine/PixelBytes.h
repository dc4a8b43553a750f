// SPDX-License-Identifier: MIT
// Byte arithmetic on one premultiplied ARGB32 pixel, with pixman's own
// rounding: shared by the hand-written drawing loops.
#pragma once

#include <cstdint>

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

}  // namespace engine::pixelblit::bytes
