// Blit jobs: construction, equality, the debugging print, the routine each operation and blend draws
// with, and the alpha-intensity tween.
#include "media/compose/blit_job.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>

#include "media/blit/raster.hpp"
#include "media/compose/blit_job_effect.hpp"
#include "media/compose/tests/surfaces.hpp"

namespace {

using compose_test::make_image;
using compose_test::make_screen;
using compose_test::paint;
using compose_test::pattern;
using Kt::Rect;
using Kt::Vec2;

// The first surface's height sets how many bytes are read from both, so the second must be at
// least as tall. Comparing the pitches first keeps the rows aligned, and any padding at a row's
// end is compared along with its pixels.
bool same_pixels(SDL_Surface const* a, SDL_Surface const* b)
{
    return a->pitch == b->pitch && std::memcmp(a->pixels, b->pixels, std::size_t(a->pitch) * std::size_t(a->h)) == 0;
}

}  // namespace

// The constructor taking a rectangle uses the image's size only when width and height are both 0;
// the one taking a point has no size to start from and asks the image each time.
TEST(BlitJob, AnImageJobWithoutASizeTakesTheImagesScreenSize)
{
    BlitJob const d;
    EXPECT_EQ(d.flags, 0u);
    EXPECT_EQ(d.sp, nullptr);
    EXPECT_EQ(d.r, Rect<int>(0, 0, 0, 0));
    EXPECT_EQ(d.cl, Kt::Color(0x000000FF));
    EXPECT_EQ(d.ai, 0);

    // Width and height differ, so a job that swapped them would fail.
    auto img = make_image("i", 45, 30, pattern);
    Surf unloaded("u", nullptr);
    struct Case {
        BlitJob job;
        Rect<int> r;
    };
    // With the 45 x 30 image, a size of 0 x 0 becomes 45 x 30, while 10 x 0 stays as given because
    // one side is set. An unloaded or null image has no size to lend, and a fill has no image at
    // all, so those sizes stay 0 x 0.
    Case const cases[] = {
        {{Kt::BLIT_SURF, Kt::BLEND_ALPHA, img.get(), Rect<int>(5, 6, 0, 0), Kt::Color::red, 200}, {5, 6, 45, 30}},
        {{Kt::BLIT_SURF, Kt::BLEND_ALPHA, img.get(), Rect<int>(5, 6, 10, 0), Kt::Color::red, 200}, {5, 6, 10, 0}},
        {{Kt::BLIT_SURF, Kt::BLEND_ALPHA, &unloaded, Rect<int>(5, 6, 0, 0), Kt::Color::red, 200}, {5, 6, 0, 0}},
        {{Kt::BLIT_RECT, Kt::BLEND_MATTE, nullptr, Rect<int>(1, 2, 0, 0), Kt::Color::red, 200}, {1, 2, 0, 0}},
        {{Kt::BLIT_SURF, Kt::BLEND_ADDITIVE, img.get(), Vec2<int>(-7, 8), Kt::Color::red, 200}, {-7, 8, 45, 30}},
        {{Kt::BLIT_SURF, Kt::BLEND_ADDITIVE, &unloaded, Vec2<int>(7, 8), Kt::Color::red, 200}, {7, 8, 0, 0}},
        {{Kt::BLIT_SURF, Kt::BLEND_ADDITIVE, nullptr, Vec2<int>(7, 8), Kt::Color::red, 200}, {7, 8, 0, 0}},
    };
    for (auto const& c : cases) EXPECT_EQ(c.job.r, c.r) << c.job;
    // The operation and the blend share one word, each in its own bits.
    EXPECT_EQ(cases[0].job.flags, unsigned(Kt::BLIT_SURF | Kt::BLEND_ALPHA));
    EXPECT_EQ(cases[0].job.cl, Kt::Color::red);
    EXPECT_EQ(cases[0].job.ai, 200);
}

