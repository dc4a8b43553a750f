// SPDX-License-Identifier: MIT
// The app's native part on the desktop: dialogs drawn in the game as a modal
// overlay, addresses handed to the desktop's opener behind a parental gate,
// a photo album that is a folder of the user's pictures, HTTP through the
// engine's client, and the pixel test and pressed-look dimming on the engine.
//
// Every answer (dialog buttons, the album, HTTP) reaches its call-back on the
// game thread at the start of a frame, never from inside the call that
// caused it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/Utils.h"

class DesktopUtils : public Utils, public std::enable_shared_from_this<DesktopUtils> {
public:
    /// Makes Utils::create() and Utils::sharedUtils() hand out DesktopUtils
    /// (the host calls it once before the start-up routine).
    static void install();
    static std::shared_ptr<DesktopUtils> create();

    // --- Settings (static: they outlive instances and the factory) ---
    /// The catalogue address moreGamesURL answers (the host's --more-games-url);
    /// "" leaves it to the parents' settings, which name none by default.
    static void setMoreGamesURL(const std::string& url);
    /// Where the pictures folder is (the album is its "Salon" folder inside);
    /// "" goes back to the desktop's Pictures folder (PhotoAlbum::defaultPicturesFolder).
    static void setPicturesFolder(const std::string& path);
    /// The album folder photos are copied into.
    static std::string albumFolder();
    /// Hands a checked http(s) address to the desktop; true when started.
    using Opener = std::function<bool(const std::string& url)>;
    /// Replaces the opener (tests record instead of starting a browser);
    /// nullptr goes back to `xdg-open` started without a shell.
    static void setOpener(Opener opener);
    /// The default opener: runs `xdg-open URL` as an argument list (posix_spawnp).
    static bool openWithDesktop(const std::string& url);
    /// True for an address openURL hands on: the scheme http or https (any
    /// case) followed by "://" and a host, no spaces or control characters,
    /// at most kMaxURLLength bytes.
    static bool isOpenableURL(const std::string& url);
    static constexpr size_t kMaxURLLength = 4096;

    // --- Test hooks: the open dialog or parental gate ---
    // Dialogs stack; only the topmost one is open to touches and to these hooks.
    /// True while any dialog or gate is shown.
    static bool isDialogOpen();
    /// Title, message and buttons of the topmost dialog; nothing when none is open.
    static std::optional<DialogTexts> openDialogTexts();
    /// The texts of every open dialog, the oldest first.
    static std::vector<DialogTexts> openDialogs();
    /// The topmost dialog's button texts in order (empty when none is open).
    static std::vector<std::string> dialogButtonTexts();
    /// Presses the topmost dialog's button with exactly this text, as a touch
    /// on it would (the host's script command `answer TEXT`). False, and
    /// nothing happens, when no open dialog has such a button.
    static bool pressDialogButton(const std::string& text);

    DesktopUtils();
    ~DesktopUtils() override;

    void release() override;
    bool isFileExist(const std::string& path) override;
    FileData* getFileData(const std::string& name) override;
    /// Draws the node and its children into one pixel at the point, with the
    /// node's own opacity and colour: transparent when that pixel's alpha is
    /// below kOpaqueAlpha. An invisible node is transparent everywhere.
    bool transparentHitTest(engine::Node* node, engine::Vec2 localPoint) override;
    /// The configured catalogue address (the option, else the parents'
    /// settings file), or "" when none is configured or More Games is off.
    std::string moreGamesURL() override;
    /// Logs; the desktop has no store app, so nothing is opened.
    void rateUsGP() override;
    /// Pauses / resumes the director's timers and actions.
    void pauseGame() override;
    void resumeGame() override;
    void httpGet(const std::string& url, HttpCallback callback, bool raw = false,
                 const std::string& fileName = "") override;
    void setColorDim(engine::Node* node, bool dim) override;
    /// The first button answers "alertViewYes", any other "alertViewNo".
    void startAlertView(const DialogTexts& texts, AlertCallback callback) override;
    void messageBox(const DialogTexts& texts, std::function<void()> callback) override;
    /// Only http and https addresses are opened, after the parental gate is
    /// passed; anything else is logged and ignored.
    void openURL(const std::string& url) override;
    /// Copies the JPEG under a new name into the album folder; answers
    /// "saveToPhotosAlbumSuccess", or "saveToPhotosAlbumFailed" when it
    /// could not be copied.
    void saveToPhotosAlbum(const std::string& path, EventCallback callback) override;
    /// The corner behind the gate; logged and ignored while a gate or the corner is open.
    void openParentsCorner(const std::function<void(const ParentSettings& settings)>& changed) override;
    /// The same for a picture in memory, written straight into the album.
    void saveImageToPhotosAlbum(const engine::Image& image, EventCallback callback) override;

    /// Alpha (0-255) at and above which a pixel counts as drawn: 1/8 of
    /// opaque, so the soft anti-aliased rim and faint glows around a picture
    /// let touches through while anything the eye reads as "there" takes them.
    static constexpr int kOpaqueAlpha = 32;
};
