// Scaled blits: the sampling pattern, their clipping, the blends, and the intensity-map blit.
#include "media/blit/scaled_blit.hpp"
#include "media/blit/tests/test_surfaces.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace blit_test;

namespace {

// A source whose pixel (x, y) holds red x and green y, opaque.
Surface coordinates(int w, int h)
{
    Surface s = make(Fmt::ARGB, w, h);
    // Coordinates must stay below 256: pack shifts and masks each value into an 8-bit channel, so
    // column 256 would read back as 0.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) set(s.get(), x, y, x, y, 0, 255);
    return s;
}

}  // namespace

TEST(ScaledBlit, SamplesTheSourceLikeAMidpointLine)
{
    // columns[i] is the source column expected at destination pixel i, so each list needs exactly
    // c.to entries.
    struct Case {
        int from, to;
        std::vector<unsigned> columns;
    };
    // In the reductions here, entry i is i x from / to rounded to the nearest column, halves down.
    // From 5 to 4 the positions are 0, 1.25, 2.5 and 3.75, giving 0, 1, 2, 4, where plain
    // truncation would end on 3. The enlargements do not follow that rule: from 2 to 3, position
    // 0.67 still takes column 0.
    Case const cases[] = {
        {4, 8, {0, 0, 1, 1, 2, 2, 3, 3}},
        {8, 4, {0, 2, 4, 6}},
        {2, 3, {0, 0, 1}},
        {3, 2, {0, 1}},
        {10, 4, {0, 2, 5, 7}},
        {5, 4, {0, 1, 2, 4}},
        // Magnified more than twice, the last samples stay on the last column.
        {1, 4, {0, 0, 0, 0}},
        {2, 7, {0, 0, 0, 1, 1, 1, 1}},
    };
    for (Case const& c : cases) {
        // The same steps across and down: rows take the pattern of the columns.
        Surface src = coordinates(c.from, c.from), dst = make(Fmt::XRGB, c.to, c.to);
        SDL_Rect const drect{0, 0, Uint16(c.to), Uint16(c.to)};
        // Matte on an opaque source carries the coordinates over unblended, so a destination
        // channel can be read directly as a source position.
        ASSERT_EQ(_xSDL_blit_scale_matte(src.get(), nullptr, dst.get(), &drect), 0);
        // Red along the top row tells the source column, green down the left column the source
        // row.
        for (int i = 0; i < c.to; ++i) {
            EXPECT_EQ(channel(dst.get(), i, 0, 0), c.columns[i]) << c.from << " to " << c.to << " column " << i;
            EXPECT_EQ(channel(dst.get(), 0, i, 1), c.columns[i]) << c.from << " to " << c.to << " row " << i;
        }
    }
    // A source rectangle inside a larger image never samples past its own last column.
    Surface sheet = coordinates(6, 1), dst = make(Fmt::XRGB, 4, 1);
    // Column 2 alone is stretched to four pixels. Its neighbours hold red 1 and 3, so a step
    // outside the rectangle shows up as a wrong value although it would still be inside the sheet.
    SDL_Rect const one{2, 0, 1, 1}, drect{0, 0, 4, 1};
    ASSERT_EQ(_xSDL_blit_scale_matte(sheet.get(), &one, dst.get(), &drect), 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(channel(dst.get(), i, 0, 0), 2u);
}

TEST(ScaledBlit, ClipsWithTheFactorsOfTheUnclippedSizes)
{
    Surface src = make(Fmt::ARGB, 50, 20), dst = make(Fmt::XRGB, 200, 100);
    // out_src and out_dst are compared only when drawn is true; the cases that draw nothing leave
    // them empty.
    struct Case {
        char const* what;
        bool has_srect;
        SDL_Rect srect, drect, clip;
        bool drawn;
        std::array<int, 4> out_src, out_dst;
    };
    // The first case stretches 50 columns to 100, a factor of 2, so the 10 destination pixels cut
    // off on the left take 5 source columns with them: 45 columns remain for 90 pixels. Clipping
    // works in the other direction too: a source rectangle starting at -10 loses 10 of its 20
    // columns, which moves the destination start to 20 and halves its width.
    Case const cases[] = {
        {"left of the clip", false, {}, {-10, 0, 100, 40}, {0, 0, 200, 100}, true, {5, 0, 45, 20}, {0, 0, 90, 40}},
        {"past the clip's far edges", false, {}, {150, 80, 100, 40}, {0, 0, 200, 100}, true, {0, 0, 25, 10}, {150, 80, 50, 20}},
        {"source rectangle at x -10", true, {-10, 0, 20, 20}, {0, 0, 40, 20}, {0, 0, 200, 100}, true, {0, 0, 10, 20}, {20, 0, 20, 20}},
        {"source rectangle past the source", true, {40, 0, 20, 20}, {0, 0, 40, 40}, {0, 0, 200, 100}, true, {40, 0, 10, 20}, {0, 0, 20, 40}},
        {"zero width", false, {}, {0, 0, 0, 40}, {0, 0, 200, 100}, false, {}, {}},
        {"outside", false, {}, {300, 0, 50, 20}, {0, 0, 200, 100}, false, {}, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // The function gets no clip argument; it is the destination surface that carries the clip,
        // so it has to be set before the call.
        SDL_SetClipRect(dst.get(), &c.clip);
        SDL_Rect s{}, d{};
        ASSERT_EQ(_xSDL_calc_src_dest_rects_with_scale(src.get(), c.has_srect ? &c.srect : nullptr, dst.get(), &c.drect,
                                                       &s, &d),
                  c.drawn);
        if (!c.drawn) continue;
        EXPECT_EQ((std::array<int, 4>{s.x, s.y, s.w, s.h}), c.out_src);
        EXPECT_EQ((std::array<int, 4>{d.x, d.y, d.w, d.h}), c.out_dst);
    }
}

TEST(ScaledBlit, ClippedStartKeepsTheSampling)
{
    // Drawn at x -10 and clipped at 0, a 50-wide source stretched to 100 starts at its column 5.
    Surface src = coordinates(50, 1), dst = make(Fmt::XRGB, 100, 2);
    SDL_Rect const drect{-10, 0, 100, 2};
    ASSERT_EQ(_xSDL_blit_scale_matte(src.get(), nullptr, dst.get(), &drect), 0);
    // The image ends at -10 + 100 = 90, so only pixels 0 to 89 are compared; the last one shows
    // column 5 + 89 / 2 = 49, the source's last. Sampling that restarted at the clip edge would
    // give x / 2 instead.
    for (int x = 0; x < 90; ++x) EXPECT_EQ(channel(dst.get(), x, 0, 0), unsigned(5 + x / 2)) << x;
}

TEST(ScaledBlit, BlendsLikeTheUnscaledBlitsExceptFullAlpha)
{
    using Scaled = int (*)(SDL_Surface*, SDL_Rect const*, SDL_Surface*, SDL_Rect const*);
    using ScaledAi = int (*)(SDL_Surface*, SDL_Rect const*, SDL_Surface*, SDL_Rect const*, unsigned char);
    // Exactly one of full and part is set in each case; ai counts only with part.
    struct Case {
        char const* what;
        Scaled full;
        ScaledAi part;
        unsigned char ai;
        unsigned src, dst, expected;
    };
    // The values fix how the integer arithmetic rounds. Full alpha of 255 over 0 gives 254, not
    // 255; multiply gives (128 x 200) >> 8 = 100; matte at 128 gives (50 x 128) >> 8 = 25, with no
    // share of the destination's 5.
    Case const cases[] = {
        {"alpha at full intensity", _xSDL_blit_scale, nullptr, 0, 255, 0, 254},
        {"alpha through ai 255", nullptr, _xSDL_blit_scale_ai, 255, 255, 0, 254},
        {"alpha 128", nullptr, _xSDL_blit_scale_ai, 128, 255, 0, 126},
        {"matte", _xSDL_blit_scale_matte, nullptr, 0, 77, 5, 77},
        {"matte 128", nullptr, _xSDL_blit_scale_matte_ai, 128, 50, 5, 25},
        {"additive", _xSDL_blit_scale_additive_blend, nullptr, 0, 255, 0, 254},
        {"additive 128", nullptr, _xSDL_blit_scale_additive_blend_ai, 128, 255, 10, 136},
        {"multiply", _xSDL_blit_scale_multiply_blend, nullptr, 0, 128, 200, 100},
        {"multiply 128", nullptr, _xSDL_blit_scale_multiply_blend_ai, 128, 128, 200, 49},
        {"dodge", _xSDL_blit_scale_dodge_blend, nullptr, 0, 128, 100, 201},
        {"dodge 128", nullptr, _xSDL_blit_scale_dodge_blend_ai, 128, 128, 100, 133},
        {"gray", _xSDL_blit_scale_gray, nullptr, 0, 200, 0, 155},
        {"gray 128", nullptr, _xSDL_blit_scale_gray_ai, 128, 200, 0, 76},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Surface src = make(Fmt::ARGB, 3, 3), dst = make(Fmt::ARGB, 8, 8);
        // One flat colour makes the result independent of which source pixel is sampled, so only
        // the blend is measured.
        fill(src.get(), c.src, c.src, c.src, 255);
        // 0x5A is a marker in the destination's alpha, which must survive every blend, inside the
        // rectangle as well as outside.
        fill(dst.get(), c.dst, c.dst, c.dst, 0x5A);
        // The rectangle leaves a border on all four sides, where a write one pixel too far would
        // be noticed.
        SDL_Rect const drect{1, 1, 5, 6};
        EXPECT_EQ(c.full ? c.full(src.get(), nullptr, dst.get(), &drect) : c.part(src.get(), nullptr, dst.get(), &drect, c.ai),
                  0);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                bool const inside = x >= 1 && x < 6 && y >= 1 && y < 7;
                for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(channel(dst.get(), x, y, ch), inside ? c.expected : c.dst);
                EXPECT_EQ(channel(dst.get(), x, y, 3), 0x5Au);
            }
    }
}

TEST(ScaledBlit, PackedRowsGiveTheSamePixelsAsWorkingFormatRows)
{
    using Scaled = int (*)(SDL_Surface*, SDL_Rect const*, SDL_Surface*, SDL_Rect const*, unsigned char);
    Scaled const blits[] = {_xSDL_blit_scale_ai, _xSDL_blit_scale_matte_ai, _xSDL_blit_scale_additive_blend_ai,
                            _xSDL_blit_scale_multiply_blend_ai, _xSDL_blit_scale_dodge_blend_ai};
    // Besides the usual formats, sources without alpha masks, whose pixel readers both take the free
    // byte for alpha.
    std::vector<PackedFormats> formats(std::begin(packed_formats), std::end(packed_formats));
    formats.push_back({Fmt::XRGB, Fmt::RGBX, Fmt::XRGB});
    // Enlarged, reduced, both at once, and clipped by the destination with a source rectangle.
    struct Stretch {
        // The source is 11 x 9 and the destination 26 x 18. The last stretch starts at (-4, -3)
        // and ends exactly at the far corner, so it is cut at the left and top only, while its
        // source rectangle also begins 2 columns before the image.
        bool has_srect;
        SDL_Rect srect, drect;
    } const stretches[] = {{false, {}, {1, 2, 23, 15}},
                           {false, {}, {0, 0, 5, 3}},
                           {true, {2, 1, 6, 8}, {3, 0, 17, 4}},
                           {true, {-2, 1, 9, 6}, {-4, -3, 30, 21}}};
    // The fixed seed makes a failure repeatable, and since the sequence runs on through the loops,
    // each combination draws on fresh noise.
    Noise noise(23);
    for (PackedFormats const& f : formats)
        for (Stretch const& st : stretches)
            for (Scaled blit : blits)
                for (unsigned char ai : {77, 128, 254, 255}) {
                    SCOPED_TRACE("formats " + std::to_string(int(f.packed)) + " onto " + std::to_string(int(f.dst)) +
                                 ", width " + std::to_string(st.drect.w) + ", ai " + std::to_string(ai));
                    // Alphas of 0 and 255 sit beside random ones in every group of four columns,
                    // so neighbouring pixels mix transparent, opaque and partial.
                    Twins const src = colour_noise_twins(f.packed, f.rows, 11, 9, noise, [&](int x, int) {
                        return x % 4 == 0 ? 0u : x % 4 == 1 ? 255u : noise.next();
                    });
                    Twins const dst = raw_noise_twins(f.dst, 26, 18, noise);
                    SDL_Rect const* srect = st.has_srect ? &st.srect : nullptr;
                    EXPECT_EQ(blit(src.a.get(), srect, dst.a.get(), &st.drect, ai),
                              blit(src.b.get(), srect, dst.b.get(), &st.drect, ai));
                    // The raw comparison includes the destination's free or alpha byte, which
                    // began as the same noise in both twins.
                    ASSERT_TRUE(same_raw_pixels(dst.a.get(), dst.b.get()));
                }
}

TEST(ScaledBlit, ResultsForNothingToDraw)
{
    Surface src = make(Fmt::ARGB, 4, 4), dst = make(Fmt::XRGB, 4, 4);
    SDL_Rect const flat{0, 0, 4, 0}, fine{0, 0, 2, 2};
    EXPECT_EQ(_xSDL_blit_scale(src.get(), nullptr, dst.get(), &flat), -1);
    EXPECT_EQ(_xSDL_blit_scale(src.get(), nullptr, dst.get(), nullptr), -1);
    EXPECT_EQ(_xSDL_blit_scale(nullptr, nullptr, dst.get(), &fine), -1);
    // With intensity 0 the answer is success even for null surfaces, so that check has to come
    // before any use of the pointers.
    EXPECT_EQ(_xSDL_blit_scale_ai(nullptr, nullptr, nullptr, nullptr, 0), 0);
    EXPECT_EQ(_xSDL_blit_scale_additive_blend_im_ai(nullptr, nullptr, nullptr, nullptr, 0xFFFFFFFF, 0), 0);
    // Unlike the image blits above, the intensity map reports 0 for an empty rectangle; a missing
    // map is still -1.
    EXPECT_EQ(_xSDL_blit_scale_additive_blend_im_ai(src.get(), nullptr, dst.get(), &flat, 0xFFFFFFFF, 255), 0);
    EXPECT_EQ(_xSDL_blit_scale_additive_blend_im_ai(nullptr, nullptr, dst.get(), &fine, 0xFFFFFFFF, 255), -1);
}

TEST(ScaledBlit, IntensityMapAddsTheWeightedColour)
{
    Surface map = make(Fmt::ARGB, 2, 1), dst = make(Fmt::ARGB, 4, 1);
    set(map.get(), 0, 0, 255, 0, 0, 0);  // alpha plays no part
    set(map.get(), 1, 0, 128, 9, 9, 9);
    fill(dst.get(), 1, 2, 3, 0x5A);
    SDL_Rect const drect{0, 0, 4, 1};
    // The colour is laid out as 0xRRGGBBAA. Its alpha is 0 here and the full amount is still
    // added, so only ai sets the strength.
    EXPECT_EQ(_xSDL_blit_scale_additive_blend_im_ai(map.get(), nullptr, dst.get(), &drect, 0xFFFFFF00, 255), 0);
    // Red is 1 + 253 = 0xFE and green 2 + 253 = 0xFF, while blue, 3 + 253 = 256, must stop at 0xFF
    // instead of wrapping to 0. The destination's alpha stays 0x5A.
    EXPECT_EQ(raw(dst.get(), 0, 0), 0x5AFEFFFFu);  // 253 added: (255 x 255 x 255) >> 16
    EXPECT_EQ(raw(dst.get(), 3, 0), 0x5A808182u);  // (255 x 255 x 128) >> 16 = 127

    // From a zeroed destination the raw pixel is just the amount added.
    fill(dst.get(), 0, 0, 0, 0);
    EXPECT_EQ(_xSDL_blit_scale_additive_blend_im_ai(map.get(), nullptr, dst.get(), &drect, 0x80402000, 100), 0);
    // (128 x 100 x 255) >> 16 = 49, (64 x 100 x 255) >> 16 = 24, (32 x 100 x 255) >> 16 = 12
    EXPECT_EQ(raw(dst.get(), 1, 0), 0x0031180Cu);
}
