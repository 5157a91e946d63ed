// The SDL form of a compositor rectangle, for the blitters and SDL's clip and update calls.
#pragma once

#include <SDL.h>

#include "engine/rect.hpp"

// Each field cut to SDL's 16 bits as a cast cuts it.
inline SDL_Rect to_sdl(Kt::Rect<int> const& r) { return {Sint16(r.x), Sint16(r.y), Uint16(r.w), Uint16(r.h)}; }
