// SPDX-License-Identifier: MIT
#include "app/host/Host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>

#include "app/host/Monkey.h"
#include "app/main.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FrameStepper.h"
#include "engine/HttpClient.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/MainQueue.h"
#include "engine/NodeTree.h"
#include "engine/Random.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/SdlAudioEngine.h"
#include "engine/TextureCache.h"
#include "engine/Translation.h"
#include "engine/Window.h"
#include "engine/WindowSettings.h"
#include "env/DeviceClass.h"
#include "env/common.h"
#include "env/makeover_state.h"
#include "promo/MoreGamesData.h"
#include "services/AdsPopupManager.h"
#include "services/DesktopUtils.h"
#include "services/ParentSettings.h"
#include "services/PhotoAlbum.h"
#include "services/RecordingAdsPopupManager.h"

#ifndef SALON_APP_ID
#define SALON_APP_ID "org.beautysalon.salon"
#endif

namespace {

/// The program's name for its own folders, and how it names itself to web servers.
const char* const kProgramName = "salon";
const char* const kUserAgent = "salon/1.0";

/// The seed of scripted runs, so that a script plays the same way every time.
constexpr uint32_t kScriptSeed = 20130601;
constexpr const char* kWindowTitle = N_("Beauty Salon");
/// The window's icon, one of the desktop icons the asset generator draws.
constexpr const char* kWindowIcon = "icons/salon-64.png";
/// What the random player keeps of decoded pictures: every scene of one device class.
constexpr size_t kMonkeyDecodedBytes = size_t(256) << 20;

std::ofstream s_logFile;

/// Window focus stands for the app going to the background and back. The
/// watch only queues; the hooks run on the game thread at the next frame.
int watchFocus(void* userdata, SDL_Event* event) {
    if (event->type != SDL_WINDOWEVENT) return 0;
    bool* inBackground = static_cast<bool*>(userdata);
    const Uint8 what = event->window.event;
    if ((what == SDL_WINDOWEVENT_FOCUS_LOST || what == SDL_WINDOWEVENT_MINIMIZED) && !*inBackground) {
        *inBackground = true;
        engine::postToGameThread([] { engine::Application::getInstance().applicationDidEnterBackground(); });
    } else if ((what == SDL_WINDOWEVENT_FOCUS_GAINED || what == SDL_WINDOWEVENT_RESTORED) && *inBackground) {
        *inBackground = false;
        engine::postToGameThread([] { engine::Application::getInstance().applicationWillEnterForeground(); });
    }
    return 0;
}

/// Whether a window can be seen: an X or Wayland display is named, or the
/// player chose SDL's video driver (a console's, say) themselves. Without one
/// SDL would fall back to a driver that draws nowhere, and the game would
/// run unseen until killed.
bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

/// The name under which the window's size for `frame` is remembered: the
/// device class of one of the classes' own frames ("iphone5"), else the
/// frame itself ("1136x640"), so that no frame opens at another's shape.
std::string windowSizeKey(engine::Size frame) {
    const DeviceClass deviceClass = deviceClassFor(engine::Platform::Desktop, frame);
    if (frame == designResolutionFor(deviceClass, false)) return deviceClassName(deviceClass);
    return std::to_string(std::lround(frame.width)) + "x" + std::to_string(std::lround(frame.height));
}

long long framesFor(double seconds) {
    return std::llround(seconds / engine::Director::kFrameInterval);
}

/// An item number as JSON: the number, or null when unset.
nlohmann::json item(const ItemNumber& number) {
    return number ? nlohmann::json(*number) : nlohmann::json();
}

/// The makeover state of the play-through: who is styled, the show
/// background, what each figure wears and whether the makeup snapshot is held.
nlohmann::json makeoverState() {
    const GirlDressRecord& g = __G__GirlDress;
    const ManDressRecord& m = __G__ManDress;
    return {{"girl", __G__GirlId},
            {"man", __G__ManId},
            {"background", __G__sceneId},
            {"girlDress",
             {{"hair", item(g.Hair)},
              {"earring", item(g.Earring)},
              {"necklace", item(g.Necklace)},
              {"dress", item(g.Dress)},
              {"shoes", item(g.Shoes)},
              {"bracelet", item(g.Bracelet)},
              {"head", item(g.Head)},
              {"hand", item(g.Hand)},
              {"dressDone", g.dressDone}}},
            {"manDress",
             {{"shirt", item(m.Shirt)},
              {"pant", item(m.Pant)},
              {"coat", item(m.Coat)},
              {"shoes", item(m.Shoes)},
              {"vest", item(m.Vest)},
              {"tie", item(m.Tie)},
              {"hand", item(m.Hand)},
              {"dressDone", m.dressDone}}},
            {"makeupSnapshot", __G__GirlMakeup != nullptr}};
}

}  // namespace

