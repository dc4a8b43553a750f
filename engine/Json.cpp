// SPDX-License-Identifier: MIT
#include "engine/Json.h"

namespace engine {

namespace {

// Parses JSON text into an optional document and prints a document as indented text. The dump
// recurses through arrays and objects, appending to one string; scalar values and object keys go
// through the same writer.
void dumpScalar(const nlohmann::json& value, std::string& out) {
    out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void dumpValue(const nlohmann::json& value, int depth, std::string& out) {
    const bool isObject = value.is_object();
    if (!isObject && !value.is_array()) {
        dumpScalar(value, out);
        return;
    }
    if (value.empty()) {
        out += isObject ? "{}" : "[]";
        return;
    }
    // The root is depth 0, so containers at depths 0 to 63 are opened and a non-empty one at 64 is
    // cut short.
    if (depth >= kReadableDumpDepth) {
        out += isObject ? "{...}" : "[...]";
        return;
    }
    const std::string inner(static_cast<size_t>(depth + 1) * 2, ' ');
    out += isObject ? "{\n" : "[\n";
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) out += ",\n";
        first = false;
        out += inner;
        if (isObject) {
            // Wrapping the key as a JSON string gives it the same quotes and escapes as a value.
            dumpScalar(nlohmann::json(it.key()), out);
            out += ": ";
        }
        dumpValue(*it, depth + 1, out);
    }
    out += '\n';
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += isObject ? '}' : ']';
}

}  // namespace

std::optional<nlohmann::json> parseJson(const std::string& text) {
    // A failed parse gives a discarded value instead of an exception; the literal null is a valid
    // document and is returned.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) return std::nullopt;
    return document;
}

std::string readableDump(const nlohmann::json& document) {
    std::string out;
    dumpValue(document, 0, out);
    return out;
}

}  // namespace engine
