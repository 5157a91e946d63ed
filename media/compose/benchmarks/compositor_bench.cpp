// One frame of the compositor with a game screen's jobs: nothing changed, one image moved by one pixel,
// and a full redraw after clear; then the ratio of a still frame to a full redraw, from the medians of
// the repetitions (goal: below 1/100).
//
//     build/media/compose/compositor_bench [--benchmark_repetitions=N]
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "media/compose/tests/game_frame.hpp"

namespace {

using compose_test::GameFrame;

void BM_StillFrame(benchmark::State& state)
{
    GameFrame game;
    game.draw();
    for (auto _ : state) game.draw();
    state.SetItemsProcessed(state.iterations() * long(game.job_count()));
}
BENCHMARK(BM_StillFrame);

void BM_OneImageMovedOnePixel(benchmark::State& state)
{
    GameFrame game;
    game.draw();
    int dx = 0;
    for (auto _ : state) {
        dx ^= 1;  // back and forth, so that every frame differs from the one before
        game.draw(dx);
    }
}
BENCHMARK(BM_OneImageMovedOnePixel);

void BM_FullRedraw(benchmark::State& state)
{
    GameFrame game;
    game.draw();
    for (auto _ : state) {
        game.manager().clear();
        game.draw();
    }
}
BENCHMARK(BM_FullRedraw);

// Prints as the console does and keeps each benchmark's time per iteration of every repetition.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal: a reporter of one's own does not follow --benchmark_color.
    RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(std::vector<Run> const& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (Run const& r : runs)
            if (r.run_type == Run::RT_Iteration) ns_[r.benchmark_name()].push_back(r.GetAdjustedRealTime());
    }
    // The median over the repetitions; 0 for a benchmark that did not run.
    double median(std::string const& name)
    {
        std::vector<double>& v = ns_[name];
        if (v.empty()) return 0.0;
        std::sort(v.begin(), v.end());
        std::size_t const mid = v.size() / 2;
        return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
    }

private:
    std::map<std::string, std::vector<double>> ns_;
};

// Whether the command line sets the flag, given as "--name" or "--name=value".
bool has_flag(int argc, char** argv, char const* name)
{
    std::size_t const n = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, n) == 0 && (argv[i][n] == '\0' || argv[i][n] == '=')) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    // Unless told otherwise, nine rounds of every benchmark in a shuffled order, so that the ratio of
    // the medians holds on a busy machine.
    std::vector<char*> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=9";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    if (!has_flag(argc, argv, "--benchmark_repetitions")) args.push_back(repetitions);
    if (!has_flag(argc, argv, "--benchmark_enable_random_interleaving")) args.push_back(interleaving);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double const still = reporter.median("BM_StillFrame");
    double const full = reporter.median("BM_FullRedraw");
    if (still > 0 && full > 0)
        std::printf("median still / median full redraw = %.5f (1/%.0f; goal: below 1/100)\n", still / full,
                    full / still);
    benchmark::Shutdown();
    return 0;
}
