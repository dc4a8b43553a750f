// SPDX-License-Identifier: MIT
#include "app/host/HostOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "app/main.h"
#include "engine/Translation.h"
#include "env/DeviceClass.h"

#ifndef SALON_DEFAULT_ASSETS
// Used by defaultAssetsDir when neither folder beside the program exists. The build can define its
// own path; this one is relative, so it depends on the directory the program is started from.
#define SALON_DEFAULT_ASSETS "assets"
#endif
#ifndef SALON_INSTALLED_ASSETS
// Taken relative to the folder that holds the program: a program at /usr/bin/salon looks in
// /usr/share/salon/assets.
#define SALON_INSTALLED_ASSETS "../share/salon/assets"
#endif
#ifndef SALON_VERSION
// Has to be a string literal, because versionText joins it to its neighbours at compile time.
#define SALON_VERSION "0"
#endif

namespace {

// Pairs the word typed after --platform with its enum value. The same words are spelled out by
// hand in parse's error message and in usage(), so a new row means editing those too.
struct NamedPlatform {
    const char* name;
    engine::Platform platform;
};
constexpr NamedPlatform kPlatforms[] = {
    {"desktop", engine::Platform::Desktop},
    {"iphone", engine::Platform::IPhone},
    {"ipad", engine::Platform::IPad},
    {"android", engine::Platform::Android},
};

struct NamedDevice {
    const char* name;
    DeviceClass deviceClass;
};
// Holds device classes rather than sizes: parse asks designResolutionFor for the pixels, so the
// dimensions are not repeated here.
constexpr NamedDevice kDevices[] = {
    {"iphone4", DeviceClass::IPhone4},
    {"iphone5", DeviceClass::IPhone5},
    {"ipad", DeviceClass::IPad},
};

/// A whole positive number of pixels, at most 16384.
std::optional<int> parsePixels(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The check on `end` makes the whole text count: "640px" stops at the p and is refused. Empty
    // text and numbers too large for an int come back as an error in `ec`, while "-5" parses and
    // falls to the range check.
    if (ec != std::errc() || end != text.data() + text.size() || value <= 0 || value > 16384)
        return std::nullopt;
    return value;
}

// Splits at the first lower-case x and leaves every other check to parsePixels. "640x1136" gives
// 640 by 1136; "640x" fails on its empty second half, and "1x2x3" fails because "2x3" is not a
// whole number.
std::optional<engine::Size> parseFrame(const std::string& text) {
    size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    auto w = parsePixels(text.substr(0, x));
    auto h = parsePixels(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    // Whole numbers up to 16384 fit a float exactly, so nothing is rounded here and later
    // comparisons of frame sizes with == stay reliable.
    return engine::Size{static_cast<float>(*w), static_cast<float>(*h)};
}

// Accepts fractions and exponents, so "0.5" and "1e3" are both fine, from zero up to one day.
std::optional<double> parseSeconds(const std::string& text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan". The isfinite test is what stops nan, since both range
    // comparisons are false for it.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0 ||
        value > 24 * 3600)
        return std::nullopt;
    return value;
}

// The --monkey error message and the usage text do not read this constant: the message repeats the
// figure by hand, so change them together.
constexpr long long kMaxMonkeyEvents = 100000000;

/// A whole number from `least` to `most`.
std::optional<long long> parseCount(const std::string& text, long long most, long long least = 1) {
    // A long long leaves room for the full range of a 32-bit seed, which parse asks for with
    // `most` at 4294967295.
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < least || value > most)
        return std::nullopt;
    return value;
}

}  // namespace

