// SPDX-License-Identifier: MIT
// The made-up games of the studio that the demo server lists, and the
// catalogue document it serves for them.
#pragma once

#include <string>
#include <vector>

enum class Emblem { Cupcake, Star, Heart, Flower };

struct DemoGame {
    const char* id;           // used in the icon, page and click addresses
    const char* name;         // UTF-8; the catalogue writes it with \u escapes
    const char* description;  // UTF-8
    unsigned topColour;       // 0xRRGGBB, the icon's gradient
    unsigned bottomColour;
    Emblem emblem;
};

const std::vector<DemoGame>& demoGames();

/// The game with this id, or nullptr.
const DemoGame* findDemoGame(const std::string& id);

/// The icon's file name ("<id>-v1.png"): a new look gets a new name, because
/// the game's icon cache never replaces a file it has.
std::string iconFileName(const DemoGame& game);

/// The catalogue document: every non-ASCII character as a \u escape, every
/// address pointing back at this server on `port`.
std::string catalogueJSON(int port);
