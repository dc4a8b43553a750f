// SPDX-License-Identifier: MIT
// The generated sounds, musics and particle files: every name the game plays
// or loads is there, decodes, is audible and as long as its use needs; no
// sound carries a DC offset, the voices stand over effects, loops and music
// by their margins and no file peaks over -1 dBTP, one-shots die away before
// they end and spoken lines hold no dead air; looped sounds
// join end to start without a gap; particle files carry every key the
// emitter reads and a texture beside them.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <cairo.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/ParticleEmitterConfig.h"
#include "engine/ParticleSimulation.h"
#include "env/SpokenLines.h"

// Checks hand-written tables of sound and particle names against the files under one asset root.
// Sounds are measured by two routes: sox, run as a child process, gives summary figures or raw
// samples, while SDL_mixer decodes whatever is played in a loop. The use stored with each sound
// decides which limits apply and which tests skip it. Particle files are read as plain XML for
// their keys and textures, then through the engine's own parser so that a simulation can be
// stepped frame by frame. The tests share only read-only tables, apart from a temporary sample
// file that each sox decode writes and removes.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// SALON_TEST_ASSETS is a macro that must be defined when this is compiled. Sound and particle
// names, and the manifest's lines, are relative to this folder.
const fs::path kAssets = SALON_TEST_ASSETS;

// Effect and Voice are one-shots that must fade out, and Voice is also checked for pauses. Loop
// and Music must join end to start. Music alone is left out of the common loudness band and is
// compared with the rest instead.
enum class Use { Effect, Voice, Loop, Music };

// The name doubles as path below kAssets and as manifest line, so it has to match both exactly,
// spaces included.
struct SoundName {
    std::string name;
    Use use;
};

// Both ends are included and numbers are not padded: "sfx/man/", 1, 5 gives sfx/man/1.mp3 to
// sfx/man/5.mp3. The folder must bring its own trailing slash, and first greater than last gives
// an empty list.
std::vector<SoundName> numbered(const std::string& folder, int first, int last, Use use) {
    std::vector<SoundName> out;
    for (int i = first; i <= last; ++i) out.push_back({folder + std::to_string(i) + ".mp3", use});
    return out;
}

/// Every sound the game plays or preloads, with how it is played.
std::vector<SoundName> gameSounds() {
    std::vector<SoundName> all = {
        {"sfx/common/arrow.mp3", Use::Effect},
        {"sfx/common/bottom icon click.mp3", Use::Effect},
        {"sfx/common/camera.mp3", Use::Effect},
        {"sfx/common/menu toggle.mp3", Use::Effect},
        {"sfx/common/menu-item-click.mp3", Use::Effect},
        {"sfx/common/right side icon click.mp3", Use::Effect},
        {"sfx/common/share close.mp3", Use::Effect},
        {"sfx/common/swipe left.mp3", Use::Effect},
        {"sfx/common/swipe right.mp3", Use::Effect},
        {"sfx/home/1.mp3", Use::Effect},
        {"sfx/home/c1.mp3", Use::Voice},
        {"sfx/home/c2.mp3", Use::Voice},
        {"sfx/home/c3.mp3", Use::Voice},
        {"sfx/home/c4.mp3", Use::Voice},
        {"sfx/map/re.mp3", Use::Effect},
        {"sfx/map/man.mp3", Use::Effect},
        {"sfx/map/sky.mp3", Use::Effect},
        {"sfx/map/dressup.mp3", Use::Effect},
        {"sfx/map/makup.mp3", Use::Effect},
        {"sfx/map/cafe.mp3", Use::Effect},
        {"sfx/map/spa.mp3", Use::Effect},
        {"sfx/map/s1.mp3", Use::Effect},
        {"sfx/map/s2.mp3", Use::Effect},
        {"sfx/map/s3.mp3", Use::Effect},
        {"sfx/spa/p1_bubble on face.mp3", Use::Loop},
        {"sfx/spa/p1_p2_p4_shower.mp3", Use::Loop},
        {"sfx/spa/p1_sponge select.mp3", Use::Effect},
        {"sfx/spa/p2_facial scrub on face.mp3", Use::Loop},
        {"sfx/spa/p2_scrub select.mp3", Use::Effect},
        {"sfx/spa/p3_forcep sound on eyebrow.mp3", Use::Loop},
        {"sfx/spa/p3_forcept select.mp3", Use::Effect},
        {"sfx/spa/p3_pimple tool select.mp3", Use::Effect},
        {"sfx/spa/p3_steam face.mp3", Use::Loop},
        {"sfx/spa/p3_steam machine select.mp3", Use::Effect},
        {"sfx/spa/p4_cucumber eye mask on & off eyes.mp3", Use::Effect},
        {"sfx/spa/p4_facial mask on face.mp3", Use::Loop},
        {"sfx/spa/p4_facial mask tool select.mp3", Use::Effect},
        {"sfx/spa/p5_sun oil on face.mp3", Use::Loop},
        {"sfx/spa/p6_powder on face 3.mp3", Use::Loop},
        {"sfx/spa/p6_powder on face 4.mp3", Use::Loop},
        {"sfx/spa/p6_powder sponge select.mp3", Use::Effect},
        {"sfx/spa/p6_powder tool select.mp3", Use::Effect},
        {"sfx/makeup/p1_makeup tool select.mp3", Use::Effect},
        {"sfx/show/1.mp3", Use::Effect},
        {"sfx/show/2.mp3", Use::Effect},
        {"sfx/show/3.mp3", Use::Effect},
        {"sfx/bgs/1.mp3", Use::Music},
        {"sfx/bgs/2.mp3", Use::Music},
        {"sfx/bgs/3.mp3", Use::Music},
        {"sfx/bgs/4.mp3", Use::Music},
        {"sfx/map/nails.mp3", Use::Effect},
        {"sfx/nails/file.mp3", Use::Loop},
        {"sfx/nails/bubbles.mp3", Use::Loop},
        {"sfx/nails/dryer.mp3", Use::Loop},
    };
    for (const auto& group :
         {numbered("sfx/characters/", 1, 5, Use::Voice), numbered("sfx/spa/", 1, 11, Use::Voice),
          numbered("sfx/makeup/", 1, 13, Use::Voice), numbered("sfx/dress/", 1, 11, Use::Voice),
          numbered("sfx/man/", 1, 5, Use::Voice), numbered("sfx/nails/", 1, 4, Use::Voice)})
        all.insert(all.end(), group.begin(), group.end());
    return all;
}

