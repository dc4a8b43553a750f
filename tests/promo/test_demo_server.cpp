// The demo More Games server as the game meets it: started as its own
// program on a free loopback port, it makes the catalogue ready, answers the
// addresses it hands out, and shrugs off bad requests.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "TestUtils.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "promo/MoreGamesData.h"

extern char** environ;

using testing_promo::pumpUntil;
using testing_promo::TempWritableDir;
using testing_promo::TestUtils;

namespace {

/// Runs the built server with --port 0 and reads the port from its first line.
class DemoServerProcess {
public:
    DemoServerProcess() {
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
        const std::string first = readLine();
        const std::string marker = "listening on http://127.0.0.1:";
        std::size_t at = first.find(marker);
        if (at != std::string::npos) m_port = std::atoi(first.c_str() + at + marker.size());
    }

    ~DemoServerProcess() { stop(); }

    int port() const { return m_port; }
    std::string url(const std::string& target) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + target;
    }

    /// Stops the server with SIGTERM; its exit status (0 when it stopped cleanly).
    int stop() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            int status = 0;
            ::waitpid(m_pid, &status, 0);
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            m_pid = -1;
            char buffer[4096];
            ssize_t n;
            while ((n = ::read(m_out, buffer, sizeof buffer)) > 0)
                m_log.append(buffer, static_cast<std::size_t>(n));
            ::close(m_out);
        }
        return m_status;
    }
    /// Everything it printed after its first line (complete once stopped).
    const std::string& log() const { return m_log; }

private:
    std::string readLine() {
        std::string line;
        char c;
        pollfd p{m_out, POLLIN, 0};
        while (::poll(&p, 1, 10000) > 0 && ::read(m_out, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }

    pid_t m_pid = -1;
    int m_out = -1;
    int m_port = 0;
    int m_status = -1;
    std::string m_log;
};

/// Sends `bytes` on a fresh connection and returns all that comes back.
std::string exchange(int port, const std::string& bytes) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    std::string answer;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        timeval timeout{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        if (!bytes.empty()) ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        ::shutdown(fd, SHUT_WR);
        char buffer[4096];
        ssize_t n;
        while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
            answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return answer;
}

struct Answer {
    int code = -1;
    std::string header;
    std::string body;
};

Answer fetch(const std::string& url) {
    Answer answer;
    bool done = false;
    engine::HttpClient::shared().get(url, {},
                                     [&](int code, const std::string& header, const std::string& body) {
                                         answer = {code, header, body};
                                         done = true;
                                     });
    EXPECT_TRUE(pumpUntil([&] { return done; }));
    return answer;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST(DemoServer, CatalogueBecomesReadyWithEveryIconCached) {
    DemoServerProcess server;
    ASSERT_GT(server.port(), 0);
    TempWritableDir dir;
    TestUtils::install();
    TestUtils::moreGamesAddress() = server.url("/moregames?app=salon");
    engine::setConsoleLogging(false);
    engine::LogCapture log;

    auto data = startMoreGamesData();
    ASSERT_TRUE(pumpUntil([&] { return !data->isRefreshing(); }));
    engine::setConsoleLogging(true);

    ASSERT_TRUE(data->isReady());
    EXPECT_EQ(log.countPrefix("More Games is ready, JSON inspect:\n"), 1);
    const nlohmann::json apps = data->getData()["apps"];
    ASSERT_GE(apps.size(), 3u);
    // Names are written with \u escapes; the catalogue hands them on as UTF-8.
    EXPECT_EQ(apps[0]["name"],
              "Cr\xC3\xA8me Br\xC3\xBBl\xC3\xA9"
              "e Bakery");
    EXPECT_NE(apps[0]["description"].get<std::string>().find("\xF0\x9F\x8D\xB0"), std::string::npos);
    for (const auto& app : apps) {
        SCOPED_TRACE(app.dump());
        EXPECT_EQ(readFile(app["icon_file"].get<std::string>()).substr(0, 8), "\x89PNG\r\n\x1A\n");
        EXPECT_EQ(app["url"].get<std::string>().rfind(server.url("/games/"), 0), 0u);
        EXPECT_EQ(app["click_callback"].get<std::string>().rfind(server.url("/click?app="), 0), 0u);
        EXPECT_TRUE(app["bundle_id"].is_string());
        EXPECT_EQ(fetch(app["click_callback"].get<std::string>()).code, 200);
        Answer page = fetch(app["url"].get<std::string>());
        EXPECT_EQ(page.code, 200);
        EXPECT_NE(page.header.find("Content-Type: text/html; charset=utf-8"), std::string::npos);
    }
    EXPECT_EQ(server.stop(), 0);
    EXPECT_NE(server.log().find("GET /moregames?app=salon&format=json HTTP/1.1 -> 200\n"), std::string::npos);
}

TEST(DemoServer, ServesJsonWithCharsetAndNotFoundForEverythingElse) {
    DemoServerProcess server;
    ASSERT_GT(server.port(), 0);

    Answer catalogue = fetch(server.url("/moregames?app=salon&format=json"));
    EXPECT_EQ(catalogue.code, 200);
    EXPECT_NE(catalogue.header.find("\nContent-Type: application/json; charset=utf-8"), std::string::npos);
    // Only ASCII goes over the wire: every other character is escaped.
    for (char c : catalogue.body) EXPECT_EQ(static_cast<unsigned char>(c) & 0x80, 0);

    for (const char* target : {"/", "/nothing", "/icons/unknown.png", "/games/unknown", "/click?app=unknown",
                               "/moregames/extra"}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(fetch(server.url(target)).code, 404);
    }
}

TEST(DemoServer, BadRequestsAreAnsweredAndTheServerGoesOn) {
    DemoServerProcess server;
    ASSERT_GT(server.port(), 0);
    struct Case {
        const char* what;
        std::string bytes;
        std::string statusLine;  // "" : no answer at all
    };
    const Case cases[] = {
        {"nothing said", "", ""},
        {"not a request line", "garbage\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"binary", std::string("\x01\x02\xff\0junk\n\n", 10), "HTTP/1.1 400 Bad Request"},
        {"cut head", "GET /moregames HTTP/1.1\r\nHost: x", "HTTP/1.1 400 Bad Request"},
        {"unknown version", "GET / HTTP/9.9\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"huge head", "GET /" + std::string(20000, 'a') + " HTTP/1.1\r\n\r\n",
         "HTTP/1.1 431 Request Header Fields Too Large"},
        {"other method", "POST /moregames HTTP/1.1\r\nContent-Length: 0\r\n\r\n",
         "HTTP/1.1 405 Method Not Allowed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string answer = exchange(server.port(), c.bytes);
        EXPECT_EQ(answer.substr(0, answer.find("\r\n")), c.statusLine);
    }

    EXPECT_EQ(fetch(server.url("/moregames?app=salon&format=json")).code, 200);
    EXPECT_EQ(server.stop(), 0);
    EXPECT_NE(server.log().find("garbage -> 400\n"), std::string::npos);
    EXPECT_NE(server.log().find("????junk -> 400\n"), std::string::npos) << server.log();
}
