// Named colour values, tween clamping and flooring, distance, decimal text.
#include "engine/color.hpp"
#include "engine/to_string.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

// Checks colour arithmetic and integer text against exact results. The packed value holds red in
// the top byte and alpha in the lowest, so 0x6495EDFF is red 0x64, green 0x95, blue 0xED and full
// alpha.
TEST(Color, NamedValues)
{
    EXPECT_EQ(Kt::Color::black.rgba(), 0x000000FFu);
    EXPECT_EQ(Kt::Color::white.rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(Kt::Color::cornflowerblue.rgba(), 0x6495EDFFu);
    EXPECT_EQ(Kt::Color::aqua, Kt::Color::cyan);
    EXPECT_EQ(Kt::Color::aqua.rgba(), 0x00FFFFFFu);
    EXPECT_EQ(Kt::Color::fuchsia, Kt::Color::magenta);
    EXPECT_EQ(Kt::Color::gray.rgba(), 0x808080FFu);
    EXPECT_EQ(Kt::Color::grey, Kt::Color::gray);
    EXPECT_EQ(Kt::Color::green.rgba(), 0x008000FFu);
    EXPECT_EQ(Kt::Color::yellowgreen.rgba(), 0x9ACD32FFu);
}

TEST(Color, TweenFloorsAndClamps)
{
    Kt::Color mid = Kt::tween(Kt::Color::black, Kt::Color::white, 0.5f);
    // Half of 255 is 127.5, floored to 127 or 0x7F; alpha stays 0xFF because both ends have it.
    EXPECT_EQ(mid.rgba(), 0x7F7F7FFFu);
    EXPECT_EQ(Kt::tween(Kt::Color::black, Kt::Color::white, -1.0f), Kt::Color::black);
    EXPECT_EQ(Kt::tween(Kt::Color::black, Kt::Color::white, 2.0f), Kt::Color::white);
    // Channels that fall keep flooring towards the lower value.
    EXPECT_EQ(Kt::tween(Kt::Color::white, Kt::Color::black, 0.5f).rgba(), 0x7F7F7FFFu);
}

TEST(Color, DistanceIgnoresAlpha)
{
    // Three channels differ by 255 each, so the distance is the root of 3 * 255 * 255, about
    // 441.67; the tolerance allows for float rounding.
    EXPECT_NEAR(Kt::distance(Kt::Color::black, Kt::Color::white), 255.0f * std::sqrt(3.0f), 1e-3f);
    EXPECT_EQ(Kt::distance(Kt::Color(0x10203000u), Kt::Color(0x102030FFu)), 0.0f);
}

TEST(ToString, Decimal)
{
    EXPECT_EQ(Kt::util::to_string<int>(-42), "-42");
    EXPECT_EQ(Kt::util::to_string<int>(0), "0");
    // The expected text holds where int has 32 bits.
    EXPECT_EQ(Kt::util::to_string<int>(INT_MAX), "2147483647");
}

}  // namespace
