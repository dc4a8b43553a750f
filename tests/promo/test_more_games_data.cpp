// SPDX-License-Identifier: MIT
// The More Games catalogue against a real loopback server: what makes it
// ready, what makes it fail, how its icon cache fills, and the log it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestHttpServer.h"
#include "TestUtils.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "promo/MoreGamesData.h"

using nlohmann::json;
using testing_http::Reply;
using testing_http::TestHttpServer;
using testing_promo::pumpUntil;
using testing_promo::TempWritableDir;
using testing_promo::TestUtils;

namespace {

const std::string kCatalogueTarget = "/moregames?app=test&format=json";
const std::string kErrorEnd =
    "More Games data done with error, may initiate a refresh call to resolve the problem.";

Reply reply(int status, std::string contentType, std::string body) {
    Reply r;
    r.status = status;
    r.contentType = std::move(contentType);
    r.body = std::move(body);
    return r;
}

/// The icon cache's folder inside the writable directory.
const std::string kIcons = "moregames-icons/";

/// Every regular file below `root`, as paths relative to it, sorted.
std::vector<std::string> filesBelow(const std::string& root) {
    // Walks subfolders, where `dir.files()` names only the top-level entries, and leaves out
    // folders, so an empty cache folder counts as no files. The sort is needed because directory
    // iteration has no defined order.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file()) names.push_back(std::filesystem::relative(entry.path(), root).string());
    std::sort(names.begin(), names.end());
    return names;
}

Reply png(const std::string& tag) {
    return reply(200, "image/png", "\x89PNG " + tag);
}

// Ties the three sides of a refresh together: `server` supplies the catalogue and the icons, `dir`
// receives the cached files and `log` records the messages. Answers are handled only while the
// game thread's queue is pumped, so a test first routes its answers, then starts a refresh and
// pumps until it has settled before looking at results.
class MoreGamesDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestUtils::install();
        engine::setConsoleLogging(false);
    }
    void TearDown() override { engine::setConsoleLogging(true); }

    std::string catalogueURL() const { return server.url(kCatalogueTarget); }
    std::string iconURL(const std::string& target) const { return server.url(target); }

    /// One app object whose icon is served at `iconTarget`.
    std::string app(const std::string& name, const std::string& iconTarget) const {
        return R"({"name": ")" + name + R"(", "icon": ")" + iconURL(iconTarget) +
               R"(", "url": "http://example.com/)" + name + R"("})";
    }
    static std::string apps(const std::vector<std::string>& entries) {
        std::string list;
        for (const auto& e : entries) list += (list.empty() ? "" : ", ") + e;
        return R"({"apps": [)" + list + "]}";
    }
    /// Where the cache keeps the icon named `name`.
    std::string cached(const std::string& name) const { return dir.path() + kIcons + name; }
    /// Puts an icon into the cache as an earlier refresh would have.
    void cacheIcon(const std::string& name, const std::string& content) const {
        std::filesystem::create_directories(dir.path() + kIcons);
        dir.write(kIcons + name, content);
    }
    void serveCatalogue(const std::string& body) {
        server.route(kCatalogueTarget, reply(200, "application/json", body));
    }

    /// A new catalogue for the test server, refreshed until it settles.
    std::shared_ptr<MoreGamesData> refreshed() {
        auto data = MoreGamesData::create(catalogueURL());
        refreshAgain(*data);
        return data;
    }
    void refreshAgain(MoreGamesData& data) {
        // The refresh only starts the work; the answers are handled inside pumpUntil, first the
        // catalogue's and then those of the icons. isRefreshing() stays true until the last of
        // them, so afterwards the object is either ready or in error.
        data.refresh();
        EXPECT_TRUE(pumpUntil([&] { return !data.isRefreshing(); }));
    }

    /// The header line exactly as the test server's answer produces it.
    static std::string headerLine(const std::string& statusLine, const std::string& contentType,
                                  std::size_t length) {
        // Order and spelling follow what the test server sends, and the text has no closing line
        // feed, so a change to the server's header lines must be repeated here.
        return "More Games HTTP response header:\n" + statusLine + "\nContent-Type: " + contentType +
               "\nContent-Length: " + std::to_string(length) + "\nConnection: close";
    }

    TestHttpServer server;
    TempWritableDir dir;
    engine::LogCapture log;
};

}  // namespace

// --- A good catalogue ---

