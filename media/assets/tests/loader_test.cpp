// Surfaces and the loader on SDL's dummy video driver, over real PNG images in a test pack and as
// plain files; and the zoom cache.
#include "media/assets/loader.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "engine/testing/scoped_failure_shutdown.hpp"
#include "media/assets/screen_hacks.hpp"
#include "media/blit/alpha_runs.hpp"
#include "media/assets/tests/image_fixtures.hpp"
#include "media/assets/zoom_cache.hpp"

namespace fs = std::filesystem;

namespace {

using Kt::Vec2;

// The loader's names carry a leading dot that the pack's member names lack, so image 10 is asked
// for as ".i/game/particles/p10.png".
std::string particle_name(int i) { return ".i/game/particles/p" + std::to_string(i) + ".png"; }

// A display of the given size, as start-up and the resolution switch leave it.
void set_display(int w, int h)
{
    // A failed ASSERT returns from this helper only: the screen view then stays as it was and the
    // caller runs on.
    ASSERT_NE(SDL_SetVideoMode(w, h, 32, SDL_SWSURFACE), nullptr) << SDL_GetError();
    ScreenHacks::set_screen_view({w, h});
}

// The program runs beside its data folder: here the test pack's, with the plain images around it.
class LoaderTest : public ::testing::Test {
protected:
    // The driver must be chosen before SDL_Init, which reads it from the environment. The display
    // comes next because images are converted to its format. The working directory is saved before
    // it is changed; relative names such as .i/plain/a.png are looked up under the new one.
    void SetUp() override
    {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        set_display(1024, 768);
        old_dir_ = fs::current_path();
        fs::current_path(VELMORA_IMAGE_RUN_DIR);
    }
    // Undoes what would outlast the test: the global loader's images, the working directory and
    // the screen view. The images are freed while SDL still runs, so SDL_Quit comes last.
    void TearDown() override
    {
        loader.unload();
        fs::current_path(old_dir_);
        ScreenHacks::set_screen_view({1024, 768});
        SDL_Quit();
    }

private:
    fs::path old_dir_;
};

// The pixel's colour as 0xRRGGBBAA.
std::uint32_t rgba_at(SDL_Surface* s, int x, int y)
{
    Uint8 r, g, b, a;
    // The pitch counts bytes and may exceed the width of the pixels, so the row is found through a
    // byte pointer. The step of 4 bytes per pixel holds only for 32-bit surfaces.
    auto const* row = static_cast<Uint8 const*>(s->pixels) + y * s->pitch;
    // Reading through the format's masks makes the result independent of the channel order in
    // memory, so it compares directly with the fixtures' values.
    SDL_GetRGBA(*reinterpret_cast<Uint32 const*>(row + x * 4), s->format, &r, &g, &b, &a);
    return std::uint32_t(r) << 24 | std::uint32_t(g) << 16 | std::uint32_t(b) << 8 | a;
}

}  // namespace

// At 1024 x 768 these images keep their size, so world and screen sizes must agree and single
// pixels can be compared exactly.
TEST_F(LoaderTest, AnImageComesFromThePackBeforeAPlainFileWithItsPixelsInTheDisplayFormat)
{
    Loader l("");
    struct Case {
        char const* name;
        Vec2<int> size;
    };
    // The plain file .i/game/grid.png is 3 x 3: the pack's 45 x 45 member shadows it.
    Case const cases[] = {{".i/game/grid.png", {45, 45}}, {".i/plain/b.png", {6, 3}}, {".i/menu/title_bg.png", {1024, 768}}};
    for (auto const& c : cases) {
        Surf* s = l.get_surface(c.name);
        ASSERT_TRUE(Surf::ok(s)) << c.name;
        EXPECT_EQ(s->name(), c.name);
        EXPECT_EQ(s->world_wh(), c.size) << c.name;
        EXPECT_EQ(s->screen_wh(), c.size) << c.name;
        SDL_PixelFormat const* f = s->surface()->format;
        EXPECT_EQ(f->BitsPerPixel, 32) << c.name;
        EXPECT_NE(f->Amask, 0u) << c.name;
        // The smallest image here is 6 x 3, so the fixed points lie inside each one. Odd columns
        // are translucent and even ones opaque: (3, 1) must read 0x0F030480 and (2, 2) 0x0A0604FF.
        for (Vec2<int> p : {Vec2<int>(0, 0), Vec2<int>(3, 1), Vec2<int>(2, 2), Vec2<int>(c.size.x - 1, c.size.y - 1)})
            EXPECT_EQ(rgba_at(s->surface(), p.x, p.y), image_fixtures::pixel(p.x, p.y)) << c.name << " " << p.x;
    }
}

