// Blank surfaces and copies of surfaces, for the raster library and the resamplers.
#pragma once

#include <SDL.h>

// A 32-bit w x h surface with red in the low byte and alpha in the high byte (masks 0x000000FF,
// 0x0000FF00, 0x00FF0000, 0xFF000000), per-pixel alpha on; pixels uninitialised; null on failure.
SDL_Surface* _xSDL_create_rgba(int w, int h);

// A w x h surface with uninitialised pixels in the model's pixel size and masks (flag SDL_SRCALPHA);
// for a null or 8-bit model, the surface of _xSDL_create_rgba. Null on failure.
SDL_Surface* _xSDL_copy_blank(SDL_Surface const* model, int w, int h);

// A copy of the source (never null) centred on a new surface of max(source w, w) x max(source h, h),
// the border filled with the colour value fill (0xRRGGBBAA). Null when a surface cannot be made or locked.
SDL_Surface* _xSDL_copy(SDL_Surface const* src, int w, int h, unsigned int fill);
SDL_Surface* _xSDL_copy(SDL_Surface const* src, int w, int h);
SDL_Surface* _xSDL_copy(SDL_Surface const* src);
