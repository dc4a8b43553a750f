// SPDX-License-Identifier: MIT
#include "tools/assetgen/audio/Sound.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/audio/Dsp.h"

namespace assetgen {

// Samples are stored frame by frame with the channels side by side, all starting at 0. A negative
// length counts as zero and gives an empty sound.
Sound::Sound(double seconds, int channels)
    : m_channels(channels),
      m_samples(size_t(std::lround(std::max(0.0, seconds) * kRate)) * size_t(channels), 0.0f) {}

// Adds the same value to every channel. Frames past the end are ignored, so a generator may run
// over without checking the length.
void Sound::add(size_t i, double value) {
    if (i >= frames()) return;
    for (int c = 0; c < m_channels; ++c) at(i, c) += float(value);
}

void Sound::mix(const Sound& other, double startSeconds, double gain) {
    // Signed, because a sound may start before time 0; its frames before the start are then
    // skipped and the rest still lands in time.
    const long start = std::lround(startSeconds * kRate);
    for (size_t i = 0; i < other.frames(); ++i) {
        const long j = start + long(i);
        if (j < 0) continue;
        // Positions only grow, so the first one past the end finishes the mix; the target is never
        // lengthened.
        if (size_t(j) >= frames()) break;
        for (int c = 0; c < m_channels; ++c) {
            // A mono source goes to all channels. Otherwise channels match by number, the source's
            // last one filling any extra, and a stereo source mixed into mono gives only its first
            // channel.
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
    // Near silence is left as it is: the gain would be huge, or a division by zero.
    if (p <= 1e-9) return;
    const double g = target / p;
    for (float& s : m_samples) s = float(s * g);
}

void Sound::fadeEdges(double inSeconds, double outSeconds) {
    const size_t n = frames();
    // Each fade is capped at the sound's length. A fade of zero frames skips its loop, so the
    // division by its length never happens.
    const size_t fin = std::min(n, size_t(inSeconds * kRate));
    const size_t fout = std::min(n, size_t(outSeconds * kRate));
    for (size_t i = 0; i < fin; ++i)
        for (int c = 0; c < m_channels; ++c) at(i, c) *= float(double(i) / double(fin));
    // Counts back from the last frame, which gets a factor of 0. On a short sound the two fades
    // may overlap, and their factors multiply.
    for (size_t i = 0; i < fout; ++i)
        for (int c = 0; c < m_channels; ++c) at(n - 1 - i, c) *= float(double(i) / double(fout));
}

void Sound::foldIntoLoop(double loopSeconds, double crossfadeSeconds) {
    const size_t loop = size_t(std::lround(loopSeconds * kRate));
    const size_t fade = size_t(std::lround(crossfadeSeconds * kRate));
    // With less than one full loop rendered there is no overhang to blend, so the sound stays
    // unchanged.
    if (loop == 0 || frames() < loop) return;
    // Only overhang that exists can be blended, and what lies beyond the fade is lost: 12 s folded
    // into a 10 s loop with a 1 s fade uses seconds 10 to 11 and drops the last one.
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

void Sound::highPass(double hz, bool looped) {
    const size_t n = frames();
    if (n == 0) return;
    for (int c = 0; c < m_channels; ++c) {
        // The mean is taken off first, since a constant offset would hit the filter as a sudden
        // step and ring at the start.
        double mean = 0.0;
        for (size_t i = 0; i < n; ++i) mean += at(i, c);
        mean /= double(n);
        // Two Butterworth sections (Q 0.541 and 1.307) make a fourth-order slope.
        dsp::Biquad a, b;
        // The filters are made anew for each channel, so no channel starts with what another left
        // behind.
        a.set(dsp::Biquad::Type::HighPass, kRate, hz, 0.5412);
        b.set(dsp::Biquad::Type::HighPass, kRate, hz, 1.3066);
        if (looped) {
            // Run the filters over the loop once, so they start in the state the
            // loop's end leaves them in.
            for (size_t i = 0; i < n; ++i) b.process(a.process(at(i, c) - mean));
        }
        for (size_t i = 0; i < n; ++i) at(i, c) = float(b.process(a.process(at(i, c) - mean)));
    }
}

// Measures loudness with two filters, overlapping blocks and two gates, in LUFS. The value -100
// stands for an empty sound or one with no block above the first gate, and normalizeLoudness
// relies on it.
double Sound::loudness() const {
    const size_t n = frames();
    if (n == 0) return -100.0;
    // The K-weighting: a high shelf of +4 dB above 1.7 kHz and a high-pass at 38 Hz.
    const double k1 = std::tan(dsp::kPi * 1681.974450955533 / kRate), q1 = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20.0), vb = std::pow(vh, 0.4996667741545416);
    const double d1 = 1 + k1 / q1 + k1 * k1;
    const double sb0 = (vh + vb * k1 / q1 + k1 * k1) / d1, sb1 = 2 * (k1 * k1 - vh) / d1,
                 sb2 = (vh - vb * k1 / q1 + k1 * k1) / d1, sa1 = 2 * (k1 * k1 - 1) / d1,
                 sa2 = (1 - k1 / q1 + k1 * k1) / d1;
    const double k2 = std::tan(dsp::kPi * 38.13547087602444 / kRate), q2 = 0.5003270373238773;
    const double d2 = 1 + k2 / q2 + k2 * k2;
    const double ha1 = 2 * (k2 * k2 - 1) / d2, ha2 = (1 - k2 / q2 + k2 * k2) / d2;
    std::vector<double> power(n, 0.0);
    for (int c = 0; c < m_channels; ++c) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0, u1 = 0, u2 = 0, z1 = 0, z2 = 0;
        for (size_t i = 0; i < n; ++i) {
            const double x = at(i, c);
            const double y = sb0 * x + sb1 * x1 + sb2 * x2 - sa1 * y1 - sa2 * y2;
            // The older value must be moved before the newer one overwrites it, so the order
            // within this line matters.
            x2 = x1, x1 = x, y2 = y1, y1 = y;
            const double z = y - 2 * u1 + u2 - ha1 * z1 - ha2 * z2;
            u2 = u1, u1 = y, z2 = z1, z1 = z;
            // Power is summed over the channels, so the same signal on two channels measures about
            // 3 dB louder than on one.
            power[i] += z * z;
        }
    }
    // The tiny addend keeps the logarithm finite for digital silence, which comes out near -200
    // and falls below the gate.
    const auto lufs = [](double meanSquare) { return -0.691 + 10.0 * std::log10(meanSquare + 1e-20); };
    // Blocks last 0.4 s and start every 0.1 s, so neighbours overlap by three quarters.
    const size_t block = size_t(0.4 * kRate), hop = block / 4;
    std::vector<double> blocks;
    // A sound shorter than one block is measured as a single block over its own length.
    if (n < block) {
        double sum = 0;
        for (double p : power) sum += p;
        blocks.push_back(sum / double(n));
    } else {
        // Running totals give any block's sum by one subtraction, instead of adding up each
        // overlapping block again.
        std::vector<double> running(n + 1, 0.0);
        for (size_t i = 0; i < n; ++i) running[i + 1] = running[i] + power[i];
        for (size_t s = 0; s + block <= n; s += hop)
            blocks.push_back((running[s + block] - running[s]) / double(block));
    }
    // Absolute gate at -70 LUFS, then a relative gate 10 LU under the gated mean.
    double sum = 0;
    size_t count = 0;
    for (double b : blocks)
        if (lufs(b) > -70.0) sum += b, ++count;
    if (count == 0) return -100.0;
    // The second gate depends on the sound itself: a first mean of -20 LUFS leaves out blocks at
    // or below -30, so pauses don't pull the result down.
    const double gate = lufs(sum / double(count)) - 10.0;
    sum = 0;
    count = 0;
    for (double b : blocks)
        if (lufs(b) > gate) sum += b, ++count;
    // count cannot be 0 here, because the loudest block is at least as loud as the mean and so
    // passes a gate set 10 under it.
    return lufs(sum / double(count));
}

// Takes the sum over channels back out: stereo loses 3.01 dB, so equal signals on two channels
// rate the same as one mono channel.
double Sound::speakerLoudness() const {
    return loudness() - 10.0 * std::log10(double(std::max(1, m_channels)));
}

void Sound::normalizeLoudness(double targetLufs, double ceiling, bool looped) {
    // Limiting a spiky sound takes some loudness off it again, so level and
    // limit a few times; each round brings it closer to the target.
    for (int round = 0; round < 4; ++round) {
        const double now = speakerLoudness();
        // Stops when close enough to the target, and also for silence, where the -100 from
        // loudness would ask for an enormous gain.
        if (now <= -99.0 || std::fabs(now - targetLufs) < 0.1) return;
        const double g = std::pow(10.0, (targetLufs - now) / 20.0);
        for (float& s : m_samples) s = float(s * g);
        // The gain just applied may have lifted peaks over the ceiling, so limiting has to follow
        // it within the same round.
        limit(ceiling, looped);
    }
}

void Sound::limit(double ceiling, bool looped) {
    // The gain each frame may have, ramped down 3 ms ahead of a peak and back
    // up over 60 ms after it, so no frame passes the ceiling.
    const size_t n = frames();
    if (n == 0) return;
    std::vector<double> gain(n, 1.0);
    for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < m_channels; ++c) {
            // The loudest channel sets one gain for the whole frame, which keeps the balance
            // between channels. With a ceiling of 0.9, a sample of 1.8 gives 0.5.
            const double a = std::fabs(at(i, c));
            if (a > ceiling) gain[i] = std::min(gain[i], ceiling / a);
        }
    // These are gain steps per frame, with the times measured for a full swing from 0 to 1. A dip
    // to 0.5 therefore takes 1.5 ms on the way down and 30 ms on the way up.
    const double attack = 1.0 / (0.003 * kRate), release = 1.0 / (0.06 * kRate);
    if (looped) {
        // Twice round the loop: a ramp that starts before the join reaches
        // across it into the frames on the other side.
        for (size_t k = 2 * n; k-- > 0;) gain[k % n] = std::min(gain[k % n], gain[(k + 1) % n] + attack);
        for (size_t k = 1; k <= 2 * n; ++k) gain[k % n] = std::min(gain[k % n], gain[(k - 1) % n] + release);
    } else {
        // The backward pass spreads each dip to earlier frames and the forward pass to later ones.
        // Both only ever lower a gain, so the limits set per frame still hold.
        for (size_t i = n - 1; i-- > 0;) gain[i] = std::min(gain[i], gain[i + 1] + attack);
        for (size_t i = 1; i < n; ++i) gain[i] = std::min(gain[i], gain[i - 1] + release);
    }
    for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < m_channels; ++c) at(i, c) = float(at(i, c) * gain[i]);
}

