// Named stopwatch that adds up wall-clock time and ticks only while monitoring is switched on.
#include "engine/perf_mon.hpp"

namespace Kt {

namespace {

// Adds up elapsed time in whole seconds and microseconds between start and sync or stop. start
// notes the clock, sync moves the time since then into the totals, and stop does a last sync. A
// process-wide stack of switches gates this: with its top false or the stack empty, ticks and time
// are left uncounted.
timeval now()
{
    timeval t;
    ::gettimeofday(&t, nullptr);
    return t;
}

}  // namespace

PerfMon::PerfMon(std::string const& name, bool start_now) : name_(name)
{
    if (start_now) start();
}

void PerfMon::tick(unsigned n)
{
    if (!is_enabled()) return;
    ticks_ += n;
    if (!running_) start();
}

void PerfMon::start()
{
    if (!is_enabled()) return;
    running_ = true;
    start_ = now();
}

void PerfMon::sync()
{
    if (!is_enabled() || !running_) return;
    add_interval(total_s_, total_us_, start_, now());
    // A new start point, so that the next sync does not count this interval again.
    start_ = now();
}

void PerfMon::stop()
{
    // Before the flag is cleared, since sync adds nothing once running_ is false.
    sync();
    running_ = false;
}

float PerfMon::seconds() const { return float(total_s_) + float(total_us_) / 1000000.0f; }

float PerfMon::ms_per_tick() const
{
    if (ticks_ == 0) return 0.0f;
    return (float(total_s_) * 1000.0f + float(total_us_) / 1000.0f) / float(ticks_);
}

void PerfMon::add_interval(std::int32_t& s, std::int32_t& us, timeval const& start, timeval const& now)
{
    std::int32_t dus = static_cast<std::int32_t>(now.tv_usec - start.tv_usec);
    std::int32_t ds = static_cast<std::int32_t>(now.tv_sec - start.tv_sec);
    // From 1.9 s to 3.2 s: 2 s and -700000 us become 1 s and 300000 us.
    if (dus < 0) {
        ds -= 1;
        dus += 1000000;
    }
    s += ds;
    us += dus;
    // One carry is enough: both parts were below 1000000.
    if (us >= 1000000) {
        s += 1;
        us -= 1000000;
    }
}

std::deque<bool>& PerfMon::_enabledq()
{
    static std::deque<bool>* const q = new std::deque<bool>();
    return *q;
}

bool PerfMon::is_enabled()
{
    std::deque<bool> const& q = _enabledq();
    return !q.empty() && q.back();
}

void PerfMon::push_enabled(bool on) { _enabledq().push_back(on); }

void PerfMon::pop_enabled()
{
    std::deque<bool>& q = _enabledq();
    if (!q.empty()) q.pop_back();
}

std::ostream& operator<<(std::ostream& out, PerfMon const& m)
{
    return out << m.name() << ' ' << m.ticks() << " ticks in " << m.seconds() << " seconds ("
               << m.ms_per_tick() << " ms/tick)";
}

}  // namespace Kt
