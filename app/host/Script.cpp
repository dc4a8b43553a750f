// SPDX-License-Identifier: MIT
#include "app/host/Script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string_view>

namespace {

/// Every character that separates words: space, tab, vertical tab, form
/// feed and carriage return all count alike (a line ends at the newline).
constexpr std::string_view kBlanks = " \t\v\f\r";

bool isBlank(char c) {
    return kBlanks.find(c) != std::string_view::npos;
}

/// Strips a comment and the blanks around the rest.
std::string stripLine(const std::string& raw) {
    std::string line = raw;
    for (size_t i = 0; i < line.size(); ++i) {
        // A '#' opens a comment only at the start or after a blank, so "wait 1 # rest" becomes
        // "wait 1" while a file name such as "shot#2.png" stays whole.
        if (line[i] == '#' && (i == 0 || isBlank(line[i - 1]))) {
            line.erase(i);
            break;
        }
    }
    // The carriage return is among the blanks, so scripts with Windows line ends parse the same. A
    // line holding only blanks or a comment comes back empty, and Script::parse skips it.
    size_t begin = line.find_first_not_of(kBlanks);
    if (begin == std::string::npos) return "";
    size_t end = line.find_last_not_of(kBlanks);
    return line.substr(begin, end - begin + 1);
}

/// The words of a line, split at the same blanks that `stripLine` trims.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    size_t at = line.find_first_not_of(kBlanks);
    // A run of blanks counts as one separator, so no empty words arise: "tap  10 20" gives three
    // words.
    while (at != std::string::npos) {
        size_t end = line.find_first_of(kBlanks, at);
        out.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? end : line.find_first_not_of(kBlanks, end);
    }
    return out;
}

