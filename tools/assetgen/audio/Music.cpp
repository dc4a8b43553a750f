/*
 * Turns four scores written as text into stereo loops of sound. Each theme function keeps its
 * score in a static Song and hands it with a fixed seed to renderSong, which parses melody and
 * chords into lists timed in beats. A Band then adds lead, accompaniment and drums into one shared
 * buffer that is longer than the loop. finish() must come last, because it folds the extra part
 * back onto the start, cuts the buffer to length and sets the loudness. A mistake in a score, such
 * as a bar of the wrong length, stops the render with an exception.
 */
#include "tools/assetgen/audio/Music.h"

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/assetgen/audio/Dsp.h"
#include "tools/assetgen/audio/Instruments.h"

namespace assetgen::music {

using namespace dsp;
using inst::Wave;

namespace {

// --- Score ---

struct Note {
    double beat;    ///< start, in beats from the top of the loop
    double length;  ///< in beats
    int midi;
};

// Beats count on the same scale as in Note, so Band::at() places both.
struct Chord {
    double beat;
    double length;
    int root;                ///< MIDI note of the root in octave 3 (48..59)
    std::vector<int> tones;  ///< semitones above the root
};

// Picks the instruments and the patterns in Band. The drum patterns have fixed beat offsets: Waltz
// is written for 3 beats to a bar, the other styles for 4, so beatsPerBar has to agree with the
// style.
enum class Style { Pop, Gentle, Dance, Waltz };

struct Song {
    Style style;
    double bpm;
    int beatsPerBar;
    const char* melody;  ///< "E5:.5 G5:.5 r:1 |" note or rest, colon, length in beats; "|" checks a bar line
    const char* chords;  ///< one chord per bar; "F,G" splits a bar in two
    double reverb;
};

// Reads the letter and an optional accidental, and leaves `k` at the first unread character so the
// caller can parse the octave or the chord quality from there. "F#5" gives 5 + 1 = 6 with k = 2.
// The result may leave 0..11: "Cb" is -1, which still lands on the right MIDI note once the octave
// is added. A bad name throws before `k` is set.
int semitoneOf(const std::string& name, size_t& k) {
    static constexpr int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.empty() || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("bad note " + name);
    // The table starts at A because the index is the letter's distance from 'A', while its values
    // count from C: 'E' is index 4, semitone 4.
    int semi = kSemis[name[0] - 'A'];
    k = 1;
    if (k < name.size() && name[k] == '#') {
        ++semi;
        ++k;
    } else if (k < name.size() && name[k] == 'b') {
        --semi;
        ++k;
    }
    return semi;
}

// Walks the tokens with a running beat position, so a note's start is the sum of all lengths
// before it.
std::vector<Note> parseMelody(const Song& song) {
    std::vector<Note> notes;
    std::istringstream in(song.melody);
    std::string tok;
    double beat = 0.0;
    int bar = 0;
    while (in >> tok) {
        if (tok == "|") {
            // After the third "|" in 4/4 the position must be 12. The tolerance absorbs rounding
            // from lengths that are not exact in binary. A bar is checked only when a "|" follows
            // it, so the last one needs its own.
            ++bar;
            // A bar line where the beats do not add up is a typo in the score.
            if (std::fabs(beat - bar * song.beatsPerBar) > 1e-6)
                throw std::logic_error("melody bar " + std::to_string(bar) + " has the wrong length");
            continue;
        }
        const size_t colon = tok.find(':');
        if (colon == std::string::npos) throw std::invalid_argument("bad melody token " + tok);
        const std::string name = tok.substr(0, colon);
        const double len = std::stod(tok.substr(colon + 1));
        if (name != "r") {
            size_t k = 0;
            const int semi = semitoneOf(name, k);
            const int octave = std::stoi(name.substr(k));
            // C4 is MIDI 60, hence the octave + 1: "E5" gives 12 * 6 + 4 = 76.
            notes.push_back({beat, len, 12 * (octave + 1) + semi});
        }
        // Rests advance the position too; they only skip adding a note.
        beat += len;
    }
    return notes;
}

// Each token between spaces is one bar, and its comma-separated parts share the bar evenly: "F,G"
// in 4/4 gives two chords of 2 beats. Bar lines are not accepted here; a "|" throws as a bad note.
std::vector<Chord> parseChords(const Song& song) {
    std::vector<Chord> chords;
    std::istringstream in(song.chords);
    std::string bar;
    double beat = 0.0;
    while (in >> bar) {
        std::vector<std::string> parts;
        std::stringstream split(bar);
        std::string part;
        while (std::getline(split, part, ',')) parts.push_back(part);
        // A token read with >> is never empty, so there is at least one part and no division by
        // zero.
        const double len = double(song.beatsPerBar) / double(parts.size());
        for (const auto& p : parts) {
            size_t k = 0;
            // "Bb" gives 48 + 10 = 58. What follows the accidental must match one of the qualities
            // below exactly.
            const int root = 48 + semitoneOf(p, k);
            const std::string quality = p.substr(k);
            std::vector<int> tones;
            if (quality.empty())
                tones = {0, 4, 7};
            else if (quality == "m")
                tones = {0, 3, 7};
            else if (quality == "7")
                tones = {0, 4, 7, 10};
            else if (quality == "m7")
                tones = {0, 3, 7, 10};
            else if (quality == "maj7")
                tones = {0, 4, 7, 11};
            else
                throw std::invalid_argument("bad chord " + p);
            chords.push_back({beat, len, root, tones});
            beat += len;
        }
    }
    return chords;
}

/// The chord tones spread upwards from `low`: the first tone at or above `low`, and so on.
std::vector<int> voicing(const Chord& c, int low, int count) {
    // Chords move to the nearest inversion above `low` instead of jumping with their root. Am
    // (root 57) from 60 gives 60, 64, 69: the 57 is too low, so it comes back an octave up at the
    // end. The result rises because the tones do and span less than an octave.
    std::vector<int> out;
    // Two octaves under a root of 48..59 is 24..35, below every `low` used here, so no usable tone
    // is missed. The upper bound ends the search even if `count` was not reached.
    for (int octave = -2; octave < 5 && int(out.size()) < count; ++octave)
        for (int t : c.tones) {
            const int m = c.root + 12 * octave + t;
            if (m >= low && int(out.size()) < count) out.push_back(m);
        }
    return out;
}

// --- Rendering ---

class Band {
public:
    // m_beat is the length of a beat in seconds: 0.5 at 120 bpm. The buffer gets kTail seconds
    // more than the loop, so the last notes can ring past its end.
    Band(const Song& song, double loopSeconds)
        : m_song(song), m_beat(60.0 / song.bpm), m_out(loopSeconds + kTail, 2), m_loop(loopSeconds) {}

