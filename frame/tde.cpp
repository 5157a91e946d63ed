// The display element's defaults.
#include "frame/tde.hpp"

#include "engine/sdl_events.hpp"

// Gives display elements defaults that mostly do nothing, so a subclass overrides just the calls
// it needs, and unpacks SDL's state bit mask into three independent flags.
bool TDE::motion_affected = false;

AppState AppState::from_sdl(Uint8 state)
{
    AppState s;
    s.active = (state & SDL_APPACTIVE) != 0;
    s.input_focus = (state & SDL_APPINPUTFOCUS) != 0;
    s.mouse_focus = (state & SDL_APPMOUSEFOCUS) != 0;
    return s;
}

TDE::~TDE() = default;

void TDE::tick(unsigned, unsigned) {}
void TDE::display(SDL_Surface*) const {}
// An element that keeps this default claims events it does nothing with; Sprite overrides it to
// answer false for those it ignores.
bool TDE::proc_event(SDL_Event* ev) { return !Kt::is_quit_escape(ev); }
void TDE::load(Loader*) {}
void TDE::start() {}
void TDE::on_app_input_focus_lost(AppState const&) {}
void TDE::on_app_input_focus_gained(AppState const&) {}
void TDE::on_app_deiconified(AppState const&) {}
void TDE::on_app_iconified(AppState const&) {}
void TDE::on_enqueue() {}
void TDE::on_dequeue() {}
