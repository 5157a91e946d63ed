// Speed of the raster library's hot paths beside SDL's own blitter, memcpy and pixman, at the sizes the
// game draws on its 1024 x 768 display.
//
// Run by hand from the build folder: media/blit/media_blit_bench. Without arguments it runs nine rounds
// of every benchmark, interleaved in random order; the last lines give each ratio ours / reference
// from the medians, against its goal. The _narrow fills run the loops of processors without AVX2.
#include "media/blit/alpha_runs.hpp"
#include "media/blit/blend_blit.hpp"
#include "media/blit/packed_jobs.hpp"
#include "media/blit/resize.hpp"
#include "media/blit/scaled_blit.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int width = 1024, height = 768;

struct Size {
    int w, h;
};
constexpr Size cell{70, 70}, board_sprite{45, 45}, menu_button{398, 90}, full{width, height};

// The display surface of the program: 32-bit, no alpha.
SDL_Surface* display()
{
    static SDL_Surface* s = [] {
        SDL_Surface* d = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
        SDL_FillRect(d, nullptr, 0x00406080);
        return d;
    }();
    return s;
}

enum class Alpha {
    spread,  // every alpha from transparent to opaque equally often: SDL's worst case
    sprite,  // mostly clear or opaque with soft edges, as the pack's pictures are
    button,  // opaque with soft rounded edges, as the menu buttons are
    opaque,  // a background
};

// Shading off over about four pixels at the rim of a shape, from opaque `inside` pixels within it.
unsigned soft_edge(double inside)
{
    return unsigned(std::clamp(inside * 64 + 128, 0.0, 255.0));
}

// Discs on a grid of 70-pixel cells: some half of the picture opaque, a third clear.
unsigned sprite_alpha(int x, int y)
{
    double const dx = x % 70 - 34.5, dy = y % 70 - 34.5;
    return soft_edge(28 - std::sqrt(dx * dx + dy * dy));
}

// A rectangle with corners of radius 12 filling the picture but for a margin of 2 pixels.
unsigned button_alpha(int x, int y, Size size)
{
    double const r = 12;
    double const qx = std::abs(x + 0.5 - size.w / 2.0) - (size.w / 2.0 - 2 - r);
    double const qy = std::abs(y + 0.5 - size.h / 2.0) - (size.h / 2.0 - 2 - r);
    double const outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
    return soft_edge(-outside);
}

unsigned alpha_at(int x, int y, Size size, Alpha alpha)
{
    switch (alpha) {
    case Alpha::spread:
        return unsigned(x + 3 * y) & 0xFF;
    case Alpha::sprite:
        return sprite_alpha(x, y);
    case Alpha::button:
        return button_alpha(x, y, size);
    case Alpha::opaque:
        break;
    }
    return 255;
}

// An image in the display format with alpha, as the loader makes them, with colours that vary.
SDL_Surface* make_image(Size size, Alpha alpha)
{
    SDL_Surface* i = SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, size.w, size.h, 32, 0x00FF0000, 0x0000FF00,
                                          0x000000FF, 0xFF000000);
    for (int y = 0; y < size.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(i->pixels) + y * i->pitch);
        for (int x = 0; x < size.w; ++x) {
            row[x] = std::uint32_t(alpha_at(x, y, size, alpha)) << 24 | (((x * 7919u) ^ (y * 104729u)) & 0xFFFFFF);
        }
    }
    SDL_SetAlpha(i, SDL_SRCALPHA, 255);
    return i;
}

SDL_Surface* image(Size size, Alpha alpha)
{
    static std::map<std::pair<long, int>, SDL_Surface*> made;
    SDL_Surface*& s = made[{long(size.w) << 16 | size.h, int(alpha)}];
    if (!s) s = make_image(size, alpha);
    return s;
}

// Where a picture of that size is drawn: away from the display's edges, as on the board.
SDL_Rect place(Size size)
{
    return SDL_Rect{Sint16((width - size.w) / 3), Sint16((height - size.h) / 3), Uint16(size.w), Uint16(size.h)};
}

// --- alpha blits: ours at 128 and at full intensity with the runs found once, SDL's own ---------

