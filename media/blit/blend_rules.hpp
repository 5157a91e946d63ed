// The per-channel arithmetic of every blend and fill, shared by the unscaled and scaled blitters
// (blend_rules.inc), and the blend of one pixel in the working format.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace blit_detail {

#include "media/blit/blend_rules.inc"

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

}  // namespace blit_detail
