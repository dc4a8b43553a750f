// SPDX-License-Identifier: MIT
// The app's native part as the game sees it: dialogs, addresses, the photo
// album, HTTP, file access, a pixel test and the pressed-look dimming.
// The desktop implementation is DesktopUtils; tests may install their own.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "services/ParentSettings.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

/// Whole-file content handed out by getFileData; the caller deletes it after use.
class FileData {
public:
    explicit FileData(std::string data) : m_data(std::move(data)) {}
    const std::string& getData() const { return m_data; }

private:
    std::string m_data;
};

/// Texts of a dialog: a title, a message and its buttons in order.
struct DialogTexts {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    /// An image of what the first button does, the one the scene shows on
    /// its own button for it ("menu/8.png" for home); "" for none.
    std::string picture = {};
};

class Utils {
public:
    /// (code, header, response): response is the body, or the saved file's
    /// full path in the saving form. Always called on the game thread.
    using HttpCallback =
        std::function<void(int code, const std::string& header, const std::string& response)>;
    using AlertCallback = std::function<void(const std::string& event, Utils* sender)>;
    using EventCallback = std::function<void(const std::string& event)>;

    virtual ~Utils() = default;

    /// The one shared instance, made at the first call.
    static Utils* sharedUtils();
    /// A private instance for one HTTP request; `release` it in its call-back.
    static std::shared_ptr<Utils> create();
    /// Lets go of a private instance (its owner drops the pointer as well).
    virtual void release() {}

    /// Replaces how instances are made (the host installs DesktopUtils;
    /// tests install fakes). Resets the shared instance.
    static void setFactory(std::function<std::shared_ptr<Utils>()> factory);

    virtual bool isFileExist(const std::string& path) = 0;
    /// The file's whole content, name relative to the assets folder; nullptr when missing.
    virtual FileData* getFileData(const std::string& name) = 0;
    /// True when `node`, as drawn with its children, is transparent at `localPoint`.
    virtual bool transparentHitTest(engine::Node* node, engine::Vec2 localPoint) = 0;
    /// The catalogue address, already with a query; callers append "&format=json".
    virtual std::string moreGamesURL() = 0;
    virtual void rateUsGP() = 0;
    virtual void pauseGame() = 0;
    virtual void resumeGame() = 0;
    /// Asynchronous GET. With `raw` the body is stored as `fileName` in the
    /// writable directory (plain names joined by "/" may place it in a folder
    /// there) and the call-back gets that file's full path.
    virtual void httpGet(const std::string& url, HttpCallback callback, bool raw = false,
                         const std::string& fileName = "") = 0;
    /// True darkens the node as pressed; false restores its look exactly.
    virtual void setColorDim(engine::Node* node, bool dim) = 0;
    /// Two-button alert: the event is "alertViewYes" when the first button was chosen.
    virtual void startAlertView(const DialogTexts& texts, AlertCallback callback) = 0;
    /// One-button message; the call-back runs when it closes.
    virtual void messageBox(const DialogTexts& texts, std::function<void()> callback) = 0;
    virtual void openURL(const std::string& url) = 0;
    /// Copies the JPEG into the album; the event is "saveToPhotosAlbumSuccess" on success.
    virtual void saveToPhotosAlbum(const std::string& path, EventCallback callback) = 0;
    /// The parents' corner behind the grown-ups' gate, where the native part
    /// has one (the desktop); `changed` runs on the game thread after each
    /// change with the settings now in use. Elsewhere it does nothing.
    virtual void openParentsCorner(const std::function<void(const ParentSettings& settings)>& /*changed*/) {}
    /// Puts the picture into the album with the same events. This one writes
    /// it as "screenshot.jpg" into the writable directory and hands that to
    /// saveToPhotosAlbum; an album that can take the picture itself needs no
    /// writable directory.
    virtual void saveImageToPhotosAlbum(const engine::Image& image, EventCallback callback);
};
