// SPDX-License-Identifier: MIT
#include "services/PhotoAlbum.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>

#include "engine/DesktopDirs.h"
#include "engine/FileUtils.h"

namespace fs = std::filesystem;

namespace {

// Counts photos across the whole run, so that two saves in one second differ
// even before the file system is asked.
unsigned& photoCounter() {
    static unsigned counter = 0;
    return counter;
}

unsigned& tempCounter() {
    static unsigned counter = 0;
    return counter;
}

std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

constexpr int kMaxAttempts = 1000;
constexpr const char* kTemporaryPrefix = ".salon-";
constexpr const char* kTemporarySuffix = ".tmp";

void setReason(std::string* reason, const char* step, int error) {
    if (reason) *reason = std::string(step) + ": " + std::strerror(error);
}

// Creates `path` (failing with EEXIST when it exists) holding `data`, every
// write, the sync and the close checked; nothing is left behind when writing
// fails, and errno tells why. The file is locked while it is written, so that
// another run's clean-up leaves it alone.
bool writeNewFile(const std::string& path, const std::string& data, std::string* reason) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        if (errno != EEXIST) setReason(reason, "open", errno);
        return false;
    }
    flock(fd, LOCK_EX);
    int error = 0;
    const char* step = "write";
    if (!writeAll(fd, data)) {
        error = errno;
    } else if (fsync(fd) != 0) {
        error = errno;
        step = "fsync";
    }
    if (close(fd) != 0 && error == 0) {
        error = errno;
        step = "close";
    }
    if (error != 0) {
        unlink(path.c_str());
        setReason(reason, step, error);
        errno = error == EEXIST ? EIO : error;
        return false;
    }
    return true;
}

/// ".salon-<pid>-<n>.tmp": the hidden name a save writes under first.
bool isTemporaryName(const std::string& name) {
    const size_t prefix = std::strlen(kTemporaryPrefix), suffix = std::strlen(kTemporarySuffix);
    if (name.size() <= prefix + suffix || name.compare(0, prefix, kTemporaryPrefix) != 0 ||
        name.compare(name.size() - suffix, suffix, kTemporarySuffix) != 0)
        return false;
    const std::string middle = name.substr(prefix, name.size() - prefix - suffix);
    const size_t dash = middle.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == middle.size()) return false;
    for (size_t i = 0; i < middle.size(); ++i)
        if (i != dash && !std::isdigit(static_cast<unsigned char>(middle[i]))) return false;
    return true;
}

}  // namespace

std::string PhotoAlbum::defaultPicturesFolder() {
    return engine::desktopdirs::userDir("PICTURES").value_or(engine::desktopdirs::home() + "/Pictures");
}

std::string PhotoAlbum::addPhoto(const std::string& source, const std::string& folder) {
    std::optional<std::string> data = engine::readBoundedFile(source, kMaxPhotoBytes);
    if (!data) return "";
    return addPhotoData(*data, folder, nullptr);
}

int PhotoAlbum::removeStaleTemporaryFiles(const std::string& folder) {
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!isTemporaryName(entry.path().filename().string())) continue;
        const std::string path = entry.path().string();
        int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        // The lock ends with the process that wrote the file.
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && unlink(path.c_str()) == 0) ++removed;
        close(fd);
    }
    return removed;
}

std::string PhotoAlbum::addPhotoData(const std::string& data, const std::string& folder,
                                     std::string* reason) {
    // A JPEG starts with the SOI marker followed by another marker.
    if (data.size() < 4 || static_cast<unsigned char>(data[0]) != 0xFF ||
        static_cast<unsigned char>(data[1]) != 0xD8 || static_cast<unsigned char>(data[2]) != 0xFF) {
        if (reason) *reason = "not a JPEG picture";
        return "";
    }

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        if (reason) *reason = "cannot make the folder: " + (ec ? ec.message() : std::string("not a folder"));
        return "";
    }

    std::string stamp = timeStamp();
    // The whole picture is written under a hidden name first and then linked
    // to a free name: link() refuses an existing name, so no photo is ever
    // replaced, and the album never shows a half-written file.
    std::string temp =
        folder + "/.salon-" + std::to_string(getpid()) + "-" + std::to_string(++tempCounter()) + ".tmp";
    if (!writeNewFile(temp, data, reason)) return "";
    bool linking = true;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        std::string name = folder + "/salon-" + stamp + "-" + std::to_string(++photoCounter()) + ".jpg";
        if (linking) {
            if (link(temp.c_str(), name.c_str()) == 0) {
                unlink(temp.c_str());
                return name;
            }
            if (errno == EEXIST) continue;
            // A file system without hard links: write the name itself, still
            // only when it is new.
            linking = false;
        }
        if (writeNewFile(name, data, reason)) {
            unlink(temp.c_str());
            return name;
        }
        if (errno != EEXIST) break;
    }
    if (reason && reason->empty()) *reason = "no free name in the album";
    unlink(temp.c_str());
    return "";
}
