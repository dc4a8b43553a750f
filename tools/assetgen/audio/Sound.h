// SPDX-License-Identifier: MIT
// A rendered sound: interleaved float samples in [-1, 1] at a fixed rate,
// with the few whole-buffer operations the recipes share.
#pragma once

#include <cstddef>
#include <vector>

namespace assetgen {

class Sound {
public:
    static constexpr int kRate = 44100;
    /// The voice lines' loudness, in LUFS: the loudest thing the game plays.
    static constexpr double kLoudnessTarget = -16.0;
    /// Clicks, jingles and flourishes, in LUFS: 4.5 LU under the voices (a
    /// short click measures up to a unit louder than its level), so a line
    /// spoken over a tap stays clear.
    static constexpr double kEffectLoudnessTarget = -20.5;
    /// The sounds looped while a tool works, in LUFS: 8.5 LU under the voices,
    /// a bed that the praise spoken over it is heard through.
    static constexpr double kLoopLoudnessTarget = -24.5;
    /// The loudness of the background musics, in LUFS from each speaker: 2 LU
    /// under the voices, and 8 LU under them while the game ducks the music
    /// by 6 dB for a spoken line.
    static constexpr double kMusicLoudnessTarget = -18.0;
    /// The highest sample level after levelling (-2.5 dBFS): the MP3 encoder's
    /// overshoot between samples stays under -1 dB true peak.
    static constexpr double kPeakCeiling = 0.75;
    /// Below this, in Hz, is rumble and DC: taken out of every sound.
    static constexpr double kRumbleHz = 20.0;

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
    /// Removes the DC offset and the rumble under `hz` (fourth-order Butterworth).
    /// A `looped` buffer is filtered as if it repeated, so its join stays seamless.
    void highPass(double hz, bool looped = false);
    /// Integrated loudness in LUFS (K-weighted, gated over 400 ms blocks; a sound
    /// shorter than one block is measured whole).
    double loudness() const;
    /// The loudness one speaker gives out, in LUFS. A mono sound plays at full
    /// level from both speakers, so this is its own loudness; a stereo sound's
    /// two channels share its loudness, so each gives out 3 LU less.
    double speakerLoudness() const;
    /// Sets the level so the speaker loudness reaches `targetLufs`, then limits the peaks
    /// to `ceiling` with short gain ramps instead of clipping them. A `looped`
    /// buffer is limited as if it repeated, so a ramp never breaks its join.
    void normalizeLoudness(double targetLufs, double ceiling, bool looped = false);
    /// Keeps every sample within `ceiling` with short gain ramps around the peaks;
    /// on a `looped` buffer the ramps run on across the join.
    void limit(double ceiling, bool looped = false);
    /// Drops the trailing frames quieter than `threshold` of the peak, so a
    /// fade that follows lands on the sound's own end.
    void trimEnd(double threshold);
    /// Drops the trailing 10 ms windows whose level is under `fraction` of the
    /// loudest window's: what a listener hears as the hush after the sound.
    void trimQuietEnd(double fraction);
    /// A fade over the last `seconds`, so the sound dies away rather than stopping
    /// while it still rings, then `silenceSeconds` of silence, so a decoder that
    /// trims a few milliseconds off the end still ends in the quiet.
    void fadeTail(double seconds, double silenceSeconds = 0.03);
    /// Shortens every pause inside the sound (stretches quieter than `threshold`
    /// of the loudest 10 ms) to at most `keepSeconds`, joining the parts with short cross-fades.
    void squeezePauses(double threshold, double keepSeconds);
    /// Drops leading and trailing frames quieter than `threshold`, keeping `padSeconds`.
    void trimSilence(double threshold, double padSeconds);

private:
    int m_channels = 1;
    std::vector<float> m_samples;
};

}  // namespace assetgen
