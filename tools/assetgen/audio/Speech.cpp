#include "tools/assetgen/audio/Speech.h"

#include <vector>

#include "tools/assetgen/audio/Subprocess.h"
#include "tools/assetgen/audio/WavFile.h"

namespace assetgen {

Sound speak(const std::string& text, const SpeakingVoice& voice, const std::filesystem::path& scratchWav) {
    // The text comes from the generator's own table; "--" still keeps a line
    // that starts with a dash from being read as an option.
    runProgram({"espeak-ng", "-v", voice.voice, "-p", std::to_string(voice.pitch), "-s",
                std::to_string(voice.wordsPerMinute), "-a", "160", "-w", scratchWav.string(), "--", text});
    Sound s = readWavMono(scratchWav, voice.speedUp);
    s.trimSilence(0.02, 0.02);
    s.normalize(0.85);
    s.fadeEdges(0.005, 0.03);
    return s;
}

}  // namespace assetgen
