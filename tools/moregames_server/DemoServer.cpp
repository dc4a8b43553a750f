// SPDX-License-Identifier: MIT
#include "DemoServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string_view>
#include <thread>

#include "DemoGames.h"
#include "IconPainter.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kIconSize = 128;
/// Connections the kernel holds until they are taken on.
constexpr int kBacklog = 128;
/// The longest request line the log shows.
constexpr std::size_t kLoggedLineBytes = 200;

std::string htmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string gamePage(const DemoGame& game) {
    const std::string name = htmlEscaped(game.name);
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + name +
           "</title></head>\n<body style=\"font-family: sans-serif; text-align: center\">\n<img "
           "src=\"/icons/" +
           iconFileName(game) + "\" alt=\"\" width=\"128\" height=\"128\">\n<h1>" + name + "</h1>\n<p>" +
           htmlEscaped(game.description) +
           "</p>\n<p>This is where the store page of the game would open.</p>\n</body></html>\n";
}

void plain(httplib::Response& res, int status, const std::string& text) {
    res.status = status;
    res.set_content(text + "\n", "text/plain; charset=utf-8");
}

/// The text of an error answer that no handler wrote.
const char* errorText(int status) {
    switch (status) {
        case 400:
            return "bad request";
        case 404:
            return "not found";
        case 405:
            return "only GET and HEAD";
        case 431:
            return "request head too large";
        default:
            return "error";
    }
}

/// The first line a client sent, made safe to print: at most 200
/// characters, anything not printable ASCII shown as '?'.
std::string printable(std::string line) {
    if (line.size() > kLoggedLineBytes) line = line.substr(0, kLoggedLineBytes) + "...";
    for (char& c : line) {
        if (c < 0x20 || c > 0x7E) c = '?';
    }
    return line;
}

/// A request line as this server has always taken it: an upper-case method,
/// a target of printable ASCII that starts with "/", and HTTP/1.0 or HTTP/1.1,
/// one space apart. The library takes more (runs of spaces, control
/// characters, no leading "/"); those stay bad requests here.
bool strictRequestLine(const std::string& line) {
    const std::size_t first = line.find(' ');
    const std::size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
    if (first == 0 || second == std::string::npos || line.find(' ', second + 1) != std::string::npos)
        return false;
    const std::string_view method(line.data(), first);
    const std::string_view target(line.data() + first + 1, second - first - 1);
    const std::string_view version(line.data() + second + 1, line.size() - second - 1);
    return std::all_of(method.begin(), method.end(), [](char c) { return c >= 'A' && c <= 'Z'; }) &&
           !target.empty() && target[0] == '/' &&
           std::all_of(target.begin(), target.end(), [](char c) { return c > 0x20 && c < 0x7F; }) &&
           (version == "HTTP/1.0" || version == "HTTP/1.1");
}

int millisecondsUntil(Clock::time_point end, std::chrono::milliseconds most) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    return static_cast<int>(std::clamp(left, std::chrono::milliseconds(0), most).count());
}

/// One connection as httplib reads and writes it. Every wait also watches
/// the server's stop signal, reading ends at the request's deadline, and the
/// bytes handed out stop at the head limit; the first line is kept for the log
/// and the request-line check.
class ConnectionStream : public httplib::Stream {
public:
    /// `load` counts the connections taken on and not yet done.
    ConnectionStream(int fd, int stopFd, const std::atomic<int>& load)
        : m_fd(fd), m_stopFd(stopFd), m_load(load), m_start(Clock::now()) {}

    bool is_readable() const override { return m_next < m_end || waitFor(POLLIN, true); }
    bool is_writable() const override { return waitFor(POLLOUT, false); }

