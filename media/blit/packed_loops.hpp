// The packed loops, written once for vectors of any width: included only by the two units of the widths,
// packed_loops_narrow.cpp (16-byte vectors, which every x86-64 processor runs) and packed_loops_wide.cpp
// (32-byte vectors, for processors with AVX2), each after defining PACKED_LOOPS_WIDTH as 16 or 32.
//
// Each width's loops live in a namespace of their own, blit_detail::narrow or blit_detail::wide, with
// their own copy of the blend rules (blend_rules.inc), so that no function of one width is ever taken
// for the other's. The wide ones are compiled for AVX2 by the target region below, which holds nothing
// but that namespace: whatever they call that is defined elsewhere (the span scanner's helpers, the
// standard library) is compiled for every processor even when the wide code instantiates it, so the
// linker can never keep an AVX2 copy of a function that other code shares.
//
// The blend rules run on 16-bit lanes that hold every other byte of the pixels.
#pragma once

#include "media/blit/packed_jobs.hpp"
#include "media/blit/soft_spans.hpp"

#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__x86_64__)
#include <immintrin.h>
#else
#include "media/blit/plain_lanes.hpp"
#endif

#if PACKED_LOOPS_WIDTH == 16
#define PACKED_LOOPS_NAMESPACE narrow
#elif PACKED_LOOPS_WIDTH == 32
#define PACKED_LOOPS_NAMESPACE wide
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
#else
#error "PACKED_LOOPS_WIDTH must be 16 or 32"
#endif

namespace blit_detail::PACKED_LOOPS_NAMESPACE {

#include "media/blit/blend_rules.inc"

template <int Bytes>
struct Packed {
    // The typedef form: an alias-declaration drops a vector size that depends on the template.
    typedef std::uint32_t px __attribute__((vector_size(Bytes)));
    typedef std::uint16_t lanes __attribute__((vector_size(Bytes)));
    typedef std::uint8_t bytes __attribute__((vector_size(Bytes)));
    static constexpr unsigned block = Bytes / 4;

    template <class To, class From>
    static To as(From v)
    {
        return reinterpret_cast<To>(v);
    }

    static lanes low_bytes(px v) { return as<lanes>(v) & 0xFF; }
    static lanes high_bytes(px v) { return as<lanes>(v) >> 8; }
    // The low bytes times 256, as mul_hi takes them (Layout::high8 gives the high ones).
    static lanes low_bytes8(px v) { return as<lanes>(v) << 8; }

    // (a x b) >> 16 in every lane; with a = x x 256, that is (x x b) >> 8 in one step. (A template, so
    // that the vector type is known when the lanes are indexed.)
    template <class V>
    static V mul_hi(V a, V b)
    {
#if defined(__x86_64__)
        if constexpr (Bytes == 32)
            return V(_mm256_mulhi_epu16(__m256i(a), __m256i(b)));
        else
            return V(_mm_mulhi_epu16(__m128i(a), __m128i(b)));
#else
        return PlainVectors<Bytes>::mul_hi(a, b);
#endif
    }

    // min(255, a + b) in every byte.
    static px add_saturated(px a, px b)
    {
#if defined(__x86_64__)
        if constexpr (Bytes == 32)
            return px(_mm256_adds_epu8(__m256i(a), __m256i(b)));
        else
            return px(_mm_adds_epu8(__m128i(a), __m128i(b)));
#else
        return as<px>(PlainVectors<Bytes>::add_saturated(as<bytes>(a), as<bytes>(b)));
#endif
    }

