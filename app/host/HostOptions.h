// The command line of the `salon` program.
#pragma once

#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/Geometry.h"

struct HostOptions {
    engine::Size frame{640, 1136};  ///< pixels; --device or --frame
    engine::Platform platform = engine::Platform::Desktop;
    std::string assetsDir;     ///< --assets, default the build tree's generated assets
    std::string dataDir;       ///< --data-dir; "" keeps the engine's default writable directory
    std::string moreGamesURL;  ///< --more-games-url; "" keeps the bridge's default
    bool headless = false;
    std::optional<double> seconds;  ///< --seconds: game time to run
    std::string scriptFile;
    std::string treeFile;
    std::string logFile;
    bool help = false;

    /// The options of `argv`, or nothing with `error` set.
    static std::optional<HostOptions> parse(int argc, char** argv, std::string& error);
    /// The text --help prints.
    static std::string usage();
};
