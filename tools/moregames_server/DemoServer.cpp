#include "DemoServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "DemoGames.h"
#include "IconPainter.h"

namespace {

constexpr std::size_t kMaxHeadBytes = 8192;
constexpr int kIconSize = 128;
constexpr int kSocketTimeoutSeconds = 2;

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

HttpAnswer plain(int status, const std::string& text) {
    return {status, "text/plain; charset=utf-8", text + "\n"};
}

void sendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // the client went away or stalled
        sent += static_cast<std::size_t>(n);
    }
}

bool headComplete(const std::string& head) {
    return head.find("\r\n\r\n") != std::string::npos || head.find("\n\n") != std::string::npos;
}

}  // namespace

DemoServer::~DemoServer() {
    if (m_listenFd >= 0) ::close(m_listenFd);
}

bool DemoServer::listen(int port, std::string& error) {
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listenFd < 0) {
        error = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    int yes = 1;
    ::setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // never reachable from outside this machine
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (::bind(m_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(m_listenFd, 16) != 0) {
        error = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno);
        return false;
    }
    socklen_t length = sizeof addr;
    ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&addr), &length);
    m_port = ntohs(addr.sin_port);

    m_catalogue = catalogueJSON(m_port);
    for (const DemoGame& game : demoGames()) m_icons[iconFileName(game)] = paintIcon(game, kIconSize);
    return true;
}

void DemoServer::run(const volatile std::sig_atomic_t& stop) {
    while (!stop) {
        pollfd waiting{m_listenFd, POLLIN, 0};
        // A short wait, so that a stop signal is noticed even between calls.
        int ready = ::poll(&waiting, 1, 250);
        if (ready <= 0) continue;
        int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        serveConnection(fd);
        ::close(fd);
    }
}

void DemoServer::serveConnection(int fd) {
    timeval timeout{kSocketTimeoutSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);

    std::string head;
    while (!headComplete(head) && head.size() <= kMaxHeadBytes) {
        char buffer[2048];
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // closed, or silent past the timeout
        head.append(buffer, static_cast<std::size_t>(n));
    }
    if (head.empty()) return;  // a connection that said nothing gets nothing

    HttpAnswer reply;
    bool headOnly = false;
    std::optional<HttpRequest> request;
    if (head.size() > kMaxHeadBytes) {
        reply = plain(431, "request head too large");
    } else if (!headComplete(head) || !(request = parseRequestHead(head))) {
        reply = plain(400, "bad request");
    } else {
        headOnly = request->method == "HEAD";
        reply = answer(*request);
    }
    std::printf("%s -> %d\n", printableRequestLine(head).c_str(), reply.status);
    std::fflush(stdout);
    sendAll(fd, formatAnswer(reply, headOnly));
    ::shutdown(fd, SHUT_WR);
    // Reads what the client still sends (a head cut off for being too large)
    // before closing, so that the close does not reset the connection and
    // take the answer with it.
    timeval linger{0, 200000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &linger, sizeof linger);
    char rest[4096];
    for (int i = 0; i < 64 && ::recv(fd, rest, sizeof rest, 0) > 0; ++i) {
    }
}

HttpAnswer DemoServer::answer(const HttpRequest& request) const {
    if (request.method != "GET" && request.method != "HEAD") return plain(405, "only GET and HEAD");

    if (request.path == "/moregames") return {200, "application/json; charset=utf-8", m_catalogue};

    const std::string iconPrefix = "/icons/";
    if (request.path.rfind(iconPrefix, 0) == 0) {
        auto icon = m_icons.find(request.path.substr(iconPrefix.size()));
        if (icon != m_icons.end()) return {200, "image/png", icon->second};
    }

    const std::string gamePrefix = "/games/";
    if (request.path.rfind(gamePrefix, 0) == 0) {
        if (const DemoGame* game = findDemoGame(request.path.substr(gamePrefix.size())))
            return {200, "text/html; charset=utf-8", gamePage(*game)};
    }

    if (request.path == "/click" && findDemoGame(queryValue(request.query, "app")))
        return plain(200, "click counted");

    return plain(404, "not found");
}