TEST(BlitJob, JobsAreEqualFieldByFieldWithImagesComparedAsPointers)
{
    auto img = make_image("i", 4, 4, pattern);
    auto twin = make_image("i", 4, 4, pattern);  // the same pixels, another image
    BlitJob const base(Kt::BLIT_SURF, Kt::BLEND_ALPHA, img.get(), Rect<int>(1, 2, 3, 4), 0x11223344, 9);
    EXPECT_EQ(base, BlitJob(base));

    // Each change touches one field and leaves the others equal, so a comparison that skipped a
    // field fails at that field's index. The base rectangle has no zero in it, which makes setting
    // any side to 0 a real change.
    std::function<void(BlitJob&)> const changes[] = {
        [](BlitJob& j) { j.flags = Kt::BLIT_SURF | Kt::BLEND_ADDITIVE; },
        [&](BlitJob& j) { j.sp = twin.get(); },
        [](BlitJob& j) { j.sp = nullptr; },
        [](BlitJob& j) { j.cl = 0x11223345; },
        [](BlitJob& j) { j.ai = 10; },
        [](BlitJob& j) { j.r.x = 0; },
        [](BlitJob& j) { j.r.y = 0; },
        [](BlitJob& j) { j.r.w = 0; },
        [](BlitJob& j) { j.r.h = 0; },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        // A fresh copy each time keeps the changes from piling up and hiding one another.
        BlitJob other = base;
        changes[i](other);
        EXPECT_FALSE(base == other) << i;
        EXPECT_TRUE(base != other) << i;
    }

    // Lists compare the jobs they point at, position by position.
    BlitJob a = base, a2 = base, b = base;
    b.ai = 1;
    std::vector<BlitJob*> const ab{&a, &b};
    // &a and &a2 are different addresses holding equal jobs. The standard comparison of pointer
    // vectors would call these lists different, and the compositor would then see a change in
    // every frame, as each frame queues new copies.
    EXPECT_TRUE(ab == (std::vector<BlitJob*>{&a2, &b}));
    EXPECT_FALSE(ab == (std::vector<BlitJob*>{&b, &a}));
    EXPECT_FALSE(ab == (std::vector<BlitJob*>{&a}));
    EXPECT_TRUE(std::vector<BlitJob*>{} == std::vector<BlitJob*>{});
}

TEST(BlitJob, PrintsItsFieldsForDebugging)
{
    BlitJob const j(Kt::BLIT_RECT, Kt::BLEND_ALPHA, nullptr, Rect<int>(-1, 2, 3, 4), 0x11223344, 'A');
    std::ostringstream sp;
    // How a null pointer prints depends on the standard library, so the expected text is taken
    // from a stream too.
    sp << static_cast<void const*>(nullptr);
    std::ostringstream out;
    out << j;
    // The colour prints in decimal, 0x11223344 being 287454020, and ai prints as a character
    // because it is an unsigned char.
    EXPECT_EQ(out.str(), "{flags=20 sp=" + sp.str() + " ai=A cl=287454020 r=(-1,2,3,4)}");
}