/// Shortest and longest length, in seconds, that fit each use. The decoder used
/// by sox adds up to one frame of encoder padding, hence the small allowance.
std::pair<double, double> lengthFor(Use use) {
    switch (use) {
        case Use::Effect:
            return {0.1, 2.1};
        case Use::Voice:
            return {0.3, 3.0};
        case Use::Loop:
            return {0.5, 2.1};
        case Use::Music:
            return {60.0, 90.1};
    }
    return {0, 0};
}

/// Runs a program from an argument list (no shell) and returns what it wrote to
/// stderr, or nothing when it could not run or failed.
std::optional<std::string> runForStderr(const std::vector<std::string>& argv) {
    // Element 0 is the end the parent reads, element 1 the end the child writes.
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's normal output is dropped, so it can neither clutter the test log nor mix with
    // the text that is collected.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // The actions run in the child in the order they are added: its stderr becomes the pipe's
    // write end, then it gives up the read end it has no use for.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    // The pointers borrow the strings in argv, which outlive the call. The cast is needed because
    // posix_spawnp takes non-const pointers, and the list must end with a null pointer.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // The program is searched for on PATH. Failure comes back as the return value, not through
    // errno.
    const int err = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its own write end before reading: while it stays open the pipe still
    // has a writer, and read would wait forever instead of reporting the end.
    close(pipeFds[1]);
    std::string text;
    if (err == 0) {
        char buf[4096];
        // Reading comes before waiting for the child. A child that fills the pipe blocks until
        // somebody reads, so waiting first could hang both sides.
        for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    }
    close(pipeFds[0]);
    // Without a child there is nothing to wait for, so this return must come before waitpid.
    if (err != 0) return std::nullopt;
    int status = 0;
    waitpid(pid, &status, 0);
    // Death by a signal counts as failure just like a non-zero exit code. A successful run that
    // wrote nothing returns an empty string, which still holds a value; decodeSamples depends on
    // that difference.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

// The length is in seconds; the other two are linear amplitudes with full scale at 1. The maximum
// is the highest positive sample, since sox reports the lowest one separately.
struct SoxStat {
    double length = 0, rms = 0, maximum = 0;
};

/// Decodes `file` with sox and reads its "stat" summary.
std::optional<SoxStat> soxStat(const fs::path& file) {
    // The -n stands in for an output file, so sox decodes the sound only to feed the stat effect,
    // which reports on stderr.
    const auto text = runForStderr({"sox", file.string(), "-n", "stat"});
    if (!text) return std::nullopt;
    // Finds the label, then reads the number after the next colon: "Length (seconds):   1.25"
    // gives 1.25, as strtod skips the blanks. A label that is absent gives no value.
    const auto field = [&](const std::string& label) -> std::optional<double> {
        const size_t at = text->find(label);
        if (at == std::string::npos) return std::nullopt;
        const size_t colon = text->find(':', at);
        return std::strtod(text->c_str() + colon + 1, nullptr);
    };
    // The labels must copy sox's column spacing, including the five blanks after RMS. The word
    // "amplitude" is needed too, because sox also prints RMS figures for the delta.
    const auto length = field("Length (seconds)"), rms = field("RMS     amplitude"),
               maximum = field("Maximum amplitude");
    if (!length || !rms || !maximum) return std::nullopt;
    return SoxStat{*length, *rms, *maximum};
}

// A manifest that cannot be opened gives an empty set, so each lookup then fails rather than
// passing unnoticed.
std::set<std::string> manifest() {
    std::set<std::string> names;
    std::ifstream in(kAssets / "manifest.txt");
    for (std::string line; std::getline(in, line);) names.insert(line);
    return names;
}

// --- Coverage ---

TEST(AudioAssets, EverySoundTheGameNamesIsGeneratedAndListed) {
    const auto listed = manifest();
    // Both checks are non-fatal, so one run reports all missing files and manifest lines together.
    for (const auto& s : gameSounds()) {
        EXPECT_TRUE(fs::is_regular_file(kAssets / s.name)) << s.name << " is missing";
        EXPECT_TRUE(listed.count(s.name)) << s.name << " is not in the manifest";
    }
}

// --- Decoding, level and length ---

TEST(AudioAssets, EverySoundDecodesIsAudibleAndFitsItsUse) {
    for (const auto& s : gameSounds()) {
        const auto stat = soxStat(kAssets / s.name);
        ASSERT_TRUE(stat.has_value()) << "sox cannot decode " << s.name;
        const auto [shortest, longest] = lengthFor(s.use);
        EXPECT_GE(stat->length, shortest) << s.name;
        EXPECT_LE(stat->length, longest) << s.name;
        // The loops lie 8 LU under everything else, as beds.
        const double scale = s.use == Use::Loop ? 0.4 : 1.0;
        EXPECT_GT(stat->maximum, 0.25 * scale) << s.name << " is too quiet";
        EXPECT_GT(stat->rms, 0.02 * scale) << s.name << " is nearly silent";
    }
}

// --- Level, offset, endings and pauses, measured on the decoded samples ---

/// The decoded samples of `file` (mono, 44.1 kHz), without the encoder's silent
/// padding at either end.
/// The samples of `file` as mono (its channels averaged), or of one of its
/// channels (1, 2) only; silent ends dropped.
std::vector<double> decodeSamples(const fs::path& file, int channel = 0) {
    // The process id keeps test programs running side by side apart. Within one process the name
    // is reused, so two decodes must not overlap.
    const fs::path raw = fs::temp_directory_path() / ("salon-audio-" + std::to_string(getpid()) + ".raw");
    // Raw output has no header, so the reading loop below relies on exactly these settings: 32-bit
    // floats, one channel, 44100 samples a second. The loudness filters and the 10 ms windows
    // assume the same rate.
    std::vector<std::string> args = {"sox",       file.string(),    "-t", "raw", "-r", "44100",
                                     "-e",        "floating-point", "-b", "32",  "-c", "1",
                                     raw.string()};
    // Effects follow the output file on sox's command line, so appending is the right place.
    // Channels count from 1, and 0 keeps the mix of all channels.
    if (channel > 0) args.insert(args.end(), {"remix", std::to_string(channel)});
    const bool ok = runForStderr(args).has_value();
    std::vector<double> x;
    if (ok) {
        std::ifstream in(raw, std::ios::binary);
        for (float v; in.read(reinterpret_cast<char*>(&v), sizeof v);) x.push_back(v);
    }
    // Runs after a failed decode as well; removing a file that was never written is not an error.
    fs::remove(raw);
    // Ends below 1e-4 (-80 dB) are cut from both sides. Left in, the padding would dilute the mean
    // level and make every sound seem to fade to silence. An entirely silent or undecodable file
    // ends as an empty vector.
    size_t first = 0, last = x.size();
    while (first < last && std::fabs(x[first]) < 1e-4) ++first;
    while (last > first && std::fabs(x[last - 1]) < 1e-4) --last;
    return {x.begin() + long(first), x.begin() + long(last)};
}

/// One biquad section, direct form I.
struct Section {
    // The coefficients are already divided by a0, and the feedback terms a1 and a2 are subtracted.
    // The last four fields remember the previous two inputs and outputs, so one Section serves one
    // signal, fed in order.
    double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double operator()(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older values must move first: setting x1 before x2 would put the new input in both
        // places.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

/// Integrated loudness in LUFS: K-weighted, 400 ms blocks gated at -70 LUFS and
/// 10 LU under their mean; a sound shorter than one block is measured whole.
double loudness(const std::vector<double>& x) {
    // Filter coefficients, block and hop all hang on this rate, so it has to change together with
    // the rate asked of sox.
    const double rate = 44100;
    const double k1 = std::tan(M_PI * 1681.974450955533 / rate), q1 = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20.0), vb = std::pow(vh, 0.4996667741545416);
    const double d1 = 1 + k1 / q1 + k1 * k1;
    // First stage of the K-weighting: a shelf that lifts high frequencies by about 4 dB.
    Section shelf{(vh + vb * k1 / q1 + k1 * k1) / d1, 2 * (k1 * k1 - vh) / d1,
                  (vh - vb * k1 / q1 + k1 * k1) / d1, 2 * (k1 * k1 - 1) / d1, (1 - k1 / q1 + k1 * k1) / d1};
    const double k2 = std::tan(M_PI * 38.13547087602444 / rate), q2 = 0.5003270373238773;
    const double d2 = 1 + k2 / q2 + k2 * k2;
    // Second stage: a high-pass near 38 Hz, which keeps rumble from counting as loudness.
    Section highPass{1, -2, 1, 2 * (k2 * k2 - 1) / d2, (1 - k2 / q2 + k2 * k2) / d2};
    // Running energy: sum[i] covers the first i samples, so a block's energy is one subtraction
    // however long it is. The extra element is the zero at the front.
    std::vector<double> sum(x.size() + 1, 0.0);
    for (size_t i = 0; i < x.size(); ++i) {
        const double y = highPass(shelf(x[i]));
        sum[i + 1] = sum[i] + y * y;
    }
    // At 44100 samples a second these are 400 ms and 100 ms, so neighbouring blocks overlap by
    // three quarters.
    const size_t block = 17640, hop = 4410;
    std::vector<double> blocks;
    // The divisor is at least 1, so an empty signal yields one block of zero power instead of a
    // division by zero.
    if (x.size() < block) blocks.push_back(sum.back() / double(std::max<size_t>(1, x.size())));
    for (size_t s = 0; s + block <= x.size(); s += hop)
        blocks.push_back((sum[s + block] - sum[s]) / double(block));
    // The tiny addend keeps the logarithm finite: zero power reads as about -200.7, far below any
    // limit used here.
    const auto lufs = [](double ms) { return -0.691 + 10 * std::log10(ms + 1e-20); };
    // Averages powers, not decibels, over the blocks above the gate, and returns 0 when none
    // passes.
    const auto gatedMean = [&](double gate) {
        double total = 0;
        int n = 0;
        for (double b : blocks)
            if (lufs(b) > gate) total += b, ++n;
        return n ? total / n : 0.0;
    };
    // Read from the inside out: the mean of blocks above -70 sets the second gate 10 lower. With
    // half the blocks at -20 and half at -40, the first mean is about -23, the gate -33, and the
    // result -20.
    return lufs(gatedMean(lufs(gatedMean(-70.0)) - 10.0));
}

/// RMS of consecutive 10 ms windows.
std::vector<double> windowLevels(const std::vector<double>& x) {
    // A window is 441 samples, and an incomplete one at the end is dropped: 1000 samples give 2
    // levels and leave 118 unused. Fewer than 441 samples give no level.
    std::vector<double> out;
    for (size_t s = 0; s + 441 <= x.size(); s += 441) {
        double sum = 0;
        for (size_t i = s; i < s + 441; ++i) sum += x[i] * x[i];
        out.push_back(std::sqrt(sum / 441));
    }
    return out;
}

TEST(AudioAssets, NoSoundCarriesADcOffset) {
    for (const auto& s : gameSounds()) {
        const auto x = decodeSamples(kAssets / s.name);
        // Stops on a failed decode too, and guards the division by the sample count below.
        ASSERT_FALSE(x.empty()) << s.name;
        double mean = 0;
        for (double v : x) mean += v;
        // The limit is half a percent of full scale.
        EXPECT_LT(std::fabs(mean / double(x.size())), 0.005) << s.name;
    }
}

/// The loudness one speaker gives out: a mono sound plays from both at full
/// level, a stereo sound's channels each give out their own share.
double speakerLoudness(const SoundName& s) {
    if (s.use != Use::Music) return loudness(decodeSamples(kAssets / s.name));
    double power = 0;
    // Each channel's loudness is turned back into power and counted by half. Two channels at -18
    // give -18 again, while one at -18 beside a silent one gives about -21.
    for (int c : {1, 2}) power += std::pow(10.0, loudness(decodeSamples(kAssets / s.name, c)) / 10) / 2;
    return 10 * std::log10(power);
}

/// The voices' loudness: the median over the spoken lines, in LUFS.
double voiceLoudness() {
    std::vector<double> voices;
    for (const auto& s : gameSounds())
        if (s.use == Use::Voice) voices.push_back(loudness(decodeSamples(kAssets / s.name)));
    std::sort(voices.begin(), voices.end());
    return voices[voices.size() / 2];
}

TEST(AudioAssets, EverythingElseLiesUnderTheVoicesByItsMargin) {
    // A spoken line must come through what plays with it: the clicks of the
    // taps that make it, the tools' loops, the music (the game ducks the
    // music by 6 dB while a line plays, hence its smaller margin here). Each
    // group shares one loudness, so no click or loop stands out of its kind.
    struct Margin {
        Use use;
        double under;  ///< LU under the voices at least
        double most;   ///< and at most
    };
    const Margin margins[] = {
        {Use::Voice, -1.0, 1.0},
        {Use::Effect, 3.0, 5.0},
        {Use::Loop, 8.0, 10.0},
        {Use::Music, 8.0 + 20 * std::log10(kSpokenLineDuckGain), 4.0},
    };
    const double voices = voiceLoudness();
    EXPECT_NEAR(voices, -16.0, 1.0);
    for (const auto& s : gameSounds()) {
        const Margin& m = *std::find_if(std::begin(margins), std::end(margins),
                                        [&](const Margin& k) { return k.use == s.use; });
        const double under = voices - speakerLoudness(s);
        EXPECT_GE(under, m.under) << s.name << " is " << under << " LU under the voices";
        EXPECT_LE(under, m.most) << s.name << " is " << under << " LU under the voices";
    }
}

TEST(AudioAssets, MusicsShareOneLoudnessAndDuckedLieEightLuUnderTheVoices) {
    // The 6 dB the game ducks by, on top of the music's own level.
    const double voices = voiceLoudness();
    std::vector<double> musics;
    for (const auto& s : gameSounds()) {
        if (s.use != Use::Music) continue;
        musics.push_back(speakerLoudness(s));
        EXPECT_GE(voices - (musics.back() + 20 * std::log10(kSpokenLineDuckGain)), 7.9) << s.name;
    }
    ASSERT_FALSE(musics.empty());
    for (double m : musics) EXPECT_NEAR(m, musics.front(), 1.0);
}

TEST(AudioAssets, EveryFileStaysUnderMinusOneDbTruePeakAsDecoded) {
    // Decoded from the MP3 and read four times oversampled, as a true-peak
    // meter does: the encoder's overshoot between samples counts.
    for (const auto& s : gameSounds()) {
        const auto text =
            runForStderr({"sox", (kAssets / s.name).string(), "-n", "rate", "-v", "176400", "stat"});
        ASSERT_TRUE(text.has_value()) << s.name;
        const size_t at = text->find("Maximum amplitude");
        ASSERT_NE(at, std::string::npos) << s.name;
        const double peak = std::strtod(text->c_str() + text->find(':', at) + 1, nullptr);
        EXPECT_LT(20 * std::log10(peak), -1.0) << s.name;
    }
}

TEST(AudioAssets, OneShotsDieAwayBeforeTheyEnd) {
    for (const auto& s : gameSounds()) {
        if (s.use != Use::Effect && s.use != Use::Voice) continue;
        const auto level = windowLevels(decodeSamples(kAssets / s.name));
        // At least 30 ms of sound; this also makes the largest and last level below valid to read.
        ASSERT_GE(level.size(), 3u) << s.name;
        const double loudest = *std::max_element(level.begin(), level.end());
        const double last = level.back();
        // -30 dB is a ratio of about 0.032: with a loudest window of 0.3, the last must be under
        // 0.0095. The addend keeps the logarithm finite when the last window is zero.
        EXPECT_LT(20 * std::log10(last / loudest + 1e-12), -30.0) << s.name << " stops while still sounding";
    }
}

TEST(AudioAssets, SpokenLinesAreTheOnesTheGameDucksUnder) {
    std::set<std::string> voices;
    for (const auto& s : gameSounds())
        if (s.use == Use::Voice) voices.insert(s.name);
    EXPECT_EQ(spokenLineFiles(), voices);
}

TEST(AudioAssets, SpokenLinesHoldNoDeadAir) {
    for (const auto& s : gameSounds()) {
        if (s.use != Use::Voice) continue;
        const auto level = windowLevels(decodeSamples(kAssets / s.name));
        const double loudest = *std::max_element(level.begin(), level.end());
        // These start crossed over, so if no window counts as sounding the measuring loop below
        // does not run.
        size_t first = level.size(), last = 0;
        for (size_t i = 0; i < level.size(); ++i)
            if (level[i] > 0.03 * loudest) first = std::min(first, i), last = i;
        // Only windows between the first and last sounding ones are measured, so a soft start or a
        // fading tail is no pause.
        size_t quiet = 0, longest = 0;
        for (size_t i = first; i <= last && i < level.size(); ++i) {
            quiet = level[i] > 0.03 * loudest ? 0 : quiet + 1;
            longest = std::max(longest, quiet);
        }
        // Each window is 10 ms: 20 quiet ones in a row make 200 ms and pass, 21 fail.
        EXPECT_LE(longest * 10, 200u) << s.name << " pauses for " << longest * 10 << " ms";
    }
}

// --- Seamless loops, as the game's audio engine decodes them ---

/// Opens the mixer on SDL's silent driver, so files decode exactly as in the game.
class MixerDecode : public ::testing::Test {
protected:
    void SetUp() override {
        // The hint has to be set before SDL_Init, which is when the driver is chosen. It also lets
        // the test run on a machine without a sound card.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        // Mix_LoadWAV converts to the format opened here. The 16-bit mono samples that decode
        // reads follow from these arguments, so change both together.
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    }
    // Closes in the reverse order of opening. GoogleTest calls this even when SetUp stopped at a
    // failed assertion.
    void TearDown() override {
        Mix_CloseAudio();
        SDL_Quit();
    }
    // Needs the device opened by SetUp. A file that fails to load gives an empty vector, which the
    // caller's size check reports.
    static std::vector<int16_t> decode(const fs::path& file) {
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) return {};
        const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
        // alen counts bytes, hence the halving for 16-bit samples. They are copied because the
        // buffer goes away with the chunk.
        std::vector<int16_t> out(s, s + chunk->alen / 2);
        Mix_FreeChunk(chunk);
        return out;
    }
};

TEST_F(MixerDecode, SpokenLinesEndWithinATenthOfASecondOfTheirLastSound) {
    // After praise the child goes on at once: no hush trails a line, as the
    // game's decoder plays it.
    for (const auto& s : gameSounds()) {
        if (s.use != Use::Voice) continue;
        const auto x = decode(kAssets / s.name);
        std::vector<double> level;
        for (size_t w = 0; w + 441 <= x.size(); w += 441) {
            double sum = 0;
            for (size_t i = w; i < w + 441; ++i) sum += double(x[i]) * x[i];
            level.push_back(std::sqrt(sum / 441));
        }
        ASSERT_FALSE(level.empty()) << s.name;
        const double loudest = *std::max_element(level.begin(), level.end());
        size_t last = 0;
        for (size_t i = 0; i < level.size(); ++i)
            if (level[i] > 0.03 * loudest) last = i;
        EXPECT_LE((level.size() - 1 - last) * 10, 100u) << s.name;
    }
}

TEST_F(MixerDecode, LoopedSoundsJoinEndToStartWithoutAGapOrAClick) {
    for (const auto& s : gameSounds()) {
        if (s.use != Use::Loop && s.use != Use::Music) continue;
        const auto x = decode(kAssets / s.name);
        // Half a second at least, which also keeps the modulo below from dividing by zero.
        ASSERT_GT(x.size(), 44100u / 2) << s.name;
        // No stretch of 10 ms near silence anywhere, counting across the join:
        // encoder padding played in the loop would be such a gap.
        const size_t gap = 441;
        size_t quiet = 0, longest = 0;
        // Runs 441 samples past the end and wraps round, so quiet on both sides of the join adds
        // up: 300 samples at the end and 200 at the start make 500 and fail.
        for (size_t i = 0; i < x.size() + gap; ++i) {
            // 33 of 32768 is about 0.001 of full scale, or -60 dB.
            quiet = std::abs(int(x[i % x.size()])) < 33 ? quiet + 1 : 0;
            longest = std::max(longest, quiet);
        }
        EXPECT_LT(longest, gap) << s.name << " has a silent stretch";
        // The step from the last sample to the first is no bigger than the steps
        // the sound makes anyway.
        std::vector<int> steps;
        for (size_t i = 1; i < x.size(); ++i) steps.push_back(std::abs(int(x[i]) - int(x[i - 1])));
        std::sort(steps.begin(), steps.end());
        // The step that 99.9% of steps do not exceed, rather than the largest, so a few sharp
        // jumps inside the sound cannot excuse a click at the join.
        const int typicalLarge = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::abs(int(x.front()) - int(x.back())), typicalLarge) << s.name << " clicks at the join";
    }
}

