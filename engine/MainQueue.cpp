// SPDX-License-Identifier: MIT
#include "engine/MainQueue.h"

#include <deque>
#include <mutex>

#include "engine/ErrorGuard.h"

namespace engine {

namespace {
// Keeps callbacks in posting order behind one mutex, which posting, draining and counting each
// take.
std::mutex g_mutex;
std::deque<std::function<void()>> g_tasks;
}  // namespace

void postToGameThread(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_tasks.push_back(std::move(task));
}

void drainGameThreadQueue() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // Taking the whole batch and running it unlocked lets a task post another without
        // deadlocking, and ends the drain even if tasks keep reposting themselves.
        batch.swap(g_tasks);
    }
    for (auto& task : batch) runGuarded(task);
}

int pendingGameThreadTasks() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return static_cast<int>(g_tasks.size());
}

}  // namespace engine