TEST_F(MoreGamesDataTest, GoodCatalogueBecomesReadyWithItsIconsCached) {
    const std::string body =
        apps({app("Caf\\u00e9 Chef", "/icons/cafe.png"), app("Nails", "/icons/nails.png")});
    serveCatalogue(body);
    server.route("/icons/cafe.png", png("cafe"));
    server.route("/icons/nails.png", png("nails"));

    auto data = refreshed();

    ASSERT_TRUE(data->isReady());
    EXPECT_FALSE(data->hasError());
    EXPECT_EQ(server.requests(),
              (std::vector<std::string>{kCatalogueTarget, "/icons/cafe.png", "/icons/nails.png"}));
    EXPECT_EQ(filesBelow(dir.path()), (std::vector<std::string>{kIcons + "cafe.png", kIcons + "nails.png"}));
    EXPECT_EQ(dir.read(kIcons + "cafe.png"), "\x89PNG cafe");

    json doc = data->getData();
    EXPECT_EQ(doc["apps"][0]["name"], "Caf\xC3\xA9 Chef");
    EXPECT_EQ(doc["apps"][0]["icon_file"], cached("cafe.png"));
    EXPECT_EQ(doc["apps"][1]["icon_file"], cached("nails.png"));
    EXPECT_EQ(doc["apps"][1]["url"], "http://example.com/Nails");

    // The complete log in order. "downloading" carries the bare file name and "saved to file" the
    // full path, and the closing dump already contains the `icon_file` entries because it is
    // written after the last icon.
    const std::vector<std::string> expected = {
        "HTTP request to " + catalogueURL() + " sent, waiting for response...",
        "More Games HTTP code: 200",
        headerLine("HTTP/1.1 200 OK", "application/json", body.size()),
        "downloading " + iconURL("/icons/cafe.png") + " as ... cafe.png",
        "URL " + iconURL("/icons/cafe.png") + " saved to file " + cached("cafe.png"),
        "downloading " + iconURL("/icons/nails.png") + " as ... nails.png",
        "URL " + iconURL("/icons/nails.png") + " saved to file " + cached("nails.png"),
        "More Games is ready, JSON inspect:\n" + engine::readableDump(doc),
    };
    EXPECT_EQ(log.lines(), expected);
    // Every private bridge instance was released after its answer.
    EXPECT_EQ(TestUtils::released(), 3);
}

TEST_F(MoreGamesDataTest, StartUpCatalogueAsksForTheBridgeAddressWithJsonFormat) {
    // The bridge's address lacks the format parameter; start-up appends `&format=json`, which
    // makes it equal to catalogueURL(). The answer has to be routed before the start, since
    // startMoreGamesData() begins the refresh by itself.
    TestUtils::moreGamesAddress() = server.url("/moregames?app=test");
    serveCatalogue(apps({}));

    auto data = startMoreGamesData();

    EXPECT_EQ(data->getURL(), catalogueURL());
    EXPECT_TRUE(data->isRefreshing());
    ASSERT_TRUE(pumpUntil([&] { return data->isReady(); }));
    EXPECT_EQ(server.requests(), std::vector<std::string>{kCatalogueTarget});
}

TEST_F(MoreGamesDataTest, EmptyAppsIsReadyAtOnceWithOneRequest) {
    serveCatalogue(R"({"apps": []})");

    auto data = refreshed();

    EXPECT_TRUE(data->isReady());
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_TRUE(log.contains("More Games is ready, JSON inspect:\n{\n  \"apps\": []\n}"));
}

// --- Checks of the answer, in order ---

TEST_F(MoreGamesDataTest, ContentTypeMustContainApplicationJsonExactly) {
    struct Case {
        const char* contentType;
        bool ready;
    };
    // The check is a case-sensitive search, so a charset after the type does no harm, while
    // `Application/JSON` fails although HTTP treats media types as case-insensitive.
    const Case cases[] = {
        {"application/json", true},  {"application/json; charset=utf-8", true},
        {"text/html", false},        {"text/html; charset=utf-8", false},
        {"Application/JSON", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contentType);
        log.clear();
        server.route(kCatalogueTarget, reply(200, c.contentType, R"({"apps": []})"));

        auto data = refreshed();

        EXPECT_EQ(data->isReady(), c.ready);
        EXPECT_EQ(data->hasError(), !c.ready);
        EXPECT_EQ(log.count("not application/json Content-Type error."), c.ready ? 0 : 1);
        EXPECT_EQ(data->getData().is_null(), !c.ready);
    }
}

