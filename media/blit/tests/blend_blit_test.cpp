// Unscaled blend blits: the per-pixel rules, the two row paths, clipping, locking, lines and rectangles.
#include "media/blit/alpha_runs.hpp"
#include "media/blit/raster.hpp"
#include "media/blit/tests/test_surfaces.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace blit_test;

namespace {

using Blit = std::function<int(SDL_Surface*, SDL_Rect const*, SDL_Surface*, SDL_Rect const*)>;

// The name only feeds the failure traces; the blit is held as a std::function so that plain
// functions and the capturing lambdas of with_ai fit in one list.
struct Variant {
    char const* name;
    Blit blit;
};

// Binds the intensity ai, the fifth argument of the _ai blits, so that they can be called through
// the four-argument Blit type next to the full-intensity ones.
template <class F>
Blit with_ai(F f, unsigned char ai)
{
    return [f, ai](SDL_Surface* s, SDL_Rect const* sr, SDL_Surface* d, SDL_Rect const* dr) { return f(s, sr, d, dr, ai); };
}

// Every blend, at full intensity and at a few intensities, for the comparisons of the two row paths.
std::vector<Variant> all_variants()
{
    std::vector<Variant> v = {
        {"matte", _xSDL_blit_matte},       {"additive", _xSDL_blit_additive_blend},
        {"multiply", _xSDL_blit_multiply_blend}, {"dodge", _xSDL_blit_dodge_blend},
        {"gray", _xSDL_blit_gray},
    };
    // Four intensities for six blends give 24 entries after the five full-intensity ones.
    // Full-intensity alpha is not in the list: FullIntensityAlphaIsSdlsOwnBlit compares it with
    // SDL instead.
    for (unsigned char ai : {1, 77, 128, 254}) {
        v.push_back({"alpha_ai", with_ai(_xSDL_blit_ai, ai)});
        v.push_back({"matte_ai", with_ai(_xSDL_blit_matte_ai, ai)});
        v.push_back({"additive_ai", with_ai(_xSDL_blit_additive_blend_ai, ai)});
        v.push_back({"multiply_ai", with_ai(_xSDL_blit_multiply_blend_ai, ai)});
        v.push_back({"dodge_ai", with_ai(_xSDL_blit_dodge_blend_ai, ai)});
        v.push_back({"gray_ai", with_ai(_xSDL_blit_gray_ai, ai)});
    }
    return v;
}

}  // namespace

