// SPDX-License-Identifier: MIT
// moregames_server: the demo More Games catalogue on loopback.
//   moregames_server [--port N]
// N defaults to the port of the game's default More Games address; 0 picks a
// free port. The first line on stdout names the address it listens on.
#include <cairo.h>
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "DemoServer.h"

namespace {

constexpr int kDefaultPort = 8765;

int usage(const char* program) {
    std::fprintf(stderr, "usage: %s [--port N]   (N: 0-65535, default %d)\n", program, kDefaultPort);
    return 2;
}

/// The number in `text` when it is a whole port number, else -1.
int parsePort(const char* text) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 65535) return -1;
    return static_cast<int>(value);
}

}  // namespace

int main(int argc, char** argv) {
    int port = kDefaultPort;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            port = parsePort(argv[++i]);
            if (port < 0) return usage(argv[0]);
        } else if (arg.rfind("--port=", 0) == 0) {
            port = parsePort(argv[i] + 7);
            if (port < 0) return usage(argv[0]);
        } else {
            return usage(argv[0]);
        }
    }

    // SIGINT and SIGTERM are taken by this thread alone, with sigwait; every
    // thread started later inherits the blocked set. SIGUSR1 is the serving
    // thread's word that it ended on its own.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    int status = 0;
    {
        DemoServer server;
        std::string error;
        if (!server.listen(port, error)) {
            std::fprintf(stderr, "moregames_server: %s\n", error.c_str());
            status = 1;
        } else {
            std::printf("moregames_server listening on http://127.0.0.1:%d/moregames\n", server.port());
            std::fflush(stdout);
            const pthread_t mainThread = pthread_self();
            bool served = true;
            std::thread serving([&] {
                served = server.run();
                pthread_kill(mainThread, SIGUSR1);
            });
            int signal = 0;
            sigwait(&signals, &signal);
            server.stop();
            serving.join();
            if (!served) {
                std::fprintf(stderr, "moregames_server: the listening socket failed\n");
                status = 1;
            }
            std::printf("moregames_server stopped\n");
        }
    }
    cairo_debug_reset_static_data();
    return status;
}
