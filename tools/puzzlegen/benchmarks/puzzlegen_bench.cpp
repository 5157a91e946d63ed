// Puzzles made per second on one thread, for each level (items_per_second), counting only the
// attempts that ended in the level; and the exact solver's proof of one puzzle.
#include "tools/puzzlegen/maker.hpp"
#include "tools/puzzlegen/solver.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace puzzlegen;

void make_puzzles(benchmark::State& state)
{
    Level level = Level(state.range(0));
    std::uint64_t seed = 1;
    std::int64_t made = 0;
    for (auto _ : state) {
        auto p = make_puzzle(level, seed++);
        made += p.has_value();
        benchmark::DoNotOptimize(p);
    }
    state.SetItemsProcessed(made);
    state.SetLabel(name_of(level));
}
BENCHMARK(make_puzzles)->DenseRange(0, level_count - 1)->Unit(benchmark::kMillisecond);

void prove_unique(benchmark::State& state)
{
    std::optional<Puzzle> p;
    for (std::uint64_t seed = 1; !p; ++seed) p = make_puzzle(Level::Expert, seed);
    for (auto _ : state) benchmark::DoNotOptimize(count_solutions(p->givens, 2));
}
BENCHMARK(prove_unique)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
