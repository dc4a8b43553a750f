// SPDX-License-Identifier: MIT
#include "TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace testing_http {

namespace {

// Serves canned HTTP replies on the loopback interface from one background thread, so tests can
// exercise a client without a network. The constructor opens the socket and starts the thread,
// which accepts a connection, reads the request head, logs its target and answers from the route
// table. Routes and the request log are shared with the calling threads under one mutex. A byte in
// the wake pipe ends whatever wait the thread is in, which lets the destructor join it.
const char* reasonOf(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// A send may take only part of the data, so the loop continues from the first unsent byte.
// MSG_NOSIGNAL turns a client that has gone away into an error return, where SIGPIPE would end the
// test process; the rest is then dropped silently.
void sendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

// The thread starts last because it uses the pipe and the listening socket at once. Clients can
// connect as soon as the constructor returns, since the backlog holds them until the thread
// accepts.
TestHttpServer::TestHttpServer() {
    if (::pipe(m_wakePipe) != 0) throw std::runtime_error("TestHttpServer: pipe failed");
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listenFd < 0) throw std::runtime_error("TestHttpServer: socket failed");
    int yes = 1;
    ::setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;  // any free port
    if (::bind(m_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(m_listenFd, 16) != 0)
        throw std::runtime_error("TestHttpServer: bind failed");
    socklen_t len = sizeof addr;
    ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
    // The bind replaced port 0 with a real one, read back here in network byte order.
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { serve(); });
}

// The byte is never read, so every later wait sees it too and the thread unwinds from any depth.
// The descriptors are closed only after the join, because the thread polls them until then.
TestHttpServer::~TestHttpServer() {
    char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(m_wakePipe[1], &byte, 1);
    m_thread.join();
    ::close(m_listenFd);
    ::close(m_wakePipe[0]);
    ::close(m_wakePipe[1]);
}

// The target is appended directly to the port, so it must begin with a slash.
std::string TestHttpServer::url(const std::string& target) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + target;
}

// Targets are matched as exact strings, including any query. A route set again replaces the
// earlier reply from the next lookup on.
void TestHttpServer::route(const std::string& target, Reply reply) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_routes[target] = std::move(reply);
}

void TestHttpServer::clearRoutes() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_routes.clear();
}

std::vector<std::string> TestHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

int TestHttpServer::requestCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_requests.size());
}

int TestHttpServer::requestCount(const std::string& target) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(std::count(m_requests.begin(), m_requests.end(), target));
}

void TestHttpServer::clearRequests() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.clear();
}

// Logs the target before the lookup, so unrouted requests count as well. The reply is returned by
// value, so changing the routes afterwards cannot affect one being sent.
Reply TestHttpServer::replyFor(const std::string& target) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.push_back(target);
    auto it = m_routes.find(target);
    if (it != m_routes.end()) return it->second;
    Reply notFound;
    notFound.status = 404;
    notFound.contentType = "text/plain";
    notFound.body = "not found";
    return notFound;
}

// Waits until `fd` can be read; false when the server is being stopped.
bool TestHttpServer::waitReadable(int fd) const {
    pollfd fds[2] = {{fd, POLLIN, 0}, {m_wakePipe[0], POLLIN, 0}};
    for (;;) {
        int n = ::poll(fds, 2, -1);
        if (n < 0 && errno == EINTR) continue;
        // The pipe is checked before the descriptor, so stopping wins when both are ready.
        if (n < 0 || (fds[1].revents & POLLIN)) return false;
        // Hang-ups and errors count as readable too; the caller's next recv or accept then reports
        // them.
        if (fds[0].revents) return true;
    }
}

// Connections are handled one at a time, so a hanging reply keeps later clients waiting in the
// backlog.
void TestHttpServer::serve() {
    while (waitReadable(m_listenFd)) {
        int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        handle(fd);
        ::close(fd);
    }
}

// Reads up to the blank line that ends the headers. A client that closes earlier gets no reply and
// leaves no entry in the log.
void TestHttpServer::handle(int fd) {
    std::string request;
    while (request.find("\r\n\r\n") == std::string::npos) {
        if (!waitReadable(fd)) return;
        char buffer[4096];
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    // "GET <target> HTTP/1.1"
    std::size_t first = request.find(' ');
    std::size_t second = request.find(' ', first + 1);
    if (first == std::string::npos || second == std::string::npos) return;
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target is the 2 characters from 4:
    // "/a".
    Reply reply = replyFor(request.substr(first + 1, second - first - 1));

    if (reply.kind == Reply::Kind::Hang) {
        // Holds the connection until the client closes it (its timeout).
        char buffer[256];
        while (waitReadable(fd) && ::recv(fd, buffer, sizeof buffer, 0) > 0) {
        }
        return;
    }
    // A cut reply promises 1000 bytes more than it sends: a 5-byte body is announced as 1005, and
    // the close that follows shows the client a truncated transfer.
    std::size_t announced = reply.body.size() + (reply.kind == Reply::Kind::Cut ? 1000 : 0);
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonOf(reply.status) + "\r\n";
    if (!reply.contentType.empty()) head += "Content-Type: " + reply.contentType + "\r\n";
    for (const auto& [name, value] : reply.headers) head += name + ": " + value + "\r\n";
    head += "Content-Length: " + std::to_string(announced) + "\r\nConnection: close\r\n\r\n";
    sendAll(fd, head + reply.body);
}

}  // namespace testing_http
