// Integer rectangle: top-left corner and size, covering x up to but not including x + w.
#pragma once

#include "engine/vec2.hpp"

namespace Kt {

template <typename T>
struct Rect {
    T x = 0;
    T y = 0;
    T w = 0;
    T h = 0;

    constexpr Rect() = default;
    constexpr Rect(T x_, T y_, T w_, T h_) : x(x_), y(y_), w(w_), h(h_) {}

    constexpr bool operator==(Rect const& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
    constexpr bool operator!=(Rect const& o) const { return !(*this == o); }

    constexpr bool contains(Vec2<T> const& p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    constexpr bool overlaps(Rect const& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

}  // namespace Kt