// Each job draws exactly what its routine draws with the arguments it should pass, inside the
// screen's clip rectangle, or draws nothing at all.
TEST(BlitJob, EachOperationAndBlendDrawsWithItsOwnRoutine)
{
    auto img = make_image("img", 16, 12, pattern);
    Surf unloaded("unloaded", nullptr);
    // The colour's low byte, its alpha, is 255 while ai is 180, so a routine handed one in place
    // of the other draws something else.
    Kt::Color const cl = 0x60A0C0FF;
    unsigned char const ai = 180;
    Rect<int> const at(3, 5, 16, 12);        // the image's own size
    Rect<int> const stretched(3, 5, 40, 20);  // another size
    SDL_Surface* const src = img->surface();

    using Draw = std::function<void(SDL_Surface*, SDL_Rect*)>;
    using ImageRoutine = int (*)(SDL_Surface*, SDL_Rect const*, SDL_Surface*, SDL_Rect const*, unsigned char);
    // The inner lambda captures by value because f is a parameter that is gone once the Draw is
    // returned; matte_fill does the same for its alpha.
    auto image = [&](ImageRoutine f) { return Draw([=](SDL_Surface* s, SDL_Rect* d) { f(src, nullptr, s, d, ai); }); };
    auto fill = [](int (*f)(SDL_Surface*, SDL_Rect const*, unsigned), unsigned colour) {
        return Draw([=](SDL_Surface* s, SDL_Rect* d) { f(s, d, colour); });
    };
    // The image helper always passes 180, so the case at full intensity needs a Draw of its own.
    Draw const full_alpha = [&](SDL_Surface* s, SDL_Rect* d) { _xSDL_blit_ai(src, nullptr, s, d, 255); };
    Draw const intensity_map = [&](SDL_Surface* s, SDL_Rect* d) {
        _xSDL_blit_scale_additive_blend_im_ai(src, nullptr, s, d, cl.rgba(), ai);
    };
    auto matte_fill = [&](unsigned char alpha) {
        return Draw([=](SDL_Surface* s, SDL_Rect* d) {
            SDL_FillRect(s, d, SDL_MapRGBA(s->format, Uint8(cl.r()), Uint8(cl.g()), Uint8(cl.b()), alpha));
        });
    };
    // The operation and blend come in as plain integers so that the cases can form values that no
    // single enumerator has, such as operation 3 or two blends at once.
    auto job = [&](std::uint32_t op, std::uint32_t blend, Surf const* sp, Rect<int> r, unsigned char a = 180) {
        return BlitJob(Kt::BlitOp(op), Kt::BlendMode(blend), sp, r, cl, a);
    };

    struct Case {
        char const* what;
        BlitJob job;
        Draw expected;  // null: nothing is drawn
    };
    // A size equal to the image's picks the plain routine, any other the scaled one. The alpha
    // fill puts ai in the colour's low byte: 0x60A0C0FF with 180 becomes 0x60A0C0B4. The additive,
    // multiply and dodge fills pass the colour whole, and their ai of 0 shows that it plays no
    // part. Images and fills need exactly one blend, whereas the intensity map ignores the blend
    // bits.
    Case const cases[] = {
        {"matte image", job(Kt::BLIT_SURF, Kt::BLEND_MATTE, img.get(), at), image(_xSDL_blit_matte_ai)},
        {"alpha image", job(Kt::BLIT_SURF, Kt::BLEND_ALPHA, img.get(), at), image(_xSDL_blit_ai)},
        {"alpha image, full intensity", job(Kt::BLIT_SURF, Kt::BLEND_ALPHA, img.get(), at, 255), full_alpha},
        {"additive image", job(Kt::BLIT_SURF, Kt::BLEND_ADDITIVE, img.get(), at), image(_xSDL_blit_additive_blend_ai)},
        {"multiply image", job(Kt::BLIT_SURF, Kt::BLEND_MULTIPLY, img.get(), at), image(_xSDL_blit_multiply_blend_ai)},
        {"dodge image", job(Kt::BLIT_SURF, Kt::BLEND_DODGE, img.get(), at), image(_xSDL_blit_dodge_blend_ai)},
        {"scaled matte", job(Kt::BLIT_SURF, Kt::BLEND_MATTE, img.get(), stretched), image(_xSDL_blit_scale_matte_ai)},
        {"scaled alpha", job(Kt::BLIT_SURF, Kt::BLEND_ALPHA, img.get(), stretched), image(_xSDL_blit_scale_ai)},
        {"scaled additive", job(Kt::BLIT_SURF, Kt::BLEND_ADDITIVE, img.get(), stretched),
         image(_xSDL_blit_scale_additive_blend_ai)},
        {"scaled multiply", job(Kt::BLIT_SURF, Kt::BLEND_MULTIPLY, img.get(), stretched),
         image(_xSDL_blit_scale_multiply_blend_ai)},
        {"scaled dodge", job(Kt::BLIT_SURF, Kt::BLEND_DODGE, img.get(), stretched),
         image(_xSDL_blit_scale_dodge_blend_ai)},
        {"matte fill", job(Kt::BLIT_RECT, Kt::BLEND_MATTE, nullptr, stretched), matte_fill(ai)},
        {"matte fill at ai 0", job(Kt::BLIT_RECT, Kt::BLEND_MATTE, nullptr, stretched, 0), matte_fill(0)},
        {"alpha fill", job(Kt::BLIT_RECT, Kt::BLEND_ALPHA, nullptr, stretched),
         fill(_xSDL_fillrect_alpha, (cl.rgba() & 0xFFFFFF00u) | ai)},
        {"additive fill", job(Kt::BLIT_RECT, Kt::BLEND_ADDITIVE, nullptr, stretched, 0),
         fill(_xSDL_fillrect_additive_blend, cl.rgba())},
        {"multiply fill", job(Kt::BLIT_RECT, Kt::BLEND_MULTIPLY, nullptr, stretched, 0),
         fill(_xSDL_fillrect_multiply_blend, cl.rgba())},
        {"dodge fill", job(Kt::BLIT_RECT, Kt::BLEND_DODGE, nullptr, stretched, 0),
         fill(_xSDL_fillrect_dodge_blend, cl.rgba())},
        {"intensity map", job(Kt::BLIT_IM, 0, img.get(), stretched), intensity_map},
        {"intensity map, matte bit", job(Kt::BLIT_IM, Kt::BLEND_MATTE, img.get(), stretched), intensity_map},
        {"intensity map, two bits", job(Kt::BLIT_IM, Kt::BLEND_ALPHA | Kt::BLEND_DODGE, img.get(), stretched),
         intensity_map},
        {"fill without a blend", job(Kt::BLIT_RECT, 0, nullptr, stretched), nullptr},
        {"fill with two blends", job(Kt::BLIT_RECT, Kt::BLEND_MATTE | Kt::BLEND_ALPHA, nullptr, stretched), nullptr},
        {"image without a blend", job(Kt::BLIT_SURF, 0, img.get(), at), nullptr},
        {"image with two blends", job(Kt::BLIT_SURF, Kt::BLEND_ALPHA | Kt::BLEND_ADDITIVE, img.get(), at), nullptr},
        {"unloaded image", job(Kt::BLIT_SURF, Kt::BLEND_ALPHA, &unloaded, stretched), nullptr},
        {"no image", job(Kt::BLIT_SURF, Kt::BLEND_ALPHA, nullptr, stretched), nullptr},
        {"intensity map without an image", job(Kt::BLIT_IM, 0, &unloaded, stretched), nullptr},
        {"operation 0", job(0, Kt::BLEND_MATTE, img.get(), stretched), nullptr},
        {"operation 3", job(3, Kt::BLEND_MATTE, img.get(), stretched), nullptr},
        {"operation 5", job(5, Kt::BLEND_MATTE, img.get(), stretched), nullptr},
        {"operation 6", job(6, Kt::BLEND_MATTE, img.get(), stretched), nullptr},
        {"operation 7", job(7, Kt::BLEND_MATTE, img.get(), stretched), nullptr},
    };

    SDL_Surface* const background = make_screen(64, 48);
    paint(background, [](int x, int y) { return compose_test::pattern(y, x) | 0xFF; });
    // The clip spans x 4..33 and y 6..17. A job at its image's size spans x 3..18 and y 5..16, cut
    // at the left and top; a stretched one spans x 3..42 and y 5..24, cut on all four sides.
    SDL_Rect const clip{4, 6, 30, 12};  // cuts every job on two sides at least
    for (auto const& c : cases) {
        SDL_Surface* drawn = make_screen(64, 48);
        SDL_Surface* expected = make_screen(64, 48);
        for (SDL_Surface* s : {drawn, expected}) {
            // The copy must come before the clip is set, since SDL clips blits to the
            // destination's clip rectangle. In the other order the pixels outside it would differ
            // from the background, and the check below that a case shows something would pass even
            // if nothing were drawn.
            SDL_BlitSurface(background, nullptr, s, nullptr);
            SDL_SetClipRect(s, &clip);
        }
        c.job.execute(drawn);
        // Without an expected routine the surface stays a copy of the background, so the job must
        // leave its own untouched as well.
        if (c.expected) {
            SDL_Rect d{Sint16(c.job.r.x), Sint16(c.job.r.y), Uint16(c.job.r.w), Uint16(c.job.r.h)};
            c.expected(expected, &d);
            // If the routine changed no pixel here, a job that drew nothing would pass unnoticed.
            EXPECT_FALSE(same_pixels(expected, background)) << c.what << ": the case shows nothing";
        }
        EXPECT_TRUE(same_pixels(drawn, expected)) << c.what;
        SDL_FreeSurface(drawn);
        SDL_FreeSurface(expected);
    }
    SDL_FreeSurface(background);
}

