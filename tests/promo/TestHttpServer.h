// SPDX-License-Identifier: MIT
// A real HTTP server on a loopback port for the tests: it answers each
// request target with the reply a case set up, on its own thread, one
// connection at a time, and records the targets it was asked for.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testing_http {

struct Reply {
    enum class Kind {
        Whole,  // the whole body, with its length
        Cut,    // announces more than it sends, then closes
        Hang,   // never answers; waits until the client gives up
    };
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    Kind kind = Kind::Whole;
};

class TestHttpServer {
public:
    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int port() const { return m_port; }
    /// "http://127.0.0.1:<port>" followed by `target`.
    std::string url(const std::string& target) const;

    /// Answers `target` (path and query, exactly as requested) with `reply`.
    /// Targets without a route get 404.
    void route(const std::string& target, Reply reply);
    void clearRoutes();

    /// Request targets in the order they arrived.
    std::vector<std::string> requests() const;
    int requestCount() const;
    int requestCount(const std::string& target) const;
    void clearRequests();

private:
    void serve();
    void handle(int fd);
    bool waitReadable(int fd) const;
    Reply replyFor(const std::string& target);

    int m_listenFd = -1;
    int m_wakePipe[2] = {-1, -1};
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::map<std::string, Reply> m_routes;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};

}  // namespace testing_http
