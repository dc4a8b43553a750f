// SPDX-License-Identifier: MIT
// The `salon` program end to end: its options, the start-up lines for every
// device class and platform, scripted headless runs (screenshots, trees,
// determinism, malformed lines), the window build under a virtual X server
// (minimised and restored by the X server as a desktop would), and the
// installed program with its desktop entry and metainfo.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <set>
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

/// Environment variables to set (a value) or remove (nothing) for one run.
using EnvChanges = std::map<std::string, std::optional<std::string>>;

/// The process environment with `changes` applied, as "NAME=value" strings.
std::vector<std::string> environmentWith(const EnvChanges& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (!changes.count(entry.substr(0, entry.find('=')))) env.push_back(entry);
    }
    for (const auto& [name, value] : changes)
        if (value) env.push_back(name + "=" + *value);
    return env;
}

/// Runs `program` with `args` (no shell) in `folder` (when given) with the
/// environment changed by `changes`, and collects its output.
Result run(const std::string& program, const std::vector<std::string>& args, const EnvChanges& changes = {},
           const std::string& folder = "") {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<std::string> env = environmentWith(changes);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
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
    /// The test's own settings and data folders: a run never touches the user's.
    EnvChanges ownFolders() const {
        return {{"XDG_CONFIG_HOME", path("config")}, {"XDG_DATA_HOME", path("xdg-data")}};
    }
    /// salon --headless with a fresh writable directory, no catalogue server, and `args`.
    Result salon(std::vector<std::string> args) const {
        std::vector<std::string> all{"--headless", "--lang",           "en",        "--data-dir",
                                     path("data"), "--more-games-url", kNoCatalogue};
        all.insert(all.end(), args.begin(), args.end());
        return run(kSalon, all, ownFolders());
    }
    /// Runs `args` under a virtual X server. Each test process starts its
    /// search for a free display at its own number, so that tests running
    /// side by side do not race for the same one.
    static Result xvfb(std::vector<std::string> args, const EnvChanges& changes) {
        std::vector<std::string> all{"-a", "-n", std::to_string(100 + getpid() % 4000)};
        all.insert(all.end(), args.begin(), args.end());
        return run("xvfb-run", all, changes);
    }
    static std::string readText(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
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

TEST_F(SalonProgram, HelpListsEveryOptionPlayersFirstAndTheManualNamesThemAll) {
    Result r = run(kSalon, {"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* option :
         {"--device", "--frame", "--platform", "--assets", "--data-dir", "--more-games-url", "--headless",
          "--ads-placeholder", "--seconds", "--script", "--tree", "--log", "--monkey", "--seed",
          "--monkey-report", "--monkey-keeps-pictures", "--version", "--help"})
        EXPECT_NE(r.output.find(option), std::string::npos) << option;
    // What a player needs comes before the options for testing.
    const size_t testing = r.output.find("Options for testing");
    ASSERT_NE(testing, std::string::npos) << r.output;
    EXPECT_LT(r.output.find("  --device"), testing);
    EXPECT_GT(r.output.find("  --headless"), testing);
    // The manual page documents every option the help lists.
    const std::string manual = readText(std::string(SALON_SOURCE_DIR) + "/packaging/salon.6");
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  --", 0) != 0) continue;
        std::string option = line.substr(2, line.find(' ', 2) - 2);
        std::string roff;
        for (char c : option) roff += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(manual.find(roff), std::string::npos) << option << " is not in salon.6";
    }
}

TEST_F(SalonProgram, VersionPrintsOneLineAndStartsNothing) {
    Result r = run(kSalon, {"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output.rfind("salon ", 0), 0u) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

TEST_F(SalonProgram, UnknownOptionEndsWithAClearMessageAndStatus2) {
    Result r = salon({"--whatever"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("salon: unknown option \"--whatever\""), std::string::npos) << r.output;
}

TEST_F(SalonProgram, BadOptionsAreRefused) {
    const std::vector<std::vector<std::string>> cases = {
        {"--device", "iphone6"}, {"--frame", "640"},  {"--frame", "0x100"}, {"--platform", "windows"},
        {"--seconds", "-1"},     {"--seconds"},       {"--whatever"},       {"--assets", "/no/such/folder"},
        {"--monkey", "0"},       {"--monkey", "1e3"}, {"--seed", "-1"},     {"--seed", "4294967296"},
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
        {"tap 1e300 1e300\n", 1},
        {"drag 0 0 -200000 5 0.1\n", 1},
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

TEST_F(SalonProgram, EveryWhitespaceCharacterCountsAsABlank) {
    // Lines of nothing but blanks are skipped, whichever blanks they are;
    // blanks of any kind separate the words of a command.
    const char* const cases[] = {
        "\v\n", "\f\n", "\r\r\n", " \t\v\f\r \n", "\v# a comment\n", "wait\v0.1\f\n", "tap\f10\r20\r\n",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(text)));
        std::string script = writeScript("blank.txt", std::string("wait 0.1\n") + text + "wait 0.1\n");
        Result r = salon({"--script", script, "--tree", path("blank.json")});
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_TRUE(readJson(path("blank.json")).is_object());
        fs::remove(path("blank.json"));
    }
}

TEST_F(SalonProgram, ScriptMustBeARegularFileOfAtMostOneMebibyte) {
    ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
    // Comment lines: a script exactly at the cap runs, one byte more is refused.
    const std::string line = "# " + std::string(1021, '.') + "\n";  // 1 KiB
    std::string atCap;
    for (int i = 0; i < 1024; ++i) atCap += line;
    writeScript("at-cap.txt", atCap);
    writeScript("over-cap.txt", atCap + "\n");

    struct Case {
        std::string file;
        int status;
        std::string message;  ///< "" : runs
    };
    const Case cases[] = {
        {m_dir, 2, "the script is not a regular file"},
        {"/dev/zero", 2, "the script is not a regular file"},
        {path("pipe"), 2, "the script is not a regular file"},
        {path("missing.txt"), 2, "cannot read the script: No such file or directory"},
        {path("over-cap.txt"), 2, "the script is larger than 1 MiB"},
        {path("at-cap.txt"), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Result r = salon({"--script", c.file});
        EXPECT_EQ(r.status, c.status) << r.output;
        if (c.message.empty()) continue;
        EXPECT_TRUE(r.has("salon: " + c.file + ": " + c.message)) << r.output;
        // Refused before anything started.
        EXPECT_FALSE(r.has("iOS device: iphone5")) << r.output;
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

/// The committed play script `name` with OUT/ pointing into the test's folder.
std::string playScript(const std::string& name, const std::string& dir) {
    std::ifstream in(std::string(SALON_SOURCE_DIR) + "/tests/e2e/scripts/" + name);
    std::stringstream text;
    text << in.rdbuf();
    std::string play = text.str();
    for (size_t at = play.find("OUT/"); at != std::string::npos; at = play.find("OUT/", at))
        play.replace(at, 4, dir + "/");
    return play;
}

/// The root layer's class in a tree written by the script.
std::string rootClass(const nlohmann::json& tree) {
    if (!tree.is_object() || tree["children"].size() != 1) return "";
    return tree["children"][0]["class"];
}

TEST_F(SalonProgram, PlayScriptGoesFromHomeToAStationAndBackHome) {
    const std::string play = playScript("home_map_and_back.txt", m_dir);
    ASSERT_FALSE(play.empty()) << "the committed play script";
    Result r = salon({"--device", "iphone5", "--script", writeScript("play.txt", play)});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(rootClass(readJson(path("map.json"))), "MapRoot");
    EXPECT_EQ(rootClass(readJson(path("station.json"))), "ShowRoot");
    EXPECT_EQ(rootClass(readJson(path("map-again.json"))), "MapRoot");
    EXPECT_EQ(rootClass(readJson(path("home-again.json"))), "HomeRoot");
    for (const char* shot : {"home.png", "map.png", "station.png"}) {
        auto image = engine::Image::createFromFile(path(shot));
        ASSERT_NE(image, nullptr) << shot;
        EXPECT_EQ(image->getHeight(), 1136) << shot;
    }
}

TEST_F(SalonProgram, PlayScriptTurnsTheSoundOffInTheParentsCorner) {
    const std::string play = playScript("parents_corner.txt", m_dir);
    ASSERT_FALSE(play.empty()) << "the committed play script";
    Result r = salon({"--device", "iphone4", "--script", writeScript("corner.txt", play)});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(r.has("Parents' corner: music 70 %, effects 100 %, sound off, More Games on, photos in " +
                      path("data") + "/pictures/Salon"))
        << r.output;
    EXPECT_EQ(rootClass(readJson(path("spa.json"))), "SpaRoot");
    for (const char* shot : {"gate.png", "corner.png"}) {
        auto image = engine::Image::createFromFile(path(shot));
        ASSERT_NE(image, nullptr) << shot;
        EXPECT_EQ(image->getHeight(), 960) << shot;
    }
}

/// The image each part of the girl's figure shows in a tree, or "hidden".
std::map<int, std::string> girlParts(const nlohmann::json& tree) {
    std::map<int, std::string> parts;
    for (const auto& layer : tree["children"][0]["children"]) {
        if (layer["tag"] != 1) continue;  // the background layer
        for (const auto& figure : layer["children"]) {
            if (figure["tag"] != 7) continue;
            for (const auto& part : figure["children"]) {
                std::string image = "no image";
                for (const auto& child : part["children"])
                    if (child["tag"] == 10086) image = child.value("image", "");
                parts[part["tag"].get<int>()] = part["visible"].get<bool>() ? image : "hidden";
            }
        }
    }
    return parts;
}

TEST_F(SalonProgram, PlayScriptDressesHerInEveryCategoryAndGoesOnToTheShow) {
    const std::string play = playScript("dress_up.txt", m_dir);
    ASSERT_FALSE(play.empty()) << "the committed play script";
    Result r = salon({"--device", "iphone5", "--script", writeScript("dress.txt", play)});
    ASSERT_EQ(r.status, 0) << r.output;
    nlohmann::json entry = readJson(path("dress.json"));
    EXPECT_EQ(rootClass(entry), "DressRoot");
    EXPECT_EQ(girlParts(entry)[11], "dress/dress/1.png");
    EXPECT_EQ(girlParts(entry)[25], "hidden");
    nlohmann::json dressed = readJson(path("dressed.json"));
    ASSERT_EQ(rootClass(dressed), "DressRoot");
    // One item of each category on her: dress, shoes, necklace, earrings, bracelet, headwear, bag.
    const std::map<int, std::string> expected = {
        {11, "dress/dress/3.png"},    {13, "dress/dress_back/3.png"},
        {20, "dress/shoes/2.png"},    {21, "dress/necklace/1.png"},
        {12, "dress/earring/2.png"},  {16, "dress/bracelet/2.png"},
        {25, "dress/headwear/1.png"}, {26, "hidden"},
        {17, "dress/bag/2.png"},
    };
    std::map<int, std::string> parts = girlParts(dressed);
    for (const auto& [tag, image] : expected) EXPECT_EQ(parts[tag], image) << "part " << tag;
    EXPECT_EQ(rootClass(readJson(path("show.json"))), "ShowRoot");
    for (const char* shot : {"dress.png", "dressed.png", "dressed-bench.png"}) {
        auto image = engine::Image::createFromFile(path(shot));
        ASSERT_NE(image, nullptr) << shot;
        EXPECT_EQ(image->getHeight(), 1136) << shot;
    }
}

struct SpaWalk {
    const char* device;
    const char* script;
    int height;
};

TEST_F(SalonProgram, PlayScriptWalksTheSpaFromTheMapToTheMakeupStation) {
    // The phones share every point of their walk; the tablet has its own.
    for (const SpaWalk& walk :
         {SpaWalk{"iphone4", "spa_walk_phone.txt", 960}, SpaWalk{"iphone5", "spa_walk_phone.txt", 1136},
          SpaWalk{"ipad", "spa_walk_ipad.txt", 1024}}) {
        SCOPED_TRACE(walk.device);
        const std::string out = m_dir + "/" + walk.device + "/";
        fs::create_directories(out);
        const std::string play = playScript(walk.script, m_dir + "/" + walk.device);
        ASSERT_FALSE(play.empty()) << "the committed play script";
        Result r = salon({"--device", walk.device, "--script", writeScript("spa.txt", play)});
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(rootClass(readJson(out + "spa.json")), "SpaRoot");
        EXPECT_EQ(rootClass(readJson(out + "spa-pads.json")), "SpaRoot");
        EXPECT_EQ(rootClass(readJson(out + "makeup.json")), "MakeupRoot");
        EXPECT_TRUE(r.has("read here first"));
        EXPECT_TRUE(r.has("read here first--------"));
        EXPECT_TRUE(r.has("1.0000 transparent of mask layer"));                    // the acne is gone
        EXPECT_NE(r.output.find(" percentage transparent\n"), std::string::npos);  // one cream stroke
        EXPECT_TRUE(r.has("cleanup the scratch layer (tag 13) on exit"));
        // The screenshots, kept beside the build to be looked at.
        const std::string keep = std::string(SALON_BINARY_DIR) + "/screenshots/";
        fs::create_directories(keep);
        for (const char* shot :
             {"spa-entered.png", "spa-foam.png", "spa-clean-pads.png", "spa-creamed.png"}) {
            auto image = engine::Image::createFromFile(out + shot);
            ASSERT_NE(image, nullptr) << shot;
            EXPECT_EQ(image->getHeight(), walk.height) << shot;
            std::error_code ec;
            fs::copy_file(out + shot, keep + walk.device + "-" + shot, fs::copy_options::overwrite_existing,
                          ec);
        }
    }
}

/// Every image shown anywhere under a tree node.
void shownImages(const nlohmann::json& node, std::vector<std::string>& out) {
    if (node.contains("image") && node.value("visible", true))
        out.push_back(node["image"].get<std::string>());
    if (node.contains("children"))
        for (const auto& child : node["children"]) shownImages(child, out);
}

TEST_F(SalonProgram, PlayScriptShowsGirlThreesOwnEyesInTheSpaAndTheMakeup) {
    const std::string play = playScript("girl_eyes.txt", m_dir);
    ASSERT_FALSE(play.empty()) << "the committed play script";
    Result r = salon({"--device", "iphone5", "--script", writeScript("eyes.txt", play)});
    ASSERT_EQ(r.status, 0) << r.output;
    for (const char* station : {"spa", "makeup"}) {
        SCOPED_TRACE(station);
        const nlohmann::json tree = readJson(path(std::string(station) + ".json"));
        EXPECT_EQ(rootClass(tree), std::string(station) == "spa" ? "SpaRoot" : "MakeupRoot");
        EXPECT_EQ(tree["makeover"]["girl"], 3);
        std::vector<std::string> images;
        shownImages(tree, images);
        EXPECT_EQ(std::count(images.begin(), images.end(), "spa/eyeW-3.png"), 1);
        EXPECT_EQ(std::count(images.begin(), images.end(), "spa/eyeW.png"), 0);
    }
}

/// The child with `tag` of a tree node, or an empty object.
nlohmann::json childTagged(const nlohmann::json& node, int tag) {
    for (const auto& child : node["children"])
        if (child["tag"] == tag) return child;
    return nlohmann::json::object();
}

TEST_F(SalonProgram, PlayScriptMakesOverAGirlFromHomeToTheShowAndSavesHerPhoto) {
    const std::string play = playScript("whole_makeover.txt", m_dir);
    ASSERT_FALSE(play.empty()) << "the committed play script";
    Result r = salon({"--device", "iphone5", "--script", writeScript("makeover.txt", play)});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(rootClass(readJson(path("spa.json"))), "SpaRoot");
    EXPECT_EQ(rootClass(readJson(path("makeup.json"))), "MakeupRoot");
    EXPECT_EQ(rootClass(readJson(path("made-up.json"))), "MakeupRoot");
    EXPECT_EQ(rootClass(readJson(path("dress.json"))), "DressRoot");
    EXPECT_EQ(rootClass(readJson(path("show.json"))), "ShowRoot");
    // On the beach, where she was dragged: the face of the makeup station
    // with its hair, the dress of the room.
    const nlohmann::json saved = readJson(path("saved.json"));
    ASSERT_EQ(rootClass(saved), "ShowRoot");
    const nlohmann::json scenery = childTagged(saved["children"][0], 1);
    EXPECT_EQ(childTagged(childTagged(scenery, 10), 10086)["image"], "backgrounds/background-2-2.png");
    const nlohmann::json girl = childTagged(scenery, 11);
    EXPECT_EQ(girl["position"], (nlohmann::json{120.0, 680.0}));
    EXPECT_EQ(childTagged(childTagged(girl, 11), 10086)["image"], "dress/dress/3.png");
    EXPECT_EQ(childTagged(childTagged(girl, 8), 10086)["image"], "dress/hair/3.png");
    EXPECT_EQ(childTagged(childTagged(girl, 12), 10086)["image"], "dress/earring/2.png");
    EXPECT_EQ(childTagged(girl, 99)["visible"], true);  // the makeup snapshot

    // The photo lands in the album, the data folder's pictures on a headless run.
    std::vector<std::string> photos;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(path("data/pictures"), ec))
        if (e.is_regular_file() && e.path().extension() == ".jpg") photos.push_back(e.path().string());
    ASSERT_EQ(photos.size(), 1u) << r.output;
    EXPECT_TRUE(r.has("Utils: photo saved as " + photos[0])) << r.output;
    auto photo = engine::Image::createFromFile(photos[0]);
    ASSERT_NE(photo, nullptr);
    photo->savePNG(std::string(SALON_BINARY_DIR) + "/screenshots/makeover-photo.png");
    ASSERT_EQ(photo->getWidth(), 640);
    ASSERT_EQ(photo->getHeight(), 1136);
    // It shows her as the screen did just before the camera: beside the
    // buttons, above the watermark, below the menu.
    auto screen = engine::Image::createFromFile(path("show-beach.png"));
    ASSERT_NE(screen, nullptr);
    long off = 0, count = 0;
    double total = 0;
    for (int y = 215; y < 950; ++y)
        for (int x = 0; x < 470; ++x) {
            const engine::Color4B a = photo->colorAt(x, y), b = screen->colorAt(x, y);
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            total += d;
            off += d > 48;
            ++count;
        }
    // JPEG's noise at one pixel a unit, ringing at the dress's sparkles and the sharp edges.
    EXPECT_LT(total / static_cast<double>(count), 3.0)
        << static_cast<double>(off) / static_cast<double>(count);
    EXPECT_LT(static_cast<double>(off) / static_cast<double>(count), 0.005)
        << total / static_cast<double>(count);
}

/// The face subtree (background layer, figure, face) of a tree written by the script.
nlohmann::json faceOf(const nlohmann::json& tree) {
    if (rootClass(tree) != "MakeupRoot") return {};
    for (const auto& child : tree["children"][0]["children"])
        if (child["class"] == "Layer" && child["z"] == -1000) return child;
    return {};
}

TEST_F(SalonProgram, MakeupScriptComesFromTheSpaPaintsTheFaceLeavesForwardAndFindsItAsLeft) {
    struct Device {
        const char* name;
        int height;
        int benchTop;  // the face lies above the bench and left of the sidebar
        int width;
    };
    for (const Device& d : {Device{"iphone4", 960, 300, 640}, Device{"iphone5", 1136, 320, 640},
                            Device{"ipad", 1024, 350, 768}}) {
        SCOPED_TRACE(d.name);
        const std::string out = m_dir + "/" + d.name + "/";
        fs::create_directories(out);
        const std::string play = playScript(std::string("makeup_") + d.name + ".txt", m_dir + "/" + d.name);
        ASSERT_FALSE(play.empty()) << "the committed play script";
        Result r = salon({"--device", d.name, "--script", writeScript(std::string(d.name) + ".txt", play)});
        ASSERT_EQ(r.status, 0) << r.output;
        const nlohmann::json painted = readJson(out + "painted.json");
        EXPECT_EQ(rootClass(painted), "MakeupRoot");
        EXPECT_EQ(rootClass(readJson(out + "spa-makeup.json")), "MakeupRoot");  // the spa led here
        EXPECT_EQ(rootClass(readJson(out + "dress.json")), "DressRoot");
        const nlohmann::json again = readJson(out + "again.json");
        ASSERT_EQ(rootClass(again), "MakeupRoot");
        EXPECT_EQ(faceOf(again), faceOf(painted));
        // What was painted is on the face again. The iphone4 figure is drawn
        // at 0.95, where a frame drawn after re-entering smooths edges a
        // little differently, so a pixel counts as changed only beyond 8.
        auto before = engine::Image::createFromFile(out + "painted.png");
        auto after = engine::Image::createFromFile(out + "again.png");
        auto entered = engine::Image::createFromFile(out + "entered.png");
        ASSERT_TRUE(before && after && entered);
        ASSERT_EQ(before->getHeight(), d.height);
        auto changed = [](uint32_t p, uint32_t q) {
            for (int shift = 0; shift < 32; shift += 8)
                if (std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff)) >
                    8)
                    return true;
            return false;
        };
        int differing = 0, paintedPixels = 0, pixels = 0;
        for (int y = 120; y < d.height - d.benchTop - 10; ++y)
            for (int x = 0; x < d.width - 200; ++x) {
                ++pixels;
                differing += changed(before->pixelAt(x, y), after->pixelAt(x, y));
                paintedPixels += changed(before->pixelAt(x, y), entered->pixelAt(x, y));
            }
        EXPECT_LT(differing, pixels / 40);
        EXPECT_GT(paintedPixels, 20000);  // hair, jewellery and make-up changed the face
    }
}

TEST_F(SalonProgram, NailScriptPaintsAndDecoratesFiveNailsAndHerFingertipsReachTheShowsPhoto) {
    struct Device {
        const char* name;
        int height;
    };
    int photosSoFar = 0;
    for (const Device& d : {Device{"iphone4", 960}, Device{"iphone5", 1136}, Device{"ipad", 1024}}) {
        SCOPED_TRACE(d.name);
        const std::string out = m_dir + "/" + d.name + "/";
        fs::create_directories(out);
        const std::string play = playScript(std::string("nails_") + d.name + ".txt", m_dir + "/" + d.name);
        ASSERT_FALSE(play.empty()) << "the committed play script";
        Result r = salon({"--device", d.name, "--script", writeScript(std::string(d.name) + ".txt", play)});
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(rootClass(readJson(out + "entered.json")), "NailsRoot");
        EXPECT_EQ(rootClass(readJson(out + "done.json")), "NailsRoot");
        // Every tool did its work once.
        for (const char* line : {"nail 2 filed to shape 2", "nails soaked", "nail 5 covered",
                                 "gradient on nail 5", "sticker placed on nail 4", "gem placed on nail 1",
                                 "polish set on 5 nails", "nails recorded, main colour 1"})
            EXPECT_TRUE(r.has(line)) << line;
        // Her fingertips in polish 1 in the dress-up room and on the stage.
        const nlohmann::json dress = readJson(out + "dress.json");
        ASSERT_EQ(rootClass(dress), "DressRoot");
        const nlohmann::json roomTips = childTagged(childTagged(childTagged(dress["children"][0], 1), 7), 34);
        EXPECT_EQ(roomTips["visible"], true);
        EXPECT_EQ(childTagged(roomTips, 10086)["image"], "nails/figure/1/1.png");
        const nlohmann::json saved = readJson(out + "saved.json");
        ASSERT_EQ(rootClass(saved), "ShowRoot");
        const nlohmann::json stageTips =
            childTagged(childTagged(childTagged(saved["children"][0], 1), 11), 34);
        EXPECT_EQ(stageTips["visible"], true);
        EXPECT_EQ(childTagged(stageTips, 10086)["image"], "nails/figure/1/1.png");
        // The photo is saved, and each screen kept beside the build to be looked at.
        EXPECT_NE(r.output.find("Utils: photo saved as "), std::string::npos) << r.output;
        int photos = 0;
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(path("data/pictures"), ec))
            photos += e.is_regular_file() && e.path().extension() == ".jpg";
        EXPECT_EQ(photos, ++photosSoFar);
        const std::string keep = std::string(SALON_BINARY_DIR) + "/screenshots/";
        fs::create_directories(keep);
        for (const char* shot : {"entered.png", "done.png", "dress.png", "show.png", "photo-popup.png"}) {
            auto image = engine::Image::createFromFile(out + shot);
            ASSERT_NE(image, nullptr) << shot;
            EXPECT_EQ(image->getHeight(), d.height) << shot;
            fs::copy_file(out + shot, keep + "nails-" + d.name + "-" + shot,
                          fs::copy_options::overwrite_existing, ec);
        }
    }
}

// --- The window ---

TEST_F(SalonProgram, WindowBuildRunsUnderAVirtualXServer) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    Result r = xvfb({kSalon, "--seconds", "2", "--data-dir", path("data"), "--more-games-url", kNoCatalogue,
                     "--tree", path("window.json")},
                    ownFolders());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(r.has("iOS device: iphone5")) << r.output;
    nlohmann::json tree = readJson(path("window.json"));
    ASSERT_TRUE(tree.is_object()) << r.output;
    EXPECT_EQ(tree["children"].size(), 1u);
    // The window's size is kept for the next start.
    nlohmann::json settings = readJson(path("config/salon/window.json"));
    ASSERT_TRUE(settings.is_object());
    EXPECT_GT(settings["sizes"]["iphone5"]["width"].get<int>(), 0);
    EXPECT_EQ(settings["fullscreen"], false);
}

TEST_F(SalonProgram, EachDeviceClassOpensTheWindowAtItsOwnShape) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    // An older file holds the size of an iphone5 window.
    fs::create_directories(path("config/salon"));
    std::ofstream(path("config/salon/window.json"))
        << "{\"width\": 520, \"height\": 923, \"fullscreen\": false}";
    for (const char* device : {"ipad", "iphone5", "iphone4"}) {
        Result r = xvfb({kSalon, "--device", device, "--seconds", "0.5", "--data-dir", path("data"),
                         "--more-games-url", kNoCatalogue},
                        ownFolders());
        ASSERT_EQ(r.status, 0) << r.output;
    }
    nlohmann::json sizes = readJson(path("config/salon/window.json"))["sizes"];
    ASSERT_TRUE(sizes.is_object());
    struct Case {
        const char* device;
        double shape;
    };
    for (const Case& c :
         {Case{"iphone4", 640.0 / 960}, Case{"iphone5", 640.0 / 1136}, Case{"ipad", 768.0 / 1024}}) {
        SCOPED_TRACE(c.device);
        ASSERT_TRUE(sizes[c.device].is_object()) << sizes.dump();
        const double shape = sizes[c.device]["width"].get<double>() / sizes[c.device]["height"].get<double>();
        EXPECT_NEAR(shape, c.shape, 0.01) << sizes.dump();
    }
    // The iphone5 kept the older file's size.
    EXPECT_EQ(sizes["iphone5"]["width"], 520);
}

TEST_F(SalonProgram, AWindowFileThatIsNoFileNeitherAbortsNorHangsTheStart) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string file = path("config/salon/window.json");
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a folder", [&] { fs::create_directories(file); }},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        fs::remove_all(file, ec);
        fs::create_directories(path("config/salon"));
        c.make();
        // A start that hangs is cut off, and fails.
        Result r = xvfb({"timeout", "30", kSalon, "--seconds", "0.5", "--data-dir", path("data"),
                         "--more-games-url", kNoCatalogue},
                        ownFolders());
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_TRUE(
            r.has("WindowSettings: " + file + " is not a regular file; the window opens at its default size"))
            << r.output;
        EXPECT_TRUE(r.has("Host: cannot keep the window's size in " + file)) << r.output;
    }
}

TEST_F(SalonProgram, AWindowResizedBeyondTheScreenIsTakenBackToTheLargestDisplay) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    // The virtual X server has no window manager to keep to the window's
    // maximum: the game itself must. Without one the server resizes a shown
    // window at any moment, even between the game's look at its size and its
    // drawing; resized while unmapped, the window is certain to be seen at
    // its new size before it is drawn again.
    const std::string script =
        "\"$SALON\" --seconds 3 --data-dir \"$DATA\" --more-games-url \"$CATALOGUE\" &\n"
        "pid=$!\n"
        "w=$(xdotool search --sync --onlyvisible --name '^Beauty Salon$' | head -n 1)\n"
        "sleep 0.3\n"
        "xdotool windowunmap --sync \"$w\"\n"
        "xdotool windowsize \"$w\" 32767 32767\n"
        "xdotool windowmap --sync \"$w\"\n"
        "sleep 0.5\n"
        "xdotool getwindowgeometry \"$w\"\n"
        "wait $pid\n";
    EnvChanges env = ownFolders();
    env["SALON"] = kSalon;
    env["DATA"] = path("data");
    env["CATALOGUE"] = kNoCatalogue;
    env["SDL_AUDIODRIVER"] = "dummy";
    Result r = xvfb({"-s", "-screen 0 1280x1024x24", "sh", "-c", script}, env);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Geometry: 1280x1024"), std::string::npos) << r.output;
    nlohmann::json size = readJson(path("config/salon/window.json"))["sizes"]["iphone5"];
    ASSERT_TRUE(size.is_object()) << r.output;
    EXPECT_LE(size["width"].get<int>(), 1280);
    EXPECT_LE(size["height"].get<int>(), 1024);
}

