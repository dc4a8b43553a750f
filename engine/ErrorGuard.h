// SPDX-License-Identifier: MIT
// The error guard around every entry point where the platform calls game
// code: an exception is logged with a stack trace and that call is abandoned.
// A project error (engine/Error.h) shows the stack where it was thrown; any
// other exception shows the stack of the guard that caught it.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "engine/Error.h"

namespace engine {

/// Logs an error the way the guard does: 40 dashes, the error line and an
/// empty line, the stack trace, 40 dashes. Without a recorded trace the
/// caller's stack is shown.
void logGuardedError(const std::string& message, const StackTrace* trace = nullptr);
/// Logs a caught exception with the trace it recorded, if any.
void logGuardedError(const std::exception& error);

/// Runs `call`; on an exception logs it and returns false.
template <typename F>
bool runGuarded(F&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        logGuardedError(e);
    } catch (...) {
        logGuardedError("unknown error");
    }
    return false;
}

}  // namespace engine
