// SPDX-License-Identifier: MIT
// The four background musics: a melody, chords, bass and drums rendered
// around a circle, so that what rings past the end of the last bar sounds at
// the start of the first and the file loops without a seam.
#pragma once

#include "tools/assetgen/audio/Sound.h"

namespace assetgen::music {

/// Home, map and the first stage: bright and bouncy.
Sound homeTheme();
/// The stations (spa, makeup, dress-up, character choice): gentle and light.
Sound stationTheme();
/// The second stage: a dance beat.
Sound danceTheme();
/// The third stage: an elegant waltz.
Sound waltzTheme();

}  // namespace assetgen::music
