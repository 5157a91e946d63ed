// Factories of random points: in a rectangle, in an ellipse, on a segment.
#pragma once

#include "engine/rect.hpp"
#include "engine/vec2.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Kt::util {

template <typename T>
class Factory {
public:
    virtual ~Factory() = default;
    virtual T operator()() = 0;
};

// rand() scaled by 2^-31; the constant is a hair above 2^-31, so a draw can come out just over 1.
inline double unit_draw() { return std::rand() * 4.656613e-10; }

// An offset into [0, extent): the scaled draw truncated, kept off the far edge that a draw just
// over 1 would reach.
inline int offset_within(int extent, double u)
{
    double off = std::trunc(extent * u);
    return static_cast<int>(std::min(off, double(extent > 0 ? extent - 1 : extent)));
}

}  // namespace Kt::util

namespace Kt {

template <typename T>
class Vec2Factory : public util::Factory<Vec2<T>> {};

template <typename T>
class RandomVec2InRect : public Vec2Factory<T> {
public:
    explicit RandomVec2InRect(Rect<T> const& r) : rect(r) {}
    Vec2<T> operator()() override
    {
        // The y offset is drawn first.
        T dy = util::offset_within(rect.h, util::unit_draw());
        T dx = util::offset_within(rect.w, util::unit_draw());
        return Vec2<T>(rect.x + dx, rect.y + dy);
    }

    Rect<T> rect;
};

// Around the origin, with radii rx and ry.
template <typename T>
class RandomVec2InEllipse : public Vec2Factory<T> {
public:
    RandomVec2InEllipse(T rx_, T ry_) : rx(rx_), ry(ry_) {}
    Vec2<T> operator()() override
    {
        double const two_pi = 2.0 * M_PI;
        double angle = std::min(2.0 * util::unit_draw() - 1.0, 1.0) * two_pi;
        double s1 = std::min(util::unit_draw(), 1.0);
        double s2 = std::min(util::unit_draw(), 1.0);
        return Vec2<T>(static_cast<T>(std::trunc(s1 * rx * std::cos(angle))),
                       static_cast<T>(std::trunc(s2 * ry * std::sin(angle))));
    }

    T rx;
    T ry;
};

template <typename T>
class RandomVec2OnSegment : public Vec2Factory<T> {
public:
    RandomVec2OnSegment(Vec2<T> const& a_, Vec2<T> const& b_) : a(a_), b(b_) {}
    Vec2<T> operator()() override
    {
        float t = std::min(static_cast<float>(util::unit_draw()), 1.0f);
        return Vec2<T>(static_cast<T>(std::trunc(a.x + (b.x - a.x) * t)),
                       static_cast<T>(std::trunc(a.y + (b.y - a.y) * t)));
    }

    Vec2<T> a;
    Vec2<T> b;
};

}  // namespace Kt