    ssize_t read(char* ptr, size_t size) override {
        if (m_next == m_end && !fill()) return m_stopped ? -1 : 0;
        if (m_handedOut == DemoServer::kMaxHeadBytes) {
            m_headTooLarge = true;
            return 0;
        }
        const std::size_t n = std::min({size, m_end - m_next, DemoServer::kMaxHeadBytes - m_handedOut});
        std::memcpy(ptr, m_buffer + m_next, n);
        for (std::size_t i = 0; i < n && !m_firstLineDone; ++i) {
            const char c = m_buffer[m_next + i];
            if (c == '\r' || c == '\n')
                m_firstLineDone = true;
            else
                m_firstLine += c;
        }
        m_next += n;
        m_handedOut += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        ssize_t n;
        do {
            n = ::send(m_fd, ptr, size, MSG_NOSIGNAL);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        addressOf(::getpeername, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        addressOf(::getsockname, ip, port);
    }
    socket_t socket() const override { return m_fd; }

    const std::string& firstLine() const { return m_firstLine; }
    bool headTooLarge() const { return m_headTooLarge; }
    bool stopped() const { return m_stopped; }

    /// Reads and drops what the client still sends (the rest of a head cut off
    /// for being too large) for a moment, so that closing does not reset the
    /// connection and take the answer with it.
    void drain() {
        const Clock::time_point end = Clock::now() + (loaded() ? DemoServer::kLoadedIoTimeout : kDrainTime);
        char rest[4096];
        for (int i = 0; i < 64 && waitUntil(POLLIN, end) && ::recv(m_fd, rest, sizeof rest, 0) > 0; ++i) {
        }
    }

private:
    static constexpr std::chrono::milliseconds kDrainTime{200};
    /// How often a wait looks again whether the load changed its limits.
    static constexpr std::chrono::milliseconds kLoadCheck{20};

    bool loaded() const { return m_load.load() > DemoServer::kLoadedAbove; }

    /// Waits for `events` on the connection; false on a stop, after the read
    /// or write timeout, or (`untilDeadline`) at the request's deadline. The
    /// limits are those of the load at each moment of the wait.
    bool waitFor(short events, bool untilDeadline) const {
        const Clock::time_point begun = Clock::now();
        for (;;) {
            const bool busy = loaded();
            Clock::time_point end = begun + (busy ? DemoServer::kLoadedIoTimeout : DemoServer::kIoTimeout);
            if (untilDeadline)
                end = std::min(end, m_start + (busy ? DemoServer::kLoadedRequestDeadline
                                                    : DemoServer::kRequestDeadline));
            if (Clock::now() >= end) return false;
            const int ready = pollOnce(events, std::min(end, Clock::now() + kLoadCheck));
            if (ready != 0) return ready > 0;
        }
    }

    /// Waits for `events` until `end`, whatever the load.
    bool waitUntil(short events, Clock::time_point end) const {
        for (;;) {
            if (Clock::now() >= end) return false;
            const int ready = pollOnce(events, end);
            if (ready != 0) return ready > 0;
        }
    }

    /// One poll until `end` at most: 1 when `events` came, -1 on a stop or an
    /// error, 0 when nothing happened.
    int pollOnce(short events, Clock::time_point end) const {
        pollfd fds[2] = {{m_fd, events, 0}, {m_stopFd, POLLIN, 0}};
        const int ready = ::poll(fds, 2, millisecondsUntil(end, DemoServer::kIoTimeout));
        if (ready < 0) return errno == EINTR ? 0 : -1;
        if (ready == 0) return 0;
        if (fds[1].revents) m_stopped = true;
        return !m_stopped && fds[0].revents ? 1 : -1;
    }

    /// More bytes from the client into the empty buffer; false at its end,
    /// on a stop, a timeout or the deadline.
    bool fill() {
        if (!waitFor(POLLIN, true)) return false;
        ssize_t n;
        do {
            n = ::recv(m_fd, m_buffer, sizeof m_buffer, 0);
        } while (n < 0 && errno == EINTR);
        if (n <= 0) return false;
        m_next = 0;
        m_end = static_cast<std::size_t>(n);
        return true;
    }

    template <typename Lookup>
    void addressOf(Lookup lookup, std::string& ip, int& port) const {
        sockaddr_in addr{};
        socklen_t length = sizeof addr;
        char text[INET_ADDRSTRLEN] = "";
        if (lookup(m_fd, reinterpret_cast<sockaddr*>(&addr), &length) == 0 && addr.sin_family == AF_INET &&
            ::inet_ntop(AF_INET, &addr.sin_addr, text, sizeof text)) {
            ip = text;
            port = ntohs(addr.sin_port);
        }
    }

    int m_fd;
    int m_stopFd;
    const std::atomic<int>& m_load;
    Clock::time_point m_start;
    char m_buffer[4096];
    std::size_t m_next = 0;
    std::size_t m_end = 0;
    std::size_t m_handedOut = 0;
    std::string m_firstLine;
    bool m_firstLineDone = false;
    bool m_headTooLarge = false;
    mutable bool m_stopped = false;
};

/// The connection the calling worker serves, for the logger and the error handler.
thread_local ConnectionStream* t_connection = nullptr;

}  // namespace

/// httplib's server with our own connection handling: one request per
/// connection through a ConnectionStream, so that timeouts, the deadline,
/// the head limit and a stop reach every read and write.
class DemoServer::Http : public httplib::Server {
public:
    Http() : m_stopFd(::eventfd(0, EFD_CLOEXEC)) {}
    ~Http() override {
        if (m_stopFd >= 0) ::close(m_stopFd);
    }
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    /// The library listens with a queue of 5 connections; a burst beyond
    /// that would have its connects dropped and retried a second later.
    void widenBacklog() { ::listen(svr_sock_, kBacklog); }

    /// Wakes every connection in progress; they end at once.
    void signalStop() {
        const uint64_t one = 1;
        [[maybe_unused]] ssize_t n = ::write(m_stopFd, &one, sizeof one);
    }

