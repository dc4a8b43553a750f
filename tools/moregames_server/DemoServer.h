// The demo More Games server: one connection at a time on 127.0.0.1, each
// request line logged to stdout, and a bad request answered, never fatal.
#pragma once

#include <csignal>
#include <map>
#include <string>

#include "HttpRequest.h"

class DemoServer {
public:
    DemoServer() = default;
    ~DemoServer();
    DemoServer(const DemoServer&) = delete;
    DemoServer& operator=(const DemoServer&) = delete;

    /// Binds 127.0.0.1:`port` (0 picks a free port) and prepares the
    /// catalogue and icons for it. False, with `error` set, when it cannot.
    bool listen(int port, std::string& error);
    int port() const { return m_port; }

    /// Serves until `stop` becomes non-zero.
    void run(const volatile std::sig_atomic_t& stop);

    /// What a well-formed request gets.
    HttpAnswer answer(const HttpRequest& request) const;

private:
    void serveConnection(int fd);

    int m_listenFd = -1;
    int m_port = 0;
    std::string m_catalogue;
    std::map<std::string, std::string> m_icons;  // file name -> PNG bytes
};
