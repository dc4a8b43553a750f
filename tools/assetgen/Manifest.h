// SPDX-License-Identifier: MIT
// The list of every file the generator writes, relative to the output root.
#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace assetgen {

class Manifest {
public:
    void add(const std::string& relativePath) { m_files.insert(relativePath); }
    bool contains(const std::string& relativePath) const { return m_files.count(relativePath) > 0; }
    const std::set<std::string>& files() const { return m_files; }

private:
    std::set<std::string> m_files;
};

}  // namespace assetgen
