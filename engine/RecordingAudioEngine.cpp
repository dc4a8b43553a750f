// SPDX-License-Identifier: MIT
#include "engine/RecordingAudioEngine.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

// Stands in for a sound device by turning calls into records: each playback or volume call adds a
// text line to m_calls, and many also update lists, counters or current state. Effects live in
// m_effects under their handle; stopping one only flags its record. Whether an effect still sounds
// is worked out on demand from that flag, its loop setting and the clock that update moves.
std::string volumeCall(const char* name, float volume) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s %.2f", name, static_cast<double>(volume));
    return buffer;
}

}  // namespace

// Handles count up and are not reset by clear, so an old handle does not match a newer effect. The
// record is stored before noteEffectStarted runs, so the handle can already be looked up by then.
int RecordingAudioEngine::playEffect(const std::string& file, bool loop) {
    int handle = m_nextHandle++;
    m_effects.push_back({handle, file, loop, false, m_clock});
    m_calls.push_back("playEffect " + file + (loop ? " loop" : "") + " -> " + std::to_string(handle));
    noteEffectStarted(handle, file);
    return handle;
}

// An unknown handle is still logged but changes no record.
void RecordingAudioEngine::stopEffect(int handle) {
    m_stopEffectCalls.push_back(handle);
    m_calls.push_back("stopEffect " + std::to_string(handle));
    for (auto& e : m_effects)
        if (e.handle == handle) e.stopped = true;
}

void RecordingAudioEngine::stopAllEffects() {
    ++m_stopAllCount;
    m_calls.push_back("stopAllEffects");
    for (auto& e : m_effects) e.stopped = true;
}

bool RecordingAudioEngine::isEffectPlaying(int handle) const {
    auto e = effect(handle);
    if (!e || e->stopped) return false;
    if (e->loop) return true;
    const auto length = m_effectSeconds.find(e->file);
    // With a length of 0.5 s and a start at 2.0, the effect plays at 2.25 and is over at 2.5. The
    // small margin absorbs rounding in the summed clock, which could otherwise leave it just short
    // of the end.
    return length != m_effectSeconds.end() && m_clock < e->startedAt + length->second - 1e-9;
}

void RecordingAudioEngine::update(float seconds) {
    // The clock moves first, so the base class's update already sees the new time.
    m_clock += double(seconds);
    AudioEngine::update(seconds);
}

// The gain is only logged; the volume getters keep returning the values that were set.
void RecordingAudioEngine::applyDucking(float gain) {
    m_calls.push_back(volumeCall("duck", gain));
}

void RecordingAudioEngine::preloadEffect(const std::string& file) {
    m_preloadedEffects.push_back(file);
    m_calls.push_back("preloadEffect " + file);
}

// New music replaces the current one without counting as a stop.
void RecordingAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    m_musicPlays.push_back({file, loop});
    m_currentMusic = file;
    m_currentMusicLoop = loop;
    m_calls.push_back("playBackgroundMusic " + file + (loop ? " loop" : ""));
}

void RecordingAudioEngine::stopBackgroundMusic() {
    ++m_stopMusicCount;
    m_currentMusic.clear();
    m_currentMusicLoop = false;
    m_calls.push_back("stopBackgroundMusic");
}

bool RecordingAudioEngine::isBackgroundMusicPlaying() const {
    // The file name doubles as the playing flag, so music started without loop also counts as
    // playing until it is stopped.
    return !m_currentMusic.empty();
}

void RecordingAudioEngine::preloadBackgroundMusic(const std::string& file) {
    m_preloadedMusic.push_back(file);
    m_calls.push_back("preloadBackgroundMusic " + file);
}

void RecordingAudioEngine::setBackgroundMusicVolume(float volume) {
    // Clamping comes before logging, so the line shows the volume in effect, not the one asked
    // for.
    m_musicVolume = clampVolume(volume);
    m_calls.push_back(volumeCall("setBackgroundMusicVolume", m_musicVolume));
}

void RecordingAudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = clampVolume(volume);
    m_calls.push_back(volumeCall("setEffectsVolume", m_effectsVolume));
}

void RecordingAudioEngine::pauseAll() {
    m_paused = true;
    m_calls.push_back("pauseAll");
}

void RecordingAudioEngine::resumeAll() {
    m_paused = false;
    m_calls.push_back("resumeAll");
}

std::vector<std::string> RecordingAudioEngine::effectFiles() const {
    std::vector<std::string> files;
    for (const auto& e : m_effects) files.push_back(e.file);
    return files;
}

// Returns a copy: it stays valid as m_effects grows, but does not show a later stop.
std::optional<RecordingAudioEngine::EffectPlay> RecordingAudioEngine::effect(int handle) const {
    auto it = std::find_if(m_effects.begin(), m_effects.end(),
                           [&](const EffectPlay& e) { return e.handle == handle; });
    if (it == m_effects.end()) return std::nullopt;
    return *it;
}

std::vector<RecordingAudioEngine::EffectPlay> RecordingAudioEngine::activeLoops() const {
    std::vector<EffectPlay> loops;
    for (const auto& e : m_effects)
        if (e.loop && !e.stopped) loops.push_back(e);
    return loops;
}

// The clock, the effect lengths and the pause flag stay as well. A loop that was still sounding
// drops out of activeLoops, and its handle then reads as not playing.
void RecordingAudioEngine::clear() {
    m_effects.clear();
    m_stopEffectCalls.clear();
    m_stopAllCount = 0;
    m_musicPlays.clear();
    m_stopMusicCount = 0;
    m_preloadedEffects.clear();
    m_preloadedMusic.clear();
    m_calls.clear();
}

}  // namespace engine
