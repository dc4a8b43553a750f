// SPDX-License-Identifier: MIT
// Resets of process-wide state, registered where the state is declared.
//
// A module that keeps a value for the life of the process (a flag, a
// counter, a class-wide setting) registers one function that returns it to
// its state at process start, beside the value itself:
//
//     bool s_seen = false;
//     const bool s_seenReset = engine::registerProcessReset([] { s_seen = false; });
//
// resetRegisteredState() runs every registered function, so a new launch or
// a test starts afresh without a list of modules to remember.
#pragma once

namespace engine {

/// Adds `reset` to the functions resetRegisteredState() runs. Returns true,
/// so that the call can initialise a namespace-scope constant.
bool registerProcessReset(void (*reset)());

/// Runs every registered reset, in the order they were registered.
void resetRegisteredState();

/// The director's reset (its scenes, overlay, canvas and texture cache) and
/// the application's hooks, then every registered reset: a new launch, as
/// every test fixture starts and ends. The scenes go first, since their
/// clean-up may still read values that the registered resets clear.
void resetProcessState();

}  // namespace engine
