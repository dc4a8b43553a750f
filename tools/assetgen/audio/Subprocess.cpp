// SPDX-License-Identifier: MIT
#include "tools/assetgen/audio/Subprocess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

// Starts outside programs and waits for them to end. Both runners pass through spawnAndWait, which
// throws when the program cannot start or dies by a signal; they differ in what they do with the
// exit code and in where stderr goes. The child gets this process's environment through environ,
// so it sees the same PATH. programOnPath stands apart: it only searches PATH and starts nothing.
extern char** environ;

namespace assetgen {

namespace {

/// Starts `argv`, stdout discarded and stderr into `errorFile` (inherited when
/// empty), waits for it and returns its exit code; throws when it cannot start
/// or is killed.
int spawnAndWait(const std::vector<std::string>& argv, const std::filesystem::path& errorFile) {
    if (argv.empty()) throw std::invalid_argument("runProgram: empty argument list");
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // posix_spawnp wants char* pointers, so the const is cast away; they point into argv's own
    // strings, which must stay unchanged until the spawn returns.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // The argument array has no length of its own; this null marks its end.
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (!errorFile.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // posix_spawnp returns the error number instead of setting errno, so the message below is made
    // from err.
    const int err = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    const std::string what = argv.front() + " (" + argv.back() + ")";
    if (err != 0) throw std::runtime_error("cannot start " + what + ": " + std::strerror(err));

    int status = 0;
    // A signal handled by this process can interrupt the wait; EINTR means the child is still to
    // be waited for, so the call is repeated.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error("lost " + what + ": " + std::strerror(errno));
    }
    if (WIFSIGNALED(status))
        throw std::runtime_error(what + " was killed by signal " + std::to_string(WTERMSIG(status)));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

void runProgram(const std::vector<std::string>& argv) {
    const int code = spawnAndWait(argv, {});
    if (code != 0)
        throw std::runtime_error(argv.front() + " (" + argv.back() + ") failed with exit code " +
                                 std::to_string(code));
}

int runProgramForExitCode(const std::vector<std::string>& argv, const std::filesystem::path& errorFile) {
    return spawnAndWait(argv, errorFile);
}

bool programOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string all(path);
    size_t start = 0;
    while (start <= all.size()) {
        // The last entry has no ':' after it, so npos is cut to the string's length. For
        // "/bin:/usr/bin" (13 characters) the entries are 0 to 4 and 5 to 13; start then becomes
        // 14 and the loop ends.
        const size_t end = std::min(all.find(':', start), all.size());
        const std::string dir = all.substr(start, end - start);
        if (!dir.empty()) {
            const auto candidate = std::filesystem::path(dir) / program;
            if (access(candidate.c_str(), X_OK) == 0) return true;
        }
        start = end + 1;
    }
    return false;
}

}  // namespace assetgen
