// SPDX-License-Identifier: MIT
// Finding and reading files: search paths for relative names, the writable
// directory, existence checks.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& getInstance();

    /// Relative names are looked up in each search path in order; an
    /// absolute name is used as it is.
    void setSearchPaths(std::vector<std::string> paths);
    /// Appends `path`. A relative path is taken relative to the first search
    /// path that exists as a folder (the assets folder); leading "assets/"
    /// components, which name that folder inside an app bundle, are dropped.
    void addSearchPath(const std::string& path);
    /// The resolved search paths, in order.
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }
    /// The paths given to addSearchPath since the last setSearchPaths, as given.
    const std::vector<std::string>& getRequestedSearchPaths() const { return m_requestedSearchPaths; }

    /// The full path of `name`, or "" when no search path has it.
    std::string fullPathForFilename(const std::string& name) const;
    /// True when `name` exists as a full path or through the search paths.
    bool isFileExist(const std::string& name) const;
    /// The whole file, or nothing when it cannot be read or is no regular
    /// file of at most kMaxTextFileBytes (a configuration or particle file
    /// the writable folder may hold as well as the assets).
    std::optional<std::string> getStringFromFile(const std::string& name) const;
    /// The game's text files are a few kilobytes; this leaves room for many more.
    static constexpr size_t kMaxTextFileBytes = size_t(16) << 20;

    /// The writable directory, ending in "/". Setting it creates nothing:
    /// writers call ensureWritablePath() before they first write.
    const std::string& getWritablePath() const { return m_writablePath; }
    void setWritablePath(const std::string& path);
    /// Creates the writable directory (with its parents) when missing; true
    /// when it exists as a folder afterwards.
    bool ensureWritablePath() const;

    /// A program's own writable directory: the folder `programName` in the
    /// XDG data directory ($XDG_DATA_HOME, else ~/.local/share). Until the
    /// program sets its own, the writable directory is the data directory.
    static std::string defaultWritablePath(const std::string& programName);

private:
    FileUtils();
    std::vector<std::string> m_searchPaths;
    std::vector<std::string> m_requestedSearchPaths;
    std::string m_writablePath;
};

/// The whole of the regular file at `path`, read only when it holds at most
/// `maxBytes`. The size is checked on the open descriptor before anything is
/// read; FIFOs, devices and folders are refused without blocking (opened
/// non-blocking). Nothing, with the reason in `reason`, when it is refused.
std::optional<std::string> readBoundedFile(const std::string& path, size_t maxBytes,
                                           std::string* reason = nullptr);

/// Writes `data` as the file `path`: into a hidden temporary file beside it,
/// every write and the close checked, synced, then renamed over `path`.
/// False with the reason in `reason` when any step fails; the temporary file
/// is removed then and `path` is left as it was.
bool writeFileChecked(const std::string& path, const std::string& data, std::string* reason = nullptr);
/// Removes from `folder` the temporary files of writeFileChecked whose
/// writer ended before renaming them (a writer holds its file locked); the
/// number removed.
int removeStaleCheckedWrites(const std::string& folder);

}  // namespace engine
