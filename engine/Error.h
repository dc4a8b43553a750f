// SPDX-License-Identifier: MIT
// The project's error types. Each one records the stack at the point where it
// is made, so that the error guard can show where an error was thrown rather
// than where it was caught:
//
//     throw engine::Error("ConfigCSV: cannot read file " + name);
//
// Error, LogicError, InvalidArgument and OutOfRange derive from the standard
// types of the same meaning, so callers catch them as before.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

/// A recorded call stack: return addresses, turned into text on demand.
class StackTrace {
public:
    /// The stack of the caller; `skip` more frames above it are left out.
    [[gnu::noinline]] static StackTrace here(int skip = 0);
    bool empty() const { return m_frames.empty(); }
    /// One line per frame, innermost first: "binary(function+0x12) [0x...]",
    /// with C++ names demangled.
    std::vector<std::string> lines() const;

private:
    std::vector<void*> m_frames;
};

/// The part of every project error that holds the stack where it was made.
class TracedError {
public:
    const StackTrace& stackTrace() const noexcept { return m_trace; }

protected:
    TracedError();
    TracedError(const TracedError&) = default;
    TracedError& operator=(const TracedError&) = default;
    virtual ~TracedError();

private:
    StackTrace m_trace;
};

/// A standard exception type that records where it was made.
template <class Base>
class Traced : public Base, public TracedError {
public:
    using Base::Base;
};

using Error = Traced<std::runtime_error>;
using LogicError = Traced<std::logic_error>;
using InvalidArgument = Traced<std::invalid_argument>;
using OutOfRange = Traced<std::out_of_range>;

/// The stack recorded by `e` when it is a project error, else nullptr.
const StackTrace* recordedStackTrace(const std::exception& e);

}  // namespace engine
