#include "services/PhotoAlbum.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/DesktopDirs.h"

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
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

constexpr int kMaxAttempts = 1000;

// Creates `path` (failing with EEXIST when it exists) holding `data`; nothing
// is left behind when writing fails.
bool writeNewFile(const std::string& path, const std::string& data) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool written = writeAll(fd, data);
    written = (fsync(fd) == 0) && written;
    written = (close(fd) == 0) && written;
    if (!written) {
        unlink(path.c_str());
        errno = EIO;
    }
    return written;
}

}  // namespace

std::string PhotoAlbum::defaultPicturesFolder() {
    return engine::desktopdirs::userDir("PICTURES").value_or(engine::desktopdirs::home() + "/Pictures");
}

std::string PhotoAlbum::addPhoto(const std::string& source, const std::string& folder) {
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) return "";
    std::ifstream in(source, std::ios::binary);
    if (!in) return "";
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return "";
    // A JPEG starts with the SOI marker followed by another marker.
    if (data.size() < 4 || static_cast<unsigned char>(data[0]) != 0xFF ||
        static_cast<unsigned char>(data[1]) != 0xD8 || static_cast<unsigned char>(data[2]) != 0xFF)
        return "";

    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) return "";

    std::string stamp = timeStamp();
    // The whole picture is written under a hidden name first and then linked
    // to a free name: link() refuses an existing name, so no photo is ever
    // replaced, and the album never shows a half-written file.
    std::string temp =
        folder + "/.salon-" + std::to_string(getpid()) + "-" + std::to_string(++tempCounter()) + ".tmp";
    if (!writeNewFile(temp, data)) return "";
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
        if (writeNewFile(name, data)) {
            unlink(temp.c_str());
            return name;
        }
        if (errno != EEXIST) break;
    }
    unlink(temp.c_str());
    return "";
}
