// SPDX-License-Identifier: MIT
// The app configuration reader on any file: reading never fails but with
// std::runtime_error, and every lookup of the keys the file holds answers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "env/ConfigCSV.h"
#include "services/Utils.h"

namespace {

/// A bridge that serves one file from memory; everything else does nothing.
class OneFileBridge : public Utils {
public:
    // Keeps the pointer, not a copy, so the text must outlive the bridge.
    explicit OneFileBridge(const std::string* text) : m_text(text) {}

    bool isFileExist(const std::string& path) override { return path == "app.csv"; }
    // Any name that isFileExist denies gives null here.
    FileData* getFileData(const std::string& name) override {
        return name == "app.csv" ? new FileData(*m_text) : nullptr;
    }
    bool transparentHitTest(engine::Node*, engine::Vec2) override { return false; }
    std::string moreGamesURL() override { return ""; }
    void rateUsGP() override {}
    void pauseGame() override {}
    void resumeGame() override {}
    void httpGet(const std::string&, HttpCallback, bool, const std::string&) override {}
    void setColorDim(engine::Node*, bool) override {}
    void startAlertView(const DialogTexts&, AlertCallback) override {}
    void messageBox(const DialogTexts&, std::function<void()>) override {}
    void openURL(const std::string&) override {}
    void saveToPhotosAlbum(const std::string&, EventCallback) override {}

private:
    const std::string* m_text;
};

// Has to hold the current input before ConfigCSV::create runs, because the bridge serves the file
// from it.
std::string g_text;

void check(bool ok) {
    // Unlike assert, this also stops the run in builds that define NDEBUG.
    if (!ok) std::abort();
}

// Most results are dropped: the test is that each call returns, since an exception from here would
// end the run.
void lookUp(const ConfigCSV& csv, const std::string& key) {
    csv.line(key);
    csv.string(key);
    // A plain number must hold exactly one value, while a list may hold any count, even none.
    if (auto n = csv.number(key)) check(n->isList || n->values.size() == 1);
    csv.point(key);
    csv.size(key);
    csv.stringCoord(key);
    csv.stringKeyContains(key);
    csv.numberKeyContains(key);
    csv.pointKeyContains(key);
    csv.sizeKeyContains(key);
    csv.stringCoordKeyContains(key);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setConsoleLogging(false);
    Utils::setFactory([] { return std::make_shared<OneFileBridge>(&g_text); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_text.assign(reinterpret_cast<const char*>(data), size);
    // Taken from the size so that the same input repeats the same class: 7 bytes give value 1.
    const DeviceClass device = static_cast<DeviceClass>(size % 3);

    // The line reader on its own, with a separator the input picks.
    for (const std::string& line : ConfigCSV::splitLines(g_text)) {
        check(line.find('\n') == std::string::npos && line.find('\r') == std::string::npos);
        try {
            // An empty input has no first byte to read, so the comma stands in. The separator may
            // also be a byte that occurs in the line.
            ConfigCSV::parseCSVLine(line, size > 0 ? static_cast<char>(data[0]) : ',');
        } catch (const std::runtime_error&) {
        }
    }

    std::shared_ptr<ConfigCSV> csv;
    try {
        csv = ConfigCSV::create("app.csv", device);
    } catch (const std::runtime_error&) {
        // A rejected file is an accepted outcome with nothing to look up.
        return 0;
    }
    // Both settings are tried on the same object, without reading the file again.
    for (bool header : {true, false}) {
        csv->ignoreHeader = header;
        size_t looked = 0;
        for (const auto& row : csv->rows()) {
            if (row.empty()) continue;
            lookUp(*csv, row[0]);
            if (++looked == 8) break;  // a long file says no more than its first keys
        }
        // These two run even when no row has cells, so lookups in an empty table are covered too.
        lookUp(*csv, "");
        lookUp(*csv, "missing key");
    }
    return 0;
}
