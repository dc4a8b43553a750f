// SPDX-License-Identifier: MIT
#include "services/DesktopUtils.h"

#include <cairo.h>

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/MainQueue.h"
#include "engine/Node.h"
#include "engine/Translation.h"
#include "services/ColorDimmer.h"
#include "services/DesktopProcess.h"
#include "services/DialogOverlay.h"
#include "services/ParentSettings.h"
#include "services/ParentalGate.h"
#include "services/ParentsCorner.h"
#include "services/PhotoAlbum.h"

namespace {

struct Settings {
    std::string moreGamesURL;
    std::string picturesFolder;
    DesktopUtils::Opener opener;
};

// Built on the first call, so a setter that runs during static initialisation still finds a
// constructed object.
Settings& settings() {
    static Settings s;
    return s;
}

// A dialog always has a way to close it.
DialogTexts withButton(DialogTexts texts) {
    if (texts.buttons.empty()) texts.buttons.push_back(N_("Ok"));
    return texts;
}

/// An alert's first answer goes ahead (home, reset, quit: what was made is
/// given up); every other one keeps things as they are. The going-ahead one
/// carries a tick (or the picture of its action), stands last and takes the
/// smaller share, so a child tapping the first or the largest button loses nothing.
DialogStyle alertStyle(const DialogTexts& texts) {
    DialogStyle look;
    const int count = static_cast<int>(texts.buttons.size());
    if (count < 2) {
        look.buttons.assign(static_cast<size_t>(count),
                            {.mark = DialogMarkKind::Tick, .picture = texts.picture});
        return look;
    }
    look.buttons.push_back(
        {.mark = DialogMarkKind::Tick, .picture = texts.picture, .weight = 1.0f, .quiet = true});
    for (int i = 1; i < count; ++i) {
        look.buttons.push_back({.mark = DialogMarkKind::Cross, .weight = 1.5f});
        look.screenOrder.push_back(i);
    }
    look.screenOrder.push_back(0);
    return look;
}

/// A message's buttons only close it: each carries the tick.
DialogStyle messageStyle(const DialogTexts& texts) {
    DialogStyle look;
    look.buttons.assign(texts.buttons.size(), {.mark = DialogMarkKind::Tick});
    return look;
}

bool startsWithNoCase(const std::string& text, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i) {
        // The length test comes first so that a text shorter than the prefix is never read past
        // its end. The cast is needed because tolower is undefined for negative values, which a
        // plain char above 0x7F can be.
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

// --- Installation and settings ---

void DesktopUtils::install() {
    Utils::setFactory([] { return std::static_pointer_cast<Utils>(DesktopUtils::create()); });
}

// The object has to be owned by a shared pointer: startAlertView takes a weak pointer to it, which
// would otherwise be empty and leave the alert without a sender.
std::shared_ptr<DesktopUtils> DesktopUtils::create() {
    return std::make_shared<DesktopUtils>();
}

void DesktopUtils::setMoreGamesURL(const std::string& url) {
    settings().moreGamesURL = url;
}

void DesktopUtils::setPicturesFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::path absolute =
        path.empty() ? std::filesystem::path() : std::filesystem::absolute(path, ec);
    settings().picturesFolder = ec ? path : absolute.lexically_normal().string();
}

std::string DesktopUtils::albumFolder() {
    std::string pictures = settings().picturesFolder;
    if (pictures.empty()) pictures = ParentSettings::current().picturesFolder;
    if (pictures.empty()) pictures = PhotoAlbum::defaultPicturesFolder();
    return pictures + "/" + PhotoAlbum::kFolderName;
}

void DesktopUtils::setOpener(Opener opener) {
    settings().opener = std::move(opener);
}

bool DesktopUtils::openWithDesktop(const std::string& url) {
    // The address is one element of the list, so characters such as & stay part of it. True means
    // only that the program was started: nobody waits for it, so a later failure is not seen here.
    return DesktopProcess::spawnDetached({"xdg-open", url});
}

bool DesktopUtils::isOpenableURL(const std::string& url) {
    if (url.size() > kMaxURLLength) return false;
    size_t hostStart = 0;
    if (startsWithNoCase(url, "https://"))
        hostStart = 8;
    else if (startsWithNoCase(url, "http://"))
        hostStart = 7;
    else
        return false;
    if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '?' || url[hostStart] == '#')
        return false;
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so UTF-8 in an address is accepted. Compared as a signed char
        // they would be negative and be refused as control characters.
        if (u <= 0x20 || u == 0x7F) return false;
    }
    return true;
}

// --- Test hooks ---

bool DesktopUtils::isDialogOpen() {
    DialogOverlay* overlay = DialogOverlay::current();
    return overlay && overlay->isOpen();
}

