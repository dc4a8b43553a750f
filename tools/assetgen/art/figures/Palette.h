// SPDX-License-Identifier: MIT
// Colours of the makeup: one table per category, indexed by the colour or item
// number the sidebars use (1-based, entry 0 unused). Tool images that show a
// colour (lipsticks, lash boxes, pencils) can take theirs from here.
#pragma once

#include <array>

#include "tools/assetgen/art/figures/Paint.h"

namespace assetgen::figures::palette {

/// Brow pencil colours 1-4: black, dark brown, mid brown, auburn.
inline Rgb brow(int c) {
    static const std::array<Rgb, 5> t{hex(0), hex(0x2b2125), hex(0x4a2f22), hex(0x7b5334), hex(0xa04a26)};
    return t[static_cast<size_t>(c)];
}
/// Lash colours 1-4: black, brown, blue, purple.
inline Rgb lash(int c) {
    static const std::array<Rgb, 5> t{hex(0), hex(0x1c1420), hex(0x5b3520), hex(0x2450b8), hex(0x7d2aa0)};
    return t[static_cast<size_t>(c)];
}
/// Natural lashes (and the closed-lid lash line) of every girl.
inline Rgb naturalLash() {
    return hex(0x3a2226);
}
/// Eyeliner colours 1-4: black, chocolate, royal blue, emerald.
inline Rgb liner(int c) {
    static const std::array<Rgb, 5> t{hex(0), hex(0x16121a), hex(0x5a2e1c), hex(0x1f4fd0), hex(0x139a6a)};
    return t[static_cast<size_t>(c)];
}
/// Blusher colours 1-4: pink, peach, rose, lilac.
inline Rgb blush(int c) {
    static const std::array<Rgb, 5> t{hex(0), hex(0xff6fa0), hex(0xff9a6a), hex(0xf47a86), hex(0xffb088)};
    return t[static_cast<size_t>(c)];
}
/// Lipstick 1, colours 1-12.
inline Rgb lipstick1(int n) {
    static const std::array<Rgb, 13> t{hex(0),        hex(0xe0203a), hex(0xff5fa2), hex(0xff7a5a),
                                       hex(0xd45a7a), hex(0x9e1f5a), hex(0xd9957e), hex(0x7a2a6a),
                                       hex(0xff8a1e), hex(0xe81e9a), hex(0xb0102a), hex(0xffa890),
                                       hex(0xb87a9a)};
    return t[static_cast<size_t>(n)];
}
/// Lipstick 2, 1-12: two colours each (top and bottom lip, or an ombre), and glitter for some.
struct LipDuo {
    Rgb top, bottom;
    bool glitter;
};
inline LipDuo lipstick2(int n) {
    static const std::array<LipDuo, 13> t{{{hex(0), hex(0), false},
                                           {hex(0xffd24a), hex(0xe09a20), true},
                                           {hex(0xff9ac8), hex(0xe0205a), false},
                                           {hex(0x9a4ae0), hex(0x6a1ab0), true},
                                           {hex(0x4aa0ff), hex(0x2a5ad0), false},
                                           {hex(0x7ee8c0), hex(0x30b08a), false},
                                           {hex(0xd8b0ff), hex(0xa070e0), true},
                                           {hex(0xff70b0), hex(0xff70b0), true},
                                           {hex(0xff4a4a), hex(0xffb03a), false},
                                           {hex(0x5a1030), hex(0x2a0818), false},
                                           {hex(0xff6ad0), hex(0x6ad0ff), false},
                                           {hex(0xd8dce8), hex(0x9aa0b8), true},
                                           {hex(0xffc0a0), hex(0xff8a70), true}}};
    return t[static_cast<size_t>(n)];
}
/// Eye shadows 1-16: a lid colour, a crease colour and glitter.
struct Shadow {
    Rgb lid, crease;
    bool glitter;
};
inline Shadow shadow(int n) {
    static const std::array<Shadow, 17> t{{{hex(0), hex(0), false},
                                           {hex(0xff9ad0), hex(0xd04a9a), false},
                                           {hex(0xc09aff), hex(0x7a4ad0), false},
                                           {hex(0x8ad0ff), hex(0x2a7ad0), false},
                                           {hex(0x9ae8a0), hex(0x2a9a5a), false},
                                           {hex(0xffd88a), hex(0xd08a2a), true},
                                           {hex(0xe0a888), hex(0x8a4a30), false},
                                           {hex(0xffb0a0), hex(0xff5a7a), true},
                                           {hex(0x7ae8e0), hex(0x1a9ab0), true},
                                           {hex(0xd0c0ff), hex(0xff7ad0), true},
                                           {hex(0xb0b8c8), hex(0x4a5068), false},
                                           {hex(0xffe070), hex(0xff7a30), false},
                                           {hex(0xf0d8ff), hex(0x9a6ae0), true},
                                           {hex(0xff8a8a), hex(0xa02a4a), false},
                                           {hex(0xd8f0a0), hex(0x6aa02a), false},
                                           {hex(0xa8f0ff), hex(0xb070ff), true},
                                           {hex(0xe8c8b0), hex(0x6a3a5a), false}}};
    return t[static_cast<size_t>(n)];
}
/// Iris colours of the pupils 1-12 (9-12 have special pupil shapes).
inline Rgb iris(int n) {
    static const std::array<Rgb, 13> t{hex(0),        hex(0x3a8ee8), hex(0x7a4a2a), hex(0xc08a2a),
                                       hex(0x3aa05a), hex(0x8a5ad8), hex(0x7a8a9a), hex(0x1ab0b0),
                                       hex(0xff6aa8), hex(0xe0306a), hex(0xffb020), hex(0x3a3048),
                                       hex(0x4ad0ff)};
    return t[static_cast<size_t>(n)];
}

}  // namespace assetgen::figures::palette
