// SPDX-License-Identifier: MIT
// The engine's HTTP client against a real loopback server: answers arrive on
// the game thread once each, saved files exist only when whole, and nothing
// but http and https is fetched.
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "TestHttpServer.h"
#include "TestUtils.h"
#include "engine/HttpClient.h"
#include "engine/MainQueue.h"

using engine::HttpClient;
using engine::HttpOptions;
using testing_http::Reply;
using testing_http::TestHttpServer;
using testing_promo::pumpUntil;
using testing_promo::TempWritableDir;

namespace {

// `code` starts at -1 because 0 already means a failed transfer, and `calls` counts every run of
// the callback, so a second answer shows.
struct Answer {
    int code = -1;
    std::string header;
    std::string response;
    int calls = 0;
    std::thread::id thread;
};

/// Sends one GET through the shared client and waits for its answer.
Answer fetch(const std::string& url, HttpOptions options = {}) {
    // The callback writes into this local by reference, so it has to run before fetch returns.
    Answer answer;
    HttpClient::shared().get(url, options,
                             [&answer](int code, const std::string& header, const std::string& response) {
                                 answer.code = code;
                                 answer.header = header;
                                 answer.response = response;
                                 answer.thread = std::this_thread::get_id();
                                 ++answer.calls;
                             });
    EXPECT_TRUE(pumpUntil([&] { return answer.calls > 0; }));
    // Anything queued behind a first answer would show up here.
    engine::drainGameThreadQueue();
    return answer;
}

// Leaves `kind` at Whole and `headers` empty; cases that need a cut transfer or a redirect change
// the result afterwards.
Reply wholeReply(int status, std::string contentType, std::string body) {
    Reply reply;
    reply.status = status;
    reply.contentType = std::move(contentType);
    reply.body = std::move(body);
    return reply;
}

}  // namespace

TEST(HttpClient, BodyAndHeaderArriveOnTheGameThread) {
    TestHttpServer server;
    server.route("/doc?x=1", wholeReply(200, "text/plain; charset=utf-8", "hello"));

    Answer answer = fetch(server.url("/doc?x=1"));

    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.thread, std::this_thread::get_id());
    EXPECT_EQ(answer.code, 200);
    EXPECT_EQ(answer.response, "hello");
    // The header text starts with the status line, parts its lines with a bare "\n" and has no
    // newline at the end. Searching for "\nContent-Type" ties the match to the start of a line.
    EXPECT_EQ(answer.header.rfind("HTTP/1.1 200 OK\n", 0), 0u) << answer.header;
    EXPECT_NE(answer.header.find("\nContent-Type: text/plain; charset=utf-8"), std::string::npos);
    EXPECT_EQ(answer.header.find('\r'), std::string::npos);
    EXPECT_NE(answer.header.back(), '\n');
}

// A 404 is still a completed transfer, so its own code and body are handed on; 0 is kept for
// transfers that fail.
TEST(HttpClient, NonSuccessCodesArriveWithTheirBody) {
    TestHttpServer server;
    server.route("/missing", wholeReply(404, "text/html", "<h1>gone</h1>"));

    Answer answer = fetch(server.url("/missing"));

    EXPECT_EQ(answer.code, 404);
    EXPECT_EQ(answer.response, "<h1>gone</h1>");
}

TEST(HttpClient, RequestsAreAnsweredInTheOrderTheyWereMade) {
    TestHttpServer server;
    // Each body repeats its target, so the collected bodies show which request was answered when.
    for (const char* target : {"/a", "/b", "/c"}) server.route(target, wholeReply(200, "text/plain", target));

    std::vector<std::string> order;
    // All three requests are made before the queue is drained. The callbacks then run inside
    // pumpUntil on this thread, so `order` needs no lock.
    for (const char* target : {"/a", "/b", "/c"}) {
        HttpClient::shared().get(
            server.url(target), {},
            [&order](int, const std::string&, const std::string& body) { order.push_back(body); });
    }
    ASSERT_TRUE(pumpUntil([&] { return order.size() == 3; }));

    EXPECT_EQ(order, (std::vector<std::string>{"/a", "/b", "/c"}));
}

