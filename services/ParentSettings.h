// SPDX-License-Identifier: MIT
// What a grown-up chooses in the parents' corner, kept between launches in
// one small JSON file, "settings.json" in the "salon" folder of the XDG
// config directory: the music and effects volumes, whether the game makes
// any sound, whether it shows the studio's other games (and the address of
// their catalogue), and the folder photos go to.
#pragma once

#include <cstddef>
#include <string>

struct ParentSettings {
    float musicVolume = 0.7f;
    float effectsVolume = 1.0f;
    bool soundOn = true;
    /// More Games is shown only when this is on and a catalogue address is
    /// configured; with neither the game asks nothing of the network.
    bool moreGames = true;
    /// The catalogue address; "" when none is configured here.
    std::string moreGamesURL;
    /// Where photos go; "" for the desktop's Pictures folder.
    std::string picturesFolder;

    bool operator==(const ParentSettings&) const = default;

    /// A settings file larger than this is not read (the defaults are used).
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;
    /// An address or folder longer than this is left out.
    static constexpr std::size_t kMaxTextBytes = 4096;

    /// "settings.json" in the "salon" folder of the XDG config directory.
    static std::string defaultFile();
    /// The settings in `file`. A missing file, one that is not a regular
    /// file, one over kMaxFileBytes or one that is not a JSON object gives
    /// the defaults; a value of the wrong type or out of range keeps its default.
    static ParentSettings load(const std::string& file);
    /// Writes `file` (its folder made when missing) through a temporary
    /// file and a rename; false on failure.
    bool save(const std::string& file) const;

    // --- The settings of this run ---
    /// What the game uses now; the defaults until the host loads a file.
    static ParentSettings& current();
    /// Where changes made in the parents' corner are kept; "" keeps them
    /// for this run only (headless runs, unless given a file).
    static void setFile(const std::string& file);
    static const std::string& file();
    /// Keeps current() in file(); false when there is no file or it could not be written.
    static bool saveCurrent();
    /// Back to the defaults and no file (a fresh process).
    static void reset();
};
