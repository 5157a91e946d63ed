// A fuzz target's checks over its seeds and over every input that once broke a reader.
#include "engine/testing/scoped_config_dir.hpp"
#include "tests/robustness/fuzz/fuzz_target.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The suite is named after the target (player_file_fuzz, ...), so that ctest tells them apart.

TEST(VELMORA_FUZZ_SUITE, SeedsPassTheChecks)
{
    Kt::testing::ScopedConfigDir dir;
    std::vector<std::string> const seeds = velmora_fuzz::seeds(dir.path());
    ASSERT_FALSE(seeds.empty());
    for (std::size_t n = 0; n < seeds.size(); ++n) {
        EXPECT_EQ(velmora_fuzz::check_input(seeds[n], dir.path()), "") << "seed " << n;
    }
}

// Every file of the regression folder is an input a fuzzer once found; the folder may not exist
// while none has been found.
TEST(VELMORA_FUZZ_SUITE, RegressionInputsPassTheChecks)
{
    fs::path const folder = VELMORA_FUZZ_REGRESSIONS;
    std::vector<fs::path> inputs;
    std::error_code ec;
    for (auto const& e : fs::directory_iterator(folder, ec)) {
        if (e.is_regular_file()) inputs.push_back(e.path());
    }
    if (inputs.empty()) GTEST_SKIP() << "no input has broken this reader yet";
    std::sort(inputs.begin(), inputs.end());
    Kt::testing::ScopedConfigDir dir;
    for (fs::path const& input : inputs) {
        EXPECT_EQ(velmora_fuzz::check_input(velmora_fuzz::file_bytes(input), dir.path()), "") << input;
    }
}

}  // namespace
