#include "tools/assetgen/audio/Sound.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/audio/Dsp.h"

namespace assetgen {

Sound::Sound(double seconds, int channels)
    : m_channels(channels),
      m_samples(size_t(std::lround(std::max(0.0, seconds) * kRate)) * size_t(channels), 0.0f) {}

void Sound::add(size_t i, double value) {
    if (i >= frames()) return;
    for (int c = 0; c < m_channels; ++c) at(i, c) += float(value);
}

void Sound::mix(const Sound& other, double startSeconds, double gain) {
    const long start = std::lround(startSeconds * kRate);
    for (size_t i = 0; i < other.frames(); ++i) {
        const long j = start + long(i);
        if (j < 0) continue;
        if (size_t(j) >= frames()) break;
        for (int c = 0; c < m_channels; ++c) {
            const int src = other.channels() == 1 ? 0 : std::min(c, other.channels() - 1);
            at(size_t(j), c) += float(gain * other.at(i, src));
        }
    }
}

double Sound::peak() const {
    double p = 0.0;
    for (float s : m_samples) p = std::max(p, double(std::fabs(s)));
    return p;
}

double Sound::rms() const {
    if (m_samples.empty()) return 0.0;
    double sum = 0.0;
    for (float s : m_samples) sum += double(s) * s;
    return std::sqrt(sum / double(m_samples.size()));
}

void Sound::normalize(double target) {
    const double p = peak();
    if (p <= 1e-9) return;
    const double g = target / p;
    for (float& s : m_samples) s = float(s * g);
}

void Sound::fadeEdges(double inSeconds, double outSeconds) {
    const size_t n = frames();
    const size_t fin = std::min(n, size_t(inSeconds * kRate));
    const size_t fout = std::min(n, size_t(outSeconds * kRate));
    for (size_t i = 0; i < fin; ++i)
        for (int c = 0; c < m_channels; ++c) at(i, c) *= float(double(i) / double(fin));
    for (size_t i = 0; i < fout; ++i)
        for (int c = 0; c < m_channels; ++c) at(n - 1 - i, c) *= float(double(i) / double(fout));
}

void Sound::foldIntoLoop(double loopSeconds, double crossfadeSeconds) {
    const size_t loop = size_t(std::lround(loopSeconds * kRate));
    const size_t fade = size_t(std::lround(crossfadeSeconds * kRate));
    if (loop == 0 || frames() < loop) return;
    const size_t tail = std::min(fade, frames() - loop);
    // Equal-power cross-fade: the head fades in while the overhang fades out,
    // so frame 0 continues exactly where frame loop-1 left off.
    for (size_t i = 0; i < tail; ++i) {
        const double w = double(i) / double(tail);
        const double gIn = std::sin(w * dsp::kPi / 2), gOut = std::cos(w * dsp::kPi / 2);
        for (int c = 0; c < m_channels; ++c) at(i, c) = float(at(i, c) * gIn + at(loop + i, c) * gOut);
    }
    m_samples.resize(loop * size_t(m_channels));
}

void Sound::trimSilence(double threshold, double padSeconds) {
    const size_t n = frames();
    size_t first = n, last = 0;
    for (size_t i = 0; i < n; ++i) {
        for (int c = 0; c < m_channels; ++c) {
            if (std::fabs(at(i, c)) > threshold) {
                first = std::min(first, i);
                last = std::max(last, i);
            }
        }
    }
    if (first > last) return;
    const size_t pad = size_t(padSeconds * kRate);
    first = first > pad ? first - pad : 0;
    last = std::min(n - 1, last + pad);
    std::vector<float> kept(m_samples.begin() + long(first * size_t(m_channels)),
                            m_samples.begin() + long((last + 1) * size_t(m_channels)));
    m_samples.swap(kept);
}

}  // namespace assetgen
