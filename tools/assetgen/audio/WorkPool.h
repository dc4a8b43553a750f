// SPDX-License-Identifier: MIT
// Runs independent jobs on a few threads, as many as the machine has cores.
#pragma once

#include <cstddef>
#include <functional>

namespace assetgen {

/// Cores this process may run on (a CI runner or `taskset` may allow fewer than the machine has).
size_t usableCores();

/// Calls `job(i)` for every i in [0, count) on as many threads as the process
/// has cores to run on, in order of i as threads become free. When jobs throw, the other
/// jobs still run and the first exception is rethrown once all are done.
void runInParallel(size_t count, const std::function<void(size_t)>& job);

}  // namespace assetgen
