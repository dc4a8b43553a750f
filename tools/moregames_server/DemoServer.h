// SPDX-License-Identifier: MIT
// The demo More Games server on 127.0.0.1, built on cpp-httplib: a pool of
// workers serves one request per connection each, every request line goes
// to stdout with its status, and a bad request is answered, never fatal.
// No client holds a worker for long: each read and write has a timeout, a
// request a deadline, and a request head a size limit; under load the
// timeout and the deadline are much shorter.
#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <string>

class DemoServer {
public:
    /// The longest wait for one read or write of a connection.
    static constexpr std::chrono::milliseconds kIoTimeout{2000};
    /// The longest a client may take to send its request, however steadily
    /// it trickles in; then it is answered as it stands. (The answers, a few
    /// kilobytes each, fit the socket's buffer, so a connection ends soon after.)
    static constexpr std::chrono::milliseconds kRequestDeadline{5000};
    /// Connections served at the same time; more wait for a free worker.
    static constexpr int kWorkers = 128;
    /// With more connections than this taken on and not yet done, the server
    /// is under load: every connection then gets kLoadedIoTimeout for each
    /// read and kLoadedRequestDeadline for its request, so that idle and
    /// trickling clients hold a worker a moment only. Behind 500 of them a
    /// client that sends its request at once is answered within about
    /// 500 / kWorkers x kLoadedRequestDeadline.
    static constexpr int kLoadedAbove = kWorkers / 4;
    static constexpr std::chrono::milliseconds kLoadedIoTimeout{50};
    static constexpr std::chrono::milliseconds kLoadedRequestDeadline{100};
    /// The largest request head read; a longer one is answered 431.
    static constexpr std::size_t kMaxHeadBytes = 8192;

    DemoServer();
    ~DemoServer();
    DemoServer(const DemoServer&) = delete;
    DemoServer& operator=(const DemoServer&) = delete;

    /// Binds 127.0.0.1:`port` (0 picks a free port) and prepares the
    /// catalogue and icons for it. False, with `error` set, when it cannot.
    bool listen(int port, std::string& error);
    int port() const { return m_port; }

    /// Serves until stop() is called; false when the listening socket failed.
    bool run();
    /// Makes run() return promptly, also ending the connections in progress.
    /// Callable from any thread (not from a signal handler).
    void stop();

private:
    class Http;
    std::unique_ptr<Http> m_http;
    int m_port = 0;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stopping{false};
    std::string m_catalogue;
    std::map<std::string, std::string> m_icons;  // file name -> PNG bytes
};