TEST_F(MoreGamesDataTest, NonSuccessCodeFailsWhateverItsBody) {
    const std::string goodBody = apps({app("A", "/icons/a.png")});
    // Only 200 passes: 201 fails although it is a success code, and the 302 has no Location header
    // to follow, so it arrives as it is.
    const int codes[] = {404, 500, 302, 201};
    for (int code : codes) {
        SCOPED_TRACE(code);
        log.clear();
        server.clearRequests();
        server.route(kCatalogueTarget, reply(code, "application/json", goodBody));

        auto data = refreshed();

        EXPECT_TRUE(data->hasError());
        EXPECT_FALSE(data->isReady());
        EXPECT_TRUE(data->getData().is_null());
        EXPECT_TRUE(log.contains("More Games HTTP code: " + std::to_string(code)));
        EXPECT_EQ(log.count("non-200 HTTP code error."), 1);
        // The first failing check is the only one reported.
        EXPECT_EQ(log.count("not application/json Content-Type error."), 0);
        EXPECT_EQ(server.requestCount(), 1);
    }
}

TEST_F(MoreGamesDataTest, UndecodableOrMisshapenDocumentFails) {
    // Four kinds of bad body: text that is no JSON, JSON whose top level is not an object, objects
    // without an `apps` list, and one nested too deep. They must all end in the same error, with
    // getData() still null so that no rejected document gets out.
    const std::string bodies[] = {
        "not json at all",
        R"({"apps": [)",
        "\xff\xfe{}",
        R"("just text")",
        "42",
        "[]",
        "{}",
        R"({"games": []})",
        R"({"apps": {}})",
        R"({"apps": "none"})",
        R"({"apps": null})",
        // Nested far deeper than any catalogue.
        R"({"apps": [)" + std::string(100000, '[') + std::string(100000, ']') + "]}",
    };
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body.substr(0, 40));
        log.clear();
        serveCatalogue(body);

        auto data = refreshed();

        EXPECT_TRUE(data->hasError());
        EXPECT_FALSE(data->isReady());
        EXPECT_TRUE(data->getData().is_null());
        EXPECT_EQ(log.count("JSON data parse error."), 1);
    }
}

TEST_F(MoreGamesDataTest, CatalogueTimeoutIsAnErrorLikeAnyOther) {
    // The hanging route gives no answer, so this time limit ends the request. That yields code 0,
    // which then fails the ordinary check for 200 and needs no path of its own.
    TestUtils::requestOptions().totalTimeoutMs = 300;
    Reply hang;
    hang.kind = Reply::Kind::Hang;
    server.route(kCatalogueTarget, hang);

    auto data = refreshed();

    EXPECT_TRUE(data->hasError());
    EXPECT_TRUE(log.contains("More Games HTTP code: 0"));
    EXPECT_TRUE(log.contains("non-200 HTTP code error."));
}

// --- Refresh calls ---

TEST_F(MoreGamesDataTest, RefreshTwiceInARowSendsOneRequest) {
    serveCatalogue(R"({"apps": []})");
    auto data = MoreGamesData::create(catalogueURL());

    data->refresh();
    // The answer to the first call cannot have been handled yet, as nothing has pumped in between,
    // so this call finds the object still refreshing and only logs.
    data->refresh();
    ASSERT_TRUE(pumpUntil([&] { return !data->isRefreshing(); }));

    EXPECT_TRUE(data->isReady());
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_EQ(log.count("More Games is already fetching data."), 1);
}

TEST_F(MoreGamesDataTest, RefreshAfterAnErrorCanSucceed) {
    auto data = MoreGamesData::create(catalogueURL());
    EXPECT_FALSE(data->isReady());
    EXPECT_FALSE(data->hasError());
    EXPECT_TRUE(data->getData().is_null());

    server.route(kCatalogueTarget, reply(500, "text/html", "<h1>down</h1>"));
    refreshAgain(*data);
    ASSERT_TRUE(data->hasError());

    serveCatalogue(apps({app("A", "/icons/a.png")}));
    server.route("/icons/a.png", png("a"));
    refreshAgain(*data);

    EXPECT_TRUE(data->isReady());
    EXPECT_FALSE(data->hasError());
    EXPECT_EQ(data->getData()["apps"][0]["icon_file"], cached("a.png"));
}

// --- The icon cache ---