TEST_F(SalonProgram, WindowBuildWithoutADisplayEndsAtOnceWithAClearMessage) {
    EnvChanges env = ownFolders();
    env["DISPLAY"] = std::nullopt;
    env["WAYLAND_DISPLAY"] = std::nullopt;
    env["SDL_VIDEODRIVER"] = std::nullopt;
    // --seconds only bounds a run that would wrongly start without a display.
    Result r =
        run(kSalon, {"--seconds", "1", "--data-dir", path("data"), "--more-games-url", kNoCatalogue}, env);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("salon: no display"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    EXPECT_FALSE(r.has("iOS device: iphone5")) << "the game must not start:\n" << r.output;
    // An empty value names no display either.
    env["DISPLAY"] = "";
    EXPECT_EQ(run(kSalon, {"--seconds", "1", "--data-dir", path("data")}, env).status, 1);
}

TEST_F(SalonProgram, WindowPlaysTheSameGameAsAHeadlessRun) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    // The script's taps, then free play on the real clock up to 2.5 s.
    std::string script = writeScript("walk.txt", "wait 0.2\ntap 320 500\ndrag 100 900 500 200 0.3\n");
    Result headless = salon({"--script", script, "--seconds", "2.5", "--tree", path("headless.json")});
    ASSERT_EQ(headless.status, 0) << headless.output;
    Result window = xvfb({kSalon, "--script", script, "--seconds", "2.5", "--data-dir", path("data"),
                          "--more-games-url", kNoCatalogue, "--tree", path("window.json")},
                         ownFolders());
    ASSERT_EQ(window.status, 0) << window.output;
    nlohmann::json tree = readJson(path("headless.json"));
    ASSERT_TRUE(tree.is_object());
    EXPECT_EQ(readJson(path("window.json")), tree);
}

