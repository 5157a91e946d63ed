// Image buttons and particle buttons.
#include "frame/button_sprite.hpp"

#include "engine/point_factory.hpp"
#include "frame/effect_levels.hpp"
#include "frame/sounds.hpp"
#include "media/assets/loader.hpp"
#include "media/assets/screen_hacks.hpp"
#include "media/assets/surf.hpp"
#include "media/audio/sound.hpp"
#include "media/compose/blit_job_manager.hpp"

#include <algorithm>

namespace {

// The glow rises to full strength over 150 ms and fades out over 400 ms.
constexpr unsigned glow_rise_ms = 150;
constexpr unsigned glow_fade_ms = 400;

// Over and down count alike, so passing between them neither restarts the glow nor repeats the
// over sound.
bool lit(ButtonSprite::State s) { return s == ButtonSprite::over || s == ButtonSprite::down; }

// A button without a sound stays silent.
void play(Snd* s)
{
    if (s) s->play_once();
}

}  // namespace

ButtonSprite::Listener::~Listener() = default;

ButtonSprite::ButtonSprite()
{
    motion_events = true;
    button_events = true;
}

ButtonSprite::~ButtonSprite() = default;

void ButtonSprite::tick(unsigned now, unsigned dt)
{
    Sprite::tick(now, dt);
    // Counts the time since the glow last began to rise or fade; sync_glow() sets it back to 0.
    glow_ms_ += dt;
}

void ButtonSprite::display(SDL_Surface* screen) const
{
    Sprite::display(screen);
    // The state first: most buttons of a still screen draw no glow, and their glow images need not
    // be looked at.
    unsigned ai;
    // Multiplying before dividing keeps the integer steps: 75 ms into the rise gives 75 * 255 /
    // 150 = 127, and 100 ms into the fade gives 300 * 255 / 400 = 191. A disabled button, or a
    // normal one whose fade is over, draws no glow.
    if (lit(state_))
        ai = glow_ms_ < glow_rise_ms ? glow_ms_ * 255 / glow_rise_ms : 255;
    else if (state_ == normal && glow_ms_ < glow_fade_ms)
        ai = (glow_fade_ms - glow_ms_) * 255 / glow_fade_ms;
    else
        return;
    if (!Surf::ok(glow_image) || !_button_glow_enabled()) return;
    bjmgr.insert(BlitJob(Kt::BLIT_SURF, Kt::BLEND_ADDITIVE, glow_image, ScreenHacks::world_to_screen_pos(pos()),
                         Kt::Color(0x000000FFu), static_cast<unsigned char>(ai)));
}

// Returns whether the state changed, so motion within a button that already has the right state
// reports false.
bool ButtonSprite::on_mouse_motion(int px, int py, bool no_button)
{
    if (!is_enabled()) return false;
    if (is_inside(px, py)) return set_state_by_motion(no_button ? over : down);
    // Leaving the button while it is held goes straight to normal without passing through
    // change_state(), so a press dragged off the button does not click.
    return state_ != normal ? set_state_by_motion(normal) : false;
}

bool ButtonSprite::on_mouse_down(int, int)
{
    if (!is_enabled()) return false;
    // The position is not tested here. This is the step that clicks when click_on_press is set.
    change_state(down);
    return true;
}

bool ButtonSprite::on_mouse_up(int, int)
{
    if (!is_enabled()) return false;
    // Going from down to over is what makes an ordinary button click on release.
    change_state(over);
    return true;
}

bool ButtonSprite::is_inside(int px, int py) const
{
    // The current image may be missing, for instance in a state that has none, so the first usable
    // state image then supplies the size for the hit test.
    Surf const* s = image;
    for (int i = 0; !Surf::ok(s) && i < 4; ++i) s = state_images[i];
    if (!Surf::ok(s)) return false;
    return Kt::Rect<int>(x, y, s->world_w(), s->world_h()).contains(Kt::Vec2<int>(px, py));
}

void ButtonSprite::load()
{
    // Slots may be null, as the disabled one is when no such picture was scheduled. The glow image
    // is not loaded here.
    for (Surf* s : state_images)
        if (s) s->load();
}

void ButtonSprite::unload()
{
    for (Surf* s : state_images)
        if (s) s->unload();
}

// Switching on always goes to normal, even for a button that is already over or down.
void ButtonSprite::set_enabled(bool on)
{
    if (on)
        enable();
    else
        disable();
}

void ButtonSprite::sync_glow(State old)
{
    if (!is_enabled() || !Surf::ok(glow_image)) return;
    // Compares the old state with state_, so it must run after state_ has been assigned. A fade
    // starts only on the way to normal, not to disabled, and always from full strength, even if
    // the rise was cut short.
    bool const rises = !lit(old) && lit(state_);
    bool const fades = lit(old) && state_ == normal;
    if (rises || fades) glow_ms_ = 0;
}

