// The frame loop and the two video-mode switches.
#include "frame/frame_loop.hpp"

#include "engine/messages.hpp"
#include "engine/os/hangup.hpp"
#include "engine/os/os.hpp"
#include "engine/sdl_events.hpp"
#include "frame/first_mode.hpp"
#include "frame/pointer.hpp"
#include "frame/tde_manager.hpp"
#include "media/assets/loader.hpp"
#include "media/assets/screen_hacks.hpp"
#include "media/audio/music_ctl.hpp"
#include "media/compose/blit_job_manager.hpp"

#include <SDL_gfxPrimitives.h>

#include <string>

namespace {

unsigned const min_frame_ms = 10;
// The grid the switches lay first, before the video surface is known.
unsigned const default_grid_count = 8;

Kt::Vec2<int> current_mode_size()
{
    Kt::VideoMode const& m = Kt::get_video()->mode();
    return Kt::Vec2<int>(m.w, m.h);
}

bool quit_waiting()
{
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUITMASK) > 0;
}

// Mouse positions and motions are rewritten in place from screen pixels to world units.
void to_world_units(SDL_Event& ev)
{
    if (Kt::is_mouse_motion_event(&ev)) {
        Kt::Vec2<int> const p = ScreenHacks::screen_to_world(&ev);
        Kt::Vec2<int> const rel = ScreenHacks::screen_to_world_rel(&ev);
        ev.motion.x = static_cast<Uint16>(p.x);
        ev.motion.y = static_cast<Uint16>(p.y);
        ev.motion.xrel = static_cast<Sint16>(rel.x);
        ev.motion.yrel = static_cast<Sint16>(rel.y);
    } else if (Kt::is_mouse_button_event(&ev)) {
        Kt::Vec2<int> const p = ScreenHacks::screen_to_world(&ev);
        ev.button.x = static_cast<Uint16>(p.x);
        ev.button.y = static_cast<Uint16>(p.y);
    }
}

bool is_resolution_key(SDL_Event const* ev)
{
    return Kt::is_key_down_event(ev) && ev->key.keysym.sym == SDLK_PAGEUP &&
           (ev->key.keysym.mod & (KMOD_LCTRL | KMOD_RCTRL)) != 0;
}

void switch_mode(Kt::VideoMode const& req)
{
    if (Kt::get_video()->set_recommended_mode(req)) return;
    std::string const mode = std::to_string(req.w) + "x" + std::to_string(req.h);
    Kt::say("the display refused a " + mode + (req.is_fullscreen ? " full screen: " : " window: ") + SDL_GetError());
}

}  // namespace

unsigned frame_wait_ms(unsigned dt) { return dt < min_frame_ms ? min_frame_ms - dt : 0; }

bool wait_for_event(SDL_Event& ev)
{
    // SDL_WaitEvent's own way, looking every 10 ms, which it keeps up whatever else happens.
    while (!Kt::hangup_asked()) {
        SDL_PumpEvents();
        int const got = SDL_PeepEvents(&ev, 1, SDL_GETEVENT, SDL_ALLEVENTS);
        if (got != 0) return got > 0;
        Kt::os()->sleep_ms(min_frame_ms);
    }
    return false;
}

void toggle_fullscreen()
{
    switch_mode(window_fitting_mode(!Kt::get_video()->mode().is_fullscreen));
    ScreenHacks::set_screen_view(current_mode_size());
    bjmgr.reset(current_mode_size(), default_grid_count);
}

void switch_resolution(unsigned grid_count)
{
    loader.save_loaded();
    loader.unload();
    bjmgr.clear();

    Kt::VideoMode const& cur = Kt::get_video()->mode();
    Kt::VideoMode req;
    req.is_fullscreen = cur.is_fullscreen;
    bool const large = cur.w == 1024;
    req.w = large ? 800 : 1024;
    req.h = large ? 600 : 768;
    switch_mode(req);

    ScreenHacks::set_screen_view(current_mode_size());
    bjmgr.reset(current_mode_size(), default_grid_count);
    if (SDL_Surface const* s = SDL_GetVideoSurface()) bjmgr.reset(Kt::Vec2<int>(s->w, s->h), grid_count);
    // Decoded again, so every image is rescaled for the new screen.
    loader.reload();
}

FrameLoop::FrameLoop(unsigned grid_count, bool debug_rects) : grid_count_(grid_count), debug_rects_(debug_rects) {}

void FrameLoop::begin()
{
    app_ = AppState::from_sdl(SDL_GetAppState());
    last_ = SDL_GetTicks();
}

void FrameLoop::run()
{
    begin();
    while (!tde_stack.empty()) {
        loop_.tick(1);
        unsigned const now = SDL_GetTicks();
        unsigned const dt = now - last_;
        if (unsigned const wait = frame_wait_ms(dt)) {
            Kt::os()->sleep_ms(wait);
            continue;
        }
        if (!frame(now, dt)) return;
        last_ = now;
    }
}