using LoaderDeathTest = LoaderTest;

// EXPECT_EXIT runs its statement in a child process and matches what that wrote to stderr, so the
// exit leaves this process and its images as they were.
TEST_F(LoaderDeathTest, AnImageInNeitherThePackNorAFileEndsTheProgramNamingIt)
{
    // Only loading looks for the bytes: registering the name is harmless.
    Loader l("");
    Surf* s = l.get_surface_delayed(".i/game/nowhere.png");
    EXPECT_EXIT(s->load(), ::testing::ExitedWithCode(1),
                "^velmora-sudoku: cannot read the image \"\\.i/game/nowhere\\.png\" from data/q\\.dat or as a file\n$");
    // Declared only now because the pattern above ends with the message itself; with this in scope
    // the output must go on with the line "shut down".
    Kt::testing::ScopedFailureShutdown shutdown;
    EXPECT_EXIT(l.get_surface(".i/plain/missing.png"), ::testing::ExitedWithCode(1),
                "\\.i/plain/missing\\.png.*\nshut down\n$");
}

TEST_F(LoaderDeathTest, AnImageThatCannotBeDecodedEndsTheProgramNamingIt)
{
    Loader l("");
    // Registering is harmless here too; a damaged member, or a damaged plain file, ends the program.
    Surf* s = l.get_surface_delayed(std::string(".") + image_fixtures::damaged);
    EXPECT_FALSE(Surf::ok(s));
    Kt::testing::ScopedFailureShutdown shutdown;
    EXPECT_EXIT(s->load(), ::testing::ExitedWithCode(1),
                "velmora-sudoku: cannot decode the image \"\\.i/game/damaged\\.png\" in data/q\\.dat: .*\n"
                "shut down\n$");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the child process reads it.
    std::ofstream(".i/plain/garbage.png", std::ios::binary) << "not an image at all";
    EXPECT_EXIT(l.get_surface(".i/plain/garbage.png"), ::testing::ExitedWithCode(1),
                "cannot decode the image \"\\.i/plain/garbage\\.png\" in its own file: ");
    // The folder is shared with the other tests, so the file must go. The check before it is an
    // EXPECT, which lets the test reach this line even when it fails.
    std::filesystem::remove(".i/plain/garbage.png");
    EXPECT_FALSE(Surf::ok(nullptr));
}

TEST_F(LoaderTest, LoadingAndFreeingTwiceChangeNothingAndTheWorldSizeOutlivesTheImage)
{
    Loader l("");
    Surf* delayed = l.get_surface_delayed(".i/plain/a.png");
    EXPECT_FALSE(Surf::ok(delayed));
    // A registered image is returned as it is, not loaded.
    EXPECT_EQ(l.get_surface(".i/plain/a.png"), delayed);
    EXPECT_FALSE(Surf::ok(delayed));

    delayed->load();
    // Kept to show that the second load returns early: decoding again would put another surface in
    // its place.
    SDL_Surface* const first = delayed->surface();
    delayed->load();
    EXPECT_EQ(delayed->surface(), first);
    EXPECT_EQ(delayed->screen_wh(), Vec2<int>(4, 2));

    delayed->unload();
    // The second call must find nothing to free; freeing the same surface twice would corrupt the
    // heap.
    delayed->unload();
    EXPECT_FALSE(Surf::ok(delayed));
    EXPECT_EQ(delayed->screen_wh(), Vec2<int>(0, 0));
    EXPECT_EQ(delayed->world_wh(), Vec2<int>(4, 2));
}

