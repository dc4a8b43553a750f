// SPDX-License-Identifier: MIT
// Reading JSON documents (nlohmann/json) without exceptions, and the readable
// multi-line dump the log shows of a decoded document.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

/// The decoded document, or nothing when `text` is not valid JSON.
std::optional<nlohmann::json> parseJson(const std::string& text);

/// Indented by two spaces, one key or element per line, keys sorted,
/// non-ASCII text kept as UTF-8 (broken UTF-8 shows as U+FFFD). Containers
/// nested deeper than kReadableDumpDepth show as "[...]" or "{...}", so a
/// hostile document cannot exhaust the stack.
std::string readableDump(const nlohmann::json& document);

inline constexpr int kReadableDumpDepth = 64;

}  // namespace engine
