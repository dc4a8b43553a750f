// SPDX-License-Identifier: MIT
#include "TestUtils.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/MainQueue.h"

namespace fs = std::filesystem;

namespace testing_promo {

namespace {
// The bridge's state is file-wide, so a case can steer and count instances that it never holds
// itself. install() resets all four variables, and no lock guards them.
engine::HttpOptions g_options;
int g_created = 0;
int g_released = 0;
const char* const kTestMoreGamesURL = "http://127.0.0.1:1/moregames?app=test";
std::string g_moreGamesAddress = kTestMoreGamesURL;
}  // namespace

engine::HttpOptions& TestUtils::requestOptions() {
    return g_options;
}
int TestUtils::created() {
    return g_created;
}
int TestUtils::released() {
    return g_released;
}
std::string& TestUtils::moreGamesAddress() {
    return g_moreGamesAddress;
}

void TestUtils::install() {
    g_options = engine::HttpOptions{};
    g_created = 0;
    g_released = 0;
    g_moreGamesAddress = kTestMoreGamesURL;
    // An instance that outlives a later install() still adds its release to the new count.
    Utils::setFactory([] {
        ++g_created;
        return std::make_shared<TestUtils>();
    });
}

void TestUtils::release() {
    ++g_released;
}

bool TestUtils::isFileExist(const std::string& path) {
    return engine::FileUtils::getInstance().isFileExist(path);
}

FileData* TestUtils::getFileData(const std::string&) {
    return nullptr;
}

bool TestUtils::transparentHitTest(engine::Node*, engine::Vec2) {
    return false;
}

std::string TestUtils::moreGamesURL() {
    return g_moreGamesAddress;
}

void TestUtils::httpGet(const std::string& url, HttpCallback callback, bool raw,
                        const std::string& fileName) {
    // Works on a copy, so one request's file name never reaches the next. A saveAs set through
    // requestOptions() is overwritten, and `fileName` counts only when `raw` is true.
    engine::HttpOptions options = g_options;
    options.saveAs = raw ? fileName : "";
    engine::HttpClient::shared().get(url, options, std::move(callback));
}

bool pumpUntil(const std::function<bool()>& done) {
    // Ten seconds is far beyond any local answer; it only stops a broken case.
    for (int i = 0; i < 10000; ++i) {
        // Draining comes before the check, so a callback already queued is seen in the first
        // round. Callbacks run on the thread that called pumpUntil.
        engine::drainGameThreadQueue();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TempWritableDir::TempWritableDir() {
    // mkdtemp replaces the six X in place, so it needs this writable string, which afterwards
    // holds the real name.
    std::string pattern = (fs::temp_directory_path() / "salon-promo-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    // read and write join names to the path by plain concatenation and rely on this slash.
    m_path = pattern + "/";
    engine::FileUtils::getInstance().setWritablePath(m_path);
}

TempWritableDir::~TempWritableDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(m_path, ec);
}

std::vector<std::string> TempWritableDir::files() const {
    std::vector<std::string> names;
    // Lists the top level only, with folders included, in no fixed order; hence the sort.
    for (const auto& entry : fs::directory_iterator(m_path))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string TempWritableDir::read(const std::string& name) const {
    std::ifstream in(m_path + name, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void TempWritableDir::write(const std::string& name, const std::string& content) const {
    // The temporary stream closes at the end of the statement, so the content is written out
    // before write returns.
    std::ofstream(m_path + name, std::ios::binary) << content;
}

}  // namespace testing_promo
