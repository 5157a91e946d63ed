// Unscaled blend blits, blend fills and their clipping, and the rectangle and line helpers.
//
// Surfaces are SDL 1.2 surfaces; a null source rectangle means the whole source, a null destination
// rectangle position (0, 0), and only the destination rectangle's x and y are used. Colours are
// 0xRRGGBBAA. But for the full-intensity alpha blit, which is SDL's own (below), pixels are combined in the
// working format of pixel_access.hpp, channel by channel, with integer arithmetic that truncates and
// additions that saturate at 255, and the blend blits and blend fills never change the destination's alpha;
// the move blit, the move fills and the line set all four channels. Every routine but the move fills locks
// a surface only where SDL_MUSTLOCK holds and unlocks it on every way out; the move fills leave the locking
// to the caller. Every routine but the line writes only inside the destination's clip rectangle; the line
// writes to any pixel of the surface.
//
// Results: 0 when drawn or when nothing was left to draw; -1 for a null surface or a failed lock.
// `ai` is the alpha intensity: 0 returns 0 at once (even for null surfaces), 255 hands the call to the
// variant without intensity (for the alpha blit: SDL's own blit, SDL_UpperBlit, with its result and its
// pixels), and 1 to 254 weigh the source by k = (source alpha x ai) >> 8.
#pragma once

#include <SDL.h>

class AlphaRuns;

// Alpha blend: where k > 0, d = ((d x (255 - k)) >> 8) + ((s x k) >> 8).
int _xSDL_blit_ai(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect, unsigned char ai);
// _xSDL_blit_ai at full intensity of a picture whose runs were found (alpha_runs.hpp) and whose pixels have
// not changed since: the same pixels and result, the opaque pixels that SDL would copy and the clear ones
// it would skip copied and skipped here, without looking at every pixel's alpha.
int _xSDL_blit_alpha_runs(SDL_Surface* src, AlphaRuns const& runs, SDL_Rect const* srect, SDL_Surface* dst,
                          SDL_Rect const* drect);

// Matte: d = s for every pixel, the source alpha ignored; with intensity d = (s x ai) >> 8.
int _xSDL_blit_matte(SDL_Surface const* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect);
int _xSDL_blit_matte_ai(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect,
                        unsigned char ai);

// Additive: where a > 0, d = min(255, d + ((s x a) >> 8)); with intensity k in place of a.
int _xSDL_blit_additive_blend(SDL_Surface const* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect);
int _xSDL_blit_additive_blend_ai(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect,
                                 unsigned char ai);

// Multiply: where a > 0, d = (d x s) >> 8; with intensity, where k > 0, d = (d x ((s x k) >> 8)) >> 8.
int _xSDL_blit_multiply_blend(SDL_Surface const* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect);
int _xSDL_blit_multiply_blend_ai(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect,
                                 unsigned char ai);

// Colour dodge: where a > 0, d = 255 for s = 255, else min(255, (d x 256) / (255 - s)); with intensity
// t = (s x k) >> 8 takes the place of s in the divisor.
int _xSDL_blit_dodge_blend(SDL_Surface const* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect);
int _xSDL_blit_dodge_blend_ai(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect,
                              unsigned char ai);

// Gray: where a > 0, R, G and B all become g = ((30 R + 59 G + 11 B) x a) >> 15; with intensity (g x k) >> 8.
int _xSDL_blit_gray(SDL_Surface const* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect);
int _xSDL_blit_gray_ai(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect,
                       unsigned char ai);

// Copies the clipped source with all four channels, converting between the formats.
int _xSDL_blit_move(SDL_Surface const* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect);

// Fills of a rectangle (null: the whole surface) clipped to the surface's clip rectangle, with the
// colour's channel F and its alpha byte A. A colour that cannot change a pixel returns 0 untouched.
// Matte: d = F. Alpha: nothing for A = 0 (before the surface is looked at), matte for A = 255, else
// d = (d x (255 - A) + F x A) >> 8. Additive: d = min(255, d + F), nothing for A = 0 or black.
// Multiply: d = (d x F) >> 8, nothing for A = 0 or white. Dodge: d = 255 for F = 255, else
// min(255, (d x 256) / (255 - F)), nothing for A = 0.
int _xSDL_fillrect_matte(SDL_Surface* s, SDL_Rect const* r, unsigned int colour);
int _xSDL_fillrect_alpha(SDL_Surface* s, SDL_Rect const* r, unsigned int colour);
int _xSDL_fillrect_additive_blend(SDL_Surface* s, SDL_Rect const* r, unsigned int colour);
int _xSDL_fillrect_multiply_blend(SDL_Surface* s, SDL_Rect const* r, unsigned int colour);
int _xSDL_fillrect_dodge_blend(SDL_Surface* s, SDL_Rect const* r, unsigned int colour);
// Sets all four channels, alpha included. Does not lock: the caller locks where SDL_MUSTLOCK holds.
int _xSDL_fillrect_move(SDL_Surface* s, SDL_Rect const* r, unsigned int colour);
// _xSDL_fillrect_move of the whole surface.
int _xSDL_fill(SDL_Surface* s, unsigned int colour);

// A Bresenham line, both end points included, each pixel inside the surface set to the colour's four
// channels (no blending), the clip rectangle not looked at. Nothing, and 0, for a colour of alpha 0
// before the surface is looked at; otherwise -1 for a null or unlockable surface.
int _xSDL_blit_line(SDL_Surface* s, int x0, int y0, int x1, int y1, unsigned int colour);

// The intersection of two rectangles; true when it is not empty.
bool _xSDL_IntersectRect(SDL_Rect const* a, SDL_Rect const* b, SDL_Rect* out);
// The rectangle (null: the whole surface) clipped to the surface's clip rectangle; false for a null
// surface or an empty result.
bool _xSDL_calc_dest_rect(SDL_Surface const* s, SDL_Rect const* r, SDL_Rect& out);
// The clipping of every unscaled blit, the same as SDL's: false for a null surface or nothing left.
bool _xSDL_calc_src_dest_rects(SDL_Surface const* src, SDL_Rect const* srect, SDL_Surface const* dst,
                               SDL_Rect const* drect, SDL_Rect* out_src, SDL_Rect* out_dst);
// The rectangle spanned by two corners, the far corner not included.
void _XSDL_pts_to_rect(int x0, int y0, int x1, int y1, SDL_Rect* out);
