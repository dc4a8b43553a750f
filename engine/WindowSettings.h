// SPDX-License-Identifier: MIT
// What the window remembers between runs: its last size outside fullscreen
// for each frame it showed (so that a device class never opens at another
// class's shape, letterboxed) and whether it was fullscreen, kept as a small
// JSON file in the user's settings folder:
//
//   {"fullscreen": false, "sizes": {"iphone5": {"width": 520, "height": 923}}}
//
// The file comes from outside the game: it is read only when it is a regular
// file of at most kMaxFileBytes, opened without blocking, and anything else
// gives the defaults with one log line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/Geometry.h"

namespace engine {

struct WindowSettings {
    /// The window's size outside fullscreen in screen points; 0 x 0 when not known.
    int width = 0;
    int height = 0;
    bool fullscreen = false;

    /// The largest file read; a file of every frame a player could show is far smaller.
    static constexpr size_t kMaxFileBytes = 64 * 1024;
    /// Sizes in points outside 1 to kMaxPoints are left unknown.
    static constexpr int kMaxPoints = 16384;
    /// The most frames whose sizes the file keeps.
    static constexpr size_t kMaxFrames = 32;

    bool hasSize() const { return width > 0 && height > 0; }
    bool operator==(const WindowSettings&) const = default;

    /// "window.json" in the folder `programName` of the XDG settings directory.
    static std::string defaultFile(const std::string& programName);

    /// The settings kept in `file` for the frame named `frameKey`, whose size
    /// in pixels is `frame`. A missing, unreadable, oversized or non-regular
    /// file gives the defaults.
    static WindowSettings load(const std::string& file, const std::string& frameKey, Size frame);
    /// The same from the file's text. A file written before sizes were kept
    /// per frame holds one size: it is taken, for a frame without a size of
    /// its own, only when its shape is the frame's.
    static WindowSettings parse(const std::string& text, const std::string& frameKey, Size frame);

    /// Keeps this size for `frameKey` and the fullscreen state in `file`,
    /// with the other frames' sizes it holds, creating its folder when
    /// missing, through a temporary file and a rename (a crash never leaves
    /// half a file); false on failure, or when `file` is there but is no
    /// regular file.
    bool save(const std::string& file, const std::string& frameKey) const;
    /// The text save writes over a file that held `text` (an older file's
    /// one size is kept beside the frames' sizes).
    std::string merged(const std::string& text, const std::string& frameKey) const;

    /// The whole text of `file`, read without blocking when it is a regular
    /// file of at most kMaxFileBytes; nothing otherwise (a missing file
    /// silently, anything else with a log line).
    static std::optional<std::string> readFile(const std::string& file);
};

}  // namespace engine
