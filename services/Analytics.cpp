// SPDX-License-Identifier: MIT
#include "services/Analytics.h"

#include "engine/Log.h"

// Holds one process-wide session flag; a missing or empty key returns before touching it, so a
// session started earlier still counts as started.
Analytics& Analytics::shared() {
    static Analytics instance;
    return instance;
}

void Analytics::startSession(const std::optional<std::string>& key) {
    if (!key || key->empty()) {
        engine::logMessage("Analytics: no session key, session not started");
        return;
    }
    m_started = true;
    engine::logMessage("Analytics: session started");
}