// Goes through the arguments once, left to right, and stops at the first bad one with `error` set
// and no options returned. A repeated option takes its last value. --help and --version only set
// flags, so a mistake after them is still reported; Host::run acts on the flags later.
std::optional<HostOptions> HostOptions::parse(int argc, char** argv, std::string& error) {
    HostOptions options;
    options.assetsDir = defaultAssetsDir();
    // Device and frame are kept apart until the loop ends, so that their order on the command line
    // does not matter.
    std::optional<engine::Size> device;
    std::optional<engine::Size> frame;

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Fetches the argument after the current option and moves `i` onto it, so the loop does
        // not read it as an option itself. Whatever follows is taken, even if it starts with
        // dashes: "--log --headless" names a log file called "--headless".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--ads-placeholder") {
            options.adsPlaceholder = true;
        } else if (arg == "--device") {
            if (!value(v)) return std::nullopt;
            // Clears the size left by an earlier --device; otherwise an unknown name in a second
            // one would pass with the first one's size.
            device.reset();
            for (const auto& d : kDevices)
                if (v == d.name) device = designResolutionFor(d.deviceClass, false);
            if (!device) {
                error = "--device must be iphone4, iphone5 or ipad, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (arg == "--frame") {
            if (!value(v)) return std::nullopt;
            frame = parseFrame(v);
            if (!frame) {
                error = "--frame must be WIDTHxHEIGHT in pixels, such as 640x1136, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (arg == "--platform") {
            if (!value(v)) return std::nullopt;
            // The platform field is a plain enum that already holds a value, so it cannot show
            // whether a name matched; this flag does.
            bool found = false;
            for (const auto& p : kPlatforms) {
                if (v == p.name) {
                    options.platform = p.platform;
                    found = true;
                }
            }
            if (!found) {
                error = "--platform must be desktop, iphone, ipad or android, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (arg == "--seconds") {
            if (!value(v)) return std::nullopt;
            options.seconds = parseSeconds(v);
            // Tests whether a number was read, not whether it is zero: "--seconds 0" is valid and
            // differs from leaving the option out.
            if (!options.seconds) {
                error = "--seconds must be a number of seconds (0 to 86400), not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (arg == "--monkey") {
            if (!value(v)) return std::nullopt;
            options.monkeyEvents = parseCount(v, kMaxMonkeyEvents);
            if (!options.monkeyEvents) {
                error = "--monkey must be a number of events (1 to 100000000), not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            // The lower bound of 0 is passed because parseCount starts at 1 by default. The upper
            // bound is the largest uint32_t, so the cast below loses nothing.
            auto seed = parseCount(v, 4294967295LL, 0);
            if (!seed) {
                error = "--seed must be a whole number from 0 to 4294967295, not \"" + v + "\"";
                return std::nullopt;
            }
            options.seed = static_cast<uint32_t>(*seed);
        } else if (arg == "--monkey-report") {
            // Paths and addresses are stored as typed, without a check here. Host finds out when
            // it uses them, and reports a missing assets folder or an unreadable script then.
            if (!value(options.monkeyReport)) return std::nullopt;
        } else if (arg == "--monkey-keeps-pictures") {
            options.monkeyKeepsPictures = true;
        } else if (arg == "--assets") {
            if (!value(options.assetsDir)) return std::nullopt;
        } else if (arg == "--data-dir") {
            if (!value(options.dataDir)) return std::nullopt;
        } else if (arg == "--more-games-url") {
            if (!value(options.moreGamesURL)) return std::nullopt;
        } else if (arg == "--lang") {
            if (!value(v)) return std::nullopt;
            const auto& languages = engine::supportedLanguages();
            // The match is exact, so "DE" or "de_DE" is refused. When the option is absent,
            // `language` is not set here, and Host::prepare asks the environment if it is empty.
            if (std::find(languages.begin(), languages.end(), v) == languages.end()) {
                error = "--lang must be en, de, fr or es, not \"" + v + "\"";
                return std::nullopt;
            }
            options.language = v;
        } else if (arg == "--settings") {
            if (!value(options.settingsFile)) return std::nullopt;
        } else if (arg == "--script") {
            if (!value(options.scriptFile)) return std::nullopt;
        } else if (arg == "--tree") {
            if (!value(options.treeFile)) return std::nullopt;
        } else if (arg == "--log") {
            if (!value(options.logFile)) return std::nullopt;
        } else {
            // Stray words land here as well as misspelt options, and so does "--seed=5", since a
            // value must be an argument of its own.
            error = "unknown option \"" + arg + "\"";
            return std::nullopt;
        }
    }
    // An explicit frame wins over a device class.
    if (frame) {
        // "--frame 800x600 --device ipad" therefore opens at 800x600, in either order. With
        // neither option, the frame keeps the default from HostOptions.
        options.frame = *frame;
    } else if (device) {
        options.frame = *device;
    }
    return options;
}

std::string HostOptions::versionText() {
    return "salon " SALON_VERSION "\n";
}

// Looks beside the running program first, so the game finds its assets from whatever directory it
// is started in. The installed layout is tried before an "assets" folder next to the program.
std::string HostOptions::defaultAssetsDir() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // On Linux this link names the running executable. Where it cannot be read, `ec` is set
    // instead of an exception being thrown, and the search is skipped.
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (const char* relative : {SALON_INSTALLED_ASSETS, "assets"}) {
            // The ".." is resolved in the text alone, without looking at the disk:
            // /usr/bin/../share/salon/assets becomes /usr/share/salon/assets.
            const fs::path folder = (program.parent_path() / relative).lexically_normal();
            if (fs::is_directory(folder, ec)) return folder.string();
        }
    }
    // Returned without checking that it exists; Host::prepare refuses to start if it is not a
    // folder.
    return SALON_DEFAULT_ASSETS;
}

// Built at run time because the --assets entry shows the folder defaultAssetsDir finds on this
// machine. The remaining text is fixed, so defaults and limits quoted in it must be kept in step
// with the code by hand.
std::string HostOptions::usage() {
    std::ostringstream out;
    out << "usage: salon [options]\n"
           "\n"
           "Beauty Salon, a children's makeover game, in a window (the frame scaled to fit\n"
           "the screen). Escape is the back key; a grown-up's settings are behind the\n"
           "grown-ups' question in the game's menu.\n"
           "\n"
           "Options:\n"
           "  --lang en|de|fr|es               the game's language (default: the desktop's, from\n"
           "                                   LANGUAGE, LC_ALL, LC_MESSAGES or LANG; else English)\n"
           "  --device iphone4|iphone5|ipad   the screen's shape: 640x960, 640x1136 (default)\n"
           "                                   or 768x1024 design units\n"
           "  --data-dir DIR                   the game's own folder (icon cache, headless photos);\n"
           "                                   default $XDG_DATA_HOME/salon\n"
           "  --more-games-url URL             address of the catalogue of the studio's games\n"
           "                                   (none by default: the game makes no request)\n"
           "  --version                        the program's version\n"
           "  --help                           this text\n"
           "\n"
           "Options for testing and scripted play:\n"
           "  --headless                       no window, no sound device; fixed 1/60 s frames\n"
           "  --platform desktop|iphone|ipad|android\n"
           "                                   target platform; the last three are simulated\n"
           "  --frame WxH                      any frame size in pixels, portrait or landscape\n"
           "  --assets DIR                     the assets folder (default "
        << defaultAssetsDir()
        << ")\n"
           "  --ads-placeholder                on the desktop, a red stand-in where a device shows\n"
           "                                   its banner (the desktop game has no advertising)\n"
           "  --settings FILE                  the parents' settings (default, in a window only:\n"
           "                                   settings.json in the salon folder of $XDG_CONFIG_HOME)\n"
           "  --seconds N                      run N seconds of game time, then exit\n"
           "  --script FILE                    play a script of touches and waits (see below)\n"
           "  --tree FILE                      write the running scene's node tree (with the\n"
           "                                   makeover state) as JSON at exit\n"
           "  --log FILE                       write the log to FILE as well\n"
           "  --monkey EVENTS                  random play of EVENTS taps, drags, presses, back keys\n"
           "                                   and dialog answers, then a report (exit status 1 on\n"
           "                                   an error-guard report, a home entry with more or\n"
           "                                   fewer live nodes than the first, or two quit\n"
           "                                   questions open at once)\n"
           "  --seed N                         the random player's seed (default 1): a seed replays exactly\n"
           "  --monkey-report FILE             the random player's report as JSON as well\n"
           "  --monkey-keeps-pictures          the random player unpacks each picture once and copies\n"
           "                                   it after that (faster; its memory figure then counts\n"
           "                                   the kept pictures)\n"
           "\n"
           "Headless without --seconds or --script, the game starts, runs its first frame and exits.\n"
           "With a script the game runs until the script is done and N seconds (if given) have passed.\n"
           "\n"
           "Script lines (coordinates in design units, '#' starts a comment):\n"
           "  wait SECONDS\n"
           "  down X Y | move X Y | up X Y\n"
           "  tap X Y                          down, one frame, up\n"
           "  drag X1 Y1 X2 Y2 SECONDS          down, a move every frame, up\n"
           "  answer TEXT                      press the button TEXT of the open dialog or gate\n"
           "  screenshot FILE.png\n"
           "  tree FILE.json\n"
           "  back                             the back key (Android's, Escape in the window)\n"
           "A script runs in fixed 1/60 s frames with the random source seeded with a fixed\n"
           "value, so the same script gives the same tree. A malformed line stops the run\n"
           "with its line number (exit status 2); a failing command exits with status 3.\n";
    return out.str();
}
