// SPDX-License-Identifier: MIT
// The parents' corner: what a grown-up may change, behind the grown-ups'
// gate, on the dialog overlay. Music and effects volume in tenths, sound on
// or off, More Games on or off, and the folder photos go to (Pictures,
// Desktop or Documents). Every change is kept in the parents' settings file
// at once and handed to the game; "Done" closes the corner.
#pragma once

#include <functional>
#include <string>

#include "engine/Translation.h"
#include "services/ParentSettings.h"
#include "services/Utils.h"

class ParentsCorner {
public:
    using Changed = std::function<void(const ParentSettings& settings)>;

    static constexpr const char* kTitle = N_("Parents' corner");
    static constexpr const char* kMusicDown = N_("Music -");
    static constexpr const char* kMusicUp = N_("Music +");
    static constexpr const char* kEffectsDown = N_("Effects -");
    static constexpr const char* kEffectsUp = N_("Effects +");
    static constexpr const char* kSound = "Sound";
    static constexpr const char* kMoreGames = "More Games";
    static constexpr const char* kPhotos = "Photos";
    static constexpr const char* kDone = N_("Done");
    /// A volume button moves the volume by this much.
    static constexpr float kVolumeStep = 0.1f;

    /// The gate, then the corner. False when a gate or the corner is already open.
    static bool open(Changed changed);
    /// The corner itself, as after the gate.
    static void show(Changed changed);
    static bool isOpen();
    /// The corner's texts for `settings`: the values in the message, one
    /// button per change and "Done".
    static DialogTexts texts(const ParentSettings& settings);
    /// `settings` after the button `text` (the folder choices are the desktop's own).
    static ParentSettings afterButton(ParentSettings settings, const std::string& text);
};
