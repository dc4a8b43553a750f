// SPDX-License-Identifier: MIT
#include "engine/HttpClient.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "engine/FileUtils.h"
#include "engine/MainQueue.h"

namespace engine {

namespace {

constexpr std::size_t kMaxHeaderBytes = 64 * 1024;

/// Temporary files are named by this and six characters of mkstemp, so
/// their names are as short for a final name of 255 bytes as for one of 5.
constexpr const char* kTemporaryPrefix = ".download-";
constexpr std::size_t kTemporaryPrefixLength = 10;

/// What one transfer gathers while curl runs it.
struct Transfer {
    const std::atomic<bool>* stopping = nullptr;
    std::size_t maxBytes = 0;
    std::size_t received = 0;
    std::string body;           // in-memory form
    std::FILE* file = nullptr;  // saving form
    bool writeFailed = false;
    std::string headerLines;  // of the latest answer only (redirects start over)
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    if (t->received + n > t->maxBytes) return 0;  // aborts the transfer
    t->received += n;
    if (t->file) {
        if (std::fwrite(data, 1, n, t->file) != n) {
            t->writeFailed = true;
            return 0;
        }
    } else {
        t->body.append(data, n);
    }
    return n;
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    std::string line(data, n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    // Every answer of a redirect chain begins with its status line; only the
    // last answer's header is handed on.
    if (line.rfind("HTTP/", 0) == 0) t->headerLines.clear();
    if (line.empty()) return n;
    if (t->headerLines.size() + line.size() > kMaxHeaderBytes) return 0;
    if (!t->headerLines.empty()) t->headerLines += '\n';
    t->headerLines += line;
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return t->stopping->load() ? 1 : 0;  // non-zero aborts at shutdown
}

/// Restricts a handle to http and https, for the first address and redirects.
void allowOnlyWebProtocols(CURL* curl) {
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
}

/// Proxies from the environment are honoured, but never for loopback: the
/// demo catalogue server runs on this machine.
std::string noProxyList() {
    const char* env = std::getenv("no_proxy");
    if (!env || !*env) env = std::getenv("NO_PROXY");
    std::string list = env ? env : "";
    if (list == "*") return list;
    return list.empty() ? "localhost,127.0.0.1,::1" : list + ",localhost,127.0.0.1,::1";
}

}  // namespace

HttpClient& HttpClient::shared() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    m_worker = std::thread([this] { run(); });
}

HttpClient::~HttpClient() {
    shutdown();
    curl_global_cleanup();
}

bool HttpClient::isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

bool HttpClient::isSavingName(const std::string& name) {
    std::size_t start = 0;
    for (;;) {
        std::size_t slash = name.find('/', start);
        if (!isPlainFileName(name.substr(start, slash == std::string::npos ? slash : slash - start)))
            return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

bool HttpClient::isTemporaryFileName(const std::string& name) {
    if (name.size() != kTemporaryPrefixLength + 6 ||
        name.compare(0, kTemporaryPrefixLength, kTemporaryPrefix) != 0)
        return false;
    for (std::size_t i = kTemporaryPrefixLength; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

int HttpClient::removeStaleDownloads(const std::string& folder, std::filesystem::file_time_type before) {
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string path = entry.path().string();
        if (!isTemporaryFileName(entry.path().filename().string())) continue;
        std::error_code timeError;
        if (before != std::filesystem::file_time_type::max() && !(entry.last_write_time(timeError) < before))
            continue;
        int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        // A download holds its file locked while it writes; the lock ends
        // with the process, so a file that can be locked is a leftover.
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && std::remove(path.c_str()) == 0) ++removed;
        close(fd);
    }
    return removed;
}

void HttpClient::get(const std::string& url, const HttpOptions& options, Callback callback) {
    ++m_requests;
    Request request{url, options, "", std::move(callback), ""};
    if (!options.saveAs.empty()) {
        if (!isSavingName(options.saveAs)) {
            // A name that could leave the writable directory is never written.
            postToGameThread([cb = std::move(request.callback)] { cb(0, "", ""); });
            return;
        }
        FileUtils& files = FileUtils::getInstance();
        files.ensureWritablePath();
        request.fullPath = files.getWritablePath() + options.saveAs;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping) return;
        request.userAgent = m_userAgent;
        m_queue.push_back(std::move(request));
        ++m_unanswered;
    }
    m_wake.notify_one();
}

void HttpClient::setUserAgent(std::string userAgent) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_userAgent = std::move(userAgent);
}

void HttpClient::shutdown() {
    std::deque<Request> dropped;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_unanswered -= static_cast<int>(dropped.size() + m_queue.size());
        dropped.swap(m_queue);
    }
    m_wake.notify_all();
    m_idle.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

void HttpClient::run() {
    for (;;) {
        Request request;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping) return;
            request = std::move(m_queue.front());
            m_queue.pop_front();
        }
        perform(request);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            --m_unanswered;
        }
        m_idle.notify_all();
    }
}

