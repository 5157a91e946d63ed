// Pixel access: readers, writers, their choice per format, row and column runs.
#include "media/blit/pixel_access.hpp"
#include "media/blit/tests/test_surfaces.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace blit_test;

namespace {

using Px = std::array<unsigned, 4>;

// Gathers the reader's four out-parameters into one array, so that a test compares whole pixels
// with a single ==. The buffer starts uninitialised: the reader has to write all four channels.
Px read_pixel(_xSDL_get_pixel_t get, SDL_Surface* s, int x, int y)
{
    unsigned char c[4];
    get(s, static_cast<unsigned short>(x), static_cast<unsigned short>(y), c, c + 1, c + 2, c + 3);
    return {c[0], c[1], c[2], c[3]};
}

Px read_row_pixel(SDL_Surface* s, int x, int y)
{
    // Distinct starting values make a row read that stores nothing show up as {1, 2, 3, 4} instead
    // of passing for a black pixel.
    unsigned char c[4] = {1, 2, 3, 4};
    _xSDL_get_pixel_scan(s, static_cast<unsigned short>(x), static_cast<unsigned short>(y), 1, c);
    return {c[0], c[1], c[2], c[3]};
}

// Index 0 is an ordinary colour and index 1 is the colour key. The fourth member of SDL_Color
// carries no alpha, so the alpha the tests expect can come only from the key.
Surface palettized_with_key(int w, int h)
{
    Surface s = make(Fmt::INDEX8, w, h);
    SDL_Color colours[2] = {{10, 20, 30, 0}, {200, 100, 50, 0}};
    SDL_SetColors(s.get(), colours, 0, 2);
    SDL_SetColorKey(s.get(), SDL_SRCCOLORKEY, 1);
    return s;
}

}  // namespace

