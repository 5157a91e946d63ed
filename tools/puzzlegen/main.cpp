// puzzlegen: writes the four puzzle files, 0.dat (Easy) to 3.dat (Expert), into a folder.
#include "tools/puzzlegen/batch.hpp"
#include "tools/puzzlegen/puzzle_file.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using namespace puzzlegen;

// Turns the command line into Options, then makes and writes one level after another, naming each
// file by the level's number. A bad command line ends the run with status 2 before the folder is
// created. A level that falls short or cannot be written ends it with status 1, and the files of
// the levels before it stay.
struct Options {
    std::string out_dir;
    int count = 1000;
    // Fixed, so that every build makes the same files.
    std::uint64_t seed = 20240611;
    // hardware_concurrency may return 0 when the number is unknown.
    int threads = int(std::max(1u, std::thread::hardware_concurrency()));
};

int usage()
{
    std::fprintf(stderr,
                 "usage: puzzlegen [--count N] [--seed S] [--threads T] OUTDIR\n"
                 "  writes OUTDIR/0.dat to OUTDIR/3.dat, N puzzles each (default 1000)\n");
    return 2;
}

// A whole number from min to max, or false.
bool parse_number(char const* text, unsigned long long min, unsigned long long max, unsigned long long& out)
{
    // Null means the option was the last argument. strtoull would accept a minus sign and wrap the
    // value around, so "-1" is refused here.
    if (!text || !*text || *text == '-') return false;
    char* end = nullptr;
    // A successful call leaves errno as it was, so it is cleared first. On overflow strtoull
    // returns the largest value, which the range given for --seed would let through; only errno
    // tells.
    errno = 0;
    out = std::strtoull(text, &end, 10);
    return errno == 0 && *end == '\0' && out >= min && out <= max;
}

bool parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        char const* a = argv[i];
        unsigned long long n = 0;
        char const* value = i + 1 < argc ? argv[i + 1] : nullptr;
        // A missing or bad value, as in "--count 0", fails this condition and drops through the
        // chain to the final else, because the argument starts with '-'.
        if (std::strcmp(a, "--count") == 0 && parse_number(value, 1, 1000000, n)) o.count = int(n);
        else if (std::strcmp(a, "--seed") == 0 && parse_number(value, 0, ~0ull, n)) o.seed = n;
        else if (std::strcmp(a, "--threads") == 0 && parse_number(value, 1, 1024, n)) o.threads = int(n);
        else if (a[0] != '-' && o.out_dir.empty()) {
            o.out_dir = a;
            continue;
        } else {
            return false;
        }
        // Steps over the option's value; the folder branch has none and continues before this.
        ++i;
    }
    return !o.out_dir.empty();
}

}  // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!parse(argc, argv, o)) return usage();
    std::error_code ec;
    // A folder that already exists is not an error.
    std::filesystem::create_directories(o.out_dir, ec);
    if (ec) {
        std::fprintf(stderr, "puzzlegen: cannot create %s: %s\n", o.out_dir.c_str(), ec.message().c_str());
        return 1;
    }
    auto start = std::chrono::steady_clock::now();
    for (int l = 0; l < level_count; ++l) {
        Level level = Level(l);
        LevelRun run = make_level(level, o.count, o.seed, o.threads);
        std::string path = (std::filesystem::path(o.out_dir) / (std::to_string(l) + ".dat")).string();
        // Checked before writing, so a short run leaves any earlier file at path alone.
        if (int(run.puzzles.size()) < o.count) {
            std::fprintf(stderr, "puzzlegen: %s: only %zu of %d puzzles after %ld attempts\n", name_of(level),
                         run.puzzles.size(), o.count, run.attempts);
            return 1;
        }
        if (!write_puzzle_file(path, run.puzzles)) {
            std::fprintf(stderr, "puzzlegen: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("puzzlegen: %-9s %zu puzzles, %ld of %ld attempts in the level, %.0f per second per thread\n",
                    name_of(level), run.puzzles.size(), run.made, run.attempts,
                    run.thread_seconds > 0 ? double(run.made) / run.thread_seconds : 0.0);
    }
    std::chrono::duration<double> total = std::chrono::steady_clock::now() - start;
    std::printf("puzzlegen: four files in %.2f s on %d threads\n", total.count(), o.threads);
    return 0;
}
