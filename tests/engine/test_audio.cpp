// SPDX-License-Identifier: MIT
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>

#include "EngineTest.h"
#include "engine/AudioEngine.h"
#include "engine/Log.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/SdlAudioEngine.h"

using namespace engine;
using enginetest::scratchFolder;
namespace fs = std::filesystem;

namespace {

// A short 16-bit mono WAV of a quiet tone; SDL_mixer decodes it as it does the MP3s.
std::string writeWav(const std::string& name) {
    fs::path dir = scratchFolder("salon_test_audio");
    fs::create_directories(dir);
    fs::path path = dir / name;
    // Half a second of sound: 11025 samples at 22050 per second.
    const uint32_t rate = 22050, samples = rate / 2;
    // WAV stores numbers lowest byte first, so the bytes are shifted out by hand, whatever the
    // byte order of the machine.
    auto le32 = [](std::ofstream& o, uint32_t v) {
        for (int i = 0; i < 4; ++i) o.put(static_cast<char>(v >> (8 * i)));
    };
    auto le16 = [](std::ofstream& o, uint16_t v) {
        o.put(static_cast<char>(v));
        o.put(static_cast<char>(v >> 8));
    };
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own eight leading bytes: 36 more header bytes plus two per
    // sample, here 22086.
    le32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    // The format block is 16 bytes long: plain PCM, one channel, the sample rate, bytes per second
    // (44100), bytes per sample frame (2) and bits per sample (16). The order and widths of these
    // fields are fixed by the format.
    le32(out, 16);
    le16(out, 1);
    le16(out, 1);
    le32(out, rate);
    le32(out, rate * 2);
    le16(out, 2);
    le16(out, 16);
    out.write("data", 4);
    le32(out, samples * 2);
    // A square wave with a period of 50 samples, 441 Hz at this rate. The cast wraps -300 to its
    // two's complement bits, which is how a signed 16-bit sample is stored.
    for (uint32_t i = 0; i < samples; ++i) le16(out, static_cast<uint16_t>((i % 50) < 25 ? 300 : -300));
    // The stream closes as the function returns, so the caller gets the path of a completely
    // written file.
    return path.string();
}

// Only silences the console. Unlike EngineTest it resets no process state, so the tests build
// their own engines. The two aliases below give the suites separate names on the same fixture.
class QuietLog : public ::testing::Test {
protected:
    void SetUp() override { setConsoleLogging(false); }
};

using RecordingAudio = QuietLog;
using SdlAudio = QuietLog;

}  // namespace

// --- Recording engine ---

TEST_F(RecordingAudio, HandlesNeverRepeatAndAreNeverZero) {
    RecordingAudioEngine audio;
    std::set<int> seen;
    for (int i = 0; i < 50; ++i) {
        int h = audio.playEffect("sfx/click.mp3", i % 2 == 0);
        EXPECT_NE(h, AudioEngine::kNoHandle);
        EXPECT_TRUE(seen.insert(h).second) << "handle " << h << " handed out twice";
        // Clearing half-way must not restart the numbering, or the handles after it would repeat
        // earlier ones.
        if (i == 25) audio.clear();
    }
}

TEST_F(RecordingAudio, StaleHandleDoesNotStopNewerSound) {
    RecordingAudioEngine audio;
    int first = audio.playEffect("sfx/spa/foam.mp3", true);
    audio.stopEffect(first);
    int second = audio.playEffect("sfx/spa/foam.mp3", true);
    // The second stop with the old handle must hit nothing, although the same file is playing
    // again.
    audio.stopEffect(first);
    EXPECT_FALSE(audio.isEffectPlaying(first));
    EXPECT_TRUE(audio.isEffectPlaying(second));
    // The stopped loop has left the list, so only the newer one remains.
    ASSERT_EQ(audio.activeLoops().size(), 1u);
    EXPECT_EQ(audio.activeLoops()[0].handle, second);
}