TEST_F(MoreGamesDataTest, WithEveryIconCachedARefreshMakesOneRequest) {
    serveCatalogue(apps({app("A", "/icons/a.png"), app("B", "/icons/b.png")}));
    // No icon route exists and the contents are not even PNG data, so success shows that the
    // presence of the file under its name is enough.
    cacheIcon("a.png", "cached a");
    cacheIcon("b.png", "cached b");

    auto data = refreshed();

    EXPECT_TRUE(data->isReady());
    EXPECT_EQ(server.requests(), std::vector<std::string>{kCatalogueTarget});
    for (const char* name : {"a", "b"}) {
        const std::string url = iconURL(std::string("/icons/") + name + ".png");
        EXPECT_EQ(log.count("file cache for URL " + url + " is found, no download required"), 1);
        EXPECT_EQ(log.count("URL " + url + " saved to file " + cached(std::string(name) + ".png")), 1);
    }
    EXPECT_EQ(log.countPrefix("downloading "), 0);
    EXPECT_EQ(dir.read(kIcons + "a.png"), "cached a");
}

TEST_F(MoreGamesDataTest, IconsEndingInTheSameFileNameShareOneFile) {
    // Both addresses shorten to `star.png`. The first icon is saved before the second is looked
    // at, so the second is found in the cache and /autumn/star.png is never requested, though it
    // is served.
    serveCatalogue(apps({app("A", "/spring/star.png"), app("B", "/autumn/star.png")}));
    server.route("/spring/star.png", png("spring"));
    server.route("/autumn/star.png", png("autumn"));

    auto data = refreshed();

    EXPECT_TRUE(data->isReady());
    EXPECT_EQ(server.requests(), (std::vector<std::string>{kCatalogueTarget, "/spring/star.png"}));
    EXPECT_EQ(filesBelow(dir.path()), std::vector<std::string>{kIcons + "star.png"});
    json doc = data->getData();
    EXPECT_EQ(doc["apps"][0]["icon_file"], cached("star.png"));
    EXPECT_EQ(doc["apps"][1]["icon_file"], cached("star.png"));
}

TEST_F(MoreGamesDataTest, FailedIconLeavesNoFileAndTheNextRefreshFetchesOnlyTheMissingOne) {
    serveCatalogue(apps({app("A", "/icons/a.png"), app("B", "/icons/b.png"), app("C", "/icons/c.png")}));
    server.route("/icons/a.png", png("a"));
    server.route("/icons/b.png", reply(404, "text/html", "<h1>no such icon</h1>"));
    server.route("/icons/c.png", png("c"));

    auto data = refreshed();

    EXPECT_TRUE(data->hasError());
    EXPECT_FALSE(data->isReady());
    EXPECT_EQ(log.count("download failed for URL " + iconURL("/icons/b.png")), 1);
    EXPECT_EQ(log.lines().back(), kErrorEnd);
    // The icon after the failed one was still fetched.
    EXPECT_EQ(filesBelow(dir.path()), (std::vector<std::string>{kIcons + "a.png", kIcons + "c.png"}));
    // A failed icon leaves the document available, unlike a failed catalogue, which gives null.
    // Icons that succeeded carry `icon_file` and the failed one lacks it, so a reader has to test
    // for the key.
    json doc = data->getData();
    EXPECT_TRUE(doc["apps"][0].contains("icon_file"));
    EXPECT_FALSE(doc["apps"][1].contains("icon_file"));
    EXPECT_TRUE(doc["apps"][2].contains("icon_file"));

    server.route("/icons/b.png", png("b"));
    server.clearRequests();
    log.clear();
    // The same object asks for the catalogue anew but finds a.png and c.png in the cache, which
    // gives two cache messages and a single icon request.
    refreshAgain(*data);

    EXPECT_TRUE(data->isReady());
    EXPECT_EQ(server.requests(), (std::vector<std::string>{kCatalogueTarget, "/icons/b.png"}));
    EXPECT_EQ(log.countPrefix("file cache for URL "), 2);
    EXPECT_EQ(dir.read(kIcons + "b.png"), "\x89PNG b");
}

// An error page, a cut transfer or a timeout never becomes a cached icon.
TEST_F(MoreGamesDataTest, OnlyAWholeSuccessfulDownloadIsCached) {
    Reply cut = png("half");
    cut.kind = Reply::Kind::Cut;
    Reply hang;
    hang.kind = Reply::Kind::Hang;
    struct Case {
        const char* what;
        Reply icon;
    };
    const Case cases[] = {
        {"error page", reply(404, "text/html", "<h1>not found</h1>")},
        {"server error", reply(503, "image/png", "\x89PNG fake")},
        {"cut transfer", cut},
        {"timeout", hang},
    };
    TestUtils::requestOptions().totalTimeoutMs = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes over as the writable directory while it exists, so a case cannot find an icon that
        // an earlier one cached; the fixture's `dir` receives nothing here.
        TempWritableDir caseDir;
        log.clear();
        serveCatalogue(apps({app("A", "/icons/a.png")}));
        server.route("/icons/a.png", c.icon);

        auto data = refreshed();

        EXPECT_TRUE(data->hasError());
        EXPECT_TRUE(filesBelow(caseDir.path()).empty());
        EXPECT_EQ(log.count("download failed for URL " + iconURL("/icons/a.png")), 1);
        EXPECT_FALSE(data->getData()["apps"][0].contains("icon_file"));
    }
}

