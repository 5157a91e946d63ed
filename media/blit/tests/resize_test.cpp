// Resizing: the dispatch, the exact 32-to-25 area resampler, box, nearest, bilinear and bicubic.
#include "media/blit/resize.hpp"
#include "media/blit/tests/test_surfaces.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace blit_test;

namespace {

// Opaque columns alternating black (even) and white (odd): nearest neighbour keeps them pure, an area
// average does not.
Surface stripes(int w, int h)
{
    Surface s = make(Fmt::ARGB, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) set(s.get(), x, y, x % 2 ? 255 : 0, x % 2 ? 255 : 0, x % 2 ? 255 : 0, 255);
    return s;
}

// Looks at red alone, which is enough for stripes(), where the three colours of a pixel are equal.
// A single mixed value is proof of averaging.
bool only_black_and_white(SDL_Surface* s)
{
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (unsigned const r = channel(s, x, y, 0); r != 0 && r != 255) return false;
    return true;
}

// The weight of source pixel s in output pixel i: the overlap of [25s, 25s + 25) and [32i, 32i + 32).
unsigned overlap(int s, int i)
{
    // For output pixel 1, which spans [32, 64), source pixel 1 counts 50 - 32 = 18 and source
    // pixel 2 counts 64 - 50 = 14. The weights of one output pixel add up to 32, and the max with
    // 0 covers pixels that do not meet.
    return unsigned(std::max(0, std::min(25 * s + 25, 32 * i + 32) - std::max(25 * s, 32 * i)));
}

}  // namespace

TEST(Resize, DispatchByFactorsAndType)
{
    struct Case {
        char const* what;
        int w, h;
        double fx, fy;
        int type;
        bool same;  // the source itself comes back
        int out_w, out_h;
        bool averaged;  // an area or interpolating method rather than nearest neighbour
    };
    // The sizes also tell the methods apart: 1025 x 0.78125 = 800.78 becomes 800 with bilinear,
    // which cuts the fraction off, and 801 with nearest neighbour, which rounds. At 1.002 the size
    // stays 20 x 20, yet a new surface is made, so only the pointer distinguishes it from the
    // identity case.
    Case const cases[] = {
        {"within a thousandth of 1", 20, 20, 1.0005, 0.9995, 0, true, 20, 20, false},
        {"1.002 resamples", 20, 20, 1.002, 1, 0, false, 20, 20, false},
        {"25/32 of 1024 x 768, any type", 1024, 768, 0.78125, 0.78125, 0, false, 800, 600, true},
        {"25/32 of 1024 x 768 with bicubic asked", 1024, 768, 0.78125, 0.78125, 5, false, 800, 600, true},
        {"25/32 of 1025 wide takes bilinear", 1025, 8, 0.78125, 0.78125, 3, false, 800, 6, true},
        {"25/32 of 1025 wide, nearest", 1025, 8, 0.78125, 0.78125, 0, false, 801, 6, false},
        {"axes 1.25 thousandths apart", 64, 64, 0.78125, 0.7825, 1, false, 50, 50, false},
        {"unknown type is nearest", 10, 10, 0.7, 0.7, 9, false, 7, 7, false},
        {"box", 10, 10, 0.5, 0.5, 2, false, 5, 5, true},
        {"bicubic", 10, 10, 0.55, 0.55, 6, false, 5, 5, true},
        {"bilinear", 10, 10, 0.55, 0.55, 4, false, 5, 5, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Surface src = stripes(c.w, c.h);
        // Held as a plain pointer because the result may be the source itself; a second Surface
        // owning it would free it twice. It is freed below only when it is a different surface.
        SDL_Surface* out = _xSDL_resize_by_fxy(src.get(), c.fx, c.fy, c.type);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out == src.get(), c.same);
        EXPECT_EQ(out->w, c.out_w);
        EXPECT_EQ(out->h, c.out_h);
        EXPECT_EQ(!only_black_and_white(out), c.averaged);
        if (out != src.get()) SDL_FreeSurface(out);
    }
    // The limit of 1024 is inclusive in both directions, and the factors need only be near 25/32:
    // 0.7815 is 0.00025 away. The next line goes over the limit by height alone.
    EXPECT_TRUE(_is_eligible_for_xSDL_resize_25x32(stripes(1024, 1024).get(), 0.7815, 0.781));
    EXPECT_FALSE(_is_eligible_for_xSDL_resize_25x32(stripes(4, 1025).get(), 0.78125, 0.78125));
    EXPECT_FALSE(_is_eligible_for_xSDL_resize_25x32(nullptr, 0.78125, 0.78125));
}

