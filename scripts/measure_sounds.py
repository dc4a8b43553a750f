#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Measures the generated sounds: loudness and true peak of every file, and,
for the spoken lines, the voice figures (pitch spread, harmonics-to-noise,
spectral flatness, the bandwidth that holds 99 % of the energy, the mean
pitch and the slope of the pitch at the line's end).

    measure_sounds.py ASSETS [--voices]

Needs numpy and scipy (the set-up script's environment) and sox to decode.
"""

import os
import subprocess
import sys

import numpy as np
from scipy import signal

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tools", "assetgen", "audio"))
import neural_voice  # noqa: E402  (its pitch tracker)

RATE = 44100


def decode(path, channels=1):
    raw = subprocess.run(["sox", path, "-t", "raw", "-r", str(RATE), "-e", "floating-point", "-b", "32",
                          "-c", str(channels), "-"], check=True, capture_output=True).stdout
    return np.frombuffer(raw, dtype="<f4").astype(np.float64).reshape(-1, channels)


def loudness(x):
    """Integrated loudness (BS.1770) of the channels of `x`, in LUFS."""
    k1 = np.tan(np.pi * 1681.974450955533 / RATE)
    q1 = 0.7071752369554196
    vh = 10 ** (3.999843853973347 / 20)
    vb = vh ** 0.4996667741545416
    d1 = 1 + k1 / q1 + k1 * k1
    shelf = ([(vh + vb * k1 / q1 + k1 * k1) / d1, 2 * (k1 * k1 - vh) / d1, (vh - vb * k1 / q1 + k1 * k1) / d1],
             [1, 2 * (k1 * k1 - 1) / d1, (1 - k1 / q1 + k1 * k1) / d1])
    k2 = np.tan(np.pi * 38.13547087602444 / RATE)
    q2 = 0.5003270373238773
    d2 = 1 + k2 / q2 + k2 * k2
    high = ([1, -2, 1], [1, 2 * (k2 * k2 - 1) / d2, (1 - k2 / q2 + k2 * k2) / d2])
    y = signal.lfilter(*high, signal.lfilter(*shelf, x, axis=0), axis=0)
    power = np.sum(y * y, axis=1)
    block, hop = 17640, 4410
    if len(power) < block:
        blocks = np.array([power.mean()])
    else:
        c = np.concatenate([[0], np.cumsum(power)])
        starts = np.arange(0, len(power) - block + 1, hop)
        blocks = (c[starts + block] - c[starts]) / block
    lufs = -0.691 + 10 * np.log10(blocks + 1e-20)
    gated = blocks[lufs > -70]
    if not len(gated):
        return -70.0
    relative = -0.691 + 10 * np.log10(gated.mean()) - 10
    return float(-0.691 + 10 * np.log10(blocks[lufs > relative].mean()))


def speaker_loudness(path):
    """A mono file plays at full level from both speakers; a stereo file's
    channels each give out their share (as the game's tests count it)."""
    x = decode(path, 2)
    if np.allclose(x[:, 0], x[:, 1]):
        return loudness(x[:, :1])
    return 10 * np.log10(np.mean([10 ** (loudness(x[:, c:c + 1]) / 10) for c in (0, 1)]))


def true_peak(path):
    x = decode(path, 2)
    up = signal.resample_poly(x, 4, 1, axis=0)
    return float(20 * np.log10(np.max(np.abs(up)) + 1e-12))


def trailing_quiet(x):
    """Seconds after the last 10 ms window above 3 % of the loudest one."""
    w = 441
    levels = np.sqrt(np.mean(x[:len(x) // w * w].reshape(-1, w) ** 2, axis=1))
    loud = np.nonzero(levels > 0.03 * levels.max())[0]
    return (len(levels) - 1 - loud[-1]) * 0.01


def voice_figures(path):
    x = decode(path)[:, 0]
    rate = 22050
    y = signal.resample_poly(x, 1, 2)
    track = neural_voice.pitch_track(y, rate)
    voiced = track > 0
    semitones = 12 * np.log2(track[voiced])
    # Harmonics-to-noise from the best normalised autocorrelation of each voiced frame.
    hop, size = rate // 100, rate // 25
    hnr = []
    for i in np.nonzero(voiced)[0]:
        frame = y[i * hop:i * hop + size + rate // 60]
        lag = int(round(rate / track[i]))
        head, tail = frame[:size], frame[lag:lag + size]
        if len(tail) < size:
            continue
        r = np.dot(head, tail) / np.sqrt(np.dot(head, head) * np.dot(tail, tail) + 1e-12)
        r = min(max(r, 1e-3), 0.999)
        hnr.append(10 * np.log10(r / (1 - r)))
    f, _, spec = signal.stft(x, RATE, nperseg=2048)
    power = np.abs(spec) ** 2
    active = power.sum(axis=0) > 1e-3 * power.sum(axis=0).max()
    band = (f >= 50) & (f <= 8000)  # the voice's band, under the encoder's low-pass
    p = power[band][:, active] + 1e-18
    flatness = float(np.mean(np.exp(np.mean(np.log(p), axis=0)) / np.mean(p, axis=0)))
    total = np.cumsum(power.sum(axis=1))
    bandwidth = float(f[np.searchsorted(total, 0.99 * total[-1])])
    return {"spread": float(np.std(semitones)), "hnr": float(np.median(hnr)) if hnr else 0.0,
            "flatness": flatness, "bandwidth": bandwidth,
            "mean_hz": float(2 ** np.mean(np.log2(track[voiced]))),
            "end_slope": neural_voice.final_slope(y, rate), "tail": trailing_quiet(x)}


def main():
    root = sys.argv[1]
    names = sorted(os.path.relpath(os.path.join(d, f), root)
                   for d, _, fs in os.walk(os.path.join(root, "sfx")) for f in fs if f.endswith(".mp3"))
    if "--voices" in sys.argv:
        for name in sys.argv[sys.argv.index("--voices") + 1:] or names:
            v = voice_figures(os.path.join(root, name))
            print("%-28s %6.0f Hz spread %4.2f st  HNR %5.1f dB  flat %.4f  bw99 %5.0f Hz  end %+6.1f st/s  "
                  "tail %.2f s" % (name, v["mean_hz"], v["spread"], v["hnr"], v["flatness"], v["bandwidth"],
                                   v["end_slope"], v["tail"]))
        return
    for name in names:
        path = os.path.join(root, name)
        print("%-46s %7.2f LUFS %6.2f dBTP %6.2f s" % (name, speaker_loudness(path), true_peak(path),
                                                       len(decode(path)) / RATE))


if __name__ == "__main__":
    main()
