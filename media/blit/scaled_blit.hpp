// Scaled blend blits (nearest-neighbour stretching of a source rectangle onto a destination rectangle),
// their clipping, and the intensity-map blit.
//
// Arguments as for the unscaled blits of blend_blit.hpp, except that the destination rectangle is
// required: its x and y place the result and its w and h give its size. Each blend applies the same
// per-pixel rule as its unscaled form, except the alpha blend at full intensity, which blends by the
// source alpha itself (d = ((d x (255 - a)) >> 8) + ((s x a) >> 8) where a > 0) instead of calling SDL.
// The source is sampled with integer error terms in the pattern of a midpoint line: 4 columns onto 8
// take 0, 0, 1, 1, 2, 2, 3, 3; 10 onto 4 take 0, 2, 5, 7.
//
// Results: 0 when drawn; -1 for a null surface or rectangle, a failed lock, or nothing left after
// clipping. The _ai members return 0 at once for ai 0 and call their member without intensity for 255.
#pragma once

#include <SDL.h>

int _xSDL_blit_scale(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect);
int _xSDL_blit_scale_ai(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect,
                        unsigned char ai);
int _xSDL_blit_scale_matte(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect);
int _xSDL_blit_scale_matte_ai(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect,
                              unsigned char ai);
int _xSDL_blit_scale_additive_blend(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst,
                                    SDL_Rect const* drect);
int _xSDL_blit_scale_additive_blend_ai(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst,
                                       SDL_Rect const* drect, unsigned char ai);
int _xSDL_blit_scale_multiply_blend(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst,
                                    SDL_Rect const* drect);
int _xSDL_blit_scale_multiply_blend_ai(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst,
                                       SDL_Rect const* drect, unsigned char ai);
int _xSDL_blit_scale_dodge_blend(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect);
int _xSDL_blit_scale_dodge_blend_ai(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst,
                                    SDL_Rect const* drect, unsigned char ai);
int _xSDL_blit_scale_gray(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect);
int _xSDL_blit_scale_gray_ai(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect,
                             unsigned char ai);

// The intensity-map blit: the source's red channel I, stretched over the destination rectangle, adds
// (F x ai x I) >> 16 of each colour channel F (0xRRGGBBAA; its alpha plays no part) to the destination,
// saturating at 255. ai 0 and an empty clipping return 0; a null surface or failed lock -1.
int _xSDL_blit_scale_additive_blend_im_ai(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst,
                                          SDL_Rect const* drect, unsigned int colour, unsigned char ai);

// The clipping of the scaled blits, in single precision with the factors of the unclipped sizes:
// false for a null surface or rectangle and when nothing is left.
bool _xSDL_calc_src_dest_rects_with_scale(SDL_Surface const* src, SDL_Rect const* srect, SDL_Surface const* dst,
                                          SDL_Rect const* drect, SDL_Rect* out_src, SDL_Rect* out_dst);
