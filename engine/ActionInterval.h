// SPDX-License-Identifier: MIT
// Actions that change one property of their node over a duration.
#pragma once

#include <cstdint>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

/// Moves the node's position to a point.
class MoveTo : public Action {
public:
    static std::shared_ptr<MoveTo> create(float duration, Vec2 position);
    explicit MoveTo(float duration, Vec2 position) : Action(duration), m_end(position) {}

protected:
    void onStart() override;
    void update(float t) override;
    Vec2 m_start, m_end;
};

/// Moves the node's position by an offset.
class MoveBy : public MoveTo {
public:
    static std::shared_ptr<MoveBy> create(float duration, Vec2 delta);
    explicit MoveBy(float duration, Vec2 delta) : MoveTo(duration, {}), m_delta(delta) {}

protected:
    void onStart() override;
    Vec2 m_delta;
};

/// Scales the node to a uniform or an x/y scale.
class ScaleTo : public Action {
public:
    static std::shared_ptr<ScaleTo> create(float duration, float scale);
    static std::shared_ptr<ScaleTo> create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float sx, float sy) : Action(duration), m_endX(sx), m_endY(sy) {}

protected:
    void onStart() override;
    void update(float t) override;
    float m_startX = 1, m_startY = 1, m_endX, m_endY;
};

/// Turns the node to an angle (degrees, clockwise) along the shorter way.
class RotateTo : public Action {
public:
    static std::shared_ptr<RotateTo> create(float duration, float degrees);
    RotateTo(float duration, float degrees) : Action(duration), m_end(degrees) {}

protected:
    void onStart() override;
    void update(float t) override;
    float m_start = 0, m_delta = 0, m_end;
};

/// Turns the node by an angle (degrees, clockwise).
class RotateBy : public Action {
public:
    static std::shared_ptr<RotateBy> create(float duration, float degrees);
    RotateBy(float duration, float degrees) : Action(duration), m_delta(degrees) {}

protected:
    void onStart() override;
    void update(float t) override;
    float m_start = 0, m_delta;
};

/// Hops the node by an offset in `jumps` parabolic jumps of `height`.
class JumpBy : public Action {
public:
    static std::shared_ptr<JumpBy> create(float duration, Vec2 delta, float height, int jumps);
    JumpBy(float duration, Vec2 delta, float height, int jumps)
        : Action(duration), m_delta(delta), m_height(height), m_jumps(jumps < 1 ? 1 : jumps) {}

protected:
    void onStart() override;
    void update(float t) override;
    Vec2 m_start, m_delta;
    float m_height;
    int m_jumps;
};

/// Hops the node to a point in `jumps` parabolic jumps of `height`.
class JumpTo : public JumpBy {
public:
    static std::shared_ptr<JumpTo> create(float duration, Vec2 position, float height, int jumps);
    JumpTo(float duration, Vec2 position, float height, int jumps)
        : JumpBy(duration, {}, height, jumps), m_end(position) {}

protected:
    void onStart() override;
    Vec2 m_end;
};

/// Changes the node's opacity to a value (0-255).
class FadeTo : public Action {
public:
    static std::shared_ptr<FadeTo> create(float duration, uint8_t opacity);
    FadeTo(float duration, uint8_t opacity) : Action(duration), m_end(opacity) {}

protected:
    void onStart() override;
    void update(float t) override;
    uint8_t m_start = 255, m_end;
};

/// Fades the node to opacity 255.
class FadeIn : public FadeTo {
public:
    static std::shared_ptr<FadeIn> create(float duration);
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

/// Fades the node to opacity 0.
class FadeOut : public FadeTo {
public:
    static std::shared_ptr<FadeOut> create(float duration);
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

/// Tints the node's colour to a value.
class TintTo : public Action {
public:
    static std::shared_ptr<TintTo> create(float duration, Color3B color);
    TintTo(float duration, Color3B color) : Action(duration), m_end(color) {}

protected:
    void onStart() override;
    void update(float t) override;
    Color3B m_start, m_end;
};

/// Fills a ProgressTimer to a percentage (0-100) from where it is.
class ProgressTo : public Action {
public:
    static std::shared_ptr<ProgressTo> create(float duration, float percentage);
    ProgressTo(float duration, float percentage) : Action(duration), m_end(percentage) {}

protected:
    void onStart() override;
    void update(float t) override;
    float m_start = 0, m_end;
};

/// Fills a ProgressTimer from one percentage to another.
class ProgressFromTo : public ProgressTo {
public:
    static std::shared_ptr<ProgressFromTo> create(float duration, float from, float to);
    ProgressFromTo(float duration, float from, float to) : ProgressTo(duration, to), m_from(from) {}

protected:
    void onStart() override;
    float m_from;
};

/// Does nothing for a while (in sequences).
class DelayTime : public Action {
public:
    static std::shared_ptr<DelayTime> create(float duration);
    explicit DelayTime(float duration) : Action(duration) {}
};

}  // namespace engine
