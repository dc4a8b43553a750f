// SPDX-License-Identifier: MIT
#include "services/ParentSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/DesktopDirs.h"

namespace fs = std::filesystem;

namespace {

// Keeps the parents' settings for the process and moves them to and from a JSON file. Loading
// starts from the defaults and overwrites only the values that pass their checks, so a damaged
// file costs at most the values it spoils. Saving writes a temporary file and renames it over the
// real one. The settings in use and their file name sit together in one static object, which
// setFile, current, saveCurrent and reset share; setting the file name does not load it.
struct Run {
    ParentSettings settings;
    std::string file;
};

// Built on first use and never replaced, so references from current() and file() stay valid; after
// reset() they show the defaults and an empty name.
Run& run() {
    static Run r;
    return r;
}

/// The file's bytes when it is a regular file of at most `limit` bytes.
bool readBounded(const std::string& file, std::size_t limit, std::string& out) {
    // Non-blocking, so that a named pipe put in the file's place cannot hold
    // the start-up; it is refused below as not a regular file.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0 &&
              static_cast<std::size_t>(info.st_size) <= limit;
    if (ok) {
        // One byte more than the limit, so that growth after fstat shows: with a limit of 65536,
        // reading 65537 bytes means the file is too large.
        out.resize(limit + 1);
        std::size_t got = 0;
        while (got < out.size()) {
            ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        // A file that grew past the bound while it was read is refused too.
        ok = ok && got <= limit;
        out.resize(got);
    }
    ::close(fd);
    return ok;
}

// Integers count as numbers, so 1 gives 1.0, while 1.5 or "0.5" in quotes leaves `value` as it
// was. The range is checked before narrowing to float.
void readVolume(const nlohmann::json& json, const char* key, float& value) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_number()) return;
    double v = it->get<double>();
    if (std::isfinite(v) && v >= 0.0 && v <= 1.0) value = static_cast<float>(v);
}

void readFlag(const nlohmann::json& json, const char* key, bool& value) {
    auto it = json.find(key);
    if (it != json.end() && it->is_boolean()) value = it->get<bool>();
}

// The limit is in bytes, not characters. A NUL is refused because it would end the text early
// wherever it is used as a C string.
void readText(const nlohmann::json& json, const char* key, std::string& value) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_string()) return;
    const auto& text = it->get_ref<const std::string&>();
    if (text.size() <= ParentSettings::kMaxTextBytes && text.find('\0') == std::string::npos) value = text;
}

}  // namespace

std::string ParentSettings::defaultFile() {
    return engine::desktopdirs::configHome() + "/salon/settings.json";
}

ParentSettings ParentSettings::load(const std::string& file) {
    ParentSettings settings;
    std::string text;
    if (!readBounded(file, kMaxFileBytes, text)) return settings;
    // With exceptions off, malformed text gives a discarded value, which is not an object either,
    // so the next check covers both cases.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return settings;
    readVolume(json, "music volume", settings.musicVolume);
    readVolume(json, "effects volume", settings.effectsVolume);
    readFlag(json, "sound", settings.soundOn);
    readFlag(json, "more games", settings.moreGames);
    readText(json, "more games url", settings.moreGamesURL);
    readText(json, "pictures folder", settings.picturesFolder);
    return settings;
}

bool ParentSettings::save(const std::string& file) const {
    std::error_code ec;
    const fs::path path(file);
    // An error here is not looked at: if the folder is still missing, opening the temporary file
    // fails and reports it.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    nlohmann::json json{{"music volume", musicVolume},
                        {"effects volume", effectsVolume},
                        {"sound", soundOn},
                        {"more games", moreGames},
                        {"more games url", moreGamesURL},
                        {"pictures folder", picturesFolder}};
    // Beside the target, because rename cannot cross file systems; the process id keeps two
    // running games from writing the same temporary file.
    const std::string temp = file + "." + std::to_string(getpid()) + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << json.dump(2) << '\n';
        // Closing flushes the buffer, so a full disk can show only now; it must come before the
        // check and the rename, or a cut-off file could replace a good one.
        out.close();
        if (!out) {
            fs::remove(temp, ec);
            return false;
        }
    }
    // The rename replaces an existing file in one step, so a reader finds either the old settings
    // or the new ones, whole.
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

ParentSettings& ParentSettings::current() {
    return run().settings;
}

void ParentSettings::setFile(const std::string& file) {
    run().file = file;
}

const std::string& ParentSettings::file() {
    return run().file;
}

bool ParentSettings::saveCurrent() {
    return !run().file.empty() && run().settings.save(run().file);
}

void ParentSettings::reset() {
    run() = Run{};
}
