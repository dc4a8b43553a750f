// SPDX-License-Identifier: MIT
#include "engine/ErrorGuard.h"

#include "engine/Log.h"

namespace engine {

void logGuardedError(const std::string& message, const StackTrace* trace) {
    const std::string dashes(40, '-');
    logText(dashes);
    logText("ERROR: " + message);
    logText("");
    // Without a recorded trace: this function's caller on, back to the failing entry point.
    const StackTrace here = trace ? StackTrace{} : StackTrace::here(1);
    for (const std::string& frame : (trace ? *trace : here).lines()) logText("  " + frame);
    logText(dashes);
}

void logGuardedError(const std::exception& error) {
    logGuardedError(error.what(), recordedStackTrace(error));
}

}  // namespace engine
