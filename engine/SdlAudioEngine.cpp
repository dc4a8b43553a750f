// SPDX-License-Identifier: MIT
#include "engine/SdlAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {

// Plays effects and music through SDL_mixer, keeping decoded sounds in caches keyed by resolved
// path until the destructor frees them. m_channelHandle and m_channelLoops are indexed by mixer
// channel and must stay equal in length; playEffect fills an entry and the handle lookups search
// for it. Output volumes are recomputed from the stored volumes and duckingGain(), which lowers
// music and looping effects but not one-shot effects. When the constructor cannot open a device,
// m_open stays false and requests are accepted without sound.
constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 64;

// Maps 0..1 to the mixer's 0..128, rounding to the nearest step: 0.5 gives 64.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudioEngine::SdlAudioEngine(const std::string& driver) {
    if (!driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
    bool subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // The driver is chosen while the subsystem starts, so the hint is dropped straight afterwards
    // and does not steer a later start.
    if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (subsystem && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
        m_open = true;
    } else {
        logMessage("Audio: no audio device (%s), the game plays without sound", SDL_GetError());
        if (subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        logMessage("Audio: MP3 decoding is not available (%s)", Mix_GetError());
    // Sized by the count the mixer reports, which need not be the count asked for.
    m_channelHandle.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), kNoHandle);
    m_channelLoops.assign(m_channelHandle.size(), false);
    Mix_Volume(-1, mixerVolume(m_effectsVolume));
    Mix_VolumeMusic(mixerVolume(m_musicVolume));
}

SdlAudioEngine::~SdlAudioEngine() {
    if (!m_open) return;
    // Nothing may still play a chunk or music that is freed.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : m_chunks) Mix_FreeChunk(chunk);
    for (auto& [path, music] : m_musics) Mix_FreeMusic(music);
    // Closed only after both caches are freed; the subsystem goes last because the mixer's device
    // runs on it.
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioEngine::resolve(const std::string& file) {
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty() && m_reported.insert(file).second)
        logMessage("Audio: cannot find sound \"%s\"", file.c_str());
    return path;
}

Mix_Chunk* SdlAudioEngine::chunkFor(const std::string& file) {
    std::string path = resolve(file);
    if (path.empty()) return nullptr;
    if (auto it = m_chunks.find(path); it != m_chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        // The failure is not cached, so the next request tries to decode again but logs nothing
        // more for this name.
        if (m_reported.insert(file).second)
            logMessage("Audio: cannot decode sound \"%s\" (%s)", file.c_str(), Mix_GetError());
        return nullptr;
    }
    m_chunks.emplace(path, chunk);
    return chunk;
}

Mix_Music* SdlAudioEngine::musicFor(const std::string& file) {
    std::string path = resolve(file);
    if (path.empty()) return nullptr;
    if (auto it = m_musics.find(path); it != m_musics.end()) return it->second;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        if (m_reported.insert(file).second)
            logMessage("Audio: cannot decode music \"%s\" (%s)", file.c_str(), Mix_GetError());
        return nullptr;
    }
    m_musics.emplace(path, music);
    return music;
}

// Doubles the channels, 16 to 32 to 64, and returns false at the cap. New channels start at the
// mixer's own default volume, so the volumes are applied again once both arrays have grown.
bool SdlAudioEngine::growChannels() {
    int count = static_cast<int>(m_channelHandle.size());
    if (count >= kMaxChannels) return false;
    count = Mix_AllocateChannels(std::min(count * 2, kMaxChannels));
    m_channelHandle.resize(static_cast<size_t>(count), kNoHandle);
    m_channelLoops.resize(m_channelHandle.size(), false);
    applyChannelVolumes();
    return true;
}