TEST_F(SalonProgram, MinimisedWindowStopsTheGameClockUntilRestored) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    // The X server unmaps and maps the window, as a desktop does when it
    // minimises and restores it; for a second in between, no frame may run.
    const std::string script =
        "\"$SALON\" --seconds 2 --data-dir \"$DATA\" --more-games-url \"$CATALOGUE\" --log \"$LOG\" &\n"
        "pid=$!\n"
        "w=$(xdotool search --sync --onlyvisible --name '^Beauty Salon$' | head -n 1)\n"
        "sleep 0.3\n"
        "xdotool windowunmap --sync \"$w\"\n"
        "sleep 1\n"
        "xdotool windowmap --sync \"$w\"\n"
        "wait $pid\n";
    EnvChanges env = ownFolders();
    env["SALON"] = kSalon;
    env["DATA"] = path("data");
    env["CATALOGUE"] = kNoCatalogue;
    env["LOG"] = path("game.log");
    env["SDL_AUDIODRIVER"] = "dummy";
    Result r = xvfb({"sh", "-c", script}, env);
    ASSERT_EQ(r.status, 0) << r.output;
    std::istringstream log(readText(path("game.log")));
    std::vector<std::string> pauses;
    for (std::string line; std::getline(log, line);)
        if (line.rfind("Window: ", 0) == 0) pauses.push_back(line);
    ASSERT_EQ(pauses.size(), 2u) << readText(path("game.log"));
    const std::string frame = pauses[0].substr(pauses[0].rfind(' ') + 1);
    EXPECT_EQ(pauses[0], "Window: minimised, game paused at frame " + frame);
    EXPECT_EQ(pauses[1], "Window: restored, game resumed at frame " + frame);
    EXPECT_LT(std::stoi(frame), 120);
}