Host::Host(HostOptions options)
    : m_options(std::move(options)), m_settingsFile(engine::WindowSettings::defaultFile(kProgramName)) {}

Host::~Host() {
    teardown();
}

int Host::run() {
    if (m_options.help) {
        std::cout << HostOptions::usage();
        return kOk;
    }
    if (m_options.version) {
        std::cout << HostOptions::versionText();
        return kOk;
    }

    // The script is read and checked before anything starts.
    std::optional<Script> script;
    if (!m_options.scriptFile.empty()) {
        std::string error;
        std::optional<std::string> text = Script::readFile(m_options.scriptFile, error);
        if (!text) {
            std::cerr << "salon: " << m_options.scriptFile << ": " << error << "\n";
            return kBadInput;
        }
        script = Script::parse(*text, error);
        if (!script) {
            std::cerr << "salon: " << m_options.scriptFile << ": " << error << "\n";
            return kBadInput;
        }
    }

    std::string error;
    if (!prepare(error)) {
        std::cerr << "salon: " << error << "\n";
        return kFailed;
    }
    // Scripted runs and random play repeat exactly; free play draws from the clock.
    if (m_options.monkeyEvents) {
        engine::seed(m_options.seed);
        // The log of a long random run goes to --log only; the guard's blocks still show.
        engine::setConsoleLogging(false);
    } else {
        engine::seed(
            script ? kScriptSeed
                   : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    }
    start();

    int status = kOk;
    if (script) status = runScript(*script);
    if (status == kOk && m_options.monkeyEvents && !engine::Director::getInstance().isEnded())
        status = runMonkey(*m_options.monkeyEvents);
    if (status == kOk && !engine::Director::getInstance().isEnded()) {
        if (m_window) {
            playInWindow(m_options.seconds);
        } else if (m_options.seconds) {
            runUntil(*m_options.seconds);
        }
    }
    if (!m_options.treeFile.empty() && !writeTree(m_options.treeFile) && status == kOk) status = kFailed;
    teardown();
    return status;
}

bool Host::prepare(std::string& error) {
    if (!m_options.logFile.empty()) {
        s_logFile.open(m_options.logFile, std::ios::out | std::ios::trunc);
        if (!s_logFile) {
            error = "cannot write the log file " + m_options.logFile;
            return false;
        }
        m_logSink =
            engine::addLogSink([](const std::string& line) { s_logFile << line << '\n'
                                                                       << std::flush; });
    }

    std::error_code ec;
    if (!std::filesystem::is_directory(m_options.assetsDir, ec)) {
        error = "no assets folder at " + m_options.assetsDir + " (see --assets)";
        return false;
    }
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // The data folder is made by the first file written into it.
    files.setWritablePath(m_options.dataDir.empty() ? engine::FileUtils::defaultWritablePath(kProgramName)
                                                    : m_options.dataDir);
    engine::HttpClient::shared().setUserAgent(kUserAgent);
    // The assets folder first: the start-up's image folder is found inside it.
    files.setSearchPaths(
        {std::filesystem::absolute(m_options.assetsDir, ec).string(), files.getWritablePath()});

    // The player's language: the catalogue compiled beside the assets, and
    // the pictures with words found in that language's folder first.
    const std::string language =
        m_options.language.empty() ? engine::languageFromEnvironment() : m_options.language;
    engine::loadTranslations(language, m_options.assetsDir + "/locale/" + language + "/LC_MESSAGES/salon.mo");

    // What a grown-up chose in the parents' corner; a headless run reads
    // and keeps them only in a file it is given.
    const std::string settingsFile = !m_options.settingsFile.empty() ? m_options.settingsFile
                                     : m_options.headless            ? std::string()
                                                                     : ParentSettings::defaultFile();
    ParentSettings::reset();
    if (!settingsFile.empty()) ParentSettings::current() = ParentSettings::load(settingsFile);
    ParentSettings::setFile(settingsFile);
    if (!m_options.moreGamesURL.empty()) DesktopUtils::setMoreGamesURL(m_options.moreGamesURL);
    DesktopUtils::install();

    if (m_options.headless) {
        engine::AudioEngine::setInstance(std::make_shared<engine::RecordingAudioEngine>());
        // A headless run keeps its photos in its own data folder and starts
        // no browser: it logs the address a player's click would open.
        DesktopUtils::setPicturesFolder(files.getWritablePath() + "pictures");
        DesktopUtils::setOpener([](const std::string& url) {
            engine::logMessage("headless run: would open %s", url.c_str());
            return true;
        });
    }
    // Saves cut short when an earlier run ended leave their temporary files.
    PhotoAlbum::removeStaleTemporaryFiles(DesktopUtils::albumFolder());
    engine::removeStaleCheckedWrites(files.getWritablePath());
    if (!m_options.headless) {
        if (!hasDisplay()) {
            error =
                "no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                "use --headless to play without a window";
            return false;
        }
        // The window needs the frame size before it opens.
        applyHostDisplay(m_options.platform, m_options.frame);
        // The desktop matches the window to the game's menu entry and icon
        // by this name (SDL reads it from the environment; a value the
        // user set is kept).
        setenv("SDL_VIDEO_X11_WMCLASS", SALON_APP_ID, 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", SALON_APP_ID, 0);
        SDL_SetHint(SDL_HINT_APP_NAME, engine::tr(kWindowTitle).c_str());
        // Held until the process ends: the display libraries SDL loads stay
        // loaded after the window closes, so their caches are no leak report
        // from an unknown module at exit.
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        engine::ImagePtr icon = engine::Image::createFromFile(files.fullPathForFilename(kWindowIcon));
        m_window = engine::Window::open(
            engine::tr(kWindowTitle),
            engine::WindowSettings::load(m_settingsFile, windowSizeKey(m_options.frame), m_options.frame),
            icon.get());
        if (!m_window) {
            error = "cannot open a window (try --headless)";
            return false;
        }
        engine::AudioEngine::setInstance(std::make_shared<engine::SdlAudioEngine>());
        SDL_AddEventWatch(watchFocus, &m_inBackground);
    }
    return true;
}

void Host::start() {
    setupEnvironment(m_options.platform, m_options.frame, {.adsPlaceholder = m_options.adsPlaceholder});
    // In a window the frames go on while a scene's images decode; headless
    // runs wait for them, so a script plays the same frames every time.
    if (m_window) engine::TextureCache::getInstance().setWaitsForPreload(false);
    // The simulated mobile platforms show their advertising calls in the log.
    if (auto* ads = dynamic_cast<RecordingAdsPopupManager*>(AdsPopupManager::sharedManager()))
        ads->setLogging(true);
    startupRoutine();
    engine::Application::getInstance().applicationDidFinishLaunching();
    // The first scene starts in this frame.
    frame();
}

void Host::frame() {
    if (m_window) {
        m_window->pumpEvents();
        waitWhileMinimised();
    }
    step();
    if (m_window) m_window->present();
}

void Host::step() {
    // Headless game time runs faster than the clock: a request made in one
    // frame is answered by the next, as if the network were instant. The
    // client's own timeouts bound the wait for a server that never answers.
    if (!m_window) engine::HttpClient::shared().waitUntilIdle(std::chrono::milliseconds(2000));
    engine::Director::getInstance().stepFrame(engine::Director::kFrameInterval);
}

void Host::waitWhileMinimised() {
    // Minimised, the game stands still: no frame runs, scripted or played.
    while (m_window->isMinimised() && !engine::Director::getInstance().isEnded())
        m_window->waitForEvents(100);
}

void Host::playInWindow(std::optional<double> until) {
    engine::Director& director = engine::Director::getInstance();
    const long long lastFrame = until ? framesFor(*until) : std::numeric_limits<long long>::max();
    auto due = [&] { return static_cast<long long>(director.getTotalFrames()) < lastFrame; };
    // The window runs the very frames of a headless run: whole 1/60 s
    // frames as the real clock passes them, whatever the monitor's rate.
    engine::FrameStepper stepper(engine::Director::kFrameInterval);
    const uint64_t start = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto clock = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency; };
    stepper.framesDue(clock());
    while (!director.isEnded() && due()) {
        m_window->pumpEvents();
        if (m_window->isMinimised()) {
            // The time away is not caught up on.
            waitWhileMinimised();
            stepper.hold();
            continue;
        }
        const double now = clock();
        const int frames = stepper.framesDue(now);
        for (int n = frames; n > 0 && !director.isEnded() && due(); --n) step();
        // A frame is shown after frames ran, not after every event between them.
        if (frames > 0) m_window->present();
        // Nothing runs until the next frame is due or an event comes: with
        // nothing changing on screen the loop sleeps.
        const double wait = stepper.secondsToNextFrame() - (clock() - now);
        if (wait > 0.001) m_window->waitForEvents(static_cast<int>(wait * 1000));
    }
}

void Host::runUntil(double seconds) {
    engine::Director& director = engine::Director::getInstance();
    const long long frames = framesFor(seconds) - static_cast<long long>(director.getTotalFrames());
    for (long long i = 0; i < frames && !director.isEnded(); ++i) frame();
}

int Host::runScript(const Script& script) {
    m_scriptFile = m_options.scriptFile;
    for (const ScriptCommand& command : script.commands()) {
        if (engine::Director::getInstance().isEnded()) break;
        int status = runCommand(command);
        if (status != kOk) return status;
    }
    return kOk;
}

int Host::runCommand(const ScriptCommand& command) {
    engine::Director& director = engine::Director::getInstance();
    auto fail = [&](const std::string& why) {
        std::cerr << "salon: " << m_scriptFile << ": line " << command.line << ": " << why << "\n";
        return kCommandFailed;
    };
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
        case Kind::Wait:
            for (long long i = framesFor(command.seconds); i > 0 && !director.isEnded(); --i) frame();
            break;
        case Kind::Down:
            director.dispatchTouch(engine::TouchPhase::Began, command.from);
            break;
        case Kind::Move:
            director.dispatchTouch(engine::TouchPhase::Moved, command.from);
            break;
        case Kind::Up:
            director.dispatchTouch(engine::TouchPhase::Ended, command.from);
            break;
        case Kind::Tap:
            director.dispatchTouch(engine::TouchPhase::Began, command.from);
            frame();
            director.dispatchTouch(engine::TouchPhase::Ended, command.from);
            break;
        case Kind::Drag: {
            director.dispatchTouch(engine::TouchPhase::Began, command.from);
            const long long frames = std::max(1LL, framesFor(command.seconds));
            for (long long i = 1; i <= frames; ++i) {
                frame();
                const float t = static_cast<float>(i) / static_cast<float>(frames);
                director.dispatchTouch(engine::TouchPhase::Moved,
                                       command.from + (command.to - command.from) * t);
            }
            director.dispatchTouch(engine::TouchPhase::Ended, command.to);
            break;
        }
        case Kind::Answer:
            if (!DesktopUtils::pressDialogButton(command.text))
                return fail("no open dialog has a button \"" + command.text + "\"");
            // The answer reaches the game at the next frame.
            frame();
            break;
        case Kind::Screenshot:
            if (!director.saveScreenshot(command.text))
                return fail("cannot write the screenshot " + command.text);
            break;
        case Kind::Tree:
            if (!writeTree(command.text)) return fail("cannot write the tree " + command.text);
            break;
        case Kind::Back:
            director.dispatchKeyBack();
            break;
    }
    return kOk;
}

