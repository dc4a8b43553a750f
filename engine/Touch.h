// SPDX-License-Identifier: MIT
// One finger on the screen, in design units (world coordinates, y up).
#pragma once

#include "engine/Geometry.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// "began", "moved", "ended" or "cancelled", as the game names the phases.
constexpr const char* touchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Cancelled:
            return "cancelled";
    }
    return "";
}

struct Touch {
    int id = 0;
    Vec2 location;          ///< where the finger is now
    Vec2 previousLocation;  ///< where it was at the previous event of this touch
    Vec2 startLocation;     ///< where the touch began
};

}  // namespace engine