TEST_F(SalonProgram, WindowHasItsTitleIconAndTheMenuEntrysName) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1 && "
                    "command -v xprop >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run, xdotool or xprop is not installed";
    const std::string script =
        "\"$SALON\" --seconds 8 --data-dir \"$DATA\" --more-games-url \"$CATALOGUE\" >/dev/null 2>&1 &\n"
        "w=$(xdotool search --sync --onlyvisible --name '^Beauty Salon$' | head -n 1)\n"
        "xprop -id \"$w\" WM_CLASS _NET_WM_NAME _NET_WM_ICON | cut -c 1-80 | head -n 4\n"
        "wait\n";
    EnvChanges env = ownFolders();
    env["SALON"] = kSalon;
    env["DATA"] = path("data");
    env["CATALOGUE"] = kNoCatalogue;
    env["SDL_AUDIODRIVER"] = "dummy";
    Result r = xvfb({"sh", "-c", script}, env);
    EXPECT_EQ(r.status, 0) << r.output;
    // The desktop finds the menu entry (and its icon) by the window's class.
    EXPECT_TRUE(r.has("WM_CLASS(STRING) = \"org.beautysalon.salon\", \"org.beautysalon.salon\"")) << r.output;
    EXPECT_TRUE(r.has("_NET_WM_NAME(UTF8_STRING) = \"Beauty Salon\"")) << r.output;
    EXPECT_NE(r.output.find("Icon (64 x 64)"), std::string::npos) << r.output;
}