/// A finite decimal number that is the whole word.
std::optional<double> number(const std::string& word) {
    double value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The end check rejects trailing text such as "1.5s", and the error code rejects values out of
    // range such as "1e999". The finite check is needed because from_chars accepts "inf" and
    // "nan". Parsing ignores the locale, so the decimal sign is always a point.
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool endsWith(const std::string& text, const std::string& ending) {
    // The text must be longer than the ending, so ".png" with no name before it is refused.
    return text.size() > ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

struct Syntax {
    const char* name;
    ScriptCommand::Kind kind;
    int numbers;  // -1: the rest of the line is one text
};

// A new command needs a row here and, if it takes numbers, a case in the switch of parseLine. The
// count given here is what makes the indexes used there valid.
constexpr Syntax kSyntax[] = {
    {"wait", ScriptCommand::Kind::Wait, 1},      {"down", ScriptCommand::Kind::Down, 2},
    {"move", ScriptCommand::Kind::Move, 2},      {"up", ScriptCommand::Kind::Up, 2},
    {"tap", ScriptCommand::Kind::Tap, 2},        {"drag", ScriptCommand::Kind::Drag, 5},
    {"answer", ScriptCommand::Kind::Answer, -1}, {"screenshot", ScriptCommand::Kind::Screenshot, -1},
    {"tree", ScriptCommand::Kind::Tree, -1},     {"back", ScriptCommand::Kind::Back, 0},
};

/// The command of one non-empty line, or an error text.
std::optional<ScriptCommand> parseLine(const std::string& line, int lineNumber, std::string& error) {
    const std::vector<std::string> w = words(line);
    if (w.empty()) {
        error = "no command";
        return std::nullopt;
    }
    const Syntax* syntax = nullptr;
    for (const auto& s : kSyntax)
        if (w[0] == s.name) syntax = &s;
    if (!syntax) {
        error = "unknown command \"" + w[0] + "\"";
        return std::nullopt;
    }
    ScriptCommand command;
    command.kind = syntax->kind;
    command.line = lineNumber;

    if (syntax->numbers < 0) {
        // The text is cut from the line and not joined from the words, so blanks inside it
        // survive: "answer Not  now" keeps both spaces. The line is already trimmed, so anything
        // longer than the command word has a non-blank after it and the search cannot fail.
        command.text =
            line.size() > w[0].size() ? line.substr(line.find_first_not_of(kBlanks, w[0].size())) : "";
        if (command.text.empty()) {
            error = std::string(syntax->name) + " needs " +
                    (syntax->kind == ScriptCommand::Kind::Answer ? "a button text" : "a file name");
            return std::nullopt;
        }
        if (syntax->kind == ScriptCommand::Kind::Screenshot && !endsWith(command.text, ".png")) {
            error = "screenshot needs a file name ending in .png";
            return std::nullopt;
        }
        if (syntax->kind == ScriptCommand::Kind::Tree && !endsWith(command.text, ".json")) {
            error = "tree needs a file name ending in .json";
            return std::nullopt;
        }
        return command;
    }

    // The count must match exactly, so from here on the values can be indexed without further
    // checks.
    if (static_cast<int>(w.size()) - 1 != syntax->numbers) {
        error = syntax->numbers == 0
                    ? std::string(syntax->name) + " takes nothing after it"
                    : std::string(syntax->name) + " takes " + std::to_string(syntax->numbers) + " number" +
                          (syntax->numbers == 1 ? "" : "s");
        return std::nullopt;
    }
    std::vector<double> values;
    for (size_t i = 1; i < w.size(); ++i) {
        auto value = number(w[i]);
        if (!value) {
            error = "\"" + w[i] + "\" is not a number";
            return std::nullopt;
        }
        values.push_back(*value);
    }
    // Touch points lie far outside any screen at most; beyond that a float cannot hold them.
    constexpr double kMaxCoordinate = 100000;
    // The fifth number of a drag is its duration, so only the first four are held to the
    // coordinate limit. Durations have their own range check below.
    const size_t coordinates = command.kind == ScriptCommand::Kind::Drag ? 4 : values.size();
    if (command.kind != ScriptCommand::Kind::Wait) {
        for (size_t i = 0; i < coordinates; ++i) {
            if (std::fabs(values[i]) > kMaxCoordinate) {
                error = "coordinates must lie between -100000 and 100000";
                return std::nullopt;
            }
        }
    }
    // Reads the pair starting at the given index. "drag 10 20 110 220 0.5" goes from (10, 20) to
    // (110, 220) in 0.5 seconds.
    auto point = [&](size_t at) {
        return engine::Vec2{static_cast<float>(values[at]), static_cast<float>(values[at + 1])};
    };
    switch (command.kind) {
        case ScriptCommand::Kind::Wait:
            command.seconds = values[0];
            break;
        case ScriptCommand::Kind::Drag:
            command.from = point(0);
            command.to = point(2);
            command.seconds = values[4];
            break;
        case ScriptCommand::Kind::Down:
        case ScriptCommand::Kind::Move:
        case ScriptCommand::Kind::Up:
        case ScriptCommand::Kind::Tap:
            command.from = point(0);
            break;
        default:
            break;
    }
    // One check serves both wait and drag, which are the commands that set seconds above.
    // Not-a-number would pass both comparisons, but number() has already refused it.
    if (command.seconds < 0 || command.seconds > 24 * 3600) {
        error = "seconds must lie between 0 and 86400";
        return std::nullopt;
    }
    return command;
}

}  // namespace

std::optional<std::string> Script::readFile(const std::string& path, std::string& error) {
    // Opened without waiting (a pipe with no writer would block the open),
    // then checked on the open file itself, so that nothing can be swapped
    // in between the check and the read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::string("cannot read the script: ") + std::strerror(errno);
        return std::nullopt;
    }
    const std::string tooLarge =
        "the script is larger than " + std::to_string(kMaxFileBytes / (1024 * 1024)) + " MiB";
    struct stat info {};
    std::optional<std::string> text;
    // The type is read only if fstat succeeded. Folders, pipes and devices are turned away here,
    // before any read could wait or go on without end.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "the script is not a regular file";
    } else if (static_cast<unsigned long long>(info.st_size) > kMaxFileBytes) {
        error = tooLarge;
    } else {
        // One byte more than the cap shows a file that grew since the check.
        std::string bytes(kMaxFileBytes + 1, '\0');
        std::size_t got = 0;
        // A read may return fewer bytes than asked, so the loop goes on until the end of the file
        // or a full buffer. A call interrupted by a signal is simply repeated.
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = std::string("cannot read the script: ") + std::strerror(errno);
                break;
            }
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        // An empty error is the sign that the loop ended without a failure, so the caller must
        // pass `error` in empty; text left in it from before would make a good file return
        // nothing.
        if (error.empty() && got > kMaxFileBytes) {
            error = tooLarge;
        } else if (error.empty()) {
            // Cuts off the unused zero bytes, so the text is exactly as long as what was read.
            bytes.resize(got);
            text = std::move(bytes);
        }
    }
    ::close(fd);
    // Every path after a successful open comes through here, so the descriptor is closed whether
    // or not there is a text.
    return text;
}

std::optional<Script> Script::parse(const std::string& text, std::string& error) {
    Script script;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines are counted too, so the number in an error matches what an
        // editor shows.
        ++lineNumber;
        const std::string line = stripLine(raw);
        if (line.empty()) continue;
        std::string why;
        auto command = parseLine(line, lineNumber, why);
        if (!command) {
            // The first bad line ends the parse and the commands gathered so far are dropped, so a
            // caller never gets part of a script.
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        }
        script.m_commands.push_back(std::move(*command));
    }
    // A text with no commands is not an error; it gives a script with an empty command list.
    return script;
}
