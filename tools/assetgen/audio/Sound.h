// A rendered sound: interleaved float samples in [-1, 1] at a fixed rate,
// with the few whole-buffer operations the recipes share.
#pragma once

#include <cstddef>
#include <vector>

namespace assetgen {

class Sound {
public:
    static constexpr int kRate = 44100;

    Sound() = default;
    Sound(double seconds, int channels);

    int channels() const { return m_channels; }
    size_t frames() const { return m_channels ? m_samples.size() / size_t(m_channels) : 0; }
    double seconds() const { return double(frames()) / kRate; }
    std::vector<float>& samples() { return m_samples; }
    const std::vector<float>& samples() const { return m_samples; }

    /// Sample of frame `i` on channel `c`.
    float& at(size_t i, int c = 0) { return m_samples[i * size_t(m_channels) + size_t(c)]; }
    float at(size_t i, int c = 0) const { return m_samples[i * size_t(m_channels) + size_t(c)]; }

    /// Adds `value` to every channel of frame `i`; frames past the end are dropped.
    void add(size_t i, double value);
    /// Mixes `other` (mono or same channel count) in at `startSeconds`, scaled by `gain`.
    void mix(const Sound& other, double startSeconds, double gain = 1.0);

    /// Scales so that the loudest sample reaches `peak`.
    void normalize(double peak);
    double peak() const;
    double rms() const;
    /// Linear fades at both ends, so a one-shot starts and stops without a click.
    void fadeEdges(double inSeconds, double outSeconds);
    /// Makes the buffer a seamless loop of `loopSeconds`: the part rendered past that
    /// length is cross-faded into the start, so the last frame runs on into the first.
    void foldIntoLoop(double loopSeconds, double crossfadeSeconds);
    /// Drops leading and trailing frames quieter than `threshold`, keeping `padSeconds`.
    void trimSilence(double threshold, double padSeconds);

private:
    int m_channels = 1;
    std::vector<float> m_samples;
};

}  // namespace assetgen
