// SPDX-License-Identifier: MIT
#include "engine/WindowSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/DesktopDirs.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

/// How far a size's shape (width / height) may lie from the frame's and still be its.
constexpr double kShapeTolerance = 0.02;

// Gives 0 for a missing key, a value that is no JSON integer (520.0 counts as a float) or one
// outside 1 to kMaxPoints, so 0 alone means unknown. The range is checked as long long, before the
// cast: 5000000000 gives 0 and not some wrapped int.
int sizeValue(const nlohmann::json& json, const char* key) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_number_integer()) return 0;
    auto value = it->get<long long>();
    return value >= 1 && value <= WindowSettings::kMaxPoints ? static_cast<int>(value) : 0;
}

/// The size `json` (an object with "width" and "height") holds, or 0 x 0.
WindowSettings sizeOf(const nlohmann::json& json) {
    WindowSettings size;
    if (!json.is_object()) return size;
    size.width = sizeValue(json, "width");
    size.height = sizeValue(json, "height");
    // A size counts only as a pair: a width of 520 beside a missing height becomes 0 x 0.
    if (!size.hasSize()) size.width = size.height = 0;
    return size;
}

// The tolerance is relative to the frame's shape: a 640 x 1136 frame has shape 0.563, so a size
// may differ by about 0.011; 520 x 923 fits and 768 x 1024 (0.75) does not. The first test also
// keeps both divisions from a zero height.
bool hasShapeOf(const WindowSettings& size, Size frame) {
    if (!size.hasSize() || frame.width <= 0 || frame.height <= 0) return false;
    const double shape = static_cast<double>(size.width) / size.height;
    const double frameShape = static_cast<double>(frame.width) / frame.height;
    return std::abs(shape - frameShape) <= kShapeTolerance * frameShape;
}

// `why` continues the sentence that starts with the file's name, so it has to be a predicate such
// as "is not a regular file".
void logDefault(const std::string& file, const std::string& why) {
    logMessage("WindowSettings: %s %s; the window opens at its default size", file.c_str(), why.c_str());
}

}  // namespace

std::string WindowSettings::defaultFile(const std::string& programName) {
    return desktopdirs::configHome() + "/" + programName + "/window.json";
}

std::optional<std::string> WindowSettings::readFile(const std::string& file) {
    // Without blocking: a FIFO put in the file's place must not hang the start.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file or folder is the normal state before the first save, so it is not logged.
        if (errno != ENOENT && errno != ENOTDIR)
            logDefault(file, std::string("cannot be read (") + std::strerror(errno) + ")");
        return std::nullopt;
    }
    std::optional<std::string> text;
    struct stat info {};
    // Asking the open descriptor and not the path makes the checks apply to the very file that is
    // read below, even if the path is replaced meanwhile.
    if (fstat(fd, &info) != 0) {
        logDefault(file, std::string("cannot be read (") + std::strerror(errno) + ")");
    } else if (!S_ISREG(info.st_mode)) {
        logDefault(file, "is not a regular file");
    } else if (info.st_size > static_cast<off_t>(kMaxFileBytes)) {
        logDefault(file, "is larger than " + std::to_string(kMaxFileBytes) + " bytes");
    } else {
        // One byte more than the bound tells a file that grew since the check.
        std::string read(kMaxFileBytes + 1, '\0');
        size_t got = 0;
        bool failed = false;
        // A read may return fewer bytes than asked for, so it repeats until the end of the file or
        // a full buffer.
        while (got < read.size()) {
            const ssize_t n = ::read(fd, read.data() + got, read.size() - got);
            // A signal that interrupts the call is no read error; the same read is tried again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                failed = true;
                break;
            }
            if (n == 0) break;
            got += static_cast<size_t>(n);
        }
        if (failed) {
            logDefault(file, std::string("cannot be read (") + std::strerror(errno) + ")");
        } else if (got > kMaxFileBytes) {
            logDefault(file, "is larger than " + std::to_string(kMaxFileBytes) + " bytes");
        } else {
            // Cuts off the unused zero bytes of the buffer. An empty file thus gives an empty
            // text, not nothing.
            read.resize(got);
            text = std::move(read);
        }
    }
    ::close(fd);
    return text;
}

