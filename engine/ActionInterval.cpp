// SPDX-License-Identifier: MIT
#include "engine/ActionInterval.h"

#include <cmath>
#include <stdexcept>

#include "engine/Error.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"

namespace engine {

namespace {

// Exact at both ends (std::lerp guarantees the end value at t == 1).
float mix(float a, float b, float t) {
    return std::lerp(a, b, t);
}

uint8_t mixByte(uint8_t a, uint8_t b, float t) {
    long v = std::lround(std::lerp(static_cast<float>(a), static_cast<float>(b), t));
    // An overshooting easing takes t outside 0 to 1. From 0 to 255 at t = 1.2 the mix is 306,
    // which would wrap round to 50 without this clamp.
    return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

}  // namespace

std::shared_ptr<MoveTo> MoveTo::create(float duration, Vec2 position) {
    return std::make_shared<MoveTo>(duration, position);
}
// The start is read when the action begins, not when it is created, so a move later in a sequence
// sets off from where the earlier ones left the node.
void MoveTo::onStart() {
    m_start = m_target->getPosition();
}
void MoveTo::update(float t) {
    m_target->setPosition({mix(m_start.x, m_end.x, t), mix(m_start.y, m_end.y, t)});
}

std::shared_ptr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    return std::make_shared<MoveBy>(duration, delta);
}
void MoveBy::onStart() {
    // The base call has to come first, as the end is counted from the m_start it reads. Each start
    // works out a new end, so repeating a move by 5 from x = 10 ends at 15, then at 20.
    MoveTo::onStart();
    m_end = m_start + m_delta;
}

std::shared_ptr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return std::make_shared<ScaleTo>(duration, scale, scale);
}
std::shared_ptr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
    return std::make_shared<ScaleTo>(duration, sx, sy);
}
void ScaleTo::onStart() {
    m_startX = m_target->getScaleX();
    m_startY = m_target->getScaleY();
}
void ScaleTo::update(float t) {
    m_target->setScaleX(mix(m_startX, m_endX, t));
    m_target->setScaleY(mix(m_startY, m_endY, t));
}

std::shared_ptr<RotateTo> RotateTo::create(float duration, float degrees) {
    return std::make_shared<RotateTo>(duration, degrees);
}
void RotateTo::onStart() {
    m_start = m_target->getRotation();
    // Brings the turn into -180 to 180 degrees. From 350 to 10 the difference is -340, which
    // becomes 20, so the node turns on to 370 rather than back to 10; the final angle may thus
    // differ from m_end by whole turns.
    float delta = std::fmod(m_end - m_start, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    m_delta = delta;
}
void RotateTo::update(float t) {
    m_target->setRotation(mix(m_start, m_start + m_delta, t));
}

std::shared_ptr<RotateBy> RotateBy::create(float duration, float degrees) {
    return std::make_shared<RotateBy>(duration, degrees);
}
void RotateBy::onStart() {
    m_start = m_target->getRotation();
}
// The angle is not reduced here, so 720 degrees makes two full turns.
void RotateBy::update(float t) {
    m_target->setRotation(m_start + m_delta * t);
}

std::shared_ptr<JumpBy> JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return std::make_shared<JumpBy>(duration, delta, height, jumps);
}
void JumpBy::onStart() {
    m_start = m_target->getPosition();
}
void JumpBy::update(float t) {
    // Lands exactly on the end point, and holds the node there when an easing takes t past 1.
    if (t >= 1.0f) {
        m_target->setPosition(m_start + m_delta);
        return;
    }
    float frac = std::fmod(t * m_jumps, 1.0f);
    // A parabola that is 0 at both ends of a jump and m_height in its middle. With two jumps of
    // height 40, t = 0.25 gives frac 0.5 and a hop of 40, and t = 0.5 gives frac 0 and no hop.
    float hop = m_height * 4 * frac * (1 - frac);
    m_target->setPosition({m_start.x + m_delta.x * t, m_start.y + m_delta.y * t + hop});
}

std::shared_ptr<JumpTo> JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    return std::make_shared<JumpTo>(duration, position, height, jumps);
}
void JumpTo::onStart() {
    JumpBy::onStart();
    // The constructor passes an empty offset to JumpBy; the real one is known only now that the
    // base call has read the start position.
    m_delta = m_end - m_start;
}

std::shared_ptr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    return std::make_shared<FadeTo>(duration, opacity);
}
void FadeTo::onStart() {
    m_start = m_target->getOpacity();
}
void FadeTo::update(float t) {
    m_target->setOpacity(mixByte(m_start, m_end, t));
}

// Like any FadeTo it starts from the node's current opacity, not from 0, so a node already at 255
// shows no change.
std::shared_ptr<FadeIn> FadeIn::create(float duration) {
    return std::make_shared<FadeIn>(duration);
}
std::shared_ptr<FadeOut> FadeOut::create(float duration) {
    return std::make_shared<FadeOut>(duration);
}

std::shared_ptr<TintTo> TintTo::create(float duration, Color3B color) {
    return std::make_shared<TintTo>(duration, color);
}
void TintTo::onStart() {
    m_start = m_target->getColor();
}
void TintTo::update(float t) {
    // Each channel is mixed, rounded and clamped by itself, so an overshoot in one does not spill
    // into another.
    m_target->setColor(
        {mixByte(m_start.r, m_end.r, t), mixByte(m_start.g, m_end.g, t), mixByte(m_start.b, m_end.b, t)});
}

std::shared_ptr<ProgressTo> ProgressTo::create(float duration, float percentage) {
    return std::make_shared<ProgressTo>(duration, percentage);
}
void ProgressTo::onStart() {
    auto* bar = dynamic_cast<ProgressTimer*>(m_target);
    // A node of another type is refused at the start, since update would skip it without a word.
    if (!bar) throw engine::LogicError("ProgressTo runs only on a ProgressTimer");
    m_start = bar->getPercentage();
}
void ProgressTo::update(float t) {
    if (auto* bar = dynamic_cast<ProgressTimer*>(m_target)) bar->setPercentage(mix(m_start, m_end, t));
}

std::shared_ptr<ProgressFromTo> ProgressFromTo::create(float duration, float from, float to) {
    return std::make_shared<ProgressFromTo>(duration, from, to);
}
void ProgressFromTo::onStart() {
    // Still called for its type check; the percentage it reads is then replaced by m_from.
    ProgressTo::onStart();
    m_start = m_from;
}

// The inherited update does nothing, so only the duration counts, holding back what follows in a
// sequence.
std::shared_ptr<DelayTime> DelayTime::create(float duration) {
    return std::make_shared<DelayTime>(duration);
}

}  // namespace engine
