// SPDX-License-Identifier: MIT
#include "promo/MoreGamesData.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/BackgroundQueue.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "services/Utils.h"

using nlohmann::json;

namespace {

/// Deepest nesting a catalogue may have, in containers. Copying, comparing
/// and showing a document walk it recursively, so a hostile one must not nest
/// without end; a real catalogue nests three levels.
constexpr std::size_t kMaxCatalogueDepth = 32;

/// Where downloaded icons are kept, inside the writable directory: a folder
/// of their own, so that no name a catalogue gives an icon can stand in for a
/// file the game looks up by its plain name there (its configuration "app.csv"
/// or the archive "assets.pak").
constexpr const char* kIconFolder = "moregames-icons/";

/// Builds the document from the reader's events in one pass over the text,
/// and stops the reader at the first container nested too deep, so that a
/// hostile document never grows beyond the limit. The document belongs to
/// the caller: freeing a json can allocate, which the builder's destructor,
/// being noexcept, must not do.
class CatalogueBuilder : public nlohmann::json_sax<json> {
public:
    explicit CatalogueBuilder(json& document) : m_document(document) {}

    bool null() override { return add(nullptr); }
    bool boolean(bool value) override { return add(value); }
    bool number_integer(number_integer_t value) override { return add(value); }
    bool number_unsigned(number_unsigned_t value) override { return add(value); }
    bool number_float(number_float_t value, const string_t&) override { return add(value); }
    bool string(string_t& value) override { return add(std::move(value)); }
    bool binary(binary_t&) override { return false; }  // JSON text has none
    bool start_object(std::size_t) override { return open(json::object()); }
    bool key(string_t& name) override {
        // A repeated key keeps its last value.
        m_member = &(*m_open.back())[std::move(name)];
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const json::exception&) override { return false; }

private:
    // The open containers hold the only pointers into the document; each is
    // the newest member of its parent, which gets nothing new while it is open.
    json* place(json value) {
        if (m_open.empty()) {
            m_document = std::move(value);
            return &m_document;
        }
        json& parent = *m_open.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        *m_member = std::move(value);
        return m_member;
    }
    bool add(json value) {
        place(std::move(value));
        return true;
    }
    bool open(json container) {
        if (m_open.size() >= kMaxCatalogueDepth) return false;
        m_open.push_back(place(std::move(container)));
        return true;
    }
    bool close() {
        m_open.pop_back();
        return true;
    }

