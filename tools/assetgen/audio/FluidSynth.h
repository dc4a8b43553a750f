// SPDX-License-Identifier: MIT
// Renders a score of MIDI events through FluidSynth with a General MIDI
// sound font from Debian, offline and without an audio device: the same
// events give the same samples on every run.
#pragma once

#include <filesystem>
#include <vector>

#include "tools/assetgen/audio/Sound.h"

namespace assetgen {

struct MidiEvent {
    enum class Kind { NoteOff, NoteOn, Program };
    double seconds;
    Kind kind;
    int channel;  ///< 0 to 15; 9 plays the drum kit
    int key;      ///< the note, or the program of a Program event
    int velocity = 0;
};

/// The General MIDI sound font the musics play through (fluid-soundfont-gm);
/// throws when it is not installed.
const std::filesystem::path& generalMidiSoundFont();

/// Plays `events` and returns `seconds` of stereo sound; a note still ringing
/// at the end is cut there. `room` sets the reverb's size (0 to 1).
Sound renderMidi(std::vector<MidiEvent> events, double seconds, double room);

}  // namespace assetgen
