// Blend and fill loops over rows of 32-bit pixels whose channels are whole bytes, four pixels at a time.
//
// They give the same pixels as reading a row into the working format, combining and writing it back
// (byte_layout.hpp says when that holds), without the two conversions: the blend rules run on 16-bit
// lanes that hold every other byte of the pixels. The byte that the colour masks leave free comes out as
// the row write would leave it: the destination's alpha kept, or 0 when the format has no alpha.
#pragma once

#include "media/blit/blend_rules.hpp"
#include "media/blit/byte_layout.hpp"

#include <cstdint>
#include <cstring>

namespace blit_detail {

using px4 = std::uint32_t __attribute__((vector_size(16)));
using lanes = std::uint16_t __attribute__((vector_size(16)));

// Where the channels sit and what becomes of the free byte of the destination.
struct PackedFormat {
    unsigned fs;            // shift of the free byte
    std::uint32_t sakeep;   // 0xFF when the source's free byte is its alpha, else 0
    std::uint32_t dkeep;    // the destination's free byte where it is alpha, else 0
    explicit PackedFormat(ByteLayout const& src, ByteLayout const& dst)
        : fs(dst.fs), sakeep(src.akeep), dkeep(dst.akeep << dst.fs)
    {
    }
};

// Source and destination rows can share the packed loops when their colour channels sit alike.
inline bool same_channels(ByteLayout const& a, ByteLayout const& b)
{
    return a.ok && b.ok && a.rs == b.rs && a.gs == b.gs && a.bs == b.bs;
}

inline std::uint32_t* row32(SDL_Surface const* s, int x, int y)
{
    return reinterpret_cast<std::uint32_t*>(pixel_address(s, unsigned(x), unsigned(y)));
}

inline lanes low_bytes(px4 v)
{
    return reinterpret_cast<lanes>(v & 0x00FF00FFu);
}

inline lanes high_bytes(px4 v)
{
    return reinterpret_cast<lanes>((v >> 8) & 0x00FF00FFu);
}

inline px4 join(lanes lo, lanes hi, px4 d, PackedFormat const& f)
{
    px4 const out = reinterpret_cast<px4>(lo) | (reinterpret_cast<px4>(hi) << 8);
    return (out & ~(0xFFu << f.fs)) | (d & f.dkeep);
}

// Runs op over n pixels of one or two rows, four at a time; the last one to three go through a
// zero-padded block of four.
template <class Op>
inline void for_blocks(std::uint32_t const* s, std::uint32_t* d, unsigned n, Op op)
{
    unsigned i = 0;
    for (; i + 4 <= n; i += 4) {
        px4 sv, dv;
        std::memcpy(&sv, s + i, sizeof sv);
        std::memcpy(&dv, d + i, sizeof dv);
        dv = op(sv, dv);
        std::memcpy(d + i, &dv, sizeof dv);
    }
    if (i == n) return;
    std::uint32_t sb[4] = {}, db[4] = {};
    std::memcpy(sb, s + i, (n - i) * 4);
    std::memcpy(db, d + i, (n - i) * 4);
    px4 sv, dv;
    std::memcpy(&sv, sb, sizeof sv);
    std::memcpy(&dv, db, sizeof dv);
    dv = op(sv, dv);
    std::memcpy(db, &dv, sizeof dv);
    std::memcpy(d + i, db, (n - i) * 4);
}

// Blends n source pixels into n destination pixels of the same channel positions.
template <class Blend, bool Full>
inline void blend_packed_row(std::uint32_t const* s, std::uint32_t* d, unsigned n, PackedFormat const& f, unsigned ai)
{
    lanes const aiv = lanes{} + std::uint16_t(ai);
    for_blocks(s, d, n, [&](px4 sv, px4 dv) {
        px4 const a32 = (sv >> f.fs) & f.sakeep;
        lanes const a = reinterpret_cast<lanes>(a32 | (a32 << 16));
        lanes k = a;
        if constexpr (!Full) k = Blend::weight(a, aiv);
        lanes const slo = low_bytes(sv), shi = high_bytes(sv);
        lanes const dlo = low_bytes(dv), dhi = high_bytes(dv);
        lanes lo, hi;
        if constexpr (Full) {
            lo = Blend::full(dlo, slo, a);
            hi = Blend::full(dhi, shi, a);
        } else {
            lo = Blend::part(dlo, slo, k);
            hi = Blend::part(dhi, shi, k);
        }
        if constexpr (Blend::gated) {
            lo = k != 0 ? lo : dlo;
            hi = k != 0 ? hi : dhi;
        }
        return join(lo, hi, dv, f);
    });
}

// Fills n destination pixels with a colour held at the destination's channel positions.
template <class Fill>
inline void fill_packed_row(std::uint32_t* d, unsigned n, std::uint32_t colour, unsigned alpha, PackedFormat const& f)
{
    px4 const cv = px4{} + colour;
    lanes const flo = low_bytes(cv), fhi = high_bytes(cv);
    lanes const av = lanes{} + std::uint16_t(alpha);
    for_blocks(d, d, n, [&](px4, px4 dv) {
        return join(Fill::apply(low_bytes(dv), flo, av), Fill::apply(high_bytes(dv), fhi, av), dv, f);
    });
}

}  // namespace blit_detail
