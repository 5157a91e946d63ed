// Where the channels of a surface's pixels sit when every channel is one whole byte of a 32-bit pixel.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace blit_detail {

// A 32-bit format whose red, green and blue masks are whole bytes without loss, and whose alpha mask is
// either absent or the remaining byte: for such a format the mask form is a set of plain shifts.
struct ByteLayout {
    bool ok = false;
    unsigned rs = 0, gs = 0, bs = 0;  // shifts of red, green and blue
    unsigned fs = 0;                  // shift of the byte the colour masks leave free
    std::uint32_t akeep = 0;          // 0xFF when that byte is the format's alpha, else 0
};

inline ByteLayout byte_layout(SDL_PixelFormat const& f)
{
    ByteLayout l;
    auto whole_byte = [](Uint32 mask, Uint8 shift, Uint8 loss) {
        return loss == 0 && shift % 8 == 0 && mask == (Uint32(0xFF) << shift);
    };
    if (f.BytesPerPixel != 4 || !whole_byte(f.Rmask, f.Rshift, f.Rloss) || !whole_byte(f.Gmask, f.Gshift, f.Gloss) ||
        !whole_byte(f.Bmask, f.Bshift, f.Bloss))
        return l;
    Uint32 const colour = f.Rmask | f.Gmask | f.Bmask;
    if ((f.Rmask & f.Gmask) || (f.Rmask & f.Bmask) || (f.Gmask & f.Bmask)) return l;
    l.rs = f.Rshift;
    l.gs = f.Gshift;
    l.bs = f.Bshift;
    l.fs = 48 - l.rs - l.gs - l.bs;  // the four byte shifts add up to 0 + 8 + 16 + 24
    if (f.Amask == 0)
        l.akeep = 0;
    else if (f.Amask == ~colour && f.Aloss == 0 && f.Ashift == l.fs)
        l.akeep = 0xFF;
    else
        return l;
    l.ok = true;
    return l;
}

inline std::uint8_t* pixel_address(SDL_Surface const* s, unsigned x, unsigned y)
{
    return static_cast<std::uint8_t*>(s->pixels) + std::size_t(y) * s->pitch + std::size_t(x) * s->format->BytesPerPixel;
}

}  // namespace blit_detail