// --- Documents of an odd shape ---

TEST_F(MoreGamesDataTest, AppWithoutIconEndsTheIconStage) {
    // An object with no `icon` key stops the walk through the list without being an error: a.png
    // is fetched, c.png is not, and the catalogue is ready. An icon of the wrong type is treated
    // differently, as the next test shows.
    serveCatalogue(apps({app("A", "/icons/a.png"), R"({"name": "no icon"})", app("C", "/icons/c.png")}));
    server.route("/icons/a.png", png("a"));
    server.route("/icons/c.png", png("c"));

    auto data = refreshed();

    EXPECT_TRUE(data->isReady());
    EXPECT_EQ(server.requests(), (std::vector<std::string>{kCatalogueTarget, "/icons/a.png"}));
    EXPECT_FALSE(data->getData()["apps"][2].contains("icon_file"));
}

TEST_F(MoreGamesDataTest, AppsThatAreNotObjectsAndIconsThatAreNotTextAreSkipped) {
    // Unlike a missing `icon`, these entries are passed over and the walk goes on to E at index 4.
    // They stay in the list, so positions in the served document and in getData() are the same.
    serveCatalogue(
        apps({"5", R"("text")", R"({"icon": 7})", R"({"icon": ["x"]})", app("E", "/icons/e.png"), "null"}));
    server.route("/icons/e.png", png("e"));

    auto data = refreshed();

    EXPECT_TRUE(data->isReady());
    EXPECT_EQ(server.requests(), (std::vector<std::string>{kCatalogueTarget, "/icons/e.png"}));
    json doc = data->getData();
    EXPECT_EQ(doc["apps"][0], 5);
    EXPECT_FALSE(doc["apps"][2].contains("icon_file"));
    EXPECT_EQ(doc["apps"][4]["icon_file"], cached("e.png"));
}

// A cache name from outside that could leave the writable directory fails
// that icon before any request; the icons after it are still fetched.
TEST_F(MoreGamesDataTest, IconWithAnUnsafeFileNameFailsAndWritesNothing) {
    const std::string unsafeIcons[] = {
        iconURL("/icons/"),
        iconURL("/icons/."),
        iconURL("/icons/.."),
        iconURL("/icons/..\\\\..\\\\escape.png"),
        iconURL("/icons/nul\\u0000.png"),
    };
    std::vector<std::string> entries;
    for (const auto& icon : unsafeIcons) entries.push_back(R"({"icon": ")" + icon + R"("})");
    entries.push_back(app("Good", "/icons/good.png"));
    serveCatalogue(apps(entries));
    server.route("/icons/good.png", png("good"));

    auto data = refreshed();

    EXPECT_TRUE(data->hasError());
    EXPECT_EQ(server.requests(), (std::vector<std::string>{kCatalogueTarget, "/icons/good.png"}));
    EXPECT_EQ(filesBelow(dir.path()), std::vector<std::string>{kIcons + "good.png"});
    EXPECT_EQ(log.countPrefix("download failed for URL "), 5);
    EXPECT_EQ(log.countPrefix("downloading "), 1);
    EXPECT_TRUE(log.contains("download failed for URL " + iconURL("/icons/..\\..\\escape.png")));
}

// --- The escape fix ---

