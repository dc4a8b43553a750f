// SPDX-License-Identifier: MIT
#include "engine/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/RecordingAudioEngine.h"

namespace engine {

namespace {

// Returns the slot itself, not a copy, so setInstance can swap the engine in it; the slot never
// holds null.
std::shared_ptr<AudioEngine>& current() {
    static std::shared_ptr<AudioEngine> engine = std::make_shared<RecordingAudioEngine>();
    return engine;
}

}  // namespace

std::shared_ptr<AudioEngine> AudioEngine::getInstance() {
    return current();
}

void AudioEngine::setInstance(std::shared_ptr<AudioEngine> engine) {
    current() = engine ? std::move(engine) : std::make_shared<RecordingAudioEngine>();
}

void AudioEngine::setDuckingEffects(std::set<std::string> files, float gain) {
    m_duckingFiles = std::move(files);
    m_duckingTarget = clampVolume(gain);
}

void AudioEngine::noteEffectStarted(int handle, const std::string& file) {
    if (m_duckingFiles.count(file)) m_duckingHandles.push_back(handle);
}

void AudioEngine::update(float seconds) {
    // Ended effects drop out first: the gain heads back to 1 only once no ducking handle is left.
    std::erase_if(m_duckingHandles, [this](int h) { return !isEffectPlaying(h); });
    const float target = m_duckingHandles.empty() ? 1.0f : m_duckingTarget;
    if (m_duckGain == target) return;
    // A short ramp, not a jump: a step in the music's level would click.
    const float step = (1.0f - m_duckingTarget) * std::max(0.0f, seconds) / kDuckRampSeconds;
    // With a target of 0.5, a frame of 0.02 s moves the gain by 0.1. min and max land it exactly
    // on the target, so the equality test above can end the ramp.
    m_duckGain =
        m_duckGain < target ? std::min(target, m_duckGain + step) : std::max(target, m_duckGain - step);
    applyDucking(m_duckGain);
}

float AudioEngine::clampVolume(float volume) {
    // std::clamp would return NaN unchanged, since every comparison with it is false.
    if (std::isnan(volume)) return 0.0f;
    return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
