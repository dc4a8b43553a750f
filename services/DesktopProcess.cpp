// SPDX-License-Identifier: MIT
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
    list.reserve(argv.size());
    for (const auto& arg : argv) list.push_back(const_cast<char*>(arg.c_str()));
    list.push_back(nullptr);
    return list;
}

// Spawns with stdin from /dev/null.
bool spawn(const std::vector<std::string>& argv, pid_t& pid) {
    std::vector<char*> list = argumentList(argv);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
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
    if (!spawn(argv, pid)) return false;
    // The opener may stay until the browser has taken the address; a reaper
    // waits for it so that no zombie is left behind.
    std::thread([pid] { waitFor(pid); }).detach();
    return true;
}
