// Blend, fill and copy loops over rectangles of 32-bit pixels whose channels are whole bytes.
//
// They give the same pixels as reading a row into the working format, combining and writing it back
// (byte_layout.hpp says when that holds), without the two conversions: the blend rules run on 16-bit
// lanes that hold every other byte of the pixels. The byte that the colour masks leave free comes out as
// the row write would leave it: the destination's alpha kept, or 0 when the format has no alpha.
//
// The loops are written once for vectors of any width. This header compiles them for 16-byte vectors,
// which every x86-64 processor runs; packed_rows_wide.cpp, built for processors with AVX2, compiles
// them for 32-byte vectors, and the run_ functions choose between the two at run time. So that no
// function that both builds share is compiled with AVX2, everything the loops call is a member of
// Packed, or a template of its vector types.
#pragma once

#include "media/blit/blend_rules.hpp"
#include "media/blit/byte_layout.hpp"

#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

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

// A stretched source: destination row j of w pixels takes, for each pixel i, the source pixel in row
// rows[j] and column columns[i], gathered into `gathered` (room for w pixels) before it is blended.
struct PackedScale {
    std::uint8_t const* src;  // the source's pixel (0, 0)
    int src_pitch;
    std::uint32_t const* columns;
    std::uint32_t const* rows;
    std::uint32_t* gathered;
    std::uint8_t* dst;  // the first destination pixel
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

// h rows of w pixels, where each opaque source pixel replaces the destination's colour (its free byte
// kept) and each clear one leaves the destination alone. The pixels in between, and the few around them,
// are handed to `elsewhere` as rectangles (x, w, first row, rows) of neighbouring rows alike; a result
// other than 0 from it ends the copy.
struct PackedCopy {
    std::uint8_t const* src;
    int src_pitch;
    std::uint8_t* dst;
    int dst_pitch;
    unsigned w, h;
    unsigned fs;  // shift of the source's alpha, the destination's free byte
    int (*elsewhere)(void* context, unsigned x, unsigned w, unsigned first_row, unsigned rows);
    void* context;
};

// Pixels [x0, x1) of one row of a picture: no pixel in between, and those clear at either end left out.
struct PixelRun {
    std::uint16_t x0, x1;
};

// Columns [x0, x0 + w) of rows [y0, y0 + h) of a picture whose runs are known, where each opaque pixel
// replaces the destination's colour (its free byte kept) and each clear one leaves the destination
// alone: row y's runs are runs[row_runs[y]] up to runs[row_runs[y + 1]], from left to right.
struct PackedRunCopy {
    std::uint8_t const* src;  // the picture's pixel (0, 0)
    int src_pitch;
    std::uint8_t* dst;  // where the picture's pixel (x0, y0) goes
    int dst_pitch;
    unsigned x0, y0, w, h;
    std::uint32_t const* row_runs;
    PixelRun const* runs;
    unsigned fs;  // shift of the picture's alpha, the destination's free byte
};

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
#if defined(__AVX2__)
        if constexpr (Bytes == 32) return V(_mm256_mulhi_epu16(__m256i(a), __m256i(b)));
#endif
#if defined(__SSE2__)
        if constexpr (Bytes == 16) return V(_mm_mulhi_epu16(__m128i(a), __m128i(b)));
#endif
        V r;
        for (unsigned i = 0; i < Bytes / 2; ++i) r[i] = std::uint16_t((std::uint32_t(a[i]) * b[i]) >> 16);
        return r;
    }

    // min(255, a + b) in every byte.
    static px add_saturated(px a, px b)
    {
#if defined(__AVX2__)
        if constexpr (Bytes == 32) return px(_mm256_adds_epu8(__m256i(a), __m256i(b)));
#endif
#if defined(__SSE2__)
        if constexpr (Bytes == 16) return px(_mm_adds_epu8(__m128i(a), __m128i(b)));
#endif
        bytes const sum = as<bytes>(a) + as<bytes>(b);
        return as<px>(sum < as<bytes>(a) ? bytes{} + 0xFF : sum);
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
#if defined(__AVX2__)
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

    // Where the pixels in between lie in one row: a few spans [x0, x1) from left to right. Each span costs
    // a call of SDL's blit, which copies the pixels it need not blend just as well: a pixel within `near` of
    // the span before it joins that span, and a row of more spans than there is room for becomes one span,
    // which the rows around it are more likely to share.
    struct BetweenSpans {
        static constexpr unsigned most = 4, near = 16;
        unsigned n = 0;
        bool merged = false;
        unsigned x0[most], x1[most];
        void add(unsigned first, unsigned end)
        {
            if (n == most) {
                n = 1;
                merged = true;
            }
            if (n > 0 && (merged || first < x1[n - 1] + near)) {
                x1[n - 1] = end;
                return;
            }
            x0[n] = first;
            x1[n] = end;
            ++n;
        }
        void whole(unsigned w)
        {
            n = 1;
            x0[0] = 0;
            x1[0] = w;
        }
        // The pixels of a block from `at` on whose bits, four to a pixel, are set.
        void add_bits(unsigned at, unsigned bits)
        {
            if (bits) add(at + unsigned(__builtin_ctz(bits)) / 4, at + (31 - unsigned(__builtin_clz(bits))) / 4 + 1);
        }
    };

    // The spans of earlier rows waiting for `elsewhere`, each with the rows it has grown over.
    struct WaitingSpans {
        unsigned n = 0;
        unsigned x0[BetweenSpans::most], x1[BetweenSpans::most], first[BetweenSpans::most], rows[BetweenSpans::most];

        // Row y's spans: those alike in the row above grow by the row, the others are handed on.
        int next_row(BetweenSpans const& row, unsigned y, PackedCopy const& job)
        {
            bool taken[BetweenSpans::most] = {};
            unsigned kept = 0;
            for (unsigned i = 0; i < n; ++i) {
                unsigned k = 0;
                while (k < row.n && (row.x0[k] != x0[i] || row.x1[k] != x1[i])) ++k;
                if (k < row.n) {
                    taken[k] = true;
                    keep(kept++, x0[i], x1[i], first[i], rows[i] + 1);
                } else if (int const r = hand_on(i, job)) {
                    return r;
                }
            }
            n = kept;
            for (unsigned k = 0; k < row.n; ++k)
                if (!taken[k]) keep(n++, row.x0[k], row.x1[k], y, 1);
            return 0;
        }

        int hand_on_all(PackedCopy const& job)
        {
            for (unsigned i = 0; i < n; ++i)
                if (int const r = hand_on(i, job)) return r;
            n = 0;
            return 0;
        }

    private:
        void keep(unsigned at, unsigned a, unsigned b, unsigned f, unsigned r)
        {
            x0[at] = a;
            x1[at] = b;
            first[at] = f;
            rows[at] = r;
        }
        int hand_on(unsigned i, PackedCopy const& job) const
        {
            return job.elsewhere(job.context, x0[i], x1[i] - x0[i], first[i], rows[i]);
        }
    };

    // One bit for each byte of v, byte i as bit i: its top bit.
    static unsigned byte_bits(bytes v)
    {
#if defined(__AVX2__)
        if constexpr (Bytes == 32) return unsigned(_mm256_movemask_epi8(__m256i(v)));
#endif
#if defined(__SSE2__)
        if constexpr (Bytes == 16) return unsigned(_mm_movemask_epi8(__m128i(v)));
#endif
        std::uint8_t each[Bytes];
        std::memcpy(each, &v, sizeof v);
        unsigned bits = 0;
        for (unsigned i = 0; i < Bytes; ++i) bits |= unsigned(each[i] >> 7) << i;
        return bits;
    }

    // The bytes of v that are neither 0 nor 255, byte i as bit i.
    static unsigned between_bytes(px v)
    {
        bytes const b = as<bytes>(v);
        return ~byte_bits(bytes(b == 0) | bytes(b == 0xFF)) & unsigned((1ull << Bytes) - 1);
    }

    // The source's alpha bytes in a row of n pixels that are neither opaque nor clear.
    static BetweenSpans find_between(std::uint32_t const* s, unsigned n, unsigned alpha_shift)
    {
        // Pixel i's bytes are bits 4i to 4i + 3 of a block's bits, its alpha the one at alpha_shift / 8.
        unsigned const alphas = unsigned(0x11111111ull << alpha_shift / 8) & unsigned((1ull << Bytes) - 1);
        BetweenSpans spans;
        if (n < block) {
            px v{};  // the padding is clear
            copy_short(&v, s, n);
            spans.add_bits(0, between_bytes(v) & alphas);
            return spans;
        }
        unsigned i = 0;
        for (; i + block <= n; i += block) spans.add_bits(i, between_bytes(load(s + i)) & alphas);
        // The last block ends at the row's end; the pixels before i are looked at already.
        if (i < n) spans.add_bits(i, (between_bytes(load(s + n - block)) & alphas) >> 4 * (i - (n - block)));
        // Spans over most of the row become the whole row, which the rows around it then share.
        unsigned covered = 0;
        for (unsigned k = 0; k < spans.n; ++k) covered += spans.x1[k] - spans.x0[k];
        if (4 * covered > 3 * n) spans.whole(n);
        return spans;
    }

    // Whether rows spread over the picture are mostly pixels in between, so that SDL had better draw it
    // all in one call than be handed it row by row after every row has been looked at.
    static bool mostly_between(PackedCopy const& job)
    {
        unsigned const probes = job.h < 8 ? job.h : 8;
        unsigned whole = 0;
        for (unsigned i = 0; i < probes; ++i) {
            unsigned const y = (2 * i + 1) * job.h / (2 * probes);
            auto const* s = reinterpret_cast<std::uint32_t const*>(job.src + std::ptrdiff_t(y) * job.src_pitch);
            BetweenSpans const spans = find_between(s, job.w, job.fs);
            if (spans.n == 1 && spans.x0[0] == 0 && spans.x1[0] == job.w) ++whole;
        }
        return 4 * whole >= 3 * probes;
    }

    // Calls plain(x0, x1) for each stretch [x0, x1) of a row of w pixels that lies outside its spans.
    template <class Plain>
    static void for_each_plain(BetweenSpans const& spans, unsigned w, Plain const& plain)
    {
        unsigned x = 0;
        for (unsigned k = 0; k <= spans.n; ++k) {
            unsigned const end = k < spans.n ? spans.x0[k] : w;
            if (end > x) plain(x, end);
            if (k < spans.n) x = spans.x1[k];
        }
    }

    // Finds each source row's spans of pixels in between and hands them to row(y, s, spans), then the
    // rectangles they join into down the rows to the job's elsewhere: 0, or the first result of that.
    template <class Row>
    static int walk_rows(PackedCopy const& job, Row const& row)
    {
        WaitingSpans waiting;
        for (unsigned y = 0; y < job.h; ++y) {
            auto const* s = reinterpret_cast<std::uint32_t const*>(job.src + std::ptrdiff_t(y) * job.src_pitch);
            BetweenSpans const spans = find_between(s, job.w, job.fs);
            row(y, s, spans);
            if (int const r = waiting.next_row(spans, y, job)) return r;
        }
        return waiting.hand_on_all(job);
    }

    static int copy_opaque(PackedCopy const& job)
    {
        if (mostly_between(job)) return job.elsewhere(job.context, 0, job.w, 0, job.h);
        CopyOpaqueOp const op{0xFFu << job.fs};
        return walk_rows(job, [&](unsigned y, std::uint32_t const* s, BetweenSpans const& spans) {
            auto* d = reinterpret_cast<std::uint32_t*>(job.dst + std::ptrdiff_t(y) * job.dst_pitch);
            for_each_plain(spans, job.w, [&](unsigned x0, unsigned x1) { for_blocks(s + x0, d + x0, x1 - x0, op); });
        });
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

#ifdef VELMORA_WIDE_VECTORS
// In packed_rows_wide.cpp: the loops on 32-byte vectors, for processors with AVX2 only.
template <class Blend, bool Full>
void blend_packed_wide(PackedBlit const& job);
template <class Blend, bool Full>
void blend_scaled_wide(PackedScale const& job);
template <class Fill>
void fill_packed_wide(PackedFill const& job);
int copy_opaque_wide(PackedCopy const& job);
void copy_runs_wide(PackedRunCopy const& job);
#endif

inline bool has_wide_vectors()
{
#ifdef VELMORA_WIDE_VECTORS
    static bool const avx2 = __builtin_cpu_supports("avx2");
    return avx2;
#else
    return false;
#endif
}

inline bool& wide_vectors_chosen()
{
    static bool chosen = has_wide_vectors();
    return chosen;
}

// Whether the loops run on 32-byte vectors: wherever the processor has them, unless switched off.
inline bool wide_vectors()
{
    return wide_vectors_chosen();
}

// Switches the wide loops off (false), or back on where the processor has them (true): the benchmark
// measures the narrow loops, which processors without AVX2 run, on any processor.
inline void use_wide_vectors(bool wide)
{
    wide_vectors_chosen() = wide && has_wide_vectors();
}

template <class Blend, bool Full>
void run_blend_packed(PackedBlit const& job)
{
#ifdef VELMORA_WIDE_VECTORS
    if (wide_vectors()) return blend_packed_wide<Blend, Full>(job);
#endif
    Packed<16>::blend<Blend, Full>(job);
}

template <class Blend, bool Full>
void run_blend_scaled(PackedScale const& job)
{
#ifdef VELMORA_WIDE_VECTORS
    if (wide_vectors()) return blend_scaled_wide<Blend, Full>(job);
#endif
    Packed<16>::blend_scaled<Blend, Full>(job);
}

template <class Fill>
void run_fill_packed(PackedFill const& job)
{
#ifdef VELMORA_WIDE_VECTORS
    if (wide_vectors()) return fill_packed_wide<Fill>(job);
#endif
    Packed<16>::fill<Fill>(job);
}

inline int run_copy_opaque(PackedCopy const& job)
{
#ifdef VELMORA_WIDE_VECTORS
    if (wide_vectors()) return copy_opaque_wide(job);
#endif
    return Packed<16>::copy_opaque(job);
}

inline void run_copy_runs(PackedRunCopy const& job)
{
#ifdef VELMORA_WIDE_VECTORS
    if (wide_vectors()) return copy_runs_wide(job);
#endif
    Packed<16>::copy_runs(job);
}

}  // namespace blit_detail
