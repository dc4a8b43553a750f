// SPDX-License-Identifier: MIT
// The game's spoken lines: the girls' and the men's introductions, the
// helper's greetings and praise. While one plays, the audio engine ducks the
// music and the looping tool sounds so the line is heard over them.
#pragma once

#include <set>
#include <string>

/// How far the music and the loops go down under a spoken line: half their
/// volume, about 6 dB.
inline constexpr float kSpokenLineDuckGain = 0.5f;

/// Every sound file that is a spoken line.
std::set<std::string> spokenLineFiles();

/// Tells the current audio engine to duck under the spoken lines.
void duckUnderSpokenLines();
