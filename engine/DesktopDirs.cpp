// SPDX-License-Identifier: MIT
#include "engine/DesktopDirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/FileUtils.h"

namespace fs = std::filesystem;

namespace engine::desktopdirs {

namespace {

// Builds folder paths in layers: a value from the environment comes first, then a fixed path below
// home(). For a user folder, userDir() loads the settings file found through configHome() and
// passes its text to parseUserDir(), which tries valueOfLine() on each line. The helpers answer
// nullopt for "no usable value" and leave the fallback to their caller. No result is kept between
// calls, so a changed environment shows at the next call.
std::optional<std::string> absoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    // The base directory rules ignore a relative value.
    if (value && value[0] == '/') return std::string(value);
    return std::nullopt;
}

// Stops at one character so that the root stays a path: "/a//" becomes "/a" and "//" becomes "/".
std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

void skipBlanks(const std::string& line, size_t& i) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
}

/// The value of one "XDG_<name>_DIR=..." line, or nothing when the line is
/// another name or not a usable assignment.
std::optional<std::string> valueOfLine(const std::string& line, const std::string& key,
                                       const std::string& homeFolder) {
    size_t i = 0;
    skipBlanks(line, i);
    // skipBlanks() leaves i at line.size() at most, a position compare() accepts; a larger one
    // would throw. A longer name with the same start passes here and fails at the "=" test.
    if (line.compare(i, key.size(), key) != 0) return std::nullopt;
    i += key.size();
    skipBlanks(line, i);
    if (i >= line.size() || line[i] != '=') return std::nullopt;
    ++i;
    skipBlanks(line, i);
    if (i >= line.size() || line[i] != '"') return std::nullopt;
    ++i;
    std::string value;
    bool closed = false;
    for (; i < line.size(); ++i) {
        char c = line[i];
        // A backslash before any other character, or at the end of the line, is kept as part of
        // the value.
        if (c == '\\' && i + 1 < line.size() &&
            std::string("\"\\$`").find(line[i + 1]) != std::string::npos) {
            value += line[++i];
        } else if (c == '"') {
            closed = true;
            break;
        } else {
            value += c;
        }
    }
    if (!closed) return std::nullopt;
    if (value.rfind("$HOME", 0) == 0) {
        std::string rest = value.substr(5);
        if (!rest.empty() && rest[0] != '/') return std::nullopt;  // "$HOMEWORK" is another variable
        return withoutTrailingSlashes(homeFolder + rest);
    }
    if (value.empty() || value[0] != '/') return std::nullopt;
    return withoutTrailingSlashes(value);
}

}  // namespace

std::string home() {
    if (const char* value = std::getenv("HOME"); value && *value) return value;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

std::string dataHome() {
    return absoluteEnv("XDG_DATA_HOME").value_or(home() + "/.local/share");
}

std::string configHome() {
    return absoluteEnv("XDG_CONFIG_HOME").value_or(home() + "/.config");
}

std::optional<std::string> parseUserDir(const std::string& fileText, const std::string& name,
                                        const std::string& homeFolder) {
    const std::string key = "XDG_" + name + "_DIR";
    std::optional<std::string> found;
    std::istringstream lines(fileText);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A line without a usable value leaves the earlier find in place, so a malformed later
        // assignment does not undo a good one.
        if (auto value = valueOfLine(line, key, withoutTrailingSlashes(homeFolder))) found = value;
    }
    return found;
}

std::optional<std::string> userDir(const std::string& name) {
    // Opened without blocking and read only as a regular file of at most
    // kMaxUserDirsBytes: a FIFO or a link to a device there is no answer.
    std::optional<std::string> text = readBoundedFile(configHome() + "/user-dirs.dirs", kMaxUserDirsBytes);
    if (!text) return std::nullopt;
    const std::string homeFolder = home();
    auto folder = parseUserDir(*text, name, homeFolder);
    if (!folder) return std::nullopt;
    std::error_code ec;
    // The first test compares the paths as text; the second asks the file system and so also
    // catches a link to the home folder. With ec given, a folder that does not exist counts as
    // different instead of throwing, and its path is still returned.
    if (fs::path(*folder).lexically_normal() == fs::path(homeFolder).lexically_normal() ||
        fs::equivalent(*folder, homeFolder, ec))
        return std::nullopt;
    return folder;
}

}  // namespace engine::desktopdirs
