// SPDX-License-Identifier: MIT
// Hands work from other threads (HTTP answers, platform events) to the game
// thread: the director drains the queue at the start of every frame.
#pragma once

#include <functional>

namespace engine {

/// Thread-safe: queues `task` to run on the game thread at the next frame.
void postToGameThread(std::function<void()> task);

/// Game thread only: runs every queued task, each inside the error guard.
/// Tasks queued while draining run at the next drain.
void drainGameThreadQueue();

/// Number of tasks waiting (tests).
int pendingGameThreadTasks();

}  // namespace engine
