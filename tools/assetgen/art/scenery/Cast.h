// SPDX-License-Identifier: MIT
// Names of the four girls and the four men, as their signs show them (and as
// their voices say them). Index 0 is girl or man 1.
#pragma once

namespace assetgen::scenery {

inline constexpr const char* kGirlNames[4] = {"Lily", "Emma", "Zoe", "Mia"};
inline constexpr const char* kManNames[4] = {"Leo", "Max", "Jack", "Ryan"};

/// The game's title on the home screen and the photo watermark.
inline constexpr const char* kGameTitle = "Beauty Salon";

}  // namespace assetgen::scenery
