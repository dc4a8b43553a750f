// SPDX-License-Identifier: MIT
// The More Games catalogue decoder on any body. The escape fix keeps every
// byte outside escapes, and for a body the JSON reader takes as it is (not
// nested beyond the decoder's limit) decoding gives the same document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Log.h"
#include "promo/MoreGamesData.h"

namespace {

using json = nlohmann::json;

void check(bool ok) {
    if (!ok) std::abort();
}

/// Containers nested in `value`, itself counted.
int depthOf(const json& value) {
    if (!value.is_structured()) return 0;
    int deepest = 0;
    for (const auto& item : value) deepest = std::max(deepest, depthOf(item));
    return deepest + 1;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setConsoleLogging(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);

    const std::string fixed = MoreGamesData::fixEscapes(body);
    if (body.find('\\') == std::string::npos) check(fixed == body);

    const json decoded = MoreGamesData::decode(body);
    if (json::accept(body)) {
        const json plain = json::parse(body);
        if (depthOf(plain) <= 32) check(!decoded.is_discarded() && decoded == plain);
    }
    if (!decoded.is_discarded()) {
        check(depthOf(decoded) <= 32);
        decoded.dump(-1, ' ', false, json::error_handler_t::replace);
    }
    return 0;
}