// Each request gets a new handle even when nothing can be played. Such a handle matches no
// channel, so stopEffect ignores it and isEffectPlaying returns false.
int SdlAudioEngine::playEffect(const std::string& file, bool loop) {
    int handle = m_nextHandle++;
    noteEffectStarted(handle, file);
    if (!m_open) return handle;
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk) return handle;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // The first try fails when every channel is busy. At the cap the new sound is dropped and the
    // playing ones continue.
    if (channel < 0 && growChannels()) channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(m_channelHandle.size())) return handle;
    m_channelHandle[static_cast<size_t>(channel)] = handle;
    m_channelLoops[static_cast<size_t>(channel)] = loop;
    const float gain = loop ? duckingGain() : 1.0f;
    // The channel may still have the ducked volume of an earlier looping sound, so it is set at
    // each start.
    Mix_Volume(channel, mixerVolume(m_effectsVolume * gain));
    return handle;
}

int SdlAudioEngine::channelOf(int handle) const {
    // Stopped channels hold kNoHandle, so searching for it would find one of them.
    if (handle == kNoHandle) return -1;
    auto it = std::find(m_channelHandle.begin(), m_channelHandle.end(), handle);
    return it == m_channelHandle.end() ? -1 : static_cast<int>(it - m_channelHandle.begin());
}

void SdlAudioEngine::stopEffect(int handle) {
    int channel = channelOf(handle);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    m_channelHandle[static_cast<size_t>(channel)] = kNoHandle;
}

void SdlAudioEngine::stopAllEffects() {
    if (!m_open) return;
    Mix_HaltChannel(-1);
    std::fill(m_channelHandle.begin(), m_channelHandle.end(), kNoHandle);
}

bool SdlAudioEngine::isEffectPlaying(int handle) const {
    int channel = channelOf(handle);
    // A sound that ends by itself leaves its handle in the array until the channel is reused, so
    // the mixer has to be asked as well.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioEngine::preloadEffect(const std::string& file) {
    if (m_open) chunkFor(file);
}

void SdlAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    m_musicRequested = true;
    if (!m_open) return;
    Mix_Music* music = musicFor(file);
    if (!music) {
        // Stops the previous track, which would otherwise play on in place of the one requested.
        Mix_HaltMusic();
        return;
    }
    // The music count is the number of plays, so 1 means once; for effects the count is of extra
    // repeats, hence 0 there.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0)
        logMessage("Audio: cannot play music \"%s\" (%s)", file.c_str(), Mix_GetError());
    Mix_VolumeMusic(mixerVolume(m_musicVolume * duckingGain()));
}

void SdlAudioEngine::stopBackgroundMusic() {
    m_musicRequested = false;
    if (m_open) Mix_HaltMusic();
}

bool SdlAudioEngine::isBackgroundMusicPlaying() const {
    // Without a device the music the game asked for counts as playing, so the
    // game behaves the same with and without sound.
    if (!m_open) return m_musicRequested;
    return Mix_PlayingMusic() != 0;
}

void SdlAudioEngine::preloadBackgroundMusic(const std::string& file) {
    if (m_open) musicFor(file);
}

void SdlAudioEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = clampVolume(volume);
    if (m_open) Mix_VolumeMusic(mixerVolume(m_musicVolume * duckingGain()));
}

void SdlAudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = clampVolume(volume);
    if (m_open) applyChannelVolumes();
}

// With an effects volume of 0.8 and a ducking gain of 0.5, a looping channel gets 51 and a
// one-shot channel 102.
void SdlAudioEngine::applyChannelVolumes() {
    for (size_t c = 0; c < m_channelHandle.size(); ++c)
        Mix_Volume(static_cast<int>(c),
                   mixerVolume(m_effectsVolume * (m_channelLoops[c] ? duckingGain() : 1.0f)));
}

// The argument is unused: the gain is read from duckingGain(), which must already return the new
// value when this is called.
void SdlAudioEngine::applyDucking(float) {
    if (!m_open) return;
    Mix_VolumeMusic(mixerVolume(m_musicVolume * duckingGain()));
    applyChannelVolumes();
}

void SdlAudioEngine::pauseAll() {
    if (!m_open) return;
    // Paused channels still count as playing in the mixer, so their handles stay valid until
    // resumeAll.
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void SdlAudioEngine::resumeAll() {
    if (!m_open) return;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

}  // namespace engine
