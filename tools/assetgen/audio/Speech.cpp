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
    s.highPass(Sound::kRumbleHz);
    // The synthesiser holds a long breath after a sentence's end ("Hey! ... Lily!");
    // a child hears that as the line breaking off, so pauses keep a short beat only.
    s.squeezePauses(0.03, 0.1);
    s.fadeEdges(0.005, 0.0);
    s.fadeTail(0.1);
    s.normalizeLoudness(Sound::kLoudnessTarget, Sound::kPeakCeiling);
    return s;
}

}  // namespace assetgen