TEST_F(RecordingAudio, RecordsLoopsStopsMusicPreloadsAndVolumes) {
    RecordingAudioEngine audio;
    audio.preloadEffect("sfx/1.mp3");
    audio.preloadBackgroundMusic("sfx/bgs/2.mp3");
    int once = audio.playEffect("sfx/1.mp3");
    int loop = audio.playEffect("sfx/2.mp3", true);
    // No loop argument is given; the checks below expect music to loop by default.
    audio.playBackgroundMusic("sfx/bgs/2.mp3");
    // Above the range on purpose: it is kept, and written to the call list, as 1.
    audio.setEffectsVolume(1.5f);
    audio.setBackgroundMusicVolume(0.7f);
    audio.stopAllEffects();

    EXPECT_EQ(audio.effectFiles(), (std::vector<std::string>{"sfx/1.mp3", "sfx/2.mp3"}));
    EXPECT_FALSE(audio.effect(once)->loop);
    EXPECT_TRUE(audio.effect(loop)->loop);
    // A stopped effect keeps its record, so its flags can still be read after it has left the
    // active loops.
    EXPECT_TRUE(audio.effect(loop)->stopped);
    EXPECT_TRUE(audio.activeLoops().empty());
    // Counts the calls, not the sounds they ended: two effects were started, yet the count is 1.
    EXPECT_EQ(audio.stopAllEffectsCount(), 1);
    EXPECT_EQ(audio.currentMusic(), "sfx/bgs/2.mp3");
    EXPECT_TRUE(audio.currentMusicLoops());
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.preloadedEffects(), std::vector<std::string>{"sfx/1.mp3"});
    EXPECT_EQ(audio.preloadedMusic(), std::vector<std::string>{"sfx/bgs/2.mp3"});
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.7f);

    audio.stopBackgroundMusic();
    EXPECT_EQ(audio.currentMusic(), "");
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.stopMusicCount(), 1);

    // The list holds commands in call order, none of the queries made above. Handles count up from
    // 1, and volumes appear after clamping with two decimals.
    const std::vector<std::string> expected = {
        "preloadEffect sfx/1.mp3",
        "preloadBackgroundMusic sfx/bgs/2.mp3",
        "playEffect sfx/1.mp3 -> 1",
        "playEffect sfx/2.mp3 loop -> 2",
        "playBackgroundMusic sfx/bgs/2.mp3 loop",
        "setEffectsVolume 1.00",
        "setBackgroundMusicVolume 0.70",
        "stopAllEffects",
        "stopBackgroundMusic",
    };
    EXPECT_EQ(audio.calls(), expected);
}

TEST_F(RecordingAudio, VolumesAreClampedToTheUnitRange) {
    struct Case {
        float given, kept;
    };
    // Below the range, on its lower edge, inside it, on its upper edge and above it.
    const Case cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {3.0f, 1.0f}};
    RecordingAudioEngine audio;
    for (const auto& c : cases) {
        audio.setEffectsVolume(c.given);
        audio.setBackgroundMusicVolume(c.given);
        EXPECT_FLOAT_EQ(audio.getEffectsVolume(), c.kept) << c.given;
        EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), c.kept) << c.given;
    }
}

TEST_F(RecordingAudio, IsTheDefaultEngineAndComesBackWhenTheInstanceIsCleared) {
    auto installed = std::make_shared<RecordingAudioEngine>();
    AudioEngine::setInstance(installed);
    AudioEngine::getInstance()->playEffect("sfx/1.mp3");
    EXPECT_EQ(installed->effectFiles(), std::vector<std::string>{"sfx/1.mp3"});

    // Clearing the instance makes the next getInstance supply an empty recorder. The local pointer
    // keeps the old engine alive, so the two addresses are sure to differ if the engines do.
    AudioEngine::setInstance(nullptr);
    auto fallback = std::dynamic_pointer_cast<RecordingAudioEngine>(AudioEngine::getInstance());
    ASSERT_NE(fallback, nullptr);
    EXPECT_NE(fallback, installed);
    EXPECT_TRUE(fallback->effects().empty());
}

// --- Ducking under spoken lines ---

/// Advances `audio` by `seconds` in 1/60 s frames, as the director does.
void runFrames(AudioEngine& audio, double seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so a product that lands just under an integer
    // does not lose one. 0.05 s gives 3 frames.
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) audio.update(1.0f / 60);
}

