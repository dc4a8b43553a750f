// SPDX-License-Identifier: MIT
// One operation of a layer replaced on a single instance: a std::function
// slot that the operation's class behaviour consults before doing its own
// work (see Layer.h, "Replacing an operation on one instance").
#pragma once

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

template <typename Signature>
class Replaceable;

template <typename R, typename... Args>
class Replaceable<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;
    /// What run() answers: for a void operation whether the replacement ran,
    /// otherwise the replacement's answer, or nothing when it did not run.
    using Result = std::conditional_t<std::is_void_v<R>, bool, std::optional<R>>;

    Replaceable() = default;
    Replaceable(const Replaceable&) = delete;
    Replaceable& operator=(const Replaceable&) = delete;

    /// Installs a replacement; an empty function (or nullptr) restores the class behaviour.
    Replaceable& operator=(Function fn) {
        m_fn = std::move(fn);
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(m_fn); }
    /// The installed replacement (empty when none), e.g. to chain to it from a newer one.
    const Function& get() const { return m_fn; }

    /// True when a replacement is installed and is not already running: while
    /// it runs, calls of the same operation on the same instance get the
    /// class behaviour, which is how a replacement reaches the original.
    bool canRun() const { return m_fn && !m_running; }

    /// Runs the replacement if canRun(); see Result.
    Result run(Args... args) {
        if (!canRun()) return Result{};
        Function fn = m_fn;  // the replacement may install another one while it runs
        m_running = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{m_running};
        if constexpr (std::is_void_v<R>) {
            fn(std::forward<Args>(args)...);
            return true;
        } else {
            return Result(fn(std::forward<Args>(args)...));
        }
    }

private:
    Function m_fn;
    bool m_running = false;
};