TEST_F(SalonProgram, AskedToQuitTheWindowEndsTheGameCleanly) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    // The session asks the program to end (as when logging out); without a
    // time limit only that ends it.
    const std::string script =
        "\"$SALON\" --data-dir \"$DATA\" --more-games-url \"$CATALOGUE\" --tree \"$TREE\" &\n"
        "pid=$!\n"
        "xdotool search --sync --onlyvisible --name '^Beauty Salon$' >/dev/null\n"
        "sleep 0.3\n"
        "kill -TERM $pid\n"
        "wait $pid\n";
    EnvChanges env = ownFolders();
    env["SALON"] = kSalon;
    env["DATA"] = path("data");
    env["CATALOGUE"] = kNoCatalogue;
    env["TREE"] = path("tree.json");
    env["SDL_AUDIODRIVER"] = "dummy";
    Result r = xvfb({"sh", "-c", script}, env);
    EXPECT_EQ(r.status, 0) << r.output;
    // It ended through the game's own way out: the tree of the last frame
    // and the window's size were written.
    EXPECT_TRUE(readJson(path("tree.json")).is_object()) << r.output;
    EXPECT_TRUE(fs::exists(path("config/salon/window.json")));
}

// --- The installed program ---

const char* const kAppId = "org.beautysalon.salon";

