// SPDX-License-Identifier: MIT
// The analytics service of the desktop build: the start-up opens its session,
// which is logged and otherwise does nothing. Nothing leaves the machine.
#pragma once

#include <optional>
#include <string>

class Analytics {
public:
    static Analytics& shared();

    /// Opens the session for `key` (the configuration's "flurry key"). The
    /// key itself is never logged. A missing or empty key opens no session.
    void startSession(const std::optional<std::string>& key);
    bool isSessionStarted() const { return m_started; }
    /// Forgets the session (each environment set-up starts from none).
    void reset() { m_started = false; }

private:
    Analytics() = default;
    bool m_started = false;
};
