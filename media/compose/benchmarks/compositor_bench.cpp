// One frame of the compositor with a game screen's jobs: nothing changed, one image moved by one pixel,
// and a full redraw after clear; then the ratio of a still frame to a full redraw (goal: below 1/100).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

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

// Prints as the console does and keeps each benchmark's time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal: a reporter of one's own does not follow --benchmark_color.
    RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(std::vector<Run> const& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (Run const& r : runs)
            if (r.run_type == Run::RT_Iteration) ns_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    double time(std::string const& name) const
    {
        auto found = ns_.find(name);
        return found == ns_.end() ? 0.0 : found->second;
    }

private:
    std::map<std::string, double> ns_;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double const still = reporter.time("BM_StillFrame");
    double const full = reporter.time("BM_FullRedraw");
    if (still > 0 && full > 0)
        std::printf("still / full redraw = %.5f (1/%.0f; goal: below 1/100)\n", still / full, full / still);
    benchmark::Shutdown();
    return 0;
}
