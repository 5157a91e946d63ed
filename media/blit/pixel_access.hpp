// Pixel access: single pixels and runs of pixels of any SDL surface, in the R, G, B, A working format.
//
// A working pixel is four bytes R, G, B, A; a row buffer holds pixel i at bytes 4i .. 4i+3.
// A colour value is 0xRRGGBBAA, the layout of Kt::Color.
// None of these functions locks, clips or checks bounds: the caller locks every surface for which
// SDL_MUSTLOCK holds and keeps every pixel and run inside the surface.
#pragma once

#include <SDL.h>

// A reader stores R, G, B, A of pixel (x, y); a writer stores the four channels into pixel (x, y).
using _xSDL_get_pixel_t = void (*)(SDL_Surface const*, unsigned short, unsigned short, unsigned char*,
                                   unsigned char*, unsigned char*, unsigned char*);
using _xSDL_put_pixel_t = void (*)(SDL_Surface*, unsigned short, unsigned short, unsigned char, unsigned char,
                                   unsigned char, unsigned char);
// A red reader stores the red channel alone (for surfaces used as an intensity map).
using _xSDL_get_pixel_r_t = void (*)(SDL_Surface const*, unsigned short, unsigned short, unsigned char*);

// Format tests. XRGB: red, green, blue masks 0x00FF0000, 0x0000FF00, 0x000000FF with no loss;
// RGBX: 0xFF000000, 0x00FF0000, 0x0000FF00. The alpha mask and the pixel size are not looked at.
bool _is_pf_XRGB(SDL_PixelFormat const& f);
bool _is_pf_RGBX(SDL_PixelFormat const& f);

// The general pair: 1-byte (palette; alpha 0 for the colour key while SDL_SRCCOLORKEY is set, else 255;
// never written), 2- and 3-byte (mask form), 4-byte (the fixed ARGB or RGBA layout when the colour masks
// match one, else mask form); any other size reads 127 in every channel and is never written.
void _xSDL_get_pixel(SDL_Surface const* s, unsigned short x, unsigned short y, unsigned char* r, unsigned char* g,
                     unsigned char* b, unsigned char* a);
void _xSDL_put_pixel(SDL_Surface* s, unsigned short x, unsigned short y, unsigned char r, unsigned char g,
                     unsigned char b, unsigned char a);

// Fixed 4-byte layouts: the byte left free by the colour masks is read and written as alpha,
// whatever the alpha mask says.
void _xSDL_get_pixel_ARGB(SDL_Surface const* s, unsigned short x, unsigned short y, unsigned char* r,
                          unsigned char* g, unsigned char* b, unsigned char* a);
void _xSDL_put_pixel_ARGB(SDL_Surface* s, unsigned short x, unsigned short y, unsigned char r, unsigned char g,
                          unsigned char b, unsigned char a);
void _xSDL_get_pixel_RGBA(SDL_Surface const* s, unsigned short x, unsigned short y, unsigned char* r,
                          unsigned char* g, unsigned char* b, unsigned char* a);
void _xSDL_put_pixel_RGBA(SDL_Surface* s, unsigned short x, unsigned short y, unsigned char r, unsigned char g,
                          unsigned char b, unsigned char a);

// Mask form of 4- and 2-byte pixels: a channel reads ((p & mask) >> shift) << loss (no low-bit
// replication; no alpha mask reads 0) and writes ((v >> loss) << shift) & mask.
void _xSDL_get_pixel_32(SDL_Surface const* s, unsigned short x, unsigned short y, unsigned char* r,
                        unsigned char* g, unsigned char* b, unsigned char* a);
void _xSDL_put_pixel_32(SDL_Surface* s, unsigned short x, unsigned short y, unsigned char r, unsigned char g,
                        unsigned char b, unsigned char a);
void _xSDL_get_pixel_16(SDL_Surface const* s, unsigned short x, unsigned short y, unsigned char* r,
                        unsigned char* g, unsigned char* b, unsigned char* a);
void _xSDL_put_pixel_16(SDL_Surface* s, unsigned short x, unsigned short y, unsigned char r, unsigned char g,
                        unsigned char b, unsigned char a);

// Red readers: 2- and 4-byte mask form; the general one also reads palettes (0 for the colour key while
// SDL_SRCCOLORKEY is set), 3-byte pixels and, for other sizes, 127.
void _xSDL_get_pixel_r_16(SDL_Surface const* s, unsigned short x, unsigned short y, unsigned char* r);
void _xSDL_get_pixel_r_32(SDL_Surface const* s, unsigned short x, unsigned short y, unsigned char* r);
void _xSDL_get_pixel_r(SDL_Surface const* s, unsigned short x, unsigned short y, unsigned char* r);

// The reader and writer for a surface, chosen once per operation: 4 bytes with the ARGB layout, the ARGB
// pair; with the RGBA layout, the RGBA pair; other 4-byte formats, the 32-bit pair; 2 bytes, the 16-bit
// pair; any other size, the general pair.
_xSDL_get_pixel_t _xSDL_get_pixel_fun(SDL_Surface const* s);
_xSDL_put_pixel_t _xSDL_set_pixel_fun(SDL_Surface* s);
_xSDL_get_pixel_r_t _xSDL_get_pixel_r_fun(SDL_Surface const* s);

// Row runs (scan) and column runs (vscan) of n pixels starting at (x, y); buffers hold 4n bytes.
// Row reads and writes use the mask form for 2, 3 and 4 bytes (so a 4-byte format without an alpha mask
// reads alpha 0 and stores none); 1-byte rows read the palette and are never written; other sizes are
// neither read nor written. Column runs go pixel by pixel through the chosen reader or writer.
void _xSDL_get_pixel_scan(SDL_Surface const* s, unsigned short x, unsigned short y, unsigned short n,
                          unsigned char* buf);
void _xSDL_put_pixel_scan(SDL_Surface* s, unsigned short x, unsigned short y, unsigned short n,
                          unsigned char* buf);
void _xSDL_get_pixel_vscan(SDL_Surface const* s, unsigned short x, unsigned short y, unsigned short n,
                           unsigned char* buf);
void _xSDL_put_pixel_vscan(SDL_Surface* s, unsigned short x, unsigned short y, unsigned short n,
                           unsigned char* buf);

// Every pixel of the run gets the colour value's R, G, B and A through the chosen writer.
void _xSDL_fill_pixel_scan(SDL_Surface* s, unsigned short x, unsigned short y, unsigned short n, unsigned int c);
void _xSDL_fill_pixel_vscan(SDL_Surface* s, unsigned short x, unsigned short y, unsigned short n, unsigned int c);

// Copies n pixels of a source row to a destination row: bytes unchanged between formats of the same pixel
// size and masks, otherwise through the source's reader and the destination's writer.
void _xSDL_copy_pixel_scan(SDL_Surface const* src, unsigned short sx, unsigned short sy, unsigned short n,
                           SDL_Surface* dst, unsigned short dx, unsigned short dy);