WindowSettings WindowSettings::load(const std::string& file, const std::string& frameKey, Size frame) {
    std::optional<std::string> text = readFile(file);
    return text ? parse(*text, frameKey, frame) : WindowSettings{};
}

// Each part is judged alone: a bad "fullscreen" does not cost the size, nor a bad size the
// fullscreen state.
WindowSettings WindowSettings::parse(const std::string& text, const std::string& frameKey, Size frame) {
    WindowSettings settings;
    std::optional<nlohmann::json> json = parseJson(text);
    if (!json || !json->is_object()) return settings;
    auto fullscreen = json->find("fullscreen");
    // The type is tested before get<bool>, which throws on any other type; 1 or "true" therefore
    // reads as false.
    settings.fullscreen = fullscreen != json->end() && fullscreen->is_boolean() && fullscreen->get<bool>();
    WindowSettings size;
    auto sizes = json->find("sizes");
    if (sizes != json->end() && sizes->is_object()) {
        auto entry = sizes->find(frameKey);
        if (entry != sizes->end()) size = sizeOf(*entry);
    }
    // Also reached when the frame has an entry of its own that holds no valid size.
    if (!size.hasSize()) {
        // An older file's one size, the last frame's, whichever that was.
        size = sizeOf(*json);
        if (!hasShapeOf(size, frame)) size = {};
    }
    // Only the two numbers are copied; assigning the whole of `size` would reset the fullscreen
    // state read above.
    settings.width = size.width;
    settings.height = size.height;
    return settings;
}

// Builds the text anew instead of editing the old one, so only the keys written here and valid
// sizes survive. Text that is no JSON object, such as the empty text of a first save, adds
// nothing.
std::string WindowSettings::merged(const std::string& text, const std::string& frameKey) const {
    nlohmann::json sizes = nlohmann::json::object();
    nlohmann::json result{{"fullscreen", fullscreen}};
    std::optional<nlohmann::json> old = parseJson(text);
    if (old && old->is_object()) {
        // An older file's one size stays for the frames of its shape that
        // have no size of their own yet.
        if (const WindowSettings single = sizeOf(*old); single.hasSize()) {
            result["width"] = single.width;
            result["height"] = single.height;
        }
        auto kept = old->find("sizes");
        if (kept != old->end() && kept->is_object()) {
            // The + 1 reserves a place for `frameKey`: at most 31 other frames are kept, which
            // makes 32 with this one.
            for (auto it = kept->begin(); it != kept->end() && sizes.size() + 1 < kMaxFrames; ++it) {
                const WindowSettings size = sizeOf(it.value());
                if (it.key() != frameKey && size.hasSize())
                    sizes[it.key()] = {{"width", size.width}, {"height", size.height}};
            }
        }
    }
    // The loop skipped the old entry of `frameKey`, so this is its only source; without a size
    // here the frame has no entry in the result.
    if (hasSize()) sizes[frameKey] = {{"width", width}, {"height", height}};
    result["sizes"] = sizes;
    return result.dump(2) + '\n';
}

bool WindowSettings::save(const std::string& file, const std::string& frameKey) const {
    std::error_code ec;
    const fs::path path(file);
    // Something other than a file in its place (a folder, a FIFO) is left alone.
    const fs::file_status status = fs::status(path, ec);
    // A path that does not exist passes, since the file is then created below.
    if (fs::exists(status) && !fs::is_regular_file(status)) return false;
    // A failure here is not checked by itself; it shows when the temporary file cannot be opened.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    // When the old file cannot be read or is too large, the merge starts from empty text and the
    // new file holds this frame's data only.
    const std::string text = merged(readFile(file).value_or(""), frameKey);
    // The temporary file lies in the target's folder because a rename works only within one file
    // system; the process id keeps two running copies from writing to the same one.
    const std::string temp = file + "." + std::to_string(getpid()) + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        // Closing flushes the buffered text, so an error such as a full disk shows in the test
        // below, before the rename could replace the good file.
        out.close();
        if (!out) {
            fs::remove(temp, ec);
            return false;
        }
    }
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
