// The text clock.
#include "frame/clock_sprite.hpp"

#include <cstdio>

// Each unpaused tick moves the millisecond count by dt through set_time, which redoes the text and
// calls the listener when the whole second differs.
ClockListener::~ClockListener() = default;

ClockSprite::ClockSprite() { set_text("0:00"); }

ClockSprite::~ClockSprite() = default;

void ClockSprite::tick(unsigned now, unsigned dt)
{
    if (!paused) {
        if (!countdown) {
            set_time(_ms + dt);
        } else {
            if (_ms == 0) return;
            // The comparison keeps the unsigned subtraction from wrapping below 0.
            set_time(_ms > dt ? _ms - dt : 0);
        }
    }
    TextSprite::tick(now, dt);
}

void ClockSprite::set_time(unsigned ms)
{
    unsigned const old = _ms;
    _ms = ms;
    if (ms / 1000 == old / 1000) return;
    char buf[16];
    // 3725000 ms gives "2:05".
    std::snprintf(buf, sizeof buf, "%u:%02u", (ms % 3600000) / 60000, (ms % 60000) / 1000);
    set_text(buf);
    if (listener) listener->clock_seconds_changed(this);
}
