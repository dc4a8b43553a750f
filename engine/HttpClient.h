// SPDX-License-Identifier: MIT
// The engine's HTTP client: GET requests done by libcurl on one worker thread,
// in the order they were made, with their answers handed to the game thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

/// How one request is made. Absent a file name the body comes back as text.
struct HttpOptions {
    /// Saving form: the body is stored under this name in the writable
    /// directory (plain file names joined by "/"; missing folders are made)
    /// and the call-back gets the file's full path.
    std::string saveAs = {};
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 20000;
    /// Largest body accepted; a longer answer fails.
    std::size_t maxBytes = 8 * 1024 * 1024;
    long maxRedirects = 5;
};

class HttpClient {
public:
    /// (code, header, response). `code` is the HTTP status, or 0 when no
    /// whole answer arrived (timeout, refused address, cut or oversized
    /// transfer). `header` is the final answer's header lines joined by "\n".
    /// `response` is the body, or in the saving form the file's full path.
    using Callback = std::function<void(int code, const std::string& header, const std::string& response)>;

    /// The client the game's bridge uses; its worker is joined at exit.
    static HttpClient& shared();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Queues a GET of `url`. The call-back runs exactly once, on the game
    /// thread (through postToGameThread), unless the client is shut down
    /// first. Only http and https are fetched, also after redirects. The
    /// saving form writes to a temporary file (see isTemporaryFileName)
    /// beside the final one and keeps it under its name only when the answer
    /// was 200 and arrived whole; a name that isSavingName refuses is refused
    /// at once with code 0 and an empty path.
    void get(const std::string& url, const HttpOptions& options, Callback callback);
    /// How many GETs were asked of this client since it was made, refused ones included.
    std::size_t requestCount() const { return m_requests.load(); }

    /// The User-Agent of the requests made from now on ("name/version", as
    /// the program that uses the client names itself); none is sent while empty.
    void setUserAgent(std::string userAgent);

    /// True when every request made so far has been answered (its answer is
    /// queued for the game thread or already delivered).
    bool isIdle();
    /// Blocks until isIdle() or `limit` has passed; true when idle. Headless
    /// runs use it so that an answer arrives at the next frame of game time.
    bool waitUntilIdle(std::chrono::milliseconds limit);

    /// Stops the worker: the running transfer is abandoned, queued requests
    /// are dropped without answers. Called by the destructor as well.
    void shutdown();

    /// True for a name that stays inside its folder: not empty, not "." or
    /// "..", without "/", "\\" or NUL.
    static bool isPlainFileName(const std::string& name);
    /// True for a name the saving form accepts: one or more plain file
    /// names joined by single "/" (no leading or trailing "/").
    static bool isSavingName(const std::string& name);

    /// True for the name of a saving form's temporary file: ".download-"
    /// followed by six letters or digits, whatever the final name.
    static bool isTemporaryFileName(const std::string& name);
    /// Removes from `folder` the temporary files that no download is
    /// writing any more (those of a process that ended during a download);
    /// one being written, by this process or another, stays. Returns how
    /// many were removed.
    /// Files changed after `before` are left alone too: a download of this
    /// process may have made one and not yet locked it, so a scan on another
    /// thread than the downloads' never takes a new file.
    static int removeStaleDownloads(const std::string& folder, std::filesystem::file_time_type before =
                                                                   std::filesystem::file_time_type::max());

private:
    struct Request {
        std::string url;
        HttpOptions options;
        std::string fullPath;  // saving form: where the file goes
        Callback callback;
        std::string userAgent;  // the client's at the time of the request
    };

    void run();
    void perform(Request& request);

    std::atomic<std::size_t> m_requests{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    int m_unanswered = 0;  // queued or in progress
    std::string m_userAgent;
    std::deque<Request> m_queue;
    std::atomic<bool> m_stopping{false};
    std::thread m_worker;
};

}  // namespace engine
