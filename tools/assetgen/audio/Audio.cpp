// SPDX-License-Identifier: MIT
// Renders every sound of the catalogue to a WAV in a scratch folder and
// encodes it to MP3 with lame, a few at a time.
#include "tools/assetgen/audio/Audio.h"

#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/assetgen/audio/NeuralSpeech.h"
#include "tools/assetgen/audio/SoundCatalogue.h"
#include "tools/assetgen/audio/Subprocess.h"
#include "tools/assetgen/audio/WavFile.h"
#include "tools/assetgen/audio/WorkPool.h"

namespace assetgen {

namespace {

/// A private scratch folder under the system's temporary folder, removed when done.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "assetgen-audio-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a scratch folder in " + pattern);
        m_path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

std::vector<std::string> encoderArguments(SoundKind kind, const std::filesystem::path& wav,
                                          const std::filesystem::path& mp3) {
    // Musics in joint stereo; everything else is mono. Constant bit rate keeps
    // the files' frame layout simple; lame's info frame records the padding, so
    // gapless decoders play a loop exactly as long as it was rendered.
    const bool stereo = kind == SoundKind::Music;
    return {"lame", "--quiet",          "--noreplaygain", "-b",        stereo ? "128" : "96",
            "-m",   stereo ? "j" : "m", wav.string(),     mp3.string()};
}

/// The true peak of an MP3 as decoded, in dBTP: sox reads it four times
/// oversampled, as a true-peak meter does.
double decodedTruePeak(const std::filesystem::path& mp3) {
    const auto report = std::filesystem::path(mp3.string() + ".stat");
    const int code =
        runProgramForExitCode({"sox", mp3.string(), "-n", "rate", "-v", "176400", "stat"}, report);
    std::ifstream in(report);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(report);
    const size_t at = text.find("Maximum amplitude");
    if (code != 0 || at == std::string::npos)
        throw std::runtime_error("assetgen: sox cannot measure " + mp3.string());
    return 20.0 * std::log10(std::strtod(text.c_str() + text.find(':', at) + 1, nullptr) + 1e-12);
}

/// Encodes `sound`; when the encoder's overshoot between samples takes the
/// decoded file over kTruePeakCeilingDb, the peaks are limited further (the
/// loudness kept) and it is encoded again.
void encodeUnderTruePeak(Sound& sound, const SoundRecipe& r, const std::filesystem::path& wav,
                         const std::filesystem::path& mp3) {
    constexpr double kTruePeakCeilingDb = -1.2;
    double ceiling = Sound::kPeakCeiling;
    for (int round = 0;; ++round) {
        writeWav(wav, sound);
        runProgram(encoderArguments(r.kind, wav, mp3));
        const double over = decodedTruePeak(mp3) - kTruePeakCeilingDb;
        if (over <= 0) return;
        if (round == 3)
            throw std::runtime_error("assetgen: " + r.path + " stays " + std::to_string(over) +
                                     " dB over the true-peak ceiling");
        ceiling *= std::pow(10.0, -(over + 0.2) / 20.0);
        sound.normalizeLoudness(sound.speakerLoudness(), ceiling,
                                r.kind == SoundKind::Loop || r.kind == SoundKind::Music);
        sound.limit(ceiling, r.kind == SoundKind::Loop || r.kind == SoundKind::Music);
    }
}

std::optional<NeuralSpeech> speakNeural(const std::vector<SoundRecipe>& recipes,
                                        const std::filesystem::path& folder) {
    std::vector<NeuralLine> lines;
    for (const auto& r : recipes)
        if (r.neuralLine) lines.push_back(*r.neuralLine);
    if (std::getenv("ASSETGEN_PACKAGED_VOICES")) {
        std::printf("assetgen: voices: festival and flite (ASSETGEN_PACKAGED_VOICES is set)\n");
        return std::nullopt;
    }
    for (const char* program : {"espeak-ng", "rubberband"})
        if (!programOnPath(program)) {
            std::printf(
                "assetgen: voices: festival and flite, the neural voices need %s (run scripts/setup.sh)\n",
                program);
            return std::nullopt;
        }
    std::string why;
    auto speech = NeuralSpeech::speakAll(lines, folder, why);
    if (!speech) {
        std::printf("assetgen: voices: festival and flite, the neural voices cannot be had (%s)\n",
                    why.c_str());
        return std::nullopt;
    }
    std::string names;
    for (const auto& m : NeuralSpeech::models(lines)) names += (names.empty() ? "" : ", ") + m;
    std::printf("assetgen: voices: neural, %s from the model hub's cache\n", names.c_str());
    return speech;
}

}  // namespace

void generateAudio(const std::filesystem::path& root, Manifest& manifest) {
    if (!programOnPath("lame"))
        throw std::runtime_error("assetgen: lame is not installed (run scripts/setup.sh)");
    const std::vector<SoundRecipe> recipes = soundCatalogue();
    for (const auto& r : recipes) std::filesystem::create_directories((root / r.path).parent_path());

    ScratchFolder scratch;
    const std::optional<NeuralSpeech> neural = speakNeural(recipes, scratch.path() / "neural");
    SpeechLabels labels;
    if (!neural) {
        for (const std::string& program : speechPrograms())
            if (!programOnPath(program))
                throw std::runtime_error(std::string("assetgen: ") + program +
                                         " is not installed (run scripts/setup.sh)");
        std::vector<std::string> hmmLines;
        for (const auto& r : recipes)
            if (!r.hmmLine.empty()) hmmLines.push_back(r.hmmLine);
        hmmVoiceModel();  // throws now, before any work, when the voice is not installed
        labels = SpeechLabels(hmmLines, scratch.path() / "labels");
    }
    runInParallel(recipes.size(), [&](size_t i) {
        const SoundRecipe& r = recipes[i];
        const auto wav = scratch.path() / (std::to_string(i) + ".wav");
        Sound sound = r.make(
            {scratch.path() / (std::to_string(i) + "-speech.wav"), labels, neural ? &*neural : nullptr});
        if (sound.frames() == 0) throw std::runtime_error("assetgen: " + r.path + " rendered empty");
        encodeUnderTruePeak(sound, r, wav, root / r.path);
        std::filesystem::remove(wav);
    });
    for (const auto& r : recipes) manifest.add(r.path);
}

}  // namespace assetgen
