// SPDX-License-Identifier: MIT
// The spa's zigzag play: the device classes with the committed spa walk each
// starts from, and the three paint layers painted with five loose strokes.
// Shared by the test that plays the committed scripts and the tool that
// writes them (tools/playscripts/write_spa_zigzag_scripts).
#pragma once

#include "env/DeviceClass.h"

namespace spazigzag {

struct Device {
    const char* name;
    DeviceClass deviceClass;
    const char* spaWalk;
};

inline constexpr Device kDevices[] = {{"iphone4", DeviceClass::IPhone4, "spa_walk_phone.txt"},
                                      {"iphone5", DeviceClass::IPhone5, "spa_walk_phone.txt"},
                                      {"ipad", DeviceClass::IPad, "spa_walk_ipad.txt"}};

/// The three paint layers of the face-mask surface: the bench page whose
/// tool paints it, and the checkpoint the script names after it.
struct Paint {
    const char* name;
    int page;
};

inline constexpr Paint kPaints[] = {{"foam", 1}, {"scrub", 2}, {"mask", 4}};

}  // namespace spazigzag
