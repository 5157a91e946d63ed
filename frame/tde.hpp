// The display element: the base of everything that is ticked, drawn and given events.
#pragma once

#include <SDL.h>

class Loader;

// The application's state as SDL reports it; the operation called already says what changed.
struct AppState {
    bool active = false;       // not iconified
    bool input_focus = false;  // has the keyboard
    bool mouse_focus = false;  // has the mouse

    static AppState from_sdl(Uint8 state);
};

class TDE {
public:
    // Set when a mouse movement changed a button's hover state; the frame loop clears it and
    // handles no further event that frame, so the change is drawn first.
    static bool motion_affected;

    TDE() = default;
    virtual ~TDE();

    virtual void tick(unsigned now, unsigned dt);
    // Draws only by queueing blit jobs on the compositor.
    virtual void display(SDL_Surface* screen) const;
    // Whether the element consumed the event; the base consumes all but a quit or Escape.
    virtual bool proc_event(SDL_Event* ev);
    // Registers or schedules the element's images and places its widgets.
    virtual void load(Loader* loader);
    virtual void start();
    virtual void on_app_input_focus_lost(AppState const& state);
    virtual void on_app_input_focus_gained(AppState const& state);
    virtual void on_app_deiconified(AppState const& state);
    virtual void on_app_iconified(AppState const& state);
    // Told after the element became the current screen: screens load their large images here.
    virtual void on_enqueue();
    // Told after the element stopped being the current screen: screens free their large images.
    virtual void on_dequeue();
};
