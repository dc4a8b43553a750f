// SPDX-License-Identifier: MIT
// Points, sizes, rectangles and colours in design units.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// Plain value types for layout and colour. A rectangle is a point plus a size, and its edges and
// centre are worked out from these on each call, so changing the origin moves them together.
// Operators return new values, and equality compares members exactly, without a tolerance for
// rounding.
struct Vec2 {
    float x = 0;
    float y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Size {
    float width = 0;
    float height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width / 2; }
    constexpr float midY() const { return origin.y + size.height / 2; }
    /// Edges included, as hit tests expect.
    constexpr bool containsPoint(Vec2 p) const {
        // Rect(10, 0, 20, 5) holds x from 10 to 30 with both ends in, so two rectangles sharing an
        // edge both hold a point on it. A negative width or height holds no point.
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    constexpr bool operator==(const Rect&) const = default;
};

/// An 8-bit colour without alpha (node colour); opacity is separate.
struct Color3B {
    // White by default, the tint for which Image::getTintedSurface needs no copy.
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    // Straight, not premultiplied; Image::createFilled multiplies by alpha. The default is fully
    // transparent.
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color4B&) const = default;
};

}  // namespace engine
