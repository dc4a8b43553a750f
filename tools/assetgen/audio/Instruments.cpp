// SPDX-License-Identifier: MIT
#include "tools/assetgen/audio/Instruments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "tools/assetgen/audio/Dsp.h"

namespace assetgen::inst {

using namespace dsp;

namespace {

// Synthesizes short sounds sample by sample and adds them to a caller's buffer. Most gestures
// follow one path: a Writer turns the start time and pan into a frame offset and channel gains,
// the loop length is the smaller of the sound's own length and the room left, and each frame's
// oscillator or noise value times an envelope goes through Writer::put. Sounds therefore overlap
// by addition, and nothing here limits the sum. Noise comes from a generator seeded by the caller,
// so a seed fixes the result. The reverb differs: it reworks a whole buffer in place, so it
// belongs after the gestures it should cover.
constexpr double kRate = Sound::kRate;

/// Adds `value` at frame `i`, spread over the channels by `pan`.
class Writer {
public:
    // Constant-power panning: the angle runs from 0 (left) to a quarter turn (right), and the
    // squares of the two gains always sum to 2. The factor sqrt(2) makes both gains 1 at the
    // centre, so a centred sound is as loud per channel as on a mono buffer; hard right gives 0
    // and about 1.41.
    Writer(Sound& out, double start, double pan) : m_out(out), m_first(long(std::lround(start * kRate))) {
        const double a = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
        m_left = std::cos(a) * std::sqrt(2.0);
        m_right = std::sin(a) * std::sqrt(2.0);
    }
    /// Frames from the start to the end of the buffer.
    size_t room() const {
        // Zero when the start lies at or past the end, so the callers' loops don't run. A negative
        // start gives more frames than the buffer holds; put() drops those before frame 0.
        const long n = long(m_out.frames()) - m_first;
        return n > 0 ? size_t(n) : 0;
    }
    // Adds to what is there instead of replacing it. On a mono buffer the pan gains are not
    // applied.
    void put(size_t i, double v) {
        const long j = m_first + long(i);
        if (j < 0 || size_t(j) >= m_out.frames()) return;
        if (m_out.channels() == 1) {
            m_out.at(size_t(j)) += float(v);
        } else {
            m_out.at(size_t(j), 0) += float(v * m_left);
            m_out.at(size_t(j), 1) += float(v * m_right);
        }
    }

private:
    Sound& m_out;
    long m_first;
    double m_left = 1.0, m_right = 1.0;
};

// Rounds down, and turns a negative time into no frames.
size_t framesOf(double seconds) {
    return size_t(std::max(0.0, seconds) * kRate);
}

// `phase` counts cycles, not radians, and `dt` is the phase step per frame (f / kRate), which the
// square and saw shapes need as well. `duty` matters to Square alone.
double shape(Wave wave, double phase, double dt, double duty = 0.5) {
    switch (wave) {
        case Wave::Sine:
            return sine(phase);
        case Wave::Triangle:
            return triangle(phase);
        case Wave::Square:
            return softSquare(phase, dt, duty);
        case Wave::Saw:
            return softSaw(phase, dt);
    }
    return 0.0;
}

}  // namespace

// Each row of the table holds a partial's frequency ratio, its level and its share of `ring`. With
// a ring of 1 s the partial at 5.4 times the pitch has a time constant of 0.22 s.
void bell(Sound& out, double start, double freq, double ring, double amp, double pan) {
    // Partials of a small bell; the higher ones die first.
    static constexpr std::array<std::array<double, 3>, 5> kPartials{
        {{1.0, 1.0, 1.0}, {2.0, 0.5, 0.6}, {2.76, 0.35, 0.4}, {5.4, 0.18, 0.22}, {8.93, 0.08, 0.12}}};
    Writer w(out, start, pan);
    // The fundamental has the longest time constant, `ring`, so after four of them it is down to
    // e^-4, about 2 %, and can be cut.
    const size_t n = std::min(w.room(), framesOf(ring * 4.0));
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        double v = 0.0;
        for (const auto& p : kPartials) {
            const double f = freq * p[0];
            // Leaves out partials close to or above half the sample rate, which would fold back as
            // false lower tones.
            if (f > kRate * 0.45) continue;
            v += p[1] * std::sin(kTwoPi * f * t) * std::exp(-t / (ring * p[2]));
        }
        // The 2 ms ramp starts the sound from zero, and 0.5 brings down the sum of the five
        // partials.
        w.put(i, amp * v * std::min(1.0, t / 0.002) * 0.5);
    }
}

