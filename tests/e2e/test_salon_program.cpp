// The `salon` program end to end: its options, the start-up lines for every
// device class and platform, scripted headless runs (screenshots, trees,
// determinism, malformed lines) and a short run of the window build under a
// virtual X server.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Image.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kSalon = std::string(SALON_BINARY_DIR) + "/salon";
/// A closed port: the catalogue request fails at once and nothing leaves the machine.
const std::string kNoCatalogue = "http://127.0.0.1:9/moregames?app=salon";

struct Result {
    int status = -1;
    std::string output;  ///< stdout and stderr together
    bool has(const std::string& line) const {
        std::istringstream in(output);
        std::string l;
        while (std::getline(in, l))
            if (l == line) return true;
        return false;
    }
};

/// Runs `program` with `args` (no shell) and collects its output.
Result run(const std::string& program, const std::vector<std::string>& args) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    Result result;
    if (spawned != 0) {
        close(pipeFds[0]);
        return result;
    }
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        result.output.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

class SalonProgram : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "salon-e2e-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        ASSERT_NE(mkdtemp(buffer.data()), nullptr);
        m_dir = buffer.data();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    std::string path(const std::string& name) const { return (fs::path(m_dir) / name).string(); }
    std::string writeScript(const std::string& name, const std::string& text) const {
        std::ofstream(path(name)) << text;
        return path(name);
    }
    /// salon --headless with a fresh writable directory, no catalogue server, and `args`.
    Result salon(std::vector<std::string> args) const {
        std::vector<std::string> all{"--headless", "--data-dir", path("data"), "--more-games-url",
                                     kNoCatalogue};
        all.insert(all.end(), args.begin(), args.end());
        return run(kSalon, all);
    }
    static nlohmann::json readJson(const std::string& file) {
        std::ifstream in(file);
        return nlohmann::json::parse(in, nullptr, false);
    }

    std::string m_dir;
};

// --- Start-up lines ---

struct DeviceCase {
    const char* device;
    const char* platform;
    const char* frameLine;
    const char* deviceLine;
};

const DeviceCase kDeviceCases[] = {
    {"iphone4", "desktop", "frame size: 640.00, 960.00", "iOS device: iphone4"},
    {"iphone5", "desktop", "frame size: 640.00, 1136.00", "iOS device: iphone5"},
    {"ipad", "desktop", "frame size: 768.00, 1024.00", "iOS device: ipad"},
    {"iphone4", "iphone", "frame size: 640.00, 960.00", "iOS device: iphone4"},
    {"iphone5", "iphone", "frame size: 640.00, 1136.00", "iOS device: iphone5"},
    {"ipad", "iphone", "frame size: 768.00, 1024.00", "iOS device: iphone4"},
    {"iphone4", "ipad", "frame size: 640.00, 960.00", "iOS device: ipad"},
    {"iphone5", "ipad", "frame size: 640.00, 1136.00", "iOS device: ipad"},
    {"ipad", "ipad", "frame size: 768.00, 1024.00", "iOS device: ipad"},
    {"iphone4", "android", "frame size: 640.00, 960.00", "Android device, using iphone5 size graphics"},
    {"iphone5", "android", "frame size: 640.00, 1136.00", "Android device, using iphone5 size graphics"},
    {"ipad", "android", "frame size: 768.00, 1024.00", "Android device, using iphone5 size graphics"},
};

TEST_F(SalonProgram, PrintsTheStartupLinesForEveryDeviceClassAndPlatform) {
    for (const DeviceCase& c : kDeviceCases) {
        SCOPED_TRACE(std::string(c.device) + " on " + c.platform);
        Result r = salon({"--device", c.device, "--platform", c.platform, "--seconds", "1"});
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_TRUE(r.has(std::string(30, '-')));
        EXPECT_TRUE(r.has(c.frameLine)) << r.output;
        EXPECT_TRUE(r.has(c.deviceLine)) << r.output;
        EXPECT_TRUE(r.has("is orientation landscape: false"));
    }
}

