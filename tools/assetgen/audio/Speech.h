// SPDX-License-Identifier: MIT
// Spoken lines, shaped into game voices: each character her own pitch,
// trimmed, its pauses kept short and levelled. The women speak through
// festival's HMM voice "slt" rendered by hts_engine, the men through flite.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/audio/Sound.h"

namespace assetgen {

enum class Synthesiser {
    Hmm,    ///< festival's US English HMM voice through hts_engine: its pitch set in half-tones
    Flite,  ///< flite with one of its built-in voices
};

struct SpeakingVoice {
    Synthesiser synthesiser;
    const char* voice;  ///< flite voice, e.g. "rms"; unused by the HMM voice
    int pitchHz;        ///< mean pitch the voice aims at; 0 keeps its own (flite: only "slt" follows it)
    double stretch;     ///< duration stretch, under 1 speaks quicker
    double speedUp;     ///< playback speed-up after synthesis (raises pitch and formants)
};

/// The HMM voice's full-context labels of every line it is to speak, made by
/// one festival run (its start-up costs more than a line): the text analysis
/// only, the waveform comes later from hts_engine, line by line.
class SpeechLabels {
public:
    SpeechLabels() = default;
    /// Labels `lines` into `folder`; throws when festival fails or leaves a label out.
    SpeechLabels(const std::vector<std::string>& lines, const std::filesystem::path& folder);
    /// The label file of `line`; throws when it was not labelled.
    const std::filesystem::path& of(const std::string& line) const;

private:
    std::map<std::string, std::filesystem::path> m_files;
};

/// The programs the voices need, for a check before anything is rendered.
std::vector<std::string> speechPrograms();
/// The HMM voice's model file; throws when its package is missing.
const std::filesystem::path& hmmVoiceModel();

/// Speaks `text` with `voice`, using `scratchWav` as the synthesiser's output
/// file; an HMM voice finds the text's label in `labels`.
Sound speak(const std::string& text, const SpeakingVoice& voice, const std::filesystem::path& scratchWav,
            const SpeechLabels& labels);

/// A synthesiser's line made a game line: silent ends trimmed, rumble out,
/// long pauses shortened, edges faded and levelled to the voices' loudness.
Sound levelSpokenLine(Sound s);

/// A neural voice's line made a game line: its edges come finished from the
/// voice runner (which judges the end's pitch on them), so only the rumble
/// goes, long pauses are shortened and it is levelled to the voices' loudness.
Sound levelNeuralLine(Sound s);

}  // namespace assetgen
