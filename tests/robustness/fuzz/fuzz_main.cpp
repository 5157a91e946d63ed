// The libFuzzer entry points around a target's check_input: a private settings folder for the
// whole run, seeds written into the corpus folder, and a crash for every broken promise.
#include "engine/testing/scoped_config_dir.hpp"
#include "tests/robustness/fuzz/fuzz_target.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Made on the first call so that it outlives every input; removed at exit.
Kt::testing::ScopedConfigDir& sandbox()
{
    static Kt::testing::ScopedConfigDir dir;
    return dir;
}

}  // namespace

// Runs before libFuzzer reads its arguments: the first folder named on the command line is the
// corpus it starts from, so the seeds go there (as seed-0, seed-1, ...; rewritten every run).
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    namespace fs = std::filesystem;
    for (int i = 1; i < *argc; ++i) {
        char const* arg = (*argv)[i];
        std::error_code ec;
        if (arg[0] == '-' || !fs::is_directory(arg, ec)) continue;
        std::vector<std::string> const seeds = velmora_fuzz::seeds(sandbox().path());
        for (std::size_t n = 0; n < seeds.size(); ++n) {
            velmora_fuzz::write_file(fs::path(arg) / ("seed-" + std::to_string(n)), seeds[n]);
        }
        break;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string const bytes(reinterpret_cast<char const*>(data), size);
    std::string const problems = velmora_fuzz::check_input(bytes, sandbox().path());
    if (!problems.empty()) {
        std::fprintf(stderr, "%s", problems.c_str());
        // libFuzzer saves the input that got here as a crash.
        std::abort();
    }
    return 0;
}