TEST(BlendBlit, PerPixelRulesOnBothRowPaths)
{
    // Channels are red, green, blue, with alpha as a fourth for the source only. The destinations
    // used here carry no alpha, so only colours are compared.
    struct Case {
        char const* what;
        Blit blit;
        std::array<unsigned, 4> src;
        Rgb dst, expected;
    };
    // The expected values come from products cut to whole numbers by a shift of 8. White with
    // alpha 255 at intensity 128 has an effective alpha of 255 * 128 >> 8 = 127, and 255 * 127 >>
    // 8 = 126. At 254 over white the alpha is 253, and the two terms are cut separately: 252 from
    // the source plus 255 * 2 >> 8 = 1 from the destination, hence 253. At intensity 1 the alpha
    // is cut to 0. Dodge by 128 over 100 is (100 << 8) / (255 - 128) = 201, while a source channel
    // of 255 gives 255 even at intensity 128.
    Case const cases[] = {
        {"alpha 128, white over black", with_ai(_xSDL_blit_ai, 128), {255, 255, 255, 255}, {0, 0, 0}, {126, 126, 126}},
        {"alpha 254, white over white", with_ai(_xSDL_blit_ai, 254), {255, 255, 255, 255}, {255, 255, 255}, {253, 253, 253}},
        {"alpha 254, white over black", with_ai(_xSDL_blit_ai, 254), {255, 255, 255, 255}, {0, 0, 0}, {252, 252, 252}},
        {"alpha 2, black over white", with_ai(_xSDL_blit_ai, 2), {0, 0, 0, 255}, {255, 255, 255}, {253, 253, 253}},
        {"alpha 1 changes nothing", with_ai(_xSDL_blit_ai, 1), {255, 255, 255, 255}, {9, 8, 7}, {9, 8, 7}},
        {"alpha, transparent source", with_ai(_xSDL_blit_ai, 200), {255, 255, 255, 0}, {9, 8, 7}, {9, 8, 7}},
        {"matte copies a transparent source", _xSDL_blit_matte, {50, 60, 70, 0}, {1, 2, 3}, {50, 60, 70}},
        {"matte 128 darkens, alpha ignored", with_ai(_xSDL_blit_matte_ai, 128), {50, 60, 70, 0}, {1, 2, 3}, {25, 30, 35}},
        {"additive, white over black", _xSDL_blit_additive_blend, {255, 255, 255, 255}, {0, 0, 0}, {254, 254, 254}},
        {"additive by alpha", _xSDL_blit_additive_blend, {255, 128, 0, 128}, {10, 20, 30}, {137, 84, 30}},
        {"additive 128", with_ai(_xSDL_blit_additive_blend_ai, 128), {255, 255, 255, 255}, {10, 10, 10}, {136, 136, 136}},
        {"additive, transparent source", _xSDL_blit_additive_blend, {255, 255, 255, 0}, {9, 8, 7}, {9, 8, 7}},
        {"multiply", _xSDL_blit_multiply_blend, {128, 64, 255, 255}, {200, 100, 50}, {100, 25, 49}},
        {"multiply 128", with_ai(_xSDL_blit_multiply_blend_ai, 128), {128, 128, 128, 255}, {200, 200, 200}, {49, 49, 49}},
        {"multiply, transparent source", _xSDL_blit_multiply_blend, {0, 0, 0, 0}, {9, 8, 7}, {9, 8, 7}},
        {"dodge", _xSDL_blit_dodge_blend, {255, 128, 0, 255}, {7, 100, 100}, {255, 201, 100}},
        {"dodge 128", with_ai(_xSDL_blit_dodge_blend_ai, 128), {128, 255, 128, 255}, {100, 3, 100}, {133, 255, 133}},
        {"dodge, transparent source", _xSDL_blit_dodge_blend, {255, 255, 255, 0}, {9, 8, 7}, {9, 8, 7}},
        {"gray", _xSDL_blit_gray, {100, 150, 200, 255}, {1, 2, 3}, {109, 109, 109}},
        {"gray 128", with_ai(_xSDL_blit_gray_ai, 128), {100, 150, 200, 255}, {1, 2, 3}, {54, 54, 54}},
        {"gray, transparent source", _xSDL_blit_gray, {100, 150, 200, 0}, {9, 8, 7}, {9, 8, 7}},
    };
    // ARGB onto the display takes the packed rows; RGBA onto the display, and anything onto 24-bit, the
    // working-format rows.
    std::pair<Fmt, Fmt> const paths[] = {{Fmt::ARGB, Fmt::XRGB}, {Fmt::RGBA, Fmt::XRGB}, {Fmt::ARGB, Fmt::RGB24}};
    for (Case const& c : cases)
        for (auto const& [sf, df] : paths) {
            SCOPED_TRACE(std::string(c.what) + ", formats " + std::to_string(int(sf)) + " onto " + std::to_string(int(df)));
            // Five equal pixels in one row, each checked on its own, so that a result that depends
            // on the position in the row shows up.
            Surface src = make(sf, 5, 1), dst = make(df, 5, 1);
            fill(src.get(), c.src[0], c.src[1], c.src[2], c.src[3]);
            fill(dst.get(), c.dst[0], c.dst[1], c.dst[2], 0);
            EXPECT_EQ(c.blit(src.get(), nullptr, dst.get(), nullptr), 0);
            for (int x = 0; x < 5; ++x) EXPECT_EQ(rgb(dst.get(), x, 0), c.expected);
        }
}