    // at() is for positions and beats() for durations; the loop starts at 0, so the arithmetic is
    // the same.
    double at(double beat) const { return beat * m_beat; }
    double beats(double n) const { return n * m_beat; }
    Sound& out() { return m_out; }

    // Plays one melody note with the instruments of the style. The synth layers last 0.85 to 0.95
    // of the written length, so repeated notes stay apart. Only Dance uses `seed`, for its pluck.
    void lead(const Note& n, uint64_t seed) {
        const double f = midiHz(n.midi);
        const double t = at(n.beat), len = beats(n.length);
        switch (m_song.style) {
            case Style::Pop: {
                inst::SynthVoice v;
                v.wave = Wave::Square;
                v.duty = 0.3;
                v.attack = 0.008;
                v.release = 0.08;
                v.cutoff = 3200;
                v.cutoffEnd = 1700;
                v.cutoffTime = 0.25;
                v.decayTo = 0.55;
                v.vibratoDepth = 0.12;
                // A half-beat note at 126 bpm is 0.238 s long and is held for 0.219 s.
                inst::synthNote(m_out, v, t, len * 0.92, f, 0.2, 0.05);
                inst::bell(m_out, t, f * 2.0, 0.12, 0.1, -0.1);
                break;
            }
            case Style::Gentle: {
                // The mallet rings 0.35 s whatever the note's length; the triangle voice under it
                // carries the long notes.
                inst::mallet(m_out, t, f, 0.35, 0.42, 0.1);
                inst::SynthVoice flute;
                flute.wave = Wave::Triangle;
                flute.attack = 0.04;
                flute.release = 0.15;
                flute.cutoff = 2500;
                flute.cutoffEnd = 2500;
                flute.vibratoDepth = 0.1;
                flute.decayTo = 0.7;
                inst::synthNote(m_out, flute, t, len * 0.9, f, 0.08, -0.1);
                break;
            }
            case Style::Dance: {
                inst::SynthVoice v;
                v.wave = Wave::Saw;
                v.detuneCents = 12;
                v.attack = 0.004;
                v.release = 0.06;
                // The filter closes within 0.18 s, which fits inside the shortest note of
                // danceTheme: half a beat is 0.25 s, held for 0.2125 s.
                v.cutoff = 4200;
                v.cutoffEnd = 1100;
                v.cutoffTime = 0.18;
                v.decayTo = 0.35;
                inst::synthNote(m_out, v, t, len * 0.85, f, 0.2, 0.0);
                inst::pluck(m_out, t, f * 2.0, len + 0.2, 0.05, 0.9, seed, 0.3);
                break;
            }
            case Style::Waltz: {
                // The bell marks the start of the note, since the strings need 0.08 s to swell.
                inst::bell(m_out, t, f, 0.35, 0.32, 0.1);
                inst::SynthVoice strings;
                strings.wave = Wave::Saw;
                strings.detuneCents = 9;
                strings.attack = 0.08;
                strings.release = 0.3;
                strings.cutoff = 2000;
                strings.cutoffEnd = 2000;
                strings.vibratoDepth = 0.12;
                strings.vibratoRate = 5.0;
                strings.decayTo = 0.8;
                inst::synthNote(m_out, strings, t, len * 0.95, f, 0.1, -0.15);
                break;
            }
        }
    }