bool FrameLoop::frame(unsigned now, unsigned dt)
{
    tick_phase(now, dt);
    // The front element may have removed itself.
    if (tde_stack.empty()) return false;
    if (!display_phase()) return false;
    bjmgr.flip();
    handle_events();
    return true;
}

void FrameLoop::tick_phase(unsigned now, unsigned dt)
{
    tick_.tick(1);
    tde_stack.front()->tick(now, dt);
    MusicCtl::ctl()->tick(now, dt);
    _pointer.tick(now, dt);
    _pointer_butterfly()->tick(now, dt);
    tick_.stop();
    bjmgr.tick(now, dt);
}

bool FrameLoop::display_phase()
{
    display_.tick(1);
    SDL_Surface* const screen = SDL_GetVideoSurface();
    if (!screen) {
        display_lost_ = true;
        return false;
    }

    display_tde_.tick(1);
    // The tick phase may have changed the front. The pointer goes last, so it lies above all.
    tde_stack.front()->display(screen);
    _pointer.display(screen);
    _pointer_butterfly()->display(screen);
    display_tde_.stop();

    bjmgr.apply_effects();
    display_recalc_.tick(1);
    bjmgr.recalc_dirties();
    display_recalc_.stop();
    display_exec_.tick(1);
    bjmgr.execute(screen);
    display_exec_.stop();
    display_.stop();

    update_phase(screen);
    return true;
}

void FrameLoop::update_phase(SDL_Surface* screen)
{
    std::vector<SDL_Rect>& rects = bjmgr.update_rects;
    if (!debug_rects_) {
        flip_.tick(1);
        if (!rects.empty()) SDL_UpdateRects(screen, int(rects.size()), rects.data());
        flip_.stop();
        return;
    }
    // The marks stay until the compositor redraws the cells beneath them.
    SDL_SetClipRect(screen, nullptr);
    for (SDL_Rect const& r : rects) {
        Sint16 const x1 = r.x;
        Sint16 const y1 = r.y;
        auto const x2 = static_cast<Sint16>(r.x + r.w);
        auto const y2 = static_cast<Sint16>(r.y + r.h);
        boxRGBA(screen, x1, y1, x2, y2, 255, 0, 0, 51);
        rectangleRGBA(screen, x1, y1, x2, y2, 255, 0, 0, 255);
    }
    SDL_Flip(screen);
}

void FrameLoop::handle_events()
{
    proc_event_.tick(1);
    SDL_Event ev;
    while (!tde_stack.empty()) {
        // A hangup ends the game as a quit does (SDL makes quits of SIGINT and SIGTERM), even
        // with no event waiting.
        if (Kt::hangup_asked()) {
            tde_stack.clear();
            break;
        }
        if (app_.active || waited_) {
            if (!SDL_PollEvent(&ev)) {
                waited_ = false;
                break;
            }
        } else {
            // Iconified: block until something happens instead of drawing frames.
            if (!wait_for_event(ev)) break;
            waited_ = true;
        }

        // A quit anywhere in the queue ends the program before the events ahead of it reach anyone.
        if (ev.type == SDL_QUIT || quit_waiting()) {
            tde_stack.clear();
            break;
        }
        if (is_resolution_key(&ev)) {
            switch_resolution(grid_count_);
            continue;
        }
        if (ev.type == SDL_ACTIVEEVENT) {
            on_active_event(ev.active);
            continue;
        }
        if (ev.type == SDL_VIDEOEXPOSE) {
            bjmgr.clear();
            continue;
        }

        to_world_units(ev);
        TDE* const f = tde_stack.front();
        // Both answers are ignored: the decoration never keeps an event from the screen.
        _pointer_butterfly()->proc_event(&ev);
        f->proc_event(&ev);
        if (!tde_stack.empty() && tde_stack.front() != f) {
            // Input aimed at the old screen must not reach the new one.
            Kt::flush_input_events();
            TDE::motion_affected = false;
            continue;
        }
        if (TDE::motion_affected) {
            // Draw the hover change before handling more input.
            TDE::motion_affected = false;
            break;
        }
    }
    proc_event_.stop();
}

void FrameLoop::on_active_event(SDL_ActiveEvent const& ev)
{
    app_ = AppState::from_sdl(SDL_GetAppState());
    TDE* const f = tde_stack.front();
    if (ev.state & SDL_APPACTIVE) {
        if (ev.gain)
            f->on_app_deiconified(app_);
        else
            f->on_app_iconified(app_);
    }
    if (ev.state & SDL_APPINPUTFOCUS) {
        if (ev.gain)
            f->on_app_input_focus_gained(app_);
        else
            f->on_app_input_focus_lost(app_);
    }
}
