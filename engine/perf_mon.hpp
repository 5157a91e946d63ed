// Named stopwatch that adds up wall-clock time and ticks only while monitoring is switched on.
#pragma once

#include <sys/time.h>

#include <cstdint>
#include <deque>
#include <ostream>
#include <string>

namespace Kt {

class PerfMon {
public:
    // With start_now and monitoring on, timing starts at once.
    PerfMon(std::string const& name, bool start_now);

    // With monitoring on: adds n ticks, and starts timing when stopped.
    void tick(unsigned n);
    void start();
    // With monitoring on and running: adds the time since the start and restarts the interval.
    void sync();
    void stop();

    float seconds() const;
    // 0 when there are no ticks.
    float ms_per_tick() const;

    std::string const& name() const { return name_; }
    std::uint32_t ticks() const { return ticks_; }
    bool running() const { return running_; }
    std::int32_t total_seconds() const { return total_s_; }
    std::int32_t total_microseconds() const { return total_us_; }

    // Adds the interval from start to now to a total of whole seconds and microseconds (0-999999).
    static void add_interval(std::int32_t& s, std::int32_t& us, timeval const& start, timeval const& now);

    // Monitoring is on when the enable stack is not empty and its top is true.
    static bool is_enabled();
    static void push_enabled(bool on);
    // Nothing when the stack is empty.
    static void pop_enabled();

private:
    // Built on first use and never destroyed, so it reads as empty from the very start of the
    // process, also for monitors built or used by other globals.
    static std::deque<bool>& _enabledq();

    std::string name_;
    std::uint32_t ticks_ = 0;
    bool running_ = false;
    std::int32_t total_s_ = 0;
    std::int32_t total_us_ = 0;
    timeval start_{};
};

// One line: name, ticks, seconds, milliseconds per tick.
std::ostream& operator<<(std::ostream& out, PerfMon const& m);

}  // namespace Kt
