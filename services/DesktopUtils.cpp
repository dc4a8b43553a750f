#include "services/DesktopUtils.h"

#include <deque>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/MainQueue.h"
#include "promo/MoreGamesData.h"

namespace {

struct Settings {
    std::string moreGamesURL;
    std::string picturesFolder;
    DesktopUtils::Opener opener;
};

Settings& settings() {
    static Settings s;
    return s;
}

// First version: dialogs are kept as texts with their answers until the
// drawn overlay lands.
struct PendingDialog {
    DialogTexts texts;
    std::function<void(int)> answer;
};

std::deque<PendingDialog>& dialogs() {
    static std::deque<PendingDialog> d;
    return d;
}

}  // namespace

void DesktopUtils::install() {
    Utils::setFactory([] { return std::static_pointer_cast<Utils>(DesktopUtils::create()); });
}

std::shared_ptr<DesktopUtils> DesktopUtils::create() { return std::make_shared<DesktopUtils>(); }

void DesktopUtils::setMoreGamesURL(const std::string& url) { settings().moreGamesURL = url; }
void DesktopUtils::setPicturesFolder(const std::string& path) { settings().picturesFolder = path; }
std::string DesktopUtils::albumFolder() { return settings().picturesFolder + "/Salon"; }
void DesktopUtils::setOpener(Opener opener) { settings().opener = std::move(opener); }
bool DesktopUtils::openWithDesktop(const std::string&) { return false; }

bool DesktopUtils::isDialogOpen() { return !dialogs().empty(); }

std::optional<DialogTexts> DesktopUtils::openDialogTexts() {
    if (dialogs().empty()) return std::nullopt;
    return dialogs().back().texts;
}

std::vector<std::string> DesktopUtils::dialogButtonTexts() {
    if (dialogs().empty()) return {};
    return dialogs().back().texts.buttons;
}

bool DesktopUtils::pressDialogButton(const std::string& text) {
    if (dialogs().empty()) return false;
    const auto& buttons = dialogs().back().texts.buttons;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i] != text) continue;
        auto answer = std::move(dialogs().back().answer);
        dialogs().pop_back();
        engine::postToGameThread([answer, i] { answer(static_cast<int>(i)); });
        return true;
    }
    return false;
}

DesktopUtils::DesktopUtils() = default;
DesktopUtils::~DesktopUtils() = default;

void DesktopUtils::release() {}

bool DesktopUtils::isFileExist(const std::string& path) { return engine::FileUtils::getInstance().isFileExist(path); }

FileData* DesktopUtils::getFileData(const std::string& name) {
    auto data = engine::FileUtils::getInstance().getStringFromFile(name);
    return data ? new FileData(std::move(*data)) : nullptr;
}

bool DesktopUtils::transparentHitTest(engine::Node*, engine::Vec2) { return false; }

std::string DesktopUtils::moreGamesURL() {
    return settings().moreGamesURL.empty() ? kDefaultMoreGamesURL : settings().moreGamesURL;
}

void DesktopUtils::rateUsGP() { engine::logMessage("Utils: rateUsGP has no store on the desktop"); }

void DesktopUtils::pauseGame() { engine::Director::getInstance().pause(); }
void DesktopUtils::resumeGame() { engine::Director::getInstance().resume(); }

void DesktopUtils::httpGet(const std::string& url, HttpCallback callback, bool raw, const std::string& fileName) {
    engine::HttpClient::shared().get(url, engine::HttpOptions{.saveAs = raw ? fileName : ""}, std::move(callback));
}

void DesktopUtils::setColorDim(engine::Node*, bool) {}

void DesktopUtils::startAlertView(const DialogTexts& texts, AlertCallback callback) {
    std::weak_ptr<DesktopUtils> self = weak_from_this();
    dialogs().push_back({texts, [self, callback](int button) {
                             if (callback) callback(button == 0 ? "alertViewYes" : "alertViewNo", self.lock().get());
                         }});
}

void DesktopUtils::messageBox(const DialogTexts& texts, std::function<void()> callback) {
    dialogs().push_back({texts, [callback](int) {
                             if (callback) callback();
                         }});
}

void DesktopUtils::openURL(const std::string& url) { engine::logMessage("Utils: openURL %s", url.c_str()); }

void DesktopUtils::saveToPhotosAlbum(const std::string&, EventCallback callback) {
    engine::postToGameThread([callback] {
        if (callback) callback("saveToPhotosAlbumFailed");
    });
}
