// The one way the program classifies SDL input events, translates key codes and drops waiting input.
#include "engine/sdl_events.hpp"

#include <cctype>
#include <climits>

namespace Kt {

namespace {

// Answers yes-or-no questions about SDL events and key codes, and empties the event queue of
// input. The event predicates reduce to is_type, whose null check comes before the type is read;
// the other parts of the event union are looked at only once the type has matched. The quit tests
// build on each other, each accepting more than the last. The key-code tests take a bare SDLKey
// and need no event. The flush functions hand a mask to drain_events and pass on its count.
bool is_type(SDL_Event const* e, Uint8 type) { return e && e->type == type; }

bool is_key_down(SDL_Event const* e, SDLKey k) { return is_type(e, SDL_KEYDOWN) && e->key.keysym.sym == k; }

// Makes no check of its own: e must already be known to be a key event. The modifiers are those
// recorded in the event, not the keyboard's present state.
bool command_held(SDL_Event const* e) { return (e->key.keysym.mod & (KMOD_LMETA | KMOD_RMETA)) != 0; }

bool is_button(SDL_Event const* e, Uint8 type, Uint8 button)
{
    // SDL uses the same button structure for presses and releases, so one field read serves both
    // types.
    return is_type(e, type) && e->button.button == button;
}

bool is_button_either(SDL_Event const* e, Uint8 button)
{
    return is_button(e, SDL_MOUSEBUTTONDOWN, button) || is_button(e, SDL_MOUSEBUTTONUP, button);
}

// Drops only what is already in SDL's queue; SDL_PeepEvents does not gather new input from the
// system.
unsigned drain_events(Uint32 mask)
{
    // Matches leave in batches of up to 16: with 40 waiting, the calls return 16, 16, 8 and then
    // 0, which ends the loop. An error gives -1 and ends it too, so no negative value reaches the
    // unsigned total.
    SDL_Event buf[16];
    unsigned total = 0;
    int n;
    while ((n = SDL_PeepEvents(buf, 16, SDL_GETEVENT, mask)) > 0) total += static_cast<unsigned>(n);
    return total;
}

}  // namespace

// The order in the brackets matters: _is_sdlk_q proves e to be a non-null key press before
// command_held reads its modifiers.
bool _is_quit(SDL_Event const* e) { return is_type(e, SDL_QUIT) || (_is_sdlk_q(e) && command_held(e)); }
bool _is_sdlk_q(SDL_Event const* e) { return is_key_down(e, SDLK_q); }
bool _is_sdlk_esc(SDL_Event const* e) { return is_key_down(e, SDLK_ESCAPE); }
bool is_quit_escape(SDL_Event const* e) { return _is_quit(e) || _is_sdlk_esc(e); }
bool is_quit_escape_or_q(SDL_Event const* e) { return is_quit_escape(e) || _is_sdlk_q(e); }
bool _is_key_enter(SDLKey k) { return k == SDLK_RETURN || k == SDLK_KP_ENTER; }

bool is_key_down_event(SDL_Event const* e) { return is_type(e, SDL_KEYDOWN); }
bool is_key_up_event(SDL_Event const* e) { return is_type(e, SDL_KEYUP); }
bool is_key_event(SDL_Event const* e) { return is_key_down_event(e) || is_key_up_event(e); }

bool is_mouse_motion_event(SDL_Event const* e) { return is_type(e, SDL_MOUSEMOTION); }
bool is_mouse_button_down_event(SDL_Event const* e) { return is_type(e, SDL_MOUSEBUTTONDOWN); }
bool is_mouse_button_up_event(SDL_Event const* e) { return is_type(e, SDL_MOUSEBUTTONUP); }
bool is_mouse_button_event(SDL_Event const* e)
{
    return is_mouse_button_down_event(e) || is_mouse_button_up_event(e);
}

bool is_mouse_button_1_down_event(SDL_Event const* e) { return is_button(e, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT); }
bool is_mouse_button_1_up_event(SDL_Event const* e) { return is_button(e, SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT); }
bool is_mouse_button_1_event(SDL_Event const* e) { return is_button_either(e, SDL_BUTTON_LEFT); }
bool is_mouse_button_left_down_event(SDL_Event const* e) { return is_mouse_button_1_down_event(e); }
bool is_mouse_button_left_up_event(SDL_Event const* e) { return is_mouse_button_1_up_event(e); }
bool is_mouse_button_left_event(SDL_Event const* e) { return is_mouse_button_1_event(e); }
bool is_mouse_button_right_down_event(SDL_Event const* e) { return is_button(e, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT); }
bool is_mouse_button_right_up_event(SDL_Event const* e) { return is_button(e, SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT); }
bool is_mouse_button_right_event(SDL_Event const* e) { return is_button_either(e, SDL_BUTTON_RIGHT); }
bool is_mouse_button_middle_down_event(SDL_Event const* e) { return is_button(e, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE); }
bool is_mouse_button_middle_up_event(SDL_Event const* e) { return is_button(e, SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE); }
bool is_mouse_button_middle_event(SDL_Event const* e) { return is_button_either(e, SDL_BUTTON_MIDDLE); }

bool is_sdl_key_digit(SDLKey k) { return (k >= SDLK_0 && k <= SDLK_9) || (k >= SDLK_KP0 && k <= SDLK_KP9); }
// SDL key codes name the key, not the shifted character, so Shift+A still arrives as SDLK_a and no
// upper-case range is needed.
bool is_sdl_key_alpha(SDLKey k) { return k >= SDLK_a && k <= SDLK_z; }
bool is_sdl_key_xdigit(SDLKey k) { return is_sdl_key_digit(k) || (k >= SDLK_a && k <= SDLK_f); }
bool is_sdl_key_alnum(SDLKey k) { return is_sdl_key_digit(k) || is_sdl_key_alpha(k); }

bool is_sdl_key_print(SDLKey k)
{
    // isprint is defined only for unsigned char values; every key code above is no character.
    int c = static_cast<int>(k);
    // Keypad digits have codes above UCHAR_MAX, so they answer false here although sdl_key_to_char
    // gives them a character.
    return c >= 0 && c <= UCHAR_MAX && std::isprint(c);
}

bool is_fullscreen()
{
    // The surface is null until a video mode has been set, which counts as not full screen.
    SDL_Surface const* s = SDL_GetVideoSurface();
    return s && (s->flags & SDL_FULLSCREEN);
}

char sdl_key_to_char(SDLKey k)
{
    int c = static_cast<int>(k);
    if (c >= 0 && c <= 127) return static_cast<char>(c);
    // The keypad codes run in digit order, so the distance from SDLK_KP0 is the digit: SDLK_KP7
    // gives '0' + 7, which is '7'.
    if (k >= SDLK_KP0 && k <= SDLK_KP9) return static_cast<char>('0' + (k - SDLK_KP0));
    if (k == SDLK_KP_MINUS) return '-';
    return 0;
}

unsigned flush_key_events() { return drain_events(SDL_KEYDOWNMASK | SDL_KEYUPMASK); }

unsigned flush_mouse_events()
{
    return drain_events(SDL_MOUSEMOTIONMASK | SDL_MOUSEBUTTONDOWNMASK | SDL_MOUSEBUTTONUPMASK);
}

unsigned flush_input_events()
{
    // The two masks share no event type, so nothing is counted twice in the sum.
    unsigned keys = flush_key_events();
    return keys + flush_mouse_events();
}

}  // namespace Kt
