// SPDX-License-Identifier: MIT
#include "engine/FileUtils.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/DesktopDirs.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// An empty path stays empty rather than becoming "/", which would turn a relative location into
// the filesystem root. The code below relies on the trailing slash when it joins a folder and a
// name by plain concatenation.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

void setReason(std::string* reason, const std::string& text) {
    if (reason) *reason = text;
}

// Reads errno, so it has to run before any other call that may overwrite it; the callers below
// build the reason ahead of close and unlink.
std::string errnoText(const char* step) {
    return std::string(step) + ": " + std::strerror(errno);
}

// write() may take only part of the data, so the loop continues from `done` until everything is
// out. On false, errno describes the failure.
bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // A write of zero bytes sets no errno and would repeat forever; it is reported as a full
        // disk so that the caller's reason has a text.
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() {
    m_writablePath = withSlash(desktopdirs::dataHome());
}

std::string FileUtils::defaultWritablePath(const std::string& programName) {
    return desktopdirs::dataHome() + "/" + programName;
}

// The requested list is only emptied here: it records what addSearchPath receives, not the paths
// given to this call.
void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    m_searchPaths.clear();
    m_requestedSearchPaths.clear();
    for (auto& p : paths) m_searchPaths.push_back(withSlash(std::move(p)));
}

void FileUtils::addSearchPath(const std::string& path) {
    m_requestedSearchPaths.push_back(path);
    if (!path.empty() && path.front() != '/') {
        // Inside an app bundle the asset folder is "assets/" (Android packs it
        // once more as "assets/assets/"); here the first search path is that
        // folder, so those leading components name it.
        std::string rest = path;
        while (rest.rfind("assets/", 0) == 0) rest.erase(0, 7);
        // The first search path that exists as a folder becomes the base. With "/opt/game/" as
        // that base, "assets/assets/hd" is stored as "/opt/game/hd/". Returning right after
        // push_back matters, because growing the vector invalidates `base` and the loop's
        // iterators.
        for (const auto& base : m_searchPaths) {
            std::error_code ec;
            if (fs::is_directory(base, ec)) {
                m_searchPaths.push_back(withSlash(base + rest));
                return;
            }
        }
    }
    // Reached by absolute and empty paths, and by relative ones when no search path exists as a
    // folder; these keep their leading "assets/".
    m_searchPaths.push_back(withSlash(path));
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    std::error_code ec;
    // An absolute name bypasses the search paths. Folders and other non-regular files count as not
    // found, here and in the loop below.
    if (name.front() == '/') return fs::is_regular_file(name, ec) ? name : "";
    // Later search paths are more specific (resolution folders), so they win.
    for (auto it = m_searchPaths.rbegin(); it != m_searchPaths.rend(); ++it) {
        std::string candidate = *it + name;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

// A missing file, an unreadable one and one above the size limit all give nullopt; an empty file
// gives an empty string.
std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;
    return readBoundedFile(path, kMaxTextFileBytes);
}

void FileUtils::setWritablePath(const std::string& path) {
    // Absolute, so that a path made from it never goes through the search
    // paths (which take relative names as asset names).
    std::error_code ec;
    fs::path absolute = path.empty() ? fs::path(path) : fs::absolute(path, ec);
    m_writablePath = withSlash(ec ? path : absolute.lexically_normal().string());
}

bool FileUtils::ensureWritablePath() const {
    std::error_code ec;
    fs::create_directories(m_writablePath, ec);
    // The folder's presence decides, not the result of create_directories, which also returns
    // false when the folder already existed.
    return fs::is_directory(m_writablePath, ec);
}

std::optional<std::string> readBoundedFile(const std::string& path, size_t maxBytes, std::string* reason) {
    // O_NONBLOCK keeps the open from waiting on a FIFO without a writer; the file type is checked
    // afterwards on the descriptor, so the check and the read concern the same file.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        setReason(reason, errnoText("open"));
        return std::nullopt;
    }
    struct stat info {};
    std::optional<std::string> result;
    if (fstat(fd, &info) != 0) {
        setReason(reason, errnoText("fstat"));
    } else if (!S_ISREG(info.st_mode)) {
        setReason(reason, "not a regular file");
    } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        setReason(reason, "larger than " + std::to_string(maxBytes) + " bytes");
    } else {
        std::string data(static_cast<size_t>(info.st_size), '\0');
        size_t done = 0;
        bool failed = false;
        // The file may grow meanwhile: never more than the size seen.
        while (done < data.size()) {
            ssize_t n = ::read(fd, data.data() + done, data.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                setReason(reason, errnoText("read"));
                failed = true;
                break;
            }
            if (n == 0) break;
            done += static_cast<size_t>(n);
        }
        if (!failed) {
            // If the file shrank after fstat, the read ended early; the unused zero bytes are cut
            // off.
            data.resize(done);
            result = std::move(data);
        }
    }
    ::close(fd);
    return result;
}