// --- Particle files ---

struct ParticleName {
    std::string name;
    bool burst;  ///< restarted on every tap, so it must stop emitting by itself
};

// The flag decides what is demanded of the duration: above zero for a burst, exactly -1 for the
// others. The -ipad variants are separate files and are checked on their own.
std::vector<ParticleName> gameParticles() {
    return {
        {"particles/starlight.plist", false},
        {"particles/littlestar.plist", false},
        {"particles/blue-bubble.plist", true},
        {"particles/pink-bubble.plist", true},
        {"particles/green-bubble.plist", true},
        {"particles/purple-bubble.plist", true},
        {"particles/tap.plist", true},
        {"particles/shower.plist", false},
        {"particles/shower-ipad.plist", false},
        {"particles/steam.plist", false},
        {"particles/steam-ipad.plist", false},
        {"particles/eyebrow1.plist", false},
        {"particles/eyebrow2.plist", false},
        {"particles/eyebrow3.plist", false},
        {"particles/eyebrow4.plist", false},
        {"particles/powder2.plist", false},
        {"particles/powder2-ipad.plist", false},
        {"particles/dressblink.plist", false},
        {"particles/dressblink-ipad.plist", false},
    };
}

// All of these are required whatever the emitter type, so gravity and radius keys must both be
// present. A key containing "Color" is also held to the range 0 to 1.
const char* const kNumberKeys[] = {"maxParticles",
                                   "duration",
                                   "emitterType",
                                   "angle",
                                   "angleVariance",
                                   "speed",
                                   "speedVariance",
                                   "gravityx",
                                   "gravityy",
                                   "radialAcceleration",
                                   "radialAccelVariance",
                                   "tangentialAcceleration",
                                   "tangentialAccelVariance",
                                   "maxRadius",
                                   "maxRadiusVariance",
                                   "minRadius",
                                   "rotatePerSecond",
                                   "rotatePerSecondVariance",
                                   "particleLifespan",
                                   "particleLifespanVariance",
                                   "startParticleSize",
                                   "startParticleSizeVariance",
                                   "finishParticleSize",
                                   "finishParticleSizeVariance",
                                   "startColorRed",
                                   "startColorGreen",
                                   "startColorBlue",
                                   "startColorAlpha",
                                   "startColorVarianceRed",
                                   "startColorVarianceGreen",
                                   "startColorVarianceBlue",
                                   "startColorVarianceAlpha",
                                   "finishColorRed",
                                   "finishColorGreen",
                                   "finishColorBlue",
                                   "finishColorAlpha",
                                   "finishColorVarianceRed",
                                   "finishColorVarianceGreen",
                                   "finishColorVarianceBlue",
                                   "finishColorVarianceAlpha",
                                   "rotationStart",
                                   "rotationStartVariance",
                                   "rotationEnd",
                                   "rotationEndVariance",
                                   "sourcePositionx",
                                   "sourcePositiony",
                                   "sourcePositionVariancex",
                                   "sourcePositionVariancey",
                                   "blendFuncSource",
                                   "blendFuncDestination"};