TEST(HttpClient, SavingFormKeepsAWholeSuccessfulDownload) {
    TestHttpServer server;
    TempWritableDir dir;
    // The explicit length of 9 keeps the zero byte: one byte for \x89, three for "PNG", one for \0
    // and four for "data". Without it the string would end after four bytes.
    server.route("/icons/star.png", wholeReply(200, "image/png", std::string("\x89PNG\0data", 9)));

    Answer answer = fetch(server.url("/icons/star.png"), HttpOptions{.saveAs = "star.png"});

    EXPECT_EQ(answer.code, 200);
    // In the saving form the response is the full path of the file, not the bytes received.
    EXPECT_EQ(answer.response, dir.path() + "star.png");
    // Comparing the whole listing also shows that no temporary file is left beside the saved one.
    EXPECT_EQ(dir.files(), std::vector<std::string>{"star.png"});
    EXPECT_EQ(dir.read("star.png"), std::string("\x89PNG\0data", 9));
}

TEST(HttpClient, SavingFormMakesTheFoldersOfItsName) {
    TestHttpServer server;
    TempWritableDir dir;
    server.route("/star.png", wholeReply(200, "image/png", "star"));

    // The directory starts empty, so both "cache" and "icons" have to be made on the way.
    Answer answer = fetch(server.url("/star.png"), HttpOptions{.saveAs = "cache/icons/star.png"});

    EXPECT_EQ(answer.code, 200);
    EXPECT_EQ(answer.response, dir.path() + "cache/icons/star.png");
    EXPECT_EQ(dir.read("cache/icons/star.png"), "star");
}

// Whatever goes wrong, no file (not even a temporary one) stays behind, and
// the call-back hears of it exactly once.
TEST(HttpClient, SavingFormKeepsNothingOfAFailedDownload) {
    struct Case {
        const char* what;
        Reply reply;
        HttpOptions options;
        int expectedCode;
    };
    // This reply announces status 200 but closes before the promised length, so success can't be
    // judged by the status alone.
    Reply cut = wholeReply(200, "image/png", "only the start");
    cut.kind = Reply::Kind::Cut;
    Reply hang;
    hang.kind = Reply::Kind::Hang;
    // The two error pages arrive complete and keep their codes, 404 and 500. The other three never
    // complete and give 0: the cut one, the 5000 bytes against a limit of 1000, and the hanging
    // one stopped after 300 ms.
    const Case cases[] = {
        {"error page", wholeReply(404, "text/html", "<h1>not here</h1>"), {}, 404},
        {"server error", wholeReply(500, "image/png", "pretend png"), {}, 500},
        {"cut transfer", cut, {}, 0},
        {"over the size limit", wholeReply(200, "image/png", std::string(5000, 'x')), {.maxBytes = 1000}, 0},
        {"timeout", hang, {.totalTimeoutMs = 300}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Server and directory are new for each case, so a file left by one can't be blamed on the
        // next.
        TestHttpServer server;
        TempWritableDir dir;
        server.route("/icon.png", c.reply);
        HttpOptions options = c.options;
        options.saveAs = "icon.png";

        Answer answer = fetch(server.url("/icon.png"), options);

        EXPECT_EQ(answer.calls, 1);
        EXPECT_EQ(answer.code, c.expectedCode);
        // The path is reported even though nothing was saved, so a caller has to check the code
        // before opening it.
        EXPECT_EQ(answer.response, dir.path() + "icon.png");
        EXPECT_TRUE(dir.files().empty());
    }
}

TEST(HttpClient, FailedDownloadLeavesAnEarlierFileAlone) {
    TestHttpServer server;
    TempWritableDir dir;
    // Opening the target for writing before the outcome is known would already empty this file,
    // which the last check would catch.
    dir.write("icon.png", "old icon");
    server.route("/icon.png", wholeReply(404, "text/html", "not found page"));

    Answer answer = fetch(server.url("/icon.png"), HttpOptions{.saveAs = "icon.png"});

    EXPECT_EQ(answer.code, 404);
    EXPECT_EQ(dir.files(), std::vector<std::string>{"icon.png"});
    EXPECT_EQ(dir.read("icon.png"), "old icon");
}

TEST(HttpClient, FileNamesThatLeaveTheWritableDirectoryAreRefused) {
    TestHttpServer server;
    TempWritableDir dir;
    server.route("/x", wholeReply(200, "image/png", "data"));
    // Names are refused for their form, not for where they end up: "sub/../escape.png" would
    // resolve inside the directory and is still turned down. The last name needs its length of 3,
    // or it would shrink to the valid name "a".
    const std::string names[] = {".",    "..",         "../escape.png",  "sub/../escape.png",   "/abs.png",
                                 "sub/", "sub//a.png", "..\\escape.png", std::string("a\0b", 3)};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Answer answer = fetch(server.url("/x"), HttpOptions{.saveAs = name});
        EXPECT_EQ(answer.code, 0);
        EXPECT_EQ(answer.calls, 1);
    }
    // The refusal comes before any connection is made, yet the callback still hears of it once,
    // with code 0.
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_TRUE(dir.files().empty());
}

