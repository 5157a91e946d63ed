// Sprites drawn with a time-varying alpha.
#include "frame/fade_sprite.hpp"

#include "frame/effect_levels.hpp"
#include "media/assets/surf.hpp"

#include <cmath>

namespace {

// The fades and the pulse tint nothing: only the alpha intensity moves from frame to frame.
Kt::Color const untinted(0x00000000u);

}  // namespace

FadeSprite::FadeSprite(Surf* image, Kt::Vec2<int> pos) : Sprite(image, pos) {}

FadeSprite::FadeSprite(Sprite const* from)
{
    // A null source leaves the base sprite as default-constructed, with the fade settings at their
    // defaults.
    if (!from) return;
    image = from->image;
    set_pos(from->pos());
}

FadeSprite::~FadeSprite() = default;

void FadeSprite::tick(unsigned now, unsigned dt)
{
    Sprite::tick(now, dt);
    elapsed_ += dt;
}

void FadeSprite::display(SDL_Surface* screen) const { _display_fade(image, pos(), screen); }

void FadeSprite::_display_fade(Surf* img, Kt::Vec2<int> const& at, SDL_Surface*) const
{
    if (!img) return;
    unsigned char ai;
    if (!is_fade_started()) {
        ai = ai_t0_;
    } else if (is_fade_complete()) {
        // Also a zero duration: it switches at the delay without dividing by it.
        ai = ai_t1_;
    } else {
        // Reached only between the delay and the end, so the unsigned subtraction cannot wrap and
        // the duration is not zero. With the defaults (255 to 0 over 1000 ms), 250 ms gives t =
        // 0.25 and 191.25, cut to 191.
        float const t = float(elapsed_ - start_delay_) / float(duration_);
        ai = static_cast<unsigned char>(int((float(ai_t1_) - float(ai_t0_)) * t + float(ai_t0_)));
    }
    // An image that is not loaded still gets its job: the compositor draws nothing for it.
    queue_image(img, at, untinted, ai);
}

FadeInSprite::FadeInSprite(Surf* image, Kt::Vec2<int> pos) : FadeSprite(image, pos)
{
    // The base defaults run from 255 down to 0; reversing both ends makes a fade-in, while delay
    // and duration keep their defaults.
    set_fade_ai_t0(0);
    set_fade_ai_t1(255);
}

FadeInSprite::FadeInSprite(Sprite const* from) : FadeSprite(from)
{
    set_fade_ai_t0(0);
    set_fade_ai_t1(255);
}

FadeInSprite::~FadeInSprite() = default;

PulseSprite::~PulseSprite() = default;

void PulseSprite::tick(unsigned now, unsigned dt)
{
    Sprite::tick(now, dt);
    elapsed_ += dt;
}

void PulseSprite::display(SDL_Surface* screen) const { _display_pulsed(image, pos(), screen); }

void PulseSprite::set_pulse_enabled(bool on)
{
    // Only a change from off to on restarts the clock, so repeating the call on a running pulse
    // does not make it jump.
    if (on && !on_) elapsed_ = 0;
    on_ = on;
}

void PulseSprite::_display_pulsed(Surf* img, Kt::Vec2<int> const& at, SDL_Surface*) const
{
    if (!is_pulse_enabled()) return;
    // A zero period stands still at the minimum.
    float const phase =
        period_ ? float(elapsed_ % period_) / float(period_) * 6.2831855f - 1.5707964f : -1.5707964f;
    // The phase starts at minus a quarter turn, where the sine is -1 and the swing 0. With bounds
    // 64 and 255 and a 4000 ms period, 1000 ms gives sine 0, swing 95 and alpha 159.
    int const swing = int((std::sin(phase) + 1.0f) * 0.5f * (float(max_ai_) - float(min_ai_)));
    queue_image(img, at, untinted, static_cast<unsigned char>(swing + min_ai_));
}

MsgSprite::~MsgSprite() = default;

void MsgSprite::tick(unsigned now, unsigned dt)
{
    elapsed_ += dt;
    Sprite::tick(now, dt);
}

void MsgSprite::display(SDL_Surface* screen) const
{
    if (!Surf::ok(image)) return;
    unsigned const e = elapsed_;
    // The windows are tested in order and exclude their upper ends: by default below 200, 3200 and
    // 4200 ms, then nothing is drawn. A zero length skips its window, so neither division below
    // can be by zero.
    if (e < fade_in_) {
        queue_image(image, pos(), untinted, static_cast<unsigned char>(int(float(e) * 255.0f / float(fade_in_))));
    } else if (e < fade_in_ + hold_) {
        Sprite::display(screen);
    } else if (e < fade_in_ + hold_ + fade_out_) {
        if (_message_fade_enabled()) {
            // By default, 3700 ms is 500 ms into the fade-out and gives 127.5, cut to 127.
            float const out = float(e - fade_in_ - hold_) * -255.0f / float(fade_out_) + 255.0f;
            queue_image(image, pos(), untinted, static_cast<unsigned char>(int(out)));
        } else {
            // With the clock past the last window, turning message fades on later cannot bring
            // back the tail of this message.
            elapsed_ = fade_in_ + hold_ + fade_out_;
        }
    }
}

void MsgSprite::show()
{
    elapsed_ = 0;
    if (!_message_fade_enabled()) elapsed_ = fade_in_;
}

// The clock is left alone, so a message already showing is measured against the new lengths from
// the next display.
void MsgSprite::set_dur(unsigned fade_in, unsigned hold, unsigned fade_out)
{
    fade_in_ = fade_in;
    hold_ = hold;
    fade_out_ = fade_out;
}
