// SPDX-License-Identifier: MIT
// The `salon` program's random player as a gate: on every platform a seeded
// random play visits every scene, with no crash, no error-guard report and
// the live-node count back at its first value at every home entry, and the
// frames drawn as they are played. The sanitizer tree runs the same seeds
// and as many events; scripts/monkey.sh is the long run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kSalon = std::string(SALON_BINARY_DIR) + "/salon";
const std::string kNoCatalogue = "http://127.0.0.1:9/moregames?app=salon";

constexpr long long kEvents = 20000;

/// Every scene the game has, by the random player's names for them.
const std::vector<std::string> kScenes = {
    "HomeRoot",   "MapRoot",   "loading",   "CharactersRoot",   "SpaRoot",
    "MakeupRoot", "NailsRoot", "DressRoot", "DressLadyBroRoot", "ShowRoot",
};

struct Outcome {
    int status = -1;
    std::string output;
};

/// Runs the program with `args` (no shell), its output into a file.
Outcome runSalon(const std::vector<std::string>& args, const fs::path& folder) {
    const std::string outFile = (folder / "output.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> argv{const_cast<char*>(kSalon.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    Outcome run;
    if (posix_spawn(&pid, kSalon.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(outFile);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

/// The demo More Games server on a free port, so that the page, its icons and
/// the parental gate in front of each address are played too.
class DemoServer {
public:
    DemoServer() {
        const std::string program =
            std::string(SALON_BINARY_DIR) + "/tools/moregames_server/moregames_server";
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("--port"),
                        const_cast<char*>("0"), nullptr};
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        std::string line;
        char c = 0;
        while (m_pid > 0 && read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        const std::string marker = "listening on ";
        if (const size_t at = line.find(marker); at != std::string::npos)
            m_url = line.substr(at + marker.size()) + "?app=salon";
    }
    ~DemoServer() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    DemoServer(const DemoServer&) = delete;
    DemoServer& operator=(const DemoServer&) = delete;

    /// The catalogue's address, or the closed port when the server did not start.
    std::string url() const { return m_url.empty() ? kNoCatalogue : m_url; }

private:
    pid_t m_pid = -1;
    std::string m_url;
};

struct Case {
    const char* platform;
    const char* device;
    uint32_t seed;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.platform << " on " << c.device << ", seed " << c.seed;
}

class MonkeyGate : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() /
                   ("salon-monkey-" + std::to_string(getpid()) + "-" + GetParam().platform);
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    /// Plays `events` events with `seed`; the JSON report.
    nlohmann::json play(long long events, uint32_t seed, Outcome* out = nullptr) {
        const fs::path report = m_folder / ("report-" + std::to_string(seed) + ".json");
        Outcome run =
            runSalon({"--headless", "--platform", GetParam().platform, "--device", GetParam().device,
                      "--data-dir", (m_folder / "data").string(), "--more-games-url", kNoCatalogue,
                      "--monkey", std::to_string(events), "--seed", std::to_string(seed), "--monkey-report",
                      report.string(), "--monkey-keeps-pictures"},
                     m_folder);
        if (out) *out = run;
        EXPECT_EQ(run.status, 0) << run.output;
        std::ifstream in(report);
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << run.output;
        return j;
    }

    fs::path m_folder;
    DemoServer m_server;
};

TEST_P(MonkeyGate, EveryScenePlayedWithoutAnErrorOrALeftoverNode) {
    Outcome run;
    nlohmann::json report = play(kEvents, GetParam().seed, &run);
    ASSERT_TRUE(report.is_object()) << run.output;
    EXPECT_EQ(report["events"], kEvents);
    EXPECT_EQ(report["guardReports"], 0) << run.output;
    EXPECT_FALSE(report["ended"].get<bool>());
    EXPECT_GT(report["composed"].get<long long>(), kEvents / 2) << "the frames are drawn as they are played";
    for (const std::string& scene : kScenes)
        EXPECT_GT(report["scenes"].value(scene, 0), 0) << scene << " never visited\n" << run.output;
    const std::vector<long> live = report["homeLiveNodes"].get<std::vector<long>>();
    ASSERT_GE(live.size(), 2u) << run.output;
    for (size_t i = 1; i < live.size(); ++i) EXPECT_EQ(live[i], live[0]) << "home entry " << i;
    // The back key hammered, also at an open question, never stacks a second
    // one; where there is a back key, it asked at least once.
    const bool hasBackKey =
        std::string(GetParam().platform) == "desktop" || std::string(GetParam().platform) == "android";
    EXPECT_EQ(report["mostQuitQuestions"], hasBackKey ? 1 : 0) << run.output;
    EXPECT_EQ(report["kinds"].value("back", 0) > kEvents / 50, hasBackKey) << run.output;
    std::cout << run.output;
}

INSTANTIATE_TEST_SUITE_P(Platforms, MonkeyGate,
                         ::testing::Values(Case{"desktop", "iphone5", 11}, Case{"iphone", "iphone4", 12},
                                           Case{"ipad", "ipad", 13}, Case{"android", "iphone5", 14}),
                         [](const auto& param) { return std::string(param.param.platform); });

/// A seed plays the same game twice, with pictures kept unpacked or not: the
/// same report to the last figure but memory.
TEST(MonkeyReplay, ASeedReplaysExactly) {
    const fs::path folder = fs::temp_directory_path() / ("salon-monkey-replay-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    auto once = [&](const std::string& name, bool keepPictures) {
        const fs::path report = folder / (name + ".json");
        std::vector<std::string> args{"--headless",
                                      "--platform",
                                      "android",
                                      "--data-dir",
                                      (folder / name).string(),
                                      "--more-games-url",
                                      kNoCatalogue,
                                      "--monkey",
                                      "600",
                                      "--seed",
                                      "7",
                                      "--monkey-report",
                                      report.string()};
        if (keepPictures) args.push_back("--monkey-keeps-pictures");
        Outcome run = runSalon(args, folder);
        EXPECT_EQ(run.status, 0) << run.output;
        std::ifstream in(report);
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        j.erase("peakResidentKiB");
        return j;
    };
    const nlohmann::json first = once("a", true);
    EXPECT_EQ(first, once("b", true));
    EXPECT_EQ(first, once("c", false)) << "keeping pictures unpacked changes nothing of the play";
    EXPECT_GT(first["frames"].get<long long>(), 600);
    fs::remove_all(folder);
}

}  // namespace