    json& m_document;
    std::vector<json*> m_open;
    json* m_member = nullptr;
};

/// The header's lines, each in printable form.
std::string printableLines(const std::string& text) {
    std::string out;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find('\n', start);
        out += engine::printable(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) return out;
        out += '\n';
        start = end + 1;
    }
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// The code unit of a "\uXXXX" escape starting at `at`, or -1 when there is none.
long escapeAt(const std::string& text, std::size_t at) {
    if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return -1;
    long value = 0;
    for (std::size_t i = at + 2; i < at + 6; ++i) {
        int digit = hexValue(text[i]);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 + (cp >> 6));
        out += static_cast<char>(0x80 + (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 + (cp >> 12));
        out += static_cast<char>(0x80 + ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 + (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 + (cp >> 18));
        out += static_cast<char>(0x80 + ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 + ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 + (cp & 0x3F));
    }
}

bool isHighSurrogate(long unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(long unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

constexpr std::uint32_t kReplacementCharacter = 0xFFFD;

/// `text` cut to at most `bytes`, at the start of a UTF-8 character.
std::string cutText(const std::string& text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

/// The keys of an app the game reads or carries.
constexpr const char* kAppKeys[] = {"icon", "name", "url", "click_callback", "bundle_id", "description"};
/// Keys whose text is an address: cut, it would name another place.
constexpr const char* kAddressKeys[] = {"icon", "url", "click_callback"};

bool isAddressKey(const std::string& key) {
    return std::any_of(std::begin(kAddressKeys), std::end(kAddressKeys),
                       [&](const char* k) { return key == k; });
}

/// Texts longer than this are cut in the log's dump of the document.
constexpr std::size_t kMaxLoggedTextBytes = 200;

/// The document with its long texts cut, for the log.
json forLog(const json& value) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        return text.size() <= kMaxLoggedTextBytes ? value : json(cutText(text, kMaxLoggedTextBytes) + "...");
    }
    if (!value.is_structured()) return value;
    json out = value.is_array() ? json::array() : json::object();
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (value.is_array())
            out.push_back(forLog(*it));
        else
            out[it.key()] = forLog(*it);
    }
    return out;
}

json shortenedApp(const json& app) {
    if (!app.is_object()) return app;
    json kept = json::object();
    for (const char* key : kAppKeys) {
        auto it = app.find(key);
        if (it == app.end()) continue;
        if (!it->is_string()) {
            // Only texts are read; every reader skips a value of another
            // kind, so a list or object stands as null, whatever it holds.
            kept[key] = it->is_structured() ? json(nullptr) : *it;
            continue;
        }
        const std::string& text = it->get_ref<const std::string&>();
        const std::size_t bound =
            std::string(key) == "name" ? MoreGamesData::kMaxNameBytes : MoreGamesData::kMaxTextBytes;
        if (text.size() <= bound)
            kept[key] = text;
        else
            kept[key] = isAddressKey(key) ? std::string() : cutText(text, bound);
    }
    return kept;
}

}  // namespace

std::shared_ptr<MoreGamesData> MoreGamesData::create(const std::string& url) {
    return std::shared_ptr<MoreGamesData>(new MoreGamesData(url));
}

std::string MoreGamesData::fixEscapes(const std::string& body) {
    std::string out;
    out.reserve(body.size());
    std::size_t i = 0;
    while (i < body.size()) {
        if (body[i] != '\\') {
            // The text up to the next escape as it is.
            std::size_t next = std::min(body.find('\\', i), body.size());
            out.append(body, i, next - i);
            i = next;
            continue;
        }
        long unit = escapeAt(body, i);
        if (unit < 0) {
            // Any other escape, "\\" among them, is passed on whole, so its
            // second character can never start an escape of its own.
            out.append(body, i, 2);
            i += 2;
            continue;
        }
        if (unit < 0x20 || unit == '"' || unit == '\\') {
            // As raw characters these would end or break the JSON text.
            out.append(body, i, 6);
            i += 6;
            continue;
        }
        if (isHighSurrogate(unit)) {
            long low = escapeAt(body, i + 6);
            if (isLowSurrogate(low)) {
                appendUtf8(out, 0x10000 + ((static_cast<std::uint32_t>(unit) - 0xD800) << 10) +
                                    (static_cast<std::uint32_t>(low) - 0xDC00));
                i += 12;
            } else {
                appendUtf8(out, kReplacementCharacter);
                i += 6;
            }
            continue;
        }
        appendUtf8(out, isLowSurrogate(unit) ? kReplacementCharacter : static_cast<std::uint32_t>(unit));
        i += 6;
    }
    return out;
}

json MoreGamesData::decode(const std::string& body) {
    json document;
    CatalogueBuilder builder(document);
    if (!json::sax_parse(fixEscapes(body), &builder)) return json(json::value_t::discarded);
    return document;
}

std::string MoreGamesData::iconFolder() {
    return engine::FileUtils::getInstance().getWritablePath() + kIconFolder;
}

std::string MoreGamesData::cacheFileName(const std::string& iconURL) {
    std::size_t slash = iconURL.rfind('/');
    return slash == std::string::npos ? iconURL : iconURL.substr(slash + 1);
}

// --- Refresh ---

void MoreGamesData::refresh() {
    if (_isRefreshing) {
        engine::logMessage("More Games is already fetching data.");
        return;
    }
    std::shared_ptr<Utils> utils = Utils::create();
    _isRefreshing = true;
    _isReady = false;
    _hasError = false;
    jsonTable = nullptr;
    m_iconFailures = 0;

    std::weak_ptr<MoreGamesData> weakSelf = weak_from_this();
    utils->httpGet(url, [weakSelf, utils](int code, const std::string& header, const std::string& body) {
        auto self = weakSelf.lock();
        const bool decoding = self && self->onCatalogueAnswer(code, header);
        utils->release();
        if (!self) return;
        if (!decoding) {
            self->endWithoutDocument();
            return;
        }
        // Decoding a large document takes longer than a frame: it runs on the
        // background workers, and the icon stage starts when it is done.
        // The document's destructor allocates only to take apart deeply nested
        // arrays; failing that ends the program as any failed allocation does.
        // NOLINTNEXTLINE(bugprone-exception-escape)
        struct Decoded {
            std::string body;
            json document;
            std::size_t listed = 0;
        };
        auto decoded = std::make_shared<Decoded>();
        decoded->body = body;
        engine::BackgroundQueue::shared().run(
            [decoded] {
                json document = decode(decoded->body);
                decoded->body = std::string();
                if (document.is_object() && document.contains("apps") && document["apps"].is_array())
                    decoded->listed = document["apps"].size();
                decoded->document =
                    document.is_discarded() ? std::move(document) : shorten(std::move(document));
            },
            [weakSelf, decoded] {
                if (auto owner = weakSelf.lock())
                    owner->onDecoded(std::move(decoded->document), decoded->listed);
            });
    });
    engine::logMessage("HTTP request to %s sent, waiting for response...", engine::printable(url).c_str());
}

bool MoreGamesData::onCatalogueAnswer(int code, const std::string& header) {
    engine::logMessage("More Games HTTP code: %d", code);
    engine::logMessage("More Games HTTP response header:\n%s", printableLines(header).c_str());
    if (code != 200) {
        engine::logMessage("non-200 HTTP code error.");
        _hasError = true;
        return false;
    }
    if (header.find("application/json") == std::string::npos) {
        engine::logMessage("not application/json Content-Type error.");
        _hasError = true;
        return false;
    }
    return true;
}

json MoreGamesData::shorten(json document) {
    if (!document.is_object()) return document;
    auto apps = document.find("apps");
    if (apps == document.end() || !apps->is_array()) return document;
    json kept = json::array();
    const std::size_t count = std::min(apps->size(), kMaxApps);
    for (std::size_t i = 0; i < count; ++i) kept.push_back(shortenedApp((*apps)[i]));
    return json{{"apps", std::move(kept)}};
}

void MoreGamesData::onDecoded(json document, std::size_t listed) {
    // Every reader walks the "apps" list, so a document without one is as
    // unusable as one that does not decode.
    if (document.is_discarded() || !document.is_object() || !document.contains("apps") ||
        !document["apps"].is_array()) {
        engine::logMessage("JSON data parse error.");
        _hasError = true;
        endWithoutDocument();
        return;
    }
    if (listed > kMaxApps && !m_cutLogged) {
        m_cutLogged = true;
        engine::logMessage("More Games: the catalogue lists %zu apps; only the first %zu are kept", listed,
                           kMaxApps);
    }
    jsonTable = std::move(document);
    fetchIcons(0);
}

void MoreGamesData::endWithoutDocument() {
    _isRefreshing = false;  // ends in error
    noteOutcome();
}

bool MoreGamesData::isRetryDue() const {
    return m_failuresInARow == 0 || engine::Director::getInstance().getTime() >= m_retryAt;
}

void MoreGamesData::noteOutcome() {
    if (!_hasError) {
        m_failuresInARow = 0;
        m_retryDelay = 0;
        return;
    }
    m_retryDelay = m_failuresInARow == 0 ? kFirstRetryDelay : std::min(m_retryDelay * 2, kMaxRetryDelay);
    ++m_failuresInARow;
    m_retryAt = engine::Director::getInstance().getTime() + m_retryDelay;
}

// --- Icons ---

void MoreGamesData::fetchIcons(std::size_t index) {
    json& apps = jsonTable["apps"];
    for (; index < apps.size(); ++index) {
        json& app = apps[index];
        if (!app.is_object()) continue;
        auto icon = app.find("icon");
        if (icon == app.end()) break;  // an app without an icon ends the icon stage
        if (!icon->is_string()) continue;
        const std::string iconURL = icon->get<std::string>();
        const std::string fileName = cacheFileName(iconURL);
        // The name comes from outside: it must not lead out of the writable
        // directory or onto the directory itself.
        if (!engine::HttpClient::isPlainFileName(fileName)) {
            onIconDone(index, iconURL, false, "");
            continue;
        }
        const std::string fullPath = iconFolder() + fileName;
        if (Utils::sharedUtils()->isFileExist(fullPath)) {
            engine::logMessage("file cache for URL %s is found, no download required",
                               engine::printable(iconURL).c_str());
            onIconDone(index, iconURL, true, fullPath);
            continue;
        }

        engine::logMessage("downloading %s as ... %s", engine::printable(iconURL).c_str(),
                           engine::printable(fileName).c_str());
        std::shared_ptr<Utils> utils = Utils::create();
        std::weak_ptr<MoreGamesData> weakSelf = weak_from_this();
        utils->httpGet(
            iconURL,
            [weakSelf, utils, index, iconURL, fullPath](int code, const std::string&,
                                                        const std::string& savedPath) {
                if (savedPath != fullPath) {
                    engine::logMessage(
                        "warn: the full path of downloaded file (%s) doesn't match the one we calculated "
                        "before.",
                        engine::printable(savedPath).c_str());
                }
                utils->release();
                auto self = weakSelf.lock();
                if (!self) return;
                self->onIconDone(index, iconURL, code == 200, fullPath);
                self->fetchIcons(index + 1);
            },
            true, kIconFolder + fileName);
        return;  // the answer goes on with the next app
    }
    finish();
}

void MoreGamesData::onIconDone(std::size_t index, const std::string& iconURL, bool success,
                               const std::string& fullPath) {
    if (success) {
        engine::logMessage("URL %s saved to file %s", engine::printable(iconURL).c_str(),
                           engine::printable(fullPath).c_str());
        jsonTable["apps"][index]["icon_file"] = fullPath;
    } else {
        _hasError = true;
        // A catalogue of refused names must not flood the log.
        if (++m_iconFailures <= kMaxLoggedIconFailures)
            engine::logMessage("download failed for URL %s", engine::printable(iconURL).c_str());
    }
}

void MoreGamesData::finish() {
    if (m_iconFailures > kMaxLoggedIconFailures)
        engine::logMessage("More Games: %d more icons failed", m_iconFailures - kMaxLoggedIconFailures);
    // What the button shows: the apps whose icons arrived, unless this refresh
    // brought none and an earlier one did.
    json shown = json::array();
    for (const json& app : jsonTable["apps"])
        if (app.is_object() && app.contains("icon_file")) shown.push_back(app);
    if (!_hasError || !shown.empty()) m_shownApps = std::move(shown);
    _isReady = !_hasError;
    if (_isReady) {
        engine::logMessage("More Games is ready, JSON inspect:\n%s",
                           engine::readableDump(forLog(jsonTable)).c_str());
    } else {
        engine::logMessage(
            "More Games data done with error, may initiate a refresh call to resolve the problem.");
    }
    _isRefreshing = false;
    noteOutcome();
}

std::shared_ptr<MoreGamesData> __G__moreGamesData;

std::shared_ptr<MoreGamesData> startMoreGamesData() {
    return startMoreGamesData(Utils::sharedUtils()->moreGamesURL());
}

std::shared_ptr<MoreGamesData> startMoreGamesData(const std::string& address) {
    // Downloads cut short when an earlier run ended leave their temporary
    // files. A cache of many icons takes a while to look through: that is
    // done on the background workers, and takes no file changed in the last
    // second (file times lag the clock by a tick), so never one this run's
    // downloads are making.
    const std::string folder = MoreGamesData::iconFolder();
    const auto before = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(1);
    engine::BackgroundQueue::shared().run(
        [folder, before] { engine::HttpClient::removeStaleDownloads(folder, before); }, nullptr);
    auto data = MoreGamesData::create(address + "&format=json");
    data->refresh();
    return data;
}