TEST(Resize, SizeAndIdentityHelpers)
{
    Surface src = stripes(8, 6);
    // For an unchanged size the source itself comes back, so a caller has to compare pointers
    // before freeing the result.
    EXPECT_EQ(_xSDL_resize_to(src.get(), 8, 6, 0), src.get());
    Surface to(_xSDL_resize_to(src.get(), 4, 9, 0));
    ASSERT_TRUE(to);
    EXPECT_EQ(to->w, 4);
    EXPECT_EQ(to->h, 9);
    Surface by(_xSDL_resize_by_f(src.get(), 0.5, 2));
    ASSERT_TRUE(by);
    EXPECT_EQ(by->w, 4);
    EXPECT_EQ(by->h, 3);

    // One type for each method: nearest, box, bilinear and bicubic.
    for (int type : {0, 2, 3, 5}) {
        EXPECT_EQ(_xSDL_resize_by_fxy(nullptr, 0.5, 0.5, type), nullptr);
        EXPECT_EQ(_xSDL_resize_by_fxy(src.get(), -0.5, 0.5, type), nullptr);
        // Comparisons with NaN are false, so a check written as "factor <= 0" would let it
        // through; it has to be turned away like a negative factor.
        EXPECT_EQ(_xSDL_resize_by_fxy(src.get(), 0.5, std::nan(""), type), nullptr);
    }
    EXPECT_EQ(_xSDL_resize_to(nullptr, 1, 1, 0), nullptr);
    EXPECT_EQ(_xSDL_resize_25x32(nullptr), nullptr);
    EXPECT_EQ(_xSDL_resize_25x32(stripes(1056, 4).get()), nullptr);  // beyond the weights' reach
    EXPECT_EQ(_xSDL_resize_bilinear(nullptr, 2, 2), nullptr);
    EXPECT_EQ(_xSDL_resize_bicubic(nullptr, 2, 2), nullptr);
}

