/*
 * Holds two audio engines to shared rules: handles are not reused, an old handle cannot stop a
 * newer sound, and volumes stay within 0 to 1. The recording engine keeps its calls in memory, so
 * tests compare its journal. The SDL_mixer engine plays a generated tone on SDL's dummy driver,
 * which needs no sound hardware. Tests build their own engine, and one also swaps the shared
 * instance.
 */
#include <gtest/gtest.h>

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
    // The folder belongs to this process and is removed when it ends. The stream closes on return,
    // so the caller gets a complete file.
    fs::path dir = scratchFolder("salon_test_audio");
    fs::create_directories(dir);
    fs::path path = dir / name;
    const uint32_t rate = 22050, samples = rate / 2;
    // Shifts out the low byte first, as WAV requires, whatever the byte order of the host.
    auto le32 = [](std::ofstream& o, uint32_t v) {
        for (int i = 0; i < 4; ++i) o.put(static_cast<char>(v >> (8 * i)));
    };
    auto le16 = [](std::ofstream& o, uint16_t v) {
        o.put(static_cast<char>(v));
        o.put(static_cast<char>(v >> 8));
    };
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // Size of what follows this field: 36 header bytes plus the data. With 11025 samples of 2
    // bytes that is 36 + 22050 = 22086.
    le32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    le32(out, 16);
    // PCM with one channel; the byte rate is 22050 * 2 = 44100 because a mono 16-bit frame takes 2
    // bytes.
    le16(out, 1);
    le16(out, 1);
    le32(out, rate);
    le32(out, rate * 2);
    le16(out, 2);
    le16(out, 16);
    out.write("data", 4);
    le32(out, samples * 2);
    // A square wave: 25 samples up and 25 down, repeated 22050 / 50 = 441 times a second. The cast
    // keeps the low 16 bits of -300, which a decoder reads back as a signed sample.
    for (uint32_t i = 0; i < samples; ++i) le16(out, static_cast<uint16_t>((i % 50) < 25 ? 300 : -300));
    return path.string();
}

// Silences the console but does not reset the process state as EngineTest does. The two aliases
// below give each engine its own suite name over this one class.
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
        // Clearing halfway must not restart the numbering, or a later handle would repeat one
        // already in the set.
        if (i == 25) audio.clear();
    }
}

TEST_F(RecordingAudio, StaleHandleDoesNotStopNewerSound) {
    RecordingAudioEngine audio;
    int first = audio.playEffect("sfx/spa/foam.mp3", true);
    audio.stopEffect(first);
    int second = audio.playEffect("sfx/spa/foam.mp3", true);
    // Both sounds use the same file, so the engine has to go by handle: stopping the first again
    // must leave the second loop active.
    audio.stopEffect(first);
    EXPECT_FALSE(audio.isEffectPlaying(first));
    EXPECT_TRUE(audio.isEffectPlaying(second));
    ASSERT_EQ(audio.activeLoops().size(), 1u);
    EXPECT_EQ(audio.activeLoops()[0].handle, second);
}

TEST_F(RecordingAudio, RecordsLoopsStopsMusicPreloadsAndVolumes) {
    RecordingAudioEngine audio;
    audio.preloadEffect("sfx/1.mp3");
    audio.preloadBackgroundMusic("sfx/bgs/2.mp3");
    int once = audio.playEffect("sfx/1.mp3");
    int loop = audio.playEffect("sfx/2.mp3", true);
    // No loop flag is passed: music loops by default, as the journal entry below shows.
    audio.playBackgroundMusic("sfx/bgs/2.mp3");
    audio.setEffectsVolume(1.5f);
    audio.setBackgroundMusicVolume(0.7f);
    audio.stopAllEffects();

    EXPECT_EQ(audio.effectFiles(), (std::vector<std::string>{"sfx/1.mp3", "sfx/2.mp3"}));
    EXPECT_FALSE(audio.effect(once)->loop);
    EXPECT_TRUE(audio.effect(loop)->loop);
    EXPECT_TRUE(audio.effect(loop)->stopped);
    EXPECT_TRUE(audio.activeLoops().empty());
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

    // Handles start at 1 in a fresh engine and preloads use none up. The effects volume of 1.5 is
    // journalled after clamping, as 1.00.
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

    // Null drops the installed engine; the next getInstance supplies a different recording engine
    // with no effects in it.
    AudioEngine::setInstance(nullptr);
    auto fallback = std::dynamic_pointer_cast<RecordingAudioEngine>(AudioEngine::getInstance());
    ASSERT_NE(fallback, nullptr);
    EXPECT_NE(fallback, installed);
    EXPECT_TRUE(fallback->effects().empty());
}