// Uses the global loader, because load_particles() schedules its images there and fills the global
// particles array.
TEST_F(LoaderTest, ScheduledImagesLoadOnePerJobInByteWiseNameOrder)
{
    load_particles();
    for (int i = 0; i < image_fixtures::particle_count; ++i) {
        ASSERT_NE(particles[i], nullptr);
        EXPECT_EQ(particles[i]->name(), particle_name(i));
        EXPECT_FALSE(Surf::ok(particles[i]));
    }
    // Scheduling again keeps each name once; a loaded image may be scheduled too.
    Surf* b = loader.get_surface(".i/plain/b.png");
    EXPECT_EQ(loader.schedule_surface(".i/plain/b.png"), b);
    EXPECT_EQ(loader.schedule_surface(particle_name(0)), particles[0]);

    // Names compare byte by byte and '.' (0x2E) sorts before '0' (0x30), so p1.png precedes
    // p10.png, and both p10.png and p11.png precede p2.png.
    int const byte_order[] = {0, 1, 10, 11, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int k = 0; k < image_fixtures::particle_count; ++k) {
        ASSERT_TRUE(loader.has_jobs());
        loader.process_job();
        int const i = byte_order[k];
        EXPECT_TRUE(Surf::ok(particles[i])) << i;
        EXPECT_EQ(particles[i]->world_wh(), Vec2<int>(i + 2, 4));
        // The next image in order must still be waiting, which shows that one job loads one image.
        // The last particle has no successor to look at.
        if (k + 1 < image_fixtures::particle_count) {
            EXPECT_FALSE(Surf::ok(particles[byte_order[k + 1]])) << k;
        }
    }
    // ".i/plain/b.png" sorts after the particles, and is already loaded.
    ASSERT_TRUE(loader.has_jobs());
    // The thirteenth job, after twelve particles: had a repeated scheduling added a second entry,
    // jobs would still be left after it.
    loader.process_job();
    EXPECT_FALSE(loader.has_jobs());
    EXPECT_EQ(loader.get_surface(".i/plain/b.png"), b);
    // With no jobs left, the call must simply return.
    loader.process_job();

    unload_particles();
    for (Surf* p : particles) EXPECT_FALSE(Surf::ok(p));
    EXPECT_TRUE(Surf::ok(b));
}

// Sizes shrink by 800 / 1024 = 0.78125 and the fraction is dropped: 45 gives 35.16, so 35, and 8 x
// 4 gives 6.25 x 3.125, so 6 x 3.
TEST_F(LoaderTest, A1024x768BackgroundBecomes800x600OnTheSmallDisplay)
{
    // The display must change before the images are asked for, since the rescaling happens at
    // load.
    set_display(800, 600);
    Loader l("");
    struct Case {
        char const* name;
        Vec2<int> world, screen;
    };
    Case const cases[] = {
        {".i/menu/title_bg.png", {1024, 768}, {800, 600}},
        {".i/game/grid.png", {45, 45}, {35, 35}},
        {".i/plain/c.png", {8, 4}, {6, 3}},
    };
    for (auto const& c : cases) {
        Surf* s = l.get_surface(c.name);
        ASSERT_TRUE(Surf::ok(s)) << c.name;
        EXPECT_EQ(s->world_wh(), c.world) << c.name;
        EXPECT_EQ(s->screen_wh(), c.screen) << c.name;
        EXPECT_EQ(s->surface()->format->BitsPerPixel, 32) << c.name;
        // Resized, the picture is in the display's format with alpha already: converting it once more
        // gives the same format and pixels.
        SDL_Surface* const converted = SDL_DisplayFormatAlpha(s->surface());
        ASSERT_NE(converted, nullptr) << c.name;
        SDL_PixelFormat const& f = *s->surface()->format;
        SDL_PixelFormat const& g = *converted->format;
        EXPECT_EQ(std::tie(f.BitsPerPixel, f.Rmask, f.Gmask, f.Bmask, f.Amask),
                  std::tie(g.BitsPerPixel, g.Rmask, g.Gmask, g.Bmask, g.Amask))
            << c.name;
        EXPECT_EQ(s->surface()->flags & SDL_SRCALPHA, converted->flags & SDL_SRCALPHA) << c.name;
        // The comparison below covers pitch * h bytes of both surfaces, so a differing pitch has
        // to stop the test first.
        ASSERT_EQ(s->surface()->pitch, converted->pitch) << c.name;
        EXPECT_EQ(std::memcmp(s->surface()->pixels, converted->pixels, std::size_t(converted->pitch) * converted->h), 0)
            << c.name;
        // SDL_DisplayFormatAlpha returns a new surface that belongs to the caller.
        SDL_FreeSurface(converted);
    }
}