void Sound::trimEnd(double threshold) {
    // The threshold is a share of the peak. In a silent sound the limit is 0 and no sample lies
    // above it, so the result is empty.
    const double limit = threshold * peak();
    size_t last = frames();
    while (last > 0) {
        bool heard = false;
        for (int c = 0; c < m_channels; ++c) heard = heard || std::fabs(at(last - 1, c)) > limit;
        if (heard) break;
        --last;
    }
    m_samples.resize(last * size_t(m_channels));
}

void Sound::trimQuietEnd(double fraction) {
    // Levels are taken over windows of a hundredth of a second, so a single stray click counts for
    // less than it does in trimEnd.
    const size_t window = kRate / 100, n = frames() / window;
    std::vector<double> level(n);
    for (size_t w = 0; w < n; ++w) {
        double sum = 0;
        for (size_t i = w * window; i < (w + 1) * window; ++i)
            for (int c = 0; c < m_channels; ++c) sum += double(at(i, c)) * at(i, c);
        level[w] = std::sqrt(sum / double(window * size_t(m_channels)));
    }
    // A sound shorter than one window is left alone; there would be no largest level to read
    // below.
    if (n == 0) return;
    const double limit = fraction * *std::max_element(level.begin(), level.end());
    size_t keep = n;
    while (keep > 1 && level[keep - 1] < limit) --keep;
    // The length becomes whole windows, so odd frames after the last full window go even when
    // nothing else is cut.
    m_samples.resize(std::min(frames(), keep * window) * size_t(m_channels));
}

