// SPDX-License-Identifier: MIT
#include "tools/assetgen/audio/NeuralSpeech.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

#include "tools/assetgen/audio/Subprocess.h"
#include "tools/assetgen/audio/WorkPool.h"

namespace assetgen {

namespace {

/// The runner's exit code for "the voices cannot be had".
constexpr int kUnavailable = 3;

std::string key(const NeuralLine& line) {
    char settings[160];
    std::snprintf(settings, sizeof settings, "%s %.2f %.2f %.3f %d|", line.voice.model, line.voice.meanHz,
                  line.voice.formantSemitones, line.voice.lengthScale, int(line.ending));
    return settings + line.text;
}

/// `text` as a JSON string literal (the lines are the generator's own ASCII).
std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // Quotes and backslashes get a backslash in front; WAV paths pass through here too, not
        // just spoken text.
        if (c == '"' || c == '\\') out += '\\';
        // Control characters are dropped rather than escaped, so a line break inside a text joins
        // the words on either side.
        if (static_cast<unsigned char>(c) < 0x20) continue;
        out += c;
    }
    return out + "\"";
}

// Gives the word the job file uses for an ending. Level leaves the switch and shares the final
// return, so it is sent as "any".
const char* endingName(Ending e) {
    switch (e) {
        case Ending::Rise:
            return "rise";
        case Ending::Fall:
            return "fall";
        case Ending::Level:
            break;
    }
    return "any";
}

// A file that cannot be opened reads as an empty string, which speakAll treats as having no
// message. Line ends are cut from the back so the text can stand inside a sentence.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// Puts the interpreter and the script in front of the arguments, so the fetch and the speaking
// jobs start the same way.
std::vector<std::string> runner(std::vector<std::string> args) {
    std::vector<std::string> argv = {voicePython(), ASSETGEN_VOICE_RUNNER};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

}  // namespace

std::string voicePython() {
    // A variable that is set but empty counts as not set, and the search goes on to the
    // environment folder.
    if (const char* chosen = std::getenv("ASSETGEN_PYTHON"); chosen && *chosen) return chosen;
    const std::filesystem::path venv = ASSETGEN_VOICE_VENV "/bin/python3";
    if (std::filesystem::exists(venv)) return venv.string();
    return "python3";
}

std::vector<std::string> NeuralSpeech::models(const std::vector<NeuralLine>& lines) {
    // The set drops repeats and sorts the names, so each voice is fetched once and in a steady
    // order.
    std::set<std::string> names;
    for (const auto& l : lines) names.insert(l.voice.model);
    return {names.begin(), names.end()};
}

std::optional<NeuralSpeech> NeuralSpeech::speakAll(const std::vector<NeuralLine>& lines,
                                                   const std::filesystem::path& folder, std::string& why) {
    std::filesystem::create_directories(folder);
    // Fetching first, once: jobs side by side would each start the download.
    std::vector<std::string> fetch = {"--fetch"};
    for (const auto& m : models(lines)) fetch.push_back(m);
    const auto fetchLog = folder / "fetch.log";
    const int fetched = runProgramForExitCode(runner(fetch), fetchLog);
    if (fetched != 0) {
        why = readAll(fetchLog);
        if (why.empty()) why = "the voice runner failed with exit code " + std::to_string(fetched);
        return std::nullopt;
    }

    NeuralSpeech speech;
    std::map<std::string, std::vector<const NeuralLine*>> byModel;
    for (const auto& l : lines) {
        const std::string k = key(l);
        // A repeated line is spoken once; wavOf finds the same file for each copy through the
        // equal key.
        if (speech.m_files.count(k)) continue;
        // The size is read before the new entry goes in, so files are numbered line-0, line-1 and
        // so on without gaps.
        speech.m_files.emplace(k, folder / ("line-" + std::to_string(speech.m_files.size()) + ".wav"));
        // These pointers reach into the caller's vector, which must stay unchanged until the job
        // files are written.
        byModel[l.voice.model].push_back(&l);
    }
    // A job loads its voice once (up to a second), so lines share a job, but
    // there are about two jobs a core to keep every core busy to the end.
    const size_t linesPerJob =
        std::max<size_t>(2, (speech.m_files.size() + 2 * usableCores() - 1) / (2 * usableCores()));
    std::vector<std::filesystem::path> jobs;
    for (const auto& [model, group] : byModel) {
        // Lines are cut up voice by voice, so a job holds a single model. At 3 lines a job, a
        // voice with 7 lines gives jobs of 3, 3 and 1.
        for (size_t first = 0; first < group.size(); first += linesPerJob) {
            // The number runs on across voices, so no two jobs share a file.
            const auto job = folder / ("job-" + std::to_string(jobs.size()) + ".json");
            // The stream closes at the end of each pass, so the file is flushed before any runner
            // is started on it.
            std::ofstream out(job);
            out << "{\"voice\": " << jsonString(model) << ", \"lines\": [\n";
            const size_t last = std::min(group.size(), first + linesPerJob);
            for (size_t i = first; i < last; ++i) {
                const NeuralLine& l = *group[i];
                out << "{\"text\": " << jsonString(l.text)
                    << ", \"wav\": " << jsonString(speech.m_files.at(key(l)).string())
                    << ", \"mean_hz\": " << l.voice.meanHz << ", \"formant\": " << l.voice.formantSemitones
                    << ", \"length_scale\": " << l.voice.lengthScale << ", \"ending\": \""
                    << endingName(l.ending) << "\"}" << (i + 1 < last ? ",\n" : "\n");
            }
            out << "]}\n";
            if (!out) throw std::runtime_error("assetgen: cannot write " + job.string());
            jobs.push_back(job);
        }
    }
    // Jobs can run side by side because each line's WAV has its own name and appears in one job
    // only.
    runInParallel(jobs.size(), [&](size_t i) { runProgram(runner({jobs[i].string()})); });
    return speech;
}

// Looks the line up by key, so its text, voice settings and ending must match those given to
// speakAll. The reference points into this object's map and is good only while the object lives.
const std::filesystem::path& NeuralSpeech::wavOf(const NeuralLine& line) const {
    const auto it = m_files.find(key(line));
    if (it == m_files.end()) throw std::logic_error("assetgen: \"" + line.text + "\" was not spoken");
    return it->second;
}

}  // namespace assetgen
