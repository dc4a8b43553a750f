// Spoken lines through the espeak-ng speech synthesiser, shaped into game
// voices: a higher, quicker playback for the girls, trimmed and levelled.
#pragma once

#include <filesystem>
#include <string>

#include "tools/assetgen/audio/Sound.h"

namespace assetgen {

struct SpeakingVoice {
    const char* voice;  ///< espeak-ng voice and variant, e.g. "en-us+f4"
    int pitch;          ///< 0..99
    int wordsPerMinute;
    double speedUp;  ///< playback speed-up after synthesis (raises pitch and formants)
};

/// Speaks `text` with `voice`, using `scratchWav` as the synthesiser's output file.
Sound speak(const std::string& text, const SpeakingVoice& voice, const std::filesystem::path& scratchWav);

}  // namespace assetgen