    // Plays everything under the melody for one chord. Patterns are laid out from the chord's own
    // start and stop at its length, so a chord that fills half a bar gets the first part of the
    // pattern.
    void accompany(const Chord& c, uint64_t seed) {
        const double t0 = at(c.beat);
        const double bassRoot = midiHz(c.root - 12);
        // Every quality parseChords accepts contains the tone 7, so this fifth belongs to any
        // chord.
        const double bassFifth = midiHz(c.root - 12 + 7);
        switch (m_song.style) {
            case Style::Pop: {
                inst::SynthVoice bass;
                bass.wave = Wave::Saw;
                bass.attack = 0.005;
                bass.release = 0.05;
                bass.cutoff = 900;
                bass.cutoffEnd = 350;
                bass.cutoffTime = 0.2;
                bass.decayTo = 0.4;
                // Root on 0 and 2, fifth on 1.5 and 3.5 over a 4-beat chord; a 2-beat chord gets 0
                // and 1.5.
                for (double b = 0; b < c.length; b += 2.0) {
                    inst::synthNote(m_out, bass, at(c.beat + b), beats(0.9), bassRoot, 0.38);
                    inst::synthNote(m_out, bass, at(c.beat + b + 1.5), beats(0.4), bassFifth, 0.26);
                }
                const auto tones = voicing(c, 60, 3);
                // Plucks on the off-beats 0.5, 1.5, 2.5, 3.5, alternating left and right.
                for (double b = 0.5; b < c.length; b += 1.0) {
                    const double pan = (int(b) % 2) ? 0.45 : -0.45;
                    // Tones start 6 ms apart, like a strum. The seed offsets are 5 to 7 at b = 0.5
                    // and 15 to 17 at b = 1.5, so no two plucks of a chord share a seed.
                    for (size_t k = 0; k < tones.size(); ++k)
                        inst::pluck(m_out, at(c.beat + b) + 0.006 * double(k), midiHz(tones[k]), beats(0.5),
                                    0.09, 0.6, seed + k + uint64_t(b * 10), pan);
                }
                break;
            }
            case Style::Gentle: {
                inst::SynthVoice bass;
                bass.wave = Wave::Triangle;
                bass.attack = 0.01;
                bass.release = 0.15;
                bass.cutoff = 1200;
                bass.cutoffEnd = 1200;
                bass.decayTo = 0.5;
                // The root sounds only at the chord's start and the fifth every two beats after
                // it, so a 2-beat chord has just the root.
                for (double b = 0; b < c.length; b += 2.0)
                    inst::synthNote(m_out, bass, at(c.beat + b), beats(1.8), b == 0 ? bassRoot : bassFifth,
                                    0.42);
                const auto tones = voicing(c, 60, 4);
                // Indexes into the voicing, one per half beat, up and back down over 4 beats. A
                // triad still yields four tones because the voicing goes on into the next octave:
                // F gives 60, 65, 69, 72.
                static const int kArp[8] = {0, 1, 2, 3, 2, 1, 2, 1};
                for (int k = 0; double(k) * 0.5 < c.length; ++k)
                    inst::pluck(m_out, at(c.beat + 0.5 * k),
                                midiHz(tones[size_t(kArp[k % 8]) % tones.size()]), beats(0.9), 0.08, 0.45,
                                seed + uint64_t(k), -0.35);
                inst::SynthVoice pad;
                pad.wave = Wave::Triangle;
                pad.attack = 0.3;
                pad.release = 0.4;
                pad.cutoff = 1800;
                pad.cutoffEnd = 1800;
                // Starts five semitones below the arpeggio's floor, to fill in underneath it.
                for (int m : voicing(c, 55, 3))
                    inst::synthNote(m_out, pad, t0, beats(c.length), midiHz(m), 0.035, 0.3);
                break;
            }
            case Style::Dance: {
                inst::SynthVoice bass;
                bass.wave = Wave::Saw;
                bass.attack = 0.003;
                bass.release = 0.03;
                bass.cutoff = 1400;
                bass.cutoffEnd = 300;
                bass.cutoffTime = 0.1;
                bass.decayTo = 0.3;
                // Half-beat notes that alternate between the root and its octave, starting low on
                // the beat.
                for (int k = 0; double(k) * 0.5 < c.length; ++k)
                    inst::synthNote(m_out, bass, at(c.beat + 0.5 * k), beats(0.4),
                                    k % 2 ? bassRoot * 2.0 : bassRoot, 0.34);
                inst::SynthVoice pad;
                pad.wave = Wave::Saw;
                pad.detuneCents = 10;
                pad.attack = 0.06;
                pad.release = 0.2;
                pad.cutoff = 1600;
                pad.cutoffEnd = 1600;
                const auto tones = voicing(c, 60, 3);
                // Pans the three tones to -0.6, 0 and 0.6. A fourth would land at 1.2, outside the
                // range the instruments take, so a larger voicing needs a smaller step.
                for (size_t k = 0; k < tones.size(); ++k)
                    inst::synthNote(m_out, pad, t0, beats(c.length) * 0.97, midiHz(tones[k]), 0.05,
                                    -0.6 + 0.6 * double(k));
                break;
            }
            case Style::Waltz: {
                inst::pluck(m_out, t0, bassRoot, beats(1.2), 0.4, 0.45, seed);
                inst::SynthVoice stab;
                stab.wave = Wave::Saw;
                stab.attack = 0.01;
                stab.release = 0.1;
                stab.cutoff = 1600;
                stab.cutoffEnd = 900;
                stab.cutoffTime = 0.2;
                stab.decayTo = 0.3;
                // Three tones may leave one of a seventh chord out: D7 from 57 gives 57, 60, 62,
                // without its third. The pad below starts from 52 and gets 54, 57, 60, which
                // supplies it.
                const auto tones = voicing(c, 57, 3);
                // The bass has beat 0, and the chord answers on beats 1 and 2, first left, then
                // right.
                for (int b = 1; b < int(c.length); ++b)
                    for (size_t k = 0; k < tones.size(); ++k)
                        inst::synthNote(m_out, stab, at(c.beat + b), beats(0.5), midiHz(tones[k]), 0.07,
                                        b == 1 ? -0.4 : 0.4);
                inst::SynthVoice pad;
                pad.wave = Wave::Triangle;
                pad.attack = 0.25;
                pad.release = 0.5;
                pad.cutoff = 1500;
                pad.cutoffEnd = 1500;
                for (int m : voicing(c, 52, 3))
                    inst::synthNote(m_out, pad, t0, beats(c.length), midiHz(m), 0.03);
                break;
            }
        }
    }

