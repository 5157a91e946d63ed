// Blank surfaces and centred copies.
#include "media/blit/surface_create.hpp"
#include "media/blit/tests/test_surfaces.hpp"

#include <gtest/gtest.h>

using namespace blit_test;

// Checks the pixel format, size and contents of surfaces made by _xSDL_create_rgba,
// _xSDL_copy_blank and _xSDL_copy. Sources come from the fixture's make, and pixels are read with
// raw, so the expected values are exact words in the surface's own layout. Each result is asserted
// non-null before it is dereferenced.
TEST(SurfaceCreate, BlankSurfacesTakeTheModelsFormatOrRgba)
{
    Surface rgba(_xSDL_create_rgba(3, 2));
    ASSERT_TRUE(rgba);
    EXPECT_EQ(rgba->format->BitsPerPixel, 32);
    EXPECT_EQ(rgba->format->Rmask, 0x000000FFu);
    EXPECT_EQ(rgba->format->Amask, 0xFF000000u);
    EXPECT_TRUE(rgba->flags & SDL_SRCALPHA);

    // A palettized model has no channel masks to take over, so the blank one falls back to 32-bit
    // with red in the low byte.
    Surface index8 = make(Fmt::INDEX8, 4, 4);
    Surface from_palette(_xSDL_copy_blank(index8.get(), 5, 6));
    ASSERT_TRUE(from_palette);
    EXPECT_EQ(from_palette->w, 5);
    EXPECT_EQ(from_palette->format->BitsPerPixel, 32);
    EXPECT_EQ(from_palette->format->Rmask, 0x000000FFu);
    EXPECT_EQ(from_palette->format->Bmask, 0x00FF0000u);

    Surface wide = make(Fmt::RGB565, 4, 4);
    Surface like(_xSDL_copy_blank(wide.get(), 2, 3));
    ASSERT_TRUE(like);
    EXPECT_EQ(like->format->BitsPerPixel, 16);
    EXPECT_EQ(like->format->Gmask, 0x07E0u);
    Surface argb = make(Fmt::ARGB, 1, 1);
    Surface with_alpha(_xSDL_copy_blank(argb.get(), 1, 1));
    ASSERT_TRUE(with_alpha);
    EXPECT_EQ(with_alpha->format->Amask, 0xFF000000u);
    EXPECT_TRUE(with_alpha->flags & SDL_SRCALPHA);
}

TEST(SurfaceCreate, CopyCentresTheSourceAndFillsTheBorder)
{
    Surface src = make(Fmt::ARGB, 10, 10);
    // Each pixel carries its own coordinates, so a copy shifted by even one pixel fails.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) set(src.get(), x, y, x, y, 7, 255);
    Surface out(_xSDL_copy(src.get(), 15, 12, 0x11223344));
    ASSERT_TRUE(out);
    ASSERT_EQ(out->w, 15);
    ASSERT_EQ(out->h, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 15; ++x) {
            // The 5 spare columns split into 2 left and 3 right, the 2 spare rows into 1 and 1.
            bool const inside = x >= 2 && x < 12 && y >= 1 && y < 11;
            // The fill is given as RGBA, 0x11223344; stored as ARGB its alpha 0x44 moves to the
            // top byte.
            EXPECT_EQ(raw(out.get(), x, y), inside ? raw(src.get(), x - 2, y - 1) : 0x44112233u) << x << "," << y;
        }

    Surface same(_xSDL_copy(src.get()));
    ASSERT_TRUE(same);
    EXPECT_EQ(same->w, 10);
    EXPECT_EQ(raw(same.get(), 9, 9), raw(src.get(), 9, 9));
    // A requested size below the source's does not crop: the width stays 10.
    Surface smaller(_xSDL_copy(src.get(), 4, 4));
    ASSERT_TRUE(smaller);
    EXPECT_EQ(smaller->w, 10);
    EXPECT_EQ(raw(smaller.get(), 3, 5), raw(src.get(), 3, 5));
}
