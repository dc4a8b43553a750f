// SPDX-License-Identifier: MIT
// Actions without duration: a call-back and simple one-off changes.
#pragma once

#include <functional>

#include "engine/Action.h"

namespace engine {

/// Calls a function (inside the error guard). The function must not capture
/// a shared_ptr to its node or an ancestor (a cycle): capture a raw pointer or
/// a weak_ptr.
class CallFunc : public Action {
public:
    static std::shared_ptr<CallFunc> create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn) : Action(0), m_fn(std::move(fn)) {}

protected:
    void update(float t) override;
    std::function<void()> m_fn;
    bool m_called = false;
    void onStart() override { m_called = false; }
};

/// Makes the node visible.
class Show : public Action {
public:
    static std::shared_ptr<Show> create() { return std::make_shared<Show>(); }
    Show() : Action(0) {}

protected:
    void update(float t) override;
};

/// Hides the node.
class Hide : public Action {
public:
    static std::shared_ptr<Hide> create() { return std::make_shared<Hide>(); }
    Hide() : Action(0) {}

protected:
    void update(float t) override;
};

/// Removes the node from its parent, with clean-up.
class RemoveSelf : public Action {
public:
    static std::shared_ptr<RemoveSelf> create() { return std::make_shared<RemoveSelf>(); }
    RemoveSelf() : Action(0) {}

protected:
    void update(float t) override;
};

}  // namespace engine
