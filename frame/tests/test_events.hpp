// Test support: SDL events as the frame loop and the elements receive them.
#pragma once

#include <SDL.h>

namespace frame_test {

inline SDL_Event of_type(Uint8 type)
{
    SDL_Event e{};
    e.type = type;
    return e;
}

inline SDL_Event key_down(SDLKey sym, int mod = KMOD_NONE)
{
    SDL_Event e = of_type(SDL_KEYDOWN);
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = static_cast<SDLMod>(mod);
    return e;
}

// state: the buttons held, as SDL_BUTTON bits.
inline SDL_Event motion(int x, int y, int xrel = 0, int yrel = 0, Uint8 state = 0)
{
    SDL_Event e = of_type(SDL_MOUSEMOTION);
    e.motion.x = Uint16(x);
    e.motion.y = Uint16(y);
    e.motion.xrel = Sint16(xrel);
    e.motion.yrel = Sint16(yrel);
    e.motion.state = state;
    return e;
}

// A press or release (type) of the left button.
inline SDL_Event button(Uint8 type, int x, int y)
{
    SDL_Event e = of_type(type);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = Uint16(x);
    e.button.y = Uint16(y);
    return e;
}

inline SDL_Event active(int gain, Uint8 state)
{
    SDL_Event e = of_type(SDL_ACTIVEEVENT);
    e.active.gain = Uint8(gain);
    e.active.state = state;
    return e;
}

}  // namespace frame_test