TEST_F(RecordingAudio, ASpokenLineDucksMusicAndLoopsWhileItPlaysAndOnlyThen) {
    RecordingAudioEngine audio;
    audio.setDuckingEffects({"sfx/line.mp3"}, 0.5f);
    // The recorder is told how long each file lasts, so that a line can end as update passes the
    // time.
    audio.setEffectSeconds("sfx/line.mp3", 1.0);
    audio.setEffectSeconds("sfx/click.mp3", 1.0);

    audio.playEffect("sfx/click.mp3");
    runFrames(audio, 0.5);
    EXPECT_FLOAT_EQ(audio.duckingGain(), 1.0f) << "a click does not duck";

    audio.playEffect("sfx/line.mp3");
    // Three frames are half of the tenth-of-a-second ramp, so the gain must lie strictly between 1
    // and 0.5.
    runFrames(audio, 0.05);
    EXPECT_GT(audio.duckingGain(), 0.5f) << "the ramp takes a tenth of a second";
    EXPECT_LT(audio.duckingGain(), 1.0f);
    runFrames(audio, 0.1);
    EXPECT_FLOAT_EQ(audio.duckingGain(), 0.5f);
    // 0.95 s into the one-second line.
    runFrames(audio, 0.8);
    EXPECT_FLOAT_EQ(audio.duckingGain(), 0.5f) << "still speaking";
    // The line ends 0.05 s into this stretch, which leaves 0.15 s for the ramp of 0.1 s back to
    // full.
    runFrames(audio, 0.2);
    EXPECT_FLOAT_EQ(audio.duckingGain(), 1.0f);
    const auto& calls = audio.calls();
    // The call list is searched for the lowered gain, but the return to 1.00 must be its last
    // entry.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "duck 0.50"), calls.end());
    EXPECT_EQ(calls.back(), "duck 1.00");
    // The volumes the game set are its own; ducking only scales what is heard.
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
}

TEST_F(RecordingAudio, AStoppedLineGivesTheMusicBackAndOverlappingLinesKeepItDown) {
    RecordingAudioEngine audio;
    audio.setDuckingEffects({"sfx/a.mp3", "sfx/b.mp3"}, 0.5f);
    audio.setEffectSeconds("sfx/a.mp3", 1.0);
    audio.setEffectSeconds("sfx/b.mp3", 1.0);
    const int a = audio.playEffect("sfx/a.mp3");
    runFrames(audio, 0.5);
    audio.playEffect("sfx/b.mp3");
    // At 1.2 s the first line, which ended at 1.0, is over, while the second runs from 0.5 to 1.5.
    // Ducking must last until no listed line plays.
    runFrames(audio, 0.7);
    EXPECT_FLOAT_EQ(audio.duckingGain(), 0.5f) << "the second line still plays after the first ended";
    runFrames(audio, 0.5);
    EXPECT_FLOAT_EQ(audio.duckingGain(), 1.0f);

    const int again = audio.playEffect("sfx/a.mp3");
    EXPECT_NE(again, a);
    runFrames(audio, 0.2);
    // Cuts the line off after 0.2 of its 1.0 s, so the gain can only recover in time if stopping
    // ends the ducking.
    audio.stopAllEffects();
    runFrames(audio, 0.2);
    EXPECT_FLOAT_EQ(audio.duckingGain(), 1.0f);
}

// --- SDL_mixer engine ---

TEST_F(SdlAudio, StaleHandleDoesNotStopNewerSoundOnTheSameChannel) {
    // SDL's dummy driver takes the sound without any hardware, so this also runs on machines that
    // have no sound card.
    SdlAudioEngine audio("dummy");
    ASSERT_TRUE(audio.hasDevice());
    std::string tone = writeWav("tone.wav");
    // Looped, because the half-second tone could otherwise end by itself and blur what the stop
    // did.
    int first = audio.playEffect(tone, true);
    EXPECT_TRUE(audio.isEffectPlaying(first));
    audio.stopEffect(first);
    EXPECT_FALSE(audio.isEffectPlaying(first));

    // The freed channel is the first free one, so the newer sound takes it.
    int second = audio.playEffect(tone, true);
    EXPECT_NE(second, first);
    // The old handle once stood for this very channel; it must not halt the sound that took its
    // place.
    audio.stopEffect(first);
    EXPECT_TRUE(audio.isEffectPlaying(second));

    int third = audio.playEffect(tone, true);
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(second));
    EXPECT_FALSE(audio.isEffectPlaying(third));
}

TEST_F(SdlAudio, ManyLoopsAtOnceEachKeepTheirOwnHandle) {
    SdlAudioEngine audio("dummy");
    ASSERT_TRUE(audio.hasDevice());
    std::string tone = writeWav("tone.wav");
    audio.preloadEffect(tone);
    std::vector<int> handles;
    // SDL_mixer starts with 8 mixing channels, so 40 loops at once need the engine to provide
    // more.
    for (int i = 0; i < 40; ++i) handles.push_back(audio.playEffect(tone, true));
    EXPECT_EQ(std::set<int>(handles.begin(), handles.end()).size(), handles.size());
    for (int h : handles) EXPECT_TRUE(audio.isEffectPlaying(h)) << h;
    // Stops one from the middle; its neighbour must go on playing.
    audio.stopEffect(handles[7]);
    EXPECT_FALSE(audio.isEffectPlaying(handles[7]));
    EXPECT_TRUE(audio.isEffectPlaying(handles[8]));
}

