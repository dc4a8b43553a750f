// SPDX-License-Identifier: MIT
// The headless game as tests run it: the environment set up for a chosen
// platform and frame (or device class), the start-up routine run, the first
// scene started. Offers the virtual clock, touch helpers, the captured log,
// the recorded sounds, the advertising calls and the bridge's dialogs.
//
// Header-only, so that any test program can include it
// (#include "support/AppFixture.h"); the program must define
// SALON_TEST_ASSETS, as every test program of this project does.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/main.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/MainQueue.h"
#include "engine/ProcessState.h"
#include "engine/RecordingAudioEngine.h"
#include "env/DeviceClass.h"
#include "env/common.h"
#include "promo/MoreGamesData.h"
#include "services/AdsPopupManager.h"
#include "services/DesktopUtils.h"
#include "services/ParentSettings.h"
#include "services/RecordingAdsPopupManager.h"
#include "services/Utils.h"

namespace apptest {

/// One dialog the game asked the bridge for.
struct Dialog {
    bool isAlert = false;  ///< startAlertView (else messageBox)
    DialogTexts texts;
    Utils::AlertCallback alertCallback;
    std::function<void()> closeCallback;
};

/// What every FakeBridge instance of one run shares and records.
struct BridgeRecord {
    /// Files served by getFileData before the assets folder is asked.
    std::map<std::string, std::string> files = {};
    /// Names isFileExist answers true for, beside the real files.
    std::set<std::string> existing = {};
    std::string moreGamesURL = "http://127.0.0.1:9/moregames?app=salon";
    std::vector<std::string> httpGets;
    std::vector<std::string> openedURLs;
    int pauseCount = 0;
    int resumeCount = 0;
    /// Dialogs still open, oldest first.
    std::vector<Dialog> dialogs;
    int instances = 0;
};

/// A bridge that answers from the test's record: files from memory or the
/// assets folder, dialogs kept for the test to answer, HTTP requests noted
/// but never answered, nothing ever leaving the machine.
class FakeBridge : public Utils {
public:
    explicit FakeBridge(std::shared_ptr<BridgeRecord> record) : m_record(std::move(record)) {
        ++m_record->instances;
    }

    bool isFileExist(const std::string& path) override {
        return m_record->existing.count(path) > 0 || m_record->files.count(path) > 0 ||
               engine::FileUtils::getInstance().isFileExist(path);
    }
    FileData* getFileData(const std::string& name) override {
        auto it = m_record->files.find(name);
        if (it != m_record->files.end()) return new FileData(it->second);
        auto content = engine::FileUtils::getInstance().getStringFromFile(name);
        return content ? new FileData(*content) : nullptr;
    }
    bool transparentHitTest(engine::Node*, engine::Vec2) override { return false; }
    std::string moreGamesURL() override { return m_record->moreGamesURL; }
    void rateUsGP() override {}
    void pauseGame() override { ++m_record->pauseCount; }
    void resumeGame() override { ++m_record->resumeCount; }
    void httpGet(const std::string& url, HttpCallback, bool, const std::string&) override {
        m_record->httpGets.push_back(url);
    }
    void setColorDim(engine::Node*, bool) override {}
    void startAlertView(const DialogTexts& texts, AlertCallback callback) override {
        m_record->dialogs.push_back({true, texts, std::move(callback), nullptr});
    }
    void messageBox(const DialogTexts& texts, std::function<void()> callback) override {
        m_record->dialogs.push_back({false, texts, nullptr, std::move(callback)});
    }
    void openURL(const std::string& url) override { m_record->openedURLs.push_back(url); }
    void saveToPhotosAlbum(const std::string&, EventCallback callback) override {
        if (callback) callback("saveToPhotosAlbumSuccess");
    }

private:
    std::shared_ptr<BridgeRecord> m_record;
};

/// How a run is set up.
struct AppOptions {
    engine::Platform platform = engine::Platform::Desktop;
    engine::Size frame{640, 1136};
    /// Replace the platform's advertising manager by a recording one (also on
    /// the desktop, so that tests see every call).
    bool recordAds = true;
    /// The desktop's red banner stand-in (--ads-placeholder) instead of no
    /// advertising (only with recordAds false).
    bool adsPlaceholder = false;
    /// Run the start-up routine, the launching hook and the first frame.
    bool startup = true;
    /// Install the desktop bridge (dialogs drawn on the overlay and answered
    /// through DesktopUtils::pressDialogButton, real HTTP) instead of the
    /// recording FakeBridge. Its catalogue address is a closed loopback port.
    bool desktopBridge = false;
    /// Files served by the bridge instead of the assets folder ("app.csv" ...).
    std::map<std::string, std::string> files = {};
    /// Names the bridge reports as existing ("assets.pak" ...).
    std::set<std::string> existing = {};
    /// The bridge's catalogue address; absent keeps a closed loopback port,
    /// "" is a game with no catalogue configured.
    std::optional<std::string> moreGamesURL = std::nullopt;
    /// The parents' settings file the run reads and keeps its choices in, as
    /// a window run does; "" keeps the defaults and writes nothing.
    std::string settingsFile = "";

