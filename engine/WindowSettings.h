// What the window remembers between runs: its last size outside fullscreen
// and whether it was fullscreen, kept as a small JSON file in the user's
// settings folder.
#pragma once

#include <string>

namespace engine {

struct WindowSettings {
    /// The window's size outside fullscreen in screen points; 0 x 0 when not known.
    int width = 0;
    int height = 0;
    bool fullscreen = false;

    bool hasSize() const { return width > 0 && height > 0; }
    bool operator==(const WindowSettings&) const = default;

    /// "window.json" in the folder `programName` of the XDG settings directory.
    static std::string defaultFile(const std::string& programName);
    /// The settings kept in `file`. A missing or unreadable file gives the
    /// defaults; a size outside 1 to 16384 points is left unknown.
    static WindowSettings load(const std::string& file);
    /// Writes `file`, creating its folder when missing, through a temporary
    /// file and a rename (a crash never leaves half a file); false on failure.
    bool save(const std::string& file) const;
};

}  // namespace engine
