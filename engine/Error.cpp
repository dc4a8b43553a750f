// SPDX-License-Identifier: MIT
#include "engine/Error.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace engine {

namespace {

constexpr int kMaxFrames = 64;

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

StackTrace StackTrace::here(int skip) {
    void* frames[kMaxFrames];
    int n = backtrace(frames, kMaxFrames);
    StackTrace trace;
    // Frame 0 is this function.
    for (int i = 1 + std::max(skip, 0); i < n; ++i) trace.m_frames.push_back(frames[i]);
    return trace;
}

std::vector<std::string> StackTrace::lines() const {
    std::vector<std::string> out;
    if (m_frames.empty()) return out;
    const int n = static_cast<int>(m_frames.size());
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(m_frames.data(), n), std::free);
    if (!symbols) return out;
    out.reserve(m_frames.size());
    for (int i = 0; i < n; ++i) out.push_back(demangleFrame(symbols.get()[i]));
    return out;
}

// The constructor's own frame is left out; the first line is the one that made the error
// (or the inherited constructor of Traced, when the compiler kept it).
TracedError::TracedError() : m_trace(StackTrace::here(1)) {}

TracedError::~TracedError() = default;

const StackTrace* recordedStackTrace(const std::exception& e) {
    const auto* traced = dynamic_cast<const TracedError*>(&e);
    return traced ? &traced->stackTrace() : nullptr;
}

}  // namespace engine
