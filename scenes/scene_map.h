// SPDX-License-Identifier: MIT
// The map: the hub between the home screen and the stations. Eight signs
// (three stages, makeup, dress-up, spa, another man and nails); a tap plays the
// sign's sound, bursts a sparkle, makes the sign jump, locks the screen and,
// one second later, goes to the station through the loading scene. A home
// button asks before going home.
#pragma once

#include <string>

#include "engine/Scene.h"

namespace scene_map {

/// Tags of the root's children (tests and tree dumps).
enum Tag {
    kHiddenMenuTag = 1,
    kHomeButtonTag = 2,
    kMoreGamesTag = 3,
    kTapParticleTag = 4,
    /// Station n's sign (n from 0, in the order of Station) and its touch area.
    kSignTag = 100,
    kAreaTag = 200,
};

/// The stations in the order of their tags.
enum class Station { Stage1, Stage2, Stage3, AnotherMan, Makeup, DressUp, Spa, Nails };
constexpr int kStationCount = 8;

/// A new map scene; `fromHome` keeps the home scene's music and shows the
/// cross-promotion 1.5 s after entering.
engine::ScenePtr create(bool fromHome = false);

/// Whether the last station tap came from a map (false on every map entry):
/// what the station scene's creation receives as `fromMap`.
bool adFromMap();

}  // namespace scene_map