void ButtonSprite::set_state(State s)
{
    State const old = state_;
    state_ = s;
    // May become null if this state has no picture; is_inside() allows for that.
    image = state_images[s];
    // A disabled button hears no mouse event at all.
    motion_events = button_events = s != disabled;
    sync_glow(old);
    // The over sound goes with the glow: without a usable glow image the button makes no sound
    // when the pointer arrives.
    if (is_enabled() && Surf::ok(glow_image) && !lit(old) && lit(s)) _play_snd_over();
}

// The shared motion flag is raised only by a real change. Setting the same state again just
// refreshes the image and the event switches, since no glow or sound starts without a change.
bool ButtonSprite::set_state_by_motion(State s)
{
    bool const changed = s != state_;
    if (changed) TDE::motion_affected = true;
    set_state(s);
    return changed;
}

void ButtonSprite::disable() { set_state(disabled); }

void ButtonSprite::enable() { set_state(normal); }

void ButtonSprite::change_state(State s)
{
    State const old = state_;
    set_state(s);
    // With click_on_press the click comes on entering down, and a repeated down does not count.
    // Otherwise it comes on leaving down for normal or over, so normal, down, over clicks once, at
    // the release, and disabling a held button does not click.
    bool const click = click_on_press ? s == down && old != down : old == down && (s == normal || s == over);
    if (!click) return;
    _play_snd_click();
    // Listeners hear the click in the order they registered, when the new state is already in
    // place.
    for (Listener* l : listeners_) l->on_click(this);
}

void ButtonSprite::register_listener(Listener* l)
{
    // A listener registered twice is kept once, so one click calls it once. It must not be null,
    // because the click calls through it.
    if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}

void ButtonSprite::_play_snd_click() const { play(_snd_button_click); }

void ButtonSprite::_play_snd_over() const { play(_snd_button_over); }

void ButtonSprite::schedule_images(Loader* l, std::string const& stem, bool with_disabled,
                                   std::string const& glow_name)
{
    // A stem "x" gives x_up.png, x_over.png, x_down.png and, if wanted, x_off.png. An empty glow
    // name leaves the button without glow and over sound.
    state_images[normal] = l->schedule_surface(stem + "_up.png");
    state_images[over] = l->schedule_surface(stem + "_over.png");
    state_images[down] = l->schedule_surface(stem + "_down.png");
    state_images[disabled] = with_disabled ? l->schedule_surface(stem + "_off.png") : nullptr;
    glow_image = glow_name.empty() ? nullptr : l->schedule_surface(glow_name);
}

void ButtonSprite::set_up_as_foot_button(Loader* l, std::string const& stem, Listener* owner)
{
    schedule_images(l, stem, false, ".i/menu/menu_glow.png");
    set_pos(313, 670);
    // Must follow the scheduling, because it copies the normal picture's pointer into image.
    set_state(normal);
    register_listener(owner);
}

ParticleButton::~ParticleButton() = default;

void ParticleButton::tick(unsigned now, unsigned dt)
{
    ButtonSprite::tick(now, dt);
    engine_.tick(now, dt);
    // Once the button is no longer lit, or particles are switched off, the remaining sparks vanish
    // at once instead of living out their time.
    if (!is_enabled() || !lit(state()) || !_particles_enabled()) {
        engine_.clear();
        return;
    }
    // About two sparks every 10 ms at full quality, and never none while they are on.
    unsigned const n = std::max(1u, unsigned(float(dt / 10 + 1) * _particles_weight()));
    // With dt 25 and a weight of 1, 25 / 10 + 1 gives 3 sparks; a weight of 0.1 gives 0.3, which
    // is cut to 0 and raised to 1.
    for (unsigned i = 0; i < n; ++i) engine_.add(new ButtonParticle(*this));
}

void ParticleButton::display(SDL_Surface* screen) const
{
    engine_.display(screen);
    ButtonSprite::display(screen);
}

ButtonParticle::ButtonParticle(ParticleButton const& b) : region(b.display_region())
{
    // A draw of 0.5 gives 2 * 750 = 1500; the cap keeps the life at 2000 or less.
    life = 2 * std::min(500u + unsigned(Kt::util::unit_draw() * 500), 1000u);
    image = 2;
    blend = Kt::BLEND_ADDITIVE;
    // Mostly sideways: up to 180 units a second across and 20 up or down.
    Kt::Vec2<int> const speed = Kt::RandomVec2InEllipse<int>(90, 10)();
    v = Kt::Vec2<int>(2 * speed.x, 2 * speed.y);
    // Each spark starts at the middle of the button's display region, with odd sizes halved
    // downwards.
    p0 = Kt::Vec2<int>(region.x + region.w / 2, region.y + region.h / 2);
}

ButtonParticle::~ButtonParticle() = default;

void ButtonParticle::tick(unsigned now, unsigned dt)
{
    Kt::Particle::tick(now, dt);
    // The spark dies as soon as a point 32 units up and left of it, or down and right, is outside
    // the region. With a left edge at 100, a spark at x = 120 tests 88 and dies, so sparks end
    // before they reach the edge.
    Kt::Vec2<int> const margin(32, 32);
    if (!region.contains(pos - margin) || !region.contains(pos + margin)) alive = false;
}
