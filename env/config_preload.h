// SPDX-License-Identifier: MIT
// The preload catalogue: for every scene the image files, sound effects and
// musics that the loading scene puts into the caches before the scene is
// created. Images that exist per device class are the member for the current
// class, chosen once when the start-up builds the catalogue.
#pragma once

#include <string>
#include <vector>

namespace config_preload {

/// Three lists, each possibly empty.
struct PreloadList {
    std::vector<std::string> images;
    std::vector<std::string> sounds;
    std::vector<std::string> musics;
};

/// Fills the lists below for the current device class (the start-up routine
/// calls it once per launch, after the environment set-up).
void build();
/// Empties every list (process start).
void clear();

extern PreloadList global;      ///< start-up: the common sounds
extern PreloadList home;        ///< start-up: the home screen's images
extern PreloadList map;         ///< the map
extern PreloadList characters;  ///< character choice
extern PreloadList spa;
extern PreloadList makeup;
extern PreloadList nails;  ///< the nail station
extern PreloadList dress;  ///< girl dress-up
extern PreloadList show;
extern PreloadList ladybro;  ///< man dress-up

}  // namespace config_preload
