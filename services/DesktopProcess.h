// SPDX-License-Identifier: MIT
// Starting the desktop's helper programs (the address opener) as argument
// lists through posix_spawnp: no shell ever reads the arguments, so nothing
// in them is taken as a command.
#pragma once

#include <string>
#include <vector>

class DesktopProcess {
public:
    /// Starts `argv[0]` (looked up in PATH) with `argv` and does not wait for
    /// it; it is reaped when it ends. Its input is /dev/null. False when it
    /// could not be started.
    static bool spawnDetached(const std::vector<std::string>& argv);
};
