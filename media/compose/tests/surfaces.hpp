// Surfaces for the compositor's tests and benchmark: a screen as the display gives it and images as
// the loader makes them, filled with patterns that tell every pixel apart.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "media/assets/surf.hpp"

namespace compose_test {

// 32-bit XRGB without alpha, as a display surface is.
inline SDL_Surface* make_screen(int w, int h)
{
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
}

// Every pixel of s set by f(x, y) -> 0xRRGGBBAA.
template <class F>
void paint(SDL_Surface* s, F f)
{
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            std::uint32_t const c = f(x, y);
            row[x] = SDL_MapRGBA(s->format, Uint8(c >> 24), Uint8(c >> 16), Uint8(c >> 8), Uint8(c));
        }
    }
}

// The raw pixel value at (x, y).
inline Uint32 pixel(SDL_Surface const* s, int x, int y)
{
    return reinterpret_cast<Uint32 const*>(static_cast<Uint8 const*>(s->pixels) + y * s->pitch)[x];
}

// A loaded image in the display format with alpha (ARGB), its pixels made by f.
template <class F>
std::unique_ptr<Surf> make_image(std::string const& name, int w, int h, F f)
{
    SDL_Surface* s =
        SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    paint(s, f);
    return std::make_unique<Surf>(name, s);
}

// Colours that differ from pixel to pixel in every channel, with some translucency.
inline std::uint32_t pattern(int x, int y)
{
    auto const byte = [](int v) { return std::uint32_t(v) & 0xFF; };
    return byte(x * 7 + 3) << 24 | byte(y * 5 + 11) << 16 | byte(x * y + 40) << 8 | byte(64 + (x + y) * 13 % 192);
}

}  // namespace compose_test
