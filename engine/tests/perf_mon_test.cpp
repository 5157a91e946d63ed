// The performance monitor's enable stack, its carry of microseconds, and the trace log.
#include "engine/perf_mon.hpp"
#include "engine/testing/scoped_config_dir.hpp"
#include "engine/trace_log.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using Kt::PerfMon;

// Leaves the enable stack as it found it.
struct PerfMonTest : ::testing::Test {
    // The stack is static and outlives the fixture, so a true left on top would switch monitoring
    // on for the next test.
    void TearDown() override
    {
        while (PerfMon::is_enabled()) PerfMon::pop_enabled();
    }
};

TEST_F(PerfMonTest, DoesNothingWhileMonitoringIsOff)
{
    PerfMon m("loop", true);
    EXPECT_FALSE(PerfMon::is_enabled());
    m.tick(5);
    m.start();
    m.sync();
    EXPECT_EQ(m.ticks(), 0u);
    EXPECT_FALSE(m.running());
    EXPECT_EQ(m.seconds(), 0.0f);
    // With no ticks counted the average is 0, not the result of a division by zero.
    EXPECT_EQ(m.ms_per_tick(), 0.0f);
}

// The top entry alone counts. A false pushed over a true turns monitoring off, and popping it
// brings the true back into effect, also for a monitor created in between.
TEST_F(PerfMonTest, EnableStackTopDecides)
{
    PerfMon::pop_enabled();  // on an empty stack: nothing
    EXPECT_FALSE(PerfMon::is_enabled());
    PerfMon::push_enabled(true);
    EXPECT_TRUE(PerfMon::is_enabled());
    PerfMon::push_enabled(false);
    EXPECT_FALSE(PerfMon::is_enabled());
    PerfMon m("tick", false);
    m.tick(1);
    EXPECT_EQ(m.ticks(), 0u);
    PerfMon::pop_enabled();
    EXPECT_TRUE(PerfMon::is_enabled());
    m.tick(1);
    // The tick made while monitoring was off is not made up for, so the count is 1 and not 2. The
    // accepted tick also starts the clock.
    EXPECT_EQ(m.ticks(), 1u);
    EXPECT_TRUE(m.running());
}

// add_interval adds now minus start to the running total in place and keeps the microseconds
// between 0 and 999999.
TEST_F(PerfMonTest, IntervalsCarryAndBorrowMicroseconds)
{
    struct Case {
        std::int32_t s, us;
        timeval start, now;
        std::int32_t want_s, want_us;
    };
    for (Case c : {
             // Here 600000 + 600000 = 1200000 microseconds, which becomes one second and 200000.
             // In the next case 200000 - 700000 is negative, so one of the two seconds is borrowed
             // and 1.5 s remain.
             Case{0, 600000, {10, 100000}, {10, 700000}, 1, 200000},   // 0.6 s + 0.6 s
             Case{0, 0, {10, 700000}, {12, 200000}, 1, 500000},         // borrow: 1.5 s
             Case{2, 999999, {5, 0}, {5, 1}, 3, 0},                     // exactly one second of carry
             Case{0, 0, {7, 250000}, {7, 250000}, 0, 0},
         }) {
        std::int32_t s = c.s, us = c.us;
        PerfMon::add_interval(s, us, c.start, c.now);
        EXPECT_EQ(s, c.want_s) << c.start.tv_sec << "." << c.start.tv_usec;
        EXPECT_EQ(us, c.want_us) << c.start.tv_sec << "." << c.start.tv_usec;
    }
}

TEST_F(PerfMonTest, MeasuresWhileEnabled)
{
    PerfMon::push_enabled(true);
    PerfMon m("display", false);
    // There is no call to start(): the first tick sets the clock running, and stop() ends the
    // measurement.
    m.tick(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    m.stop();
    EXPECT_EQ(m.ticks(), 1u);
    EXPECT_FALSE(m.running());
    // The sleep lasts at least 30 ms; the limit sits a little lower to allow for rounding and
    // clock steps.
    EXPECT_GE(m.seconds(), 0.029f);
    EXPECT_GE(m.total_microseconds(), 0);
    // In spite of its name this is just the part below one second, as whole seconds are carried
    // out of it.
    EXPECT_LT(m.total_microseconds(), 1000000);
    EXPECT_FLOAT_EQ(m.ms_per_tick(), m.seconds() * 1000.0f);

    std::ostringstream out;
    out << m;
    std::ostringstream want;
    // The expected text is built from the monitor's own getters, which no longer change once it is
    // stopped, so the actual time does not matter.
    want << "display 1 ticks in " << m.seconds() << " seconds (" << m.ms_per_tick() << " ms/tick)";
    EXPECT_EQ(out.str(), want.str());
}

TEST(TraceLog, AppendsLinesToTheWorkingDirectory)
{
    Kt::testing::ScopedConfigDir dir;
    // The log is opened relative to the working directory, so the test moves into its own folder
    // and must return before later tests run.
    std::filesystem::path back = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    // A line already in the file shows that tracing appends and does not truncate.
    std::ofstream(dir.path() / "kt_trace.txt") << "earlier\n";
    {
        // The scope object writes "+load" when made and "-load" when destroyed, so the block must
        // end before the file is read.
        Kt::DBG_Trace scope("load");
        Kt::trace("frame");
        Kt::trace("jobs", 42);
    }
    std::filesystem::current_path(back);
    std::ifstream in(dir.path() / "kt_trace.txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "earlier\n+load\nframe\njobs:42\n-load\n");
}

}  // namespace
