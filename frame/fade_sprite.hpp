// Sprites drawn with a time-varying alpha: linear fades, a sine pulse and a shown-and-gone message.
#pragma once

#include "frame/sprite.hpp"

// One linear fade from a start alpha to an end alpha over a duration after a start delay; the end
// alpha holds afterwards. The clock starts at construction and again at start_fade.
class FadeSprite : public Sprite {
public:
    FadeSprite(Surf* image, Kt::Vec2<int> pos);
    // Takes the image and position of another sprite (nothing from a null one).
    explicit FadeSprite(Sprite const* from);
    ~FadeSprite() override;

    void tick(unsigned now, unsigned dt) override;
    void display(SDL_Surface* screen) const override;

    virtual unsigned char get_fade_ai_t0() const { return ai_t0_; }
    virtual unsigned char get_fade_ai_t1() const { return ai_t1_; }
    virtual unsigned get_fade_duration() const { return duration_; }
    virtual unsigned get_fade_start() const { return start_delay_; }
    virtual void set_fade_ai_t0(unsigned char ai) { ai_t0_ = ai; }
    virtual void set_fade_ai_t1(unsigned char ai) { ai_t1_ = ai; }
    virtual void set_fade_duration(unsigned ms) { duration_ = ms; }
    virtual void set_fade_start(unsigned ms) { start_delay_ = ms; }
    // Runs the delay and the fade again from the beginning.
    virtual void start_fade() { elapsed_ = 0; }
    virtual bool is_fade_complete() const { return elapsed_ >= start_delay_ + duration_; }
    virtual bool is_fade_started() const { return elapsed_ >= start_delay_; }
    // Queues the image at the alpha of the fade's present moment; nothing for a null image.
    virtual void _display_fade(Surf* image, Kt::Vec2<int> const& pos, SDL_Surface* screen) const;

private:
    unsigned char ai_t0_ = 255;
    unsigned char ai_t1_ = 0;
    unsigned start_delay_ = 0;
    unsigned duration_ = 1000;
    unsigned elapsed_ = 0;
};

// A fade from invisible to full strength.
class FadeInSprite : public FadeSprite {
public:
    FadeInSprite(Surf* image, Kt::Vec2<int> pos);
    explicit FadeInSprite(Sprite const* from);
    ~FadeInSprite() override;
};

// An alpha that swings on a sine between two bounds, lowest at the start of each period.
class PulseSprite : public Sprite {
public:
    PulseSprite() = default;
    ~PulseSprite() override;

    void tick(unsigned now, unsigned dt) override;
    void display(SDL_Surface* screen) const override;

    // Switching it on restarts the period.
    virtual void set_pulse_enabled(bool on);
    virtual bool is_pulse_enabled() const { return on_; }
    virtual unsigned char get_pulse_min_ai() const { return min_ai_; }
    virtual unsigned char get_pulse_max_ai() const { return max_ai_; }
    virtual unsigned get_pulse_period() const { return period_; }
    // Nothing while pulsing is off.
    virtual void _display_pulsed(Surf* image, Kt::Vec2<int> const& pos, SDL_Surface* screen) const;

    void set_pulse_min_ai(unsigned char ai) { min_ai_ = ai; }
    void set_pulse_max_ai(unsigned char ai) { max_ai_ = ai; }
    void set_pulse_period(unsigned ms) { period_ = ms; }

private:
    bool on_ = true;
    unsigned char min_ai_ = 64;
    unsigned char max_ai_ = 255;
    unsigned period_ = 4000;
    unsigned elapsed_ = 0;
};

// A message that fades in, holds and fades out, once per show().
class MsgSprite : public Sprite {
public:
    MsgSprite() = default;
    ~MsgSprite() override;

    void tick(unsigned now, unsigned dt) override;
    void display(SDL_Surface* screen) const override;

    // Without message fades the message appears at full strength at once.
    void show();
    void set_dur(unsigned fade_in, unsigned hold, unsigned fade_out);

private:
    // Without message fades, drawing skips the fade-out by moving the clock to its end.
    mutable unsigned elapsed_ = 0;
    unsigned fade_in_ = 200;
    unsigned hold_ = 3000;
    unsigned fade_out_ = 1000;
};
