// SPDX-License-Identifier: MIT
// Sound-making gestures shared by the effects and the musics. Each one adds
// its sound into a buffer at a start time (seconds) on every channel, or with
// a stereo position in [-1 (left), 1 (right)] on a stereo buffer.
#pragma once

#include <cstdint>

#include "tools/assetgen/audio/Sound.h"

namespace assetgen::inst {

/// Bell or glass: inharmonic sine partials with an exponential ring.
void bell(Sound& out, double start, double freq, double ring, double amp, double pan = 0.0);
/// Marimba-like mallet: strong fundamental, a quickly fading fourth partial.
void mallet(Sound& out, double start, double freq, double ring, double amp, double pan = 0.0);
/// Plucked string (Karplus-Strong); `brightness` in (0, 1].
void pluck(Sound& out, double start, double freq, double length, double amp, double brightness, uint64_t seed,
           double pan = 0.0);
/// A tone gliding from `f0` to `f1` (exponentially) with an attack-decay envelope.
enum class Wave { Sine, Triangle, Square, Saw };
void blip(Sound& out, double start, double length, double f0, double f1, Wave wave, double amp,
          double attack = 0.004, double pan = 0.0);
/// A bubble: a sine whose pitch rises as it rings, the way a popping bubble sounds.
void bubble(Sound& out, double start, double freq, double amp, double length = 0.06, double pan = 0.0);
/// Filtered noise with a band that sweeps from `f0` to `f1` (exponentially) under a smooth window.
void whoosh(Sound& out, double start, double length, double f0, double f1, double q, double amp,
            uint64_t seed, double pan = 0.0);
/// A short click of filtered noise around `freq`.
void tick(Sound& out, double start, double freq, double length, double amp, uint64_t seed, double pan = 0.0);
/// One hand clap: a few tight noise bursts and a short tail.
void clap(Sound& out, double start, double amp, uint64_t seed, double pan = 0.0);

// Drum kit for the musics.
void kick(Sound& out, double start, double amp);
void snare(Sound& out, double start, double amp, uint64_t seed);
void hat(Sound& out, double start, double length, double amp, uint64_t seed, double pan = 0.0);
void shaker(Sound& out, double start, double amp, uint64_t seed, double pan = 0.0);

/// A held synth voice: detuned saws or pulses through a gentle low-pass, with
/// attack and release, for pads, leads and brass.
struct SynthVoice {
    Wave wave = Wave::Saw;
    double attack = 0.01;
    double release = 0.15;
    double cutoff = 2500.0;     ///< low-pass cutoff in Hz at the note's start
    double cutoffEnd = 2500.0;  ///< cutoff after `cutoffTime` seconds
    double cutoffTime = 0.3;
    double detuneCents = 0.0;   ///< a second oscillator this far up
    double vibratoDepth = 0.0;  ///< in semitones
    double vibratoRate = 5.5;
    double vibratoDelay = 0.15;
    double decayTo = 1.0;  ///< level the note falls to over its length (1 = sustained)
    double duty = 0.5;
};
void synthNote(Sound& out, const SynthVoice& voice, double start, double length, double freq, double amp,
               double pan = 0.0);

/// Stereo or mono reverb (parallel combs into all-passes), mixed in at `wet`.
void reverb(Sound& sound, double wet, double roomSize = 0.8, double damping = 0.3);

}  // namespace assetgen::inst
