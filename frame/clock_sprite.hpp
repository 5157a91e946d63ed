// A text clock "m:ss" that counts frame time up or down and tells a listener of each new second.
#pragma once

#include "frame/text_sprite.hpp"

class ClockSprite;

class ClockListener {
public:
    virtual ~ClockListener();
    virtual void clock_seconds_changed(ClockSprite* clock) = 0;
};

// Hours are not shown: the minutes are those within the hour.
class ClockSprite : public TextSprite {
public:
    ClockSprite();
    ~ClockSprite() override;

    // Advances the time unless paused; counting down stops at 0 and then does nothing more.
    void tick(unsigned now, unsigned dt) override;
    // The text and the listener change only when the whole second does.
    virtual void set_time(unsigned ms);

    unsigned time() const { return _ms; }

    bool countdown = false;
    bool paused = false;
    ClockListener* listener = nullptr;  // not owned

private:
    unsigned _ms = 0;
};
