// SPDX-License-Identifier: MIT
// What every scene opened from the map does on entry: the interstitial
// advertisement 2 s later, as a delayed call owned by the scene's root.
#pragma once

namespace engine {
class Node;
}

/// Schedules the interstitial 2 s after now on `root` when `fromMap`; it dies with the root.
void scheduleInterstitialFromMap(engine::Node& root, bool fromMap);