void ours_alpha_128(benchmark::State& state, Size size, Alpha alpha)
{
    SDL_Surface* const src = image(size, alpha);
    SDL_Rect const at = place(size);
    for (auto _ : state) benchmark::DoNotOptimize(_xSDL_blit_ai(src, nullptr, display(), &at, 128));
}

// As the compositor draws a loaded picture: with the runs found once.
void ours_alpha_runs(benchmark::State& state, Size size, Alpha alpha)
{
    SDL_Surface* const src = image(size, alpha);
    AlphaRuns const runs(src);
    SDL_Rect const at = place(size);
    for (auto _ : state) benchmark::DoNotOptimize(_xSDL_blit_alpha_runs(src, runs, nullptr, display(), &at));
}

void sdl_alpha(benchmark::State& state, Size size, Alpha alpha)
{
    SDL_Surface* const src = image(size, alpha);
    SDL_Rect const at = place(size);
    for (auto _ : state) {
        SDL_Rect r = at;
        benchmark::DoNotOptimize(SDL_BlitSurface(src, nullptr, display(), &r));
    }
}

void ours_additive_255(benchmark::State& state, Size size, Alpha alpha)
{
    SDL_Surface* const src = image(size, alpha);
    SDL_Rect const at = place(size);
    for (auto _ : state) benchmark::DoNotOptimize(_xSDL_blit_additive_blend_ai(src, nullptr, display(), &at, 255));
}

// The bandwidth limit of a full-screen blit: one copy of the display's 3 MB.
void memcpy_full(benchmark::State& state)
{
    static std::vector<std::uint32_t> from(width * height, 0x12345678u), to(width * height);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * 4);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

// --- fills: a board cell and the whole display -----------------------------------------------

void ours_fill(benchmark::State& state, Size size, unsigned colour)
{
    SDL_Rect const at = place(size);
    for (auto _ : state) benchmark::DoNotOptimize(_xSDL_fillrect_alpha(display(), &at, colour));
}

// The narrow loops' fill of the rectangle that _xSDL_fillrect_alpha hands them, on any processor.
void narrow_fill(benchmark::State& state, Size size, unsigned colour)
{
    using namespace blit_detail;
    SDL_Rect const at = place(size);
    SDL_Surface* const d = display();
    ByteLayout const l = byte_layout(*d->format);
    std::uint32_t const placed = (colour >> 24) << l.rs | (colour >> 16 & 0xFF) << l.gs | (colour >> 8 & 0xFF) << l.bs;
    PackedFill const job{pixel_address(d, at.x, at.y), d->pitch, at.w, at.h, placed, colour & 0xFF, packed_format(l, l)};
    auto const fill = narrow::loops.fill[colour >> 8 == 0 ? fill_slot<DarkenFill> : fill_slot<AlphaFill>];
    for (auto _ : state) {
        fill(job);
        benchmark::ClobberMemory();
    }
}

void sdl_fill(benchmark::State& state, Size size)
{
    SDL_Rect const at = place(size);
    for (auto _ : state) {
        SDL_Rect r = at;
        benchmark::DoNotOptimize(SDL_FillRect(display(), &r, 0x00203040));
    }
}

// --- a scaled alpha blit at 128: twice the size of the picture --------------------------------

void ours_scale_128(benchmark::State& state, Size size)
{
    SDL_Surface* const src = image(size, Alpha::sprite);
    SDL_Rect const to = place(Size{2 * size.w, 2 * size.h});
    for (auto _ : state) benchmark::DoNotOptimize(_xSDL_blit_scale_ai(src, nullptr, display(), &to, 128));
}

pixman_image_t* pixman_view(SDL_Surface* s, pixman_format_code_t format)
{
    return pixman_image_create_bits(format, s->w, s->h, static_cast<uint32_t*>(s->pixels), s->pitch);
}