/// Installs the build tree into a fresh prefix inside the test's folder.
class InstalledSalon : public SalonProgram {
protected:
    void SetUp() override {
        SalonProgram::SetUp();
        m_prefix = path("prefix");
        Result r = run("cmake", {"--install", SALON_BINARY_DIR, "--prefix", m_prefix});
        ASSERT_EQ(r.status, 0) << r.output;
    }
    std::string installed(const std::string& relative) const { return m_prefix + "/" + relative; }
    std::string m_prefix;
};

TEST_F(InstalledSalon, PutsEveryFileWhereTheDesktopLooks) {
    EXPECT_TRUE(fs::exists(installed("bin/salon")));
    EXPECT_TRUE(fs::exists(installed("share/salon/assets/manifest.txt")));
    EXPECT_TRUE(fs::exists(installed("share/salon/assets/app.csv")));
    EXPECT_TRUE(fs::exists(installed("share/metainfo/" + std::string(kAppId) + ".metainfo.xml")));
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string side = std::to_string(size);
        auto icon = engine::Image::createFromFile(
            installed("share/icons/hicolor/" + side + "x" + side + "/apps/" + kAppId + ".png"));
        ASSERT_NE(icon, nullptr) << side;
        EXPECT_EQ(icon->getWidth(), size);
        EXPECT_EQ(icon->getHeight(), size);
    }
    // The menu entry starts the installed program by its name, found on the PATH.
    const std::string entry = readText(installed("share/applications/" + std::string(kAppId) + ".desktop"));
    EXPECT_NE(entry.find("\nExec=salon\n"), std::string::npos) << entry;
    EXPECT_TRUE(fs::exists(installed("share/man/man6/salon.6.gz")));
    EXPECT_TRUE(fs::exists(installed("share/doc/salon/copyright")));
    EXPECT_NE(entry.find("\nIcon=" + std::string(kAppId) + "\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nCategories=Game;"), std::string::npos) << entry;
}

TEST_F(InstalledSalon, DesktopEntryAndMetainfoPassTheValidators) {
    if (std::system(
            "command -v desktop-file-validate >/dev/null 2>&1 && command -v appstreamcli >/dev/null 2>&1") !=
        0)
        GTEST_SKIP() << "desktop-file-utils or appstream is not installed";
    Result entry =
        run("desktop-file-validate", {installed("share/applications/" + std::string(kAppId) + ".desktop")});
    EXPECT_EQ(entry.status, 0) << entry.output;
    EXPECT_EQ(entry.output, "");  // not even a hint
    Result metainfo =
        run("appstreamcli", {"validate", "--no-net", "--no-color",
                             installed("share/metainfo/" + std::string(kAppId) + ".metainfo.xml")});
    EXPECT_EQ(metainfo.status, 0) << metainfo.output;
    EXPECT_EQ(metainfo.output.find("W: "), std::string::npos) << metainfo.output;
    EXPECT_EQ(metainfo.output.find("E: "), std::string::npos) << metainfo.output;
}

/// Every path under `folder`, relative to it.
std::set<std::string> filesUnder(const std::string& folder) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files.insert(fs::relative(entry.path(), folder).string());
    return files;
}

TEST_F(InstalledSalon, RunsFromAnyFolderAndWritesOnlyUnderItsXdgFolders) {
    for (const char* folder : {"elsewhere", "home", "xdg"}) fs::create_directories(path(folder));
    const EnvChanges env = {
        {"HOME", path("home")}, {"XDG_DATA_HOME", path("xdg/data")}, {"XDG_CONFIG_HOME", path("xdg/config")}};
    const std::set<std::string> installedFiles = filesUnder(m_prefix);
    Result r = run(installed("bin/salon"), {"--headless", "--seconds", "1", "--more-games-url", kNoCatalogue},
                   env, path("elsewhere"));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(r.has("iOS device: iphone5")) << r.output;
    EXPECT_NE(r.output.find("loaded "), std::string::npos) << r.output;  // the assets were found
    EXPECT_TRUE(fs::is_empty(path("elsewhere")));
    EXPECT_TRUE(fs::is_empty(path("home")));
    EXPECT_EQ(filesUnder(m_prefix), installedFiles);
}

TEST_F(SalonProgram, PlayScriptReachesTheCarouselFromHomeSwipesAndChoosesAMan) {
    const std::string play = playScript("carousel_choice.txt", m_dir);
    ASSERT_FALSE(play.empty()) << "the committed play script";
    Result r = salon({"--device", "iphone5", "--script", writeScript("play.txt", play)});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(rootClass(readJson(path("turning.json"))), "CharactersRoot");
    EXPECT_EQ(rootClass(readJson(path("swiped.json"))), "CharactersRoot");
    EXPECT_TRUE(r.has("character 2 chosen")) << r.output;
    EXPECT_EQ(rootClass(readJson(path("dress-up.json"))), "DressLadyBroRoot");
    for (const char* shot : {"carousel.png", "swiped.png"}) {
        auto image = engine::Image::createFromFile(path(shot));
        ASSERT_NE(image, nullptr) << shot;
        EXPECT_EQ(image->getHeight(), 1136) << shot;
    }
}

// --- The man's dress-up, played ---

