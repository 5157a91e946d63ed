// Rounds of attempts shared out to worker threads; the results are taken in attempt order.
#include "tools/puzzlegen/batch.hpp"

#include "tools/puzzlegen/rng.hpp"

#include <algorithm>
#include <atomic>
#include <ctime>
#include <mutex>
#include <set>
#include <thread>

namespace puzzlegen {

namespace {

// The processor time of the calling thread: what its work cost, however busy the machine was.
double thread_cpu_seconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Runs attempts first .. first + n - 1 on the threads; slot k receives attempt first + k.
double run_round(Level level, std::uint64_t level_seed, long first, long n, int threads,
                 std::vector<std::optional<Puzzle>>& slots)
{
    slots.assign(std::size_t(n), std::nullopt);
    std::atomic<long> next{0};
    std::mutex time_lock;
    double seconds = 0;
    auto work = [&] {
        double start = thread_cpu_seconds();
        for (long k = next++; k < n; k = next++) {
            slots[std::size_t(k)] = make_puzzle(level, Rng::mix(level_seed, std::uint64_t(first + k)));
        }
        double spent = thread_cpu_seconds() - start;
        std::lock_guard<std::mutex> hold(time_lock);
        seconds += spent;
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    return seconds;
}

}  // namespace

LevelRun make_level(Level level, int count, std::uint64_t seed, int threads)
{
    LevelRun run;
    std::uint64_t level_seed = Rng::mix(seed, std::uint64_t(level));
    std::set<Grid> solutions;
    std::vector<std::optional<Puzzle>> slots;
    // A level that almost never succeeds ends the run short instead of running on for ever.
    long const max_attempts = 1000L * count + 1000;
    while (int(run.puzzles.size()) < count && run.attempts < max_attempts) {
        long missing = count - long(run.puzzles.size());
        // Size the round by the share of attempts that succeeded so far, with a margin, so that
        // one more round is seldom needed and little work is thrown away.
        double share = run.attempts == 0 ? 1.0 : std::max(0.05, double(run.made) / double(run.attempts));
        long n = long(double(missing) / share * 1.1) + threads;
        run.thread_seconds += run_round(level, level_seed, run.attempts, n, threads, slots);
        run.attempts += n;
        for (auto& slot : slots) {
            if (!slot) continue;
            ++run.made;
            if (int(run.puzzles.size()) < count && solutions.insert(slot->solution).second) run.puzzles.push_back(*slot);
        }
    }
    return run;
}

}  // namespace puzzlegen
