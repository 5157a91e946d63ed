// The butterfly that visits the pointer.
#include "frame/pointer_butterfly.hpp"

#include "engine/sdl_events.hpp"
#include "frame/effectors.hpp"
#include "frame/pointer.hpp"
#include "media/assets/loader.hpp"

namespace {

// Runs the butterfly through a cycle of three behaviours: resting off screen, flying to the
// pointer and flying away. Five seconds without mouse input start a visit, mouse input ends it,
// and a second later the rest begins again. The butterfly owns its current behaviour and passes it
// ticks and mouse events; the behaviours themselves ask for their successor through
// replace_behavior.
unsigned const rest_before_visit_ms = 5000;
unsigned const flight_ms = 700;
unsigned const away_ms = 1000;
// The wings beat every 70 ms.
unsigned const wing_beat_ms = 70;

}  // namespace

PointerButterfly::Behavior::~Behavior() = default;
void PointerButterfly::Behavior::tick(unsigned, unsigned dt) { elapsed_ += dt; }
void PointerButterfly::Behavior::on_mouse_anything(Kt::Vec2<int> const&) {}
void PointerButterfly::Behavior::on_mouse_motion(Kt::Vec2<int> const&, Kt::Vec2<int> const&) {}
void PointerButterfly::Behavior::on_mouse_down(Kt::Vec2<int> const&) {}
void PointerButterfly::Behavior::on_mouse_up(Kt::Vec2<int> const&) {}
void PointerButterfly::Behavior::start() { elapsed_ = 0; }

PointerButterfly::Behavior_Offscreen::~Behavior_Offscreen() = default;

void PointerButterfly::Behavior_Offscreen::tick(unsigned now, unsigned dt)
{
    Behavior::tick(now, dt);
    if (elapsed_ >= rest_before_visit_ms) butterfly_.replace_behavior(new Behavior_Incoming(butterfly_));
}

void PointerButterfly::Behavior_Offscreen::on_mouse_anything(Kt::Vec2<int> const&) { elapsed_ = 0; }

PointerButterfly::Behavior_Incoming::~Behavior_Incoming() = default;

// The order matters: clear_effs drops the flight to the pointer, then the replacement's start adds
// the flight away, which a later clear would drop too.
void PointerButterfly::Behavior_Incoming::on_mouse_anything(Kt::Vec2<int> const&)
{
    butterfly_.clear_effs();
    butterfly_.replace_behavior(new Behavior_Outgoing(butterfly_));
}

void PointerButterfly::Behavior_Incoming::start()
{
    Behavior::start();
    // The target is the pointer's position at this moment; it is not updated, since mouse movement
    // ends the visit.
    butterfly_.add_eff(new MoveToEffector(&butterfly_, _pointer.pos(), flight_ms));
    butterfly_.animating_ = true;
    butterfly_.frame_timer_ = 0;
}

PointerButterfly::Behavior_Outgoing::~Behavior_Outgoing() = default;

void PointerButterfly::Behavior_Outgoing::tick(unsigned now, unsigned dt)
{
    Behavior::tick(now, dt);
    // The 1000 ms outlast the 700 ms flight, so the rest begins only after the flight's time is
    // up.
    if (elapsed_ >= away_ms) butterfly_.replace_behavior(new Behavior_Offscreen(butterfly_));
}

void PointerButterfly::Behavior_Outgoing::start()
{
    Behavior::start();
    butterfly_.add_eff(new MoveToEffector(&butterfly_, Kt::Vec2<int>(-200, 300), flight_ms));
}

PointerButterfly::PointerButterfly() : behavior_(new Behavior_Offscreen(*this)) {}

PointerButterfly::~PointerButterfly() { delete behavior_; }

// The behaviour deleted here is often the caller, which must not touch its members after this
// call.
void PointerButterfly::replace_behavior(Behavior* next)
{
    delete behavior_;
    behavior_ = next;
    behavior_->start();
}

void PointerButterfly::tick(unsigned now, unsigned dt)
{
    behavior_->tick(now, dt);
    Sprite::tick(now, dt);
    if (!animating_) return;
    frame_timer_ += dt;
    // At 80 ms the frame flips and 10 ms carry over; at 150 ms two beats have passed, so the frame
    // stays the same, again with 10 ms left.
    if (frame_timer_ > wing_beat_ms) {
        frame_ = (frame_ + frame_timer_ / wing_beat_ms) % 2;
        frame_timer_ %= wing_beat_ms;
        image = frames_[frame_];
    }
}

bool PointerButterfly::proc_event(SDL_Event* ev)
{
    if (Kt::is_mouse_motion_event(ev)) {
        Kt::Vec2<int> const p(ev->motion.x, ev->motion.y);
        // This call may swap the behaviour; the next one reads behavior_ afresh and so reaches the
        // new one.
        behavior_->on_mouse_anything(p);
        behavior_->on_mouse_motion(p, Kt::Vec2<int>(ev->motion.xrel, ev->motion.yrel));
    } else if (Kt::is_mouse_button_up_event(ev)) {
        Kt::Vec2<int> const p(ev->button.x, ev->button.y);
        behavior_->on_mouse_anything(p);
        behavior_->on_mouse_up(p);
    } else if (Kt::is_mouse_button_down_event(ev)) {
        Kt::Vec2<int> const p(ev->button.x, ev->button.y);
        behavior_->on_mouse_anything(p);
        behavior_->on_mouse_down(p);
    }
    // The butterfly only watches the mouse and leaves the event unconsumed.
    return false;
}

void PointerButterfly::load()
{
    frames_[0] = loader.schedule_surface(".i/game/bf/b0_0.png");
    frames_[1] = loader.schedule_surface(".i/game/bf/b0_1.png");
    frame_ = 0;
    image = frames_[0];
    set_pos(-512, 300);
}
