// SPDX-License-Identifier: MIT
#include "tools/assetgen/audio/FluidSynth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace assetgen {

namespace {

// Turns timed MIDI events into stereo samples by driving a FluidSynth synthesizer offline.
// renderMidi fills in the settings, builds the synth from them, loads the font that
// generalMidiSoundFont finds, and sorts the events. It then alternates between rendering audio up
// to an event's frame and applying that event, so an event takes effect exactly between two
// frames. The deleters let unique_ptr free the C handles on return and on a throw alike.
struct SettingsDeleter {
    void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
};
struct SynthDeleter {
    void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};

}  // namespace

const std::filesystem::path& generalMidiSoundFont() {
    // FluidR3 GM: uncompressed samples load at once (MuseScore General's
    // Vorbis-packed samples are decoded on every load), and its piano,
    // flute, harp and strings are the fuller ones at a child's-game tempo.
    // $ASSETGEN_SOUNDFONT names another font, to hear the musics through it.
    static const std::filesystem::path font = [] {
        // Read once, when `font` is first initialized; a later change of the variable has no
        // effect. A variable that is set but empty counts as unset.
        const char* chosen = std::getenv("ASSETGEN_SOUNDFONT");
        return std::filesystem::path(chosen && *chosen ? chosen : "/usr/share/sounds/sf2/FluidR3_GM.sf2");
    }();
    // Outside the static initializer, so the file is checked again on each call.
    if (!std::filesystem::is_regular_file(font))
        throw std::runtime_error("assetgen: " + font.string() +
                                 " is missing (fluid-soundfont-gm; run scripts/setup.sh)");
    return font;
}

Sound renderMidi(std::vector<MidiEvent> events, double seconds, double room) {
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings(new_fluid_settings());
    if (!settings) throw std::runtime_error("assetgen: FluidSynth cannot make its settings");
    fluid_settings_setnum(settings.get(), "synth.sample-rate", Sound::kRate);
    fluid_settings_setint(settings.get(), "synth.polyphony", 256);
    // One core: its mixing order, and so every sample, is the same on each run.
    fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);
    fluid_settings_setnum(settings.get(), "synth.gain", 0.4);
    fluid_settings_setint(settings.get(), "synth.reverb.active", 1);
    fluid_settings_setnum(settings.get(), "synth.reverb.room-size", std::clamp(room, 0.0, 1.0));
    fluid_settings_setnum(settings.get(), "synth.reverb.level", 0.5);
    fluid_settings_setnum(settings.get(), "synth.reverb.damp", 0.4);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
    // Declared after `settings`, so it is destroyed first: a synth must not outlive the settings
    // it was made from.
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth(new_fluid_synth(settings.get()));
    if (!synth) throw std::runtime_error("assetgen: FluidSynth cannot start");
    const int font = fluid_synth_sfload(synth.get(), generalMidiSoundFont().c_str(), 1);
    if (font == FLUID_FAILED) throw std::runtime_error("assetgen: FluidSynth cannot load the sound font");

    // At one instant a note ends before the next begins, and a program is set before both.
    std::stable_sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) {
        // Exact comparison is enough, because equal beats give equal seconds. Events equal in time
        // and kind keep the order they were added in.
        if (a.seconds != b.seconds) return a.seconds < b.seconds;
        const auto rank = [](MidiEvent::Kind k) {
            return k == MidiEvent::Kind::Program ? 0 : k == MidiEvent::Kind::NoteOff ? 1 : 2;
        };
        return rank(a.kind) < rank(b.kind);
    });

    const size_t total = size_t(std::lround(seconds * Sound::kRate));
    Sound out(double(total) / Sound::kRate, 2);
    std::vector<float> left(4096), right(4096);
    size_t done = 0;
    // Renders in blocks of at most 4096 frames: 10000 frames take 4096, 4096 and 1808. It does
    // nothing when `frame` is already reached, so events on one frame are applied back to back.
    const auto renderUntil = [&](size_t frame) {
        while (done < frame) {
            const size_t n = std::min(left.size(), frame - done);
            fluid_synth_write_float(synth.get(), int(n), left.data(), 0, 1, right.data(), 0, 1);
            for (size_t i = 0; i < n; ++i) {
                out.at(done + i, 0) = left[i];
                out.at(done + i, 1) = right[i];
            }
            done += n;
        }
    };
    for (const MidiEvent& e : events) {
        // A time before zero acts at frame 0, and one past the end acts after the last rendered
        // frame, where it is no longer heard.
        renderUntil(std::min(total, size_t(std::max(0L, std::lround(e.seconds * Sound::kRate)))));
        switch (e.kind) {
            case MidiEvent::Kind::Program:
                // SoundFonts keep their drum kits in bank 128, melodic programs in bank 0.
                fluid_synth_program_select(synth.get(), e.channel, unsigned(font), e.channel == 9 ? 128 : 0,
                                           unsigned(e.key));
                break;
            case MidiEvent::Kind::NoteOn:
                // At least 1, since a MIDI note-on with velocity 0 means note-off.
                fluid_synth_noteon(synth.get(), e.channel, e.key, std::clamp(e.velocity, 1, 127));
                break;
            case MidiEvent::Kind::NoteOff:
                fluid_synth_noteoff(synth.get(), e.channel, e.key);
                break;
        }
    }
    renderUntil(total);
    return out;
}

}  // namespace assetgen
