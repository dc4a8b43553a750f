#include "tools/assetgen/audio/Speech.h"

#include <string>
#include <vector>

#include "tools/assetgen/audio/Subprocess.h"
#include "tools/assetgen/audio/WavFile.h"

namespace assetgen {

Sound speak(const std::string& text, const SpeakingVoice& voice, const std::filesystem::path& scratchWav) {
    // The text comes from the generator's own table and is passed as the
    // argument of -t, so it is never read as an option.
    std::vector<std::string> args = {"flite", "-voice", voice.voice, "--setf",
                                     "duration_stretch=" + std::to_string(voice.stretch)};
    if (voice.pitchHz > 0) {
        args.push_back("--setf");
        args.push_back("int_f0_target_mean=" + std::to_string(voice.pitchHz));
    }
    for (const char* a : {"-o", scratchWav.c_str(), "-t"}) args.push_back(a);
    args.push_back(text);
    runProgram(args);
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
