// SPDX-License-Identifier: MIT
// The desktop's "user-dirs.dirs" on any bytes, read from the file as the
// photo album reads it and parsed from the text: a folder found is an
// absolute path without trailing slashes, and the file and the text agree.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/DesktopDirs.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

void checkFolder(const std::optional<std::string>& folder) {
    if (!folder) return;
    check(!folder->empty() && folder->front() == '/');
    check(folder->size() == 1 || folder->back() != '/');
}

/// A configuration folder of this process, named in XDG_CONFIG_HOME while
/// the process runs and removed at its end.
struct ConfigFolder {
    std::string path =
        (std::filesystem::temp_directory_path() / ("salon-fuzz-user-dirs-" + std::to_string(getpid())))
            .string();
    ConfigFolder() {
        std::filesystem::create_directories(path);
        setenv("XDG_CONFIG_HOME", path.c_str(), 1);
        setenv("HOME", "/home/player", 1);
    }
    ~ConfigFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

const std::string& configFolder() {
    static const ConfigFolder folder;
    return folder.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto parsed = engine::desktopdirs::parseUserDir(text, "PICTURES", "/home/player");
    checkFolder(parsed);

    {
        std::ofstream out(configFolder() + "/user-dirs.dirs", std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    const auto read = engine::desktopdirs::userDir("PICTURES");
    checkFolder(read);
    // userDir only drops what names the home folder itself.
    if (read) check(parsed == read);
    if (size > engine::desktopdirs::kMaxUserDirsBytes) check(!read);
    return 0;
}
