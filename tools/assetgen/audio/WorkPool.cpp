// SPDX-License-Identifier: MIT
#include "tools/assetgen/audio/WorkPool.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace assetgen {

// Spreads numbered jobs over the cores the process may use. usableCores asks for the CPU affinity
// first, falls back on the hardware's count and gives at least 1; runInParallel sizes its pool by
// it, and the calling thread works along.
size_t usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return size_t(std::max(1, CPU_COUNT(&set)));
    return std::max(1u, std::thread::hardware_concurrency());
}

void runInParallel(size_t count, const std::function<void(size_t)>& job) {
    // Never more threads than jobs: 3 jobs on 8 cores make 3 workers, two of them new threads.
    const size_t threads = std::clamp<size_t>(usableCores(), 1, std::max<size_t>(1, count));
    std::atomic<size_t> next{0};
    std::mutex failureLock;
    std::exception_ptr failure;
    const auto work = [&] {
        // The atomic increment hands each index to exactly one worker.
        for (size_t i = next++; i < count; i = next++) {
            try {
                job(i);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(failureLock);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    // The workers use this function's locals by reference, so all must be joined before failure is
    // read or the function is left.
    for (auto& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace assetgen
