// SPDX-License-Identifier: MIT
// Work the game thread hands off: decoding pictures and other slow reading
// runs on a few worker threads that live as long as the program, and what
// comes of it is handed back on the game thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class BackgroundQueue {
public:
    static BackgroundQueue& shared();

    /// Runs `work` on a worker thread, then `done` on the game thread. When
    /// the texture cache waits for its preload (headless runs and tests), the
    /// frame after the request waits for the work, so every run plays the same
    /// frames; otherwise `done` comes with the first frame after the work
    /// ended, and the frames go on meanwhile. An exception of `work` is
    /// thrown again on the game thread, in place of `done`. `work` must not
    /// touch the node tree.
    void run(std::function<void()> work, std::function<void()> done);

    /// Number of worker threads.
    static constexpr int kWorkers = 2;

    ~BackgroundQueue();
    BackgroundQueue(const BackgroundQueue&) = delete;
    BackgroundQueue& operator=(const BackgroundQueue&) = delete;

private:
    BackgroundQueue();
    struct Job;
    void workLoop();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::shared_ptr<Job>> m_jobs;
    std::vector<std::thread> m_workers;
    bool m_stopping = false;
};

}  // namespace engine