// The order is the one a resolution switch needs: note what is loaded, free it, change the
// display, then load the noted images again. Here a, c, the grid and p0 are loaded, while b is
// only registered and must stay so.
TEST_F(LoaderTest, AChangeOfResolutionReloadsExactlyTheLoadedImagesAtTheNewSize)
{
    Surf* a = loader.get_surface(".i/plain/a.png");
    Surf* b = loader.get_surface_delayed(".i/plain/b.png");
    Surf* c = loader.get_surface(".i/plain/c.png");
    Surf* grid = loader.get_surface(".i/game/grid.png");
    SDL_Surface* const grid_before = grid->surface();
    // Puts a half-size copy in the global zoom cache, so that its being empty after the unload
    // proves that freeing an image drops its copy. A copy left behind would be keyed by an address
    // that a later surface may reuse.
    ASSERT_NE(_zcache.get(grid_before, 512), nullptr);
    EXPECT_EQ(grid->alpha_runs().w(), 45);
    load_particles();
    loader.process_job();  // p0

    loader.save_loaded();
    loader.unload();
    for (Surf* s : {a, b, c, grid, particles[0]}) {
        EXPECT_FALSE(Surf::ok(s)) << s->name();
        EXPECT_EQ(s->screen_wh(), Vec2<int>(0, 0)) << s->name();
    }
    EXPECT_EQ(a->world_wh(), Vec2<int>(4, 2));
    EXPECT_EQ(_zcache.size(), 0u);

    set_display(800, 600);
    loader.reload();
    // 4 x 2 scales to 3.125 x 1.5625, which is cut to 3 x 1 and not rounded to 3 x 2.
    EXPECT_EQ(a->screen_wh(), Vec2<int>(3, 1));
    EXPECT_EQ(c->screen_wh(), Vec2<int>(6, 3));
    EXPECT_EQ(grid->screen_wh(), Vec2<int>(35, 35));
    // The runs of the picture freed went with it, whatever address the new one took.
    EXPECT_EQ(grid->alpha_runs().w(), 35);
    EXPECT_EQ(grid->alpha_runs().h(), 35);
    EXPECT_EQ(particles[0]->screen_wh(), Vec2<int>(1, 3));
    EXPECT_FALSE(Surf::ok(b));
    // The particle images are scheduled once more, and the rest of them wait.
    EXPECT_TRUE(loader.has_jobs());
    EXPECT_FALSE(Surf::ok(particles[1]));

    // The saved names were used up: a second reload loads nothing new.
    loader.unload();
    loader.reload();
    EXPECT_FALSE(Surf::ok(a));
}

// Works on software surfaces and a cache of its own, so it needs no display and its counters start
// at 0.
TEST(ZoomCache, KeepsOneCopyPerSourceAndFreesItWhenTheZoomOrTheSourceGoes)
{
    ZoomCache cache;
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 40, 20, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
    SDL_Surface* t = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
    ASSERT_TRUE(s && t);

    // A null source, a zoom of 0 and the actual size are answered before the lookup, so they store
    // nothing and count neither as hit nor as miss.
    EXPECT_EQ(cache.get(nullptr, 512), nullptr);
    EXPECT_EQ(cache.get(s, 0), nullptr);
    EXPECT_EQ(cache.get(s, 1024), s);
    EXPECT_EQ(cache.size(), 0u);

    SDL_Surface* half = cache.get(s, 512);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->w, 20);
    EXPECT_EQ(half->h, 10);
    EXPECT_EQ(cache.get(s, 512), half);
    EXPECT_EQ(cache.hits(), 1u);
    EXPECT_EQ(cache.misses(), 1u);

    // Another zoom of the same source replaces its copy: half is freed here and must not be used
    // again, and the size stays 1.
    SDL_Surface* twice = cache.get(s, 2048);
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice->w, 80);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_NE(cache.get(t, 256), nullptr);
    EXPECT_EQ(cache.size(), 2u);
    // The misses so far are s at 512, s at 2048 and t at 256.
    EXPECT_EQ(cache.misses(), 3u);

    cache.clear(s);
    EXPECT_EQ(cache.size(), 1u);
    cache.get(s, 2048);
    EXPECT_EQ(cache.misses(), 4u);
    cache.clear();
    EXPECT_EQ(cache.size(), 0u);

    // The cache owns its copies but not their sources, which are freed here.
    SDL_FreeSurface(s);
    SDL_FreeSurface(t);
}