TEST(Resize, ThirtyTwoToTwentyFiveIsTheExactBoxAverageRoundedDown)
{
    // 32-bit formats whose channels are whole bytes are averaged as stored, with alpha and without, and
    // others through the working format.
    Noise noise(5);
    // The sizes include ones that 32 does not divide: 100 x 70 gives 78 x 54, from 78.125 and
    // 54.69. Both 1024 wide and 1024 high are covered.
    for (Fmt f : {Fmt::ARGB, Fmt::XRGB, Fmt::RGBA, Fmt::RGB24})
        for (auto [w, h] : {std::pair{100, 70}, std::pair{1024, 40}, std::pair{9, 1024}}) {
            SCOPED_TRACE("format " + std::to_string(int(f)) + ", " + std::to_string(w) + " x " + std::to_string(h));
            Surface src = make(f, w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    set_raw(src.get(), x, y, noise.next() << 24 | noise.next() << 16 | noise.next() << 8 | noise.next());
            Surface out(_xSDL_resize_25x32(src.get()));
            ASSERT_TRUE(out);
            ASSERT_EQ(out->w, 25 * w / 32);
            ASSERT_EQ(out->h, 25 * h / 32);
            for (int j = 0; j < out->h; ++j)
                for (int i = 0; i < out->w; ++i) {
                    for (int c = 0; c < 4; ++c) {
                        unsigned sum = 0;
                        // First and last source row that touch output row j: for j = 3 they are 96
                        // / 25 = 3 and 127 / 25 = 5. As out->h is 25h / 32 rounded down, 32j + 32
                        // never exceeds 25h, so t stays below h; the columns follow the same
                        // reasoning.
                        for (int t = 32 * j / 25; t <= (32 * j + 31) / 25; ++t)
                            for (int s = 32 * i / 25; s <= (32 * i + 31) / 25; ++s)
                                sum += overlap(s, i) * overlap(t, j) * channel(src.get(), s, t, c);
                        // The weights across and down each add up to 32, so their products add up
                        // to 1024 and the shift by 10 is the division, rounded down. The sum is at
                        // most 255 x 1024 and fits easily.
                        ASSERT_EQ(channel(out.get(), i, j, c), sum >> 10) << i << "," << j << " channel " << c;
                    }
                    // The byte a format without alpha leaves free is written 0.
                    if (f == Fmt::XRGB) {
                        ASSERT_EQ(raw(out.get(), i, j) >> 24, 0u) << i << "," << j;
                    }
                }
        }
}

TEST(Resize, ThirtyTwoToTwentyFiveEdges)
{
    Surface plain = make(Fmt::ARGB, 32, 32);
    fill(plain.get(), 10, 200, 77, 128);
    Surface small(_xSDL_resize_25x32(plain.get()));
    ASSERT_TRUE(small);
    EXPECT_EQ(small->w, 25);
    // In an even picture each channel comes back exact, since 128 x 1024 >> 10 is 128 again;
    // weights adding up to less than 1024 would darken it.
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x) EXPECT_EQ(raw(small.get(), x, y), raw(plain.get(), 0, 0));

    Surface thin(_xSDL_resize_25x32(make(Fmt::ARGB, 1, 32).get()));
    ASSERT_TRUE(thin);
    // 25 x 1 / 32 is 0, and the result is a surface without columns rather than null, so a
    // non-null result does not promise any pixels.
    EXPECT_EQ(thin->w, 0);
    EXPECT_EQ(thin->h, 25);

    // Columns 0 and 1 black and white: output column 0 is (7 x 255 x 32) >> 10.
    Surface edge = make(Fmt::XRGB, 4, 4);
    fill(edge.get(), 0, 0, 0, 0);
    for (int y = 0; y < 4; ++y) set(edge.get(), 1, y, 255, 255, 255, 0);
    Surface half(_xSDL_resize_25x32(edge.get()));
    ASSERT_TRUE(half);
    // 57120 >> 10 = 55, or 0x37, in each colour. The 7 is the part of source column 1 inside [0,
    // 32), and the 32 is the full weight down the rows.
    EXPECT_EQ(raw(half.get(), 0, 0), 0x00373737u);

    // A palettized source gives a 32-bit surface with red in the low byte.
    Surface index8 = make(Fmt::INDEX8, 32, 32);
    SDL_Color colour{40, 50, 60, 0};
    SDL_SetColors(index8.get(), &colour, 0, 1);
    SDL_FillRect(index8.get(), nullptr, 0);
    Surface from_palette(_xSDL_resize_25x32(index8.get()));
    ASSERT_TRUE(from_palette);
    EXPECT_EQ(from_palette->format->BitsPerPixel, 32);
    EXPECT_EQ(from_palette->format->Rmask, 0x000000FFu);
    // Read from the high byte down: alpha 255, because the surface has no colour key, then 60, 50
    // and 40 as 0x3C, 0x32 and 0x28. Pixel (24, 24) is the last of the 25 x 25.
    EXPECT_EQ(raw(from_palette.get(), 24, 24), 0xFF3C3228u);
}

TEST(Resize, BoxAveragesTheCoveredPixels)
{
    Surface src = make(Fmt::ARGB, 4, 2);
    for (int x = 0; x < 4; ++x) {
        set(src.get(), x, 0, x % 2 ? 255 : 0, 10, 20 * x, 255);
        set(src.get(), x, 1, x % 2 ? 0 : 255, 30, 20 * x, 255);
    }
    Surface out(_xSDL_resize_by_fxy(src.get(), 0.5, 0.5, 2));
    ASSERT_TRUE(out);
    ASSERT_EQ(out->w, 2);
    ASSERT_EQ(out->h, 1);
    // 510 / 4 = 127.5, with the fraction dropped.
    EXPECT_EQ(channel(out.get(), 0, 0, 0), 127u);  // 0, 255, 255, 0
    // Green differs only between the rows, 10 and 30, so 20 shows that both rows were counted.
    EXPECT_EQ(channel(out.get(), 0, 0, 1), 20u);
    EXPECT_EQ(channel(out.get(), 1, 0, 2), 50u);  // 40, 60, 40, 60
    EXPECT_EQ(channel(out.get(), 1, 0, 3), 255u);
}

