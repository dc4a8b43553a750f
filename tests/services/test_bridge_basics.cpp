// SPDX-License-Identifier: MIT
// The plainer parts of the desktop bridge: instances, files, the catalogue
// address, pausing, and HTTP through the engine's client.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "ServicesTest.h"
#include "engine/FileUtils.h"
#include "engine/LayerColor.h"
#include "services/ParentSettings.h"

using servicestest::ServicesTest;
namespace fs = std::filesystem;

namespace {

// A loopback port that nothing listens on: bound, then closed again.
int closedPort() {
    // The descriptor is never put into the listening state, so once it is closed a connection to
    // the port is refused instead of answered.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port. The number is known only after bind, so
    // getsockname reads it back, and ntohs turns it from network byte order into a plain integer.
    addr.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    int port = ntohs(addr.sin_port);
    close(fd);
    return port;
}

}  // namespace

// Gives each test a real folder on disk: assets/ is the search path and holds two small files,
// data/ is the writable path and starts empty.
class BridgeTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The process id in the name keeps test processes running at the same time out of each
        // other's folders. Leftovers under the same name are removed before the folders are made.
        folder = fs::temp_directory_path() / ("salon-bridge-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "assets" / "menu");
        fs::create_directories(folder / "data");
        // The temporary stream closes at the end of its statement, so the bytes are on disk before
        // a test reads them.
        std::ofstream(folder / "assets" / "app.csv") << "key,1,2,3\n";
        std::ofstream(folder / "assets" / "menu" / "a.png") << "png";
        engine::FileUtils::getInstance().setSearchPaths({(folder / "assets").string()});
        engine::FileUtils::getInstance().setWritablePath((folder / "data").string());
    }
    void TearDown() override {
        engine::FileUtils::getInstance().setSearchPaths({});
        fs::remove_all(folder);
        ServicesTest::TearDown();
    }
    /// Runs frames until `done` (bounded, so a broken case fails instead of hanging).
    bool pumpUntil(const std::function<bool()>& done) {
        // At 5 ms a round, 2000 rounds wait at least ten seconds. The sleep gives network work
        // real time while the frames deliver its answer; the condition is tested before the first
        // frame and once more on return.
        for (int i = 0; i < 2000 && !done(); ++i) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    fs::path folder;
};

TEST_F(BridgeTest, SharedInstanceIsOneDesktopBridgeAndPrivateOnesAreNew) {
    Utils* shared = Utils::sharedUtils();
    EXPECT_NE(dynamic_cast<DesktopUtils*>(shared), nullptr);
    EXPECT_EQ(Utils::sharedUtils(), shared);
    std::shared_ptr<Utils> mine = Utils::create();
    EXPECT_NE(mine.get(), shared);
    mine->release();
}

TEST_F(BridgeTest, FilesAreFoundByNameOrFullPathAndReadFromTheAssets) {
    EXPECT_TRUE(utils()->isFileExist("app.csv"));
    EXPECT_TRUE(utils()->isFileExist("menu/a.png"));
    EXPECT_TRUE(utils()->isFileExist((folder / "assets" / "app.csv").string()));
    EXPECT_FALSE(utils()->isFileExist("assets.pak"));
    // getFileData hands over a raw pointer, and the unique_ptr takes on deleting it. A missing
    // file gives null, so the last check has nothing to free.
    std::unique_ptr<FileData> data(utils()->getFileData("app.csv"));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->getData(), "key,1,2,3\n");
    EXPECT_EQ(utils()->getFileData("missing.csv"), nullptr);
}

TEST_F(BridgeTest, CatalogueAddressIsTheOptionElseTheParentsSettingElseNone) {
    EXPECT_EQ(utils()->moreGamesURL(), "");
    ParentSettings::current().moreGamesURL = "https://settings.example.com/list?app=salon";
    EXPECT_EQ(utils()->moreGamesURL(), "https://settings.example.com/list?app=salon");
    // The parents' setting still holds its own address here, so this shows that the option wins
    // over it.
    DesktopUtils::setMoreGamesURL("https://games.example.com/list?app=salon");
    EXPECT_EQ(utils()->moreGamesURL(), "https://games.example.com/list?app=salon");
    // More Games turned off in the parents' corner: no address at all.
    ParentSettings::current().moreGames = false;
    // The switch beats the option too, which is still set at this point.
    EXPECT_EQ(utils()->moreGamesURL(), "");
    DesktopUtils::setMoreGamesURL("");
    // Reset turns More Games back on, so the last empty answer comes from having no address and
    // not from the switch.
    ParentSettings::reset();
    EXPECT_EQ(utils()->moreGamesURL(), "");
}

TEST_F(BridgeTest, PauseStopsActionsAndTimersUntilResume) {
    auto node = engine::Node::create();
    root->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0, "tick");
    frame();
    // Counting from here leaves out the tick of the frame before the pause.
    int before = ticks;
    utils()->pauseGame();
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(ticks, before);
    utils()->resumeGame();
    frame();
    // Exactly one more tick: the ten paused frames are not made up for after resuming.
    EXPECT_EQ(ticks, before + 1);
}

TEST_F(BridgeTest, RefusedAddressAnswersOnceWithoutSuccessAndSavesNothing) {
    std::string url = "http://127.0.0.1:" + std::to_string(closedPort()) + "/icon.png";
    struct Case {
        bool raw;
        std::string file;
    };
    // One request without a file name and one that names a file, so the check for a saved icon.png
    // matters in the second case.
    const Case cases[] = {{false, ""}, {true, "icon.png"}};
    for (const Case& c : cases) {
        int calls = 0, code = -1;
        std::shared_ptr<Utils> request = Utils::create();
        request->httpGet(
            url,
            [&, request](int status, const std::string&, const std::string&) {
                ++calls;
                code = status;
                request->release();
            },
            c.raw, c.file);
        request.reset();  // the call-back keeps what it needs
        ASSERT_TRUE(pumpUntil([&] { return calls > 0; }));
        // A few frames more, so that a second answer would be counted before the check for exactly
        // one.
        for (int i = 0; i < 5; ++i) frame();
        EXPECT_EQ(calls, 1);
        // The test fixes no particular failure code, only that a refused connection is not
        // reported as 200.
        EXPECT_NE(code, 200);
        EXPECT_FALSE(fs::exists(folder / "data" / "icon.png"));
    }
}

TEST_F(BridgeTest, OnlyWebAddressesAreFetched) {
    int code = -1;
    bool answered = false;
    utils()->httpGet("file:///etc/hostname", [&](int status, const std::string&, const std::string& body) {
        code = status;
        answered = true;
        EXPECT_EQ(body, "");
    });
    ASSERT_TRUE(pumpUntil([&] { return answered; }));
    // 0 is not an HTTP status, so the caller can tell an address that was not fetched from a
    // server's answer.
    EXPECT_EQ(code, 0);
}

TEST_F(BridgeTest, RateUsIsLoggedOnTheDesktop) {
    // The capture has to exist before the call whose log line it counts.
    engine::LogCapture log;
    utils()->rateUsGP();
    EXPECT_EQ(log.countPrefix("Utils: "), 1);
    EXPECT_FALSE(DesktopUtils::isDialogOpen());
}
