// SPDX-License-Identifier: MIT
#include "env/SpokenLines.h"

#include <cstdio>

#include "engine/AudioEngine.h"

namespace {

/// Folders of numbered lines, with the first and last number.
struct NumberedLines {
    // Goes to snprintf together with one int, so each pattern must hold exactly one %d.
    const char* pattern;
    int first, last;
};
constexpr NumberedLines kLines[] = {
    {"sfx/home/c%d.mp3", 1, 4},   {"sfx/characters/%d.mp3", 1, 5}, {"sfx/spa/%d.mp3", 1, 11},
    {"sfx/makeup/%d.mp3", 1, 13}, {"sfx/dress/%d.mp3", 1, 11},     {"sfx/man/%d.mp3", 1, 5},
    {"sfx/nails/%d.mp3", 1, 4},
};

}  // namespace

// Both ends of a row count: the home row, 1 to 4, gives sfx/home/c1.mp3 up to sfx/home/c4.mp3.
std::set<std::string> spokenLineFiles() {
    std::set<std::string> files;
    for (const auto& lines : kLines)
        for (int i = lines.first; i <= lines.last; ++i) {
            // A path longer than 63 characters would be cut by snprintf, and the cut name would
            // enter the set.
            char name[64];
            std::snprintf(name, sizeof name, lines.pattern, i);
            files.insert(name);
        }
    return files;
}

void duckUnderSpokenLines() {
    engine::AudioEngine::getInstance()->setDuckingEffects(spokenLineFiles(), kSpokenLineDuckGain);
}
