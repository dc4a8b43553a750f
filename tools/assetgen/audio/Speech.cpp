// SPDX-License-Identifier: MIT
#include "tools/assetgen/audio/Speech.h"

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/assetgen/audio/Subprocess.h"
#include "tools/assetgen/audio/WavFile.h"

namespace assetgen {

namespace {

/// The HMM voice's own mean pitch, measured over the game's lines: the
/// half-tone shift to a character's pitch is taken from it.
constexpr double kHmmMeanHz = 180.0;

/// `text` as a Scheme string literal.
std::string schemeString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::vector<std::string> speechPrograms() {
    return {"flite", "festival", "hts_engine"};
}

const std::filesystem::path& hmmVoiceModel() {
    static const std::filesystem::path model =
        "/usr/share/festival/voices/us/cmu_us_slt_arctic_hts/hts/cmu_us_slt_arctic_hts.htsvoice";
    if (!std::filesystem::is_regular_file(model))
        throw std::runtime_error("assetgen: " + model.string() +
                                 " is missing (festvox-us-slt-hts; run scripts/setup.sh)");
    return model;
}

SpeechLabels::SpeechLabels(const std::vector<std::string>& lines, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path script = folder / "label.scm";
    {
        std::ofstream out(script);
        // The voice's front end only: text, words, phrasing, syllables and
        // phones, no waveform. The label holds the phone contexts the HMM
        // voice reads; its own timing model gives the durations.
        out << "(voice_cmu_us_slt_arctic_hts)\n(Parameter.set 'Synth_Method 'None)\n";
        for (const std::string& line : lines) {
            if (m_files.count(line)) continue;
            const std::filesystem::path file = folder / ("line-" + std::to_string(m_files.size()) + ".lab");
            m_files.emplace(line, file);
            out << "(hts_dump_feats (utt.synth (Utterance Text " << schemeString(line) << ")) hts_feats_list "
                << schemeString(file.string()) << ")\n";
        }
        if (!out) throw std::runtime_error("assetgen: cannot write " + script.string());
    }
    runProgram({"festival", "--batch", script.string()});
    for (const auto& [line, file] : m_files)
        if (!std::filesystem::is_regular_file(file) || std::filesystem::file_size(file) == 0)
            throw std::runtime_error("assetgen: festival left no label for \"" + line + "\"");
}

const std::filesystem::path& SpeechLabels::of(const std::string& line) const {
    const auto it = m_files.find(line);
    if (it == m_files.end()) throw std::logic_error("assetgen: no speech label for \"" + line + "\"");
    return it->second;
}

Sound speak(const std::string& text, const SpeakingVoice& voice, const std::filesystem::path& scratchWav,
            const SpeechLabels& labels) {
    std::vector<std::string> args;
    if (voice.synthesiser == Synthesiser::Hmm) {
        // The shift moves the pitch only: the voice's formants stay where they
        // are, so a higher girl does not sound sped up.
        const double halfTones = voice.pitchHz > 0 ? 12.0 * std::log2(voice.pitchHz / kHmmMeanHz) : 0.0;
        args = {"hts_engine",
                "-m",
                hmmVoiceModel().string(),
                "-fm",
                std::to_string(halfTones),
                "-r",
                std::to_string(1.0 / voice.stretch),
                "-ow",
                scratchWav.string(),
                labels.of(text).string()};
    } else {
        // The text comes from the generator's own table and is passed as the
        // argument of -t, so it is never read as an option.
        args = {"flite", "-voice", voice.voice, "--setf",
                "duration_stretch=" + std::to_string(voice.stretch)};
        if (voice.pitchHz > 0) {
            args.push_back("--setf");
            args.push_back("int_f0_target_mean=" + std::to_string(voice.pitchHz));
        }
        for (const char* a : {"-o", scratchWav.c_str(), "-t"}) args.push_back(a);
        args.push_back(text);
    }
    runProgram(args);
    return levelSpokenLine(readWavMono(scratchWav, voice.speedUp));
}

Sound levelSpokenLine(Sound s) {
    s.trimSilence(0.02, 0.02);
    s.highPass(Sound::kRumbleHz);
    // The synthesiser holds a long breath after a sentence's end ("Hey! ... Lily!");
    // a child hears that as the line breaking off, so pauses keep a short beat only.
    s.squeezePauses(0.03, 0.1);
    s.fadeEdges(0.005, 0.0);
    // The line ends soon after its last sound: a short fade, no trailing hush.
    s.trimQuietEnd(0.05);
    s.fadeTail(0.06, 0.02);
    s.normalizeLoudness(Sound::kLoudnessTarget, Sound::kPeakCeiling);
    return s;
}

Sound levelNeuralLine(Sound s) {
    s.highPass(Sound::kRumbleHz);
    s.squeezePauses(0.03, 0.1);
    s.fadeEdges(0.005, 0.0);
    s.normalizeLoudness(Sound::kLoudnessTarget, Sound::kPeakCeiling);
    return s;
}

}  // namespace assetgen