TEST(BlitJobTweenAiEffect, TweensTheAlphaIntensityOfEveryJobWhileActive)
{
    BlitJob full, half;
    full.ai = 255;
    half.ai = 128;
    // The job is passed by value, so every application starts from the original ai; the effect is
    // passed by reference and keeps its progress.
    auto apply = [](BlitJobTweenAiEffect& e, BlitJob j) {
        e(j);
        return int(j.ai);
    };

    BlitJobTweenAiEffect up(0, 200, 100);
    EXPECT_TRUE(up.is_active());
    EXPECT_EQ(apply(up, full), 0);
    // Progress comes from the second argument alone: 200 * 25 / 100 gives 50, whatever the first
    // one says.
    up.tick(1000, 25);
    EXPECT_EQ(up.current, 50u);
    // Scaling would give 255 * 50 / 256 = 49, so a job at full intensity takes the tween's value
    // itself. Other jobs are scaled, 128 becoming 25.
    EXPECT_EQ(apply(up, full), 50);
    EXPECT_EQ(apply(up, half), 128 * 50 / 256);
    // 25 + 75 reaches the duration of 100 exactly, which already ends the tween.
    up.tick(1075, 75);
    EXPECT_FALSE(up.is_active());
    EXPECT_EQ(apply(up, half), 128);  // an ended tween leaves jobs alone
    // A tick after the end adds nothing, so elapsed stays at 100 instead of going to 125.
    up.tick(1100, 25);
    EXPECT_EQ(up.elapsed, 100u);

    BlitJobTweenAiEffect down(200, 100, 30);
    down.tick(0, 10);
    // 100 * 10 / 30 is cut to 33 before it is subtracted, which gives 167.
    EXPECT_EQ(down.current, 200u - 100u * 10u / 30u);
    // A tween of no duration has ended before its first tick, so the compositor's next tick
    // deletes it without advancing it.
    EXPECT_FALSE(BlitJobTweenAiEffect(10, 20, 0).is_active());
}
