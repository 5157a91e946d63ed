// Resizing of whole surfaces: the dispatch by factors and type, and the resamplers behind it.
//
// Every function returns a new surface that the caller owns, or null for a null source, a surface SDL
// cannot make, a failed lock or factors that give no size (negative or not finite). The dispatch and
// _xSDL_resize_to may instead return the source itself, which the caller must not free as a new surface.
#pragma once

#include <SDL.h>

// 0, 1 and any unknown value: nearest neighbour; 2: box (area average); 3, 4: bilinear; 5, 6: bicubic.
using _xSDL_Resize_Type = int;

// The source scaled by fx across and fy down. Factors within 0.001 of 1 return the source itself; the
// factor 0.78125 (25/32) on both axes of an image up to 1024 x 1024 takes the 32-to-25 resampler whatever
// the type; otherwise the type chooses. Nearest and box give lround(w x fx) x lround(h x fy) pixels in
// the source's format (an 8-bit source becomes 32-bit RGBA), with SDL_SRCALPHA set.
SDL_Surface* _xSDL_resize_by_fxy(SDL_Surface const* src, double fx, double fy, _xSDL_Resize_Type type);
SDL_Surface* _xSDL_resize_by_f(SDL_Surface const* src, double f, _xSDL_Resize_Type type);
// The source scaled to w x h, or the source itself when it already has that size.
SDL_Surface* _xSDL_resize_to(SDL_Surface const* src, int w, int h, _xSDL_Resize_Type type);

// True for a source of at most 1024 x 1024 and factors within 0.001 of each other and of 0.78125.
bool _is_eligible_for_xSDL_resize_25x32(SDL_Surface const* src, double fx, double fy);

// The exact box average of 32 source pixels into 25 on each axis, rounded down, on integers:
// (25 w / 32) x (25 h / 32) pixels. Null for a source larger than 1024 x 1024.
SDL_Surface* _xSDL_resize_25x32(SDL_Surface const* src);

// floor(w x fx) x floor(h x fy) pixels, output (x, y) sampling the source at (x / fx, y / fy) with no
// half-pixel offset, edges held on the border pixels. Bicubic is the Mitchell-Netravali cubic with
// both parameters 1/3.
SDL_Surface* _xSDL_resize_bilinear(SDL_Surface const* src, double fx, double fy);
SDL_Surface* _xSDL_resize_bicubic(SDL_Surface const* src, double fx, double fy);

// The cubic through four neighbouring samples at 0 <= t < 1 between p1 and p2, truncated and not
// limited to 0 .. 255.
int _xSDL_bicubic_interpolate(int p0, int p1, int p2, int p3, float t);