    /// Connections taken on and not yet done: waiting for a worker or served.
    std::atomic<int> m_load{0};

private:
    bool process_and_close_socket(socket_t sock) override {
        ConnectionStream stream(sock, m_stopFd, m_load);
        t_connection = &stream;
        bool closed = false;
        const bool answered = process_request(stream, true, closed, [](httplib::Request& req) {
            // Answers go out whole and as they are, whatever the client
            // offers to take instead.
            req.headers.erase("Accept-Encoding");
            req.headers.erase("Range");
            req.headers.erase("Expect");
            req.ranges.clear();
        });
        t_connection = nullptr;
        ::shutdown(sock, SHUT_WR);
        if (!stream.stopped()) stream.drain();
        ::close(sock);
        return answered;
    }

    int m_stopFd;
};

namespace {

/// The library's pool of workers, counting the connections it holds.
class CountingPool : public httplib::TaskQueue {
public:
    CountingPool(std::size_t workers, std::atomic<int>& load) : m_pool(workers), m_load(load) {}
    void enqueue(std::function<void()> fn) override {
        ++m_load;
        m_pool.enqueue([this, fn = std::move(fn)] {
            fn();
            --m_load;
        });
    }
    void shutdown() override { m_pool.shutdown(); }

private:
    httplib::ThreadPool m_pool;
    std::atomic<int>& m_load;
};

}  // namespace

DemoServer::DemoServer() : m_http(std::make_unique<Http>()) {}

DemoServer::~DemoServer() = default;

bool DemoServer::listen(int port, std::string& error) {
    httplib::Server& http = *m_http;
    // Only SO_REUSEADDR: the library's default SO_REUSEPORT would let a second
    // server share the port instead of failing.
    http.set_socket_options([](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        ::fcntl(sock, F_SETFD, FD_CLOEXEC);
    });
    errno = 0;
    // Loopback only: never reachable from outside this machine.
    const int bound = port == 0 ? http.bind_to_any_port("127.0.0.1") : http.bind_to_port("127.0.0.1", port);
    if (bound <= 0) {
        error = "cannot listen on 127.0.0.1:" + std::to_string(port);
        if (errno != 0) error += std::string(": ") + std::strerror(errno);
        return false;
    }
    m_port = port == 0 ? bound : port;
    m_http->widenBacklog();

    m_catalogue = catalogueJSON(m_port);
    for (const DemoGame& game : demoGames()) m_icons[iconFileName(game)] = paintIcon(game, kIconSize);

    http.new_task_queue = [this] { return new CountingPool(kWorkers, m_http->m_load); };
    http.set_default_headers({{"Cache-Control", "no-cache"}});

    http.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        if (!t_connection || !strictRequestLine(t_connection->firstLine())) {
            plain(res, 400, errorText(400));
            return httplib::Server::HandlerResponse::Handled;
        }
        if (req.method == "GET" || req.method == "HEAD") return httplib::Server::HandlerResponse::Unhandled;
        plain(res, 405, errorText(405));
        return httplib::Server::HandlerResponse::Handled;
    });
    http.Get("/moregames", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(m_catalogue, "application/json; charset=utf-8");
    });
    http.Get("/icons/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
        auto icon = m_icons.find(req.matches[1].str());
        if (icon == m_icons.end()) {
            res.status = 404;
            return;
        }
        res.set_content(icon->second, "image/png");
    });
    http.Get("/games/(.*)", [](const httplib::Request& req, httplib::Response& res) {
        const DemoGame* game = findDemoGame(req.matches[1].str());
        if (!game) {
            res.status = 404;
            return;
        }
        res.set_content(gamePage(*game), "text/html; charset=utf-8");
    });
    http.Get("/click", [](const httplib::Request& req, httplib::Response& res) {
        if (!findDemoGame(req.get_param_value("app"))) {
            res.status = 404;
            return;
        }
        plain(res, 200, "click counted");
    });

    http.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request& req, httplib::Response& res) {
            if (t_connection && t_connection->headTooLarge()) {
                res.status = 431;
                res.body.clear();
            }
            // A request cut off in its head never reached the set-up that drops
            // this; its error answer goes out uncompressed too.
            const_cast<httplib::Request&>(req).headers.erase("Accept-Encoding");
            if (res.body.empty()) plain(res, res.status, errorText(res.status));
            return httplib::Server::HandlerResponse::Handled;
        }));
    http.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
        // The library offers ranges on HEAD answers; this server serves none.
        res.headers.erase("Accept-Ranges");
    });
    http.set_logger([](const httplib::Request&, const httplib::Response& res) {
        const std::string line = t_connection ? printable(t_connection->firstLine()) : std::string("?");
        std::printf("%s -> %d\n", line.c_str(), res.status);
        std::fflush(stdout);
    });
    return true;
}

bool DemoServer::run() {
    m_running = true;
    const bool served = m_stopping ? true : m_http->listen_after_bind();
    m_running = false;
    return served;
}

void DemoServer::stop() {
    m_stopping = true;
    m_http->signalStop();
    // The library's stop only reaches an accept loop that has begun.
    while (m_running && !m_http->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    m_http->stop();
}
