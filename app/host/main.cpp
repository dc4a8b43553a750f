// SPDX-License-Identifier: MIT
// The `salon` program: plays the game in a window, or headless for tests and
// scripted play. See `salon --help`.
#include <iostream>

#include "app/host/Host.h"
#include "app/host/HostOptions.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = HostOptions::parse(argc, argv, error);
    if (!options) {
        std::cerr << "salon: " << error << "\n\n" << HostOptions::usage();
        return Host::kBadInput;
    }
    Host host(std::move(*options));
    return host.run();
}
