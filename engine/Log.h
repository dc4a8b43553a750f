// SPDX-License-Identifier: MIT
// The game's one log: printf-style, one line per call, to the console and to
// any capture a test or the host installs.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Writes one formatted line to the log.
void logMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Writes one already formatted line to the log.
void logText(const std::string& line);

/// `text` with every control character (bytes below 0x20 and DEL) shown as
/// '?'. Text from outside (addresses, downloaded values) goes through it
/// before it is logged, so that it cannot forge or break log lines.
std::string printable(const std::string& text);

/// Receives every logged line; returns an id for removeLogSink.
int addLogSink(std::function<void(const std::string&)> sink);
void removeLogSink(int id);

/// Turns console output off or on (tests keep the console quiet).
void setConsoleLogging(bool enabled);

/// Collects the lines logged while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }
    bool contains(const std::string& line) const;
    /// Number of lines equal to `line`.
    int count(const std::string& line) const;
    /// Number of lines that start with `prefix`.
    int countPrefix(const std::string& prefix) const;
    void clear() { m_lines.clear(); }

private:
    std::vector<std::string> m_lines;
    int m_id;
};

}  // namespace engine
