// Test fixtures: small SDL surfaces in the formats that matter, with raw pixel access that does not go
// through the code under test.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace blit_test {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

enum class Fmt {
    XRGB,    // the display: 0x00RRGGBB, no alpha mask
    ARGB,    // the display format with alpha: 0xAARRGGBB
    RGBA,    // 0xRRGGBBAA
    RGBX,    // 0xRRGGBB00, no alpha mask: the free byte is the low one
    ABGR,    // the raster library's own: red in the low byte
    RGB565,  // 16-bit, no alpha
    RGB24,   // 24-bit, no alpha
    INDEX8,  // palettized
};

inline Surface make(Fmt f, int w, int h)
{
    switch (f) {
    case Fmt::XRGB:
        return Surface(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0));
    case Fmt::ARGB:
        return Surface(
            SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000));
    case Fmt::RGBA:
        return Surface(
            SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, w, h, 32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF));
    case Fmt::RGBX:
        return Surface(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0));
    case Fmt::ABGR:
        return Surface(
            SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, w, h, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000));
    case Fmt::RGB565:
        return Surface(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, 0xF800, 0x07E0, 0x001F, 0));
    case Fmt::RGB24:
        return Surface(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0));
    case Fmt::INDEX8:
        return Surface(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 8, 0, 0, 0, 0));
    }
    return nullptr;
}

// A source whose channels sit as the destination's, which the packed loops draw, and one whose channels
// do not, which goes through the working format: destinations with their free byte high in its lane and
// low, with alpha and without.
struct PackedFormats {
    Fmt packed, rows, dst;
};
inline constexpr PackedFormats packed_formats[] = {{Fmt::ARGB, Fmt::RGBA, Fmt::XRGB},
                                                   {Fmt::ARGB, Fmt::RGBA, Fmt::ARGB},
                                                   {Fmt::RGBA, Fmt::ARGB, Fmt::RGBX},
                                                   {Fmt::RGBA, Fmt::ARGB, Fmt::RGBA}};

inline std::uint8_t* at(SDL_Surface* s, int x, int y)
{
    return static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
}

inline std::uint32_t raw(SDL_Surface* s, int x, int y)
{
    std::uint8_t const* p = at(s, x, y);
    switch (s->format->BytesPerPixel) {
    case 1:
        return *p;
    case 2: {
        std::uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    case 3:
        return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16;
    default: {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    }
}

inline void set_raw(SDL_Surface* s, int x, int y, std::uint32_t v)
{
    std::uint8_t* p = at(s, x, y);
    switch (s->format->BytesPerPixel) {
    case 1:
        *p = std::uint8_t(v);
        break;
    case 2: {
        std::uint16_t const w = std::uint16_t(v);
        std::memcpy(p, &w, 2);
        break;
    }
    case 3:
        p[0] = std::uint8_t(v);
        p[1] = std::uint8_t(v >> 8);
        p[2] = std::uint8_t(v >> 16);
        break;
    default:
        std::memcpy(p, &v, 4);
        break;
    }
}

// Packs R, G, B, A by the format's masks (8-bit channels, no loss), the free byte of a format
// without alpha left 0.
inline std::uint32_t pack(SDL_Surface* s, unsigned r, unsigned g, unsigned b, unsigned a)
{
    SDL_PixelFormat const& f = *s->format;
    return ((r >> f.Rloss) << f.Rshift & f.Rmask) | ((g >> f.Gloss) << f.Gshift & f.Gmask) |
           ((b >> f.Bloss) << f.Bshift & f.Bmask) | ((a >> f.Aloss) << f.Ashift & f.Amask);
}

inline void set(SDL_Surface* s, int x, int y, unsigned r, unsigned g, unsigned b, unsigned a)
{
    set_raw(s, x, y, pack(s, r, g, b, a));
}

// For a 32-bit format whose channels are whole bytes: a in the byte that the colour masks leave free,
// whether the format calls it alpha or not.
inline void set_free(SDL_Surface* s, int x, int y, unsigned r, unsigned g, unsigned b, unsigned a)
{
    SDL_PixelFormat const& f = *s->format;
    set_raw(s, x, y, pack(s, r, g, b, 0) | std::uint32_t(a) << (48 - f.Rshift - f.Gshift - f.Bshift));
}

inline void fill(SDL_Surface* s, unsigned r, unsigned g, unsigned b, unsigned a)
{
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) set(s, x, y, r, g, b, a);
}

// One channel (0 R, 1 G, 2 B, 3 A) of a pixel of an 8-bit-per-channel format.
inline unsigned channel(SDL_Surface* s, int x, int y, int c)
{
    SDL_PixelFormat const& f = *s->format;
    std::uint32_t const masks[4] = {f.Rmask, f.Gmask, f.Bmask, f.Amask};
    std::uint8_t const shifts[4] = {f.Rshift, f.Gshift, f.Bshift, f.Ashift};
    return (raw(s, x, y) & masks[c]) >> shifts[c];
}

using Rgb = std::array<unsigned, 3>;

inline Rgb rgb(SDL_Surface* s, int x, int y)
{
    return {channel(s, x, y, 0), channel(s, x, y, 1), channel(s, x, y, 2)};
}

// A deterministic pseudo-random sequence for filling test images.
struct Noise {
    std::uint32_t state;
    explicit Noise(std::uint32_t seed) : state(seed) {}
    unsigned next()
    {
        state = state * 1664525u + 1013904223u;
        return state >> 24;
    }
};

// Whether two surfaces of one size and format hold the same raw pixels; else the first that differs.
inline ::testing::AssertionResult same_raw_pixels(SDL_Surface* a, SDL_Surface* b)
{
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (raw(a, x, y) != raw(b, x, y))
                return ::testing::AssertionFailure()
                       << "pixel " << x << "," << y << ": " << raw(a, x, y) << " and " << raw(b, x, y);
    return ::testing::AssertionSuccess();
}

// Two surfaces of one size with the same noise in them, for drawing alike on both and comparing after.
struct Twins {
    Surface a, b;
};

// Twins of formats fa and fb with the same R, G and B noise, and in the byte the colour masks leave
// free (set_free) alpha(x, y), which may draw on the noise too.
template <class Alpha>
Twins colour_noise_twins(Fmt fa, Fmt fb, int w, int h, Noise& noise, Alpha const& alpha)
{
    Twins t{make(fa, w, h), make(fb, w, h)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned const r = noise.next(), g = noise.next(), b = noise.next(), a = alpha(x, y);
            set_free(t.a.get(), x, y, r, g, b, a);
            set_free(t.b.get(), x, y, r, g, b, a);
        }
    return t;
}

// Twins of one format with the same noise in every byte, the free byte included.
inline Twins raw_noise_twins(Fmt f, int w, int h, Noise& noise)
{
    Twins t{make(f, w, h), make(f, w, h)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t const d = noise.next() << 24 | noise.next() << 16 | noise.next() << 8 | noise.next();
            set_raw(t.a.get(), x, y, d);
            set_raw(t.b.get(), x, y, d);
        }
    return t;
}

}  // namespace blit_test