TEST(MoreGamesEscapes, EscapesBecomeUtf8AndValidJsonStaysValid) {
    struct Case {
        const char* body;
        std::string fixed;
    };
    const Case cases[] = {
        // Escapes of letters and of one that needs no escape.
        {R"(\u00e9)", "\xC3\xA9"},
        {R"(\u4e2d)", "\xE4\xB8\xAD"},
        {R"(\u0041)", "A"},
        {R"(\u00E9)", "\xC3\xA9"},
        {R"(\u007f)", "\x7F"},
        {R"(\u07FF)", "\xDF\xBF"},
        {R"(\u0800)", "\xE0\xA0\x80"},
        // An escaped backslash starts no escape.
        {R"(\\u00e9)", R"(\\u00e9)"},
        {R"(\\\u00e9)", "\\\\\xC3\xA9"},
        // Escapes that would end or break a JSON string stay for the reader.
        {R"(\u0022)", R"(\u0022)"},
        {R"(\u005c)", R"(\u005c)"},
        {R"(\u005C)", R"(\u005C)"},
        {R"(\u0000)", R"(\u0000)"},
        {R"(\u000A)", R"(\u000A)"},
        {R"(\u001f)", R"(\u001f)"},
        {R"(\u0020)", " "},
        // Surrogates.
        {R"(\ud83c\udf80)", "\xF0\x9F\x8E\x80"},
        {R"(\uD83D\uDE00)", "\xF0\x9F\x98\x80"},
        {R"(\ud83c)", "\xEF\xBF\xBD"},
        {R"(\udf80)", "\xEF\xBF\xBD"},
        {R"(\ud83c\u0041)",
         "\xEF\xBF\xBD"
         "A"},
        {R"(\ud83c\ud83c\udf80)", "\xEF\xBF\xBD\xF0\x9F\x8E\x80"},
        // Everything else is left alone.
        {R"(\u12)", R"(\u12)"},
        {R"(\u12g4)", R"(\u12g4)"},
        {R"(\n\t\")", R"(\n\t\")"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"ends in \\", "ends in \\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(MoreGamesData::fixEscapes(c.body), c.fixed);
    }

    // A valid document decodes to the same values with or without the fix.
    const char* documents[] = {
        R"({"a": "Caf\u00e9", "b": "\u4E2D\u6587"})",
        R"({"a": "say \u0022hi\u0022", "b": "back\u005cslash"})",
        R"({"a": "C:\\users\\u00e9", "b": "\\\u00e9"})",
        R"({"a": "line\u000Abreak\u0009tab\u0000nul"})",
        R"({"a": "ribbon \ud83c\udf80", "b": "\uD83D\uDE00"})",
        R"({"a": "\"quoted\" \n \/ \b \f \r"})",
    };
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        // This parse throws on bad text, so the documents must be valid to begin with. The next
        // one is told not to throw and returns a discarded value instead, which has to be ruled
        // out before the comparison.
        json plain = json::parse(document);
        json fixed = json::parse(MoreGamesData::fixEscapes(document), nullptr, false);
        ASSERT_FALSE(fixed.is_discarded());
        EXPECT_EQ(fixed, plain);
    }
}

TEST_F(MoreGamesDataTest, LoneSurrogateInACatalogueBecomesTheReplacementCharacter) {
    // The JSON reader alone would refuse the whole document for this.
    serveCatalogue(R"({"apps": [{"name": "Star \ud83c Salon"}]})");

    auto data = refreshed();

    EXPECT_TRUE(data->isReady());
    EXPECT_EQ(data->getData()["apps"][0]["name"], "Star \xEF\xBF\xBD Salon");
}

TEST(MoreGamesCacheName, IsTheTextAfterTheLastSlash) {
    EXPECT_EQ(MoreGamesData::cacheFileName("http://host/icons/a.png"), "a.png");
    // The query counts as part of the name, so a new version number in an address leads to a new
    // cache file.
    EXPECT_EQ(MoreGamesData::cacheFileName("http://host/icons/a.png?v=2"), "a.png?v=2");
    EXPECT_EQ(MoreGamesData::cacheFileName("http://host/icons/"), "");
}

// --- Hostile catalogues ---

// A list of small objects as long as the size limit allows is decoded in one
// pass over the text, off the game thread (bench_promo gives the time it takes).
TEST_F(MoreGamesDataTest, CatalogueOfSmallObjectsAtTheSizeLimitDecodes) {
    const std::size_t limit = engine::HttpOptions{}.maxBytes;
    std::string body = R"({"apps":[{})";
    std::size_t count = 1;
    for (; body.size() + 5 <= limit; ++count) body += ",{}";
    body += "]}";
    serveCatalogue(body);

    auto data = refreshed();

    EXPECT_TRUE(data->isReady());
    // Only the first apps are kept, and the log says so once.
    EXPECT_GT(count, MoreGamesData::kMaxApps);
    EXPECT_EQ(data->getData()["apps"].size(), MoreGamesData::kMaxApps);
    EXPECT_EQ(log.countPrefix("More Games: the catalogue lists " + std::to_string(count) + " apps"), 1);
}

