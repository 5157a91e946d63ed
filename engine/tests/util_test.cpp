// String helpers, table trigonometry, the fast arc tangent and the clock-time text.
#include "engine/ms_to_hms.hpp"
#include "engine/trig.hpp"
#include "engine/util.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <sstream>

namespace {

// Checks the string helpers, the degree tables, the fast arc tangent and the clock-time text
// against literal results and against the standard library's sine and cosine. Exact comparison is
// used where one definite value is required, and a tolerance where a float is only close to the
// double it is compared with. The tests share no state, so they can run in any order.
TEST(Util, PrefixSuffixAndCaselessComparison)
{
    using namespace Kt::util;
    EXPECT_TRUE(starts_with("player1.dat", "player"));
    EXPECT_TRUE(starts_with("abc", ""));
    EXPECT_FALSE(starts_with("ab", "abc"));
    EXPECT_FALSE(starts_with("abc", "b"));
    EXPECT_TRUE(ends_with("player1.dat", ".dat"));
    EXPECT_TRUE(ends_with("", ""));
    EXPECT_FALSE(ends_with("at", ".dat"));
    EXPECT_FALSE(ends_with("abc", "ab"));

    EXPECT_TRUE(eq_nocase('a', 'A'));
    EXPECT_FALSE(eq_nocase('a', 'b'));
    EXPECT_TRUE(eq_nocase(1000, 1000));
    // 1097 and 1065 differ by 32 just as 'a' and 'A' do, but both lie above UCHAR_MAX, so they are
    // compared as plain numbers without case folding.
    EXPECT_FALSE(eq_nocase(1000 + 'a', 1000 + 'A'));
    EXPECT_TRUE(eq_nocase(std::string("Easy"), std::string("eASY")));
    EXPECT_FALSE(eq_nocase(std::string("Easy"), std::string("Eas")));
    // Where char is signed, the byte E9 is negative; it must reach the comparison as an unsigned
    // value. Only the middle letter differs in case.
    EXPECT_TRUE(eq_nocase(std::string("\xE9t\xE9"), std::string("\xE9T\xE9")));

    // The explicit length 4 keeps the zero inside the string. The copy then holds five bytes, the
    // last being the terminator, so the check needs a length too.
    char* copy = dupc_str(std::string("ab\0c", 4));
    EXPECT_EQ(std::string(copy, 5), std::string("ab\0c\0", 5));
    delete[] copy;

    EXPECT_EQ(mkvec("a"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(mkvec("a", "b", "c", "d"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(mkvec("a", "b", "c").size(), 3u);
    EXPECT_EQ(mkvec("a", "b").back(), "b");
}

TEST(Trig, DegreesReduceIntoOneTurn)
{
    EXPECT_EQ(Kt::sin_deg(90), 1.0f);
    EXPECT_EQ(Kt::sin_deg(-90), -1.0f);
    EXPECT_EQ(Kt::sin_deg(450), Kt::sin_deg(90));
    EXPECT_EQ(Kt::cos_deg(-360), 1.0f);
    EXPECT_EQ(Kt::cos_deg(0), 1.0f);
    EXPECT_GT(Kt::sin_deg(180), 0.0f);
    EXPECT_LT(Kt::sin_deg(180), 1e-6f);
    // INT_MIN % 360 is -128, and adding 360 gives entry 232. INT_MAX leaves 127.
    EXPECT_EQ(Kt::sin_deg(INT_MIN), Kt::sin_deg(((INT_MIN % 360) + 360) % 360));
    EXPECT_EQ(Kt::sin_deg(INT_MAX), Kt::sin_deg(INT_MAX % 360));
    // 37 has no common factor with 360, so the 39 angles from -720 to 686 all fall on different
    // table entries.
    for (int d = -720; d <= 720; d += 37) {
        EXPECT_NEAR(Kt::sin_deg(d), std::sin(d * M_PI / 180), 1e-6) << d;
        EXPECT_NEAR(Kt::cos_deg(d), std::cos(d * M_PI / 180), 1e-6) << d;
    }
}

TEST(Trig, FastArcTangent)
{
    struct Case {
        float y, x, angle;
    };
    // The point (0, -1) must give +pi, because a y of zero does not count as negative.
    for (Case c : {Case{0, 1, 0}, {1, 0, float(M_PI / 2)}, {0, -1, float(M_PI)}, {-1, 0, float(-M_PI / 2)},
                   {1, 1, float(M_PI / 4)}, {-1, -1, float(-3 * M_PI / 4)}})
        EXPECT_NEAR(Kt::atan2_rad(c.y, c.x), c.angle, 1e-5) << c.y << ", " << c.x;
    // An approximation: within a few hundredths of a radian everywhere.
    for (int deg = -179; deg < 180; deg += 7) {
        double a = deg * M_PI / 180;
        // The radius 3 shows that the angle depends on the ratio of y to x and not on the point's
        // distance.
        EXPECT_NEAR(Kt::atan2_rad(float(3 * std::sin(a)), float(3 * std::cos(a))), a, 0.075) << deg;
    }
}

TEST(ClockTime, HoursMinutesSeconds)
{
    struct Case {
        std::uint32_t ms;
        char const* text;
    };
    // Milliseconds are cut off, not rounded: 3723999 is 1 h 2 min 3.999 s. Hours may outgrow two
    // digits, up to 1193 for the largest 32-bit value.
    for (Case c : {Case{3723999, "01:02:03"}, {0, "00:00:00"}, {59999, "00:00:59"}, {360000000, "100:00:00"},
                   {4294967295u, "1193:02:47"}})
        EXPECT_EQ(std::string(Kt::util::MS_TO_HMS(c.ms)), c.text) << c.ms;

    std::ostringstream out;
    // Flags unlike the defaults are set first, so that 255 printed as ff proves that hex came back
    // after the clock text.
    out << std::hex << std::left;
    out << Kt::util::MS_TO_HMS(61000) << ' ' << 255 << ' ';
    out.width(3);
    out << 1;
    EXPECT_EQ(out.str(), "00:01:01 ff 100");  // the caller's flags are back; the fill stays '0'
}

}  // namespace