// Three sines at 1, 4 and 10 times the pitch. The second fades in 0.12 of `ring`, the third with a
// fixed 10 ms constant, so the knock at the start stays equally short however long the note rings.
// Five time constants leave under 1 % at the cut.
void mallet(Sound& out, double start, double freq, double ring, double amp, double pan) {
    Writer w(out, start, pan);
    const size_t n = std::min(w.room(), framesOf(ring * 5.0));
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const double v = std::sin(kTwoPi * freq * t) * std::exp(-t / ring) +
                         0.35 * std::sin(kTwoPi * freq * 4.0 * t) * std::exp(-t / (ring * 0.12)) +
                         0.15 * std::sin(kTwoPi * freq * 10.0 * t) * std::exp(-t / 0.01);
        w.put(i, amp * v * std::min(1.0, t / 0.0015));
    }
}

void pluck(Sound& out, double start, double freq, double length, double amp, double brightness, uint64_t seed,
           double pan) {
    Writer w(out, start, pan);
    const double period = kRate / freq;
    const size_t delay = std::max<size_t>(2, size_t(period));
    const double frac = period - double(delay);
    std::vector<double> line(delay + 2);
    Noise noise(seed);
    OnePole excite;
    // Brightness opens the filter on the starting noise: 0 gives a cutoff of 800 Hz, 1 gives 9800
    // Hz.
    excite.setCutoff(kRate, 800.0 + 9000.0 * brightness);
    // The line must be full of noise before the loop starts, as nothing else puts energy into the
    // string.
    for (auto& s : line) s = excite.process(noise.white());
    const size_t n = std::min(w.room(), framesOf(length));
    const size_t fade = framesOf(0.03);
    double prev = 0.0;
    size_t pos = 0;
    const double damp = 0.4 + 0.1 * brightness;
    for (size_t i = 0; i < n; ++i) {
        const size_t next = (pos + 1) % line.size();
        // Averaging two neighbours is the string's loss; `frac` tunes between samples.
        const double cur = line[pos] * (1.0 - frac) + line[next] * frac;
        const double y = damp * cur + (1.0 - damp) * prev;
        prev = cur;
        // The weights in `y` add up to 1, so this factor makes the feedback lose a little on each
        // pass even at the lowest frequencies.
        line[pos] = y * 0.996;
        pos = next;
        double g = amp;
        // Fades linearly over the last 30 ms. As `n` already respects the room left, a note cut by
        // the buffer's end fades too. A note shorter than the fade starts below full level, at n /
        // fade.
        if (i + fade > n) g *= double(n - i) / double(fade);
        w.put(i, g * y);
    }
}

// The glide is even in pitch, not in Hz: from 400 to 1600 Hz it passes 800 Hz halfway. The ratio
// f1 / f0 needs both frequencies above zero, and `length` must be above zero as well.
void blip(Sound& out, double start, double length, double f0, double f1, Wave wave, double amp, double attack,
          double pan) {
    Writer w(out, start, pan);
    const size_t n = std::min(w.room(), framesOf(length));
    double phase = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const double f = f0 * std::pow(f1 / f0, t / length);
        const double dt = f / kRate;
        // Summing the steps keeps the wave continuous while the frequency moves; sin(f * t) with a
        // changing f would sweep at the wrong rate.
        phase += dt;
        // Decays to about 2 % at the end, then a short linear tail to zero.
        double env = adEnv(t, attack, length / 4.0);
        env *= std::min(1.0, (length - t) / 0.004);
        w.put(i, amp * env * shape(wave, phase, dt));
    }
}

void bubble(Sound& out, double start, double freq, double amp, double length, double pan) {
    Writer w(out, start, pan);
    const size_t n = std::min(w.room(), framesOf(length));
    double phase = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        // Rises in a straight line to 3.5 times the starting pitch: 400 Hz ends near 1400 Hz.
        const double f = freq * (1.0 + 2.5 * t / length);
        phase += f / kRate;
        const double env = adEnv(t, 0.002, length / 3.5) * std::min(1.0, (length - t) / 0.003);
        w.put(i, amp * env * std::sin(kTwoPi * phase));
    }
}

// `f0` and `f1` must be above zero, since the sweep uses their ratio.
void whoosh(Sound& out, double start, double length, double f0, double f1, double q, double amp,
            uint64_t seed, double pan) {
    Writer w(out, start, pan);
    const size_t n = std::min(w.room(), framesOf(length));
    Noise noise(seed);
    Biquad bp;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        // The band moves in steps of 16 frames, which saves computing coefficients for each
        // sample. Frame 0 is among them, so the filter is set before its first input.
        if (i % 16 == 0) bp.set(Biquad::Type::BandPass, kRate, f0 * std::pow(f1 / f0, t / length), q);
        // The window peaks early, like air pushed past the ear.
        const double x = t / length;
        // Zero at both ends, so no extra fade is needed. The peak is where x^0.7 is 0.5, at about
        // 37 % of the length.
        const double env = std::sin(kPi * std::pow(x, 0.7));
        w.put(i, amp * env * bp.process(noise.white()) * 2.0);
    }
}