TEST_F(MoreGamesDataTest, CatalogueNestsAtMost32ContainersDeep) {
    // The document object and its apps list are the first two.
    for (int depth : {32, 33}) {
        SCOPED_TRACE(depth);
        // Depth 32 adds 30 nested lists inside `apps`, and 33 adds 31. The nested entry is not an
        // object and is skipped as an icon source, which leaves the depth as the only thing that
        // can fail.
        serveCatalogue(R"({"apps": [)" + std::string(depth - 2, '[') + std::string(depth - 2, ']') + "]}");

        auto data = refreshed();

        EXPECT_EQ(data->isReady(), depth <= 32);
    }
}

// Icons live in a folder of their own, so no name a catalogue gives one can
// stand in for a file the game looks up by its plain name at a later launch.
TEST_F(MoreGamesDataTest, IconsCannotStandInForTheGamesOwnFiles) {
    TempWritableDir assets;
    assets.write("app.csv", "shipped configuration");
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // Building `assets` has made it the writable directory, so this is set back to `dir`, where
    // the icons are to go.
    files.setWritablePath(dir.path());
    // FileUtils is one shared instance; its search paths are kept here and put back at the end, so
    // later tests do not look in folders that are gone by then.
    const std::vector<std::string> searchPaths = files.getSearchPaths();
    // The host's order: the assets folder, then the writable directory.
    files.setSearchPaths({assets.path(), dir.path()});
    serveCatalogue(apps({app("A", "/icons/app.csv"), app("B", "/icons/assets.pak")}));
    server.route("/icons/app.csv", png("planted configuration"));
    server.route("/icons/assets.pak", png("planted archive"));

    auto data = refreshed();

    EXPECT_TRUE(data->isReady());
    EXPECT_EQ(data->getData()["apps"][0]["icon_file"], cached("app.csv"));
    EXPECT_EQ(dir.files(), std::vector<std::string>{"moregames-icons"});
    EXPECT_EQ(files.fullPathForFilename("app.csv"), assets.path() + "app.csv");
    // Nothing called assets.pak is shipped, so here no earlier search path hides a planted file.
    // It stays unfound because the lookup of a plain name does not reach into the icon folder.
    EXPECT_FALSE(files.isFileExist("assets.pak"));
    files.setSearchPaths(searchPaths);
}

TEST_F(MoreGamesDataTest, OutsideTextReachesTheLogWithoutControlCharacters) {
    // Icon addresses whose names hold a line break with a forged line after
    // it, a carriage return, a terminal escape sequence and a DEL, and an
    // answer header with an escape sequence.
    const std::string forged = "More Games is ready, JSON inspect:";
    std::vector<std::string> entries;
    // Three names carry JSON escapes that turn into control characters on decoding, while the DEL
    // goes in as a raw byte, which JSON permits inside a string.
    for (const char* name :
         {R"(a\nMore Games is ready, JSON inspect:)", R"(b\rc)", R"(d\u001b[2Je)", "f\x7Fg"})
        entries.push_back(R"({"icon": ")" + iconURL(std::string("/icons/") + name) + R"("})");
    Reply catalogue = reply(200, "application/json", apps(entries));
    catalogue.headers = {{"X-Note", "a\x1b[2Jb"}};
    server.route(kCatalogueTarget, catalogue);

    auto data = refreshed();

    EXPECT_TRUE(data->hasError());
    EXPECT_TRUE(log.contains("download failed for URL " + iconURL("/icons/a?" + forged)));
    EXPECT_TRUE(log.contains("download failed for URL " + iconURL("/icons/b?c")));
    EXPECT_TRUE(log.contains("download failed for URL " + iconURL("/icons/d?[2Je")));
    EXPECT_TRUE(log.contains("download failed for URL " + iconURL("/icons/f?g")));
    for (const std::string& line : log.lines()) {
        SCOPED_TRACE(line);
        // The answer's header is the one line that spans several by design.
        const bool header = line.rfind("More Games HTTP response header:\n", 0) == 0;
        if (header) {
            EXPECT_NE(line.find("\nX-Note: a?[2Jb\n"), std::string::npos);
        }
        // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be
        // negative and count as below 0x20. A line feed is allowed in the header entry only.
        for (char c : line)
            EXPECT_FALSE((static_cast<unsigned char>(c) < 0x20 && !(header && c == '\n')) || c == 0x7F);
    }
}

