#include "services/DesktopProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <thread>

#include "engine/Error.h"

extern char** environ;

namespace {

std::vector<char*> argumentList(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) throw engine::InvalidArgument("DesktopProcess: no program named");
    std::vector<char*> list;
    for (const auto& arg : argv) list.push_back(const_cast<char*>(arg.c_str()));
    list.push_back(nullptr);
    return list;
}

// Spawns with stdin from /dev/null and stdout into `outFd` when it is >= 0.
bool spawn(const std::vector<std::string>& argv, int outFd, pid_t& pid) {
    std::vector<char*> list = argumentList(argv);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (outFd >= 0) posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    int rc = posix_spawnp(&pid, list[0], &actions, nullptr, list.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0;
}

int waitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return status;
}

}  // namespace

bool DesktopProcess::spawnDetached(const std::vector<std::string>& argv) {
    pid_t pid = 0;
    if (!spawn(argv, -1, pid)) return false;
    // The opener may stay until the browser has taken the address; a reaper
    // waits for it so that no zombie is left behind.
    std::thread([pid] { waitFor(pid); }).detach();
    return true;
}

std::optional<std::string> DesktopProcess::captureOutput(const std::vector<std::string>& argv,
                                                         size_t maxBytes) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    pid_t pid = 0;
    bool started = spawn(argv, fds[1], pid);
    close(fds[1]);
    if (!started) {
        close(fds[0]);
        return std::nullopt;
    }
    std::string out;
    char buffer[512];
    for (;;) {
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (out.size() < maxBytes)
            out.append(buffer, std::min(static_cast<size_t>(n), maxBytes - out.size()));
    }
    close(fds[0]);
    int status = waitFor(pid);
    if (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}