TEST(HttpClient, OnlyHttpAndHttpsAreFetchedAlsoAfterRedirects) {
    TestHttpServer server;
    Reply toFile = wholeReply(302, "text/plain", "");
    // The first redirect leaves http for another scheme, while the second gives a relative target
    // that has to be resolved against this server.
    toFile.headers = {{"Location", "file:///etc/hostname"}};
    Reply toWeb = wholeReply(302, "text/plain", "");
    toWeb.headers = {{"Location", "/final"}};
    server.route("/to-file", toFile);
    server.route("/to-web", toWeb);
    server.route("/final", wholeReply(200, "application/json", "{}"));

    Answer local = fetch("file:///etc/hostname");
    EXPECT_EQ(local.code, 0);
    EXPECT_EQ(local.response, "");

    Answer redirectedToFile = fetch(server.url("/to-file"));
    // A redirect to a refused scheme fails the whole request: the code is 0, not the 302 that the
    // server sent.
    EXPECT_EQ(redirectedToFile.code, 0);
    EXPECT_EQ(redirectedToFile.response, "");

    Answer redirected = fetch(server.url("/to-web"));
    EXPECT_EQ(redirected.code, 200);
    EXPECT_EQ(redirected.response, "{}");
    // Only the final answer's header is handed on.
    EXPECT_EQ(redirected.header.find("302"), std::string::npos) << redirected.header;
    EXPECT_NE(redirected.header.find("Content-Type: application/json"), std::string::npos);
}

TEST(HttpClient, TimeoutAndRefusedConnectionAreFailuresReportedOnce) {
    TestHttpServer server;
    Reply hang;
    hang.kind = Reply::Kind::Hang;
    server.route("/slow", hang);

    // The server never answers this target, so only the 300 ms limit ends the wait.
    Answer slow = fetch(server.url("/slow"), HttpOptions{.totalTimeoutMs = 300});
    EXPECT_EQ(slow.code, 0);
    EXPECT_EQ(slow.calls, 1);

    // Port 1 on loopback has no listener.
    Answer refused = fetch("http://127.0.0.1:1/nothing");
    EXPECT_EQ(refused.code, 0);
    EXPECT_EQ(refused.calls, 1);
}

TEST(HttpClient, ShutdownAbandonsARunningTransferAndJoinsItsWorker) {
    TestHttpServer server;
    Reply hang;
    hang.kind = Reply::Kind::Hang;
    server.route("/slow", hang);
    // Declared outside the block because both callbacks refer to it and it has to outlive the
    // client.
    int calls = 0;
    {
        // A client of its own instead of the shared one, so that leaving the block runs its
        // destructor in the middle of a transfer.
        HttpClient client;
        client.get(server.url("/slow"), {},
                   [&calls](int, const std::string&, const std::string&) { ++calls; });
        // Queued behind the hanging request; the last check expects that it never reaches the
        // server.
        client.get(server.url("/never"), {},
                   [&calls](int, const std::string&, const std::string&) { ++calls; });
        // Waits until the server has recorded "/slow"; otherwise the client could be destroyed
        // before the transfer had begun.
        ASSERT_TRUE(pumpUntil([&] { return server.requestCount() == 1; }));
    }
    // The client is gone by now, so this would run any callback it had left in the queue. A count
    // of 0 then means that neither request reported back.
    engine::drainGameThreadQueue();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(server.requests(), std::vector<std::string>{"/slow"});
}
