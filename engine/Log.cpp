// SPDX-License-Identifier: MIT
#include "engine/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <map>

namespace engine {

namespace {

// Sends each log line to the console and to the registered sinks, all through one process-wide
// state. Formatted messages are built first and then take the same path as ready-made text, and a
// capture is simply a sink that stores lines.
struct LogState {
    std::map<int, std::function<void(const std::string&)>> sinks;
    int nextId = 1;
    bool console = true;
};

LogState& state() {
    // Created on first use, so logging also works from other static initialisers.
    static LogState s;
    return s;
}

}  // namespace

void logText(const std::string& line) {
    LogState& s = state();
    if (s.console) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    // A sink may remove itself while we walk: iterate over a snapshot.
    auto sinks = s.sinks;
    // A sink added during this walk is not in the snapshot and starts with a later line.
    for (auto& [id, sink] : sinks) sink(line);
}

std::string printable(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        // Where char is signed, UTF-8 bytes would be negative and count as below 0x20; the cast
        // keeps them intact.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) c = '?';
    }
    return out;
}

void logMessage(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring pass consumes its argument list, so it works on a copy and leaves the original
    // for the real pass.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    // An empty result or a formatting error logs an empty line.
    if (n > 0) {
        // Room for the terminating NUL, which is trimmed off again: "ab" needs 3 bytes, then
        // shrinks to 2.
        line.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(line.data(), line.size(), format, args);
        line.resize(static_cast<size_t>(n));
    }
    va_end(args);
    logText(line);
}

int addLogSink(std::function<void(const std::string&)> sink) {
    LogState& s = state();
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void removeLogSink(int id) {
    state().sinks.erase(id);
}

void setConsoleLogging(bool enabled) {
    state().console = enabled;
}

LogCapture::LogCapture() {
    // The sink holds this object's address, which is why the class cannot be copied and the
    // destructor removes the sink.
    m_id = addLogSink([this](const std::string& line) { m_lines.push_back(line); });
}

LogCapture::~LogCapture() {
    removeLogSink(m_id);
}

bool LogCapture::contains(const std::string& line) const {
    return std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end();
}

int LogCapture::count(const std::string& line) const {
    return static_cast<int>(std::count(m_lines.begin(), m_lines.end(), line));
}

int LogCapture::countPrefix(const std::string& prefix) const {
    return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(), [&](const std::string& l) {
        return l.compare(0, prefix.size(), prefix) == 0;
    }));
}

}  // namespace engine