// --- SDL_mixer engine ---

TEST_F(SdlAudio, StaleHandleDoesNotStopNewerSoundOnTheSameChannel) {
    SdlAudioEngine audio("dummy");
    ASSERT_TRUE(audio.hasDevice());
    std::string tone = writeWav("tone.wav");
    int first = audio.playEffect(tone, true);
    EXPECT_TRUE(audio.isEffectPlaying(first));
    audio.stopEffect(first);
    EXPECT_FALSE(audio.isEffectPlaying(first));

    // The freed channel is the first free one, so the newer sound takes it.
    int second = audio.playEffect(tone, true);
    EXPECT_NE(second, first);
    // The old handle once stood for this same channel, so the engine must compare handles and not
    // just channels.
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
    // 40 loops are more than the 8 channels SDL_mixer opens by default, yet none may be dropped or
    // cut off for lack of a channel.
    for (int i = 0; i < 40; ++i) handles.push_back(audio.playEffect(tone, true));
    EXPECT_EQ(std::set<int>(handles.begin(), handles.end()).size(), handles.size());
    for (int h : handles) EXPECT_TRUE(audio.isEffectPlaying(h)) << h;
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
    audio.setEffectsVolume(-2.0f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.0f);
    audio.pauseAll();
    audio.resumeAll();
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(SdlAudio, MissingSoundIsLoggedOnceAndStaysSilent) {
    LogCapture log;
    SdlAudioEngine audio("dummy");
    ASSERT_TRUE(audio.hasDevice());
    int a = audio.playEffect("sfx/no-such-sound.mp3");
    // The second try gets a fresh handle although nothing plays, and the same missing file adds no
    // second log line.
    int b = audio.playEffect("sfx/no-such-sound.mp3", true);
    EXPECT_NE(a, b);
    EXPECT_FALSE(audio.isEffectPlaying(b));
    EXPECT_EQ(log.count("Audio: cannot find sound \"sfx/no-such-sound.mp3\""), 1);
}

TEST_F(SdlAudio, WithoutADeviceEverythingIsSilentAfterOneLogLine) {
    LogCapture log;
    // An unknown driver name makes opening the device fail. That gives the one log line allowed
    // here: the missing file played below must add none.
    SdlAudioEngine audio("no-such-audio-driver");
    EXPECT_FALSE(audio.hasDevice());
    std::string tone = writeWav("tone.wav");
    audio.preloadEffect(tone);
    audio.preloadBackgroundMusic(tone);
    int first = audio.playEffect(tone, true);
    int second = audio.playEffect("sfx/missing.mp3");
    EXPECT_NE(first, AudioEngine::kNoHandle);
    EXPECT_NE(first, second);
    EXPECT_FALSE(audio.isEffectPlaying(first));
    audio.stopEffect(first);
    audio.stopAllEffects();
    audio.playBackgroundMusic(tone);
    // Music counts as playing once it is asked for, even with no device, while a looping effect
    // reports false.
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.setEffectsVolume(0.5f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.5f);
    audio.pauseAll();
    audio.resumeAll();
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    ASSERT_EQ(log.lines().size(), 1u);
    // With position 0, rfind can match only at the start, so this tests the prefix and leaves the
    // text after the bracket open.
    EXPECT_EQ(log.lines()[0].rfind("Audio: no audio device (", 0), 0u) << log.lines()[0];
}
