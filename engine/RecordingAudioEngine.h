// SPDX-License-Identifier: MIT
// The headless audio engine: plays nothing and records every call, so tests
// and scripted runs can assert what the game played, looped, stopped,
// preloaded and how loud. Its clock runs by update(): a one-off effect
// counts as over as soon as it started unless a test gave its file a length,
// a looping one sounds until it is stopped.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"

namespace engine {

class RecordingAudioEngine : public AudioEngine {
public:
    struct EffectPlay {
        int handle = kNoHandle;
        std::string file;
        bool loop = false;
        /// Set by stopEffect with this handle or by stopAllEffects.
        bool stopped = false;
        /// The engine's clock when it started.
        double startedAt = 0;
    };
    struct MusicPlay {
        std::string file;
        bool loop = true;
    };

    int playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(int handle) override;
    void stopAllEffects() override;
    bool isEffectPlaying(int handle) const override;
    void preloadEffect(const std::string& file) override;

    void playBackgroundMusic(const std::string& file, bool loop = true) override;
    void stopBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void preloadBackgroundMusic(const std::string& file) override;

    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return m_musicVolume; }
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return m_effectsVolume; }

    void pauseAll() override;
    void resumeAll() override;
    void update(float seconds) override;

    /// One-off effects of `file` play for `seconds` of update() time.
    void setEffectSeconds(const std::string& file, double seconds) { m_effectSeconds[file] = seconds; }

    // --- What was recorded ---

    /// Every effect started, in order.
    const std::vector<EffectPlay>& effects() const { return m_effects; }
    /// The files of every effect started, in order.
    std::vector<std::string> effectFiles() const;
    /// The record of `handle`, if that handle was handed out since the last clear().
    std::optional<EffectPlay> effect(int handle) const;
    /// Looping effects that still sound.
    std::vector<EffectPlay> activeLoops() const;
    int stopAllEffectsCount() const { return m_stopAllCount; }

    /// Every music started, in order.
    const std::vector<MusicPlay>& musicPlays() const { return m_musicPlays; }
    /// The music that plays now, or "" when none does.
    const std::string& currentMusic() const { return m_currentMusic; }
    bool currentMusicLoops() const { return m_currentMusicLoop; }
    int stopMusicCount() const { return m_stopMusicCount; }

    const std::vector<std::string>& preloadedEffects() const { return m_preloadedEffects; }
    const std::vector<std::string>& preloadedMusic() const { return m_preloadedMusic; }
    bool isPaused() const { return m_paused; }

    /// Every call as one readable line ("playEffect sfx/1.mp3 loop -> 3",
    /// "setEffectsVolume 0.70"), in order.
    const std::vector<std::string>& calls() const { return m_calls; }

    /// Forgets the records; volumes, current music and the handle counter stay.
    void clear();

protected:
    void applyDucking(float gain) override;

private:
    std::vector<EffectPlay> m_effects;
    std::map<std::string, double> m_effectSeconds;
    double m_clock = 0;
    std::vector<int> m_stopEffectCalls;
    int m_stopAllCount = 0;
    std::vector<MusicPlay> m_musicPlays;
    std::string m_currentMusic;
    bool m_currentMusicLoop = false;
    int m_stopMusicCount = 0;
    std::vector<std::string> m_preloadedEffects;
    std::vector<std::string> m_preloadedMusic;
    std::vector<std::string> m_calls;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    bool m_paused = false;
    int m_nextHandle = 1;
};

}  // namespace engine