void Sound::fadeTail(double seconds, double silenceSeconds) {
    const size_t n = frames();
    const size_t f = std::min(n, size_t(seconds * kRate));
    for (size_t i = 0; i < f; ++i) {
        // i counts back from the last frame: a cubic ramp falls like a ring
        // dying away, and is near silence well before the last frame.
        const double x = double(i) / double(f);
        // Halfway through the fade the factor is already 0.125, and the last frame itself becomes
        // 0.
        for (int c = 0; c < m_channels; ++c) at(n - 1 - i, c) *= float(x * x * x);
    }
    // The silence is added after the fade, so it lengthens the sound instead of using up part of
    // the ring.
    m_samples.resize(m_samples.size() + size_t(silenceSeconds * kRate) * size_t(m_channels), 0.0f);
}

void Sound::squeezePauses(double threshold, double keepSeconds) {
    const size_t window = kRate / 100;
    const size_t n = frames();
    if (n < 3 * window) return;
    const size_t windows = n / window;
    std::vector<double> level(windows, 0.0);
    double loudest = 0.0;
    for (size_t w = 0; w < windows; ++w) {
        double sum = 0;
        for (size_t i = w * window; i < (w + 1) * window; ++i)
            for (int c = 0; c < m_channels; ++c) sum += double(at(i, c)) * at(i, c);
        level[w] = std::sqrt(sum / double(window * size_t(m_channels)));
        loudest = std::max(loudest, level[w]);
    }
    // Counted in windows, with a minimum of 2 so that keep / 2 leaves at least one window on each
    // side of a cut. The cross-fade needs that window.
    const size_t keep = std::max<size_t>(2, size_t(keepSeconds * kRate / double(window)));
    const size_t fade = window;  // cross-fade of the parts either side of a cut
    std::vector<float> out;
    out.reserve(m_samples.size());
    size_t copied = 0;  // frames of the input already placed
    size_t w = 0;
    const auto append = [&](size_t from, size_t to) {
        out.insert(out.end(), m_samples.begin() + long(from * size_t(m_channels)),
                   m_samples.begin() + long(to * size_t(m_channels)));
    };
    // Stays false until the first loud window, so quiet at the start is not taken for a pause.
    bool heard = false;
    while (w < windows) {
        if (level[w] > threshold * loudest) {
            heard = true;
            ++w;
            continue;
        }
        size_t end = w;
        while (end < windows && level[end] <= threshold * loudest) ++end;
        // Only pauses between sounds are shortened; the edges are trimmed elsewhere.
        if (heard && end < windows && end - w > keep) {
            // Half of what is kept stays on each side. With keep at 20, a pause over windows 100
            // to 150 is cut from 110 to 140, leaving 10 and 10.
            const size_t cutFrom = (w + keep / 2) * window, cutTo = (end - keep / 2) * window;
            append(copied, cutFrom);
            // Blend the frames before the cut into those after it.
            const size_t base = out.size() / size_t(m_channels) - fade;
            for (size_t i = 0; i < fade; ++i) {
                const double t = double(i) / double(fade);
                for (int c = 0; c < m_channels; ++c) {
                    float& o = out[(base + i) * size_t(m_channels) + size_t(c)];
                    // The blend runs into the window just before cutTo, so the copy that goes on
                    // from cutTo continues without a jump. It overwrites frames already placed and
                    // adds no length.
                    o = float(o * (1.0 - t) + at(cutTo - fade + i, c) * t);
                }
            }
            copied = cutTo;
        }
        w = end;
    }
    // Copies what follows the last cut, including frames beyond the last full window; without any
    // cut this is the whole sound.
    append(copied, n);
    m_samples.swap(out);
}

// The threshold is an absolute sample value here, not a share of the peak as in trimEnd, so the
// sound's level affects what is cut.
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
    // These are unsigned, so subtracting a larger pad would wrap round: a first frame of 500 with
    // a pad of 800 starts at 0.
    first = first > pad ? first - pad : 0;
    last = std::min(n - 1, last + pad);
    std::vector<float> kept(m_samples.begin() + long(first * size_t(m_channels)),
                            m_samples.begin() + long((last + 1) * size_t(m_channels)));
    m_samples.swap(kept);
}

}  // namespace assetgen