TEST_F(SalonProgram, FrameOptionTakesAnyLandscapeOrPortraitSize) {
    Result r = salon({"--frame", "1136x640", "--seconds", "0.1"});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(r.has("frame size: 1136.00, 640.00"));
    EXPECT_TRUE(r.has("is orientation landscape: true"));
    EXPECT_TRUE(r.has("iOS device: iphone5"));
}

TEST_F(SalonProgram, LogOptionWritesTheLogToAFile) {
    Result r = salon({"--seconds", "0.1", "--log", path("game.log")});
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(path("game.log"));
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\niOS device: iphone5\n"), std::string::npos) << text.str();
}

TEST_F(SalonProgram, HelpListsEveryOption) {
    Result r = run(kSalon, {"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* option :
         {"--device", "--frame", "--platform", "--assets", "--data-dir", "--more-games-url", "--headless",
          "--seconds", "--script", "--tree", "--log", "--help"})
        EXPECT_NE(r.output.find(option), std::string::npos) << option;
}

TEST_F(SalonProgram, BadOptionsAreRefused) {
    const std::vector<std::vector<std::string>> cases = {
        {"--device", "iphone6"}, {"--frame", "640"}, {"--frame", "0x100"}, {"--platform", "windows"},
        {"--seconds", "-1"},     {"--seconds"},      {"--whatever"},       {"--assets", "/no/such/folder"},
    };
    for (const auto& args : cases) {
        Result r = salon(args);
        EXPECT_NE(r.status, 0) << args[0];
        EXPECT_NE(r.output.find("salon: "), std::string::npos) << r.output;
    }
}

// --- Scripts ---

const char* const kWalk =
    "# a short walk over the first screen\n"
    "wait 0.5\n"
    "tap 320 500\n"
    "down 100 100   # a finger down\n"
    "move 150 150\n"
    "up 150 150\n"
    "drag 100 900 500 200 0.3\n"
    "\n"
    "wait 2.25\n";

TEST_F(SalonProgram, ScriptWritesScreenshotsAndTrees) {
    std::string script = writeScript("walk.txt", std::string(kWalk) + "screenshot " + path("shot.png") +
                                                     "\ntree " + path("tree.json") + "\n");
    Result r = salon({"--device", "ipad", "--script", script, "--tree", path("exit.json")});
    ASSERT_EQ(r.status, 0) << r.output;

    auto shot = engine::Image::createFromFile(path("shot.png"));
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getWidth(), 768);
    EXPECT_EQ(shot->getHeight(), 1024);

    nlohmann::json tree = readJson(path("tree.json"));
    ASSERT_TRUE(tree.is_object()) << r.output;
    EXPECT_EQ(tree["class"], "Scene");
    EXPECT_EQ(tree["children"].size(), 1u);  // the root layer
    EXPECT_EQ(readJson(path("exit.json")), tree);
}

TEST_F(SalonProgram, SameScriptTwiceGivesTheSameTree) {
    std::string script = writeScript("walk.txt", kWalk);
    Result first = salon({"--script", script, "--tree", path("first.json")});
    Result second = salon({"--script", script, "--tree", path("second.json")});
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_EQ(second.status, 0) << second.output;
    nlohmann::json a = readJson(path("first.json"));
    ASSERT_TRUE(a.is_object());
    EXPECT_EQ(a, readJson(path("second.json")));
}

TEST_F(SalonProgram, MalformedScriptLineStopsWithItsLineNumber) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"wait 1\njump 3 4\n", 2},
        {"# comment\n\ntap 10\n", 3},
        {"wait soon\n", 1},
        {"tap 1 2 3\n", 1},
        {"drag 1 2 3 4\n", 1},
        {"wait 1\nwait -2\n", 2},
        {"screenshot shot.jpg\n", 1},
        {"tree\n", 1},
        {"answer\n", 1},
        {"move 1 nan\n", 1},
        {"wait 1\nback 2\n", 2},
    };
    for (const Case& c : cases) {
        std::string script = writeScript("bad.txt", c.text);
        Result r = salon({"--script", script, "--tree", path("never.json")});
        EXPECT_EQ(r.status, 2) << c.text;
        EXPECT_NE(r.output.find(": line " + std::to_string(c.line) + ": "), std::string::npos) << r.output;
        // Nothing ran: the game never started.
        EXPECT_FALSE(r.has("iOS device: iphone5")) << c.text;
        EXPECT_FALSE(fs::exists(path("never.json")));
    }
}