int Host::runMonkey(long long events) {
    // The random player enters the same scenes hundreds of times: asked to,
    // their pictures are unpacked once and copied after that. The long runs
    // leave it off, so their memory figure is the game's own.
    if (m_options.monkeyKeepsPictures) engine::Image::setDecodedFileBudget(kMonkeyDecodedBytes);
    Monkey::Hooks hooks;
    hooks.frame = [this] { frame(); };
    hooks.screenshot = [](const std::string& file) {
        return engine::Director::getInstance().saveScreenshot(file);
    };
    hooks.tree = [this](const std::string& file) { return writeTree(file); };
    hooks.compose = [] { engine::Director::getInstance().composeFrame(); };
    Monkey monkey(m_options.seed, std::move(hooks),
                  engine::FileUtils::getInstance().getWritablePath() + "monkey");
    const MonkeyReport report = monkey.play(events);
    engine::Image::setDecodedFileBudget(0);
    std::cout << report.text() << std::flush;
    if (!m_options.monkeyReport.empty()) {
        std::ofstream out(m_options.monkeyReport, std::ios::out | std::ios::trunc);
        out << report.json();
        if (!out) {
            std::cerr << "salon: cannot write the report " << m_options.monkeyReport << "\n";
            return kFailed;
        }
    }
    const bool nodesBack = std::all_of(report.homeLiveNodes.begin(), report.homeLiveNodes.end(),
                                       [&](long n) { return n == report.homeLiveNodes.front(); });
    return report.guardReports == 0 && !report.ended && nodesBack && report.mostQuitQuestions <= 1 ? kOk
                                                                                                   : kFailed;
}

