// SPDX-License-Identifier: MIT
// The four girls and the four men: their looks and the default items the game
// dresses them in. Their names live with the signs (art/scenery/Cast.h).
#pragma once

#include <array>

#include "tools/assetgen/art/figures/Paint.h"

namespace assetgen::figures {

/// The shape of a girl's own head in the close-up space. The ear lobes, the eyes and the
/// mouth stay where the shared makeup and jewellery images expect them; the chin, the cheeks
/// below the eyes and the skull round them are hers.
struct FaceShape {
    double jaw;    ///< below 1 a narrower, pointed chin; above 1 a broader, rounder one
    double chin;   ///< how much lower (close-up px) her chin sits: a longer or shorter face
    double cheek;  ///< how much her cheeks round out the lower face (a fraction)
    double crown;  ///< the skull's width over the usual (the temples and the crown), at least 1
    double top;    ///< the skull's height over the eyes over the usual
};

struct GirlLook {
    Rgb skin;
    Rgb lips;       ///< natural lip colour
    int hair;       ///< her default hair, 1-36
    int pupil;      ///< her default pupil, 1-12
    int browShape;  ///< natural brows: "makeup/eyebrow/<shape>/<colour>.png"
    int browColour;
    FaceShape face;
    // Her default made-up face ("show/m%d.png").
    int lashStyle, lashColour, linerStyle, linerColour, shadow, blushShape, blushColour, lipstick;
    int nose;  ///< 0 little arc, 1 button, 2 turned up, 3 soft wide curve
    int pose;  ///< how she holds her left arm: 0 relaxed, 1 hand on the hip, 2 waving, 3 held out
};

inline const std::array<GirlLook, 4>& girls() {
    static const std::array<GirlLook, 4> table{{
        {hex(0xffe0cc), hex(0xf0a0a0), 1, 1, 1, 3, {0.96, -4, 0.1, 1.0, 1.12}, 1, 1, 1, 1, 1, 1, 1, 2, 0, 0},
        {hex(0xeab68a), hex(0xd98a78), 2, 2, 2, 2, {0.8, 24, 0.0, 1.1, 0.96}, 2, 1, 2, 1, 6, 2, 2, 3, 2, 1},
        {hex(0xa26843), hex(0xa8564e), 3, 3, 3, 3, {1.0, -2, 0.15, 1.22, 0.84}, 3, 1, 3, 2, 9, 3, 3, 9, 1, 2},
        {hex(0xf6c8a8), hex(0xe8938a), 4, 4, 4, 4, {0.86, 2, 0.02, 1.3, 1.02}, 4, 2, 4, 3, 4, 1, 4, 1, 3, 3},
    }};
    return table;
}

/// The girl's default items, by girl 1-4 (0 means none).
struct GirlDefaults {
    int hair, dress, shoes, headwear, bag, bracelet, earrings, necklace;
};
inline const std::array<GirlDefaults, 4>& girlDefaults() {
    static const std::array<GirlDefaults, 4> table{{
        {1, 1, 1, 1, 1, 1, 5, 3},
        {2, 2, 2, 8, 3, 9, 1, 5},
        {3, 26, 5, 7, 4, 1, 11, 11},
        {4, 22, 4, 10, 2, 3, 1, 0},
    }};
    return table;
}

struct ManLook {
    Rgb skin;
    Rgb hair;
    int hairStyle;  ///< 1 quiff, 2 spiky, 3 short curls, 4 side sweep
    bool glasses;
    bool beard;
    Rgb eyes;
};

inline const std::array<ManLook, 4>& men() {
    static const std::array<ManLook, 4> table{{
        {hex(0xf9d4b8), hex(0x7a4a26), 1, false, false, hex(0x3f7fc4)},
        {hex(0xe2a979), hex(0x1e1a22), 2, false, false, hex(0x5a3a22)},
        {hex(0x8a5535), hex(0x1a1416), 3, false, true, hex(0x3a2416)},
        {hex(0xfbe0cc), hex(0xe0a040), 4, true, false, hex(0x4a8a5a)},
    }};
    return table;
}

/// What makes each man's face and pose his own, by man 1-4. Widths are half widths in head
/// heights (chin to crown).
struct ManFeatures {
    double cheek, jaw, chin;  ///< the face at the cheekbones, the jaw and the chin
    double ears;              ///< ear size, 1 for the usual
    int brows;                ///< 1 soft arch, 2 short and bold, 3 thick and bushy, 4 thin and high
    int nose;                 ///< 1 button, 2 straight, 3 broad, 4 small and pointed
    int mouth;    ///< 1 closed smile, 2 open grin, 3 smile under a moustache, 4 smile under freckles
    double tilt;  ///< head tilt in degrees, positive towards the viewer's right
    int hand;     ///< his free hand: 1 relaxed, 2 waving low, 3 loose fist, 4 turned out
};

inline const std::array<ManFeatures, 4>& manFeatures() {
    static const std::array<ManFeatures, 4> table{{
        {0.40, 0.30, 0.09, 1.0, 1, 1, 1, -2.0, 1},
        {0.41, 0.34, 0.12, 1.1, 2, 2, 2, 4.0, 2},
        {0.42, 0.35, 0.14, 0.95, 3, 3, 3, -3.5, 3},
        {0.38, 0.27, 0.06, 1.05, 4, 4, 4, 2.5, 4},
    }};
    return table;
}

/// The man's default items by man 1-4: shirt, trousers, shoes, coat.
struct ManDefaults {
    int shirt, pant, shoes, coat;
};
inline const std::array<ManDefaults, 4>& manDefaults() {
    static const std::array<ManDefaults, 4> table{{{1, 1, 1, 1}, {1, 2, 3, 3}, {9, 4, 7, 6}, {4, 8, 8, 11}}};
    return table;
}

}  // namespace assetgen::figures
