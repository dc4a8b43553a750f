// SPDX-License-Identifier: MIT
// The command line of the `salon` program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/Geometry.h"

struct HostOptions {
    engine::Size frame{640, 1136};  ///< pixels; --device or --frame
    engine::Platform platform = engine::Platform::Desktop;
    std::string assetsDir;     ///< --assets, default defaultAssetsDir()
    std::string dataDir;       ///< --data-dir; "" keeps the engine's default writable directory
    std::string moreGamesURL;  ///< --more-games-url; "" leaves it to the parents' settings
    /// --settings: the parents' settings file; "" is the XDG one in a window
    /// and none headless (a headless run then keeps nothing).
    std::string settingsFile;
    std::string language;  ///< --lang; "" follows the desktop's locale
    bool headless = false;
    bool adsPlaceholder = false;    ///< --ads-placeholder: the red banner stand-in on the desktop
    std::optional<double> seconds;  ///< --seconds: game time to run
    std::string scriptFile;
    std::string treeFile;
    std::string logFile;
    std::optional<long long> monkeyEvents;  ///< --monkey: random play of that many events
    uint32_t seed = 1;                      ///< --seed: the random player's seed
    std::string monkeyReport;               ///< --monkey-report: the player's report as JSON
    bool monkeyKeepsPictures = false;       ///< --monkey-keeps-pictures: unpack each picture once
    bool help = false;
    bool version = false;  ///< --version

    /// The options of `argv`, or nothing with `error` set.
    static std::optional<HostOptions> parse(int argc, char** argv, std::string& error);
    /// The text --help prints.
    static std::string usage();
    /// The line --version prints.
    static std::string versionText();
    /// The assets folder found from the program's own location: the
    /// installed one ("../share/salon/assets" from the program's folder),
    /// else "assets" beside the program (a build tree), else the folder the
    /// build generated them into.
    static std::string defaultAssetsDir();
};
