// SPDX-License-Identifier: MIT
// The nail station's twelve polish colours and its four nail shapes, shared by
// the tools that show a colour and the nails painted in it.
#pragma once

#include <cstdint>

namespace assetgen::nails {

inline constexpr int kPolishCount = 12;
inline constexpr int kShapeCount = 4;  ///< 1 round, 2 square, 3 almond, 4 pointed
inline constexpr int kStickerCount = 6;
inline constexpr int kGemCount = 6;

/// Polish colour 1-12 as 0xrrggbb.
inline std::uint32_t polishHex(int c) {
    static constexpr std::uint32_t table[kPolishCount] = {0xff3f6e, 0xff8fb8, 0xe8203a, 0xff8a3a,
                                                          0xffd23a, 0x5ad06a, 0x2fc8c8, 0x3a7ae8,
                                                          0x8a5ae8, 0xc04ad8, 0x2a2a3a, 0xf4f0f8};
    return table[(c - 1 + kPolishCount) % kPolishCount];
}

}  // namespace assetgen::nails
