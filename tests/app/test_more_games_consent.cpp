// SPDX-License-Identifier: MIT
// The game goes on the network for the More Games catalogue only when an
// address is configured (the option, the parents' settings or app.csv) and
// a grown-up has not turned More Games off; otherwise it makes no request at
// all and no More Games button is built.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/config_menu.h"
#include "engine/HttpClient.h"
#include "promo/MoreGamesData.h"
#include "scenes/scene_home.h"
#include "support/AppFixture.h"

using apptest::App;

namespace {

/// A socket listening on 127.0.0.1:port that never answers; it only tells
/// whether anybody tried to connect.
class Listener {
public:
    explicit Listener(int port) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        int one = 1;
        ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_listening = m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                      ::listen(m_fd, 8) == 0;
    }
    ~Listener() {
        if (m_fd >= 0) ::close(m_fd);
    }
    bool listening() const { return m_listening; }
    /// True when a connection is waiting to be accepted.
    bool wasReached() {
        int client = ::accept(m_fd, nullptr, nullptr);
        if (client < 0) return false;
        ::close(client);
        return true;
    }

private:
    int m_fd = -1;
    bool m_listening = false;
};

const char* const kAddress = "http://127.0.0.1:9/moregames?app=salon";

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string scratchFile(const char* name) {
    return (std::filesystem::temp_directory_path() /
            (std::string("salon-consent-") + std::to_string(getpid()) + "-" + name))
        .string();
}

bool homeHasMoreGamesButton(App& app) {
    engine::ScenePtr scene = app.runningScene();
    if (!scene || scene->getChildren().empty()) return false;
    return scene->getChildren().front()->getChildByTag(scene_home::kMoreGamesTag) != nullptr;
}

}  // namespace

TEST(MoreGamesConsent, WithNoCatalogueConfiguredNothingIsAskedOfTheNetwork) {
    // The demo server's address, which the game once asked by default.
    Listener demoPort(8765);
    const std::size_t before = engine::HttpClient::shared().requestCount();
    {
        App app({.desktopBridge = true, .moreGamesURL = ""});
        app.advance(12);  // four of the button's old readiness checks
        EXPECT_FALSE(__G__isMoreGamesEnabled);
        EXPECT_EQ(__G__moreGamesData, nullptr);
        EXPECT_FALSE(homeHasMoreGamesButton(app));
        EXPECT_EQ(config_menu::createSpaMenu()->getButton(MenuLayer::typeMorePage), nullptr);
        EXPECT_EQ(engine::HttpClient::shared().requestCount(), before);
    }
    if (demoPort.listening()) {
        EXPECT_FALSE(demoPort.wasReached());
    } else {
        ADD_FAILURE() << "127.0.0.1:8765 is taken by another program; only the client's count was checked";
    }
}

struct ConsentCase {
    const char* name;
    std::string option;        ///< --more-games-url
    std::string settingsText;  ///< the parents' settings file; "" for none
    bool shown;
};

class ConfiguredCatalogue : public ::testing::TestWithParam<ConsentCase> {};

TEST_P(ConfiguredCatalogue, IsFetchedAndShownUnlessAGrownUpTurnedItOff) {
    const ConsentCase& c = GetParam();
    const std::string settings = scratchFile(c.name);
    if (!c.settingsText.empty()) writeFile(settings, c.settingsText);
    const std::size_t before = engine::HttpClient::shared().requestCount();
    {
        App app({.desktopBridge = true,
                 .moreGamesURL = c.option,
                 .settingsFile = c.settingsText.empty() ? "" : settings});
        EXPECT_EQ(__G__isMoreGamesEnabled, c.shown);
        EXPECT_EQ(homeHasMoreGamesButton(app), c.shown);
        ASSERT_EQ(__G__moreGamesData != nullptr, c.shown);
        if (c.shown) {
            EXPECT_EQ(__G__moreGamesData->getURL(), std::string(kAddress) + "&format=json");
        }
        EXPECT_EQ(engine::HttpClient::shared().requestCount() > before, c.shown);
    }
    std::filesystem::remove(settings);
}

INSTANTIATE_TEST_SUITE_P(
    MoreGamesConsent, ConfiguredCatalogue,
    ::testing::Values(
        ConsentCase{"Option", kAddress, "", true},
        ConsentCase{"SettingsFile", "", R"({"more games url": ")" + std::string(kAddress) + "\"}", true},
        ConsentCase{"TurnedOff", kAddress, R"({"more games": false})", false},
        ConsentCase{"TurnedOffWithAddress", "",
                    R"({"more games": false, "more games url": ")" + std::string(kAddress) + "\"}", false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(MoreGamesConsent, AnAddressInAppCsvIsFetched) {
    App app({.files = {{"app.csv", std::string("key,iphone4,iphone5,ipad\nmore games url,") + kAddress + "," +
                                       kAddress + "," + kAddress + "\n"}},
             .moreGamesURL = ""});
    EXPECT_TRUE(__G__isMoreGamesEnabled);
    ASSERT_TRUE(__G__moreGamesData);
    ASSERT_EQ(app.bridge().httpGets.size(), 1u);
    EXPECT_EQ(app.bridge().httpGets[0], std::string(kAddress) + "&format=json");
}
