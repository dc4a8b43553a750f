#include "engine/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/DesktopDirs.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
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
        for (const auto& base : m_searchPaths) {
            std::error_code ec;
            if (fs::is_directory(base, ec)) {
                m_searchPaths.push_back(withSlash(base + rest));
                return;
            }
        }
    }
    m_searchPaths.push_back(withSlash(path));
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    std::error_code ec;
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

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void FileUtils::setWritablePath(const std::string& path) {
    m_writablePath = withSlash(path);
}

bool FileUtils::ensureWritablePath() const {
    std::error_code ec;
    fs::create_directories(m_writablePath, ec);
    return fs::is_directory(m_writablePath, ec);
}

}  // namespace engine
