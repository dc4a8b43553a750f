// SPDX-License-Identifier: MIT
#include "tools/assetgen/audio/Effects.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

#include "tools/assetgen/audio/Dsp.h"
#include "tools/assetgen/audio/Instruments.h"

namespace assetgen::sfx {

using namespace dsp;
using inst::Wave;

namespace {

// Recipes turn a frame index into seconds by dividing by this rate, and the filters take the same
// value, so envelope times in seconds and cutoffs in Hz agree.
constexpr double kRate = Sound::kRate;
// Every loop recipe has to render this many seconds beyond its loop length, since finishLoop
// passes the same value to foldIntoLoop. A 2.0 s loop is therefore rendered as 2.25 s.
constexpr double kLoopFade = 0.25;  // overhang cross-faded into a loop's start

/// Renders `seconds` of mono sound from a per-sample function of time.
Sound render(double seconds, const std::function<double(double)>& f) {
    // f is called once per frame in rising time order, so it may carry state from call to call, as
    // the filter and noise behind the shutter's whirr do.
    Sound s(seconds, 1);
    for (size_t i = 0; i < s.frames(); ++i) s.at(i) = float(f(double(i) / kRate));
    return s;
}

/// A one-shot ready to encode: no DC or rumble, a clean start, a tail that dies
/// away, and the effects' loudness under the voices.
Sound finish(Sound s) {
    // The order matters. Rumble goes first so that it does not affect the edges or the measured
    // level, and loudness is set last because every step before it changes the level.
    s.highPass(Sound::kRumbleHz);
    s.fadeEdges(0.002, 0.0);
    s.trimEnd(0.003);
    // The fade takes a quarter of the length left after trimEnd, within limits: 0.15 s would give
    // 0.0375 s and is raised to 0.08 s, 0.6 s gives 0.15 s, and 1.6 s would give 0.4 s and is cut
    // to 0.3 s.
    s.fadeTail(std::clamp(0.25 * s.seconds(), 0.08, 0.3));
    s.normalizeLoudness(Sound::kEffectLoudnessTarget, Sound::kPeakCeiling);
    return s;
}

/// A loop ready to encode: the overhang past `loopSeconds` folded into the start,
/// then filtered and levelled as a loop, so the join stays seamless.
Sound finishLoop(Sound s, double loopSeconds) {
    // Folding comes first so that the filter and the level work on the samples that will repeat.
    // The trimming and edge fades of finish() are left out because either would leave a dip or a
    // gap at the join.
    s.foldIntoLoop(loopSeconds, kLoopFade);
    s.highPass(Sound::kRumbleHz, true);
    s.normalizeLoudness(Sound::kLoopLoudnessTarget, Sound::kPeakCeiling, true);
    return s;
}

/// Filtered noise rendered per sample; `cutoff(t)` may move, `gain(t)` shapes it.
Sound noiseBed(double seconds, uint64_t seed, Biquad::Type type, double q,
               const std::function<double(double)>& cutoff, const std::function<double(double)>& gain) {
    Noise noise(seed);
    Biquad f;
    Sound s(seconds, 1);
    for (size_t i = 0; i < s.frames(); ++i) {
        const double t = double(i) / kRate;
        // The cutoff is refreshed every 32 frames, which spares the trigonometry in between. Frame
        // 0 is included, so the filter is configured before its first sample. Biquad::set replaces
        // only the coefficients and keeps the sample history, so a sweep runs on without
        // restarting the filter, and it also limits the frequency to between 10 Hz and 0.45 of the
        // rate.
        if (i % 32 == 0) f.set(type, kRate, cutoff(t), q);
        // The gain is applied after the filter, so the envelope keeps its exact shape instead of
        // being smeared by the filter's memory.
        s.at(i) = float(gain(t) * f.process(noise.white()));
    }
    return s;
}

// One bump for shapedNoise, used as a peak filter: centre in Hz, sharpness, and boost in decibels.
// A gainDb of 6 roughly doubles the amplitude at the centre.
struct Resonance {
    double freq, q, gainDb;
};

/// Pink noise (equal energy per octave, as water and air sound) limited to
/// [low, high] Hz, with resonant bumps, its level drifting at about `driftHz`
/// by up to `drift` (0 keeps it steady).
Sound shapedNoise(double seconds, uint64_t seed, double low, double high,
                  std::initializer_list<Resonance> bumps, double driftHz, double drift) {
    // The level drift has its own generator, so its draws never shift the sequence that makes the
    // hiss itself.
    Noise noise(seed), wander(seed + 7919);
    Biquad hp, lp, peaks[4];
    hp.set(Biquad::Type::HighPass, kRate, low, 0.707);
    lp.set(Biquad::Type::LowPass, kRate, high, 0.707);
    size_t k = 0;
    // At most four bumps are used, the size of the peaks array; further ones are ignored. An empty
    // list leaves k at 0 and the noise passes with only the two band limits.
    for (const auto& b : bumps)
        if (k < 4) peaks[k++].set(Biquad::Type::Peak, kRate, b.freq, b.q, b.gainDb);
    OnePole smooth;
    smooth.setCutoff(kRate, driftHz);
    // The smoothed noise's spread, so `drift` is about one standard deviation.
    const double a = 1.0 - std::exp(-kTwoPi * driftHz / kRate);
    // White noise uniform in [-1, 1) has variance 1/3, and a one-pole smoother with coefficient a
    // scales it by a / (2 - a). This is the reciprocal of the resulting deviation, so multiplying
    // by it brings the slow wander back to unit size. With a = 0.0005 the deviation is about
    // 0.0091 and spread about 110. driftHz must be above zero even for a steady level, as a zero a
    // would make spread infinite.
    const double spread = 1.0 / std::sqrt(a / (2.0 - a) / 3.0);
    // Paul Kellet's economy pink filter.
    double b0 = 0, b1 = 0, b2 = 0;
    Sound s(seconds, 1);
    for (size_t i = 0; i < s.frames(); ++i) {
        const double w = noise.white();
        // The three states leak at different speeds while fed by the same white sample: b0 forgets
        // slowly and carries the lows, b2 forgets fast and reaches higher. Their sum approximates
        // the falling slope of pink noise. They have to persist between frames, hence their place
        // outside the loop.
        b0 = 0.99765 * b0 + w * 0.0990460;
        b1 = 0.96300 * b1 + w * 0.2965164;
        b2 = 0.57000 * b2 + w * 1.0526913;
        double x = (b0 + b1 + b2 + w * 0.1848) * 0.2;
        x = lp.process(hp.process(x));
        for (size_t j = 0; j < k; ++j) x = peaks[j].process(x);
        const double level =
            1.0 + drift * std::clamp(spread * smooth.process(wander.white()), -2.0, 2.0) * 0.5;
        // The wander is clamped to two deviations and then halved, so drift is the furthest the
        // level can move and one deviation moves it by half of that. A drift of 0.25 keeps the
        // level between 0.75 and 1.25.
        s.at(i) = float(x * level);
    }
    return s;
}

// Turns a note name into Hz through its MIDI number. The name must start with a capital A to G,
// because the letter indexes the semitone table unchecked, and the octave must be a single digit.
// A lower-case b in second place is a flat, distinct from the note B.
double note(const char* name) {
    // "C5", "F#4", "Bb6": letter, optional accidental, octave.
    static constexpr int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const int letter = name[0] - 'A';
    int semi = kSemis[letter];
    int k = 1;
    if (name[k] == '#') {
        ++semi;
        ++k;
    } else if (name[k] == 'b') {
        --semi;
        ++k;
    }
    const int octave = name[k] - '0';
    // Octave 4 starts at MIDI 60, hence the octave + 1. For "F#4", F gives 5, the sharp makes it
    // 6, and 12 * 5 + 6 = 66, about 370 Hz. For "A4" the sum is 69, exactly 440 Hz.
    return midiHz(12 * (octave + 1) + semi);
}

}  // namespace

// --- Interface ---

Sound arrowButton() {
    Sound s(0.32, 1);
    inst::blip(s, 0.0, 0.09, note("G5"), note("C6"), Wave::Triangle, 0.6);
    // This blip starts on C6, the pitch the first one ends on, so the pair is heard as one climb
    // from G5 to G6.
    inst::blip(s, 0.07, 0.16, note("C6"), note("G6"), Wave::Triangle, 0.55);
    inst::whoosh(s, 0.0, 0.25, 900, 3500, 1.4, 0.25, 11);
    return finish(s);
}

Sound bottomIconClick() {
    Sound s(0.15, 1);
    inst::bubble(s, 0.0, 520, 0.9, 0.09);
    inst::tick(s, 0.0, 2500, 0.012, 0.25, 12);
    return finish(s);
}

Sound cameraShutter() {
    Sound s(0.55, 1);
    // Front curtain, mirror slap, rear curtain, then the film winder's whirr.
    inst::tick(s, 0.0, 3800, 0.012, 1.0, 21);
    inst::tick(s, 0.01, 1500, 0.05, 0.7, 22);
    inst::blip(s, 0.01, 0.05, 420, 180, Wave::Sine, 0.35);
    inst::tick(s, 0.11, 2800, 0.018, 0.9, 23);
    inst::tick(s, 0.12, 1200, 0.04, 0.5, 24);
    Noise n(25);
    Biquad bp;
    // The band stays put, so the filter is set once here; the lambda below then runs it by
    // reference, one noise sample per frame.
    bp.set(Biquad::Type::BandPass, kRate, 2200, 3.0);
    Sound whirr = render(0.3, [&](double t) {
        const double buzz = 0.5 + 0.5 * std::sin(kTwoPi * 70.0 * t);
        return 0.45 * hann(t, 0.3) * buzz * bp.process(n.white()) * 2.0;
    });
    // The Hann window brings the whirr to zero at both ends, so it can be laid in at 0.2 s without
    // a click. It ends at 0.5 s, inside the 0.55 s buffer, after 21 pulses of its 70 Hz buzz.
    s.mix(whirr, 0.2);
    return finish(s);
}

Sound menuToggle() {
    Sound s(0.36, 1);
    inst::whoosh(s, 0.0, 0.2, 700, 2800, 1.2, 0.35, 31);
    inst::pluck(s, 0.03, note("E5"), 0.3, 0.6, 0.7, 32);
    inst::pluck(s, 0.11, note("A5"), 0.25, 0.6, 0.7, 33);
    return finish(s);
}

Sound menuItemClick() {
    Sound s(0.11, 1);
    inst::blip(s, 0.0, 0.07, 1900, 1500, Wave::Sine, 0.8, 0.001);
    inst::tick(s, 0.0, 4000, 0.008, 0.35, 41);
    return finish(s);
}

Sound sideIconClick() {
    Sound s(0.45, 1);
    inst::bell(s, 0.0, note("C6"), 0.12, 0.8);
    inst::bell(s, 0.05, note("G6"), 0.09, 0.45);
    inst::tick(s, 0.0, 3000, 0.01, 0.25, 51);
    return finish(s);
}

Sound shareClose() {
    Sound s(0.28, 1);
    inst::blip(s, 0.0, 0.1, note("G5"), note("E5"), Wave::Triangle, 0.6);
    inst::blip(s, 0.09, 0.17, note("D5"), note("G4"), Wave::Triangle, 0.6);
    return finish(s);
}

Sound swipe(bool left) {
    Sound s(0.32, 1);
    // The two directions sweep between the same frequencies in opposite order: left falls from
    // 3200 to 700, right rises from 700 to 3200.
    if (left) {
        inst::whoosh(s, 0.0, 0.3, 3200, 700, 1.6, 0.9, 61);
    } else {
        inst::whoosh(s, 0.0, 0.3, 700, 3200, 1.6, 0.9, 62);
    }
    return finish(s);
}

Sound titleSparkle() {
    Sound s(1.6, 1);
    const char* run[] = {"C6", "E6", "G6", "C7", "E7", "G7"};
    for (int i = 0; i < 6; ++i) inst::bell(s, 0.07 * i, note(run[i]), 0.25, 0.55);
    inst::bell(s, 0.45, note("C7"), 0.5, 0.4);
    inst::bell(s, 0.45, note("E6"), 0.5, 0.3);
    Noise n(71);
    for (int i = 0; i < 24; ++i) {
        // Bells sit on a 45 ms grid with up to 20 ms of jitter, so they stay in order while
        // sounding irregular. The last starts no later than 1.355 s, which leaves it room to ring
        // in the 1.6 s buffer, and the gain has by then fallen from 0.18 to 0.042.
        const double t = 0.3 + 0.045 * i + 0.02 * n.uniform();
        inst::bell(s, t, 2600 + 3000 * n.uniform(), 0.05, 0.18 * (1.0 - i / 30.0));
    }
    inst::whoosh(s, 0.0, 0.6, 2000, 9000, 0.9, 0.12, 72);
    return finish(s);
}

Sound carouselTurn() {
    Sound s(1.0, 1);
    inst::whoosh(s, 0.0, 0.7, 500, 2400, 1.0, 0.5, 81);
    const char* run[] = {"G5", "A5", "B5", "D6", "G6"};
    for (int i = 0; i < 5; ++i) inst::mallet(s, 0.1 + 0.1 * i, note(run[i]), 0.15, 0.4);
    return finish(s);
}

Sound makeupToolSelect() {
    Sound s(0.35, 1);
    inst::tick(s, 0.0, 3500, 0.01, 0.4, 91);
    inst::bell(s, 0.0, note("A6"), 0.08, 0.6);
    inst::bell(s, 0.04, note("E7"), 0.06, 0.35);
    return finish(s);
}

// --- Map station jingles ---

Sound stageJingle(int stage) {
    Sound s(1.3, 1);
    inst::SynthVoice brass;
    brass.wave = Wave::Saw;
    brass.attack = 0.02;
    brass.release = 0.12;
    brass.cutoff = 900;
    brass.cutoffEnd = 3200;
    brass.cutoffTime = 0.08;
    brass.detuneCents = 7;
    struct Step {
        double at, len;
        const char* n;
    };
    static const Step kStage1[] = {{0.0, 0.1, "G4"}, {0.12, 0.1, "C5"}, {0.24, 0.1, "E5"}, {0.36, 0.6, "G5"}};
    static const Step kStage2[] = {
        {0.0, 0.1, "A4"}, {0.12, 0.1, "D5"}, {0.24, 0.1, "F#5"}, {0.36, 0.1, "A5"}, {0.48, 0.5, "D6"}};
    static const Step kStage3[] = {{0.0, 0.16, "C5"}, {0.2, 0.16, "F5"}, {0.4, 0.6, "A5"}};
    // Any stage other than 1 or 2 takes the third tune. The pointer carries no length, so the
    // count below must be changed together with the number of entries in its table.
    const Step* steps = stage == 1 ? kStage1 : stage == 2 ? kStage2 : kStage3;
    const size_t count = stage == 1 ? 4 : stage == 2 ? 5 : 3;
    for (size_t i = 0; i < count; ++i)
        inst::synthNote(s, brass, steps[i].at, steps[i].len, note(steps[i].n), 0.3);
    // The last step is the held note. The factor 0.7491535384 is 2^(-5/12), a fourth down, and 0.5
    // is an octave down. In stage 1, G5 thus gets D5 and G4 beneath it, with the bell two octaves
    // above on G7.
    const Step& last = steps[count - 1];
    // The held note gets its chord under it and a glint on top.
    inst::synthNote(s, brass, last.at, last.len, note(steps[count - 1].n) * 0.7491535384, 0.18);
    inst::synthNote(s, brass, last.at, last.len, note(steps[count - 1].n) * 0.5, 0.18);
    inst::bell(s, last.at, note(steps[count - 1].n) * 4.0, 0.2, 0.25);
    // The third tune alone adds a harp-like run starting with its held note at 0.4 s. Each pluck
    // is a quarter of an octave, three semitones, above the one before, from F5 up to D7.
    if (stage == 3) {
        for (int i = 0; i < 8; ++i)
            inst::pluck(s, 0.4 + 0.03 * i, note("F5") * std::pow(2.0, i / 4.0), 0.6, 0.25, 0.8, 100 + i);
    }
    inst::kick(s, last.at, 0.35);
    // The reverb is applied once all layers are in, so they share one space, and before finish(),
    // which then trims, fades and levels the result including the reverb.
    inst::reverb(s, 0.25);
    return finish(s);
}

Sound spaJingle() {
    Sound s(1.1, 1);
    Noise n(111);
    // The bubbles climb from 400 to 1210, about 40 ms apart with up to 10 ms of jitter. The last
    // starts by 0.37 s, just before the bells at 0.42 s.
    for (int i = 0; i < 10; ++i) inst::bubble(s, 0.04 * i + 0.01 * n.uniform(), 400 + 90 * i, 0.5, 0.07);
    inst::bell(s, 0.42, note("E6"), 0.3, 0.5);
    inst::bell(s, 0.42, note("B6"), 0.25, 0.3);
    inst::reverb(s, 0.2);
    return finish(s);
}

Sound makeupJingle() {
    Sound s(1.1, 1);
    const char* run[] = {"E7", "C7", "A6", "E6", "A6", "C7", "E7", "A7"};
    for (int i = 0; i < 8; ++i) inst::bell(s, 0.055 * i, note(run[i]), 0.12, 0.45);
    inst::whoosh(s, 0.0, 0.5, 3000, 9000, 1.0, 0.15, 121);
    inst::bell(s, 0.45, note("A6"), 0.35, 0.35);
    inst::reverb(s, 0.25);
    return finish(s);
}

Sound dressJingle() {
    Sound s(1.2, 1);
    const char* strum[] = {"C4", "E4", "G4", "B4", "C5", "E5", "G5", "B5", "C6"};
    for (int i = 0; i < 9; ++i) inst::pluck(s, 0.035 * i, note(strum[i]), 0.9, 0.35, 0.65, 130 + i);
    inst::bell(s, 0.35, note("E6"), 0.3, 0.25);
    inst::reverb(s, 0.2);
    return finish(s);
}

Sound manJingle() {
    Sound s(0.9, 1);
    inst::SynthVoice horn;
    horn.wave = Wave::Square;
    horn.duty = 0.35;
    horn.attack = 0.015;
    horn.release = 0.08;
    horn.cutoff = 700;
    horn.cutoffEnd = 1600;
    horn.cutoffTime = 0.05;
    inst::synthNote(s, horn, 0.0, 0.11, note("C4"), 0.4);
    inst::synthNote(s, horn, 0.15, 0.11, note("G3"), 0.4);
    inst::synthNote(s, horn, 0.3, 0.09, note("C4"), 0.4);
    inst::synthNote(s, horn, 0.42, 0.3, note("E4"), 0.4);
    inst::synthNote(s, horn, 0.42, 0.3, note("G4"), 0.25);
    // Each of the two low sine blips slides down an octave, one under the opening note and one
    // under the final pair.
    inst::blip(s, 0.0, 0.2, 110, 55, Wave::Sine, 0.5);
    inst::blip(s, 0.42, 0.35, 130.8, 65.4, Wave::Sine, 0.5);
    inst::reverb(s, 0.15);
    return finish(s);
}

Sound returnJingle() {
    Sound s(0.7, 1);
    inst::mallet(s, 0.0, note("E6"), 0.15, 0.6);
    inst::mallet(s, 0.12, note("C6"), 0.15, 0.6);
    inst::mallet(s, 0.24, note("G5"), 0.25, 0.6);
    inst::reverb(s, 0.2);
    return finish(s);
}

Sound skyJingle() {
    Sound s(1.2, 1);
    inst::SynthVoice pad;
    pad.wave = Wave::Triangle;
    pad.attack = 0.15;
    pad.release = 0.4;
    pad.cutoff = 3000;
    pad.cutoffEnd = 3000;
    inst::synthNote(s, pad, 0.0, 0.5, note("D5"), 0.3);
    inst::synthNote(s, pad, 0.0, 0.5, note("A5"), 0.25);
    inst::synthNote(s, pad, 0.0, 0.5, note("F#5"), 0.2);
    inst::whoosh(s, 0.0, 0.9, 800, 4000, 0.8, 0.2, 141);
    // A factor of 2^(1/6) per bell is a whole tone, so the four bells rise from A6 to D#7.
    for (int i = 0; i < 4; ++i) inst::bell(s, 0.2 + 0.12 * i, note("A6") * std::pow(2.0, i / 6.0), 0.2, 0.3);
    inst::reverb(s, 0.3);
    return finish(s);
}

Sound cafeJingle() {
    Sound s(1.0, 1);
    // Two cups meeting, then a little tune.
    inst::bell(s, 0.0, 3150, 0.05, 0.7);
    inst::bell(s, 0.09, 3420, 0.05, 0.55);
    inst::mallet(s, 0.3, note("G5"), 0.12, 0.5);
    inst::mallet(s, 0.42, note("E5"), 0.12, 0.5);
    inst::mallet(s, 0.54, note("C6"), 0.3, 0.55);
    inst::reverb(s, 0.15);
    return finish(s);
}

// --- Spa tools picked up ---

Sound spongeSelect() {
    Sound squish = noiseBed(
        0.35, 201, Biquad::Type::BandPass, 3.0, [](double t) { return 350 + 2500 * t; },
        [](double t) { return 2.5 * hann(t, 0.3); });
    inst::bubble(squish, 0.12, 700, 0.4, 0.06);
    inst::bubble(squish, 0.2, 950, 0.35, 0.05);
    return finish(squish);
}

Sound scrubSelect() {
    // The 40 Hz term swings the gain between 0.4 and 1.6 times the envelope, which breaks the
    // noise into a gritty rasp.
    Sound s = noiseBed(
        0.3, 211, Biquad::Type::HighPass, 0.8, [](double) { return 2500.0; },
        [](double t) { return adEnv(t, 0.01, 0.05) * (1.0 + 0.6 * std::sin(kTwoPi * 40 * t)); });
    inst::tick(s, 0.0, 900, 0.03, 0.6, 212);
    return finish(s);
}

Sound tweezersSelect() {
    Sound s(0.25, 1);
    inst::bell(s, 0.0, 4200, 0.025, 0.7);
    inst::tick(s, 0.0, 6000, 0.006, 0.4, 221);
    inst::bell(s, 0.08, 4650, 0.025, 0.6);
    inst::tick(s, 0.08, 6000, 0.006, 0.35, 222);
    return finish(s);
}

Sound pimpleToolSelect() {
    // A little pop, then the steel tip's ting.
    Sound s(0.32, 1);
    inst::bubble(s, 0.0, 650, 0.8, 0.05);
    inst::tick(s, 0.0, 1400, 0.01, 0.3, 231);
    inst::bell(s, 0.05, 2600, 0.06, 0.55);
    inst::tick(s, 0.05, 5000, 0.006, 0.3, 232);
    return finish(s);
}

Sound steamMachineSelect() {
    Sound s(0.95, 1);
    inst::tick(s, 0.0, 1200, 0.03, 0.7, 241);
    inst::blip(s, 0.06, 0.09, 880, 880, Wave::Sine, 0.4);
    inst::blip(s, 0.18, 0.12, 1320, 1320, Wave::Sine, 0.4);
    // Attack, hold and release add up to exactly the 0.7 s rendered, so the hiss reaches zero as
    // its buffer ends. Placed at 0.22 s it finishes at 0.92 s, within the 0.95 s sound.
    Sound hiss = noiseBed(
        0.7, 242, Biquad::Type::HighPass, 0.7, [](double t) { return 1500 + 3000 * t; },
        [](double t) { return 0.5 * ahrEnv(t, 0.15, 0.2, 0.35); });
    s.mix(hiss, 0.22);
    return finish(s);
}

Sound cucumberPad() {
    Sound s(0.35, 1);
    inst::blip(s, 0.0, 0.14, 520, 160, Wave::Sine, 0.7, 0.002);
    Sound wet = noiseBed(
        0.2, 251, Biquad::Type::BandPass, 4.0, [](double t) { return 900 - 2500 * t; },
        [](double t) { return 1.5 * adEnv(t, 0.004, 0.04); });
    s.mix(wet, 0.0);
    inst::bubble(s, 0.1, 380, 0.3, 0.05);
    return finish(s);
}

Sound maskToolSelect() {
    Sound s = noiseBed(
        0.35, 261, Biquad::Type::BandPass, 2.5, [](double t) { return 600 + 1800 * t; },
        [](double t) { return 2.0 * hann(t, 0.25); });
    inst::bubble(s, 0.2, 300, 0.45, 0.07);
    return finish(s);
}

Sound powderSpongeSelect() {
    Sound s = noiseBed(
        0.3, 271, Biquad::Type::LowPass, 0.7, [](double t) { return 2200 - 3000 * t; },
        [](double t) { return adEnv(t, 0.015, 0.05); });
    inst::bubble(s, 0.0, 240, 0.25, 0.05);
    return finish(s);
}

Sound powderToolSelect() {
    Sound s(0.35, 1);
    inst::tick(s, 0.0, 1800, 0.02, 0.7, 281);
    Sound puff = noiseBed(
        0.25, 282, Biquad::Type::LowPass, 0.7, [](double) { return 1800.0; },
        [](double t) { return adEnv(t, 0.02, 0.05); });
    s.mix(puff, 0.05);
    return finish(s);
}

// --- Loops on the face ---

Sound foamLoop() {
    // Both modulations must complete whole cycles in the loop, or the overhang would be out of
    // step with the start it is folded into. At 2 Hz and 1.5 Hz, 2 s holds four and three cycles.
    const double loop = 2.0;
    // A soft lather with a slow squeeze, and a froth of tiny bubbles popping.
    Sound s = noiseBed(
        loop + kLoopFade, 301, Biquad::Type::BandPass, 1.2,
        [](double t) { return 900 + 300 * std::sin(kTwoPi * t * 2.0); },
        [](double t) { return 0.5 + 0.2 * std::sin(kTwoPi * t * 1.5); });
    Noise n(302);
    // Bubbles are scattered 20 to 70 ms apart and run through the overhang as well, so the froth
    // does not thin out at the join.
    for (double t = 0.0; t < loop + kLoopFade; t += 0.02 + 0.05 * n.uniform())
        inst::bubble(s, t, 1200 + 2600 * n.uniform(), 0.12 + 0.2 * n.uniform(), 0.02 + 0.03 * n.uniform());
    return finishLoop(s, loop);
}

Sound showerLoop() {
    const double loop = 2.0;
    const double length = loop + kLoopFade;
    // The spray: pink noise shaped into a broad hiss around 3 kHz over a soft
    // low body, its level wandering a little as the jet moves.
    Sound s = shapedNoise(length, 311, 250.0, 9000.0, {{3200.0, 0.7, 6.0}, {450.0, 1.0, 3.0}}, 4.0, 0.25);
    // Droplets: a steady patter of small bright plinks on the skin and the tub,
    // now and then a bigger drop lower down.
    Noise n(313);
    // Gaps of 4 to 22 ms average 13 ms, which makes roughly 170 drops over the 2.25 s rendered.
    for (double t = 0.0; t < length; t += 0.004 + 0.018 * n.uniform()) {
        // About 8 drops in 100 exceed 0.92 and become big ones. For the small ones, the product of
        // two random numbers favours low values, so most are faint and a few stand out.
        const double big = n.uniform();
        if (big > 0.92)
            inst::bubble(s, t, 700 + 600 * n.uniform(), 0.22 + 0.1 * n.uniform(), 0.03 + 0.02 * n.uniform());
        else
            inst::bubble(s, t, 1800 + 3200 * n.uniform(), 0.05 + 0.12 * n.uniform() * n.uniform(),
                         0.006 + 0.01 * n.uniform());
    }
    return finishLoop(s, loop);
}

Sound scrubLoop() {
    const double loop = 1.6;
    // Four strokes back and forth: the grit's band shifts with the direction.
    const auto stroke = [](double t) { return std::fabs(std::sin(kPi * t / 0.4)); };
    // Strokes last 0.4 s. Even ones arch from 3400 up to 3800 Hz; in odd ones the sine is
    // negative, so the band dips from 2600 to 2200 Hz. The jump between them falls where stroke()
    // is zero and the gain is at its lowest, 0.25. A back-and-forth pair takes 0.8 s, so the 1.6 s
    // loop ends in step with its start.
    Sound s = noiseBed(
        loop + kLoopFade, 321, Biquad::Type::BandPass, 1.5,
        [](double t) { return (int(t / 0.4) % 2 ? 2600.0 : 3400.0) + 400 * std::sin(kPi * t / 0.4); },
        [&](double t) { return 0.25 + 0.9 * stroke(t); });
    Noise n(322);
    // Scaling by stroke(t) makes the grains swell and vanish with each stroke, so none is heard at
    // the turns.
    for (double t = 0.0; t < loop + kLoopFade; t += 0.006 + 0.015 * n.uniform())
        inst::tick(s, t, 3000 + 3000 * n.uniform(), 0.004, 0.2 * stroke(t) * n.uniform(), n.next());
    return finishLoop(s, loop);
}

Sound tweezersLoop() {
    const double loop = 1.6;
    // One pinch per 0.4 s, as the tweezers close and open on the screen: a
    // metal tick as the tips meet and a tiny snap as the hair comes out.
    Sound s(loop + kLoopFade, 1);
    // The loop makes five pinches: four fill the 1.6 s, and the fifth, at 1.6 s, lies in the
    // overhang and lines up with the first when folded. Since k = 4 is even, it also has the first
    // one's bell pitch.
    for (int k = 0; k * 0.4 < loop + kLoopFade; ++k) {
        const double t = k * 0.4;
        inst::bell(s, t + 0.01, 4300 + 150 * (k % 2), 0.02, 0.6);
        inst::tick(s, t + 0.01, 6500, 0.006, 0.35, 331 + k);
        inst::tick(s, t + 0.21, 3800, 0.015, 0.45, 341 + k);
        inst::blip(s, t + 0.21, 0.03, 1800, 2600, Wave::Sine, 0.15, 0.001);
    }
    // A faint bed keeps the loop from dropping to silence between pinches.
    Sound bed = noiseBed(
        loop + kLoopFade, 351, Biquad::Type::HighPass, 0.7, [](double) { return 5000.0; },
        [](double) { return 0.015; });
    s.mix(bed, 0.0);
    return finishLoop(s, loop);
}

Sound steamLoop() {
    const double loop = 2.0;
    const double length = loop + kLoopFade;
    // The steamer's breath: a high, airy hiss peaking near 5 kHz that swells
    // twice per loop, over the boiler's low murmur.
    Sound s = shapedNoise(length, 361, 900.0, 12000.0, {{5000.0, 0.8, 6.0}, {2200.0, 1.2, 2.0}}, 2.0, 0.3);
    // The swell runs at 1 Hz between 0.5 and 1.0, so whole cycles fit the 2 s loop. It is applied
    // before the murmur and bubbles are mixed in, so those do not pulse with it.
    for (size_t i = 0; i < s.frames(); ++i)
        s.at(i) *= float(0.75 + 0.25 * std::sin(kTwoPi * double(i) / kRate));
    Sound murmur = shapedNoise(length, 362, 60.0, 400.0, {}, 1.5, 0.4);
    s.mix(murmur, 0.0, 0.5);
    // The water simmering inside, and condensed drops falling back now and then.
    Noise n(363);
    for (double t = 0.02; t < length; t += 0.05 + 0.12 * n.uniform())
        inst::bubble(s, t, 160 + 220 * n.uniform(), 0.06 + 0.06 * n.uniform(), 0.04 + 0.03 * n.uniform());
    for (double t = 0.3; t < length; t += 0.45 + 0.4 * n.uniform())
        inst::bubble(s, t, 1100 + 900 * n.uniform(), 0.12 + 0.08 * n.uniform(), 0.025);
    return finishLoop(s, loop);
}

Sound maskLoop() {
    const double loop = 2.0;
    // Three slow brush strokes of thick cream per loop, with a soft squelch now and then.
    const auto stroke = [loop](double t) {
        return 0.2 + 0.8 * std::pow(std::sin(kPi * t * 3.0 / loop), 2.0);
    };
    // The same stroke drives gain and tone: at its low of 0.2 the band sits at 800 Hz, and at full
    // pressure it opens to 1200 Hz. The squared sine repeats every 2/3 s, three times per loop, so
    // the join keeps its rhythm.
    Sound s = noiseBed(
        loop + kLoopFade, 371, Biquad::Type::BandPass, 1.3, [&](double t) { return 700 + 500 * stroke(t); },
        stroke);
    Noise n(372);
    for (double t = 0.1; t < loop + kLoopFade; t += 0.15 + 0.25 * n.uniform())
        inst::bubble(s, t, 180 + 160 * n.uniform(), 0.25, 0.08);
    return finishLoop(s, loop);
}

Sound oilLoop() {
    const double loop = 2.0;
    const auto stroke = [loop](double t) {
        return 0.3 + 0.7 * std::pow(std::sin(kPi * t * 2.0 / loop), 2.0);
    };
    // Here two one-second strokes fill the loop, and the low-pass moves between 710 and 1200 Hz
    // along with the gain.
    Sound s = noiseBed(
        loop + kLoopFade, 381, Biquad::Type::LowPass, 0.9, [&](double t) { return 500 + 700 * stroke(t); },
        stroke);
    Noise n(382);
    for (double t = 0.05; t < loop + kLoopFade; t += 0.3 + 0.3 * n.uniform())
        inst::bubble(s, t, 260 + 200 * n.uniform(), 0.15, 0.06);
    return finishLoop(s, loop);
}

Sound powderLoop(int variant) {
    // The loop length and the pat interval must change together: 1.6 / 0.4 and 1.4 / 0.35 both
    // give four whole pats. A fifth starts exactly at the loop's end and is folded onto the first.
    // Variants other than 3 share one rhythm and differ only in the seed of the dust.
    const double loop = variant == 3 ? 1.6 : 1.4;
    const double every = variant == 3 ? 0.4 : 0.35;
    // Soft pats of the puff, each a breath of low noise, and a faint shimmer of dust.
    Sound s(loop + kLoopFade, 1);
    for (int k = 0; k * every < loop + kLoopFade; ++k) {
        Sound pat = noiseBed(
            0.3, 391 + k, Biquad::Type::LowPass, 0.7, [](double t) { return 1600 - 2500 * t; },
            [](double t) { return adEnv(t, 0.02, 0.06); });
        s.mix(pat, k * every);
    }
    Sound dust = noiseBed(
        loop + kLoopFade, 399 + variant, Biquad::Type::HighPass, 0.7, [](double) { return 7000.0; },
        [](double) { return 0.05; });
    s.mix(dust, 0.0);
    return finishLoop(s, loop);
}

// --- Show stages ---

Sound stageFlourish(int stage) {
    Sound s(2.0, 1);
    // The stage number is part of the seed, so each stage gets its own applause.
    Noise n(400 + uint64_t(stage));
    // The audience: many claps whose density swells and fades.
    for (double t = 0.05; t < 1.8; t += 0.008 + 0.03 * n.uniform()) {
        // Candidates come every 8 to 38 ms, and swell is the chance that one is kept. It peaks at
        // 0.9 s, where nearly all pass; at 0.15 s it is 0.26, about one in four. A rejected
        // candidate still moves time forward, so the claps thin out instead of bunching up.
        const double swell = std::sin(kPi * std::min(1.0, t / 1.8));
        if (n.uniform() < swell) inst::clap(s, t, 0.25 + 0.2 * n.uniform(), n.next());
    }
    inst::SynthVoice brass;
    brass.wave = Wave::Saw;
    brass.attack = 0.02;
    brass.release = 0.3;
    brass.cutoff = 1200;
    brass.cutoffEnd = 3500;
    brass.cutoffTime = 0.1;
    brass.detuneCents = 6;
    if (stage == 1) {
        inst::synthNote(s, brass, 0.0, 0.12, note("G4"), 0.3);
        inst::synthNote(s, brass, 0.15, 0.7, note("C5"), 0.3);
        inst::synthNote(s, brass, 0.15, 0.7, note("E5"), 0.25);
        inst::synthNote(s, brass, 0.15, 0.7, note("G5"), 0.25);
    } else if (stage == 2) {
        // Cheers: two whistles gliding up over the applause.
        inst::blip(s, 0.1, 0.35, 1800, 2900, Wave::Sine, 0.25, 0.03);
        inst::blip(s, 0.6, 0.3, 2000, 3100, Wave::Sine, 0.2, 0.03);
        inst::synthNote(s, brass, 0.0, 0.1, note("D5"), 0.25);
        inst::synthNote(s, brass, 0.12, 0.1, note("F#5"), 0.25);
        inst::synthNote(s, brass, 0.24, 0.6, note("A5"), 0.3);
        inst::synthNote(s, brass, 0.24, 0.6, note("D5"), 0.25);
    } else {
        // Reached for any stage other than 1 or 2: twelve plucks rise in three-semitone steps from
        // F4 to D7. The last starts at 0.33 s, and the bell chord follows at 0.38 s.
        for (int i = 0; i < 12; ++i)
            inst::pluck(s, 0.03 * i, note("F4") * std::pow(2.0, i / 4.0), 1.2, 0.3, 0.75, 420 + i);
        inst::bell(s, 0.38, note("F6"), 0.5, 0.3);
        inst::bell(s, 0.38, note("A6"), 0.5, 0.25);
        inst::bell(s, 0.38, note("C7"), 0.5, 0.2);
    }
    inst::reverb(s, 0.2);
    return finish(s);
}

// The seed picks the first note and the index then wraps, so each of the five notes sounds once:
// seed 7 starts at 3136 and runs 4186, 5274, 2093, 2637. Jitter of up to 20 ms is less than the 60
// ms spacing and cannot reorder them. Unlike the other effects, the sound is returned without
// finish(), so it is neither trimmed nor levelled here.
Sound praiseTwinkle(uint64_t seed) {
    Sound s(0.9, 1);
    Noise n(seed);
    static const double kNotes[] = {2093.0, 2637.0, 3136.0, 4186.0, 5274.0};
    for (int i = 0; i < 5; ++i)
        inst::bell(s, 0.06 * i + 0.02 * n.uniform(), kNotes[(i + seed) % 5], 0.12, 0.3);
    return s;
}

}  // namespace assetgen::sfx
