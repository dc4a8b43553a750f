// SPDX-License-Identifier: MIT
// The window's audio engine on SDL2_mixer. Effects are decoded once into
// chunks (preloading fills the same cache) and play on mixer channels; a
// handle maps to a channel only while its sound owns that channel, so a
// stale handle cannot stop the sound that plays there now. Without an audio
// device the engine stays silent after one log line.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/AudioEngine.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class SdlAudioEngine : public AudioEngine {
public:
    /// `driver` names an SDL audio driver to use ("" lets SDL choose, as the
    /// environment's SDL_AUDIODRIVER does).
    explicit SdlAudioEngine(const std::string& driver = "");
    ~SdlAudioEngine() override;
    SdlAudioEngine(const SdlAudioEngine&) = delete;
    SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

    /// False when no audio device could be opened.
    bool hasDevice() const { return m_open; }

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

protected:
    void applyDucking(float gain) override;

private:
    /// Sets each channel's volume: the effects volume, ducked on looping channels.
    void applyChannelVolumes();
    Mix_Chunk* chunkFor(const std::string& file);
    _Mix_Music* musicFor(const std::string& file);
    /// The full path of `file`, or "" after logging once that it is missing.
    std::string resolve(const std::string& file);
    int channelOf(int handle) const;
    bool growChannels();

    bool m_open = false;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    int m_nextHandle = 1;
    bool m_musicRequested = false;
    /// The handle whose sound was last started on each channel.
    std::vector<int> m_channelHandle;
    /// Whether the sound last started on each channel loops.
    std::vector<bool> m_channelLoops;
    std::unordered_map<std::string, Mix_Chunk*> m_chunks;
    std::unordered_map<std::string, _Mix_Music*> m_musics;
    std::unordered_set<std::string> m_reported;
};

}  // namespace engine
