// SPDX-License-Identifier: MIT
// The window's settings reader on any text: it never fails, gives sizes
// within their bounds or none, and what it saves over the text reads back
// as what was saved, with no more frames than the file keeps.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Log.h"
#include "engine/WindowSettings.h"

namespace {

using engine::WindowSettings;

void check(bool ok) {
    if (!ok) std::abort();
}

bool withinBounds(const WindowSettings& s) {
    if (s.width == 0 && s.height == 0) return true;
    return s.width >= 1 && s.width <= WindowSettings::kMaxPoints && s.height >= 1 &&
           s.height <= WindowSettings::kMaxPoints;
}

constexpr const char* kKeys[] = {"iphone4", "iphone5", "ipad", "1136x640", ""};
constexpr engine::Size kFrames[] = {{640, 960}, {640, 1136}, {768, 1024}, {1136, 640}, {1, 1}};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setConsoleLogging(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > WindowSettings::kMaxFileBytes) return 0;  // the reader refuses larger files
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t pick = size % 5;
    const std::string key = kKeys[pick];
    const engine::Size frame = kFrames[pick];

    const WindowSettings read = WindowSettings::parse(text, key, frame);
    check(withinBounds(read));

    // Saving a size over the text: that size reads back, the file stays bounded.
    const WindowSettings saved{static_cast<int>(1 + size % 2000), static_cast<int>(1 + size % 1500),
                               size % 2 == 0};
    const std::string merged = saved.merged(text, key);
    check(WindowSettings::parse(merged, key, frame) == saved);
    nlohmann::json json = nlohmann::json::parse(merged, nullptr, false);
    check(json.is_object() && json["sizes"].is_object() &&
          json["sizes"].size() <= WindowSettings::kMaxFrames);
    // Saving again changes nothing more.
    check(saved.merged(merged, key) == merged);
    return 0;
}