bool Host::writeTree(const std::string& file) const {
    engine::ScenePtr scene = engine::Director::getInstance().getRunningScene();
    nlohmann::json tree = scene ? engine::dumpTree(*scene) : nlohmann::json();
    if (scene) tree["makeover"] = makeoverState();
    std::ofstream out(file, std::ios::out | std::ios::trunc);
    if (!out) {
        std::cerr << "salon: cannot write the tree " << file << "\n";
        return false;
    }
    out << tree.dump(2) << '\n';
    return static_cast<bool>(out);
}

void Host::teardown() {
    if (m_window) {
        SDL_DelEventWatch(watchFocus, &m_inBackground);
        // The next start opens the window as the player left it.
        if (!m_window->getSettings().save(m_settingsFile, windowSizeKey(m_options.frame)))
            engine::logMessage("Host: cannot keep the window's size in %s", m_settingsFile.c_str());
    }
    // Scenes go before the services they call into.
    engine::Director::getInstance().reset();
    __G__moreGamesData.reset();
    AdsPopupManager::setSharedManager(nullptr);
    engine::AudioEngine::setInstance(nullptr);
    m_window.reset();
    if (m_logSink) {
        engine::removeLogSink(m_logSink);
        m_logSink = 0;
        s_logFile.close();
    }
}
