// SPDX-License-Identifier: MIT
// Lines spoken by Piper's neural voices, fetched by name from the model hub
// into its usual cache and run by neural_voice.py beside this file (through
// onnxruntime, with espeak-ng's phonemes, shaped per character with Rubber
// Band). A build that cannot have the voices is told why and speaks its lines
// with festival and flite instead.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

/// Where a line's pitch goes at its end.
enum class Ending {
    Level,  ///< as the voice says it
    Rise,   ///< up: a greeting, a question, "Wow!"
    Fall,   ///< down: praise that settles
};

/// One character's neural voice.
struct NeuralVoice {
    const char* model;        ///< Piper voice, e.g. "en_US-john-medium"
    double meanHz;            ///< the character's mean pitch; each line is moved onto it
    double formantSemitones;  ///< formants moved up (a shorter throat: younger) or down
    double lengthScale;       ///< pace: under 1 speaks quicker
};

struct NeuralLine {
    std::string text;
    NeuralVoice voice;
    Ending ending;
};

class NeuralSpeech {
public:
    /// The voices the lines ask for, fetched before anything is spoken.
    static std::vector<std::string> models(const std::vector<NeuralLine>& lines);

    /// Speaks every line into `folder`, a few lines a job, jobs side by side.
    /// Returns nothing and sets `why` when the voices cannot be had (no hub and
    /// no cached copy, no onnxruntime); throws on any other fault.
    static std::optional<NeuralSpeech> speakAll(const std::vector<NeuralLine>& lines,
                                                const std::filesystem::path& folder, std::string& why);

    /// The WAV of `line`; throws when it was not spoken.
    const std::filesystem::path& wavOf(const NeuralLine& line) const;

private:
    std::map<std::string, std::filesystem::path> m_files;
};

/// The Python that runs the voices: $ASSETGEN_PYTHON, else the set-up
/// script's environment when it exists, else python3 on PATH.
std::string voicePython();

}  // namespace assetgen
