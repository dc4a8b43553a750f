// SPDX-License-Identifier: MIT
// Actions made of actions: one after another, together, and repeated.
#pragma once

#include <vector>

#include "engine/Action.h"

namespace engine {

/// Runs its actions one after another. Instant actions inside run when their
/// turn is reached; a call-back that stops the sequence (or removes its node)
/// ends it there.
class Sequence : public Action {
public:
    static std::shared_ptr<Sequence> create(std::vector<ActionPtr> actions);
    explicit Sequence(std::vector<ActionPtr> actions);
    void updateTo(double time) override;

protected:
    void onStart() override;
    void onStop() override;
    std::vector<ActionPtr> m_actions;
    std::vector<double> m_starts;
    size_t m_next = 0;  // first action not yet finished
    bool m_nextStarted = false;
};

/// Runs two or more actions at the same time; lasts as long as the longest.
class Spawn : public Action {
public:
    static std::shared_ptr<Spawn> create(std::vector<ActionPtr> actions);
    explicit Spawn(std::vector<ActionPtr> actions);
    void updateTo(double time) override;

protected:
    void onStart() override;
    void onStop() override;
    std::vector<ActionPtr> m_actions;
    std::vector<bool> m_finished;
};

/// Restarts its action each time it ends, until stopped. An instant action
/// inside runs once per frame.
class RepeatForever : public Action {
public:
    static std::shared_ptr<RepeatForever> create(ActionPtr inner);
    explicit RepeatForever(ActionPtr inner);
    void step(double dt) override;

protected:
    void onStart() override;
    void onStop() override;
    ActionPtr m_inner;
    double m_innerElapsed = 0;
};

/// Runs its action `times` times in a row.
class Repeat : public Action {
public:
    static std::shared_ptr<Repeat> create(ActionPtr inner, unsigned times);
    Repeat(ActionPtr inner, unsigned times);
    void updateTo(double time) override;

protected:
    void onStart() override;
    void onStop() override;
    ActionPtr m_inner;
    unsigned m_times;
    unsigned m_completed = 0;
};

}  // namespace engine
