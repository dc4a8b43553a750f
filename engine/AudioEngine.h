// SPDX-License-Identifier: MIT
// The audio engine the game plays its sounds through: one-off and looping
// effects with handles, one background music, preloading and two volumes.
// One engine is current for the whole process; headless it is a
// RecordingAudioEngine, the window host installs an SdlAudioEngine.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class AudioEngine {
public:
    /// Handles start at 1 and are never reused; 0 is "no sound" and stopping
    /// it does nothing.
    static constexpr int kNoHandle = 0;

    virtual ~AudioEngine() = default;

    /// Starts an effect and returns a new handle for it, also when the sound
    /// cannot be heard (no device, missing file).
    virtual int playEffect(const std::string& file, bool loop = false) = 0;
    /// Stops the effect started with `handle` if it still plays. A stale
    /// handle never stops a newer sound.
    virtual void stopEffect(int handle) = 0;
    virtual void stopAllEffects() = 0;
    /// True while the effect started with `handle` is heard.
    virtual bool isEffectPlaying(int handle) const = 0;
    /// Loads an effect ahead of its first play.
    virtual void preloadEffect(const std::string& file) = 0;

    /// Replaces any music that plays.
    virtual void playBackgroundMusic(const std::string& file, bool loop = true) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void preloadBackgroundMusic(const std::string& file) = 0;

    /// Volumes run from 0.0 (silent) to 1.0; values outside are clamped.
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;

    /// Pauses and resumes music and effects together (the app going to the
    /// background and back).
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;

    // --- Ducking under spoken lines ---

    /// While an effect named in `files` plays, the music and the looping
    /// effects sound at `gain` of their volume (0.5 is about 6 dB down), so a
    /// spoken line is heard over them. The change ramps over kDuckRampSeconds.
    void setDuckingEffects(std::set<std::string> files, float gain);
    /// The share of their volume the music and the looping effects have now.
    float duckingGain() const { return m_duckGain; }
    /// Advances the engine by one frame's `seconds`: the ducking follows what
    /// plays. The director calls it every frame.
    virtual void update(float seconds);

    static constexpr float kDuckRampSeconds = 0.1f;

    /// The process-wide engine; a RecordingAudioEngine until one is set.
    static std::shared_ptr<AudioEngine> getInstance();
    /// Installs `engine`; nullptr goes back to a fresh recording engine.
    static void setInstance(std::shared_ptr<AudioEngine> engine);

protected:
    static float clampVolume(float volume);
    /// Implementations call this for every effect they start.
    void noteEffectStarted(int handle, const std::string& file);
    /// Gives the music and the looping effects `gain` of their volume.
    virtual void applyDucking(float gain) = 0;

private:
    std::set<std::string> m_duckingFiles;
    float m_duckingTarget = 1.0f;
    float m_duckGain = 1.0f;
    std::vector<int> m_duckingHandles;
};

}  // namespace engine
