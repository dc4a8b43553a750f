// SPDX-License-Identifier: MIT
#include "engine/Action.h"

#include <cmath>

namespace engine {

// Keeps one action's clock and turns seconds into the normalised time its subclass applies:
// startWithTarget binds the node and resets the clock, step advances it through updateTo, and stop
// lets the node go.
void Action::startWithTarget(Node* target) {
    m_target = target;
    m_elapsed = 0;
    m_done = false;
    onStart();
}

void Action::stop() {
    // A repeated stop does nothing, so onStop runs once per start and still sees the target.
    if (!m_target) return;
    onStop();
    m_target = nullptr;
}

void Action::step(double dt) {
    m_elapsed += dt;
    if (m_elapsed >= m_duration - kActionTimeEpsilon) {
        m_done = true;
        updateTo(m_duration);
    } else {
        updateTo(m_elapsed);
    }
}

void Action::updateTo(double time) {
    update(normalised(time));
}

float Action::normalised(double time) const {
    // An instant action goes straight to its end value, without dividing by zero.
    if (m_duration <= 0) return 1.0f;
    if (std::fabs(time - m_duration) < kActionTimeEpsilon) return 1.0f;
    if (std::fabs(time) < kActionTimeEpsilon) return 0.0f;
    return static_cast<float>(time / m_duration);
}

}  // namespace engine