void pixman_scale_128(benchmark::State& state, Size size)
{
    pixman_image_t* const src = pixman_view(image(size, Alpha::sprite), PIXMAN_a8r8g8b8);
    pixman_image_t* const dst = pixman_view(display(), PIXMAN_x8r8g8b8);
    pixman_color_t const half{0, 0, 0, 0x8080};
    pixman_image_t* const mask = pixman_image_create_solid_fill(&half);
    pixman_transform_t scale;
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
    pixman_image_set_transform(src, &scale);
    pixman_image_set_filter(src, PIXMAN_FILTER_NEAREST, nullptr, 0);
    SDL_Rect const to = place(Size{2 * size.w, 2 * size.h});
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, src, mask, dst, 0, 0, 0, 0, to.x, to.y, to.w, to.h);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(mask);
    pixman_image_unref(dst);
    pixman_image_unref(src);
}

// --- the 800 x 600 load: a 1024 x 768 background reduced by 25/32 -------------------------------

void ours_resize_25x32(benchmark::State& state)
{
    SDL_Surface* const src = image(full, Alpha::spread);
    for (auto _ : state) {
        SDL_Surface* out = _xSDL_resize_25x32(src);
        benchmark::DoNotOptimize(out);
        SDL_FreeSurface(out);
    }
}

void pixman_box_800x600(benchmark::State& state)
{
    pixman_image_t* const src = pixman_view(image(full, Alpha::spread), PIXMAN_a8r8g8b8);
    pixman_transform_t scale;
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(width / 800.0), pixman_double_to_fixed(height / 600.0));
    pixman_image_set_transform(src, &scale);
    int n_params = 0;
    pixman_fixed_t* params = pixman_filter_create_separable_convolution(
        &n_params, pixman_double_to_fixed(width / 800.0), pixman_double_to_fixed(height / 600.0), PIXMAN_KERNEL_BOX,
        PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, 1, 1);
    pixman_image_set_filter(src, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, params, n_params);
    free(params);
    for (auto _ : state) {
        pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, 800, 600, nullptr, 0);
        pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, 800, 600);
        benchmark::DoNotOptimize(pixman_image_get_data(dst));
        pixman_image_unref(dst);
    }
    pixman_image_unref(src);
}

constexpr unsigned half_black = 0x00000080, half_colour = 0x3C8AF280;

void register_all()
{
    auto const add = [](char const* name, auto fn, auto... args) {
        benchmark::RegisterBenchmark(name, fn, args...)->Unit(benchmark::kMicrosecond);
    };
    add("alpha_128/45x45", ours_alpha_128, board_sprite, Alpha::sprite);
    add("sdl_alpha/45x45", sdl_alpha, board_sprite, Alpha::sprite);
    add("alpha_128/70x70", ours_alpha_128, cell, Alpha::sprite);
    add("sdl_alpha/70x70", sdl_alpha, cell, Alpha::sprite);
    add("alpha_128/button", ours_alpha_128, menu_button, Alpha::sprite);
    add("sdl_alpha/button", sdl_alpha, menu_button, Alpha::sprite);
    add("alpha_128/full_sprite", ours_alpha_128, full, Alpha::sprite);
    add("sdl_alpha/full_sprite", sdl_alpha, full, Alpha::sprite);
    add("alpha_128/full_spread", ours_alpha_128, full, Alpha::spread);
    add("sdl_alpha/full_spread", sdl_alpha, full, Alpha::spread);
    add("sdl_alpha/button_edges", sdl_alpha, menu_button, Alpha::button);
    add("sdl_alpha/full_opaque", sdl_alpha, full, Alpha::opaque);
    add("alpha_runs/45x45", ours_alpha_runs, board_sprite, Alpha::sprite);
    add("alpha_runs/button", ours_alpha_runs, menu_button, Alpha::button);
    add("alpha_runs/full_opaque", ours_alpha_runs, full, Alpha::opaque);
    add("alpha_runs/full_sprite", ours_alpha_runs, full, Alpha::sprite);
    add("additive_255/full_spread", ours_additive_255, full, Alpha::spread);
    add("memcpy/full", memcpy_full);
    add("fill_black/70x70", ours_fill, cell, half_black);
    add("fill_colour/70x70", ours_fill, cell, half_colour);
    add("sdl_fill/70x70", sdl_fill, cell);
    add("fill_black/full", ours_fill, full, half_black);
    add("fill_colour/full", ours_fill, full, half_colour);
    add("fill_black/full_narrow", narrow_fill, full, half_black);
    add("fill_colour/full_narrow", narrow_fill, full, half_colour);
    add("sdl_fill/full", sdl_fill, full);
    add("scale_128/45x45", ours_scale_128, board_sprite);
    add("pixman_scale_128/45x45", pixman_scale_128, board_sprite);
    add("scale_128/512x384", ours_scale_128, Size{512, 384});
    add("pixman_scale_128/512x384", pixman_scale_128, Size{512, 384});
    add("resize_25x32/full", ours_resize_25x32);
    add("pixman_box/full", pixman_box_800x600);
}