TEST_F(SalonProgram, AnswerWithoutAnOpenDialogFailsAtItsLine) {
    std::string script = writeScript("answer.txt", "wait 0.1\nanswer Yes\nwait 1\n");
    Result r = salon({"--script", script});
    EXPECT_EQ(r.status, 3) << r.output;
    EXPECT_NE(r.output.find(": line 2: "), std::string::npos) << r.output;
}

TEST_F(SalonProgram, ScriptAnswersTheQuitQuestionOfTheBackKey) {
    std::string script = writeScript("quit.txt",
                                     "wait 0.5\n"
                                     "back\n"
                                     "wait 0.2\n"
                                     "screenshot " +
                                         path("question.png") +
                                         "\n"
                                         "answer Cancel\n"
                                         "wait 0.2\n"
                                         "tree " +
                                         path("after-cancel.json") +
                                         "\n"
                                         "back\n"
                                         "wait 0.2\n"
                                         "answer Yes\n"
                                         "wait 1\n"
                                         "tree " +
                                         path("after-yes.json") + "\n");
    Result r = salon({"--platform", "android", "--script", script});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::exists(path("question.png")));
    // "Cancel" leaves the game running; "Yes" ends it at once, so the rest of the script never runs.
    EXPECT_TRUE(readJson(path("after-cancel.json")).is_object());
    EXPECT_FALSE(fs::exists(path("after-yes.json")));
}

TEST_F(SalonProgram, BackKeyAsksNothingOffAndroid) {
    std::string script = writeScript("back.txt", "wait 0.5\nback\nwait 0.2\nanswer Yes\n");
    Result r = salon({"--platform", "iphone", "--script", script});
    EXPECT_EQ(r.status, 3) << r.output;
    EXPECT_NE(r.output.find(": line 4: "), std::string::npos) << r.output;
}

// --- Play ---

/// The root layer's class in a tree written by the script.
std::string rootClass(const nlohmann::json& tree) {
    if (!tree.is_object() || tree["children"].size() != 1) return "";
    return tree["children"][0]["class"];
}

TEST_F(SalonProgram, PlayScriptGoesFromHomeToAStationAndBackHome) {
    std::ifstream in(std::string(SALON_SOURCE_DIR) + "/tests/e2e/scripts/home_map_and_back.txt");
    ASSERT_TRUE(in) << "the committed play script";
    std::stringstream text;
    text << in.rdbuf();
    std::string play = text.str();
    for (size_t at = play.find("OUT/"); at != std::string::npos; at = play.find("OUT/", at))
        play.replace(at, 4, m_dir + "/");
    Result r = salon({"--device", "iphone5", "--script", writeScript("play.txt", play)});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(rootClass(readJson(path("map.json"))), "MapRoot");
    EXPECT_EQ(rootClass(readJson(path("station.json"))), "StandInRoot");
    EXPECT_EQ(rootClass(readJson(path("map-again.json"))), "MapRoot");
    EXPECT_EQ(rootClass(readJson(path("home-again.json"))), "HomeRoot");
    for (const char* shot : {"home.png", "map.png", "station.png"}) {
        auto image = engine::Image::createFromFile(path(shot));
        ASSERT_NE(image, nullptr) << shot;
        EXPECT_EQ(image->getHeight(), 1136) << shot;
    }
}

// --- The window ---

TEST_F(SalonProgram, WindowBuildRunsUnderAVirtualXServer) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    Result r = run("xvfb-run", {"-a", kSalon, "--seconds", "2", "--data-dir", path("data"),
                                "--more-games-url", kNoCatalogue, "--tree", path("window.json")});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(r.has("iOS device: iphone5")) << r.output;
    nlohmann::json tree = readJson(path("window.json"));
    ASSERT_TRUE(tree.is_object()) << r.output;
    EXPECT_EQ(tree["children"].size(), 1u);
}

}  // namespace