/// The top-level dictionary of a property list: key to (value element name, text).
std::map<std::string, std::pair<std::string, std::string>> readPlist(const fs::path& file) {
    std::map<std::string, std::pair<std::string, std::string>> out;
    pugi::xml_document doc;
    // An empty map stands for a file that is absent or malformed; callers turn that into a
    // failure.
    if (!doc.load_file(file.c_str())) return out;
    // pugixml returns an empty node for a missing child, so a file without these elements simply
    // skips the loop.
    const auto dict = doc.child("plist").child("dict");
    for (auto key = dict.child("key"); key; key = key.next_sibling("key")) {
        // Keys and values alternate as siblings, and pugixml's default parsing drops comments and
        // blank text, so the next node is the value. <key>duration</key><real>-1</real> is stored
        // as duration: ("real", "-1").
        const auto value = key.next_sibling();
        out[key.text().get()] = {value.name(), value.text().get()};
    }
    return out;
}

TEST(ParticleAssets, EveryParticleFileHasTheEmitterKeysAndSaneValues) {
    const auto listed = manifest();
    for (const auto& p : gameParticles()) {
        SCOPED_TRACE(p.name);
        EXPECT_TRUE(listed.count(p.name)) << "not in the manifest";
        const auto plist = readPlist(kAssets / p.name);
        ASSERT_FALSE(plist.empty()) << "missing or not a property list";
        std::map<std::string, double> v;
        for (const char* key : kNumberKeys) {
            const auto it = plist.find(key);
            // Fatal, since the iterator is dereferenced next. It ends the whole test, so later
            // particle files are not looked at until this one is complete.
            ASSERT_NE(it, plist.end()) << "no " << key;
            EXPECT_TRUE(it->second.first == "real" || it->second.first == "integer") << key;
            // Each key is filled in here before the checks below use v[...], which would otherwise
            // insert a silent 0 for an absent key.
            v[key] = std::strtod(it->second.second.c_str(), nullptr);
        }
        EXPECT_GT(v["maxParticles"], 0);
        // Strictly greater: a lifespan of 0.5 with a variance of 0.5 could produce a particle that
        // lives no time at all.
        EXPECT_GT(v["particleLifespan"], v["particleLifespanVariance"]) << "particles must live";
        EXPECT_GE(v["startParticleSize"], v["startParticleSizeVariance"]);
        EXPECT_TRUE(v["emitterType"] == 0 || v["emitterType"] == 1);
        for (const char* key : kNumberKeys)
            if (std::string(key).find("Color") != std::string::npos) {
                EXPECT_GE(v[key], 0.0) << key;
                EXPECT_LE(v[key], 1.0) << key;
            }
        EXPECT_GT(v["startColorAlpha"], 0.0) << "invisible at birth";
        EXPECT_EQ(v["blendFuncSource"], 770);
        EXPECT_TRUE(v["blendFuncDestination"] == 771 || v["blendFuncDestination"] == 1);
        if (p.burst) {
            EXPECT_GT(v["duration"], 0.0) << "a tap burst must end by itself";
            // Estimates the particles a burst gives out if maxParticles are emitted per lifespan:
            // 0.2 s with 40 particles living 1 s gives 8, just enough.
            EXPECT_GE(v["duration"] * v["maxParticles"] / v["particleLifespan"], 8.0)
                << "a burst needs particles";
        } else {
            EXPECT_EQ(v["duration"], -1.0) << "emits until the game stops it";
        }
    }
}