TEST_F(SdlAudio, MusicPlaysStopsAndVolumesAreKept) {
    SdlAudioEngine audio("dummy");
    ASSERT_TRUE(audio.hasDevice());
    std::string tone = writeWav("music.wav");
    audio.preloadBackgroundMusic(tone);
    audio.playBackgroundMusic(tone);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.setBackgroundMusicVolume(0.7f);
    // Below the range, so it is kept as 0.
    audio.setEffectsVolume(-2.0f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.0f);
    audio.pauseAll();
    audio.resumeAll();
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(SdlAudio, ASpokenLineTurnsMusicAndLoopingChannelsDownAndBackUp) {
    SdlAudioEngine audio("dummy");
    ASSERT_TRUE(audio.hasDevice());
    // Three separate files, because ducking picks its lines by file name: only the one in the list
    // may lower the others.
    const std::string music = writeWav("music.wav"), line = writeWav("line.wav"), loop = writeWav("loop.wav");
    audio.setDuckingEffects({line}, 0.5f);
    audio.setBackgroundMusicVolume(0.8f);
    audio.playBackgroundMusic(music);
    // The loop has to start before the line: each takes the first free channel, and the checks
    // below rely on the loop being on 0 and the line on 1.
    audio.playEffect(loop, true);
    const int spoken = audio.playEffect(line);
    // Nothing waits for real time here; the ramp follows the seconds handed to update.
    runFrames(audio, 0.2);
    // A volume of -1 only asks for the current one. Music plays at its own 0.8 times the ducking
    // gain of 0.5, so 0.4 of the maximum: with a maximum of 128, 51.2 rounds to 51.
    EXPECT_EQ(Mix_VolumeMusic(-1), int(std::lround(0.4 * MIX_MAX_VOLUME)));
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2) << "the loop, on the first channel";
    EXPECT_EQ(Mix_Volume(1, -1), MIX_MAX_VOLUME) << "the line itself";
    // Stopping the line by hand must raise the rest again, just as its natural end does.
    audio.stopEffect(spoken);
    runFrames(audio, 0.2);
    EXPECT_EQ(Mix_VolumeMusic(-1), int(std::lround(0.8 * MIX_MAX_VOLUME)));
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);
}

TEST_F(SdlAudio, MissingSoundIsLoggedOnceAndStaysSilent) {
    // Created before the engine, so that lines logged by the constructor are captured too.
    LogCapture log;
    SdlAudioEngine audio("dummy");
    ASSERT_TRUE(audio.hasDevice());
    int a = audio.playEffect("sfx/no-such-sound.mp3");
    int b = audio.playEffect("sfx/no-such-sound.mp3", true);
    // A sound that cannot be found still gets a handle of its own, so callers need no special
    // case.
    EXPECT_NE(a, b);
    EXPECT_FALSE(audio.isEffectPlaying(b));
    // Two attempts, one looped and one not, share a single log line.
    EXPECT_EQ(log.count("Audio: cannot find sound \"sfx/no-such-sound.mp3\""), 1);
}

TEST_F(SdlAudio, WithoutADeviceEverythingIsSilentAfterOneLogLine) {
    LogCapture log;
    // SDL knows no driver of this name, so opening the device fails, yet the engine must still be
    // constructed and accept every call below.
    SdlAudioEngine audio("no-such-audio-driver");
    EXPECT_FALSE(audio.hasDevice());
    std::string tone = writeWav("tone.wav");
    audio.preloadEffect(tone);
    audio.preloadBackgroundMusic(tone);
    int first = audio.playEffect(tone, true);
    // Without a device the missing file must not add a log line of its own; the count at the end
    // covers this.
    int second = audio.playEffect("sfx/missing.mp3");
    EXPECT_NE(first, AudioEngine::kNoHandle);
    EXPECT_NE(first, second);
    EXPECT_FALSE(audio.isEffectPlaying(first));
    audio.stopEffect(first);
    audio.stopAllEffects();
    audio.playBackgroundMusic(tone);
    // Music is reported as playing until it is stopped even though nothing is heard, whereas an
    // effect without a device is reported as not playing.
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.setEffectsVolume(0.5f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.5f);
    audio.pauseAll();
    audio.resumeAll();
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Asserted rather than expected, because the next check reads the first line.
    ASSERT_EQ(log.lines().size(), 1u);
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // prefix and leaves the reason in the brackets open.
    EXPECT_EQ(log.lines()[0].rfind("Audio: no audio device (", 0), 0u) << log.lines()[0];
}