std::optional<DialogTexts> DesktopUtils::openDialogTexts() {
    DialogOverlay* overlay = DialogOverlay::current();
    if (!overlay || !overlay->isOpen()) return std::nullopt;
    // isOpen was tested above, so top() is not null. The texts are returned as a copy and stay
    // valid after the dialog closes.
    return overlay->top()->getTexts();
}

std::vector<DialogTexts> DesktopUtils::openDialogs() {
    DialogOverlay* overlay = DialogOverlay::current();
    return overlay ? overlay->openTexts() : std::vector<DialogTexts>{};
}

std::vector<std::string> DesktopUtils::dialogButtonTexts() {
    auto texts = openDialogTexts();
    return texts ? texts->buttons : std::vector<std::string>{};
}

bool DesktopUtils::pressDialogButton(const std::string& text) {
    DialogOverlay* overlay = DialogOverlay::current();
    // On success the dialog is already closed when this returns, while its answer is still waiting
    // in the queue.
    return overlay && overlay->press(text);
}

// --- Instances ---

DesktopUtils::DesktopUtils() = default;
DesktopUtils::~DesktopUtils() = default;

// A private instance holds nothing that needs letting go: the request's
// call-back does not refer to it.
void DesktopUtils::release() {}

// --- Files ---

bool DesktopUtils::isFileExist(const std::string& path) {
    return engine::FileUtils::getInstance().isFileExist(path);
}

FileData* DesktopUtils::getFileData(const std::string& name) {
    auto data = engine::FileUtils::getInstance().getStringFromFile(name);
    // The object is made with new and not kept here, so it belongs to the caller.
    return data ? new FileData(std::move(*data)) : nullptr;
}

// --- Pixel test and dimming ---

bool DesktopUtils::transparentHitTest(engine::Node* node, engine::Vec2 localPoint) {
    if (!node) return true;
    // One pixel of the frame's density, centred on the point, with the node
    // drawn there by its world transform (children included, as the screen
    // shows them). The ancestors' opacity and colour are left out: the test
    // is about the node's own shape.
    engine::Vec2 world = node->convertToWorldSpace(localPoint);
    float s = engine::Director::getInstance().getPixelScale();
    // Moves the point to (0.5, 0.5), the middle of the only pixel; the minus turns the engine's
    // upward y into cairo's downward y. With s = 2 and world (100, 50) the offsets are -199.5 and
    // 100.5, so x gives 200 - 199.5 = 0.5 and y gives -100 + 100.5 = 0.5.
    engine::AffineTransform worldToPixel{s, 0, 0, -s, 0.5f - s * world.x, 0.5f + s * world.y};
    // Only the parent's transform is passed on, because visit applies the node's own.
    engine::AffineTransform parentToWorld = node->getParent() ? node->getParent()->getNodeToWorldTransform()
                                                              : engine::AffineTransform::identity();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    node->visit(cr, worldToPixel * parentToWorld);
    cairo_destroy(cr);
    // Cairo requires a flush before its pixels are read directly.
    cairo_surface_flush(surface);
    // Copied out before the surface is destroyed, since the memory belongs to the surface. A new
    // surface starts fully transparent, so a node that draws nothing here leaves 0.
    uint32_t pixel = *reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));
    cairo_surface_destroy(surface);
    // Alpha is the top byte of an ARGB32 word: 31 still counts as transparent, 32 does not.
    return static_cast<int>(pixel >> 24) < kOpaqueAlpha;
}

// The dimmed state is kept in the shared dimmer and not in this instance, so another instance can
// undo it.
void DesktopUtils::setColorDim(engine::Node* node, bool dim) {
    if (!node) return;
    if (dim)
        ColorDimmer::shared().dim(*node);
    else
        ColorDimmer::shared().undim(*node);
}

// --- Addresses, store, game loop ---

std::string DesktopUtils::moreGamesURL() {
    // A grown-up who turned More Games off is asked again only in the
    // parents' corner: no address, so nothing is fetched.
    const ParentSettings& parent = ParentSettings::current();
    if (!parent.moreGames) return "";
    return settings().moreGamesURL.empty() ? parent.moreGamesURL : settings().moreGamesURL;
}

void DesktopUtils::rateUsGP() {
    engine::logMessage("Utils: no store to rate the game in on the desktop");
}

void DesktopUtils::pauseGame() {
    engine::Director::getInstance().pause();
}

void DesktopUtils::resumeGame() {
    engine::Director::getInstance().resume();
}

