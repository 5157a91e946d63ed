// The one way the program classifies SDL input events, translates key codes and drops waiting input.
#pragma once

#include <SDL.h>

namespace Kt {

// Every event predicate answers false for a null pointer. The Command key is either meta key.
bool is_quit_escape(SDL_Event const* e);       // quit, Command+q, or Escape
bool is_quit_escape_or_q(SDL_Event const* e);  // as is_quit_escape, or q alone
bool _is_quit(SDL_Event const* e);             // quit or Command+q
bool _is_sdlk_q(SDL_Event const* e);           // q, any modifiers
bool _is_sdlk_esc(SDL_Event const* e);         // Escape, any modifiers
bool _is_key_enter(SDLKey k);                  // Return or keypad Enter

bool is_key_down_event(SDL_Event const* e);
bool is_key_up_event(SDL_Event const* e);
bool is_key_event(SDL_Event const* e);

bool is_mouse_motion_event(SDL_Event const* e);
bool is_mouse_button_down_event(SDL_Event const* e);
bool is_mouse_button_up_event(SDL_Event const* e);
bool is_mouse_button_event(SDL_Event const* e);
bool is_mouse_button_1_down_event(SDL_Event const* e);
bool is_mouse_button_1_up_event(SDL_Event const* e);
bool is_mouse_button_1_event(SDL_Event const* e);
bool is_mouse_button_left_down_event(SDL_Event const* e);
bool is_mouse_button_left_up_event(SDL_Event const* e);
bool is_mouse_button_left_event(SDL_Event const* e);
bool is_mouse_button_right_down_event(SDL_Event const* e);
bool is_mouse_button_right_up_event(SDL_Event const* e);
bool is_mouse_button_right_event(SDL_Event const* e);
bool is_mouse_button_middle_down_event(SDL_Event const* e);
bool is_mouse_button_middle_up_event(SDL_Event const* e);
bool is_mouse_button_middle_event(SDL_Event const* e);

bool is_sdl_key_digit(SDLKey k);   // 0-9 on either the main keys or the keypad
bool is_sdl_key_alpha(SDLKey k);   // a-z
bool is_sdl_key_xdigit(SDLKey k);  // a digit or a-f
bool is_sdl_key_alnum(SDLKey k);
bool is_sdl_key_print(SDLKey k);   // a printable character code in the default locale

// The SDL video surface exists and is full screen.
bool is_fullscreen();

// The character a key types: codes 0-127 as they are (so letters in lower case), keypad digits and
// keypad minus as their characters, anything else 0.
char sdl_key_to_char(SDLKey k);

// Remove waiting key, mouse, or both kinds of input events; answer how many went. Other events stay.
unsigned flush_key_events();
unsigned flush_mouse_events();
unsigned flush_input_events();

}  // namespace Kt
