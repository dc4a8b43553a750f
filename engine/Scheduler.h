// SPDX-License-Identifier: MIT
// Delayed, repeating and per-frame calls owned by one node. A timer starts
// counting in the frame after the one it was scheduled in, so
// scheduleOnce(fn, 2) called in frame N (or between frames N and N+1) fires
// in frame N+120 of 1/60 s frames. A node's
// scheduler only runs while the node is running (in the running scene); it
// keeps its timers while the node is off the tree and drops them at the
// node's clean-up.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

/// Receives the time since the previous call (seconds).
using TimerCallback = std::function<void(float)>;

class Scheduler {
public:
    /// `repeat` value for a timer that repeats until unscheduled.
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

    explicit Scheduler(Node* owner) : m_owner(owner) {}
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Calls `fn` once after `delay` seconds. A timer of the same key is replaced.
    void scheduleOnce(TimerCallback fn, float delay, const std::string& key);
    /// Calls `fn` every `interval` seconds (every frame when 0), first after
    /// `delay` when it is positive, else after one interval; `repeat` calls
    /// follow the first (kRepeatForever: until unscheduled). At most one call
    /// per frame. A timer of the same key is replaced.
    void schedule(TimerCallback fn, float interval, const std::string& key, unsigned repeat = kRepeatForever,
                  float delay = 0);
    /// Calls `fn` every frame with the frame's time step.
    void scheduleTick(TimerCallback fn, const std::string& key) { schedule(std::move(fn), 0, key); }
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    /// Drops every timer and the per-frame update.
    void unscheduleAll();

    /// The owner's update(dt) runs every frame, before its timers.
    void scheduleUpdate() { m_updateScheduled = true; }
    void unscheduleUpdate() { m_updateScheduled = false; }

    /// True when there is anything to run.
    bool hasWork() const { return m_updateScheduled || !m_timers.empty(); }

    /// Runs one frame: update, then due timers in the order they were
    /// scheduled, each inside the error guard. Survives callbacks that add or
    /// remove timers or remove the owner.
    void tick(float dt);

private:
    struct Timer {
        TimerCallback fn;
        std::string key;
        double interval = 0;
        double elapsed = 0;
        double firstDelay = 0;
        bool waitingFirst = true;
        unsigned remaining = 0;  // calls left after the next one
        bool alive = true;
        uint64_t startFrame = 0;
    };
    Node* m_owner;
    std::vector<std::shared_ptr<Timer>> m_timers;
    std::vector<std::shared_ptr<Timer>> m_walk;  // reused snapshot, no allocation per frame
    bool m_updateScheduled = false;
};

}  // namespace engine
