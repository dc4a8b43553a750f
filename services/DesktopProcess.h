// Starting the desktop's helper programs (the address opener, the user-dirs
// lookup) as argument lists through posix_spawnp: no shell ever reads the
// arguments, so nothing in them is taken as a command.
#pragma once

#include <optional>
#include <string>
#include <vector>

class DesktopProcess {
public:
    /// Starts `argv[0]` (looked up in PATH) with `argv` and does not wait for
    /// it; it is reaped when it ends. Its input is /dev/null. False when it
    /// could not be started.
    static bool spawnDetached(const std::vector<std::string>& argv);
    /// Runs `argv` to its end and answers what it wrote to its output (at
    /// most `maxBytes`), or nothing when it could not be started or failed.
    static std::optional<std::string> captureOutput(const std::vector<std::string>& argv,
                                                    size_t maxBytes = 4096);
};
