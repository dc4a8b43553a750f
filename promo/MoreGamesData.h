// The More Games catalogue: the studio's other games, fetched as JSON through
// the native bridge, with every game's icon downloaded one after another into
// a file cache of its own folder in the writable directory.
#pragma once

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "env/MoreGamesListing.h"

class MoreGamesData : public MoreGamesListing, public std::enable_shared_from_this<MoreGamesData> {
public:
    /// A catalogue for `url`: not ready, no error, not refreshing, no document.
    static std::shared_ptr<MoreGamesData> create(const std::string& url);

    bool isReady() const { return _isReady; }
    bool hasError() const { return _hasError; }
    bool isRefreshing() const { return _isRefreshing; }
    const std::string& getURL() const { return url; }

    /// Fetches the document and then the icons; a call during a refresh only logs.
    void refresh();

    /// The decoded document (null when there is none), with "icon_file" set
    /// on every app whose icon is cached. Apps that are not objects are left
    /// in the list as they came; readers skip them.
    nlohmann::json getData() const override { return jsonTable; }

    /// Turns every "\u" escape with four hexadecimal digits into the UTF-8
    /// bytes of its character, so the JSON reader sees the characters
    /// themselves. Escapes of '"', '\' and control characters stay for the
    /// reader, an escaped backslash starts no escape, a surrogate pair becomes
    /// one 4-byte character and a lone surrogate U+FFFD.
    static std::string fixEscapes(const std::string& body);

    /// The decoded catalogue body (escapes fixed first), or a discarded value
    /// when it is not JSON or nests more than 32 containers deep.
    static nlohmann::json decode(const std::string& body);

    /// The cache file name of an icon address: its text after the last "/".
    static std::string cacheFileName(const std::string& iconURL);
    /// The folder of the icon cache, "moregames-icons/" in the writable
    /// directory, ending in "/".
    static std::string iconFolder();

private:
    explicit MoreGamesData(std::string address) : url(std::move(address)) {}

    void onCatalogueAnswer(int code, const std::string& header, const std::string& body);
    /// Walks the apps from `index`: cached icons are taken at once, the
    /// first one to download stops the walk until it has answered.
    void fetchIcons(std::size_t index);
    void onIconDone(std::size_t index, const std::string& iconURL, bool success, const std::string& fullPath);
    void finish();

    std::string url;
    bool _isReady = false;
    bool _hasError = false;
    bool _isRefreshing = false;
    nlohmann::json jsonTable;  // null: no document
};

/// The shared catalogue as the start-up makes it: the bridge's moreGamesURL
/// followed by "&format=json", with its first refresh already started, after
/// the icon cache is rid of the partial downloads an ended run left.
std::shared_ptr<MoreGamesData> startMoreGamesData();
/// The same for a catalogue address given by the configuration.
std::shared_ptr<MoreGamesData> startMoreGamesData(const std::string& address);

/// The catalogue every More Games button and page shares; null while More
/// Games is off (__G__isMoreGamesEnabled).
extern std::shared_ptr<MoreGamesData> __G__moreGamesData;