    // Each noise-based hit draws its seed from `n` in turn, so adding, removing or reordering a
    // hit changes the seeds of the hits after it.
    void drums(int bars, uint64_t seed) {
        Noise n(seed);
        const int bpb = m_song.beatsPerBar;
        for (int bar = 0; bar < bars; ++bar) {
            const double b0 = double(bar * bpb);
            // The last bar of every eight (indices 7, 15, 23) gets an extra late hit in Pop and
            // Dance.
            const bool fill = bar % 8 == 7;
            switch (m_song.style) {
                case Style::Pop:
                    inst::kick(m_out, at(b0), 0.55);
                    inst::kick(m_out, at(b0 + 2), 0.5);
                    inst::snare(m_out, at(b0 + 1), 0.28, n.next());
                    inst::snare(m_out, at(b0 + 3), 0.28, n.next());
                    if (fill) inst::snare(m_out, at(b0 + 3.5), 0.2, n.next());
                    // Half-beat hats with the off-beats louder, 0.11 against 0.06.
                    for (int k = 0; k < 8; ++k)
                        inst::hat(m_out, at(b0 + 0.5 * k), 0.05, k % 2 ? 0.11 : 0.06, n.next(), 0.3);
                    break;
                case Style::Gentle:
                    inst::kick(m_out, at(b0), 0.3);
                    inst::tick(m_out, at(b0 + 1), 1700, 0.03, 0.12, n.next(), -0.2);
                    inst::tick(m_out, at(b0 + 3), 1700, 0.03, 0.12, n.next(), -0.2);
                    for (int k = 0; k < 8; ++k)
                        inst::shaker(m_out, at(b0 + 0.5 * k), k % 2 ? 0.09 : 0.05, n.next(), 0.35);
                    break;
                case Style::Dance:
                    for (int k = 0; k < 4; ++k) inst::kick(m_out, at(b0 + k), 0.6);
                    inst::clap(m_out, at(b0 + 1), 0.3, n.next());
                    inst::clap(m_out, at(b0 + 3), 0.3, n.next());
                    if (fill) inst::clap(m_out, at(b0 + 3.75), 0.2, n.next());
                    // Longer hats between the kicks, over a quiet layer of short ones every
                    // quarter beat on the other side.
                    for (int k = 0; k < 4; ++k)
                        inst::hat(m_out, at(b0 + k + 0.5), 0.14, 0.12, n.next(), 0.25);
                    for (int k = 0; k < 16; ++k)
                        inst::hat(m_out, at(b0 + 0.25 * k), 0.025, 0.035, n.next(), -0.25);
                    break;
                case Style::Waltz:
                    inst::kick(m_out, at(b0), 0.28);
                    inst::shaker(m_out, at(b0 + 1), 0.05, n.next(), 0.3);
                    inst::shaker(m_out, at(b0 + 2), 0.05, n.next(), 0.3);
                    if (bar % 4 == 0) inst::bell(m_out, at(b0), 2637.0, 0.25, 0.06, 0.5);
                    break;
            }
        }
    }

