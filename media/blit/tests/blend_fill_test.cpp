// Blend fills: the per-pixel rules on both row paths, neutral colours, clipping and the move fills.
#include "media/blit/blend_blit.hpp"
#include "media/blit/tests/test_surfaces.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

using namespace blit_test;

namespace {

using Fill = int (*)(SDL_Surface*, SDL_Rect const*, unsigned int);

}  // namespace

TEST(BlendFill, PerPixelRulesOnBothRowPaths)
{
    struct Case {
        char const* what;
        Fill fill;
        unsigned colour;
        Rgb dst, expected;
        int result;
    };
    // Alpha fills cut each product by a shift of 8. Green 0x80 at alpha 64 over 100 gives 128 * 64
    // >> 8 = 32 plus 100 * (255 - 64) >> 8 = 74, together 106. Alpha 255 must set the colour
    // exactly, and multiplying by white must change nothing, though 1 * 255 >> 8 would be 0. Dodge
    // uses alpha only to tell zero from the rest: at alpha 1 it still takes 100 to 201.
    Case const cases[] = {
        {"alpha 255 sets the colour", _xSDL_fillrect_alpha, 0x123456FF, {200, 200, 200}, {0x12, 0x34, 0x56}, 0},
        {"white at 128 over black", _xSDL_fillrect_alpha, 0xFFFFFF80, {0, 0, 0}, {127, 127, 127}, 0},
        {"black at 128 over 200", _xSDL_fillrect_alpha, 0x00000080, {200, 100, 3}, {99, 49, 1}, 0},
        {"colour at 64", _xSDL_fillrect_alpha, 0xFF804040, {0, 100, 200}, {63, 106, 165}, 0},
        {"alpha 0", _xSDL_fillrect_alpha, 0xFFFFFF00, {1, 2, 3}, {1, 2, 3}, 0},
        {"matte ignores alpha", _xSDL_fillrect_matte, 0x10203000, {1, 2, 3}, {0x10, 0x20, 0x30}, 0},
        {"additive", _xSDL_fillrect_additive_blend, 0x10F000FF, {100, 100, 100}, {116, 255, 100}, 0},
        {"additive black", _xSDL_fillrect_additive_blend, 0x000000FF, {1, 2, 3}, {1, 2, 3}, 0},
        {"multiply halves", _xSDL_fillrect_multiply_blend, 0x808080FF, {200, 100, 3}, {100, 50, 1}, 0},
        {"multiply white", _xSDL_fillrect_multiply_blend, 0xFFFFFFFF, {1, 2, 3}, {1, 2, 3}, 0},
        {"dodge", _xSDL_fillrect_dodge_blend, 0x80FF0001, {100, 3, 100}, {201, 255, 100}, 0},
        {"dodge alpha 0", _xSDL_fillrect_dodge_blend, 0x80808000, {1, 2, 3}, {1, 2, 3}, 0},
    };
    for (Case const& c : cases)
        for (Fmt f : {Fmt::XRGB, Fmt::RGBA, Fmt::RGB24}) {
            SCOPED_TRACE(std::string(c.what) + ", format " + std::to_string(int(f)));
            Surface s = make(f, 6, 2);
            fill(s.get(), c.dst[0], c.dst[1], c.dst[2], 0x5A);
            EXPECT_EQ(c.fill(s.get(), nullptr, c.colour), c.result);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 6; ++x) {
                    EXPECT_EQ(rgb(s.get(), x, y), c.expected);
                    // The alpha of the destination survives each fill, even those that replace the
                    // colour outright. Formats without an alpha mask have nothing to compare here.
                    if (s->format->Amask) {
                        EXPECT_EQ(channel(s.get(), x, y, 3), 0x5Au);
                    }
                }
        }
}

