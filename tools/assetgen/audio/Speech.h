// Spoken lines through the flite speech synthesiser, shaped into game voices:
// each character her own pitch, trimmed, its pauses kept short and levelled.
#pragma once

#include <filesystem>
#include <string>

#include "tools/assetgen/audio/Sound.h"

namespace assetgen {

struct SpeakingVoice {
    const char* voice;  ///< flite voice, e.g. "slt"
    int pitchHz;        ///< mean pitch the voice aims at; 0 keeps its own (only "slt" follows it)
    double stretch;     ///< duration stretch, under 1 speaks quicker
    double speedUp;     ///< playback speed-up after synthesis (raises pitch and formants)
};

/// Speaks `text` with `voice`, using `scratchWav` as the synthesiser's output file.
Sound speak(const std::string& text, const SpeakingVoice& voice, const std::filesystem::path& scratchWav);

}  // namespace assetgen