// Noise through a fixed band around `freq`. The decay constant is a quarter of `length`, and the
// last 2 ms run linearly to zero so the cut makes no click of its own.
void tick(Sound& out, double start, double freq, double length, double amp, uint64_t seed, double pan) {
    Writer w(out, start, pan);
    const size_t n = std::min(w.room(), framesOf(length));
    Noise noise(seed);
    Biquad bp;
    bp.set(Biquad::Type::BandPass, kRate, freq, 2.5);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const double env = adEnv(t, 0.0005, length / 4.0) * std::min(1.0, (length - t) / 0.002);
        w.put(i, amp * env * bp.process(noise.white()) * 3.0);
    }
}

void clap(Sound& out, double start, double amp, uint64_t seed, double pan) {
    Writer w(out, start, pan);
    Noise noise(seed);
    Biquad bp;
    // The band's centre is the first value drawn from the seeded noise, so the seed changes the
    // colour of the clap too. Drawing anything before it would change the sound of existing seeds.
    bp.set(Biquad::Type::BandPass, kRate, 1100.0 + 500.0 * noise.uniform(), 1.2);
    const size_t n = std::min(w.room(), framesOf(0.12));
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        // Three quick slaps 8 ms apart, then the room.
        double env = 0.0;
        // The slaps start at 0, 8 and 16 ms, and the longer tail below follows at 24 ms, so the
        // spacing stays even.
        for (int k = 0; k < 3; ++k) env += adEnv(t - k * 0.008, 0.0008, 0.004);
        env += 0.5 * adEnv(t - 0.024, 0.001, 0.03);
        env *= std::min(1.0, (0.12 - t) / 0.005);
        w.put(i, amp * env * bp.process(noise.white()) * 2.5);
    }
}

void kick(Sound& out, double start, double amp) {
    Writer w(out, start, 0.0);
    const size_t n = std::min(w.room(), framesOf(0.35));
    double phase = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        // The pitch drops from 158 Hz towards 48 Hz; after 35 ms it is near 88 Hz.
        const double f = 48.0 + 110.0 * std::exp(-t / 0.035);
        phase += f / kRate;
        const double env = adEnv(t, 0.001, 0.12) * std::min(1.0, (0.35 - t) / 0.01);
        // The second term is no tone but a pulse that dies in a few milliseconds, giving the
        // beater's knock.
        w.put(i, amp * env * (std::sin(kTwoPi * phase) + 0.3 * std::exp(-t / 0.004)));
    }
}

// A 190 Hz tone that fades with a 30 ms constant under high-passed noise that fades with 60 ms, so
// the rattle outlasts the drum's body.
void snare(Sound& out, double start, double amp, uint64_t seed) {
    Writer w(out, start, 0.0);
    const size_t n = std::min(w.room(), framesOf(0.22));
    Noise noise(seed);
    Biquad hp;
    hp.set(Biquad::Type::HighPass, kRate, 1500.0, 0.7);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const double body = std::sin(kTwoPi * 190.0 * t) * std::exp(-t / 0.03);
        const double rattle = hp.process(noise.white()) * std::exp(-t / 0.06);
        const double env = std::min(1.0, t / 0.001) * std::min(1.0, (0.22 - t) / 0.01);
        w.put(i, amp * env * (0.6 * body + 0.8 * rattle));
    }
}

// `length` sets the character: the decay constant is a third of it, so a short one sounds closed
// and a long one open.
void hat(Sound& out, double start, double length, double amp, uint64_t seed, double pan) {
    Writer w(out, start, pan);
    const size_t n = std::min(w.room(), framesOf(length));
    Noise noise(seed);
    Biquad hp;
    hp.set(Biquad::Type::HighPass, kRate, 7000.0, 0.8);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const double env = adEnv(t, 0.0005, length / 3.0) * std::min(1.0, (length - t) / 0.003);
        w.put(i, amp * env * hp.process(noise.white()));
    }
}

void shaker(Sound& out, double start, double amp, uint64_t seed, double pan) {
    Writer w(out, start, pan);
    const double length = 0.09;
    const size_t n = std::min(w.room(), framesOf(length));
    Noise noise(seed);
    Biquad bp;
    bp.set(Biquad::Type::BandPass, kRate, 6000.0, 1.0);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        // The three times, 20, 10 and 60 ms, add up to `length`; change them together.
        const double env = ahrEnv(t, 0.02, 0.01, length - 0.03);
        w.put(i, amp * env * bp.process(noise.white()));
    }
}

