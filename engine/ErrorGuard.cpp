#include "engine/ErrorGuard.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

#include "engine/Log.h"

namespace engine {

namespace {

// Turns "binary(_ZN3fooEv+0x12) [0x...]" into "binary(foo()+0x12) [0x...]".
std::string demangleFrame(const char* frame) {
    std::string text(frame);
    auto open = text.find('(');
    auto plus = text.find('+', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || plus == std::string::npos || plus <= open + 1) return text;
    std::string mangled = text.substr(open + 1, plus - open - 1);
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
    if (status != 0 || !name) return text;
    return text.substr(0, open + 1) + name.get() + text.substr(plus);
}

}  // namespace

void logGuardedError(const std::string& message) {
    const std::string dashes(40, '-');
    logText(dashes);
    logText("ERROR: " + message);
    logText("");
    void* frames[48];
    int n = backtrace(frames, 48);
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, n), std::free);
    // Frame 0 is this function; the rest lead back to the failing entry point.
    for (int i = 1; i < n && symbols; ++i) logText("  " + demangleFrame(symbols.get()[i]));
    logText(dashes);
}

}  // namespace engine
