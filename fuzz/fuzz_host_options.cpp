// SPDX-License-Identifier: MIT
// The program's command line on any arguments (the input split at NUL
// bytes): options within their limits, or an error, never both.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/host/HostOptions.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first word takes the program name's place, so input bytes only become arguments.
    std::vector<std::string> words{"salon"};
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        // Bytes "a", NUL, "b" give two words, and two NULs in a row give an empty one between
        // them.
        if (data[i] == '\0') {
            words.push_back(word);
            word.clear();
        } else {
            word.push_back(static_cast<char>(data[i]));
        }
    }
    // Adds the last word even if empty, so a lone NUL gives two empty arguments and an empty input
    // none.
    if (size > 0) words.push_back(word);
    std::vector<char*> argv;
    // The pointers lead into the strings, so words must not change from here on.
    for (auto& w : words) argv.push_back(w.data());
    // Ends the array as main's argv does, and is not counted in the size passed on.
    argv.push_back(nullptr);

    std::string error;
    auto options = HostOptions::parse(static_cast<int>(words.size()), argv.data(), error);
    if (!options) {
        check(!error.empty());
        return 0;
    }
    check(error.empty());
    check(options->frame.width >= 1 && options->frame.width <= 16384);
    check(options->frame.height >= 1 && options->frame.height <= 16384);
    if (options->seconds)
        check(std::isfinite(*options->seconds) && *options->seconds >= 0 && *options->seconds <= 86400);
    return 0;
}
