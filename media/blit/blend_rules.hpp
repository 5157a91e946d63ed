// The per-channel arithmetic of every blend and fill, shared by the unscaled and scaled blitters.
//
// Each rule is written once for an operand type T that is either a plain unsigned (one channel) or a
// vector of 16-bit lanes (one channel of several pixels); every intermediate value stays below 65536.
// d is the destination channel, s the source channel, a the source alpha, k the weight of the source.
#pragma once

#include <SDL.h>

namespace blit_detail {

template <class T>
inline T saturate(T v)
{
    return v > 255 ? 255 : v;
}

// Colour dodge by t, with a source channel s of 255 always giving 255.
template <class T>
inline T dodge(T d, T s, T t)
{
    T const divisor = t == 255 ? 1 : 255 - t;  // the lane it guards is replaced below
    return s == 255 ? 255 : saturate((d * 256) / divisor);
}

// A blend: full(d, s, a) at full intensity; part(d, s, k) at an intensity ai of 1 to 254, with
// k = weight(a, ai). A gated blend leaves a pixel alone whose weight is 0. A per-channel blend combines
// each channel on its own; the gray blend first turns the source into one gray value.
struct DefaultWeight {
    static constexpr bool gated = true;
    static constexpr bool per_channel = true;
    template <class T>
    static T weight(T a, T ai)
    {
        return (a * ai) >> 8;
    }
};

// The source replaces the destination, darkened by the weight with intensity.
struct CopyMix {
    template <class T>
    static T full(T, T s, T)
    {
        return s;
    }
    template <class T>
    static T part(T, T s, T k)
    {
        return (s * k) >> 8;
    }
};

struct MatteBlend : DefaultWeight, CopyMix {
    static constexpr bool gated = false;
    template <class T>
    static T weight(T, T ai)
    {
        return ai;  // the source alpha plays no part
    }
};

struct AlphaBlend : DefaultWeight {
    template <class T>
    static T full(T d, T s, T a)
    {
        return part(d, s, a);
    }
    template <class T>
    static T part(T d, T s, T k)
    {
        return ((d * (255 - k)) >> 8) + ((s * k) >> 8);
    }
};

struct AdditiveBlend : DefaultWeight {
    template <class T>
    static T full(T d, T s, T a)
    {
        return part(d, s, a);
    }
    template <class T>
    static T part(T d, T s, T k)
    {
        return saturate(d + ((s * k) >> 8));
    }
};

struct MultiplyBlend : DefaultWeight {
    template <class T>
    static T full(T d, T s, T)
    {
        return (d * s) >> 8;
    }
    template <class T>
    static T part(T d, T s, T k)
    {
        return (d * ((s * k) >> 8)) >> 8;
    }
};

struct DodgeBlend : DefaultWeight {
    template <class T>
    static T full(T d, T s, T)
    {
        return dodge(d, s, s);
    }
    template <class T>
    static T part(T d, T s, T k)
    {
        return dodge(d, s, (s * k) >> 8);
    }
};

// Copy mixing of one gray value, gated and weighted by the source alpha like the other blends.
struct GrayBlend : DefaultWeight, CopyMix {
    static constexpr bool per_channel = false;
    // 30% red, 59% green and 11% blue, scaled by the source alpha.
    static unsigned gray(Uint8 const* s) { return ((30u * s[0] + 59u * s[1] + 11u * s[2]) * s[3]) >> 15; }
};

// Combines one source pixel into one destination pixel, both in the working format; the destination's
// alpha byte stays as it was.
template <class Blend, bool Full>
inline void blend_pixel(Uint8 const* s, Uint8* d, unsigned ai)
{
    unsigned const a = s[3];
    unsigned const k = Full ? a : Blend::weight(a, ai);
    if (Blend::gated && k == 0) return;
    unsigned gray = 0;
    if constexpr (!Blend::per_channel) gray = Blend::gray(s);
    for (int c = 0; c < 3; ++c) {
        unsigned const src = Blend::per_channel ? s[c] : gray;
        d[c] = Uint8(Full ? Blend::full(unsigned(d[c]), src, a) : Blend::part(unsigned(d[c]), src, k));
    }
}

// A fill: apply(d, f, a) with f the colour's channel and a its alpha byte; no_op tells the colours
// that cannot change a pixel, which return before the surface is locked.
struct MatteFill {
    template <class T>
    static T apply(T, T f, T)
    {
        return f;
    }
    static bool no_op(unsigned) { return false; }
};

struct AlphaFill {
    template <class T>
    static T apply(T d, T f, T a)
    {
        return (d * (255 - a) + f * a) >> 8;
    }
    static bool no_op(unsigned c) { return (c & 0xFF) == 0; }
};

// The alpha fill of black (fades and dimming overlays), with the colour's share of 0 left out.
struct DarkenFill : AlphaFill {
    template <class T>
    static T apply(T d, T, T a)
    {
        return (d * (255 - a)) >> 8;
    }
};

struct AdditiveFill {
    template <class T>
    static T apply(T d, T f, T)
    {
        return saturate(d + f);
    }
    static bool no_op(unsigned c) { return (c & 0xFF) == 0 || (c >> 8) == 0; }
};

struct MultiplyFill {
    template <class T>
    static T apply(T d, T f, T)
    {
        return (d * f) >> 8;
    }
    static bool no_op(unsigned c) { return (c & 0xFF) == 0 || (c >> 8) == 0xFFFFFF; }
};

struct DodgeFill {
    template <class T>
    static T apply(T d, T f, T)
    {
        return dodge(d, f, f);
    }
    static bool no_op(unsigned c) { return (c & 0xFF) == 0; }
};

}  // namespace blit_detail