TEST(BlendBlit, PackedRowsGiveTheSamePixelsAsWorkingFormatRows)
{
    // Rows shorter than a block of either width, and rows that leave a few pixels after the blocks.
    Noise noise(42);
    // Each packed pair of formats is compared with a twin source that holds the same picture in a
    // format which takes the other path, so the working-format rows serve as the reference for the
    // packed ones.
    for (PackedFormats const& f : packed_formats)
        for (int w : {1, 3, 6, 12, 21, 37})
            for (Variant const& v : all_variants()) {
                SCOPED_TRACE(std::string(v.name) + " onto " + std::to_string(int(f.dst)) + ", width " + std::to_string(w));
                int const h = 3;
                // The source is one pixel wider than the blit because srect starts at x 1, so rows
                // are also read from a start that is not the surface's own. Alpha 0 and 255 come
                // side by side every five pixels with noise between, which moves the two special
                // values through all positions of a block of four or eight.
                Twins const src = colour_noise_twins(f.packed, f.rows, w + 1, h, noise, [&](int x, int) {
                    return x % 5 == 0 ? 0u : x % 5 == 1 ? 255u : noise.next();
                });
                // Both destinations share one format and one content, so the raw comparison below
                // covers the fourth byte too, not just the colours.
                Twins const dst = raw_noise_twins(f.dst, w, h, noise);
                // Only x and y of the destination rectangle count, so a size of 0 x 0 still draws
                // the whole source rectangle.
                SDL_Rect const srect{1, 0, Uint16(w), Uint16(h)}, drect{0, 0, 0, 0};
                v.blit(src.a.get(), &srect, dst.a.get(), &drect);
                v.blit(src.b.get(), &srect, dst.b.get(), &drect);
                ASSERT_TRUE(same_raw_pixels(dst.a.get(), dst.b.get()));
            }
}

TEST(BlendBlit, DestinationAlphaSurvivesEveryBlend)
{
    for (Fmt sf : {Fmt::ARGB, Fmt::RGBA})
        for (Variant const& v : all_variants()) {
            // The source alpha of 180 is neither 0 nor 255 and differs from the 0x5A in the
            // destination, so a blend that wrote its own alpha would be noticed. Both source
            // formats are used to cover both row paths.
            Surface src = make(sf, 6, 1), dst = make(Fmt::ARGB, 6, 1);
            fill(src.get(), 200, 100, 50, 180);
            fill(dst.get(), 10, 20, 30, 0x5A);
            v.blit(src.get(), nullptr, dst.get(), nullptr);
            for (int x = 0; x < 6; ++x) EXPECT_EQ(channel(dst.get(), x, 0, 3), 0x5Au) << v.name;
        }
}

TEST(BlendBlit, ResultsForNothingToDrawAndMissingSurfaces)
{
    Surface src = make(Fmt::ARGB, 2, 2), dst = make(Fmt::XRGB, 2, 2);
    // Intensity 0 means nothing to draw and gives 0 even with both surfaces null, so that check
    // has to come before the one for missing surfaces. With any other intensity a null surface
    // gives -1.
    for (auto f : {_xSDL_blit_ai, _xSDL_blit_matte_ai, _xSDL_blit_additive_blend_ai, _xSDL_blit_multiply_blend_ai,
                   _xSDL_blit_dodge_blend_ai, _xSDL_blit_gray_ai}) {
        EXPECT_EQ(f(nullptr, nullptr, nullptr, nullptr, 0), 0);
        EXPECT_EQ(f(nullptr, nullptr, dst.get(), nullptr, 100), -1);
        EXPECT_EQ(f(src.get(), nullptr, nullptr, nullptr, 100), -1);
    }
    for (auto f : {_xSDL_blit_matte, _xSDL_blit_additive_blend, _xSDL_blit_multiply_blend, _xSDL_blit_dodge_blend,
                   _xSDL_blit_gray, _xSDL_blit_move})
        EXPECT_EQ(f(src.get(), nullptr, nullptr, nullptr), -1);
    // A destination that lies wholly outside the 2 x 2 surface is a success with nothing drawn,
    // not an error.
    SDL_Rect const far{50, 50, 0, 0};
    EXPECT_EQ(_xSDL_blit_matte(src.get(), nullptr, dst.get(), &far), 0);
}

namespace {

// Rows of every kind that the full-intensity blit tells apart: alpha all over the range, all opaque,
// all clear, opaque with soft ends, runs of each kind, soft pixels too many to keep apart, and opaque
// pixels with short and long clear gaps; a band of rows alike in the middle.
unsigned mixed_alpha(int x, int y, Noise& noise)
{
    // Rows 12 to 19 are all of kind 3; elsewhere the kind repeats every seven rows, so the 30 rows
    // of the test picture hold each kind several times.
    int const kind = y >= 12 && y < 20 ? 3 : y % 7;
    switch (kind) {
    case 0:
        return noise.next();
    case 1:
        return 255;
    case 2:
        return 0;
    case 3:
        // With the picture 70 wide, the soft ends are the three pixels on each side: alpha 40, 90,
        // 140 on the left and 190, 40, 90 on the right.
        return x < 3 || x >= 67 ? 40 + 50 * unsigned(x % 4) : 255;
    case 4:
        // A period of 44: 20 opaque pixels, two at 99, 20 clear, two at 200, so both long kinds
        // are entered and left through soft pixels.
        return x % 44 < 20 ? 255 : x % 44 < 22 ? 99 : x % 44 < 42 ? 0 : 200;
    case 6:
        // Single clear pixels at x 1, 5, 9, 13 and 17, a long gap from 20 to 39, a gap of five
        // from 50 to 54, and a clear last pixel, so the row does not end in an opaque run.
        return x < 20 ? (x % 4 == 1 ? 0 : 255) : x < 40 || (x >= 50 && x < 55) || x == 69 ? 0 : 255;
    default:
        // The kind left over is 5: one soft pixel in every 18, at x 5, 23, 41 and 59.
        return x % 18 == 5 ? 128 : 255;
    }
}

}  // namespace

