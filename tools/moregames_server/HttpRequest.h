// The little of HTTP the demo server needs: the request line of a request
// head, checked strictly, and the text of an answer.
#pragma once

#include <optional>
#include <string>

struct HttpRequest {
    std::string method;
    std::string path;   // the target before "?"
    std::string query;  // after "?", without it
};

/// The request of a head ("GET /path?query HTTP/1.1\r\n..."), or nothing when
/// its first line is not a well-formed request line.
std::optional<HttpRequest> parseRequestHead(const std::string& head);

/// The first line of a head, made safe to print: at most 200 characters,
/// anything not printable ASCII shown as '?'.
std::string printableRequestLine(const std::string& head);

/// The value of `key` in a query ("a=1&b=2"), or "".
std::string queryValue(const std::string& query, const std::string& key);

struct HttpAnswer {
    int status = 200;
    std::string contentType;
    std::string body;
};

/// Status line, headers and (unless `headOnly`) the body.
std::string formatAnswer(const HttpAnswer& answer, bool headOnly);
