// SPDX-License-Identifier: MIT
// The native bridge as the promo tests install it: HTTP through the engine's
// client, file checks on the real file system, everything else inert. Also
// the helpers that run the game thread's queue and give each test its own
// writable directory.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/HttpClient.h"
#include "services/Utils.h"

namespace testing_promo {

class TestUtils : public Utils {
public:
    /// Options every request of the bridge uses (a case may shorten timeouts).
    static engine::HttpOptions& requestOptions();
    /// Private instances made and released since the last install.
    static int created();
    static int released();
    /// What moreGamesURL answers (reset by install).
    static std::string& moreGamesAddress();
    /// Makes Utils::create() hand out TestUtils; resets options and counters.
    static void install();

    void release() override;
    bool isFileExist(const std::string& path) override;
    FileData* getFileData(const std::string& name) override;
    bool transparentHitTest(engine::Node* node, engine::Vec2 localPoint) override;
    std::string moreGamesURL() override;
    void rateUsGP() override {}
    void pauseGame() override {}
    void resumeGame() override {}
    void httpGet(const std::string& url, HttpCallback callback, bool raw = false,
                 const std::string& fileName = "") override;
    void setColorDim(engine::Node* node, bool dim) override {}
    void startAlertView(const DialogTexts& texts, AlertCallback callback) override {}
    void messageBox(const DialogTexts& texts, std::function<void()> callback) override {}
    void openURL(const std::string& url) override {}
    void saveToPhotosAlbum(const std::string& path, EventCallback callback) override {}
};

/// Drains the game thread's queue until `done` holds; false if it never does
/// (a generous safety bound so that a broken case fails instead of hanging).
bool pumpUntil(const std::function<bool()>& done);

/// A fresh, empty writable directory for one test, removed afterwards.
class TempWritableDir {
public:
    TempWritableDir();
    ~TempWritableDir();
    TempWritableDir(const TempWritableDir&) = delete;
    TempWritableDir& operator=(const TempWritableDir&) = delete;

    /// Ends in "/".
    const std::string& path() const { return m_path; }
    /// Names of the files in it, sorted.
    std::vector<std::string> files() const;
    /// Whole content of one file ("" when missing).
    std::string read(const std::string& name) const;
    void write(const std::string& name, const std::string& content) const;

private:
    std::string m_path;
};

}  // namespace testing_promo