struct Ratio {
    char const* ours;
    char const* reference;
    double goal;
};

Ratio const ratios[] = {
    {"alpha_128/45x45", "sdl_alpha/45x45", 1.0},
    {"alpha_128/70x70", "sdl_alpha/70x70", 1.0},
    {"alpha_128/button", "sdl_alpha/button", 1.0},
    {"alpha_128/full_sprite", "sdl_alpha/full_sprite", 1.0},
    {"alpha_128/full_spread", "sdl_alpha/full_spread", 1.0},
    {"alpha_128/full_sprite", "memcpy/full", 2.0},
    {"alpha_128/full_spread", "memcpy/full", 2.0},
    {"alpha_runs/45x45", "sdl_alpha/45x45", 1.0},
    {"alpha_runs/button", "sdl_alpha/button_edges", 1.0},
    {"alpha_runs/full_opaque", "sdl_alpha/full_opaque", 1.0},
    {"alpha_runs/full_sprite", "sdl_alpha/full_sprite", 1.0},
    {"additive_255/full_spread", "memcpy/full", 2.0},
    {"fill_black/70x70", "sdl_fill/70x70", 1.0},
    {"fill_colour/70x70", "sdl_fill/70x70", 1.0},
    {"fill_black/full", "sdl_fill/full", 1.0},
    {"fill_colour/full", "sdl_fill/full", 1.0},
    {"fill_black/full_narrow", "sdl_fill/full", 1.0},
    {"fill_colour/full_narrow", "sdl_fill/full", 1.0},
    {"scale_128/45x45", "pixman_scale_128/45x45", 1.0},
    {"scale_128/512x384", "pixman_scale_128/512x384", 1.0},
    {"resize_25x32/full", "pixman_box/full", 0.3},
};

// Prints the results as usual and keeps each benchmark's processor time per iteration for the ratios (a
// busy machine stretches the wall-clock time of whichever benchmark it preempts): the median of the
// rounds when the run is repeated, else the one measurement.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_None) {}
    std::map<std::string, double> seconds;
    void ReportRuns(std::vector<Run> const& runs) override
    {
        for (Run const& r : runs) {
            std::string const& name = r.run_name.function_name;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                seconds[name] = r.cpu_accumulated_time / double(r.iterations);
            else if (r.run_type == Run::RT_Iteration && r.iterations > 0 && r.repetitions <= 1)
                seconds[name] = r.cpu_accumulated_time / double(r.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    // Interleaved rounds share out a busy machine's slow moments between ours and the reference.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=9", interleave = "--benchmark_enable_random_interleaving=true",
                aggregates = "--benchmark_report_aggregates_only=true", min_time = "--benchmark_min_time=0.1";
    if (argc == 1) args.insert(args.end(), {repetitions.data(), interleave.data(), aggregates.data(), min_time.data()});
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    register_all();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratio ours / reference, medians (goal)\n");
    for (Ratio const& r : ratios)
        if (reporter.seconds.count(r.ours) && reporter.seconds.count(r.reference)) {
            double const ratio = reporter.seconds[r.ours] / reporter.seconds[r.reference];
            std::printf("  %-26s / %-26s %6.3f  (<= %.1f) %s\n", r.ours, r.reference, ratio, r.goal,
                        ratio <= r.goal ? "met" : "MISSED");
        }
    benchmark::Shutdown();
    return 0;
}
