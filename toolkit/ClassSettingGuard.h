// SPDX-License-Identifier: MIT
// Sets a class-wide setting (ButtonLayer::classDefaults.defaultTouchSound,
// ...) for the instances created while the guard lives, and puts the previous
// value back when it goes: a scene sets its buttons' default sound around
// building them.
#pragma once

#include <utility>

template <class T>
class [[nodiscard]] ClassSettingGuard {
public:
    ClassSettingGuard(T& setting, T value)
        : m_setting(setting), m_previous(std::exchange(setting, std::move(value))) {}
    ~ClassSettingGuard() { m_setting = std::move(m_previous); }
    ClassSettingGuard(const ClassSettingGuard&) = delete;
    ClassSettingGuard& operator=(const ClassSettingGuard&) = delete;

private:
    T& m_setting;
    T m_previous;
};