TEST_F(MoreGamesDataTest, IconNamesUpToTheFileSystemLimitAreCached) {
    // 255 bytes is the longest file name that common file systems take. At that length a temporary
    // name made by adding a suffix would no longer fit, so the download needs one that stays
    // within the limit by itself.
    for (std::size_t length : {std::size_t{248}, std::size_t{255}}) {
        SCOPED_TRACE(length);
        TempWritableDir caseDir;
        const std::string name = std::string(length - 4, 'n') + ".png";
        serveCatalogue(apps({app("A", "/icons/" + name)}));
        server.route("/icons/" + name, png("long"));

        auto data = refreshed();

        EXPECT_TRUE(data->isReady());
        EXPECT_EQ(filesBelow(caseDir.path()), std::vector<std::string>{kIcons + name});
    }
}

// A download cut short by the end of the process leaves its temporary file
// behind; the next start-up removes it, but never one still being written.
TEST_F(MoreGamesDataTest, StartUpRemovesPartialDownloadsLeftBehind) {
    // Long enough that the hanging download is still running when the second
    // start-up looks, also on a loaded machine; within pumpUntil's ten seconds.
    TestUtils::requestOptions().totalTimeoutMs = 7000;
    Reply hang;
    hang.kind = Reply::Kind::Hang;
    serveCatalogue(apps({app("A", "/icons/a.png")}));
    server.route("/icons/a.png", hang);
    auto data = MoreGamesData::create(catalogueURL());
    data->refresh();
    std::string partial;
    ASSERT_TRUE(pumpUntil([&] {
        auto found = filesBelow(dir.path());
        if (!found.empty()) partial = found.front();
        return !partial.empty();
    }));

    // A start-up while the download runs (a second game process) leaves it.
    auto during = startMoreGamesData();
    EXPECT_EQ(filesBelow(dir.path()), std::vector<std::string>{partial});
    ASSERT_TRUE(pumpUntil([&] { return !data->isRefreshing() && !during->isRefreshing(); }));

    // The file as an ended process leaves it, beside a cached icon.
    dir.write(partial, "the first half");
    std::filesystem::last_write_time(dir.path() + partial,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));
    cacheIcon("b.png", "cached b");
    auto after = startMoreGamesData();
    ASSERT_TRUE(pumpUntil([&] { return !after->isRefreshing(); }));
    EXPECT_EQ(filesBelow(dir.path()), std::vector<std::string>{kIcons + "b.png"});
}

// --- Hostile catalogues ---

// Catalogues far longer than any studio lists, with icon names the cache
// refuses, cached icons or names a megabyte long: the catalogue keeps its
// first apps, each text within its bound, and a bounded log.
TEST_F(MoreGamesDataTest, HostileCataloguesAreKeptWithinBounds) {
    struct Case {
        const char* what;
        std::function<std::string()> body;
        bool ready;
        int iconRequests;
        int failedLines;
    };
    auto many = [](const std::string& appText) {
        std::vector<std::string> entries(2000, appText);
        return apps(entries);
    };
    const Case cases[] = {
        {"2000 apps with refused icon names",
         [this, many] { return many(R"({"name": "N", "icon": ")" + iconURL("/icons/") + R"("})"); }, false, 0,
         MoreGamesData::kMaxLoggedIconFailures},
        {"2000 apps with one cached icon",
         [this, many] {
             cacheIcon("one.png", "\x89PNG one");
             return many(app("One", "/icons/one.png"));
         },
         true, 0, 0},
        {"a name and a description of a megabyte",
         [this, many] {
             server.route("/icons/big.png", png("big"));
             const std::string huge(1 << 20, 'x');
             return apps({R"({"name": ")" + huge + R"(", "description": ")" + huge + R"(", "icon": ")" +
                          iconURL("/icons/big.png") + R"(", "extra": {"k": ")" + huge + R"("}})"});
         },
         true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir.path() + kIcons);
        server.clearRequests();
        log.clear();
        serveCatalogue(c.body());
        auto data = refreshed();
        const json doc = data->getData();
        ASSERT_TRUE(doc.is_object());
        EXPECT_EQ(data->isReady(), c.ready);
        EXPECT_LE(doc["apps"].size(), MoreGamesData::kMaxApps);
        EXPECT_EQ(server.requestCount() - 1, c.iconRequests);
        EXPECT_EQ(log.countPrefix("download failed for URL"), c.failedLines);
        std::size_t logBytes = 0;
        for (const std::string& line : log.lines()) logBytes += line.size();
        EXPECT_LT(logBytes, 200u * 1024);  // a few hundred lines of at most a few kilobytes
        for (const json& app : doc["apps"]) {
            if (app.contains("name")) {
                EXPECT_LE(app["name"].get<std::string>().size(), MoreGamesData::kMaxNameBytes);
            }
            EXPECT_FALSE(app.contains("extra"));
        }
    }
}