TEST(ParticleAssets, EveryParticleTextureLiesBesideItsFileAndIsASquareImage) {
    const auto listed = manifest();
    for (const auto& p : gameParticles()) {
        SCOPED_TRACE(p.name);
        const auto plist = readPlist(kAssets / p.name);
        const auto it = plist.find("textureFileName");
        ASSERT_NE(it, plist.end());
        ASSERT_EQ(it->second.first, "string");
        const std::string texture = it->second.second;
        // Manifest lines start at the asset root, while the texture name in the file is relative
        // to the particles folder, hence the prefix.
        EXPECT_TRUE(listed.count("particles/" + texture)) << texture << " is not in the manifest";
        const fs::path file = (kAssets / p.name).parent_path() / texture;
        // cairo returns a surface object even on failure, so the status has to be asked rather
        // than testing for null.
        cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
        ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS) << texture << " does not decode";
        const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
        // A particle is drawn as a square, so a stretched texture would look squashed.
        EXPECT_EQ(w, h) << texture;
        EXPECT_GE(w, 16) << texture;
        // Something is drawn: some pixels are opaque, and the corners are clear.
        cairo_surface_flush(image);
        // Fetched after the flush, which completes pending drawing before the pixels are read
        // directly.
        const unsigned char* data = cairo_image_surface_get_data(image);
        // Rows may be padded, so the step from row to row is the stride in bytes and not w * 4.
        const int stride = cairo_image_surface_get_stride(image);
        int opaque = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) opaque += data[y * stride + x * 4 + 3] > 128;
        // More than 2% of the area must be opaque: a 64 by 64 texture needs at least 82 such
        // pixels.
        EXPECT_GT(opaque, w * h / 50) << texture << " is nearly empty";
        // This is the fourth byte of the top-left pixel, the same byte the count above reads as
        // opacity.
        EXPECT_EQ(data[3], 0) << texture << " has a filled corner";
        cairo_surface_destroy(image);
    }
}