void DesktopUtils::openURL(const std::string& url) {
    // A refused address may be overlong or hold control characters, so the message cuts it and
    // passes it through printable. The later messages print the address directly because it has
    // passed the check.
    if (!isOpenableURL(url)) {
        // The address comes from outside (the catalogue).
        engine::logMessage("Utils: not opening \"%s\": only http and https addresses are opened",
                           engine::printable(url.substr(0, kMaxURLLength)).c_str());
        return;
    }
    // The answer comes after this call has returned, so the address is captured by copy. Nothing
    // refers to the instance, which may be gone by then.
    bool asked = ParentalGate::ask(
        [url] {
            // Looked up when the gate is passed, so an opener set while the gate was open is the
            // one used.
            const Opener& opener = settings().opener;
            bool started = opener ? opener(url) : openWithDesktop(url);
            if (started)
                engine::logMessage("Utils: opening %s", url.c_str());
            else
                engine::logMessage("Utils: could not open %s", url.c_str());
        },
        [] { engine::logMessage("Utils: wrong answer at the parental gate, nothing opened"); });
    if (!asked) engine::logMessage("Utils: not opening %s: the parental gate is already open", url.c_str());
}

// --- HTTP ---

void DesktopUtils::httpGet(const std::string& url, HttpCallback callback, bool raw,
                           const std::string& fileName) {
    // `fileName` counts only when `raw` is true. An empty call-back is allowed and the request is
    // still made.
    engine::HttpClient::shared().get(
        url, engine::HttpOptions{.saveAs = raw ? fileName : ""},
        [callback = std::move(callback)](int code, const std::string& header, const std::string& response) {
            if (callback) callback(code, header, response);
        });
}

// --- Dialogs ---

void DesktopUtils::startAlertView(const DialogTexts& texts, AlertCallback callback) {
    std::weak_ptr<DesktopUtils> self = weak_from_this();
    const DialogTexts shown = withButton(texts);
    DialogOverlay::shared().show(
        shown,
        [self, callback = std::move(callback)](int button) {
            // The sender is gone when the bridge was replaced while the alert was open.
            if (callback) callback(button == 0 ? "alertViewYes" : "alertViewNo", self.lock().get());
        },
        "", alertStyle(shown));
}

void DesktopUtils::messageBox(const DialogTexts& texts, std::function<void()> callback) {
    const DialogTexts shown = withButton(texts);
    DialogOverlay::shared().show(
        shown,
        [callback = std::move(callback)](int) {
            if (callback) callback();
        },
        "", messageStyle(shown));
}

// --- Photo album ---

namespace {

/// Puts the JPEG bytes into the album and checks the copy: success only for
/// a photo that was written whole and reads back as a complete JPEG; one that
/// does not is taken out of the album again. The copy's path, or "" with the
/// reason in `reason`.
std::string addToAlbum(const std::string& jpeg, const std::string& folder, std::string& reason) {
    std::string copy = PhotoAlbum::addPhotoData(jpeg, folder, &reason);
    if (copy.empty()) return "";
    std::optional<std::string> back = engine::readBoundedFile(copy, PhotoAlbum::kMaxPhotoBytes, &reason);
    if (!back || !engine::Image::decodeCompleteJpeg(*back)) {
        if (back) reason = "the copy does not read back as a complete JPEG";
        std::remove(copy.c_str());
        return "";
    }
    return copy;
}

void answer(const std::string& what, const std::string& folder, const std::string& copy,
            const std::string& reason, Utils::EventCallback callback) {
    if (copy.empty())
        engine::logMessage("Utils: could not save %s into the album %s: %s", what.c_str(), folder.c_str(),
                           reason.c_str());
    else
        engine::logMessage("Utils: photo saved as %s", copy.c_str());
    const char* event = copy.empty() ? "saveToPhotosAlbumFailed" : "saveToPhotosAlbumSuccess";
    engine::postToGameThread([callback = std::move(callback), event] {
        if (callback) callback(event);
    });
}

}  // namespace

void DesktopUtils::saveToPhotosAlbum(const std::string& path, EventCallback callback) {
    const std::string folder = albumFolder();
    std::string reason;
    std::string copy;
    std::optional<std::string> jpeg = engine::readBoundedFile(path, PhotoAlbum::kMaxPhotoBytes, &reason);
    // A source cut short is no photo, though libjpeg would fill it up.
    if (jpeg && !engine::Image::decodeCompleteJpeg(*jpeg))
        reason = "not a complete JPEG picture";
    else if (jpeg)
        copy = addToAlbum(*jpeg, folder, reason);
    answer(path, folder, copy, reason, std::move(callback));
}

void DesktopUtils::saveImageToPhotosAlbum(const engine::Image& image, EventCallback callback) {
    // Straight into the album: the writable directory need not take a copy.
    const std::string folder = albumFolder();
    std::string reason = "could not encode the picture";
    const std::string jpeg = image.encodeJPEG(90);
    std::string copy = jpeg.empty() ? "" : addToAlbum(jpeg, folder, reason);
    answer("the photo", folder, copy, reason, std::move(callback));
}

// --- Parents' corner ---

void DesktopUtils::openParentsCorner(const std::function<void(const ParentSettings& settings)>& changed) {
    if (!ParentsCorner::open(changed))
        engine::logMessage("Utils: not opening the parents' corner: a gate or the corner is already open");
}
