// The full-intensity alpha blit against SDL's own, bit for bit, on every picture of the built pack as the
// loader makes it at both screen sizes, onto the display and onto a surface with alpha.
#include "media/assets/qdata.hpp"
#include "media/blit/alpha_runs.hpp"
#include "media/blit/blend_blit.hpp"
#include "media/blit/resize.hpp"
#include "media/blit/tests/test_surfaces.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

using namespace blit_test;

namespace {

// SDL's converted pictures need a video mode; the pack is data/q.dat under the build folder.
class DisplayAndPack : public ::testing::Environment {
public:
    void SetUp() override
    {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(1024, 768, 32, SDL_SWSURFACE), nullptr) << SDL_GetError();
        ASSERT_EQ(::chdir(VELMORA_PACK_DIR), 0) << VELMORA_PACK_DIR;
    }
    void TearDown() override { SDL_Quit(); }
};

::testing::Environment* const display_and_pack = ::testing::AddGlobalTestEnvironment(new DisplayAndPack);

// A destination of w x h full of noise, the fourth byte included.
Surface noise_surface(Fmt f, int w, int h, std::uint32_t seed)
{
    Surface s = make(f, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            set_raw(s.get(), x, y, seed);
        }
    return s;
}

Surface copy_of(SDL_Surface* s)
{
    Surface c = make(s->format->Amask ? Fmt::ARGB : Fmt::XRGB, s->w, s->h);
    std::memcpy(c->pixels, s->pixels, std::size_t(s->pitch) * s->h);
    return c;
}

// The picture blitted at full intensity by ours, looking at its pixels and with its runs, and its twin
// by SDL, onto copies of each destination, whole and as a part clipped at the destination's corner.
void compare_with_sdl(SDL_Surface* picture, SDL_Surface* twin, std::string const& what)
{
    AlphaRuns const runs(picture);
    int const w = picture->w, h = picture->h;
    SDL_Rect const part{Sint16(w / 4), Sint16(h / 4), Uint16(w / 2 + 1), Uint16(h / 2 + 1)};
    struct Placement {
        SDL_Rect const* srect;
        SDL_Rect drect;
    } const placements[] = {{nullptr, {11, 7, 0, 0}}, {&part, {-3, -5, 0, 0}}};
    for (Fmt f : {Fmt::XRGB, Fmt::ARGB}) {
        Surface const before = noise_surface(f, w + 24, h + 16, std::uint32_t(w * 7919 + h));
        for (Placement const& p : placements) {
            SCOPED_TRACE(what + (f == Fmt::XRGB ? " onto the display" : " onto alpha") + (p.srect ? ", part" : ", whole"));
            Surface ours = copy_of(before.get()), with_runs = copy_of(before.get()), theirs = copy_of(before.get());
            SDL_Rect sdl_srect = p.srect ? *p.srect : SDL_Rect{}, sdl_drect = p.drect;
            int const sdl_result = SDL_BlitSurface(twin, p.srect ? &sdl_srect : nullptr, theirs.get(), &sdl_drect);
            EXPECT_EQ(_xSDL_blit_ai(picture, p.srect, ours.get(), &p.drect, 255), sdl_result);
            EXPECT_EQ(_xSDL_blit_alpha_runs(picture, runs, p.srect, with_runs.get(), &p.drect), sdl_result);
            std::size_t const bytes = std::size_t(ours->pitch) * ours->h;
            ASSERT_EQ(std::memcmp(ours->pixels, theirs->pixels, bytes), 0);
            ASSERT_EQ(std::memcmp(with_runs->pixels, theirs->pixels, bytes), 0) << "with runs";
        }
    }
}

}  // namespace

TEST(FullAlphaOnThePack, GivesSdlsPixelsOnEveryPicture)
{
    std::unique_ptr<QDataIndex const> const index(qdata_build_index());
    int pictures = 0;
    for (auto const& member : *index) {
        std::string const& name = member.first;
        if (name.rfind("i/", 0) != 0) continue;
        SDL_Surface* decoded = IMG_Load_RW(qdata_find(name), 1);
        ASSERT_NE(decoded, nullptr) << name;
        Surface const world(SDL_DisplayFormatAlpha(decoded));
        SDL_FreeSurface(decoded);
        ASSERT_TRUE(world) << name;
        // At 800 x 600 the loader keeps the resized picture as the resampler makes it, without converting
        // it to the display format once more: SDL draws the twice-converted picture the same.
        Surface const screen(_xSDL_resize_by_fxy(world.get(), 0.78125, 0.78125, 3));
        ASSERT_TRUE(screen) << name;
        Surface const converted(SDL_DisplayFormatAlpha(screen.get()));
        ASSERT_TRUE(converted) << name;
        compare_with_sdl(world.get(), world.get(), name);
        compare_with_sdl(screen.get(), converted.get(), name + " at 800 x 600");
        ++pictures;
    }
    ASSERT_GT(pictures, 0) << "no pictures in the pack";
}