TEST(PixelAccess, ReadsEachFormatThroughPixelAndRow)
{
    struct Case {
        char const* what;
        Fmt fmt;
        std::uint32_t value;
        Px pixel;  // through the chosen per-pixel reader and the general reader
        Px row;    // through a row read
    };
    // The 565 row, worked out: five set bits give 31 << 3 = 248 and six give 63 << 2 = 252, so
    // full white does not read as 255.
    Case const cases[] = {
        // No low-bit replication; no alpha mask reads 0.
        {"565 all bits", Fmt::RGB565, 0xFFFF, {248, 252, 248, 0}, {248, 252, 248, 0}},
        // The per-pixel ARGB reader takes the free byte as alpha; the row read follows the masks.
        {"display", Fmt::XRGB, 0xAB112233, {0x11, 0x22, 0x33, 0xAB}, {0x11, 0x22, 0x33, 0}},
        {"ARGB", Fmt::ARGB, 0xAB112233, {0x11, 0x22, 0x33, 0xAB}, {0x11, 0x22, 0x33, 0xAB}},
        {"RGBA", Fmt::RGBA, 0x11223344, {0x11, 0x22, 0x33, 0x44}, {0x11, 0x22, 0x33, 0x44}},
        {"ABGR", Fmt::ABGR, 0x44332211, {0x11, 0x22, 0x33, 0x44}, {0x11, 0x22, 0x33, 0x44}},
        {"24-bit", Fmt::RGB24, 0x112233, {0x11, 0x22, 0x33, 0}, {0x11, 0x22, 0x33, 0}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Surface s = make(c.fmt, 3, 2);
        // The last pixel of a 3 x 2 surface is used, so both the pitch and the pixel size enter
        // the address; at (0, 0) a wrong offset would go unnoticed.
        set_raw(s.get(), 2, 1, c.value);
        EXPECT_EQ(read_pixel(_xSDL_get_pixel_fun(s.get()), s.get(), 2, 1), c.pixel);
        EXPECT_EQ(read_pixel(_xSDL_get_pixel, s.get(), 2, 1), c.pixel);
        EXPECT_EQ(read_row_pixel(s.get(), 2, 1), c.row);
        unsigned char red = 0;
        // The red-only reader is chosen separately from the four-channel one, so its agreement
        // with it needs its own check.
        _xSDL_get_pixel_r_fun(s.get())(s.get(), 2, 1, &red);
        EXPECT_EQ(red, c.pixel[0]);
    }
}

TEST(PixelAccess, PaletteReadsColourKeyAsTransparentOnlyWhileKeyed)
{
    Surface s = palettized_with_key(2, 1);
    set_raw(s.get(), 0, 0, 0);
    set_raw(s.get(), 1, 0, 1);
    EXPECT_EQ(read_pixel(_xSDL_get_pixel_fun(s.get()), s.get(), 0, 0), (Px{10, 20, 30, 255}));
    EXPECT_EQ(read_pixel(_xSDL_get_pixel_fun(s.get()), s.get(), 1, 0), (Px{200, 100, 50, 0}));
    EXPECT_EQ(read_row_pixel(s.get(), 1, 0), (Px{200, 100, 50, 0}));
    // 99 is neither of the results expected below, so a reader that leaves the value alone fails.
    unsigned char red = 99;
    _xSDL_get_pixel_r(s.get(), 1, 0, &red);
    // A red-only read has no alpha to return, so the keyed pixel reads as 0 although its palette
    // entry has red 200.
    EXPECT_EQ(red, 0);

    // With flag 0 the key is off: the same index turns opaque, and the red-only reader gives the
    // palette's 200 again.
    SDL_SetColorKey(s.get(), 0, 1);
    EXPECT_EQ(read_pixel(_xSDL_get_pixel, s.get(), 1, 0), (Px{200, 100, 50, 255}));
    EXPECT_EQ(read_row_pixel(s.get(), 1, 0), (Px{200, 100, 50, 255}));
    _xSDL_get_pixel_r(s.get(), 1, 0, &red);
    EXPECT_EQ(red, 200);
}

// Compares function addresses and touches no pixels, so a 1 x 1 surface is enough. 24-bit and
// palettized surfaces have no reader or writer of their own here and get the general ones; ABGR
// gets the general 32-bit pair, since its byte order is neither of the two with special functions.
TEST(PixelAccess, ChoosesReaderAndWriterByFormat)
{
    struct Case {
        Fmt fmt;
        _xSDL_get_pixel_t get;
        _xSDL_put_pixel_t put;
        _xSDL_get_pixel_r_t red;
    };
    Case const cases[] = {
        {Fmt::XRGB, _xSDL_get_pixel_ARGB, _xSDL_put_pixel_ARGB, _xSDL_get_pixel_r_32},
        {Fmt::ARGB, _xSDL_get_pixel_ARGB, _xSDL_put_pixel_ARGB, _xSDL_get_pixel_r_32},
        {Fmt::RGBA, _xSDL_get_pixel_RGBA, _xSDL_put_pixel_RGBA, _xSDL_get_pixel_r_32},
        {Fmt::ABGR, _xSDL_get_pixel_32, _xSDL_put_pixel_32, _xSDL_get_pixel_r_32},
        {Fmt::RGB565, _xSDL_get_pixel_16, _xSDL_put_pixel_16, _xSDL_get_pixel_r_16},
        {Fmt::RGB24, _xSDL_get_pixel, _xSDL_put_pixel, _xSDL_get_pixel_r},
        {Fmt::INDEX8, _xSDL_get_pixel, _xSDL_put_pixel, _xSDL_get_pixel_r},
    };
    for (Case const& c : cases) {
        Surface s = make(c.fmt, 1, 1);
        EXPECT_EQ(_xSDL_get_pixel_fun(s.get()), c.get);
        EXPECT_EQ(_xSDL_set_pixel_fun(s.get()), c.put);
        EXPECT_EQ(_xSDL_get_pixel_r_fun(s.get()), c.red);
    }
    Surface xrgb = make(Fmt::XRGB, 1, 1), rgba = make(Fmt::RGBA, 1, 1);
    EXPECT_TRUE(_is_pf_XRGB(*xrgb->format));
    EXPECT_FALSE(_is_pf_RGBX(*xrgb->format));
    // An RGBA surface passes as RGBX: having an alpha mask does not rule it out.
    EXPECT_TRUE(_is_pf_RGBX(*rgba->format));
    EXPECT_FALSE(_is_pf_XRGB(*rgba->format));
}

TEST(PixelAccess, WritesEachFormatThroughPixelAndRow)
{
    struct Case {
        Fmt fmt;
        std::uint32_t pixel;  // writing (0x11, 0x22, 0x33, 0x44) through the chosen writer
        std::uint32_t row;    // the same through a row write
    };
    // The 565 value, worked out: 0x11 >> 3 = 2, 0x22 >> 2 = 8 and 0x33 >> 3 = 6, which pack to
    // 0x1000 | 0x100 | 6 = 0x1106. The low bits are dropped without rounding.
    Case const cases[] = {
        {Fmt::XRGB, 0x44112233, 0x00112233},  // a row write stores no alpha
        {Fmt::ARGB, 0x44112233, 0x44112233},
        {Fmt::RGBA, 0x11223344, 0x11223344},
        {Fmt::ABGR, 0x44332211, 0x44332211},
        {Fmt::RGB565, (0x11 >> 3) << 11 | (0x22 >> 2) << 5 | 0x33 >> 3, (0x11 >> 3) << 11 | (0x22 >> 2) << 5 | 0x33 >> 3},
        {Fmt::RGB24, 0x112233, 0x112233},
    };
    for (Case const& c : cases) {
        Surface s = make(c.fmt, 2, 1);
        _xSDL_set_pixel_fun(s.get())(s.get(), 0, 0, 0x11, 0x22, 0x33, 0x44);
        EXPECT_EQ(raw(s.get(), 0, 0), c.pixel);
        unsigned char buf[4] = {0x11, 0x22, 0x33, 0x44};
        // The row write goes to x 1, beside the pixel written above, so each result is read from a
        // place of its own.
        _xSDL_put_pixel_scan(s.get(), 1, 0, 1, buf);
        EXPECT_EQ(raw(s.get(), 1, 0), c.row);
    }
}

TEST(PixelAccess, PalettizedAndUnknownSizesAreNeverWritten)
{
    Surface p = palettized_with_key(2, 1);
    set_raw(p.get(), 0, 0, 0);
    set_raw(p.get(), 1, 0, 0);
    // Both pixels hold exactly the colour of palette entry 1, so a writer that looked the colour
    // up would store index 1 and be caught by the checks for 0.
    unsigned char buf[8] = {200, 100, 50, 255, 200, 100, 50, 255};
    _xSDL_put_pixel(p.get(), 0, 0, 200, 100, 50, 255);
    _xSDL_put_pixel_scan(p.get(), 0, 0, 2, buf);
    EXPECT_EQ(raw(p.get(), 0, 0), 0u);
    EXPECT_EQ(raw(p.get(), 1, 0), 0u);

    // A pixel size outside 1 to 4 bytes: a 32-bit surface told that it has 5 bytes per pixel.
    Surface s = make(Fmt::ARGB, 4, 1);
    set_raw(s.get(), 0, 0, 0x01020304);
    // Only x 0 is used while the size is wrong, so the offset stays 0 whatever the pixel size, and
    // the accesses remain inside the 16 bytes of the row.
    s->format->BytesPerPixel = 5;
    Px const px = read_pixel(_xSDL_get_pixel, s.get(), 0, 0);
    unsigned char row[4] = {9, 9, 9, 9};
    _xSDL_get_pixel_scan(s.get(), 0, 0, 1, row);
    _xSDL_put_pixel(s.get(), 0, 0, 0, 0, 0, 0);
    _xSDL_put_pixel_scan(s.get(), 0, 0, 1, row);
    unsigned char red = 0;
    _xSDL_get_pixel_r(s.get(), 0, 0, &red);
    // Put back before raw() looks at the surface and before the surface is freed.
    s->format->BytesPerPixel = 4;
    // The two kinds of reader differ here: the per-pixel ones answer 127 in each channel, whereas
    // the row read leaves the caller's buffer as it was, hence the 9 below.
    EXPECT_EQ(px, (Px{127, 127, 127, 127}));
    EXPECT_EQ(red, 127);
    EXPECT_EQ(row[0], 9);
    EXPECT_EQ(raw(s.get(), 0, 0), 0x01020304u);
}

TEST(PixelAccess, RowRunsRoundTripInEveryWritableFormat)
{
    Noise noise(7);
    for (Fmt f : {Fmt::XRGB, Fmt::ARGB, Fmt::RGBA, Fmt::ABGR, Fmt::RGB565, Fmt::RGB24}) {
        Surface s = make(f, 9, 2);
        // Multiplication and shift bind before the exclusive or: draws of 0x12 and 0x34 give
        // 0x12121212 ^ 0x3400 = 0x12122612. The language leaves the order of the two draws open,
        // which does no harm because the test only compares row 0 with row 1.
        for (int x = 0; x < 9; ++x) set_raw(s.get(), x, 1, noise.next() * 0x01010101u ^ noise.next() << 8);
        std::vector<unsigned char> row(9 * 4);
        _xSDL_get_pixel_scan(s.get(), 0, 1, 9, row.data());
        // Written to the other row, so the original in row 1 survives for the comparison.
        _xSDL_put_pixel_scan(s.get(), 0, 0, 9, row.data());
        for (int x = 0; x < 9; ++x) {
            // What a row write keeps: everything but the free byte of a format without alpha.
            std::uint32_t const kept = s->format->Rmask | s->format->Gmask | s->format->Bmask | s->format->Amask;
            EXPECT_EQ(raw(s.get(), x, 0), raw(s.get(), x, 1) & kept) << "format " << int(f) << " x " << x;
        }
    }
}

TEST(PixelAccess, ColumnRunsAndFillsGoThroughTheChosenWriter)
{
    Surface s = make(Fmt::XRGB, 3, 4);
    // Fill colours are 0xRRGGBBAA, unlike the stored pixel: 0x11223344 lands in this format as
    // 0x44112233. The alpha reaches the free byte, which a row write of pixels would leave 0.
    _xSDL_fill_pixel_vscan(s.get(), 1, 1, 3, 0x11223344);
    _xSDL_fill_pixel_scan(s.get(), 0, 0, 3, 0xAABBCCDD);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(raw(s.get(), x, 0), 0xDDAABBCCu);
    for (int y = 1; y < 4; ++y) EXPECT_EQ(raw(s.get(), 1, y), 0x44112233u);
    // Neither fill covers (0, 1): the row fill stays in row 0 and the column fill in column 1.
    EXPECT_EQ(raw(s.get(), 0, 1), 0u);

    unsigned char column[12];
    // Takes rows 0 to 2 of column 1, so the first pixel comes from the row fill and the other two
    // from the column fill.
    _xSDL_get_pixel_vscan(s.get(), 1, 0, 3, column);
    EXPECT_EQ((Px{column[0], column[1], column[2], column[3]}), (Px{0xAA, 0xBB, 0xCC, 0xDD}));
    EXPECT_EQ((Px{column[8], column[9], column[10], column[11]}), (Px{0x11, 0x22, 0x33, 0x44}));
    _xSDL_put_pixel_vscan(s.get(), 2, 1, 3, column);
    // The column is written one row lower than it was read: row 1 receives what row 0 held, and
    // row 3 what row 2 held.
    EXPECT_EQ(raw(s.get(), 2, 1), 0xDDAABBCCu);
    EXPECT_EQ(raw(s.get(), 2, 3), 0x44112233u);
}

TEST(PixelAccess, CopiesRunsUnchangedBetweenLikeFormatsAndConvertsOtherwise)
{
    Surface display = make(Fmt::XRGB, 2, 1), other = make(Fmt::XRGB, 2, 1), rgba = make(Fmt::RGBA, 2, 1);
    set_raw(display.get(), 0, 0, 0xAB112233);
    set_raw(display.get(), 1, 0, 0xCD445566);
    _xSDL_copy_pixel_scan(display.get(), 0, 0, 2, other.get(), 0, 0);
    EXPECT_EQ(raw(other.get(), 0, 0), 0xAB112233u);  // the free byte too: bytes unchanged
    EXPECT_EQ(raw(other.get(), 1, 0), 0xCD445566u);
    _xSDL_copy_pixel_scan(display.get(), 1, 0, 1, rgba.get(), 0, 0);
    // When the formats differ, the display's free byte 0xCD arrives as the alpha, as through the
    // per-pixel reader; a row read would have given 0.
    EXPECT_EQ(raw(rgba.get(), 0, 0), 0x445566CDu);
}