TEST(BlendBlit, FullIntensityAlphaIsSdlsOwnBlit)
{
    // Sources that SDL blends by their alpha, as made and as SDL's conversion leaves them (per-surface
    // alpha 0), and sources that SDL treats otherwise: keyed, of other masks, without alpha.
    struct Source {
        char const* what;
        Fmt f;
        // Per-surface alpha 0 must not make the picture vanish: SDL ignores this value for a
        // surface that has per-pixel alpha.
        int per_surface_alpha;  // -1: as made
        bool keyed;
    } const sources[] = {{"argb", Fmt::ARGB, -1, false},
                         {"converted argb", Fmt::ARGB, 0, false},
                         {"keyed argb", Fmt::ARGB, -1, true},
                         {"rgba", Fmt::RGBA, -1, false},
                         {"xrgb", Fmt::XRGB, -1, false}};
    // The destination is 90 x 40 and the source 70 x 30. The first placement fits whole; the
    // second loses five columns on the left, so source columns 15 to 49 land at x 0 to 34; the
    // third loses nine rows at the top and ten columns on the right.
    struct Placement {
        bool has_srect;
        SDL_Rect srect, drect;
    } const placements[] = {{false, {}, {3, 5, 1, 1}}, {true, {10, 4, 40, 20}, {-5, 7, 0, 0}}, {false, {}, {30, -9, 0, 0}}};
    Noise noise(3);
    for (Source const& so : sources)
        for (Fmt df : {Fmt::XRGB, Fmt::ARGB})
            for (Placement const& p : placements) {
                SCOPED_TRACE(std::string(so.what) + " onto " + std::to_string(int(df)) + " at " + std::to_string(p.drect.x));
                Surface src = make(so.f, 70, 30);
                // The order in which the arguments draw from the noise is left to the compiler.
                // That does no harm, since this one picture is the source of all three blits.
                for (int y = 0; y < 30; ++y)
                    for (int x = 0; x < 70; ++x) set(src.get(), x, y, noise.next(), noise.next(), noise.next(), mixed_alpha(x, y, noise));
                if (so.per_surface_alpha >= 0) SDL_SetAlpha(src.get(), SDL_SRCALPHA, Uint8(so.per_surface_alpha));
                // The key is the raw value of a pixel of the picture itself, so at least one pixel
                // matches it.
                if (so.keyed) SDL_SetColorKey(src.get(), SDL_SRCCOLORKEY, raw(src.get(), 0, 1));
                Twins const dst = raw_noise_twins(df, 90, 40, noise);
                SDL_Surface* const ours = dst.a.get();
                SDL_Surface* const sdl = dst.b.get();
                // A third destination with the same content as the twins, so that each of the
                // three blits starts from equal pixels.
                Surface with_runs = make(df, 90, 40);
                std::memcpy(with_runs->pixels, ours->pixels, std::size_t(ours->pitch) * ours->h);
                SDL_Rect const* const srect = p.has_srect ? &p.srect : nullptr;
                // SDL takes non-const rectangles and writes the clipped result back into the
                // destination one, so it works on copies and the placement stays intact for our
                // blits.
                SDL_Rect sdl_srect = p.srect, sdl_drect = p.drect;
                int const sdl_result = SDL_BlitSurface(src.get(), p.has_srect ? &sdl_srect : nullptr, sdl, &sdl_drect);
                EXPECT_EQ(_xSDL_blit_ai(src.get(), srect, ours, &p.drect, 255), sdl_result);
                // The runs are built from the picture as it is now; they must describe the same
                // pixels as the surface passed beside them.
                EXPECT_EQ(_xSDL_blit_alpha_runs(src.get(), AlphaRuns(src.get()), srect, with_runs.get(), &p.drect), sdl_result);
                ASSERT_TRUE(same_raw_pixels(ours, sdl));
                ASSERT_TRUE(same_raw_pixels(with_runs.get(), sdl)) << "with runs";
            }

    // A locked surface is SDL's to refuse.
    Surface src = make(Fmt::ARGB, 4, 4), dst = make(Fmt::XRGB, 4, 4);
    fill(src.get(), 1, 2, 3, 255);
    fill(dst.get(), 9, 9, 9, 0);
    // The runs are taken before the lock, so that the lock is in place only for the blits. SDL
    // counts it even for a plain software surface and then refuses to blit, and both of ours must
    // pass on its -1 and leave the 9, 9, 9 alone.
    AlphaRuns const runs(src.get());
    SDL_LockSurface(src.get());
    EXPECT_EQ(_xSDL_blit_ai(src.get(), nullptr, dst.get(), nullptr, 255), -1);
    EXPECT_EQ(_xSDL_blit_alpha_runs(src.get(), runs, nullptr, dst.get(), nullptr), -1);
    SDL_UnlockSurface(src.get());
    EXPECT_EQ(rgb(dst.get(), 0, 0), (Rgb{9, 9, 9}));
}

