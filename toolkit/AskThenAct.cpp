// SPDX-License-Identifier: MIT
#include "toolkit/AskThenAct.h"

#include <memory>
#include <utility>

// Asks through the native dialog and schedules the answer's handling on the node, which the
// dialog's callback holds only weakly, so an open question does not keep the node alive.
void askThenAct(engine::Node& node, const DialogTexts& texts, float delay, const std::string& key,
                std::function<void(const std::string& event)> act) {
    std::weak_ptr<engine::Node> weak = node.weak_from_this();
    Utils::sharedUtils()->startAlertView(
        texts, [weak, delay, key, act = std::move(act)](const std::string& event, Utils*) {
            auto live = weak.lock();
            if (!live) return;  // the scene went meanwhile
            live->scheduleOnce([act, event](float) { act(event); }, delay, key);
        });
}
