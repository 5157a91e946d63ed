// The libFuzzer entry points around a target's check_input: a private settings folder for the
// whole run, seeds written into the corpus folder, the input kept in a file while it is checked,
// and a crash for every broken promise.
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

// Where the input being checked lies until its check returns. A crash that breaks the stack leaves
// neither the sanitizer nor libFuzzer able to write the input; this file then still holds it.
std::string& kept_input()
{
    static std::string path = "./input-in-check";
    return path;
}

}  // namespace

// Runs before libFuzzer reads its arguments: the first folder named on the command line is the
// corpus it starts from, so the seeds go there (as seed-0, seed-1, ...; rewritten every run); the
// input being checked is kept where libFuzzer writes the inputs that fail.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    namespace fs = std::filesystem;
    std::string const prefix_option = "-artifact_prefix=";
    bool seeded = false;
    for (int i = 1; i < *argc; ++i) {
        std::string const arg = (*argv)[i];
        if (arg.rfind(prefix_option, 0) == 0) kept_input() = arg.substr(prefix_option.size()) + "input-in-check";
        std::error_code ec;
        if (seeded || arg[0] == '-' || !fs::is_directory(arg, ec)) continue;
        std::vector<std::string> const seeds = velmora_fuzz::seeds(sandbox().path());
        for (std::size_t n = 0; n < seeds.size(); ++n) {
            velmora_fuzz::write_file(fs::path(arg) / ("seed-" + std::to_string(n)), seeds[n]);
        }
        seeded = true;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string const bytes(reinterpret_cast<char const*>(data), size);
    velmora_fuzz::write_file(kept_input(), bytes);
    std::string const problems = velmora_fuzz::check_input(bytes, sandbox().path());
    std::remove(kept_input().c_str());
    if (!problems.empty()) {
        std::fprintf(stderr, "%s", problems.c_str());
        // libFuzzer saves the input that got here as a crash.
        std::abort();
    }
    return 0;
}
