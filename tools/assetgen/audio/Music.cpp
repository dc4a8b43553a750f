// SPDX-License-Identifier: MIT
#include "tools/assetgen/audio/Music.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/assetgen/audio/FluidSynth.h"

namespace assetgen::music {

namespace {

// --- Score ---

struct Note {
    double beat;    ///< start, in beats from the top of the loop
    double length;  ///< in beats
    // MIDI key number; C4 is 60.
    int midi;
};

// Chords are laid end to end from beat 0 of their section, so the end of the last one is the
// section's length.
struct Chord {
    double beat;
    double length;
    int root;                ///< MIDI note of the root in octave 3 (48..59)
    std::vector<int> tones;  ///< semitones above the root
};

// The order counts: renderSong uses the value as an index into kMelodyLow.
enum class Style { Pop, Gentle, Dance, Waltz };

/// General MIDI programs (numbered from 0) of one section's band.
struct Band {
    int lead;        ///< plays the melody
    int leadDouble;  ///< doubles it an octave up, softly; -1 for none
    int chords;      ///< keeps the harmony moving in the style's pattern
    int pad;         ///< holds the chords; -1 for none
    int bass;
};

/// A stretch of the piece with its own tune and its own band.
struct Section {
    const char* melody;  ///< "E5:.5 G5:.5 r:1 |" note or rest, colon, length in beats; "|" checks a bar line
    const char* chords;  ///< one chord per bar; "F,G" splits a bar in two
    Band band;
};

// The style and `beatsPerBar` must agree: the drum patterns of Pop, Gentle and Dance fill four
// beats, that of Waltz three.
struct Song {
    Style style;
    double bpm;
    int beatsPerBar;
    std::vector<Section> sections;  ///< played in order; the last runs on into the first
    double reverb;                  ///< FluidSynth's room size, 0 to 1
};

// Reads a letter and an optional accidental, and sets `k` to the number of characters used, so the
// caller can go on with the octave or the chord quality. "Bb" gives 10 with k = 2. The result
// isn't wrapped to 0..11: "Cb" gives -1, which with octave 5 correctly lands on 71, the B below
// C5.
int semitoneOf(const std::string& name, size_t& k) {
    static constexpr int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.empty() || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("bad note " + name);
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

// Beats count from the start of the section; the caller adds the section's offset. Tokens are
// split at white space, so a "|" has to stand by itself.
std::vector<Note> parseMelody(const Song& song, const Section& section) {
    std::vector<Note> notes;
    std::istringstream in(section.melody);
    std::string tok;
    double beat = 0.0;
    // The check compares the running total with the count of bar lines, so a missing line is
    // caught at the next one: in 4/4, a first line after 8 beats doesn't match 4 and throws.
    int bar = 0;
    while (in >> tok) {
        if (tok == "|") {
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
        // A rest stores no note and merely moves `beat` on.
        if (name != "r") {
            size_t k = 0;
            const int semi = semitoneOf(name, k);
            const int octave = std::stoi(name.substr(k));
            // "E5" gives 12 * 6 + 4 = 76.
            notes.push_back({beat, len, 12 * (octave + 1) + semi});
        }
        beat += len;
    }
    return notes;
}

std::vector<Chord> parseChords(const Song& song, const Section& section) {
    std::vector<Chord> chords;
    std::istringstream in(section.chords);
    std::string bar;
    double beat = 0.0;
    while (in >> bar) {
        std::vector<std::string> parts;
        std::stringstream split(bar);
        std::string part;
        while (std::getline(split, part, ',')) parts.push_back(part);
        // Shares the bar equally: "F,G" in 4/4 gives each chord 2 beats, in 3/4 it gives 1.5.
        const double len = double(song.beatsPerBar) / double(parts.size());
        for (const auto& p : parts) {
            size_t k = 0;
            // The root always sits in the octave from 48, whatever the voicing later needs: C is
            // 48, A is 57, Bb is 58.
            const int root = 48 + semitoneOf(p, k);
            // All that follows the root must match a known quality exactly, so a misspelled chord
            // throws instead of turning into a plain triad.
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
    std::vector<int> out;
    // Starts two octaves below the root, so that no tone at or above `low` is passed over.
    for (int octave = -2; octave < 5 && int(out.size()) < count; ++octave)
        for (int t : c.tones) {
            // Tones come out in rising order, because those of a chord span less than an octave.
            // From low = 60, C gives 60 64 67 and F gives 60 65 69: the chords invert to stay in
            // one range, and the hand moves little between them.
            const int m = c.root + 12 * octave + t;
            if (m >= low && int(out.size()) < count) out.push_back(m);
        }
    return out;
}

// --- Arranging ---

/// A tune for a section that has none written: chord tones in the song's
/// rhythm, walking up and down the chord, each four-bar phrase ending on a
/// long note and every second phrase on the chord's root.
std::vector<Note> composeMelody(const Song& song, const std::vector<Chord>& chords, int low) {
    // Each rhythm must add up to one bar, 4 and 3 beats, or the notes would drift over the next
    // bar's start.
    static const std::vector<double> kRhythm4 = {1, .5, .5, 1, 1};
    static const std::vector<double> kRhythm3 = {1.5, .5, 1};
    const std::vector<double>& rhythm = song.beatsPerBar == 3 ? kRhythm3 : kRhythm4;
    // The steps sum to zero, so the line doesn't climb or sink in the long run unless the clamp
    // below cuts a step. `step` runs on across bars, and a cycle of twelve against five or three
    // notes a bar gives neighbouring bars different shapes.
    static const int kSteps[] = {1, 1, -1, 1, -2, 1, 1, -1, -1, 2, -1, -1};
    std::vector<Note> notes;
    int degree = 2, step = 0;
    // The bar count comes from the chords, so the tune is as long as its harmony.
    const int bars = int(std::lround((chords.back().beat + chords.back().length) / song.beatsPerBar));
    for (int bar = 0; bar < bars; ++bar) {
        const double b0 = double(bar * song.beatsPerBar);
        const auto chordAt = [&](double beat) {
            // Finds the last chord that starts at or before `beat`, so a split bar changes harmony
            // in the middle. The small tolerance keeps rounding from picking the chord before.
            const Chord* c = &chords.front();
            for (const Chord& k : chords)
                if (k.beat <= beat + 1e-9) c = &k;
            return *c;
        };
        // Bars 3, 11 and so on end on the third voiced tone, bars 7, 15 and so on on tones[0], the
        // lowest chord tone at or above `low`. The note stops half a beat early for breath, and
        // `degree` goes back to the middle for the next phrase.
        if (bar % 4 == 3) {
            const auto tones = voicing(chordAt(b0), low, 5);
            notes.push_back({b0, double(song.beatsPerBar) - 0.5, tones[bar % 8 == 7 ? 0 : 2]});
            degree = 2;
            continue;
        }
        double beat = b0;
        for (double len : rhythm) {
            const auto tones = voicing(chordAt(beat), low, 5);
            // The clamp keeps the index inside the five tones voiced above. Starting from 2, the
            // first bar in 4/4 walks 3, 4, 3, 4, 2. `degree` survives a chord change, so the line
            // moves to a nearby tone of the new chord.
            degree = std::clamp(degree + kSteps[step++ % 12], 0, 4);
            notes.push_back({beat, len, tones[size_t(degree)]});
            beat += len;
        }
    }
    return notes;
}

// Collects the MIDI events of the whole song. Positions passed in are beats from the start of the
// song, hence the `offset` its callers add to section beats; note() and program() turn them into
// seconds. Events may be added in any order, because renderMidi sorts them.
class Score {
public:
    explicit Score(const Song& song) : m_song(song), m_beat(60.0 / song.bpm) {}

    double seconds(double beat) const { return beat * m_beat; }
    std::vector<MidiEvent>& events() { return m_events; }

    // Adds the start and the end together, so no note is left sounding for want of its NoteOff.
    void note(int channel, double beat, double beats, int key, int velocity) {
        m_events.push_back({seconds(beat), MidiEvent::Kind::NoteOn, channel, key, velocity});
        m_events.push_back({seconds(beat + beats), MidiEvent::Kind::NoteOff, channel, key});
    }
    void program(int channel, double beat, int program) {
        // A negative program stands for an absent instrument: the channel keeps what it had, and
        // the section must not play notes on it.
        if (program >= 0) m_events.push_back({seconds(beat), MidiEvent::Kind::Program, channel, program});
    }

    void lead(const Note& n, double offset, bool doubled) {
        // Stops a little short of the written length, so a repeated pitch is heard as a new
        // stroke. The double is shorter and about half the velocity, to colour the lead without
        // covering it.
        note(kLead, offset + n.beat, n.length * 0.94, n.midi, 92);
        if (doubled) note(kLeadDouble, offset + n.beat, n.length * 0.9, n.midi + 12, 48);
    }

    void accompany(const Chord& c, double offset, bool padded) {
        const double b0 = offset + c.beat;
        // The bass plays an octave below the written root: for C that is 36, with the fifth at 43.
        const int root = c.root - 12, fifth = c.root - 12 + 7;
        switch (m_song.style) {
            case Style::Pop: {
                // The pattern repeats every two beats, so a chord that has half a 4/4 bar still
                // gets one whole turn: the root, then the fifth 1.5 beats later.
                for (double b = 0; b < c.length; b += 2.0) {
                    note(kBass, b0 + b, 0.9, root, 96);
                    note(kBass, b0 + b + 1.5, 0.4, fifth, 80);
                }
                const auto tones = voicing(c, 60, 3);
                // The chords fall between the beats, where the bass root leaves room.
                for (double b = 0.5; b < c.length; b += 1.0)
                    for (int t : tones) note(kChords, b0 + b, 0.4, t, 62);
                break;
            }
            case Style::Gentle: {
                // The root comes first and the fifth on each later stroke, so a two-beat chord
                // plays just its root.
                for (double b = 0; b < c.length; b += 2.0)
                    note(kBass, b0 + b, 1.8, b == 0 ? root : fifth, 70);
                const auto tones = voicing(c, 60, 4);
                // Up and down the four voiced tones, one each half beat. A triad fills the fourth
                // place with its next octave: C gives 60 64 67 72. Each note lasts 0.9 beats, so
                // it overlaps the next like a harp left ringing.
                static const int kArp[8] = {0, 1, 2, 3, 2, 1, 2, 1};
                for (int k = 0; double(k) * 0.5 < c.length; ++k)
                    note(kChords, b0 + 0.5 * k, 0.9, tones[size_t(kArp[k % 8]) % tones.size()], 58);
                break;
            }
            case Style::Dance: {
                // Bounces in octaves: the root on the beat, the same note an octave up between
                // beats.
                for (int k = 0; double(k) * 0.5 < c.length; ++k)
                    note(kBass, b0 + 0.5 * k, 0.4, k % 2 ? root + 12 : root, 100);
                const auto tones = voicing(c, 60, 3);
                for (double b = 0.5; b < c.length; b += 1.0)
                    for (int t : tones) note(kChords, b0 + b, 0.3, t, 66);
                break;
            }
            case Style::Waltz: {
                note(kBass, b0, 1.0, root, 88);
                const auto tones = voicing(c, 57, 3);
                // Bass on the first beat, chords on the others. A chord of 1.5 beats, from a split
                // bar, gets the bass note alone, as int(1.5) is 1.
                for (int b = 1; b < int(c.length); ++b)
                    for (int t : tones) note(kChords, b0 + b, 0.5, t, 64);
                break;
            }
        }
        // Released just before the chord ends, so that a tone shared with the next chord is struck
        // afresh.
        if (padded)
            for (int t : voicing(c, 55, 3)) note(kPad, b0, c.length * 0.98, t, 40);
    }

    // `bars` is counted from `offset`, so the eight-bar fills and the waltz's triangle follow the
    // section and not the song. `sectionStart` matters to Pop and Dance, which open with a crash.
    void drums(double offset, int bars, bool sectionStart) {
        const int bpb = m_song.beatsPerBar;
        for (int bar = 0; bar < bars; ++bar) {
            const double b0 = offset + double(bar * bpb);
            const bool fill = bar % 8 == 7;
            switch (m_song.style) {
                case Style::Pop:
                    if (bar == 0 && sectionStart) note(kDrums, b0, 1, kCrash, 70);
                    note(kDrums, b0, 0.5, kKick, 96);
                    note(kDrums, b0 + 2, 0.5, kKick, 88);
                    note(kDrums, b0 + 1, 0.5, kSnare, 72);
                    note(kDrums, b0 + 3, 0.5, kSnare, 72);
                    if (fill) note(kDrums, b0 + 3.5, 0.5, kSnare, 60);
                    // The hats between the beats are the louder ones, 52 against 40, which gives
                    // the beat its lift.
                    for (int k = 0; k < 8; ++k) note(kDrums, b0 + 0.5 * k, 0.25, kClosedHat, k % 2 ? 52 : 40);
                    break;
                case Style::Gentle:
                    note(kDrums, b0, 0.5, kKick, 50);
                    note(kDrums, b0 + 1, 0.5, kSideStick, 26);
                    note(kDrums, b0 + 3, 0.5, kSideStick, 26);
                    for (int k = 0; k < 8; ++k) note(kDrums, b0 + 0.5 * k, 0.25, kShaker, k % 2 ? 24 : 16);
                    break;
                case Style::Dance:
                    if (bar == 0 && sectionStart) note(kDrums, b0, 1, kCrash, 80);
                    for (int k = 0; k < 4; ++k) note(kDrums, b0 + k, 0.5, kKick, 104);
                    note(kDrums, b0 + 1, 0.5, kClap, 80);
                    note(kDrums, b0 + 3, 0.5, kClap, 80);
                    // An extra clap a quarter beat before the next bar, leading into the new
                    // phrase.
                    if (fill) note(kDrums, b0 + 3.75, 0.25, kClap, 64);
                    for (int k = 0; k < 4; ++k) note(kDrums, b0 + k + 0.5, 0.25, kOpenHat, 56);
                    // Quiet sixteenths under the open hats, which sound halfway between the kicks.
                    for (int k = 0; k < 16; ++k) note(kDrums, b0 + 0.25 * k, 0.2, kClosedHat, 34);
                    break;
                case Style::Waltz:
                    note(kDrums, b0, 0.5, kKick, 56);
                    note(kDrums, b0 + 1, 0.5, kShaker, 36);
                    note(kDrums, b0 + 2, 0.5, kShaker, 36);
                    // The triangle marks the start of each four-bar phrase.
                    if (bar % 4 == 0) note(kDrums, b0, 1, kTriangle, 50);
                    break;
            }
        }
    }

private:
    // Each part needs a channel of its own, since a program applies to a whole channel. Drums must
    // be on 9, which renderMidi treats as the drum kit.
    static constexpr int kLead = 0, kLeadDouble = 1, kChords = 2, kPad = 3, kBass = 4, kDrums = 9;
    // General MIDI drum keys.
    static constexpr int kKick = 36, kSideStick = 37, kSnare = 38, kClap = 39, kClosedHat = 42, kOpenHat = 46,
                         kCrash = 49, kShaker = 70, kTriangle = 81;
    // Held by reference, so the song has to outlive the score.
    const Song& m_song;
    // Seconds per beat: 0.5 at 120 bpm.
    double m_beat;
    std::vector<MidiEvent> m_events;
    friend Sound renderSong(const Song& song);
};

/// Plays the sections in order, then renders on past the end while the last
/// notes and the reverb ring, and lays that ring over the start: the file
/// is exactly one loop long and runs on into itself without a seam.
Sound renderSong(const Song& song) {
    Score score(song);
    // Has to be long enough for the last notes and the reverb to fade, as whatever still sounds
    // after it is cut off.
    static constexpr double kRing = 4.0;                   // seconds rendered past the loop's end
    // One entry per Style, in the order of that enum: the lowest key a composed tune may use.
    static constexpr int kMelodyLow[] = {72, 69, 69, 67};  // Pop, Gentle, Dance, Waltz
    double offset = 0;
    for (const Section& section : song.sections) {
        const auto chords = parseChords(song, section);
        // The chords set the section's length; the melody may be shorter but not longer. A section
        // needs at least one chord, and a written melody at least one note, for the calls to
        // back() here and below.
        const double beats = chords.back().beat + chords.back().length;
        const auto notes = section.melody[0] ? parseMelody(song, section)
                                             : composeMelody(song, chords, kMelodyLow[int(song.style)]);
        if (notes.back().beat + notes.back().length > beats + 1e-6)
            throw std::logic_error("melody runs past the chords");
        // Set again for each section, at the very beat its first notes start. renderMidi puts a
        // program before the notes of the same instant, so these notes already use the new
        // instrument.
        score.program(Score::kLead, offset, section.band.lead);
        score.program(Score::kLeadDouble, offset, section.band.leadDouble);
        score.program(Score::kChords, offset, section.band.chords);
        score.program(Score::kPad, offset, section.band.pad);
        score.program(Score::kBass, offset, section.band.bass);
        for (const Note& n : notes) score.lead(n, offset, section.band.leadDouble >= 0);
        for (const Chord& c : chords) score.accompany(c, offset, section.band.pad >= 0);
        score.drums(offset, int(std::lround(beats / song.beatsPerBar)), true);
        // Beats, not seconds; the next section starts where this one's chords end.
        offset += beats;
    }
    const double loopSeconds = score.seconds(offset);
    Sound out = renderMidi(score.events(), loopSeconds + kRing, song.reverb);
    // Rounded to a whole frame once, and used for both the fold and the final length, so the two
    // agree.
    const size_t loop = size_t(std::lround(loopSeconds * Sound::kRate));
    // Frame loop + i is added to frame i. The loop must be longer than kRing, so that the ring
    // folds into the part that is kept.
    for (size_t i = loop; i < out.frames(); ++i)
        for (int c = 0; c < 2; ++c) out.at(i - loop, c) += out.at(i, c);
    // Two samples per frame, one for each channel.
    out.samples().resize(loop * 2);
    // Filter and loudness come after the fold and the cut, so they work on the samples that will
    // really be heard; the filter goes first, so that the rumble it removes doesn't count towards
    // the loudness.
    out.highPass(Sound::kRumbleHz, true);
    out.normalizeLoudness(Sound::kMusicLoudnessTarget, Sound::kPeakCeiling, true);
    return out;
}

}  // namespace

// General MIDI programs, numbered from 0.
constexpr int kPiano = 0, kCelesta = 8, kGlockenspiel = 9, kMusicBox = 10, kVibraphone = 11, kMarimba = 12,
              kNylonGuitar = 24, kAcousticBass = 32, kFingerBass = 33, kSynthBass = 38, kViolin = 40,
              kPizzicato = 45, kHarp = 46, kStrings = 48, kSlowStrings = 49, kTrumpet = 56, kBrass = 61,
              kOboe = 68, kClarinet = 71, kFlute = 73, kSquareLead = 80, kWarmPad = 89, kElectricPiano = 4,
              kPolySynth = 90, kContrabass = 43, kPanFlute = 75;

// Two sections of 16 bars make 128 beats, about 61 seconds at 126 bpm. The empty melody of the
// second has composeMelody write its tune from the chords, and the -1 leaves the first without a
// pad.
Sound homeTheme() {
    // Bouncy and bright: flute and glockenspiel over a piano's off-beats, then
    // a vibraphone and clarinet answer in the middle part.
    static const Song song{
        Style::Pop,
        126,
        4,
        {{"E5:.5 G5:.5 C6:1 G5:.5 E5:.5 G5:1 | D5:.5 G5:.5 B5:1 A5:.5 G5:.5 D5:1 | "
          "C5:.5 E5:.5 A5:1 G5:.5 E5:.5 C5:1 | F5:.5 E5:.5 D5:.5 C5:.5 A4:1 r:1 | "
          "E5:.5 G5:.5 C6:1 G5:.5 E5:.5 G5:1 | D5:.5 G5:.5 B5:1 D6:.5 B5:.5 G5:1 | "
          "A5:.5 G5:.5 F5:.5 A5:.5 G5:.5 F5:.5 E5:.5 D5:.5 | C5:1.5 E5:.5 C5:1 r:1 | "
          "A5:1 A5:.5 G5:.5 F5:1 C5:1 | B5:1 B5:.5 A5:.5 G5:1 D5:1 | "
          "G5:.5 E5:.5 B4:.5 E5:.5 A5:.5 E5:.5 C5:.5 E5:.5 | F5:.5 A5:.5 D6:1 B5:.5 A5:.5 G5:.5 F5:.5 | "
          "E5:.5 G5:.5 C6:1 G5:.5 E5:.5 G5:1 | D5:.5 G5:.5 B5:1 D6:1 B5:1 | "
          "C6:1 A5:1 B5:1 D6:1 | C6:2 G5:.5 E5:.5 D5:1 |",
          "C G Am F C G F,G C F G Em,Am Dm,G C G F,G C",
          {kFlute, kGlockenspiel, kPiano, -1, kFingerBass}},
         {"",
          "F G Em Am F G C C Dm Em F G Am F G G",
          {kVibraphone, kClarinet, kPiano, kStrings, kFingerBass}}},
        0.35};
    return renderSong(song);
}

// Two sections of 16 bars, 128 beats or 76.8 seconds at 100 bpm. The second ends on C, which leads
// back to the F that opens the loop. When editing a melody, keep its bars equal in number to the
// chord words below it.
Sound stationTheme() {
    // Calm, for the salon's stations: a harp's broken chords under a soft
    // flute, then celesta over warm strings.
    static const Song song{
        Style::Gentle,
        100,
        4,
        {{"A5:1 C6:1 A5:.5 G5:.5 F5:1 | F5:1 A5:1 D6:1.5 r:.5 | D6:.5 C6:.5 Bb5:1 F5:1 D5:1 | E5:1 G5:1 C6:2 "
          "| "
          "A5:1 C6:1 F6:1 E6:.5 D6:.5 | C6:1 A5:1 E5:1.5 r:.5 | D5:.5 F5:.5 Bb5:1 C6:.5 Bb5:.5 G5:1 | A5:3 "
          "r:1 "
          "| "
          "F5:.5 Bb5:.5 D6:1 C6:.5 Bb5:.5 F5:1 | G5:.5 C6:.5 E6:1 D6:.5 C6:.5 G5:1 | A5:1 C6:1 E6:1 C6:1 | "
          "D6:1.5 C6:.5 A5:2 | Bb5:1 D6:1 G5:1 Bb5:1 | C6:1 E6:1 G6:1 E6:1 | F6:.5 D6:.5 Bb5:1 E6:.5 C6:.5 "
          "G5:1 | "
          "F5:2 r:1 C5:1 |",
          "F Dm Bb C F Am Bb,C F Bb C Am Dm Gm C Bb,C F",
          {kFlute, -1, kHarp, kWarmPad, kAcousticBass}},
         {"",
          "Bb C Am Dm Gm C F F Bb C Am Dm Gm Gm C C",
          {kCelesta, -1, kNylonGuitar, kSlowStrings, kAcousticBass}}},
        0.6};
    return renderSong(song);
}

// Two sections of 16 bars, 64 seconds at 120 bpm. The square lead stays on in the second as the
// soft octave double of the brass, and the two bars of E at its end pull back to the opening Am.
Sound danceTheme() {
    // The second stage, festive: a square lead and synth bass on a four-to-
    // the-floor beat, then the brass takes the tune.
    static const Song song{
        Style::Dance,
        120,
        4,
        {{"A5:.5 r:.5 A5:.5 C6:.5 r:.5 B5:.5 A5:.5 E5:.5 | F5:.5 r:.5 F5:.5 A5:.5 r:.5 G5:.5 F5:.5 C5:.5 | "
          "E5:.5 r:.5 E5:.5 G5:.5 r:.5 C6:.5 B5:.5 G5:.5 | D6:1 B5:.5 G5:.5 D5:1 r:1 | "
          "A5:.5 r:.5 A5:.5 C6:.5 r:.5 B5:.5 A5:.5 E5:.5 | F5:.5 r:.5 F5:.5 A5:.5 r:.5 G5:.5 F5:.5 C5:.5 | "
          "E5:.5 r:.5 E5:.5 G5:.5 r:.5 C6:.5 B5:.5 G5:.5 | B5:.5 C6:.5 D6:1 E6:1 r:1 | "
          "F5:1 A5:1 D6:1.5 C6:.5 | C6:1 B5:.5 A5:.5 E5:2 | F5:.5 G5:.5 A5:1 C6:1 A5:1 | B5:1 G5:1 D6:2 | "
          "A5:.5 r:.5 A5:.5 C6:.5 r:.5 B5:.5 A5:.5 E5:.5 | F5:.5 r:.5 F5:.5 A5:.5 r:.5 G5:.5 F5:.5 C5:.5 | "
          "E5:.5 r:.5 E5:.5 G5:.5 r:.5 C6:.5 B5:.5 G5:.5 | D6:.5 C6:.5 B5:.5 G5:.5 E5:1 r:1 |",
          "Am F C G Am F C G Dm Am F G Am F C G",
          {kSquareLead, -1, kElectricPiano, kPolySynth, kSynthBass}},
         {"",
          "F G Em Am F G Am Am Dm Em F G Dm Em E E",
          {kBrass, kSquareLead, kElectricPiano, kPolySynth, kSynthBass}}},
        0.3};
    return renderSong(song);
}

// Two sections of 24 bars in three, 144 beats or about 62 seconds at 140 bpm. The written tune
// ends with a lone D5 on the last beat as a pickup into the middle part, whose closing D7 leads
// home to G.
Sound waltzTheme() {
    // The third stage, festive and elegant: a violin over pizzicato strings,
    // then the oboe and a music box in the middle part.
    static const Song song{
        Style::Waltz,
        140,
        3,
        {{"B5:1.5 A5:.5 G5:1 | D6:2 B5:1 | A5:1.5 G5:.5 F#5:1 | A5:2 F#5:1 | E5:1 A5:1 C6:1 | B5:1 A5:1 "
          "F#5:1 "
          "| "
          "G5:2 B5:1 | D6:3 | E6:1.5 D6:.5 C6:1 | G5:2 E5:1 | D6:1.5 C6:.5 B5:1 | G5:3 | "
          "C#6:1 B5:1 A5:1 | E5:2 A5:1 | F#5:1 A5:1 D6:1 | C6:2 A5:1 | B5:1.5 A5:.5 G5:1 | D6:2 B5:1 | "
          "E6:1 D6:1 C6:1 | A5:2 C6:1 | B5:1 D6:1 G5:1 | A5:1 F#5:1 A5:1 | G5:3 | r:2 D5:1 |",
          "G G D D Am D G G C C G G A A D D7 G G C C G D G G",
          {kViolin, -1, kPizzicato, kStrings, kContrabass}},
         {"",
          "C C D D G G Em Em C C D D Bm Bm Em Em C C A A D D D7 D7",
          {kOboe, kMusicBox, kPizzicato, kStrings, kContrabass}}},
        0.55};
    return renderSong(song);
}

}  // namespace assetgen::music
