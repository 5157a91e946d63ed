// The random-point factories stay inside their shapes.
#include "engine/point_factory.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

TEST(PointFactory, OffsetsStayOffTheFarEdge)
{
    // The product is slightly above 1, so a plain 10 * f would give offset 10, one past the last.
    // The result is held at 9, while 0.55 gives 5.5 and is cut to 5. A size of 0 gives 0, not -1.
    double const just_over_one = 2147483647.0 * 4.656613e-10;
    ASSERT_GT(just_over_one, 1.0);
    EXPECT_EQ(Kt::util::offset_within(10, just_over_one), 9);
    EXPECT_EQ(Kt::util::offset_within(10, 0.0), 0);
    EXPECT_EQ(Kt::util::offset_within(10, 0.55), 5);
    EXPECT_EQ(Kt::util::offset_within(0, 0.7), 0);
}

TEST(PointFactory, PointsLieInTheirShapes)
{
    // A fixed seed makes a failure repeatable with the same C library.
    std::srand(12345);
    // Covers x from -5 to 1 and y from 10 to 12; the far edges -5 + 7 and 10 + 3 are outside.
    Kt::Rect<int> const rect(-5, 10, 7, 3);
    Kt::Vec2<int> const a(-10, 4), b(30, -16);
    std::unique_ptr<Kt::Vec2Factory<int>> in_rect = std::make_unique<Kt::RandomVec2InRect<int>>(rect);
    Kt::RandomVec2InEllipse<int> in_ellipse(50, 20);
    Kt::RandomVec2OnSegment<int> on_segment(a, b);
    bool left = false, right = false, top = false, bottom = false;
    for (int i = 0; i < 2000; ++i) {
        Kt::Vec2<int> p = (*in_rect)();
        ASSERT_TRUE(rect.contains(p)) << p.x << ", " << p.y;
        left |= p.x == rect.x;
        right |= p.x == rect.x + rect.w - 1;
        top |= p.y == rect.y;
        bottom |= p.y == rect.y + rect.h - 1;

        Kt::Vec2<int> e = in_ellipse();
        // The arguments 50 and 20 are half axes around the origin, hence the squares 2500 and 400.
        ASSERT_LE(double(e.x) * e.x / 2500 + double(e.y) * e.y / 400, 1.0) << e.x << ", " << e.y;

        Kt::Vec2<int> s = on_segment();
        // The segment falls from y = 4 to y = -16, so the y limits are reversed. Its slope is -20
        // / 40 = -0.5, the factor used below.
        ASSERT_TRUE(s.x >= a.x && s.x <= b.x && s.y <= a.y && s.y >= b.y) << s.x << ", " << s.y;
        // On the line from a to b, give or take the truncation of each coordinate.
        EXPECT_NEAR((s.x - a.x) * -0.5 + a.y, s.y, 1.5);
    }
    // With 2000 draws over 7 by 3 points, missing an edge by chance is practically impossible.
    EXPECT_TRUE(left && right && top && bottom);  // the whole rectangle is reached
}

}  // namespace