std::shared_ptr<const engine::ParticleEmitterConfig> engineConfig(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto config = engine::ParticleEmitterConfig::parse(text, &error);
    // Non-fatal because the ASSERT macros return nothing and cannot be used in a function with a
    // result. The null returned next lets the caller stop.
    EXPECT_TRUE(config.has_value()) << file << ": " << error;
    if (!config) return nullptr;
    // Held by a shared pointer because the simulation is built from it while the test still reads
    // the lifespans later.
    return std::make_shared<const engine::ParticleEmitterConfig>(*config);
}

TEST(ParticleAssets, TapBurstsEndByThemselvesAndHeldEffectsEmitUntilStopped) {
    for (const auto& p : gameParticles()) {
        SCOPED_TRACE(p.name);
        const auto config = engineConfig(kAssets / p.name);
        ASSERT_TRUE(config);
        engine::ParticleSimulation sim(config);
        sim.resetSystem();
        // The peak is kept, not the final count, as a burst may already be over when the two
        // simulated seconds end.
        int most = 0;
        for (int frame = 0; frame < 120; ++frame) {
            sim.update(1.0f / 60);
            most = std::max(most, sim.getParticleCount());
        }
        EXPECT_GE(most, 8) << "too few particles to read as an effect";
        if (p.burst) {
            // Restarted on every tap: after a few seconds the burst is over.
            for (int frame = 0; frame < 240; ++frame) sim.update(1.0f / 60);
            // 120 and 240 steps of 1/60 s make six seconds in all, by which time emission and the
            // last particles must be done.
            EXPECT_TRUE(sim.isFinished());
        } else {
            EXPECT_TRUE(sim.isActive()) << "stopped emitting by itself";
            sim.stopSystem();
            // The longest a particle can live, plus 0.1 s of slack for stepping in whole frames: a
            // lifespan of 1 with a variance of 0.5 waits 1.6 s, about 96 steps.
            const float drain = config->particleLifespan + config->particleLifespanVariance + 0.1f;
            for (float t = 0; t < drain; t += 1.0f / 60) sim.update(1.0f / 60);
            EXPECT_TRUE(sim.isFinished()) << "particles outlive a stop";
        }
    }
}

}  // namespace
