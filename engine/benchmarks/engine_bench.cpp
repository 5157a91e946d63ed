// Costs the frame loop pays every frame: small-block recycling and monitors with monitoring off.
#include "engine/memory_manager.hpp"
#include "engine/perf_mon.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void* system_alloc(unsigned long n) { return ::operator new[](n); }
void system_free(void* p, unsigned long) { ::operator delete[](p); }

// A frame's worth of blit jobs (64 bytes each) taken and given back.
template <void* (*Alloc)(unsigned long), void (*Free)(void*, unsigned long)>
void BM_FrameOfBlocks(benchmark::State& state)
{
    std::vector<void*> blocks(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        for (void*& p : blocks) p = Alloc(64);
        for (void* p : blocks) Free(p, 64);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfBlocks<Kt::MemoryManager::alloc_bytes, Kt::MemoryManager::delete_bytes>)->Arg(256);
BENCHMARK(BM_FrameOfBlocks<system_alloc, system_free>)->Arg(256);

// One measured phase: tick(1) at its start, stop() at its end; argument 1 switches monitoring on.
void BM_PerfMonPhase(benchmark::State& state)
{
    Kt::PerfMon::push_enabled(state.range(0) != 0);
    Kt::PerfMon m("loop", false);
    for (auto _ : state) {
        m.tick(1);
        m.stop();
        benchmark::DoNotOptimize(m);
    }
    Kt::PerfMon::pop_enabled();
}
BENCHMARK(BM_PerfMonPhase)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
