// SPDX-License-Identifier: MIT
#include "services/Utils.h"

#include <stdexcept>

#include "engine/Error.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/MainQueue.h"

namespace {

// Holds the installed factory and the one shared instance, both created on first use inside their
// accessor functions. setFactory() has to come before sharedUtils() or create(), which otherwise
// throw. The default picture saving writes a JPEG and passes its path to the virtual
// saveToPhotosAlbum().
std::function<std::shared_ptr<Utils>()>& factory() {
    static std::function<std::shared_ptr<Utils>()> f;
    return f;
}

std::shared_ptr<Utils>& shared() {
    static std::shared_ptr<Utils> s;
    return s;
}

}  // namespace

Utils* Utils::sharedUtils() {
    if (!shared()) shared() = create();
    return shared().get();
}

std::shared_ptr<Utils> Utils::create() {
    if (!factory()) throw engine::LogicError("Utils: no implementation installed");
    return factory()();
}

void Utils::setFactory(std::function<std::shared_ptr<Utils>()> f) {
    factory() = std::move(f);
    // The next sharedUtils() builds its instance with the new factory; raw pointers handed out
    // earlier do not keep the old one alive.
    shared().reset();
}

void Utils::saveImageToPhotosAlbum(const engine::Image& image, EventCallback callback) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.ensureWritablePath();
    const std::string path = files.getWritablePath() + "screenshot.jpg";
    std::string reason;
    if (!image.saveJPEG(path, 90, &reason)) {
        engine::logMessage("Utils: could not write %s: %s", path.c_str(), reason.c_str());
        // The call-back moves into the posted function, so the return below must follow: nothing
        // is left to pass to saveToPhotosAlbum().
        engine::postToGameThread([callback = std::move(callback)] {
            if (callback) callback("saveToPhotosAlbumFailed");
        });
        return;
    }
    saveToPhotosAlbum(path, std::move(callback));
}
