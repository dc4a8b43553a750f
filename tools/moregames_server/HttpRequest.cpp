/*
 * Turns the raw text of a request head into a method, path and query, and an answer struct back
 * into response text. Parsing is all or nothing: one broken rule gives nullopt, so a caller never
 * sees a half-filled request. The query is kept undecoded, and queryValue later searches that same
 * string. The functions share no state, so they can be called in any order.
 */
#include "HttpRequest.h"

namespace {

const char* reasonOf(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 431:
            return "Request Header Fields Too Large";
        default:
            return "Error";
    }
}

bool isTokenChar(char c) {
    return c >= 'A' && c <= 'Z';
}

bool isTargetChar(char c) {
    return c > 0x20 && c < 0x7F;
}

}  // namespace

std::optional<HttpRequest> parseRequestHead(const std::string& head) {
    std::size_t end = head.find("\r\n");
    if (end == std::string::npos) end = head.find('\n');
    const std::string line = head.substr(0, end);

    std::size_t first = line.find(' ');
    if (first == std::string::npos || first == 0) return std::nullopt;
    std::size_t second = line.find(' ', first + 1);
    // Exactly two spaces are allowed, so "GET  / HTTP/1.1" with a doubled space is refused.
    if (second == std::string::npos || line.find(' ', second + 1) != std::string::npos) return std::nullopt;

    HttpRequest request;
    request.method = line.substr(0, first);
    const std::string target = line.substr(first + 1, second - first - 1);
    const std::string version = line.substr(second + 1);
    for (char c : request.method) {
        if (!isTokenChar(c)) return std::nullopt;
    }
    if (target.empty() || target[0] != '/') return std::nullopt;
    for (char c : target) {
        if (!isTargetChar(c)) return std::nullopt;
    }
    if (version != "HTTP/1.0" && version != "HTTP/1.1") return std::nullopt;

    // For "/a?b=1" the mark is at 2, giving path "/a" and query "b=1". Without a mark, npos makes
    // substr take the whole target.
    std::size_t question = target.find('?');
    request.path = target.substr(0, question);
    if (question != std::string::npos) request.query = target.substr(question + 1);
    return request;
}

std::string printableRequestLine(const std::string& head) {
    std::string line = head.substr(0, head.find_first_of("\r\n"));
    if (line.size() > 200) line = line.substr(0, 200) + "...";
    for (char& c : line) {
        // Bytes from 0x80 up are replaced whether char is signed (they are negative) or unsigned
        // (they exceed 0x7E).
        if (c < 0x20 || c > 0x7E) c = '?';
    }
    return line;
}

std::string queryValue(const std::string& query, const std::string& key) {
    std::size_t start = 0;
    // The first match wins. With "a=1&b=2" and key "b", start goes from 0 to 4 and "2" is
    // returned. After the last pair start becomes size + 1, which ends the loop.
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(start, end - start);
        if (pair.rfind(key + "=", 0) == 0) return pair.substr(key.size() + 1);
        start = end + 1;
    }
    return "";
}

std::string formatAnswer(const HttpAnswer& answer, bool headOnly) {
    std::string text = "HTTP/1.1 " + std::to_string(answer.status) + " " + reasonOf(answer.status) + "\r\n";
    if (!answer.contentType.empty()) text += "Content-Type: " + answer.contentType + "\r\n";
    // Counts the body even when headOnly leaves it out.
    text += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
    text += "Cache-Control: no-cache\r\nConnection: close\r\n\r\n";
    if (!headOnly) text += answer.body;
    return text;
}
