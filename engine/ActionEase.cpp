// SPDX-License-Identifier: MIT
#include "engine/ActionEase.h"

#include <stdexcept>

#include "engine/Error.h"

namespace engine {

// Bends the time an inner action sees: updateTo normalises the seconds, sends them through the
// curve and hands the result on as seconds. The inner action starts and stops with its wrapper.
ActionEase::ActionEase(ActionPtr inner, Curve curve)
    : Action(inner ? inner->getDuration() : 0), m_inner(std::move(inner)), m_curve(curve) {
    if (!m_inner) throw engine::InvalidArgument("easing needs an action");
}

void ActionEase::onStart() {
    m_inner->startWithTarget(m_target);
}
void ActionEase::onStop() {
    m_inner->stop();
}

void ActionEase::updateTo(double time) {
    float t = normalised(time);
    // The curve is skipped at the end, so rounding in it cannot miss the end value. Halfway
    // through 2 s, backOut gives about 1.088, which puts the inner action at about 2.175 s.
    float eased = t >= 1.0f ? 1.0f : m_curve(t);
    m_inner->updateTo(eased >= 1.0f && t >= 1.0f ? m_inner->getDuration()
                                                 : eased * static_cast<double>(m_duration));
}

std::shared_ptr<EaseBackIn> EaseBackIn::create(ActionPtr inner) {
    return std::make_shared<EaseBackIn>(std::move(inner));
}
std::shared_ptr<EaseBackOut> EaseBackOut::create(ActionPtr inner) {
    return std::make_shared<EaseBackOut>(std::move(inner));
}

}  // namespace engine