    /// The portrait frame of a device class.
    static engine::Size frameOf(DeviceClass deviceClass) { return designResolutionFor(deviceClass, false); }
};

class App {
public:
    explicit App(AppOptions options = {}) : m_options(std::move(options)) {
        engine::setConsoleLogging(false);
        engine::resetProcessState();
        // Answers meant for an earlier run are not this run's business.
        while (engine::pendingGameThreadTasks() > 0) engine::drainGameThreadQueue();
        m_log = std::make_unique<engine::LogCapture>();

        makeWritableDir();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setSearchPaths({SALON_TEST_ASSETS, m_writableDir});
        files.setWritablePath(m_writableDir);

        m_audio = std::make_shared<engine::RecordingAudioEngine>();
        engine::AudioEngine::setInstance(m_audio);

        m_bridge = std::make_shared<BridgeRecord>();
        m_bridge->files = m_options.files;
        m_bridge->existing = m_options.existing;
        if (m_options.moreGamesURL) m_bridge->moreGamesURL = *m_options.moreGamesURL;
        ParentSettings::reset();
        if (!m_options.settingsFile.empty()) {
            ParentSettings::current() = ParentSettings::load(m_options.settingsFile);
            ParentSettings::setFile(m_options.settingsFile);
        }
        std::shared_ptr<BridgeRecord> record = m_bridge;
        if (m_options.desktopBridge) {
            DesktopUtils::setMoreGamesURL(m_bridge->moreGamesURL);
            // Tests never touch the user's pictures or start a browser.
            DesktopUtils::setPicturesFolder(m_writableDir + "/pictures");
            DesktopUtils::setOpener([record](const std::string& url) {
                record->openedURLs.push_back(url);
                return true;
            });
            DesktopUtils::install();
        } else {
            Utils::setFactory([record] { return std::make_shared<FakeBridge>(record); });
        }

        setupEnvironment(m_options.platform, m_options.frame, {.adsPlaceholder = m_options.adsPlaceholder});
        if (m_options.recordAds) {
            m_ads = std::make_shared<RecordingAdsPopupManager>();
            AdsPopupManager::setSharedManager(m_ads);
        }
        if (m_options.startup) startup();
    }

    ~App() {
        // The catalogue first: an answer still on its way then finds nobody.
        __G__moreGamesData.reset();
        engine::resetProcessState();
        AdsPopupManager::setSharedManager(nullptr);
        engine::AudioEngine::setInstance(nullptr);
        Utils::setFactory(nullptr);
        ParentSettings::reset();
        if (m_options.desktopBridge) {
            DesktopUtils::setMoreGamesURL("");
            DesktopUtils::setPicturesFolder("");
            DesktopUtils::setOpener(nullptr);
        }
        engine::FileUtils::getInstance().setSearchPaths({});
        std::error_code ec;
        std::filesystem::remove_all(m_writableDir, ec);
    }
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// The start-up routine, the launching hook and the frame that starts the first scene.
    bool startup() {
        bool ok = startupRoutine();
        engine::Application::getInstance().applicationDidFinishLaunching();
        engine::Director::getInstance().stepFrame(engine::Director::kFrameInterval);
        return ok;
    }

    // --- Time ---
    void advance(double seconds) { engine::Director::getInstance().advance(seconds); }
    void frame() { engine::Director::getInstance().stepFrame(engine::Director::kFrameInterval); }

    // --- Touches (design units) ---
    void down(float x, float y) {
        engine::Director::getInstance().dispatchTouch(engine::TouchPhase::Began, {x, y});
    }
    void move(float x, float y) {
        engine::Director::getInstance().dispatchTouch(engine::TouchPhase::Moved, {x, y});
    }
    void up(float x, float y) {
        engine::Director::getInstance().dispatchTouch(engine::TouchPhase::Ended, {x, y});
    }
    /// Down, one frame, up.
    void tap(float x, float y) {
        down(x, y);
        frame();
        up(x, y);
    }

    // --- What happened ---
    const engine::LogCapture& log() const { return *m_log; }
    engine::LogCapture& log() { return *m_log; }
    engine::RecordingAudioEngine& sounds() { return *m_audio; }
    /// The recording manager (recordAds), else nullptr.
    RecordingAdsPopupManager* ads() { return m_ads.get(); }
    /// What the FakeBridge recorded (empty with the desktop bridge).
    BridgeRecord& bridge() { return *m_bridge; }
    std::vector<Dialog>& dialogs() { return m_bridge->dialogs; }
    /// Answers the oldest open dialog with its button `index` (0: the first).
    void answerDialog(size_t index) {
        if (m_bridge->dialogs.empty()) return;
        Dialog dialog = m_bridge->dialogs.front();
        m_bridge->dialogs.erase(m_bridge->dialogs.begin());
        if (dialog.isAlert && dialog.alertCallback) {
            dialog.alertCallback(index == 0 ? "alertViewYes" : "alertViewNo", nullptr);
        } else if (dialog.closeCallback) {
            dialog.closeCallback();
        }
    }
    engine::ScenePtr runningScene() const { return engine::Director::getInstance().getRunningScene(); }
    const std::string& writableDir() const { return m_writableDir; }

private:
    void makeWritableDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "salon-app-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!mkdtemp(buffer.data())) throw std::runtime_error("cannot make a writable directory");
        m_writableDir = std::string(buffer.data()) + "/";
    }

    AppOptions m_options;
    std::unique_ptr<engine::LogCapture> m_log;
    std::shared_ptr<engine::RecordingAudioEngine> m_audio;
    std::shared_ptr<BridgeRecord> m_bridge;
    std::shared_ptr<RecordingAdsPopupManager> m_ads;
    std::string m_writableDir;
};

}  // namespace apptest
