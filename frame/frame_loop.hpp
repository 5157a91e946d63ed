// The frame loop: paced frames of tick, display, screen update and event routing over tde_stack.
#pragma once

#include "engine/perf_mon.hpp"
#include "engine/video_mode.hpp"
#include "frame/tde.hpp"

#include <SDL.h>

// How long to sleep before a frame is due, dt ms after the previous one began: at least 10 ms
// lie between the starts of two frames. 0 when the frame is due.
unsigned frame_wait_ms(unsigned dt);

// Takes the next event, waiting for one as SDL_WaitEvent does; false when that fails, or at once
// when a hangup has come, which no event tells.
bool wait_for_event(SDL_Event& ev);

// Between full screen and a window, keeping to the size rule of window_fitting_mode; the caller
// frees every image before and reloads them after. Says on stderr when the display refuses the new
// mode: the game goes on in the mode the display kept, or ends at the next frame when it kept none.
void toggle_fullscreen();

// Between 1024 x 768 and 800 x 600, full screen or not, freeing and reloading every image. Says on
// stderr when the display refuses the new mode, as toggle_fullscreen does.
void switch_resolution(unsigned grid_count);

class FrameLoop {
public:
    // grid_count: compositor cells per side, 1 or more. debug_rects outlines every updated
    // rectangle and presents the whole screen.
    FrameLoop(unsigned grid_count, bool debug_rects);

    // Reads the application state and the clock before the first frame; run does it first.
    void begin();
    // Runs until tde_stack is empty or no video surface exists.
    void run();
    // Whether a frame found no video surface left to draw on.
    bool display_lost() const { return display_lost_; }

    // One due frame started at now, dt ms after the previous one: false when the loop must end.
    bool frame(unsigned now, unsigned dt);
    // Routes the waiting events until the queue is empty or the frame must be drawn first.
    void handle_events();

    AppState const& app_state() const { return app_; }

private:
    void tick_phase(unsigned now, unsigned dt);
    bool display_phase();
    void update_phase(SDL_Surface* screen);
    void on_active_event(SDL_ActiveEvent const& ev);

    unsigned grid_count_;
    bool debug_rects_;
    unsigned last_ = 0;
    AppState app_;
    bool waited_ = false;
    bool display_lost_ = false;

    // Measure only with -m; in the order in which start-up creates them.
    Kt::PerfMon loop_{"loop", false};
    Kt::PerfMon display_{"display", false};
    Kt::PerfMon display_tde_{"display-tde", false};
    Kt::PerfMon display_recalc_{"display-recalc", false};
    Kt::PerfMon display_exec_{"display-exec", false};
    Kt::PerfMon flip_{"flip", false};
    Kt::PerfMon tick_{"tick", false};
    Kt::PerfMon proc_event_{"proc_event", false};
};