    // Where alpha_lanes finds the source's alpha and where it puts it: its byte in each pixel, for a byte
    // shuffle into both lanes of the pixel (0x80 clears a byte), or the shift and mask that find it; in
    // the low byte of each lane, or times 256 in the high byte, as mul_hi takes it.
    struct AlphaPlace {
        bytes shuffle;
        unsigned shift, up;
        std::uint32_t keep;
        AlphaPlace(PackedFormat const& f, bool times_256) : shuffle{}, shift(f.fs), up(times_256 ? 8 : 0), keep(f.sakeep)
        {
            std::uint8_t picks[Bytes];
            for (unsigned i = 0; i < Bytes; ++i) {
                // The shuffle picks bytes within each 16-byte half, little-endian.
                unsigned const pixel = i / 4 % 4;
                picks[i] = i % 2 == up / 8 && keep ? std::uint8_t(4 * pixel + f.fs / 8) : 0x80;
            }
            std::memcpy(&shuffle, picks, sizeof picks);
        }
    };

    // The source's alpha in both lanes of its pixel, placed as `at` says; 0 for a source without alpha.
    static lanes alpha_lanes(px s, AlphaPlace const& at)
    {
#if defined(__x86_64__)
        if constexpr (Bytes == 32) return lanes(_mm256_shuffle_epi8(__m256i(s), __m256i(at.shuffle)));
#endif
        px const a = (s >> at.shift) & at.keep;
        return as<lanes>(a << at.up | a << (at.up + 16));
    }

    // Every lane of lo and hi holds at most 255, so the two interleave without carries.
    static px join(lanes lo, lanes hi, px d, PackedFormat const& f)
    {
        px const out = as<px>(lo | (hi << 8));
        return (out & ~(0xFFu << f.fs)) | (d & f.dkeep);
    }

    // What becomes of the destination's free byte in a combined pixel, which must come out as the row
    // write leaves it: 0 when the format has no alpha, else the destination's alpha.
    enum class Free {
        zeroed,  // no alpha, and the byte is the high one of its lane: the split below leaves it 0
        masked,  // no alpha, the low byte of its lane: cleared at the end
        kept,    // the destination's alpha, put back at the end
    };

    // The masks that split pixels into the two bytes of each lane and put the free byte right.
    struct Layout {
        lanes high;                // the high byte of each lane, but for the free byte
        std::uint32_t colour_mask;  // the three colour bytes
        Free free;
        explicit Layout(PackedFormat const& f)
            : high(as<lanes>(px{} + (0xFF00FF00u & ~(0xFFu << f.fs)))), colour_mask(~(0xFFu << f.fs)),
              free(f.dkeep ? Free::kept : f.fs % 16 == 8 ? Free::zeroed : Free::masked)
        {
        }
        // The high bytes times 256, as mul_hi takes them, the free byte 0.
        lanes high8(px v) const { return as<lanes>(v) & high; }
        template <Free F>
        px finish(px out, px d) const
        {
            if constexpr (F == Free::kept) return (out & colour_mask) | (d & ~colour_mask);
            if constexpr (F == Free::masked) return out & colour_mask;
            return out;
        }
    };

    static px load(std::uint32_t const* p)
    {
        px v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }

    static void store(std::uint32_t* p, px v) { std::memcpy(p, &v, sizeof v); }

    // Fewer pixels than a block, in pieces of fixed size (which the compiler moves without a call).
    static void copy_short(void* to, void const* from, unsigned n)
    {
        auto* t = static_cast<char*>(to);
        auto const* f = static_cast<char const*>(from);
        if (block > 4 && (n & 4)) {
            std::memcpy(t, f, 16);
            t += 16;
            f += 16;
        }
        if (block > 2 && (n & 2)) {
            std::memcpy(t, f, 8);
            t += 8;
            f += 8;
        }
        if (n & 1) std::memcpy(t, f, 4);
    }

