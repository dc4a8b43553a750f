#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Speaks the game's lines with a Piper ONNX voice from the model hub.

Reads a job file (JSON) naming the voice and the lines, fetches the voice by
name into the hub's usual cache (a second build finds it there), turns each
line into espeak-ng phonemes, runs the model through onnxruntime and writes
one 16-bit WAV per line at the voice's own rate.

The model's noise is switched off (both the sound and the duration noise), so
a line has the same length and the same samples on every run. The line's end
is checked for its intent: a line asked to rise ends on a rising pitch, one
asked to fall on a falling pitch; the line's last punctuation is tried in a
few forms until its end goes the way it should.

Exit status 0 when every line was written; 3 when the voice cannot be had
(no hub, no cached copy, no onnxruntime), with one line on stderr saying why;
anything else is a fault. With --fetch VOICE... it only fetches the voices.
"""

import json
import os
import re
import subprocess
import sys
import wave

UNAVAILABLE = 3
REPOSITORY = "rhasspy/piper-voices"


def unavailable(why):
    print("neural voice unavailable: " + why, file=sys.stderr)
    sys.exit(UNAVAILABLE)


try:
    import numpy as np
    import onnxruntime
    from huggingface_hub import hf_hub_download
except ImportError as error:  # the set-up script's Python packages are missing
    unavailable(str(error))


def voice_files(name):
    """The model and its config for a voice such as "en_US-john-medium"."""
    language, speaker, quality = name.split("-")
    folder = "%s/%s/%s/%s/" % (language.split("_")[0], language, speaker, quality)
    try:
        model = hf_hub_download(REPOSITORY, folder + name + ".onnx")
        config = hf_hub_download(REPOSITORY, folder + name + ".onnx.json")
    except Exception as error:  # offline, not cached, not served: all mean "no voice"
        unavailable("%s: %s" % (name, type(error).__name__))
    return model, config


# --- Phonemes ---

CLAUSE = re.compile(r"([^.!?,;:]+)([.!?,;:]*)")


def phonemes(text, espeak_voice):
    """espeak-ng's IPA for `text`, clause by clause, its punctuation kept
    between the clauses as the voice was trained to read it."""
    out = []
    for words, marks in CLAUSE.findall(text):
        words = words.strip()
        if not words:
            continue
        ipa = subprocess.run(
            ["espeak-ng", "-q", "--ipa", "-v", espeak_voice, "--", words],
            check=True, capture_output=True, text=True).stdout
        out.append(" ".join(ipa.split()) + marks.strip()[:1])
    return " ".join(out)


def phoneme_ids(ipa, id_map):
    """Start mark, each known phoneme followed by the pad, end mark."""
    pad = id_map["_"][0]
    ids = [id_map["^"][0], pad]
    for symbol in ipa:
        if symbol in id_map:
            ids += [id_map[symbol][0], pad]
    ids.append(id_map["$"][0])
    return ids


# --- Pitch at the line's end ---

def pitch_track(samples, rate):
    """Pitch in Hz of 10 ms frames (0 where unvoiced), by normalised
    autocorrelation over 40 ms windows, 70 to 600 Hz. The shortest lag that
    comes close to the best match wins, so a period is not taken for two."""
    hop, size = rate // 100, rate // 25
    low, high = rate // 600, rate // 70
    loudest = np.max(np.abs(samples)) + 1e-9
    track = []
    for start in range(0, len(samples) - size - high, hop):
        frame = samples[start:start + size + high]
        head = frame[:size]
        energy = np.dot(head, head)
        # Quiet frames and hiss (many zero crossings: s, z, sh) are unvoiced.
        crossings = np.count_nonzero(np.diff(np.signbit(head))) / size
        if np.sqrt(energy / size) < 0.05 * loudest or crossings > 0.12:
            track.append(0.0)
            continue
        lags = np.arange(low, high)
        tails = np.lib.stride_tricks.sliding_window_view(frame, size)[low:high]
        r = tails @ head / np.sqrt(energy * np.einsum("ij,ij->i", tails, tails) + 1e-12)
        best = np.max(r)
        if best < 0.6:
            track.append(0.0)
            continue
        peaks = [i for i in range(1, len(r) - 1) if r[i] >= r[i - 1] and r[i] >= r[i + 1] and r[i] > 0.9 * best]
        i = peaks[0] if peaks else int(np.argmax(r))
        # Parabolic interpolation around the chosen lag.
        if 0 < i < len(r) - 1:
            d = r[i - 1] - 2 * r[i] + r[i + 1]
            shift = 0.5 * (r[i - 1] - r[i + 1]) / d if d != 0 else 0.0
        else:
            shift = 0.0
        track.append(rate / (lags[i] + shift))
    track = np.array(track)
    # Octave slips: a frame twice or half the line's typical pitch is folded
    # back, then single-frame spikes are smoothed by a three-frame median.
    voiced = track > 0
    if np.any(voiced):
        typical = np.median(track[voiced])
        track[voiced & (track > 1.6 * typical)] /= 2
        track[voiced & (track < 0.62 * typical)] *= 2
        smooth = track.copy()
        for i in range(1, len(track) - 1):
            if voiced[i - 1] and voiced[i] and voiced[i + 1]:
                smooth[i] = np.median(track[i - 1:i + 2])
        track = smooth
    return track


def last_run(track):
    """Frames of the line's last voiced stretch (gaps of up to 30 ms bridged,
    creaks under 80 ms after it ignored: too short to be heard as a tune),
    at most its last 250 ms."""
    voiced = np.nonzero(track)[0]
    runs, start = [], 0
    for i in range(1, len(voiced) + 1):
        if i == len(voiced) or voiced[i] - voiced[i - 1] > 3:
            runs.append(voiced[start:i])
            start = i
    runs = [r for r in runs if len(r) >= 8]
    if not runs:
        return voiced[:0]
    run = runs[-1]
    return run[run >= run[-1] - TAIL]


def final_slope(samples, rate, spare=0):
    """Semitones per second over the line's last voiced stretch, leaving out
    its last `spare` frames."""
    track = pitch_track(samples, rate)
    tail = last_run(track)
    tail = tail[:len(tail) - spare]
    if len(tail) < 4:
        return 0.0
    semitones = 12 * np.log2(track[tail])
    return float(np.polyfit(tail / 100.0, semitones, 1)[0])


# --- Speaking ---

ENDINGS = {"rise": ["?", ",", "!", "."], "fall": [".", "!", ";"], "any": [None]}
GLIDE = 3.0  # semitones a rising or falling end moves over its last stretch
TAIL = 25  # frames (10 ms) of that stretch
MAP_LEAD = 2048  # samples
MIN_END_SLOPE = 4.0  # semitones a second the end must move the intended way


def synthesise(session, config, ipa, length_scale):
    ids = np.array([phoneme_ids(ipa, config["phoneme_id_map"])], dtype=np.int64)
    inputs = {"input": ids, "input_lengths": np.array([ids.shape[1]], dtype=np.int64),
              "scales": np.array([0.0, length_scale, 0.0], dtype=np.float32)}
    return session.run(None, inputs)[0].reshape(-1).astype(np.float64)


def spoken(session, config, text, length_scale, ending):
    """The ways the model says the line, best first: for a line with an
    intended end, one per final punctuation, the one whose end already goes
    the intended way the most first."""
    rate = config["audio"]["sample_rate"]
    ipa = phonemes(text, config["espeak"]["voice"])
    takes = []
    for mark in ENDINGS[ending]:
        said = ipa if mark is None else re.sub(r"[.!?,;]*$", mark, ipa)
        audio = synthesise(session, config, said, length_scale)
        score = 0.0 if ending == "any" else final_slope(audio, rate) * (1 if ending == "rise" else -1)
        takes.append((score, len(takes), audio))
    return [audio for _, _, audio in sorted(takes, key=lambda t: (-t[0], t[1]))]


def without_trailing_breath(audio, rate):
    """The model sometimes ends a line with a faint breath or click after a
    pause; a listener hears that as a hush with a tick in it. A last burst
    under 15 % of the line's loudest level, after 50 ms of quiet, is cut."""
    hop = rate // 100
    levels = np.sqrt(np.mean(audio[:len(audio) // hop * hop].reshape(-1, hop) ** 2, axis=1))
    loud = levels > 0.03 * levels.max()
    end = len(levels)
    while True:
        heard = np.nonzero(loud[:end])[0]
        if len(heard) == 0:
            break
        last = heard[-1]
        first = last
        while first > 0 and loud[first - 1]:
            first -= 1
        quiet_before = first - (np.nonzero(loud[:first])[0][-1] if np.any(loud[:first]) else 0)
        if first == 0 or quiet_before < 5 or levels[first:last + 1].max() >= 0.15 * levels.max():
            break
        end = first
    heard = np.nonzero(loud[:end])[0]
    keep = (heard[-1] + 6) * hop if len(heard) else len(audio)
    return audio[:min(len(audio), keep)]


def finished_edges(audio, rate):
    """The line as the game plays it: the hush before it cut to 20 ms, its
    end cut after the last 10 ms above 5 % of the loudest and faded over
    60 ms, then 20 ms of silence. The end's pitch is judged on exactly this."""
    hop = rate // 100
    levels = np.sqrt(np.mean(audio[:len(audio) // hop * hop].reshape(-1, hop) ** 2, axis=1))
    if not len(levels):
        return audio
    heard = np.nonzero(levels > 0.02 * levels.max())[0]
    loud = np.nonzero(levels > 0.05 * levels.max())[0]
    out = audio[max(0, heard[0] - 2) * hop:(loud[-1] + 1) * hop].copy()
    fade = min(len(out), int(0.06 * rate))
    # A cubic ramp, as the generator's other tails: near silence well before the last frame.
    out[len(out) - fade:] *= (np.arange(fade)[::-1] / fade) ** 3
    return np.concatenate([out, np.zeros(int(0.02 * rate))])


def intonation_map(track, ending, hop, glide):
    """Pitch offsets (input frame, semitones) that turn the line's last voiced
    stretch into a glide of `glide` semitones up or down from where it starts."""
    tail = last_run(track)
    if ending == "any" or len(tail) < 4:
        return []
    first = tail[0]
    semitones = 12 * np.log2(track[tail])
    direction = 1 if ending == "rise" else -1
    target = semitones[0] + direction * glide * (tail - first) / max(1, tail[-1] - first)
    offsets = np.clip(target - semitones, -8, 8)
    # A short moving average: single frames of the tracker's jitter are no
    # part of the contour.
    offsets = np.convolve(np.pad(offsets, 2, mode="edge"), np.ones(5) / 5, mode="valid")
    # Rubber Band's real-time pitch map takes hold a block ahead of the frame
    # it names; the points are written that much later so the glide lands on
    # the syllable it belongs to.
    points = [(0, 0.0), (int(first * hop) + MAP_LEAD, 0.0)]
    points += [(int(f * hop) + MAP_LEAD, float(o)) for f, o in zip(tail, offsets)]
    return points


def rubberband(args, source, target):
    subprocess.run(["rubberband", "-q", "-3"] + args + [source, target], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def shape(audio, rate, line, scratch):
    """Moves the line to the character: the formants by `formant` semitones
    (a shorter throat), the mean pitch to `mean_hz` with the formants kept,
    and the end's pitch the intended way."""
    track = pitch_track(audio, rate)
    mean = mean_pitch(audio, rate) or line["mean_hz"]
    pitch = 12 * np.log2(line["mean_hz"] / mean)
    formant = line.get("formant", 0.0)
    raw, moved = scratch + "-raw.wav", scratch + "-formant.wav"
    write_wav(raw, audio, rate)
    # Pitch and formants together, the length kept: the throat of the voice.
    rubberband(["-p", "%.4f" % formant], raw, moved)
    # The rest of the pitch with the formants kept, the end's glide on top.
    ending = line.get("ending", "any")
    direction = {"rise": 1, "fall": -1}.get(ending, 0)
    # The glide and the tracker's view of a shifted voice move the mean a
    # little, and a glide over a falling word may not lift it enough: each
    # try corrects the pitch by what the last one missed and glides further
    # when the end did not go the intended way.
    glide = GLIDE

    def render():
        args = ["-F", "-p", "%.4f" % (pitch - formant)]
        points = intonation_map(track, ending, rate // 100, glide)
        if points:
            with open(scratch + "-pitch.map", "w", encoding="ascii") as f:
                f.writelines("%d %.4f\n" % p for p in points)
            args += ["--pitchmap", scratch + "-pitch.map"]
        rubberband(args, moved, line["wav"])
        # Rubber Band's real-time mode flushes a faint tail after the line.
        shaped, shaped_rate = read_wav(line["wav"])
        result = (finished_edges(without_trailing_breath(shaped, shaped_rate), shaped_rate), shaped_rate)
        write_wav(line["wav"], *result)
        # The end is judged whole and without its last 100 ms, which the
        # generator fades: it must go the intended way either way.
        right = direction == 0 or min(final_slope(*result) * direction,
                                      final_slope(*result, spare=10) * direction) >= MIN_END_SLOPE
        # A take the tracker hears no pitch in (all whisper) is left where it is.
        heard = mean_pitch(*result)
        return (12 * np.log2(line["mean_hz"] / heard) if heard else 0.0), right

    missed, ends_right = render()
    for _ in range(6):
        # The mean first, a character's lines stay on her or his own pitch;
        # then a longer glide while the end does not go the intended way.
        if abs(missed) >= 0.25:
            pitch += missed
        elif not ends_right:
            glide *= 1.6
        else:
            break
        missed, ends_right = render()
    for leftover in (raw, moved, scratch + "-pitch.map"):
        if os.path.exists(leftover):
            os.remove(leftover)
    return ends_right


def mean_pitch(audio, rate):
    """The geometric mean of the voiced frames' pitch, in Hz."""
    track = pitch_track(audio, rate)
    voiced = track[track > 0]
    return float(2 ** np.mean(np.log2(voiced))) if len(voiced) else 0.0


def read_wav(path):
    with wave.open(path, "rb") as w:
        pcm = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64)
        return pcm.reshape(-1, w.getnchannels()).mean(axis=1) / 32768.0, w.getframerate()


def write_wav(path, audio, rate):
    peak = np.max(np.abs(audio)) + 1e-9
    pcm = np.round(audio / peak * 0.9 * 32767).astype("<i2")
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(pcm.tobytes())


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "--fetch":
        for name in sys.argv[2:]:
            voice_files(name)
        return 0
    if len(sys.argv) != 2:
        print("usage: neural_voice.py JOB.json | --fetch VOICE...", file=sys.stderr)
        return 2
    with open(sys.argv[1], encoding="utf-8") as f:
        job = json.load(f)
    model, config_file = voice_files(job["voice"])
    with open(config_file, encoding="utf-8") as f:
        config = json.load(f)
    options = onnxruntime.SessionOptions()
    # One thread: the generator runs several voices side by side, and a
    # single-threaded run sums in one order, so its samples repeat exactly.
    options.intra_op_num_threads = 1
    options.inter_op_num_threads = 1
    session = onnxruntime.InferenceSession(model, options, providers=["CPUExecutionProvider"])
    rate = config["audio"]["sample_rate"]
    for line in job["lines"]:
        takes = spoken(session, config, line["text"], line.get("length_scale", 1.0), line.get("ending", "any"))
        # The first take whose end can be made to go the intended way; when
        # none can, the first, which came closest before shaping.
        for take in takes:
            if shape(without_trailing_breath(take, rate), rate, line, line["wav"] + ".scratch"):
                break
        else:
            shape(without_trailing_breath(takes[0], rate), rate, line, line["wav"] + ".scratch")
    return 0


if __name__ == "__main__":
    sys.exit(main())
