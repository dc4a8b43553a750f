// SPDX-License-Identifier: MIT
#include "engine/ActionComposite.h"

#include <cfloat>
#include <stdexcept>

#include "engine/Error.h"

namespace engine {

namespace {

// Builds actions out of other actions by translating the parent's time into each child's own time.
// Children are started and stopped here and moved with updateTo, not step, so their own elapsed
// time and done flag do not advance. A child's update may run a call-back that stops the parent,
// whose onStop then stops the running children. That is why isActive is tested after such an
// update, before the parent's state is touched again.
float totalDuration(const std::vector<ActionPtr>& actions) {
    double sum = 0;
    for (const auto& a : actions) {
        if (!a) throw engine::InvalidArgument("a sequence holds a null action");
        sum += a->getDuration();
    }
    return static_cast<float>(sum);
}

float longestDuration(const std::vector<ActionPtr>& actions) {
    float longest = 0;
    for (const auto& a : actions) {
        if (!a) throw engine::InvalidArgument("a spawn holds a null action");
        if (a->getDuration() > longest) longest = a->getDuration();
    }
    return longest;
}

}  // namespace

// --- Sequence ---

std::shared_ptr<Sequence> Sequence::create(std::vector<ActionPtr> actions) {
    return std::make_shared<Sequence>(std::move(actions));
}

// The base is initialised first, so totalDuration reads the vector, and rejects null entries,
// before it is moved away. Durations 0.5, 0 and 1 give starts 0, 0.5 and 0.5 and a total of 1.5.
Sequence::Sequence(std::vector<ActionPtr> actions)
    : Action(totalDuration(actions)), m_actions(std::move(actions)) {
    double start = 0;
    for (const auto& a : m_actions) {
        m_starts.push_back(start);
        start += a->getDuration();
    }
}

void Sequence::onStart() {
    m_next = 0;
    m_nextStarted = false;
}

void Sequence::onStop() {
    // Finished children were stopped when their turn ended, so at most the current one is left to
    // stop.
    if (m_next < m_actions.size() && m_nextStarted) m_actions[m_next]->stop();
    m_nextStarted = false;
}

// One call may finish several children. With durations 0.5 and 1, a first call at 0.7 brings the
// first child to 0.5 and stops it, then starts the second and brings it to 0.2.
void Sequence::updateTo(double time) {
    while (m_next < m_actions.size()) {
        const ActionPtr& action = m_actions[m_next];
        double local = time - m_starts[m_next];
        if (!m_nextStarted) {
            action->startWithTarget(m_target);
            m_nextStarted = true;
        }
        double d = action->getDuration();
        if (local >= d - kActionTimeEpsilon) {
            action->updateTo(d);
            // onStop has already stopped this child; going on would start the next one with a null
            // target.
            if (!isActive()) return;  // a call-back stopped us
            action->stop();
            ++m_next;
            m_nextStarted = false;
            continue;
        }
        action->updateTo(local);
        return;
    }
}

// --- Spawn ---

std::shared_ptr<Spawn> Spawn::create(std::vector<ActionPtr> actions) {
    return std::make_shared<Spawn>(std::move(actions));
}

Spawn::Spawn(std::vector<ActionPtr> actions)
    : Action(longestDuration(actions)), m_actions(std::move(actions)) {}

void Spawn::onStart() {
    // Cleared on each start, so that a spawn can run again inside a repeat.
    m_finished.assign(m_actions.size(), false);
    for (auto& a : m_actions) a->startWithTarget(m_target);
}

void Spawn::onStop() {
    for (size_t i = 0; i < m_actions.size(); ++i)
        if (!m_finished[i]) m_actions[i]->stop();
}

void Spawn::updateTo(double time) {
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_finished[i]) continue;
        double d = m_actions[i]->getDuration();
        if (time >= d - kActionTimeEpsilon) {
            m_actions[i]->updateTo(d);
            // The flag for this child is still false here, so onStop has stopped it along with the
            // other unfinished ones.
            if (!isActive()) return;
            m_finished[i] = true;
            m_actions[i]->stop();
        } else {
            m_actions[i]->updateTo(time);
            if (!isActive()) return;
        }
    }
}

// --- RepeatForever ---

std::shared_ptr<RepeatForever> RepeatForever::create(ActionPtr inner) {
    return std::make_shared<RepeatForever>(std::move(inner));
}

// With this step override m_done is never set, so the action runs until it is stopped.
RepeatForever::RepeatForever(ActionPtr inner) : Action(FLT_MAX), m_inner(std::move(inner)) {
    if (!m_inner) throw engine::InvalidArgument("RepeatForever needs an action");
}

void RepeatForever::onStart() {
    m_innerElapsed = 0;
    m_inner->startWithTarget(m_target);
}

void RepeatForever::onStop() {
    m_inner->stop();
}

void RepeatForever::step(double dt) {
    m_elapsed += dt;
    m_innerElapsed += dt;
    double d = m_inner->getDuration();
    while (isActive()) {
        if (m_innerElapsed >= d - kActionTimeEpsilon) {
            m_inner->updateTo(d);
            if (!isActive()) return;
            m_inner->stop();
            m_innerElapsed -= d;
            // A pass may end up to the epsilon early, which leaves a tiny negative remainder.
            if (m_innerElapsed < 0) m_innerElapsed = 0;
            m_inner->startWithTarget(m_target);
            // For so short an action the end test above holds even at 0, so the loop would not
            // finish without this return.
            if (d <= kActionTimeEpsilon) return;  // an instant action runs once per frame
            continue;
        }
        m_inner->updateTo(m_innerElapsed);
        return;
    }
}

// --- Repeat ---

std::shared_ptr<Repeat> Repeat::create(ActionPtr inner, unsigned times) {
    return std::make_shared<Repeat>(std::move(inner), times);
}

Repeat::Repeat(ActionPtr inner, unsigned times)
    : Action(inner ? inner->getDuration() * static_cast<float>(times) : 0),
      m_inner(std::move(inner)),
      m_times(times) {
    if (!m_inner) throw engine::InvalidArgument("Repeat needs an action");
}

void Repeat::onStart() {
    m_completed = 0;
    // With zero times the inner action is never started, and the loop in updateTo does nothing.
    if (m_times > 0) m_inner->startWithTarget(m_target);
}

void Repeat::onStop() {
    if (m_completed < m_times) m_inner->stop();
}

// The local time is worked out from the whole time on each pass. For three passes of 0.5, a first
// call at 1.2 completes two and brings the third to 0.2. An instant inner action makes all its
// passes in one call.
void Repeat::updateTo(double time) {
    double d = m_inner->getDuration();
    while (m_completed < m_times) {
        double local = time - d * m_completed;
        if (local >= d - kActionTimeEpsilon) {
            m_inner->updateTo(d);
            if (!isActive()) return;
            m_inner->stop();
            ++m_completed;
            if (m_completed < m_times) m_inner->startWithTarget(m_target);
            continue;
        }
        m_inner->updateTo(local);
        return;
    }
}

}  // namespace engine