    /// Reverb, then the ring past the loop's end added onto its start; the result
    /// is exactly one loop long.
    Sound finish() {
        // Reverb comes before the fold so that its tail wraps round with the notes. Loudness comes
        // last because the fold, the cut and the high-pass all change the level. This alters
        // m_out, so call it once per Band.
        inst::reverb(m_out, m_song.reverb);
        const size_t loop = size_t(std::lround(m_loop * Sound::kRate));
        // Frame loop + i is added to frame i, which is what a listener would hear on the second
        // time round. The loop has to be longer than kTail, or part of the tail would land past
        // the cut below.
        for (size_t i = loop; i < m_out.frames(); ++i)
            for (int c = 0; c < 2; ++c) m_out.at(i - loop, c) += m_out.at(i, c);
        // Samples are interleaved, two per frame.
        m_out.samples().resize(loop * 2);
        m_out.highPass(Sound::kRumbleHz, true);
        m_out.normalizeLoudness(Sound::kMusicLoudnessTarget, Sound::kPeakCeiling, true);
        return m_out;
    }

private:
    // Seconds after the loop's end for the last notes and the reverb to ring into.
    static constexpr double kTail = 3.0;
    // Held by reference, so the Song must outlive the Band; the static songs below do.
    const Song& m_song;
    double m_beat;
    Sound m_out;
    double m_loop;
};

// The chords set the length of the loop. The melody may end before them but not after. Both scores
// need at least one entry, since back() is undefined on an empty vector.
Sound renderSong(const Song& song, uint64_t seed) {
    const auto notes = parseMelody(song);
    const auto chords = parseChords(song);
    // For homeTheme the last chord starts at 60 and lasts 4 beats: 64 beats, 16 bars.
    const double totalBeats = chords.back().beat + chords.back().length;
    const int bars = int(std::lround(totalBeats / song.beatsPerBar));
    const Note& last = notes.back();
    if (last.beat + last.length > totalBeats + 1e-6) throw std::logic_error("melody runs past the chords");
    Band band(song, totalBeats * 60.0 / song.bpm);
    // Notes, chords and drums get seeds from separate ranges: for 1001 they start at 1001, 31031
    // and 17017.
    for (size_t i = 0; i < notes.size(); ++i) band.lead(notes[i], seed + i);
    for (size_t i = 0; i < chords.size(); ++i) band.accompany(chords[i], seed * 31 + i * 7);
    band.drums(bars, seed * 17);
    return band.finish();
}

}  // namespace

// 16 bars at 126 bpm, about 30.5 s. The pieces of a score are joined with nothing between them, so
// each needs its trailing space: "|" run together with "C5:.5" would be read as one bad token.
Sound homeTheme() {
    static const Song song{
        Style::Pop,
        126,
        4,
        "E5:.5 G5:.5 C6:1 G5:.5 E5:.5 G5:1 | D5:.5 G5:.5 B5:1 A5:.5 G5:.5 D5:1 | "
        "C5:.5 E5:.5 A5:1 G5:.5 E5:.5 C5:1 | F5:.5 E5:.5 D5:.5 C5:.5 A4:1 r:1 | "
        "E5:.5 G5:.5 C6:1 G5:.5 E5:.5 G5:1 | D5:.5 G5:.5 B5:1 D6:.5 B5:.5 G5:1 | "
        "A5:.5 G5:.5 F5:.5 A5:.5 G5:.5 F5:.5 E5:.5 D5:.5 | C5:1.5 E5:.5 C5:1 r:1 | "
        "A5:1 A5:.5 G5:.5 F5:1 C5:1 | B5:1 B5:.5 A5:.5 G5:1 D5:1 | "
        "G5:.5 E5:.5 B4:.5 E5:.5 A5:.5 E5:.5 C5:.5 E5:.5 | F5:.5 A5:.5 D6:1 B5:.5 A5:.5 G5:.5 F5:.5 | "
        "E5:.5 G5:.5 C6:1 G5:.5 E5:.5 G5:1 | D5:.5 G5:.5 B5:1 D6:1 B5:1 | "
        "C6:1 A5:1 B5:1 D6:1 | C6:2 G5:.5 E5:.5 D5:1 |",
        "C G Am F C G F,G C F G Em,Am Dm,G C G F,G C",
        0.16};
    return renderSong(song, 1001);
}

// 16 bars at 108 bpm, about 35.6 s. The C5 on the last beat leads into the first note as the loop
// starts over.
Sound stationTheme() {
    static const Song song{
        Style::Gentle,
        108,
        4,
        "A5:1 C6:1 A5:.5 G5:.5 F5:1 | F5:1 A5:1 D6:1.5 r:.5 | D6:.5 C6:.5 Bb5:1 F5:1 D5:1 | E5:1 G5:1 C6:2 | "
        "A5:1 C6:1 F6:1 E6:.5 D6:.5 | C6:1 A5:1 E5:1.5 r:.5 | D5:.5 F5:.5 Bb5:1 C6:.5 Bb5:.5 G5:1 | A5:3 r:1 "
        "| "
        "F5:.5 Bb5:.5 D6:1 C6:.5 Bb5:.5 F5:1 | G5:.5 C6:.5 E6:1 D6:.5 C6:.5 G5:1 | A5:1 C6:1 E6:1 C6:1 | "
        "D6:1.5 C6:.5 A5:2 | Bb5:1 D6:1 G5:1 Bb5:1 | C6:1 E6:1 G6:1 E6:1 | F6:.5 D6:.5 Bb5:1 E6:.5 C6:.5 "
        "G5:1 | "
        "F5:2 r:1 C5:1 |",
        "F Dm Bb C F Am Bb,C F Bb C Am Dm Gm C Bb,C F",
        0.24};
    return renderSong(song, 2002);
}

// 16 bars at 120 bpm, exactly 32 s, with the least reverb of the four.
Sound danceTheme() {
    static const Song song{
        Style::Dance,
        120,
        4,
        "A5:.5 r:.5 A5:.5 C6:.5 r:.5 B5:.5 A5:.5 E5:.5 | F5:.5 r:.5 F5:.5 A5:.5 r:.5 G5:.5 F5:.5 C5:.5 | "
        "E5:.5 r:.5 E5:.5 G5:.5 r:.5 C6:.5 B5:.5 G5:.5 | D6:1 B5:.5 G5:.5 D5:1 r:1 | "
        "A5:.5 r:.5 A5:.5 C6:.5 r:.5 B5:.5 A5:.5 E5:.5 | F5:.5 r:.5 F5:.5 A5:.5 r:.5 G5:.5 F5:.5 C5:.5 | "
        "E5:.5 r:.5 E5:.5 G5:.5 r:.5 C6:.5 B5:.5 G5:.5 | B5:.5 C6:.5 D6:1 E6:1 r:1 | "
        "F5:1 A5:1 D6:1.5 C6:.5 | C6:1 B5:.5 A5:.5 E5:2 | F5:.5 G5:.5 A5:1 C6:1 A5:1 | B5:1 G5:1 D6:2 | "
        "A5:.5 r:.5 A5:.5 C6:.5 r:.5 B5:.5 A5:.5 E5:.5 | F5:.5 r:.5 F5:.5 A5:.5 r:.5 G5:.5 F5:.5 C5:.5 | "
        "E5:.5 r:.5 E5:.5 G5:.5 r:.5 C6:.5 B5:.5 G5:.5 | D6:.5 C6:.5 B5:.5 G5:.5 E5:1 r:1 |",
        "Am F C G Am F C G Dm Am F G Am F C G",
        0.12};
    return renderSong(song, 3003);
}

// 24 bars of 3 beats at 156 bpm, about 27.7 s, with the most reverb. Like stationTheme it ends on
// a pickup note, here D5.
Sound waltzTheme() {
    static const Song song{
        Style::Waltz,
        156,
        3,
        "B5:1.5 A5:.5 G5:1 | D6:2 B5:1 | A5:1.5 G5:.5 F#5:1 | A5:2 F#5:1 | E5:1 A5:1 C6:1 | B5:1 A5:1 F#5:1 "
        "| "
        "G5:2 B5:1 | D6:3 | E6:1.5 D6:.5 C6:1 | G5:2 E5:1 | D6:1.5 C6:.5 B5:1 | G5:3 | "
        "C#6:1 B5:1 A5:1 | E5:2 A5:1 | F#5:1 A5:1 D6:1 | C6:2 A5:1 | B5:1.5 A5:.5 G5:1 | D6:2 B5:1 | "
        "E6:1 D6:1 C6:1 | A5:2 C6:1 | B5:1 D6:1 G5:1 | A5:1 F#5:1 A5:1 | G5:3 | r:2 D5:1 |",
        "G G D D Am D G G C C G G A A D D7 G G C C G D G G",
        0.3};
    return renderSong(song, 4004);
}

}  // namespace assetgen::music