TEST_F(SalonProgram, PlayScriptDressesHimInEveryCategoryAndGoesOnToTheShow) {
    // A player reaches his room through the carousel of men; its script ends as his room comes in.
    const std::string way = playScript("carousel_choice.txt", m_dir);
    const std::string room = playScript("dress_him.txt", m_dir);
    ASSERT_FALSE(way.empty() || room.empty()) << "the committed play scripts";
    Result r = salon({"--device", "iphone5", "--script", writeScript("dress-him.txt", way + room)});
    ASSERT_EQ(r.status, 0) << r.output;
    nlohmann::json dressed = readJson(path("dressed.json"));
    ASSERT_EQ(rootClass(dressed), "DressLadyBroRoot");
    // The background layer (tag 1) holds the figure (tag 2); each part but the body shows the item picked.
    std::map<int, std::string> worn;
    for (const auto& layer : dressed["children"][0]["children"]) {
        if (layer["tag"] != 1) continue;
        for (const auto& figure : layer["children"]) {
            if (figure["tag"] != 2) continue;
            for (const auto& part : figure["children"])
                if (part["tag"] != 0 && part["visible"] == true && !part["children"].empty())
                    worn[part["tag"].get<int>()] = part["children"][0].value("image", "");
        }
    }
    const std::map<int, std::string> expected = {
        {11, "man/shirt/2.png"}, {15, "man/vest/1.png"}, {17, "man/coat/3.png"}, {12, "man/pant/2.png"},
        {20, "man/shoes/3.png"}, {14, "man/tie/2.png"},  {16, "man/hand/1.png"}};
    EXPECT_EQ(worn, expected);
    EXPECT_EQ(rootClass(readJson(path("show.json"))), "ShowRoot");
    for (const char* shot : {"room.png", "shirts.png", "shoes.png", "dressed.png"}) {
        auto image = engine::Image::createFromFile(path(shot));
        ASSERT_NE(image, nullptr) << shot;
        EXPECT_EQ(image->getHeight(), 1136) << shot;
    }
}

// --- The whole game, pinned ---

/// A difference hash of a picture: 8 x 8 bits, each whether a cell of a 9 x 8
/// grid of grey averages is brighter than its right neighbour. Robust to
/// JPEG noise and sub-pixel rounding, changed by anything a player would see.
uint64_t pictureHash(const engine::Image& image) {
    double cells[8][9] = {};
    const int w = image.getWidth(), h = image.getHeight();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const engine::Color4B c = image.colorAt(x, y);
            cells[y * 8 / h][x * 9 / w] += 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
        }
    uint64_t bits = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) bits = (bits << 1) | (cells[r][c] > cells[r][c + 1] ? 1u : 0u);
    return bits;
}

/// How many bits a photo's difference hash may move before it counts as changed.
constexpr int kPhotoBits = 3;

/// One line per node below `node`: its tags from there, its class, its image
/// and whether it is hidden. Places, sizes, scales and opacities are left out:
/// they move with layout and art, and the figures' parts are what the player made.
void describeNodes(const nlohmann::json& node, const std::string& tags, std::ostream& out) {
    for (const auto& child : node["children"]) {
        const std::string at = tags + (tags.empty() ? "" : "/") + std::to_string(child["tag"].get<int>());
        out << "  " << at << ' ' << child["class"].get<std::string>();
        if (child.contains("image")) out << ' ' << child["image"].get<std::string>();
        if (child["visible"] != true) out << " hidden";
        out << '\n';
        describeNodes(child, at, out);
    }
}

/// A record's fields as "name value" pairs, "-" for an unset item.
std::string describeRecord(const nlohmann::json& record) {
    std::string text;
    for (const auto& [name, value] : record.items()) {
        if (!text.empty()) text += ", ";
        text += name + ' ' + (value.is_null() ? std::string("-") : value.dump());
    }
    return text;
}

/// The pinned text of a play-through's end: the scene, the makeover state,
/// every node of the stage with its image, and the photo's difference hash.
std::string wholeGameState(const std::string& device, const nlohmann::json& final, uint64_t photoHash) {
    std::ostringstream out;
    out << "# The whole game on " << device
        << " at the end of its play-through (tests/e2e/scripts/whole_game_" << device << ".txt).\n"
        << "# Written by scripts/repin.sh; the photo's hash matches within " << kPhotoBits << " bits.\n";
    out << "scene " << rootClass(final) << '\n';
    const nlohmann::json& m = final["makeover"];
    out << "makeover girl " << m["girl"] << ", man " << m["man"] << ", background " << m["background"]
        << ", makeup snapshot " << (m["makeupSnapshot"] == true ? "held" : "none") << '\n';
    out << "girl's record: " << describeRecord(m["girlDress"]) << '\n';
    out << "man's record: " << describeRecord(m["manDress"]) << '\n';
    out << "stage (the scenery layer, tag 1), each node by its tags below it:\n";
    describeNodes(childTagged(final["children"][0], 1), "", out);
    char photo[40];
    std::snprintf(photo, sizeof photo, "photo %016llx\n", static_cast<unsigned long long>(photoHash));
    out << photo;
    return out.str();
}

/// The photo hash of a pinned text, or nothing.
std::optional<uint64_t> pinnedPhoto(const std::string& text) {
    const std::size_t at = text.rfind("\nphoto ");
    if (at == std::string::npos) return std::nullopt;
    return std::stoull(text.substr(at + 7, 16), nullptr, 16);
}

// The reference play-through: the whole game on every device class, each
// with its own script of taps (tests/e2e/scripts/whole_game_<class>.txt),
// from the home screen through every station (the nail station on the way
// from the makeup station to her dress-up) to the show, the photo, the
// carousel, the man's room and the show again with both figures and a
// second photo. It runs on the desktop platform, whose layout per class is
// the iOS one, without advertising.
//
// Each class pins a text of the final state (tests/e2e/pins/whole_game_<class>.txt):
// what the player made of the figures and the record the scenes kept, not
// where the layout puts things. A change prints as a unified diff, and the
// photo is kept as screenshots/whole-game-<class>-photo.png beside the build.
// After a meant change, look at the diff and the photo, then run
// scripts/repin.sh, which rewrites the files (SALON_REPIN=1 here).
class WholeGame : public SalonProgram, public ::testing::WithParamInterface<const char*> {};

