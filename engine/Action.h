// SPDX-License-Identifier: MIT
// The base of timed actions. An action changes its target node over its
// duration; time is counted in seconds since the action started, so frames of
// 1/60 s end an action of n/60 s exactly on its n-th frame, at its end value.
//
// An action started by Node::runAction takes its first step in the frame
// after the one it was started in (between frames: in the next frame), so an
// action of 0.5 s started before advance(0.5) ends on the last of those frames. It runs only while its node
// is running and is dropped by the node's clean-up, so a call-back of a removed node never fires. An action
// runs on one node at a time.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class Node;
class Action;
using ActionPtr = std::shared_ptr<Action>;

/// Times closer than this count as equal (frame sums of 1/60 s).
inline constexpr double kActionTimeEpsilon = 1e-6;

class Action : public std::enable_shared_from_this<Action> {
public:
    virtual ~Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    /// Seconds; 0 for instant actions.
    float getDuration() const { return m_duration; }
    /// True once the action has reached its end (never for RepeatForever).
    bool isDone() const { return m_done; }
    /// The node it runs on, or nullptr when not running.
    Node* getTarget() const { return m_target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Engine internals, also used by composite actions.
    /// Binds the action to `target` and resets it to its start.
    void startWithTarget(Node* target);
    /// Ends the action where it is.
    void stop();
    /// Advances by `dt` seconds; marks the action done at its end.
    virtual void step(double dt);
    /// Brings the action to `time` seconds since its start (may lie outside
    /// [0, duration] under an overshooting easing).
    virtual void updateTo(double time);
    /// True between startWithTarget and stop.
    bool isActive() const { return m_target != nullptr; }
    /// The frame in which Node::runAction started it (it steps from the next).
    uint64_t getStartFrame() const { return m_startFrame; }
    void setStartFrame(uint64_t frame) { m_startFrame = frame; }

protected:
    explicit Action(float duration) : m_duration(duration < 0 ? 0 : duration) {}
    /// Called at start with the target set.
    virtual void onStart() {}
    /// Applies normalised time `t` (1 at the end; may overshoot under easing).
    virtual void update(float t) {}
    virtual void onStop() {}
    /// Normalised time for `time` seconds, exactly 1 at the end.
    float normalised(double time) const;

    float m_duration;
    double m_elapsed = 0;
    bool m_done = false;
    Node* m_target = nullptr;
    int m_tag = -1;
    uint64_t m_startFrame = 0;
};

}  // namespace engine