TEST(BlendBlit, ClipsLikeSdl)
{
    Surface src = make(Fmt::ARGB, 10, 4), dst = make(Fmt::XRGB, 20, 8);
    struct Case {
        char const* what;
        bool has_srect;
        SDL_Rect srect, drect, clip;
        bool drawn;
        SDL_Rect out_src, out_dst;
    };
    // What is cut from the source on the left moves the destination as well: a source rectangle at
    // x -5 and a destination at x 4 give source x 0, destination x 9 and width 5. A cut by the
    // clip works the other way: destination x 5 against a clip from x 8 starts the source at 3.
    // The 99 x 99 destination size has no effect.
    Case const cases[] = {
        {"whole source", false, {}, {2, 3, 0, 0}, {0, 0, 20, 8}, true, {0, 0, 10, 4}, {2, 3, 10, 4}},
        {"source rectangle at x -5", true, {-5, 0, 10, 4}, {4, 0, 99, 99}, {0, 0, 20, 8}, true, {0, 0, 5, 4}, {9, 0, 5, 4}},
        {"source rectangle past the source", true, {6, 1, 10, 10}, {0, 0, 0, 0}, {0, 0, 20, 8}, true, {6, 1, 4, 3}, {0, 0, 4, 3}},
        {"left of the clip by 3", false, {}, {5, 0, 0, 0}, {8, 0, 12, 8}, true, {3, 0, 7, 4}, {8, 0, 7, 4}},
        {"past the clip's far edges", false, {}, {15, 6, 0, 0}, {0, 0, 18, 7}, true, {0, 0, 3, 1}, {15, 6, 3, 1}},
        {"entirely outside", false, {}, {25, 0, 0, 0}, {0, 0, 20, 8}, false, {}, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_SetClipRect(dst.get(), &c.clip);
        SDL_Rect s{}, d{};
        ASSERT_EQ(_xSDL_calc_src_dest_rects(src.get(), c.has_srect ? &c.srect : nullptr, dst.get(), &c.drect, &s, &d),
                  c.drawn);
        if (!c.drawn) continue;
        // SDL_Rect has no comparison operator, so its fields go through arrays, which GoogleTest
        // can compare and print.
        EXPECT_EQ((std::array<int, 4>{s.x, s.y, s.w, s.h}),
                  (std::array<int, 4>{c.out_src.x, c.out_src.y, c.out_src.w, c.out_src.h}));
        EXPECT_EQ((std::array<int, 4>{d.x, d.y, d.w, d.h}),
                  (std::array<int, 4>{c.out_dst.x, c.out_dst.y, c.out_dst.w, c.out_dst.h}));
    }
    EXPECT_FALSE(_xSDL_calc_src_dest_rects(nullptr, nullptr, dst.get(), nullptr, nullptr, nullptr));

    // The clipped rectangles are what the blit draws: a source rectangle at x -5 lands 5 further right.
    SDL_SetClipRect(dst.get(), nullptr);
    fill(dst.get(), 0, 0, 0, 0);
    for (int x = 0; x < 10; ++x) set(src.get(), x, 0, 100 + x, 0, 0, 255);
    // Source columns 0 to 4 land at x 5 to 9 with red 100 to 104. All five are drawn although the
    // destination rectangle says 1 x 1.
    SDL_Rect const srect{-5, 0, 10, 1}, drect{0, 0, 1, 1};
    EXPECT_EQ(_xSDL_blit_matte(src.get(), &srect, dst.get(), &drect), 0);
    for (int x = 0; x < 20; ++x) EXPECT_EQ(channel(dst.get(), x, 0, 0), x >= 5 && x < 10 ? 100u + x - 5 : 0u) << x;
}

// The pixels move one to the right within a single row. A plain forward copy, pixel by pixel,
// would read what it has just written and spread the 0 of the first pixel over the whole row.
TEST(BlendBlit, SurfaceOntoItselfReadsEachSourceRowBeforeWritingIt)
{
    Surface s = make(Fmt::ARGB, 9, 1);
    for (int x = 0; x < 9; ++x) set(s.get(), x, 0, 10 * x, 0, 0, 255);
    SDL_Rect const srect{0, 0, 8, 1}, drect{1, 0, 0, 0};
    EXPECT_EQ(_xSDL_blit_matte(s.get(), &srect, s.get(), &drect), 0);
    for (int x = 1; x < 9; ++x) EXPECT_EQ(channel(s.get(), x, 0, 0), 10u * (x - 1));
}

TEST(BlendBlit, LocksSurfacesThatNeedIt)
{
    // A colour-keyed surface encoded for RLE needs locking to give its pixels back.
    Surface src = make(Fmt::XRGB, 4, 2), scratch = make(Fmt::XRGB, 4, 2), dst = make(Fmt::XRGB, 4, 2);
    fill(src.get(), 90, 80, 70, 0);
    set(src.get(), 0, 0, 1, 2, 3, 0);
    SDL_SetColorKey(src.get(), SDL_SRCCOLORKEY | SDL_RLEACCEL, pack(src.get(), 1, 2, 3, 0));
    // SDL encodes the surface when it is first blitted, not when the key is set, so this throwaway
    // blit is what makes SDL_MUSTLOCK true below.
    SDL_BlitSurface(src.get(), nullptr, scratch.get(), nullptr);
    ASSERT_TRUE(SDL_MUSTLOCK(src.get()));
    EXPECT_EQ(_xSDL_blit_matte(src.get(), nullptr, dst.get(), nullptr), 0);
    // The lock count is back at 0, so each lock was paired with an unlock.
    EXPECT_EQ(src->locked, 0);
    EXPECT_EQ(rgb(dst.get(), 3, 1), (Rgb{90, 80, 70}));
    // The matte blit copies the keyed pixel too: the key has no say, and its colour is back once
    // the lock has decoded the pixels.
    EXPECT_EQ(rgb(dst.get(), 0, 0), (Rgb{1, 2, 3}));

    // The scaled blits and the resamplers lock the same way.
    fill(dst.get(), 0, 0, 0, 0);
    SDL_Rect const stretched{0, 0, 4, 2};
    EXPECT_EQ(_xSDL_blit_scale_matte(src.get(), nullptr, dst.get(), &stretched), 0);
    EXPECT_EQ(src->locked, 0);
    EXPECT_EQ(rgb(dst.get(), 3, 1), (Rgb{90, 80, 70}));
    // Half of 4 x 2 is 2 x 1. The pixel checked at x 1 stands for source columns 2 and 3, away
    // from the odd pixel at the corner.
    Surface half(_xSDL_resize_by_fxy(src.get(), 0.5, 0.5, 0));
    ASSERT_TRUE(half);
    EXPECT_EQ(src->locked, 0);
    EXPECT_EQ(rgb(half.get(), 1, 0), (Rgb{90, 80, 70}));
}

TEST(BlendBlit, MoveConvertsAllFourChannels)
{
    Surface src = make(Fmt::RGBA, 3, 1), dst = make(Fmt::ARGB, 3, 1);
    set(src.get(), 1, 0, 11, 22, 33, 44);
    // Moving one to the left brings source column 1 to column 0 of the destination.
    SDL_Rect const drect{-1, 0, 0, 0};
    EXPECT_EQ(_xSDL_blit_move(src.get(), nullptr, dst.get(), &drect), 0);
    // In hex the four channels are 0B, 16, 21 and alpha 2C. Unlike the blends, the move replaces
    // the destination's alpha.
    EXPECT_EQ(raw(dst.get(), 0, 0), 0x2C0B1621u);
}

TEST(BlendBlit, LinesStepAlongTheLongerAxis)
{
    struct Case {
        int x0, y0, x1, y1;
        std::vector<std::pair<int, int>> points;
    };
    // The shorter axis takes the nearest pixel, and a tie stays on the side of the starting point.
    // From (0, 0) to (4, 2) the line is at y 0.5 for x 1 and keeps 0; drawn backwards it reaches
    // the same x with y 1. The two directions can therefore cover different pixels.
    Case const cases[] = {
        {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {4, 2, 0, 0, {{4, 2}, {3, 2}, {2, 1}, {1, 1}, {0, 0}}},
        {1, 0, 2, 3, {{1, 0}, {1, 1}, {2, 2}, {2, 3}}},
        {2, 2, 2, 2, {{2, 2}}},
        {-2, 1, 1, 1, {{0, 1}, {1, 1}}},  // pixels outside the surface are skipped
    };
    for (Case const& c : cases) {
        Surface s = make(Fmt::ARGB, 5, 4);
        fill(s.get(), 0, 0, 0, 0);
        EXPECT_EQ(_xSDL_blit_line(s.get(), c.x0, c.y0, c.x1, c.y1, 0x11223344), 0);
        std::vector<std::pair<int, int>> drawn;
        // The colour is stored as it is, alpha included and without blending: 0xRRGGBBAA
        // 0x11223344 becomes 0x44112233 in ARGB.
        for (auto const& [x, y] : c.points) EXPECT_EQ(raw(s.get(), x, y), 0x44112233u) << x << "," << y;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                if (raw(s.get(), x, y)) drawn.emplace_back(x, y);
        // The listed points were all found above, so an equal count proves that no other pixel was
        // touched.
        EXPECT_EQ(drawn.size(), c.points.size());
    }
    Surface s = make(Fmt::ARGB, 2, 2);
    fill(s.get(), 0, 0, 0, 0);
    // A colour with alpha 0 draws nothing yet succeeds; had it been stored, the pixel would read
    // 0x00FFFFFF.
    EXPECT_EQ(_xSDL_blit_line(s.get(), 0, 0, 1, 1, 0xFFFFFF00), 0);
    EXPECT_EQ(raw(s.get(), 0, 0), 0u);
    EXPECT_EQ(_xSDL_blit_line(nullptr, 0, 0, 1, 1, 0xFFFFFFFF), -1);
}

TEST(BlendBlit, RectangleHelpers)
{
    SDL_Rect out;
    // Right and bottom edges are exclusive: c starts at x 10, where a ends, so the two only touch
    // and their intersection is empty.
    SDL_Rect const a{0, 0, 10, 10}, b{5, -2, 10, 4}, c{10, 0, 3, 3};
    EXPECT_TRUE(_xSDL_IntersectRect(&a, &b, &out));
    EXPECT_EQ((std::array<int, 4>{out.x, out.y, out.w, out.h}), (std::array<int, 4>{5, 0, 5, 2}));
    EXPECT_FALSE(_xSDL_IntersectRect(&a, &c, &out));
    EXPECT_EQ(out.w, 0);

    Surface s = make(Fmt::XRGB, 8, 6);
    SDL_Rect const clip{1, 1, 5, 5};
    SDL_SetClipRect(s.get(), &clip);
    // Without a rectangle the result is the clip rectangle, not the whole 8 x 6 surface.
    EXPECT_TRUE(_xSDL_calc_dest_rect(s.get(), nullptr, out));
    EXPECT_EQ((std::array<int, 4>{out.x, out.y, out.w, out.h}), (std::array<int, 4>{1, 1, 5, 5}));
    EXPECT_FALSE(_xSDL_calc_dest_rect(nullptr, nullptr, out));

    // The corners may come in any order, and the size is the plain difference without an extra
    // pixel: 7 - 3 = 4 wide, 9 - 2 = 7 high.
    _XSDL_pts_to_rect(7, 2, 3, 9, &out);
    EXPECT_EQ((std::array<int, 4>{out.x, out.y, out.w, out.h}), (std::array<int, 4>{3, 2, 4, 7}));
}
