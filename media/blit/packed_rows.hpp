// Blend and fill loops over rectangles of 32-bit pixels whose channels are whole bytes.
//
// They give the same pixels as reading a row into the working format, combining and writing it back
// (byte_layout.hpp says when that holds), without the two conversions: the blend rules run on 16-bit
// lanes that hold every other byte of the pixels. The byte that the colour masks leave free comes out as
// the row write would leave it: the destination's alpha kept, or 0 when the format has no alpha.
//
// The loops are written once for vectors of any width. This header compiles them for 16-byte vectors,
// which every x86-64 processor runs; packed_rows_wide.cpp, built for processors with AVX2, compiles
// them for 32-byte vectors, and the run_ functions choose between the two at run time.
#pragma once

#include "media/blit/blend_rules.hpp"
#include "media/blit/byte_layout.hpp"

#include <cstdint>
#include <cstring>

namespace blit_detail {

// Where the channels sit and what becomes of the free byte of the destination.
struct PackedFormat {
    unsigned fs;           // shift of the free byte
    std::uint32_t sakeep;  // 0xFF when the source's free byte is its alpha, else 0
    std::uint32_t dkeep;   // the destination's free byte where it is alpha, else 0
};

// Source and destination can share the packed loops when their colour channels sit alike.
inline bool same_channels(ByteLayout const& a, ByteLayout const& b)
{
    return a.ok && b.ok && a.rs == b.rs && a.gs == b.gs && a.bs == b.bs;
}

inline PackedFormat packed_format(ByteLayout const& src, ByteLayout const& dst)
{
    return PackedFormat{dst.fs, src.akeep, dst.akeep << dst.fs};
}

// h rows of w pixels, each row `pitch` bytes after the one above.
struct PackedBlit {
    std::uint8_t const* src;
    int src_pitch;
    std::uint8_t* dst;
    int dst_pitch;
    unsigned w, h;
    PackedFormat f;
    unsigned ai;
};

struct PackedFill {
    std::uint8_t* dst;
    int pitch;
    unsigned w, h;
    std::uint32_t colour;  // R, G and B at the destination's channel positions
    unsigned alpha;
    PackedFormat f;
};

template <int Bytes>
struct Packed {
    // The typedef form: an alias-declaration drops a vector size that depends on the template.
    typedef std::uint32_t px __attribute__((vector_size(Bytes)));
    typedef std::uint16_t lanes __attribute__((vector_size(Bytes)));
    static constexpr unsigned block = Bytes / 4;

    static lanes low_bytes(px v) { return reinterpret_cast<lanes>(v) & 0xFF; }
    static lanes high_bytes(px v) { return reinterpret_cast<lanes>(v) >> 8; }

    // Every lane of lo and hi holds at most 255, so the two interleave without carries.
    static px join(lanes lo, lanes hi, px d, PackedFormat const& f)
    {
        px const out = reinterpret_cast<px>(lo | (hi << 8));
        return (out & ~(0xFFu << f.fs)) | (d & f.dkeep);
    }

    // Runs op over n pixels, a block at a time; the last few go through a zero-padded block.
    template <class Op>
    static void for_blocks(std::uint32_t const* s, std::uint32_t* d, unsigned n, Op const& op)
    {
        unsigned i = 0;
        // Two independent blocks per step keep more of the processor's vector units busy.
        for (; i + 2 * block <= n; i += 2 * block) {
            px s0, s1, d0, d1;
            std::memcpy(&s0, s + i, sizeof s0);
            std::memcpy(&s1, s + i + block, sizeof s1);
            std::memcpy(&d0, d + i, sizeof d0);
            std::memcpy(&d1, d + i + block, sizeof d1);
            d0 = op(s0, d0);
            d1 = op(s1, d1);
            std::memcpy(d + i, &d0, sizeof d0);
            std::memcpy(d + i + block, &d1, sizeof d1);
        }
        for (; i < n; i += block) {
            unsigned const k = n - i < block ? n - i : block;
            std::uint32_t sb[block] = {}, db[block] = {};
            std::memcpy(sb, s + i, k * 4);
            std::memcpy(db, d + i, k * 4);
            px sv, dv;
            std::memcpy(&sv, sb, sizeof sv);
            std::memcpy(&dv, db, sizeof dv);
            dv = op(sv, dv);
            std::memcpy(d + i, &dv, k * 4);
        }
    }

    // One block of source pixels blended into one block of destination pixels.
    template <class Blend, bool Full>
    struct BlendOp {
        PackedFormat f;
        lanes ai;
        px operator()(px sv, px dv) const
        {
            px const a32 = (sv >> f.fs) & f.sakeep;
            lanes const a = reinterpret_cast<lanes>(a32 | (a32 << 16));
            lanes k = a;
            if constexpr (!Full) k = Blend::weight(a, ai);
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
        }
    };

    // One block of destination pixels combined with the fill colour.
    template <class Fill>
    struct FillOp {
        PackedFormat f;
        lanes flo, fhi, alpha;
        px operator()(px, px dv) const
        {
            return join(Fill::apply(low_bytes(dv), flo, alpha), Fill::apply(high_bytes(dv), fhi, alpha), dv, f);
        }
    };

    // Blends each source row into the destination row of the same channel positions.
    template <class Blend, bool Full>
    static void blend(PackedBlit const& job)
    {
        BlendOp<Blend, Full> const op{job.f, lanes{} + std::uint16_t(job.ai)};
        for (unsigned y = 0; y < job.h; ++y)
            for_blocks(reinterpret_cast<std::uint32_t const*>(job.src + std::ptrdiff_t(y) * job.src_pitch),
                       reinterpret_cast<std::uint32_t*>(job.dst + std::ptrdiff_t(y) * job.dst_pitch), job.w, op);
    }

    template <class Fill>
    static void fill(PackedFill const& job)
    {
        px const colour = px{} + job.colour;
        FillOp<Fill> const op{job.f, low_bytes(colour), high_bytes(colour), lanes{} + std::uint16_t(job.alpha)};
        for (unsigned y = 0; y < job.h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(job.dst + std::ptrdiff_t(y) * job.pitch);
            for_blocks(row, row, job.w, op);
        }
    }
};

#ifdef VELMORA_WIDE_VECTORS
// In packed_rows_wide.cpp: the loops on 32-byte vectors, for processors with AVX2 only.
template <class Blend, bool Full>
void blend_packed_wide(PackedBlit const& job);
template <class Fill>
void fill_packed_wide(PackedFill const& job);
#endif

inline bool wide_vectors()
{
#ifdef VELMORA_WIDE_VECTORS
    static bool const avx2 = __builtin_cpu_supports("avx2");
    return avx2;
#else
    return false;
#endif
}

template <class Blend, bool Full>
void run_blend_packed(PackedBlit const& job)
{
#ifdef VELMORA_WIDE_VECTORS
    if (wide_vectors()) return blend_packed_wide<Blend, Full>(job);
#endif
    Packed<16>::blend<Blend, Full>(job);
}

template <class Fill>
void run_fill_packed(PackedFill const& job)
{
#ifdef VELMORA_WIDE_VECTORS
    if (wide_vectors()) return fill_packed_wide<Fill>(job);
#endif
    Packed<16>::fill<Fill>(job);
}

}  // namespace blit_detail
