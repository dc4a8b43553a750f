// SPDX-License-Identifier: MIT
// The script reader on any text: it gives commands within their limits or
// an error naming a line, never both and never neither.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/host/Script.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

bool pointWithin(engine::Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= 100000 && std::fabs(p.y) <= 100000;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = Script::parse(text, error);
    if (!script) {
        check(error.rfind("line ", 0) == 0);
        return 0;
    }
    int lastLine = 0;
    for (const ScriptCommand& c : script->commands()) {
        check(c.line > lastLine);
        lastLine = c.line;
        check(c.seconds >= 0 && c.seconds <= 24 * 3600);
        check(pointWithin(c.from) && pointWithin(c.to));
        using Kind = ScriptCommand::Kind;
        if (c.kind == Kind::Answer || c.kind == Kind::Screenshot || c.kind == Kind::Tree)
            check(!c.text.empty() && c.text.find('\n') == std::string::npos);
    }
    return 0;
}
