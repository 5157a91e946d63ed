// Speed of the raster library's hot paths beside SDL's own blitter and pixman, on a 1024 x 768 display.
//
// Run a Release build by hand: media_blit_bench. The last lines give each ratio ours / reference.
#include "media/blit/blend_blit.hpp"
#include "media/blit/resize.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int width = 1024, height = 768;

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

// An image in the display format with alpha, as the loader makes them: colours and alpha vary across the
// whole range, so that every alpha from transparent to opaque occurs equally often.
SDL_Surface* image()
{
    static SDL_Surface* s = [] {
        SDL_Surface* i = SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, width, height, 32, 0x00FF0000, 0x0000FF00,
                                              0x000000FF, 0xFF000000);
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(i->pixels) + y * i->pitch);
            for (int x = 0; x < width; ++x)
                row[x] = std::uint32_t((x + 3 * y) & 0xFF) << 24 | (((x * 7919u) ^ (y * 104729u)) & 0xFFFFFF);
        }
        SDL_SetAlpha(i, SDL_SRCALPHA, 255);
        return i;
    }();
    return s;
}

void ours_blit_ai_128(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(_xSDL_blit_ai(image(), nullptr, display(), nullptr, 128));
}

void ours_additive_255(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(_xSDL_blit_additive_blend_ai(image(), nullptr, display(), nullptr, 255));
}

void sdl_alpha_blit(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(SDL_BlitSurface(image(), nullptr, display(), nullptr));
}

void ours_fillrect_alpha(benchmark::State& state)
{
    // A fade: black at half alpha over the whole display.
    for (auto _ : state) benchmark::DoNotOptimize(_xSDL_fillrect_alpha(display(), nullptr, 0x00000080));
}

void sdl_fillrect(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(SDL_FillRect(display(), nullptr, 0x00203040));
}

void ours_resize_25x32(benchmark::State& state)
{
    for (auto _ : state) {
        SDL_Surface* out = _xSDL_resize_25x32(image());
        benchmark::DoNotOptimize(out);
        SDL_FreeSurface(out);
    }
}

void pixman_box_800x600(benchmark::State& state)
{
    SDL_Surface* in = image();
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, static_cast<uint32_t*>(in->pixels),
                                                   in->pitch);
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

BENCHMARK(ours_blit_ai_128)->Unit(benchmark::kMillisecond);
BENCHMARK(ours_additive_255)->Unit(benchmark::kMillisecond);
BENCHMARK(sdl_alpha_blit)->Unit(benchmark::kMillisecond);
BENCHMARK(ours_fillrect_alpha)->Unit(benchmark::kMillisecond);
BENCHMARK(sdl_fillrect)->Unit(benchmark::kMillisecond);
BENCHMARK(ours_resize_25x32)->Unit(benchmark::kMillisecond);
BENCHMARK(pixman_box_800x600)->Unit(benchmark::kMillisecond);

// Prints the results as usual and keeps each benchmark's time per iteration for the ratios: the median
// when the run is repeated (--benchmark_repetitions), else the one measurement.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_None) {}
    std::map<std::string, double> seconds;
    void ReportRuns(std::vector<Run> const& runs) override
    {
        for (Run const& r : runs) {
            std::string const& name = r.run_name.function_name;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                seconds[name] = r.real_accumulated_time / double(r.iterations);
            else if (r.run_type == Run::RT_Iteration && r.iterations > 0 && r.repetitions <= 1)
                seconds[name] = r.real_accumulated_time / double(r.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::pair<char const*, char const*> const ratios[] = {
        {"ours_blit_ai_128", "sdl_alpha_blit"},
        {"ours_additive_255", "sdl_alpha_blit"},
        {"ours_fillrect_alpha", "sdl_fillrect"},
        {"ours_resize_25x32", "pixman_box_800x600"},
    };
    std::printf("\nratio ours / reference (goal: at or below 1.0)\n");
    for (auto const& [ours, ref] : ratios)
        if (reporter.seconds.count(ours) && reporter.seconds.count(ref))
            std::printf("  %-22s / %-20s %.3f\n", ours, ref, reporter.seconds[ours] / reporter.seconds[ref]);
    benchmark::Shutdown();
    return 0;
}
