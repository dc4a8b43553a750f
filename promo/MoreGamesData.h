// SPDX-License-Identifier: MIT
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
    /// in the list as they came; readers skip them. The document holds the
    /// first kMaxApps apps only, each with only the keys the game reads and
    /// their texts within bounds (see shorten).
    nlohmann::json getData() const override { return jsonTable; }

    /// The apps whose icons arrived (each with its "icon_file"), for the
    /// button: those of the latest refresh that had any, so a refresh that
    /// fails keeps what the last good one had.
    const nlohmann::json& getShownApps() const { return m_shownApps; }

    /// True when a refresh may start: none failed, or the back-off after the
    /// last failure has passed. The wait starts at kFirstRetryDelay seconds
    /// of game time and doubles with every failure in a row up to
    /// kMaxRetryDelay.
    bool isRetryDue() const;
    /// Seconds a refresh waits after the failure before it.
    float getRetryDelay() const { return m_retryDelay; }

    // --- Bounds on what a catalogue may make the game do ---
    /// Apps kept of a catalogue. The page shows every app as a cell of 150
    /// to 170 points and the button turns through them 5 s each: 200 are a
    /// page thirty screens long and a quarter of an hour of turning, far more
    /// than a studio lists, and bound the icons fetched and decoded.
    static constexpr std::size_t kMaxApps = 200;
    /// Bytes of an app's "name": a store name has at most 30 characters, of
    /// at most 4 bytes each.
    static constexpr std::size_t kMaxNameBytes = 120;
    /// Bytes of any other text of an app (an address longer than the bridge
    /// opens is dropped, not cut).
    static constexpr std::size_t kMaxTextBytes = 4096;
    /// Failed icons of one refresh logged one by one; the rest are counted.
    static constexpr int kMaxLoggedIconFailures = 10;
    static constexpr float kFirstRetryDelay = 3.0f;
    static constexpr float kMaxRetryDelay = 60.0f;

    /// `document` with at most kMaxApps apps, each holding only the keys the
    /// game reads, its name cut to kMaxNameBytes and its other texts to
    /// kMaxTextBytes (at a character's start); addresses longer than that
    /// become "". Every key but "apps" is dropped.
    static nlohmann::json shorten(nlohmann::json document);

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

    /// True when the answer goes on to be decoded.
    bool onCatalogueAnswer(int code, const std::string& header);
    /// The decoded, shortened document (discarded when it did not decode)
    /// and the number of apps the catalogue listed.
    void onDecoded(nlohmann::json document, std::size_t listed);
    /// Ends a refresh that failed before the icon stage.
    void endWithoutDocument();
    /// Counts the failure or the success for the back-off.
    void noteOutcome();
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
    nlohmann::json m_shownApps = nlohmann::json::array();
    int m_failuresInARow = 0;
    float m_retryDelay = 0;
    double m_retryAt = 0;    // game time
    int m_iconFailures = 0;  // of this refresh
    bool m_cutLogged = false;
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