TEST(Resize, NearestNeighbourRepeatsPixels)
{
    Surface src = make(Fmt::RGB565, 3, 2);
    // Each of the six pixels gets a value of its own, so a raw comparison tells exactly which
    // source pixel was repeated and that its 16 bits came through unchanged.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) set_raw(src.get(), x, y, std::uint32_t(0x1000 * y + 0x21 * x + 1));
    Surface out(_xSDL_resize_by_fxy(src.get(), 2, 1.5, 1));
    ASSERT_TRUE(out);
    ASSERT_EQ(out->w, 6);
    ASSERT_EQ(out->h, 3);
    // At factor 1.5 the output rows 0, 1 and 2 take source rows 0, 0 and 1.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(raw(out.get(), x, y), raw(src.get(), x / 2, y * 2 / 3)) << x << "," << y;
}

TEST(Resize, InterpolationAtFactorTwo)
{
    Noise noise(9);
    Surface src = make(Fmt::ARGB, 5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) set(src.get(), x, y, noise.next(), noise.next(), noise.next(), noise.next());

    Surface bilinear(_xSDL_resize_bilinear(src.get(), 2, 2));
    ASSERT_TRUE(bilinear);
    ASSERT_EQ(bilinear->w, 10);
    ASSERT_EQ(bilinear->h, 8);
    // At factor 2 the even output positions fall exactly on source pixels, where the interpolation
    // has to give them back unchanged.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(raw(bilinear.get(), 2 * x, 2 * y), raw(src.get(), x, y));
    // Half way across: the rounded mean of the two neighbours.
    unsigned const left = channel(src.get(), 1, 1, 0), right = channel(src.get(), 2, 1, 0);
    // Output x 3 is source x 1.5. Neighbours of 10 and 13 would give 5 + 6.5 + 0.5 = 12.
    EXPECT_EQ(channel(bilinear.get(), 3, 2, 0), unsigned(int(left * 0.5f + right * 0.5f + 0.5f)));

    // Bicubic at t = 0 smooths across with weights 1, 16, 1 and then down.
    Surface bicubic(_xSDL_resize_bicubic(src.get(), 2, 2));
    ASSERT_TRUE(bicubic);
    for (int c = 0; c < 4; ++c) {
        int rows[3];
        for (int r = 0; r < 3; ++r)
            rows[r] = int(channel(src.get(), 1, r, c) + 16 * channel(src.get(), 2, r, c) + channel(src.get(), 3, r, c)) / 18;
        EXPECT_EQ(channel(bicubic.get(), 4, 2, c), unsigned((rows[0] + 16 * rows[1] + rows[2]) / 18)) << c;
    }

    Surface plain = make(Fmt::ARGB, 3, 3);
    fill(plain.get(), 1, 128, 255, 200);
    // An even picture has to survive whatever the weights, including at the edges, where
    // neighbours are missing. The sizes are cut off: 3 x 1.7 = 5.1 gives 5 and 3 x 2.3 = 6.9 gives
    // 6.
    for (auto resize : {_xSDL_resize_bicubic, _xSDL_resize_bilinear}) {
        Surface out(resize(plain.get(), 1.7, 2.3));
        ASSERT_TRUE(out);
        EXPECT_EQ(out->w, 5);
        EXPECT_EQ(out->h, 6);
        for (int y = 0; y < out->h; ++y)
            for (int x = 0; x < out->w; ++x) EXPECT_EQ(raw(out.get(), x, y), raw(plain.get(), 0, 0));
    }
}

TEST(Resize, BicubicCurve)
{
    struct Case {
        int p0, p1, p2, p3;
        float t;
        int expected;
    };
    // At t = 0 the outer neighbours still count: (255 + 255) / 18 = 28 although p1 is 0. The case
    // of -8 shows that the curve can leave the range of a byte, so its result has to be limited
    // before it is stored as one.
    Case const cases[] = {
        {18, 18, 18, 18, 0.3f, 18}, {0, 18, 0, 0, 0, 16}, {0, 18, 0, 0, 0.5f, 9},
        {0, 0, 0, 255, 0.5f, -8},   {255, 0, 255, 0, 0, 28},
    };
    for (Case const& c : cases) EXPECT_EQ(_xSDL_bicubic_interpolate(c.p0, c.p1, c.p2, c.p3, c.t), c.expected);
}
