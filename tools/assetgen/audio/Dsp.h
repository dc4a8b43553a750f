// SPDX-License-Identifier: MIT
// Small signal-processing pieces the sound recipes are built from: a seeded
// noise source, filters, envelopes and oscillator shapes. Everything is a
// plain function of its inputs and its own state, so a recipe renders the
// same samples on every run.
#pragma once

#include <cmath>
#include <cstdint>

namespace assetgen::dsp {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

/// Deterministic white noise in [-1, 1) and uniform numbers (xorshift64*).
class Noise {
public:
    explicit Noise(uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {
        if (m_state == 0) m_state = 1;
    }
    uint64_t next() {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return m_state * 0x2545F4914F6CDD1Dull;
    }
    /// Uniform in [0, 1).
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    double white() { return 2.0 * uniform() - 1.0; }

private:
    uint64_t m_state;
};

/// Biquad filter (RBJ cookbook). Coefficients may be changed per sample for sweeps.
class Biquad {
public:
    enum class Type { LowPass, HighPass, BandPass, Peak };

    void set(Type type, double rate, double freq, double q, double gainDb = 0.0) {
        freq = std::fmin(std::fmax(freq, 10.0), rate * 0.45);
        const double w = kTwoPi * freq / rate;
        const double cw = std::cos(w), sw = std::sin(w);
        const double alpha = sw / (2.0 * q);
        double b0 = 0, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
        switch (type) {
            case Type::LowPass:
                b0 = (1 - cw) / 2;
                b1 = 1 - cw;
                b2 = (1 - cw) / 2;
                a0 = 1 + alpha;
                a1 = -2 * cw;
                a2 = 1 - alpha;
                break;
            case Type::HighPass:
                b0 = (1 + cw) / 2;
                b1 = -(1 + cw);
                b2 = (1 + cw) / 2;
                a0 = 1 + alpha;
                a1 = -2 * cw;
                a2 = 1 - alpha;
                break;
            case Type::BandPass:  // constant 0 dB peak gain
                b0 = alpha;
                b1 = 0;
                b2 = -alpha;
                a0 = 1 + alpha;
                a1 = -2 * cw;
                a2 = 1 - alpha;
                break;
            case Type::Peak: {
                const double a = std::pow(10.0, gainDb / 40.0);
                b0 = 1 + alpha * a;
                b1 = -2 * cw;
                b2 = 1 - alpha * a;
                a0 = 1 + alpha / a;
                a1 = -2 * cw;
                a2 = 1 - alpha / a;
                break;
            }
        }
        m_b0 = b0 / a0;
        m_b1 = b1 / a0;
        m_b2 = b2 / a0;
        m_a1 = a1 / a0;
        m_a2 = a2 / a0;
    }
    double process(double x) {
        const double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
        m_x2 = m_x1;
        m_x1 = x;
        m_y2 = m_y1;
        m_y1 = y;
        return y;
    }

private:
    double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

/// One-pole low-pass smoother.
class OnePole {
public:
    void setCutoff(double rate, double freq) { m_a = 1.0 - std::exp(-kTwoPi * freq / rate); }
    double process(double x) { return m_y += m_a * (x - m_y); }

private:
    double m_a = 1.0;
    double m_y = 0.0;
};

/// Attack-decay envelope: linear rise over `attack`, exponential fall with time constant `decay`.
inline double adEnv(double t, double attack, double decay) {
    if (t < 0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

/// Attack-hold-release envelope with linear ramps; zero outside [0, attack + hold + release].
inline double ahrEnv(double t, double attack, double hold, double release) {
    if (t < 0) return 0.0;
    if (t < attack) return t / attack;
    t -= attack;
    if (t < hold) return 1.0;
    t -= hold;
    if (t < release) return 1.0 - t / release;
    return 0.0;
}

/// Smooth raised-cosine window over [0, length].
inline double hann(double t, double length) {
    if (t < 0 || t > length) return 0.0;
    return 0.5 - 0.5 * std::cos(kTwoPi * t / length);
}

// Oscillator shapes of a phase in cycles (any real number).
inline double sine(double phase) {
    return std::sin(kTwoPi * phase);
}
inline double triangle(double phase) {
    const double p = phase - std::floor(phase);
    return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
}
inline double square(double phase, double duty = 0.5) {
    const double p = phase - std::floor(phase);
    return p < duty ? 1.0 : -1.0;
}
inline double saw(double phase) {
    const double p = phase - std::floor(phase);
    return 2.0 * p - 1.0;
}

/// Band-limiting correction for a step at phase 0 (PolyBLEP); `dt` is the phase step per sample.
inline double polyBlep(double p, double dt) {
    if (p < dt) {
        p /= dt;
        return p + p - p * p - 1.0;
    }
    if (p > 1.0 - dt) {
        p = (p - 1.0) / dt;
        return p * p + p + p + 1.0;
    }
    return 0.0;
}
/// Saw and pulse with softened edges, for the brighter instruments of the musics.
inline double softSaw(double phase, double dt) {
    const double p = phase - std::floor(phase);
    return 2.0 * p - 1.0 - polyBlep(p, dt);
}
inline double softSquare(double phase, double dt, double duty = 0.5) {
    const double p = phase - std::floor(phase);
    double q = p + (1.0 - duty);
    q -= std::floor(q);
    return (p < duty ? 1.0 : -1.0) + polyBlep(p, dt) - polyBlep(q, dt);
}

/// Frequency of a MIDI note number.
inline double midiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

/// Soft saturation that keeps small signals linear.
inline double softClip(double x) {
    return std::tanh(x);
}

}  // namespace assetgen::dsp