    // Runs op over a row of n pixels, a block at a time.
    template <class Op>
    static void for_blocks(std::uint32_t const* s, std::uint32_t* d, unsigned n, Op const& given)
    {
        // A copy of its own, which the pixels written cannot alias: its constants stay in registers.
        Op const op = given;
        if (n < block) {
            px sv{}, dv{};
            copy_short(&sv, s, n);
            copy_short(&dv, d, n);
            dv = op(sv, dv);
            copy_short(d, &dv, n);
            return;
        }
        // The last block is read before anything is written. Each pixel depends on nothing but its own
        // source and destination, so writing it over pixels that the blocks below have already written
        // gives them the same values again.
        px const s_last = load(s + n - block), d_last = load(d + n - block);
        unsigned i = 0;
        // Two independent blocks per step keep more of the processor's vector units busy.
        for (; i + 2 * block <= n; i += 2 * block) {
            px const d0 = op(load(s + i), load(d + i));
            px const d1 = op(load(s + i + block), load(d + i + block));
            store(d + i, d0);
            store(d + i + block, d1);
        }
        if (i + block <= n) {
            store(d + i, op(load(s + i), load(d + i)));
            i += block;
        }
        if (i < n) store(d + n - block, op(s_last, d_last));
    }

    // One block of source pixels blended into one block of destination pixels.
    template <class Blend, bool Full>
    struct BlendOp {
        PackedFormat f;
        lanes ai;
        px operator()(px sv, px dv) const
        {
            px const a32 = (sv >> f.fs) & f.sakeep;
            lanes const a = as<lanes>(a32 | (a32 << 16));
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

    // The alpha and additive blends, weighing each channel by mul_hi in one step.
    template <class Blend, bool Full, Free F>
    struct WeighOp {
        AlphaPlace at;
        Layout l;
        lanes ai;
        px operator()(px s, px d) const
        {
            // At full intensity the weight is the alpha itself; else (a x ai) >> 8, from the alpha times 256.
            lanes const k = Full ? alpha_lanes(s, at) : mul_hi(alpha_lanes(s, at), ai);
            if constexpr (std::is_same_v<Blend, AlphaBlend>) {
                // Where k is 0 the pixel stays as it was: the destination's share is 256, not 255 - k.
                lanes const dk = (255 - k) - as<lanes>(k == 0);
                lanes const lo = mul_hi(low_bytes8(d), dk) + mul_hi(low_bytes8(s), k);
                lanes const hi = mul_hi(l.high8(d), dk) + mul_hi(l.high8(s), k);
                return l.template finish<F>(as<px>(lo | hi << 8), d);
            } else {
                // Additive: a weight of 0 adds nothing, so no pixel needs keeping apart. The sum's free
                // byte is the destination's: it stays where that is alpha, else it is cleared.
                px const add = as<px>(mul_hi(low_bytes8(s), k) | mul_hi(l.high8(s), k) << 8);
                if constexpr (F == Free::kept) return add_saturated(d, add & l.colour_mask);
                return add_saturated(d, add) & l.colour_mask;
            }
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

    // The alpha fill, d x (255 - A) + F x A summed before the shift.
    template <Free F>
    struct AlphaFillOp {
        Layout l;
        lanes keep, add_lo, add_hi;  // 255 - A, and F x A of the channels in the low and high bytes
        px operator()(px, px d) const
        {
            lanes const lo = (low_bytes(d) * keep + add_lo) >> 8;
            lanes const hi = (high_bytes(d) * keep + add_hi) & l.high;
            return l.template finish<F>(as<px>(lo | hi), d);
        }
    };

    // The alpha fill of black: one product per channel.
    template <Free F>
    struct DarkenOp {
        Layout l;
        lanes keep;
        px operator()(px, px d) const
        {
            lanes const lo = mul_hi(low_bytes8(d), keep), hi = mul_hi(l.high8(d), keep);
            return l.template finish<F>(as<px>(lo | hi << 8), d);
        }
    };

    // Opaque source pixels replace the destination's colour; the others leave the destination alone.
    struct CopyOpaqueOp {
        std::uint32_t alpha_mask;  // the source's alpha byte: the destination's free byte
        px operator()(px s, px d) const
        {
            px const opaque = px((s & alpha_mask) == alpha_mask) & ~alpha_mask;
            return (s & opaque) | (d & ~opaque);
        }
    };

    // The spans of earlier rows not yet handed to the scan's rect, each with the rows it has grown over.
    struct WaitingSpans {
        static constexpr unsigned most = SoftSpans::most;
        unsigned n = 0;
        unsigned x0[most], x1[most], first[most], rows[most];

        // Row y's spans: those alike in the row above grow by the row, the others are handed on.
        void next_row(SoftSpans const& row, unsigned y, SoftScan const& scan)
        {
            bool taken[most] = {};
            unsigned kept = 0;
            for (unsigned i = 0; i < n; ++i) {
                unsigned k = 0;
                while (k < row.n && (row.x0[k] != x0[i] || row.x1[k] != x1[i])) ++k;
                if (k < row.n) {
                    taken[k] = true;
                    keep(kept++, x0[i], x1[i], first[i], rows[i] + 1);
                } else {
                    hand_on(i, scan);
                }
            }
            n = kept;
            for (unsigned k = 0; k < row.n; ++k)
                if (!taken[k]) keep(n++, row.x0[k], row.x1[k], y, 1);
        }

        void hand_on_all(SoftScan const& scan)
        {
            for (unsigned i = 0; i < n; ++i) hand_on(i, scan);
            n = 0;
        }

    private:
        void keep(unsigned at, unsigned a, unsigned b, unsigned f, unsigned r)
        {
            x0[at] = a;
            x1[at] = b;
            first[at] = f;
            rows[at] = r;
        }
        void hand_on(unsigned i, SoftScan const& scan) const
        {
            scan.rect(scan.context, x0[i], x1[i] - x0[i], first[i], rows[i]);
        }
    };

    // One bit for each byte of v, byte i as bit i: its top bit.
    static unsigned byte_bits(bytes v)
    {
#if defined(__x86_64__)
        if constexpr (Bytes == 32)
            return unsigned(_mm256_movemask_epi8(__m256i(v)));
        else
            return unsigned(_mm_movemask_epi8(__m128i(v)));
#else
        return PlainVectors<Bytes>::byte_bits(v);
#endif
    }

    // The bytes of v that are neither 0 nor 255, byte i as bit i.
    static unsigned soft_bytes(px v)
    {
        bytes const b = as<bytes>(v);
        return ~byte_bits(bytes(b == 0) | bytes(b == 0xFF)) & unsigned((1ull << Bytes) - 1);
    }

    // Spans covering more than 3 quarters of a row become the whole row, which the rows around it then
    // share: a quarter of the row copied rather than blended is not worth a rectangle of its own.
    static constexpr unsigned whole_row_quarters = 3;

    // The source's alpha bytes in a row of n pixels that are neither opaque nor clear.
    static SoftSpans find_soft(std::uint32_t const* s, unsigned n, unsigned alpha_shift)
    {
        // Pixel i's bytes are bits 4i to 4i + 3 of a block's bits, its alpha the one at alpha_shift / 8.
        unsigned const alphas = unsigned(0x11111111ull << alpha_shift / 8) & unsigned((1ull << Bytes) - 1);
        SoftSpans spans;
        if (n < block) {
            px v{};  // the padding is clear
            copy_short(&v, s, n);
            spans.add_bits(0, soft_bytes(v) & alphas);
            return spans;
        }
        unsigned i = 0;
        for (; i + block <= n; i += block) spans.add_bits(i, soft_bytes(load(s + i)) & alphas);
        // The last block ends at the row's end; the pixels before i are looked at already.
        if (i < n) spans.add_bits(i, (soft_bytes(load(s + n - block)) & alphas) >> 4 * (i - (n - block)));
        unsigned covered = 0;
        for (unsigned k = 0; k < spans.n; ++k) covered += spans.x1[k] - spans.x0[k];
        if (4 * covered > whole_row_quarters * n) spans.whole(n);
        return spans;
    }

    static std::uint32_t const* scan_row(SoftScan const& scan, unsigned y)
    {
        return reinterpret_cast<std::uint32_t const*>(scan.src + std::ptrdiff_t(y) * scan.pitch);
    }

    // A picture is judged by this many rows spread over it; it is mostly soft when at least 3 quarters of
    // them are soft all across.
    static constexpr unsigned probe_rows = 8, soft_probe_quarters = 3;

    static bool mostly_soft(SoftScan const& scan)
    {
        unsigned const probes = scan.h < probe_rows ? scan.h : probe_rows;
        unsigned whole = 0;
        for (unsigned i = 0; i < probes; ++i) {
            unsigned const y = (2 * i + 1) * scan.h / (2 * probes);
            if (find_soft(scan_row(scan, y), scan.w, scan.alpha_shift).is_whole(scan.w)) ++whole;
        }
        return 4 * whole >= soft_probe_quarters * probes;
    }

    static void scan_soft(SoftScan const& scan)
    {
        WaitingSpans waiting;
        for (unsigned y = 0; y < scan.h; ++y) {
            SoftSpans const spans = find_soft(scan_row(scan, y), scan.w, scan.alpha_shift);
            scan.row(scan.context, y, spans);
            waiting.next_row(spans, y, scan);
        }
        waiting.hand_on_all(scan);
    }

    static void copy_runs(PackedRunCopy const& job)
    {
        CopyOpaqueOp const op{0xFFu << job.fs};
        unsigned const end = job.x0 + job.w;
        for (unsigned y = 0; y < job.h; ++y) {
            unsigned const row = job.y0 + y;
            auto const* s = reinterpret_cast<std::uint32_t const*>(job.src + std::ptrdiff_t(row) * job.src_pitch);
            auto* d = reinterpret_cast<std::uint32_t*>(job.dst + std::ptrdiff_t(y) * job.dst_pitch);
            for (std::uint32_t k = job.row_runs[row]; k < job.row_runs[row + 1]; ++k) {
                unsigned const x0 = job.runs[k].x0 > job.x0 ? job.runs[k].x0 : job.x0;
                unsigned const x1 = job.runs[k].x1 < end ? job.runs[k].x1 : end;
                if (x0 < x1) for_blocks(s + x0, d + (x0 - job.x0), x1 - x0, op);
            }
        }
    }

    // Blends each row of the source into the destination row of the same channel positions.
    template <class Op>
    static void rows(std::uint8_t const* src, int src_pitch, std::uint8_t* dst, int dst_pitch, unsigned w,
                     unsigned h, Op const& op)
    {
        for (unsigned y = 0; y < h; ++y)
            for_blocks(reinterpret_cast<std::uint32_t const*>(src + std::ptrdiff_t(y) * src_pitch),
                       reinterpret_cast<std::uint32_t*>(dst + std::ptrdiff_t(y) * dst_pitch), w, op);
    }

    // Calls run with the handling of the free byte that the layout needs, as a constant of the compiler.
    template <class Run>
    static void with_free(Layout const& l, Run const& run)
    {
        switch (l.free) {
        case Free::zeroed:
            return run(std::integral_constant<Free, Free::zeroed>{});
        case Free::masked:
            return run(std::integral_constant<Free, Free::masked>{});
        case Free::kept:
            return run(std::integral_constant<Free, Free::kept>{});
        }
    }

    // Calls rows(op) with the op of the blend.
    template <class Blend, bool Full, class Rows>
    static void with_blend(PackedFormat const& f, unsigned ai_value, Rows const& rows)
    {
        lanes const ai = lanes{} + std::uint16_t(ai_value);
        if constexpr (std::is_same_v<Blend, AlphaBlend> || std::is_same_v<Blend, AdditiveBlend>) {
            AlphaPlace const at(f, !Full);
            Layout const l(f);
            with_free(l, [&](auto free) { rows(WeighOp<Blend, Full, free()>{at, l, ai}); });
        } else {
            rows(BlendOp<Blend, Full>{f, ai});
        }
    }

    template <class Blend, bool Full>
    static void blend(PackedBlit const& job)
    {
        with_blend<Blend, Full>(job.f, job.ai, [&](auto const& op) {
            rows(job.src, job.src_pitch, job.dst, job.dst_pitch, job.w, job.h, op);
        });
    }

    template <class Op>
    static void scaled_rows(PackedScale const& job, Op const& op)
    {
        for (unsigned j = 0; j < job.h; ++j) {
            // Rows of an enlargement that take the same source row gather it once.
            if (j == 0 || job.rows[j] != job.rows[j - 1]) {
                auto const* s = reinterpret_cast<std::uint32_t const*>(job.src + std::ptrdiff_t(job.rows[j]) * job.src_pitch);
                for (unsigned i = 0; i < job.w; ++i) job.gathered[i] = s[job.columns[i]];
            }
            for_blocks(job.gathered, reinterpret_cast<std::uint32_t*>(job.dst + std::ptrdiff_t(j) * job.dst_pitch), job.w, op);
        }
    }

    template <class Blend, bool Full>
    static void blend_scaled(PackedScale const& job)
    {
        with_blend<Blend, Full>(job.f, job.ai, [&](auto const& op) { scaled_rows(job, op); });
    }

    template <class Fill>
    static void fill(PackedFill const& job)
    {
        Layout const l(job.f);
        lanes const keep = lanes{} + std::uint16_t(255 - job.alpha);
        auto const run = [&](auto const& op) { rows(job.dst, job.pitch, job.dst, job.pitch, job.w, job.h, op); };
        px const colour = px{} + job.colour;
        if constexpr (std::is_same_v<Fill, DarkenFill>) {
            with_free(l, [&](auto free) { run(DarkenOp<free()>{l, keep}); });
        } else if constexpr (std::is_same_v<Fill, AlphaFill>) {
            lanes const add_lo = low_bytes(colour) * std::uint16_t(job.alpha);
            lanes const add_hi = high_bytes(colour) * std::uint16_t(job.alpha);
            with_free(l, [&](auto free) { run(AlphaFillOp<free()>{l, keep, add_lo, add_hi}); });
        } else {
            run(FillOp<Fill>{job.f, low_bytes(colour), high_bytes(colour), lanes{} + std::uint16_t(job.alpha)});
        }
    }
};

// The table of the loops of one width.
template <int Bytes>
constexpr PackedLoops loops_of()
{
    using P = Packed<Bytes>;
    return PackedLoops{
        {{P::template blend<MatteBlend, false>, P::template blend<MatteBlend, true>},
         {P::template blend<AlphaBlend, false>, P::template blend<AlphaBlend, true>},
         {P::template blend<AdditiveBlend, false>, P::template blend<AdditiveBlend, true>},
         {P::template blend<MultiplyBlend, false>, P::template blend<MultiplyBlend, true>},
         {P::template blend<DodgeBlend, false>, P::template blend<DodgeBlend, true>}},
        {{P::template blend_scaled<MatteBlend, false>, P::template blend_scaled<MatteBlend, true>},
         {P::template blend_scaled<AlphaBlend, false>, P::template blend_scaled<AlphaBlend, true>},
         {P::template blend_scaled<AdditiveBlend, false>, P::template blend_scaled<AdditiveBlend, true>},
         {P::template blend_scaled<MultiplyBlend, false>, P::template blend_scaled<MultiplyBlend, true>},
         {P::template blend_scaled<DodgeBlend, false>, P::template blend_scaled<DodgeBlend, true>}},
        {P::template fill<MatteFill>, P::template fill<AlphaFill>, P::template fill<DarkenFill>,
         P::template fill<AdditiveFill>, P::template fill<MultiplyFill>, P::template fill<DodgeFill>},
        P::copy_runs,
        P::mostly_soft,
        P::scan_soft,
    };
}

}  // namespace blit_detail::PACKED_LOOPS_NAMESPACE

#if PACKED_LOOPS_WIDTH == 32
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif
