// SPDX-License-Identifier: MIT
#include "engine/ActionInstant.h"

#include "engine/ErrorGuard.h"
#include "engine/Node.h"

namespace engine {

std::shared_ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    return std::make_shared<CallFunc>(std::move(fn));
}

void CallFunc::update(float t) {
    if (m_called || !m_fn) return;
    m_called = true;
    runGuarded(m_fn);
}

void Show::update(float t) {
    m_target->setVisible(true);
}
void Hide::update(float t) {
    m_target->setVisible(false);
}

void RemoveSelf::update(float t) {
    // Removing cleans the node up, which stops this action; keep ourselves alive meanwhile.
    auto keep = shared_from_this();
    m_target->removeFromParent(true);
}

}  // namespace engine
