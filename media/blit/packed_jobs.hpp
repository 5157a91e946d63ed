// The jobs of the packed loops and their entry points, which run each job at the vector width chosen
// for this processor.
//
// The packed loops blend, fill and copy rectangles of 32-bit pixels whose channels are whole bytes. They
// give the same pixels as reading a row into the working format, combining and writing it back
// (byte_layout.hpp says when that holds), without the two conversions. The byte that the colour masks
// leave free comes out as the row write would leave it: the destination's alpha kept, or 0 when the
// format has no alpha.
#pragma once

#include "media/blit/byte_layout.hpp"

#include <cstdint>
#include <type_traits>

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

// Pixels [x0, x1) of one row of a picture: no soft pixel, and those clear at either end left out.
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

struct SoftScan;

// The blends and fills of blend_rules.hpp that the loops run, in the order of the table's slots.
struct MatteBlend;
struct AlphaBlend;
struct AdditiveBlend;
struct MultiplyBlend;
struct DodgeBlend;
struct MatteFill;
struct AlphaFill;
struct DarkenFill;
struct AdditiveFill;
struct MultiplyFill;
struct DodgeFill;

// The position of T among Of, or their count when it is none of them.
template <class T, class... Of>
constexpr unsigned slot_of()
{
    unsigned slot = 0;
    bool found = false;
    ((found = found || std::is_same_v<T, Of>, slot += found ? 0 : 1), ...);
    return slot;
}

constexpr unsigned packed_blends = 5, packed_fills = 6;
template <class Blend>
constexpr unsigned blend_slot = slot_of<Blend, MatteBlend, AlphaBlend, AdditiveBlend, MultiplyBlend, DodgeBlend>();
template <class Fill>
constexpr unsigned fill_slot = slot_of<Fill, MatteFill, AlphaFill, DarkenFill, AdditiveFill, MultiplyFill, DodgeFill>();

// Every loop of one vector width: index blend and scaled by blend_slot and then 1 for full intensity,
// fill by fill_slot.
struct PackedLoops {
    void (*blend[packed_blends][2])(PackedBlit const&);
    void (*scaled[packed_blends][2])(PackedScale const&);
    void (*fill[packed_fills])(PackedFill const&);
    void (*copy_runs)(PackedRunCopy const&);
    bool (*mostly_soft)(SoftScan const&);
    void (*scan_soft)(SoftScan const&);
};

// The loops of each width, made by packed_loops_narrow.cpp and packed_loops_wide.cpp; the wide ones
// exist only on x86-64 and run only on processors with AVX2.
namespace narrow {
extern PackedLoops const loops;
}
namespace wide {
extern PackedLoops const loops;
}

// The loops on 32-byte vectors where the processor has AVX2 and VELMORA_NO_WIDE_VECTORS is not set (or
// is "0"), else those on 16-byte vectors, which every x86-64 processor runs. Chosen on the first call.
PackedLoops const& packed_loops();

template <class Blend, bool Full>
void run_blend_packed(PackedBlit const& job)
{
    static_assert(blend_slot<Blend> < packed_blends, "a blend without packed loops");
    packed_loops().blend[blend_slot<Blend>][Full](job);
}

template <class Blend, bool Full>
void run_blend_scaled(PackedScale const& job)
{
    static_assert(blend_slot<Blend> < packed_blends, "a blend without packed loops");
    packed_loops().scaled[blend_slot<Blend>][Full](job);
}

template <class Fill>
void run_fill_packed(PackedFill const& job)
{
    static_assert(fill_slot<Fill> < packed_fills, "a fill without packed loops");
    packed_loops().fill[fill_slot<Fill>](job);
}

inline void run_copy_runs(PackedRunCopy const& job) { packed_loops().copy_runs(job); }

}  // namespace blit_detail
