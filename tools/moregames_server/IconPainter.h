// SPDX-License-Identifier: MIT
// Draws the demo games' icons with cairo: a rounded square in the game's
// colours with a white emblem.
#pragma once

#include <string>

#include "DemoGames.h"

/// The icon as PNG bytes, `size` pixels square.
std::string paintIcon(const DemoGame& game, int size);