// Writes a temporary file and renames it over the target, so a failure on the way leaves the
// previous content in place. The temporary file sits in the target's folder because rename cannot
// cross filesystems.
bool writeFileChecked(const std::string& path, const std::string& data, std::string* reason) {
    static std::atomic<unsigned> counter{0};
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    char suffix[64];
    // The process id separates processes and the atomic counter separates calls within one. The
    // first call in process 812 for "save.json" writes ".save.json-812-1.tmp".
    std::snprintf(suffix, sizeof suffix, "-%ld-%u.tmp", static_cast<long>(getpid()), ++counter);
    std::string name = ".";
    name += target.filename().string();
    name += suffix;
    const std::string temp = (folder / name).string();
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        setReason(reason, errnoText("open"));
        return false;
    }
    // Held while it is written: see removeStaleCheckedWrites.
    flock(fd, LOCK_EX);
    bool ok = writeAll(fd, data);
    if (!ok) setReason(reason, errnoText("write"));
    if (ok && fsync(fd) != 0) {
        setReason(reason, errnoText("fsync"));
        ok = false;
    }
    // The descriptor is closed even after a failure, but a close error is reported only if nothing
    // failed earlier, which preserves the first reason.
    if (::close(fd) != 0 && ok) {
        setReason(reason, errnoText("close"));
        ok = false;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        setReason(reason, errnoText("rename"));
        ok = false;
    }
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

namespace {

/// ".<name>-<pid>-<n>.tmp", the temporary name writeFileChecked writes under.
bool isCheckedWriteName(const std::string& name) {
    constexpr const char* kSuffix = ".tmp";
    // Nine characters is a cheap lower bound that makes the indexing below valid; the final test
    // still demands a non-empty name.
    if (name.size() < 9 || name[0] != '.' || name.compare(name.size() - 4, 4, kSuffix) != 0) return false;
    size_t end = name.size() - 4;
    // Strips "-<digits>" twice from the right, so the name itself may contain dashes. For
    // ".save-12-3.tmp", `end` goes from 10 to 8 to 5, leaving ".save".
    for (int number = 0; number < 2; ++number) {
        size_t start = end;
        while (start > 1 && std::isdigit(static_cast<unsigned char>(name[start - 1]))) --start;
        if (start == end || name[start - 1] != '-') return false;
        end = start - 1;
    }
    return end > 1;
}

}  // namespace

int removeStaleCheckedWrites(const std::string& folder) {
    int removed = 0;
    std::error_code ec;
    // When the folder cannot be opened, the error code overload yields an end iterator and the
    // result is 0.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!isCheckedWriteName(entry.path().filename().string())) continue;
        const std::string path = entry.path().string();
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        // A writer holds its lock through its own open descriptor, so the non-blocking attempt
        // fails while it is writing, even within this process. The kernel drops the lock when a
        // process dies, which is how an abandoned file becomes removable.
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(path.c_str()) == 0) ++removed;
        ::close(fd);
    }
    return removed;
}

}  // namespace engine