// `length` is the time the note is held; the release comes on top, so the sound takes length +
// release seconds.
void synthNote(Sound& out, const SynthVoice& v, double start, double length, double freq, double amp,
               double pan) {
    Writer w(out, start, pan);
    const size_t n = std::min(w.room(), framesOf(length + v.release));
    Biquad lp1, lp2;
    // The second oscillator starts a quarter cycle ahead, so the two don't begin as one doubled
    // wave.
    double p1 = 0.0, p2 = 0.25;
    // 1200 cents make an octave, so 1200 would double the frequency and 0 gives a factor of 1.
    const double detune = std::pow(2.0, v.detuneCents / 1200.0);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        // The cutoff is updated every 32 frames and moves by ratio: from 4000 to 1000 Hz it is
        // 2000 Hz halfway through `cutoffTime`, then it holds at `cutoffEnd`. Both filters get the
        // same cutoff; in series they give twice the slope of one.
        if (i % 32 == 0) {
            const double k = std::min(1.0, t / v.cutoffTime);
            const double cut = v.cutoff * std::pow(v.cutoffEnd / v.cutoff, k);
            lp1.set(Biquad::Type::LowPass, kRate, cut, 0.707);
            lp2.set(Biquad::Type::LowPass, kRate, cut, 0.707);
        }
        double f = freq;
        if (v.vibratoDepth > 0 && t > v.vibratoDelay) {
            // The vibrato grows over 0.2 s once the delay has passed, so the pitch doesn't jump
            // when it sets in. Depth is in semitones, hence the division by 12.
            const double depth = v.vibratoDepth * std::min(1.0, (t - v.vibratoDelay) / 0.2);
            f *= std::pow(2.0, depth * std::sin(kTwoPi * v.vibratoRate * t) / 12.0);
        }
        const double dt1 = f / kRate, dt2 = f * detune / kRate;
        p1 += dt1;
        p2 += dt2;
        double x = shape(v.wave, p1, dt1, v.duty);
        if (v.detuneCents != 0.0) x = 0.5 * (x + shape(v.wave, p2, dt2, v.duty));
        double env;
        // Rises to 1, runs in a straight line to `decayTo` at `length`, then releases from that
        // level to zero. With attack 0.1, length 1.1 and decayTo 0.5, the level at 0.6 s is 0.75.
        // An attack of 0 skips this branch and so its division.
        if (t < v.attack) {
            env = t / v.attack;
        } else if (t < length) {
            env = 1.0 + (v.decayTo - 1.0) * (t - v.attack) / std::max(1e-6, length - v.attack);
        } else {
            env = v.decayTo * std::max(0.0, 1.0 - (t - length) / v.release);
        }
        w.put(i, amp * env * lp2.process(lp1.process(x)));
    }
}

// Works on each channel by itself, in place and without lengthening the buffer: a tail that would
// run past the last frame is lost, so leave silence at the end for it. `roomSize` is the combs'
// feedback and must stay below 1 for the tail to die away.
void reverb(Sound& sound, double wet, double roomSize, double damping) {
    // Schroeder-style: four damped combs in parallel, two all-passes in series,
    // with slightly different delays per channel for width.
    static constexpr std::array<double, 4> kCombs{0.0297, 0.0371, 0.0411, 0.0437};
    static constexpr std::array<double, 2> kAllPasses{0.005, 0.0017};
    const size_t n = sound.frames();
    for (int c = 0; c < sound.channels(); ++c) {
        // Makes the second channel's delays 2.3 % longer than the first's.
        const double spread = 1.0 + 0.023 * c;
        std::vector<double> acc(n, 0.0);
        for (double d : kCombs) {
            std::vector<double> line(std::max<size_t>(1, size_t(d * spread * kRate)), 0.0);
            size_t pos = 0;
            double low = 0.0;
            for (size_t i = 0; i < n; ++i) {
                const double y = line[pos];
                // A one-pole low-pass inside the feedback: the higher `damping` is, the faster the
                // treble fades from one echo to the next.
                low = y * (1.0 - damping) + low * damping;
                // The combs all read the dry sound, which is why the mix goes to `acc` and the
                // buffer is not written until the end.
                line[pos] = sound.at(i, c) + low * roomSize;
                pos = (pos + 1) % line.size();
                acc[i] += y * 0.25;
            }
        }
        for (double d : kAllPasses) {
            std::vector<double> line(std::max<size_t>(1, size_t(d * spread * kRate)), 0.0);
            size_t pos = 0;
            for (size_t i = 0; i < n; ++i) {
                const double buf = line[pos];
                const double y = -acc[i] + buf;
                line[pos] = acc[i] + buf * 0.5;
                pos = (pos + 1) % line.size();
                acc[i] = y;
            }
        }
        // The dry part gives way by half as much as the wet part comes in: wet 0.4 keeps 0.8 of
        // the dry sound, and wet 0 leaves it unchanged.
        for (size_t i = 0; i < n; ++i)
            sound.at(i, c) = float(sound.at(i, c) * (1.0 - wet * 0.5) + acc[i] * wet);
    }
}

}  // namespace assetgen::inst
