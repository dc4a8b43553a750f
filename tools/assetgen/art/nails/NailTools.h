// SPDX-License-Identifier: MIT
// The nail station's pictures drawn with the scenery helpers: its map sign's
// icon, the bench tools and the cushion the hand rests on.
#pragma once

#include <cairo.h>

#include "tools/assetgen/art/scenery/Jobs.h"

namespace assetgen::scenery {

/// The sign's icon: a polish bottle with a painted nail, centred on (cx, cy) in a square of side s.
void iconNailPolish(cairo_t* cr, double cx, double cy, double s);

/// The bench tools ("nails/tools/...") and the cushion ("nails/cushion.png").
void addNailToolJobs(JobList& jobs);

/// The twelve polish colours, 1-12 (shared with the nails' own pictures).
Rgb polishColour(int c);

}  // namespace assetgen::scenery
