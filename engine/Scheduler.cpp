// SPDX-License-Identifier: MIT
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/ErrorGuard.h"
#include "engine/Node.h"

namespace engine {

// Runs one node's per-frame update and its keyed timers. Scheduling a key first drops the timer
// that already holds it, then appends the new one, so m_timers stays in scheduling order. tick()
// walks a snapshot of that list, and the alive flag tells it which timers a callback dropped
// earlier in the same frame.
void Scheduler::scheduleOnce(TimerCallback fn, float delay, const std::string& key) {
    schedule(std::move(fn), 0, key, 0, delay);
}

void Scheduler::schedule(TimerCallback fn, float interval, const std::string& key, unsigned repeat,
                         float delay) {
    unschedule(key);
    auto timer = std::make_shared<Timer>();
    timer->fn = std::move(fn);
    timer->key = key;
    timer->interval = interval < 0 ? 0 : interval;
    // Without a delay the first call waits one interval, so scheduleOnce with a delay of 0 fires
    // at the first tick of a later frame.
    timer->firstDelay = delay > 0 ? delay : timer->interval;
    timer->remaining = repeat;
    timer->startFrame = Director::currentFrame();
    m_timers.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key) {
    auto it = std::find_if(m_timers.begin(), m_timers.end(), [&](const auto& t) { return t->key == key; });
    if (it == m_timers.end()) return;
    (*it)->alive = false;
    m_timers.erase(it);
}

bool Scheduler::isScheduled(const std::string& key) const {
    return std::any_of(m_timers.begin(), m_timers.end(), [&](const auto& t) { return t->key == key; });
}

void Scheduler::unscheduleAll() {
    for (auto& t : m_timers) t->alive = false;
    m_timers.clear();
    m_updateScheduled = false;
}

void Scheduler::tick(float dt) {
    uint64_t frame = Director::currentFrame();
    if (m_updateScheduled) runGuarded([&] { m_owner->update(dt); });
    m_walk.assign(m_timers.begin(), m_timers.end());
    for (auto& timer : m_walk) {
        if (!m_owner->isRunning()) break;
        if (!timer->alive || timer->startFrame >= frame) continue;
        timer->elapsed += dt;
        double due = timer->waitingFirst ? timer->firstDelay : timer->interval;
        if (timer->elapsed + kActionTimeEpsilon < due) continue;
        // Saved for the callback before elapsed is reduced. With an interval of 0.1 and 0.35
        // elapsed, the carry of 0.25 is cut to 0.05, so the next call is due 0.05 later.
        double passed = timer->elapsed;
        // Keep the phase of a repeating timer, but never owe more than one call.
        timer->elapsed = timer->interval > 0 ? std::min(timer->elapsed - due, timer->interval * 0.5) : 0;
        // The epsilon lets a timer fire slightly before it is due, which would leave a negative
        // carry.
        if (timer->elapsed < 0) timer->elapsed = 0;
        timer->waitingFirst = false;
        if (timer->remaining == 0) {
            timer->alive = false;
            auto it = std::find(m_timers.begin(), m_timers.end(), timer);
            if (it != m_timers.end()) m_timers.erase(it);
        } else if (timer->remaining != kRepeatForever) {
            --timer->remaining;
        }
        runGuarded([&] { timer->fn(static_cast<float>(passed)); });
    }
    m_walk.clear();
}

}  // namespace engine