TEST_P(WholeGame, PlayScriptPlaysTheWholeGameAndEndsInItsPinnedState) {
    const std::string device = GetParam();
    const std::string keep = std::string(SALON_BINARY_DIR) + "/screenshots/";
    fs::create_directories(keep);
    const std::string out = m_dir + "/" + device + "/";
    fs::create_directories(out);
    const std::string play = playScript("whole_game_" + device + ".txt", out);
    ASSERT_FALSE(play.empty()) << "the committed play script";
    Result r = salon({"--device", device, "--data-dir", out + "data", "--script",
                      writeScript("game-" + device + ".txt", play)});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(rootClass(readJson(out + "nails.json")), "NailsRoot");
    EXPECT_TRUE(r.has("nails recorded, main colour 1")) << r.output;
    EXPECT_EQ(rootClass(readJson(out + "show.json")), "ShowRoot");
    EXPECT_EQ(rootClass(readJson(out + "carousel.json")), "CharactersRoot");
    EXPECT_TRUE(r.has("character 3 chosen")) << r.output;
    EXPECT_EQ(rootClass(readJson(out + "man-dressed.json")), "DressLadyBroRoot");
    const nlohmann::json final = readJson(out + "final.json");
    ASSERT_EQ(rootClass(final), "ShowRoot");
    // Both figures on the stage, the man in what he was dressed in.
    const nlohmann::json scenery = childTagged(final["children"][0], 1);
    EXPECT_EQ(childTagged(scenery, 11)["visible"], true);
    EXPECT_EQ(childTagged(scenery, 12)["visible"], true);
    EXPECT_EQ(childTagged(childTagged(scenery, 11), 34)["visible"], true);  // her polished fingertips

    std::vector<std::string> photos;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(out + "data/pictures", ec))
        if (e.is_regular_file() && e.path().extension() == ".jpg") photos.push_back(e.path().string());
    std::sort(photos.begin(), photos.end());
    ASSERT_EQ(photos.size(), 2u) << r.output;
    auto photo = engine::Image::createFromFile(photos.back());
    ASSERT_NE(photo, nullptr);
    const std::string kept = keep + "whole-game-" + device + "-photo.png";
    photo->savePNG(kept);

    // A photo within the tolerance of the pinned one keeps the pinned number,
    // so that only a real change of the picture shows in the text.
    const std::string pinFile =
        std::string(SALON_SOURCE_DIR) + "/tests/e2e/pins/whole_game_" + device + ".txt";
    const std::string pinned = readText(pinFile);
    uint64_t photoHash = pictureHash(*photo);
    const std::optional<uint64_t> pinnedHash = pinnedPhoto(pinned);
    if (pinnedHash && __builtin_popcountll(photoHash ^ *pinnedHash) <= kPhotoBits) photoHash = *pinnedHash;
    const std::string state = wholeGameState(device, final, photoHash);

    if (std::getenv("SALON_REPIN")) {
        std::ofstream(pinFile, std::ios::binary | std::ios::trunc) << state;
        std::printf("re-pinned %s\n", pinFile.c_str());
        return;
    }
    if (state == pinned) return;
    const std::string actual = writeScript("state-" + device + ".txt", state);
    const Result diff =
        run("diff", {"-u", "--label", "pinned " + pinFile, "--label", "this run", pinFile, actual});
    ADD_FAILURE() << "the end of the whole game on " << device << " moved from its pin (photo: " << kept
                  << "):\n"
                  << diff.output << "if the change is meant, run scripts/repin.sh";
}

constexpr const char* kWholeGameDevices[] = {"iphone4", "iphone5", "ipad"};

INSTANTIATE_TEST_SUITE_P(DeviceClasses, WholeGame, ::testing::ValuesIn(kWholeGameDevices),
                         [](const auto& param) { return std::string(param.param); });

// --- The More Games page ---

/// The demo catalogue server on a free loopback port, for as long as it lives.
class CatalogueServer {
public:
    CatalogueServer() {
        const std::string program = SALON_BINARY_DIR "/tools/moregames_server/moregames_server";
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("--port"),
                        const_cast<char*>("0"), nullptr};
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        m_out = out[0];
        if (m_pid <= 0) return;
        // Its first line names the port: "... listening on http://127.0.0.1:N ...".
        std::string line;
        char c;
        while (::read(m_out, &c, 1) == 1 && c != '\n') line += c;
        const std::string marker = "listening on http://127.0.0.1:";
        const std::size_t at = line.find(marker);
        if (at != std::string::npos) m_port = std::atoi(line.c_str() + at + marker.size());
    }
    ~CatalogueServer() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            int status = 0;
            ::waitpid(m_pid, &status, 0);
        }
        if (m_out >= 0) ::close(m_out);
    }
    CatalogueServer(const CatalogueServer&) = delete;
    CatalogueServer& operator=(const CatalogueServer&) = delete;
    int port() const { return m_port; }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    int m_port = 0;
};

// The program asks for the catalogue only where one is configured and
// More Games is on: given neither the option nor an address in the parents'
// settings it sends nothing; an address in the settings file is asked, and
// More Games turned off there holds back even the option's address.
TEST_F(SalonProgram, AsksForTheCatalogueOnlyWhereConfiguredAndAllowed) {
    CatalogueServer server;
    ASSERT_GT(server.port(), 0) << "the demo catalogue server";
    const std::string address = "http://127.0.0.1:" + std::to_string(server.port()) + "/moregames?app=salon";
    const std::string asked = "HTTP request to " + address + "&format=json sent, waiting for response...";
    struct Case {
        const char* name;
        std::vector<std::string> option;
        std::string settings;  ///< the settings file's text; "" for none
        bool asks;
    };
    const Case cases[] = {
        {"nothing configured", {}, "", false},
        {"the settings' address", {}, R"({"more games url": ")" + address + "\"}", true},
        {"More Games off", {"--more-games-url", address}, R"({"more games": false})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"--headless", "--data-dir", path("data"), "--seconds", "4"};
        args.insert(args.end(), c.option.begin(), c.option.end());
        if (!c.settings.empty()) {
            std::ofstream(path("settings.json")) << c.settings;
            args.insert(args.end(), {"--settings", path("settings.json")});
        }
        Result r = run(kSalon, args, ownFolders());
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(r.has(asked), c.asks) << r.output;
        EXPECT_EQ(r.output.find("HTTP request to") != std::string::npos, c.asks) << r.output;
    }
}

TEST_F(SalonProgram, PlayScriptOpensAGamesPageFromTheMoreGamesButtonThroughTheGate) {
    CatalogueServer server;
    ASSERT_GT(server.port(), 0) << "the demo catalogue server";
    const std::string origin = "http://127.0.0.1:" + std::to_string(server.port());
    const std::string play = playScript("more_games_page.txt", m_dir);
    ASSERT_FALSE(play.empty()) << "the committed play script";
    Result r = run(kSalon,
                   {"--headless", "--device", "iphone5", "--data-dir", path("data"), "--more-games-url",
                    origin + "/moregames?app=salon", "--script", writeScript("moregames.txt", play)},
                   ownFolders());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(r.has("check More Games data ready -- true")) << r.output;
    EXPECT_TRUE(r.has("button 1 clicked")) << r.output;
    EXPECT_TRUE(r.has("headless run: would open " + origin + "/games/bakery")) << r.output;
    for (const char* shot : {"page.png", "gate.png"}) {
        auto image = engine::Image::createFromFile(path(shot));
        ASSERT_NE(image, nullptr) << shot;
        EXPECT_EQ(image->getHeight(), 1136) << shot;
    }
}

}  // namespace