bool HttpClient::waitUntilIdle(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_idle.wait_for(lock, limit, [this] { return m_unanswered <= 0 || m_stopping; });
}

bool HttpClient::isIdle() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_unanswered <= 0;
}

void HttpClient::perform(Request& request) {
    const bool saving = !request.fullPath.empty();
    Transfer transfer;
    transfer.stopping = &m_stopping;
    transfer.maxBytes = request.options.maxBytes;

    // The saving form writes beside the final file, so that the rename that
    // keeps a whole download cannot cross file systems.
    std::string tempPath;
    if (saving) {
        const std::string folder = request.fullPath.substr(0, request.fullPath.rfind('/') + 1);
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        std::string pattern = folder + kTemporaryPrefix + "XXXXXX";
        // Not handed to processes the game starts, which would hold the lock.
        int fd = mkostemp(pattern.data(), O_CLOEXEC);
        if (fd >= 0) {
            // Held until the file is kept or removed: see removeStaleDownloads.
            flock(fd, LOCK_EX);
            transfer.file = fdopen(fd, "wb");
            if (!transfer.file) close(fd);
            tempPath = pattern;
            if (!transfer.file) {
                std::remove(tempPath.c_str());
                tempPath.clear();
            }
        }
    }

    int code = 0;
    if (!saving || transfer.file) {
        CURL* curl = curl_easy_init();
        if (curl) {
            curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
            curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(curl, CURLOPT_MAXREDIRS, request.options.maxRedirects);
            allowOnlyWebProtocols(curl);
            const std::string noProxy = noProxyList();
            curl_easy_setopt(curl, CURLOPT_NOPROXY, noProxy.c_str());
            curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.options.connectTimeoutMs);
            curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.options.totalTimeoutMs);
            curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                             static_cast<curl_off_t>(request.options.maxBytes));
            if (!request.userAgent.empty())
                curl_easy_setopt(curl, CURLOPT_USERAGENT, request.userAgent.c_str());
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
            curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
            curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
            curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
            curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
            curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

            CURLcode result = curl_easy_perform(curl);
            long status = 0;
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
            // Only a transfer that completed whole reports its status; a
            // timeout, a refused address or a cut answer is a failure.
            if (result == CURLE_OK) code = static_cast<int>(status);
            curl_easy_cleanup(curl);
        }
    }
    if (m_stopping) {
        if (!tempPath.empty()) std::remove(tempPath.c_str());
        if (transfer.file) std::fclose(transfer.file);
        return;
    }

    std::string response;
    if (saving) {
        // Renamed before it is closed, while the lock still keeps a
        // clean-up away from it.
        bool written = transfer.file && std::fflush(transfer.file) == 0 && !transfer.writeFailed;
        bool kept = written && code == 200 && std::rename(tempPath.c_str(), request.fullPath.c_str()) == 0;
        if (transfer.file && std::fclose(transfer.file) != 0 && kept) {
            std::remove(request.fullPath.c_str());
            kept = false;
        }
        if (!kept) {
            if (!tempPath.empty()) std::remove(tempPath.c_str());
            if (code == 200) code = 0;  // the file could not be kept
        }
        response = request.fullPath;
    } else {
        response = std::move(transfer.body);
    }

    postToGameThread([cb = std::move(request.callback), code, header = std::move(transfer.headerLines),
                      response = std::move(response)] { cb(code, header, response); });
}

}  // namespace engine
