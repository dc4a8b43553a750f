// SPDX-License-Identifier: MIT
// Easing: wrappers that run an action along a curve of its normalised time.
#pragma once

#include "engine/Action.h"

namespace engine {

/// Pure easing functions of normalised time t in [0, 1].
namespace easing {
/// Overshoot of the back easings.
inline constexpr float kBackOvershoot = 1.70158f;
/// Pulls back below 0 first, then speeds to 1.
constexpr float backIn(float t) {
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}
/// Shoots past 1, then settles on it.
constexpr float backOut(float t) {
    float u = t - 1;
    return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
}
}  // namespace easing

/// Runs `inner` along an easing function; the same duration as `inner`.
class ActionEase : public Action {
public:
    using Curve = float (*)(float);
    ActionEase(ActionPtr inner, Curve curve);
    void updateTo(double time) override;

protected:
    void onStart() override;
    void onStop() override;
    ActionPtr m_inner;
    Curve m_curve;
};

class EaseBackIn : public ActionEase {
public:
    static std::shared_ptr<EaseBackIn> create(ActionPtr inner);
    explicit EaseBackIn(ActionPtr inner) : ActionEase(std::move(inner), easing::backIn) {}
};

class EaseBackOut : public ActionEase {
public:
    static std::shared_ptr<EaseBackOut> create(ActionPtr inner);
    explicit EaseBackOut(ActionPtr inner) : ActionEase(std::move(inner), easing::backOut) {}
};

}  // namespace engine
