// SPDX-License-Identifier: MIT
// The demo More Games server as the game meets it: started as its own
// program on a free loopback port, it makes the catalogue ready, answers the
// addresses it hands out, shrugs off bad requests, keeps answering while slow
// and silent clients hold connections, and stops at once when told to.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TestUtils.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "promo/MoreGamesData.h"

extern char** environ;

using testing_promo::pumpUntil;
using testing_promo::TempWritableDir;
using testing_promo::TestUtils;

namespace {

/// Runs the built server with --port `port` (0: a free one) and reads the
/// port from its first line.
class DemoServerProcess {
public:
    explicit DemoServerProcess(int port = 0) {
        const std::string program = SALON_BINARY_DIR "/tools/moregames_server/moregames_server";
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string portText = std::to_string(port);
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("--port"),
                        const_cast<char*>(portText.c_str()), nullptr};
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

    /// Stops the server with `signal`; its exit status (0 when it stopped
    /// cleanly), or -1 when it was still running `guard` later and had to be
    /// killed. The guard is far beyond a prompt stop; it only turns a hang
    /// into a failure instead of a stuck test.
    int stop(int signal = SIGTERM, std::chrono::seconds guard = std::chrono::seconds(30)) {
        if (m_pid > 0) {
            ::kill(m_pid, signal);
            int status = 0;
            const auto end = std::chrono::steady_clock::now() + guard;
            pid_t done = 0;
            while ((done = ::waitpid(m_pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (done == m_pid) {
                m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            } else {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, &status, 0);
                m_status = -1;
            }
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

/// A new connection to the server, or -1.
int connectTo(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

/// All the server sends on `fd` until it closes the connection. Each wait
/// gives up after `guard`, which only turns a hang into a failure.
std::string readAll(int fd, std::chrono::seconds guard = std::chrono::seconds(5)) {
    timeval timeout{static_cast<time_t>(guard.count()), 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string answer;
    char buffer[4096];
    ssize_t n;
    while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) answer.append(buffer, static_cast<std::size_t>(n));
    return answer;
}

/// Sends `bytes` on a fresh connection and returns all that comes back.
std::string exchange(int port, const std::string& bytes) {
    int fd = connectTo(port);
    if (fd < 0) return "";
    if (!bytes.empty()) ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    ::shutdown(fd, SHUT_WR);
    std::string answer = readAll(fd);
    ::close(fd);
    return answer;
}

std::string statusLine(const std::string& answer) {
    return answer.substr(0, answer.find("\r\n"));
}

/// True while the server keeps `fd` open without having answered on it.
bool stillOpen(int fd) {
    char c;
    return ::recv(fd, &c, 1, MSG_DONTWAIT) < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
}

/// A client that sends a request a byte every 1.5 seconds, on its own thread.
class SlowClient {
public:
    SlowClient(int port, std::string text) : m_fd(connectTo(port)), m_text(std::move(text)) {
        m_thread = std::thread([this] {
            std::unique_lock<std::mutex> lock(m_mutex);
            for (char c : m_text) {
                if (::send(m_fd, &c, 1, MSG_NOSIGNAL) != 1) return;
                if (m_wake.wait_for(lock, std::chrono::milliseconds(1500), [this] { return m_done; })) return;
            }
        });
    }
    ~SlowClient() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
        ::close(m_fd);
    }
    int fd() const { return m_fd; }

private:
    int m_fd;
    std::string m_text;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;
};

const std::string kGoodRequest = "GET /moregames?app=salon HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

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
        std::string statusLine;   // "" : no answer at all
        std::string ending = "";  // how the answer ends, when it matters
    };
    const Case cases[] = {
        {"nothing said", "", ""},
        {"not a request line", "garbage\r\n\r\n", "HTTP/1.1 400 Bad Request", "\r\n\r\nbad request\n"},
        {"binary", std::string("\x01\x02\xff\0junk\n\n", 10), "HTTP/1.1 400 Bad Request"},
        {"cut head", "GET /moregames HTTP/1.1\r\nHost: x", "HTTP/1.1 400 Bad Request"},
        {"unknown version", "GET / HTTP/9.9\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"two spaces", "GET  /moregames HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"no leading slash", "GET moregames HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"control character", "GET /moregames\x01 HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"huge request line", "GET /" + std::string(20000, 'a') + " HTTP/1.1\r\n\r\n",
         "HTTP/1.1 431 Request Header Fields Too Large"},
        {"huge head", "GET /moregames HTTP/1.1\r\n" + std::string(9000, 'X') + ": a\r\n\r\n",
         "HTTP/1.1 431 Request Header Fields Too Large"},
        {"other method", "POST /moregames HTTP/1.1\r\nContent-Length: 0\r\n\r\n",
         "HTTP/1.1 405 Method Not Allowed", "\r\n\r\nonly GET and HEAD\n"},
        // Answers go out whole and uncompressed, whatever the client offers to take.
        {"gzip offered", "GET /games/bakery HTTP/1.1\r\nAccept-Encoding: gzip, br\r\n\r\n", "HTTP/1.1 200 OK",
         "</html>\n"},
        {"gzip offered, head cut", "GET / HTTP/1.1\r\nAccept-Encoding: gzip\r\nHost: x",
         "HTTP/1.1 400 Bad Request", "\r\n\r\nbad request\n"},
        {"a range asked for", "GET /games/bakery HTTP/1.1\r\nRange: bytes=0-3\r\n\r\n", "HTTP/1.1 200 OK",
         "</html>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string answer = exchange(server.port(), c.bytes);
        EXPECT_EQ(statusLine(answer), c.statusLine);
        EXPECT_TRUE(answer.size() >= c.ending.size() &&
                    answer.compare(answer.size() - c.ending.size(), c.ending.size(), c.ending) == 0)
            << answer;
    }

    EXPECT_EQ(fetch(server.url("/moregames?app=salon&format=json")).code, 200);
    EXPECT_EQ(server.stop(), 0);
    EXPECT_NE(server.log().find("garbage -> 400\n"), std::string::npos);
    EXPECT_NE(server.log().find("????junk -> 400\n"), std::string::npos) << server.log();
}

TEST(DemoServer, AnswersAGoodRequestWhileSlowAndSilentClientsHoldConnections) {
    DemoServerProcess server;
    ASSERT_GT(server.port(), 0);
    std::vector<std::unique_ptr<SlowClient>> slow;
    for (int i = 0; i < 2; ++i) slow.push_back(std::make_unique<SlowClient>(server.port(), kGoodRequest));
    std::vector<int> silent;
    for (int i = 0; i < 16; ++i) silent.push_back(connectTo(server.port()));

    // Answered at once on loopback; the read's five-second guard only fails a hang.
    EXPECT_EQ(statusLine(exchange(server.port(), kGoodRequest)), "HTTP/1.1 200 OK");
    // ...while the others were still connected and unanswered.
    for (const auto& client : slow) EXPECT_TRUE(stillOpen(client->fd()));
    for (int fd : silent) EXPECT_TRUE(stillOpen(fd));

    for (int fd : silent) ::close(fd);
    slow.clear();
    EXPECT_EQ(server.stop(), 0);
}

// Five hundred clients that connect and send nothing, or the first bytes of
// a request and then nothing, hold no worker for long once the server is
// under load: a good request behind them is answered (within the read's
// five-second guard; scripts/demo_server_load.py gives the time it takes).
TEST(DemoServer, AnswersAGoodRequestBehindFiveHundredIdleOrStalledClients) {
    DemoServerProcess server;
    ASSERT_GT(server.port(), 0);
    for (const std::string& start : {std::string(), std::string("GET /moregames")}) {
        SCOPED_TRACE(start.empty() ? "idle" : "stalled");
        std::vector<int> held;
        for (int i = 0; i < 500; ++i) {
            held.push_back(connectTo(server.port()));
            ASSERT_GE(held.back(), 0);
            if (!start.empty()) ::send(held.back(), start.data(), start.size(), MSG_NOSIGNAL);
        }
        EXPECT_EQ(statusLine(exchange(server.port(), kGoodRequest)), "HTTP/1.1 200 OK");
        for (int fd : held) ::close(fd);
    }
    EXPECT_EQ(server.stop(), 0);
}

TEST(DemoServer, ASlowClientIsAnsweredAtTheConnectionDeadline) {
    DemoServerProcess server;
    ASSERT_GT(server.port(), 0);
    SlowClient slow(server.port(), kGoodRequest);
    // The server gives up on the unfinished head after five seconds; the
    // fifteen-second guard only fails a server that never does.
    EXPECT_EQ(statusLine(readAll(slow.fd(), std::chrono::seconds(15))), "HTTP/1.1 400 Bad Request");
    EXPECT_EQ(server.stop(), 0);
}

TEST(DemoServer, StopsPromptlyOnSigtermAndSigintDuringASlowConnection) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        DemoServerProcess server;
        ASSERT_GT(server.port(), 0);
        SlowClient slow(server.port(), kGoodRequest);
        // Served in turn after the slow one was taken on.
        ASSERT_EQ(statusLine(exchange(server.port(), kGoodRequest)), "HTTP/1.1 200 OK");
        // A prompt stop takes milliseconds; the five-second guard only fails a hang.
        EXPECT_EQ(server.stop(signal, std::chrono::seconds(5)), 0);
        EXPECT_NE(server.log().find("moregames_server stopped\n"), std::string::npos) << server.log();
    }
}

TEST(DemoServer, ASecondServerCannotShareThePort) {
    DemoServerProcess first;
    ASSERT_GT(first.port(), 0);
    DemoServerProcess second(first.port());
    EXPECT_EQ(second.port(), 0);
    EXPECT_EQ(second.stop(), 1);
    EXPECT_EQ(statusLine(exchange(first.port(), kGoodRequest)), "HTTP/1.1 200 OK");
}