TEST(BlendFill, PackedRowsGiveTheSamePixelsAsWorkingFormatRows)
{
    // 24-bit rows go through the working format; 32-bit ones through the packed rows, the free byte high
    // and low in its lane, with alpha and without, in rows shorter than a block and longer.
    Noise noise(11);
    Fill const fills[] = {_xSDL_fillrect_matte, _xSDL_fillrect_alpha, _xSDL_fillrect_additive_blend,
                          _xSDL_fillrect_multiply_blend, _xSDL_fillrect_dodge_blend};
    for (Fmt f : {Fmt::XRGB, Fmt::ARGB, Fmt::RGBX, Fmt::RGBA})
        for (int w : {1, 3, 9, 13, 37})
            for (Fill fill_fn : fills)
                for (unsigned colour : {0x00000080u, 0x3C8AF2A0u, 0xFFFFFF01u, 0x7F00FFFEu}) {
                    SCOPED_TRACE("format " + std::to_string(int(f)) + ", width " + std::to_string(w) + ", colour " +
                                 std::to_string(colour));
                    // One column on each side stays outside the rectangle, so a row that writes
                    // too far to the left or right is caught.
                    int const sw = w + 2;
                    // The 24-bit twin has no fourth byte to take the noise.
                    Twins const twins = colour_noise_twins(f, Fmt::RGB24, sw, 3, noise, [&](int, int) { return noise.next(); });
                    SDL_Surface* const packed = twins.a.get();
                    SDL_Surface* const row = twins.b.get();
                    // Keeps the raw pixels from before the fill, since the 24-bit twin cannot tell
                    // what the fourth byte should be.
                    Surface const before = make(f, sw, 3);
                    std::memcpy(before->pixels, packed->pixels, std::size_t(packed->pitch) * 3);
                    // The height of 5 reaches past the three rows and is clipped, so rows 1 and 2
                    // are filled and row 0 stays as it was.
                    SDL_Rect const rect{1, 1, Uint16(w), 5};
                    fill_fn(packed, &rect, colour);
                    fill_fn(row, &rect, colour);
                    SDL_PixelFormat const& pf = *packed->format;
                    // The four byte lanes have shifts 0, 8, 16 and 24, which add up to 48, so
                    // taking away the three colour shifts leaves that of the fourth byte. With
                    // colours at 16, 8 and 0 it is 24; with colours at 24, 16 and 8 it is 0.
                    unsigned const free_shift = 48u - pf.Rshift - pf.Gshift - pf.Bshift;
                    // Of these colours only black adds and white multiplies nothing.
                    bool const no_op = (fill_fn == _xSDL_fillrect_additive_blend && colour >> 8 == 0) ||
                                       (fill_fn == _xSDL_fillrect_multiply_blend && colour >> 8 == 0xFFFFFF);
                    for (int y = 0; y < 3; ++y)
                        for (int x = 0; x < sw; ++x) {
                            ASSERT_EQ(rgb(packed, x, y), rgb(row, x, y)) << x << "," << y;
                            // The fourth byte: kept where it is alpha, else 0 wherever the fill drew, as a row
                            // written in the working format leaves it.
                            bool const drawn = !no_op && y >= 1 && x >= 1 && x <= w;
                            unsigned const fourth = raw(packed, x, y) >> free_shift & 0xFF;
                            unsigned const was = raw(before.get(), x, y) >> free_shift & 0xFF;
                            // The condition groups as (alpha mask or not drawn). Dodging with
                            // black counts as drawn: it leaves the colours alone but still clears
                            // a fourth byte that is not alpha.
                            ASSERT_EQ(fourth, pf.Amask || !drawn ? was : 0u) << x << "," << y;
                        }
                }
}

TEST(BlendFill, ClipsAndReportsMissingSurfaces)
{
    Surface s = make(Fmt::XRGB, 6, 4);
    fill(s.get(), 0, 0, 0, 0);
    SDL_Rect const clip{1, 1, 3, 2};
    SDL_SetClipRect(s.get(), &clip);
    // The rectangle covers x -5 to 1 and the clip starts at x 1, so only column 1 in rows 1 and 2
    // is left.
    SDL_Rect const r{-5, 0, 7, 9};
    EXPECT_EQ(_xSDL_fillrect_matte(s.get(), &r, 0xFFFFFFFF), 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(channel(s.get(), x, y, 0), x == 1 && y >= 1 && y <= 2 ? 255u : 0u);

    EXPECT_EQ(_xSDL_fillrect_alpha(nullptr, nullptr, 0x12345600), 0);  // alpha 0 before the surface is looked at
    // The colour has alpha 255, so the early return for alpha 0 cannot hide the missing surface.
    for (Fill f : {_xSDL_fillrect_matte, _xSDL_fillrect_alpha, _xSDL_fillrect_additive_blend,
                   _xSDL_fillrect_multiply_blend, _xSDL_fillrect_dodge_blend, _xSDL_fillrect_move})
        EXPECT_EQ(f(nullptr, nullptr, 0x808080FF), -1);
    EXPECT_EQ(_xSDL_fill(nullptr, 0), -1);
}

TEST(BlendFill, MoveFillsSetAllFourChannels)
{
    Surface s = make(Fmt::ARGB, 4, 3);
    fill(s.get(), 0, 0, 0, 0);
    // The width of 5 is clipped to the two columns left on the surface, x 2 and 3.
    SDL_Rect const r{2, 1, 5, 1};
    EXPECT_EQ(_xSDL_fillrect_move(s.get(), &r, 0x11223344), 0);
    // The fill's alpha 0x44 lands in the high byte in place of the old one, where the blend fills
    // would have kept it.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(raw(s.get(), x, y), x >= 2 && y == 1 ? 0x44112233u : 0u);
    EXPECT_EQ(_xSDL_fill(s.get(), 0xAABBCCDD), 0);
    EXPECT_EQ(raw(s.get(), 0, 0), 0xDDAABBCCu);
}
