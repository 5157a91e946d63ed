// Integer point or size in world units (y grows downwards).
#pragma once

namespace Kt {

template <typename T>
struct Vec2 {
    T x = 0;
    T y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(T x_, T y_) : x(x_), y(y_) {}

    constexpr bool operator==(Vec2 const& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 const& o) const { return !(*this == o); }
    constexpr Vec2 operator+(Vec2 const& o) const { return Vec2(x + o.x, y + o.y); }
    constexpr Vec2 operator-(Vec2 const& o) const { return Vec2(x - o.x, y - o.y); }
};

}  // namespace Kt
