// SPDX-License-Identifier: MIT
// Where the generator's voices come from: the neural voices out of the model
// hub's cache when it has them, and festival and flite, with one line in the
// build log saying why, when the hub cannot be reached and nothing is cached.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int exitCode = -1;
    std::string output;  ///< stdout and stderr together
};

/// Runs `argv` with the test's environment plus `extra` ("NAME=value"
/// entries override the inherited ones) and collects what it prints.
ProgramRun runWith(const std::vector<std::string>& argv, const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const auto& x : extra)
            replaced = replaced || entry.substr(0, x.find('=') + 1) == x.substr(0, x.find('=') + 1);
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    std::vector<char*> envp, args;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    ProgramRun run;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) run.output.append(buf, size_t(n));
    close(fds[0]);
    if (err != 0) return run;
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

/// The Python the generator runs its voices with.
std::string voicePython() {
    const fs::path venv = fs::path(SALON_SOURCE_DIR) / ".venv/bin/python3";
    return fs::exists(venv) ? venv.string() : "python3";
}

const std::string kRunner = std::string(SALON_SOURCE_DIR) + "/tools/assetgen/audio/neural_voice.py";

/// A fresh, empty folder under the temporary folder.
fs::path emptyFolder(const std::string& name) {
    const fs::path dir =
        fs::temp_directory_path() / ("salon-voices-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

/// The hub client told to stay offline and to look in an empty cache.
std::vector<std::string> noHub(const fs::path& home) {
    return {"HF_HUB_OFFLINE=1", "HF_HOME=" + home.string(), "HF_HUB_CACHE=" + (home / "hub").string()};
}

TEST(NeuralVoices, WithoutTheHubAndWithoutACachedCopyTheRunnerSaysSoAndGivesWay) {
    const fs::path home = emptyFolder("no-hub");
    const ProgramRun run = runWith({voicePython(), kRunner, "--fetch", "en_US-ljspeech-medium"}, noHub(home));
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("neural voice unavailable: "), std::string::npos) << run.output;
    fs::remove_all(home);
}

TEST(NeuralVoices, WithACachedVoiceALineIsSpokenOfflineTheSameTwice) {
    // The build fetched the voices into the hub's usual cache; offline, the
    // runner finds them there.
    const std::vector<std::string> offline = {"HF_HUB_OFFLINE=1"};
    const ProgramRun fetched = runWith({voicePython(), kRunner, "--fetch", "en_US-ljspeech-medium"}, offline);
    if (fetched.exitCode == 3) GTEST_SKIP() << "no cached voice on this machine: " << fetched.output;
    ASSERT_EQ(fetched.exitCode, 0) << fetched.output;

    const fs::path dir = emptyFolder("cached");
    std::vector<std::string> bytes;
    for (const char* name : {"a.wav", "b.wav"}) {
        const fs::path wav = dir / name, job = dir / (std::string(name) + ".json");
        std::ofstream(job)
            << "{\"voice\": \"en_US-ljspeech-medium\", \"lines\": [{\"text\": \"Wow!\", \"wav\": \""
            << wav.string() << "\", \"mean_hz\": 260, \"formant\": 2.0, \"ending\": \"rise\"}]}\n";
        const ProgramRun spoken = runWith({voicePython(), kRunner, job.string()}, offline);
        ASSERT_EQ(spoken.exitCode, 0) << spoken.output;
        ASSERT_TRUE(fs::is_regular_file(wav));
        // A 16-bit mono WAV at the voice's 22050 Hz: at least a third of a second.
        EXPECT_GT(fs::file_size(wav), 44u + 22050u * 2 / 3);
        std::ifstream in(wav, std::ios::binary);
        bytes.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // The model's noise is off and it runs on one thread: the same samples.
    EXPECT_EQ(bytes[0], bytes[1]);
    fs::remove_all(dir);
}

TEST(NeuralVoices, WithoutTheHubTheGeneratorSpeaksWithFestivalAndFliteAndSaysWhy) {
#ifndef SALON_ASSETGEN
    GTEST_SKIP() << "this tree does not build the asset generator";
#else
    const fs::path home = emptyFolder("generator-home"), out = emptyFolder("generator-out");
    const ProgramRun run = runWith({SALON_ASSETGEN, "--sounds-only", out.string()}, noHub(home));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    size_t lines = 0;
    for (size_t at = run.output.find("assetgen: voices: "); at != std::string::npos;
         at = run.output.find("assetgen: voices: ", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << run.output;
    EXPECT_NE(run.output.find("assetgen: voices: festival and flite, the neural voices cannot be had "
                              "(neural voice unavailable: "),
              std::string::npos)
        << run.output;
    for (const char* line : {"sfx/home/c1.mp3", "sfx/characters/2.mp3", "sfx/spa/1.mp3", "sfx/man/5.mp3"})
        EXPECT_GT(fs::file_size(out / line), 2000u) << line;
    fs::remove_all(home);
    fs::remove_all(out);
#endif
}

}  // namespace
