// SPDX-License-Identifier: MIT
// The 36 hair styles, drawn in the close-up space around the model's head.
// The same drawing goes onto the full figure through the close-up to figure
// mapping, with long hair running on below the close-up's lower edge.
#pragma once

#include "tools/assetgen/art/figures/Paint.h"

namespace assetgen::figures::hair {

constexpr int kCount = 36;

enum class Length { Bob, Shoulder, Long };
enum class Texture { Straight, Wavy, Curly };
enum class Fringe { Parted, Bangs, Swept, Curtain };
enum class Updo { Loose, Ponytail, Pigtails, TopBun, SpaceBuns, SideBraid, TwoBraids, Puffs, Afro };
enum class Accessory { None, Bow, Flower, Headband, Clips };

struct Style {
    Rgb colour;
    Length length;
    Texture texture;
    Fringe fringe;
    Updo updo;
    Accessory accessory;
    Rgb accent;
};

const Style& style(int n);
void draw(cairo_t* cr, int n);

}  // namespace assetgen::figures::hair
