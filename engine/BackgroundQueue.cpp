// SPDX-License-Identifier: MIT
#include "engine/BackgroundQueue.h"

#include <exception>

#include "engine/MainQueue.h"
#include "engine/TextureCache.h"

namespace engine {

// Shared by the worker and the function posted to the game thread; whichever lets go last frees
// it.
struct BackgroundQueue::Job {
    std::function<void()> work;
    std::function<void()> done;
    bool waited = false;  // the game thread waits for it (set before it is queued)
    std::mutex mutex;
    std::condition_variable finishedSignal;
    bool finished = false;
    std::exception_ptr fault;

    /// On the game thread, once the work has ended.
    void deliver() {
        if (fault) std::rethrow_exception(fault);
        if (done) done();
    }
};

BackgroundQueue& BackgroundQueue::shared() {
    static BackgroundQueue queue;
    return queue;
}

BackgroundQueue::BackgroundQueue() {
    for (int i = 0; i < kWorkers; ++i) m_workers.emplace_back([this] { workLoop(); });
}

BackgroundQueue::~BackgroundQueue() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        // Jobs not yet begun are dropped without their done; one already running is finished, as
        // join waits for it.
        m_jobs.clear();
    }
    m_wake.notify_all();
    for (auto& worker : m_workers) worker.join();
}

void BackgroundQueue::run(std::function<void()> work, std::function<void()> done) {
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    job->done = std::move(done);
    // Read once and kept in the job, so both threads agree on who posts the delivery.
    job->waited = TextureCache::getInstance().waitsForPreload();
    if (job->waited) {
        postToGameThread([job] {
            std::unique_lock<std::mutex> lock(job->mutex);
            // The predicate lets work that ended before this wait pass straight through.
            job->finishedSignal.wait(lock, [&] { return job->finished; });
            // done runs without the job's mutex held.
            lock.unlock();
            job->deliver();
        });
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(job);
    }
    m_wake.notify_one();
}

void BackgroundQueue::workLoop() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stopping || !m_jobs.empty(); });
            // Tested before the queue, so a stopping worker takes no further job.
            if (m_stopping) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        try {
            job->work();
        } catch (...) {
            // Handed to the game thread, whose error guard reports it.
            job->fault = std::current_exception();
        }
        // Destroys the work's captures on this worker, before the result is delivered.
        job->work = nullptr;
        // A waited job was posted in run already; posting it here too would deliver it twice.
        if (!job->waited) postToGameThread([job] { job->deliver(); });
        {
            // Without the lock, the game thread could see finished as false, miss the signal and
            // sleep on.
            std::lock_guard<std::mutex> lock(job->mutex);
            job->finished = true;
        }
        job->finishedSignal.notify_all();
    }
}

}  // namespace engine
