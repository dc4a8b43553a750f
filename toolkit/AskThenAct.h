// SPDX-License-Identifier: MIT
// One question through the native dialog, answered later on a node that may
// be gone by then: the answer reaches the node only while it lives, and only
// after a short delay owned by the node, so leaving the scene drops it.
#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"
#include "services/Utils.h"

/// Asks `texts`; when the answer event arrives and `node` still lives, calls
/// `act` with the event `delay` seconds later, as `node`'s delayed call `key`.
/// `act` may capture `node` plainly: it runs only from a call the node owns.
void askThenAct(engine::Node& node, const DialogTexts& texts, float delay, const std::string& key,
                std::function<void(const std::string& event)> act);
