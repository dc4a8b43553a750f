/*
 * Keeps the current engine in a function-local static, built on first use and shared by pointer,
 * so a caller's engine survives a later setInstance.
 */
#include "engine/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/RecordingAudioEngine.h"

namespace engine {

namespace {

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

float AudioEngine::clampVolume(float volume) {
    // std::clamp would pass NaN through, as comparisons with NaN are false.
    if (std::isnan(volume)) return 0.0f;
    return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
