// The error guard around every entry point where the platform calls game
// code: an exception is logged with a stack trace and that call is abandoned.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace engine {

/// Logs an error the way the guard does: 40 dashes, the error line and an
/// empty line, the stack trace, 40 dashes.
void logGuardedError(const std::string& message);

/// Runs `call`; on an exception logs it and returns false.
template <typename F>
bool runGuarded(F&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        logGuardedError(e.what());
    } catch (...) {
        logGuardedError("unknown error");
    }
    return false;
}

}  // namespace engine
