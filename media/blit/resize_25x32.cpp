// The 32-to-25 area resampler: every image shown at 800 x 600 goes through it once, when it is loaded.
#include "media/blit/resize.hpp"

#include "media/blit/byte_layout.hpp"
#include "media/blit/pixel_access.hpp"
#include "media/blit/resample_rows.hpp"
#include "media/blit/surface_lock.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace blit_detail;

namespace {

// One period of 32 source pixels and 25 outputs on an axis of 800 units: source pixel s covers
// [25s, 25s + 25), output i covers [32i, 32i + 32), and a weight is the length of their overlap, so the
// weights of each output add up to 32. Outputs 3, 7, 10, 14, 17 and 21 take three source pixels.
struct WeightPair {
    std::uint8_t weight;
    std::uint16_t source;
};

constexpr int period_pairs = 56;
constexpr WeightPair period[period_pairs] = {
    {25, 0},  {7, 1},   {18, 1},  {14, 2},  {11, 2},  {21, 3},  {4, 3},   {25, 4},  {3, 5},   {22, 5},
    {10, 6},  {15, 6},  {17, 7},  {8, 7},   {24, 8},  {1, 8},   {25, 9},  {6, 10},  {19, 10}, {13, 11},
    {12, 11}, {20, 12}, {5, 12},  {25, 13}, {2, 14},  {23, 14}, {9, 15},  {16, 15}, {16, 16}, {9, 16},
    {23, 17}, {2, 17},  {25, 18}, {5, 19},  {20, 19}, {12, 20}, {13, 20}, {19, 21}, {6, 21},  {25, 22},
    {1, 23},  {24, 23}, {8, 24},  {17, 24}, {15, 25}, {10, 25}, {22, 26}, {3, 26},  {25, 27}, {4, 28},
    {21, 28}, {11, 29}, {14, 29}, {18, 30}, {7, 30},  {25, 31}};
constexpr std::int8_t period_start[25] = {0,  2,  4,  6,  9,  11, 13, 15, 18, 20, 22, 25, 27,
                                          29, 31, 34, 36, 38, 41, 43, 45, 47, 50, 52, 54};

// Every output takes two or three source pixels; as three, the last of weight 0 where there are two.
struct ThreePairs {
    std::uint16_t source[3];
    std::uint16_t weight[3];
};

// The period repeated over 1024 source pixels and 800 outputs; output i uses the pairs from start[i]
// up to start[i + 1] - 1, which `three` holds again as three pairs.
struct ExpandedWeights {
    std::vector<WeightPair> pairs;
    std::vector<int> start;
    std::vector<ThreePairs> three;
    ExpandedWeights()
    {
        constexpr int periods = 32;
        for (int p = 0; p < periods * period_pairs; ++p) {
            WeightPair w = period[p % period_pairs];
            w.source = std::uint16_t(w.source + 32 * (p / period_pairs));
            pairs.push_back(w);
        }
        start.push_back(0);
        for (int i = 1; i <= 801; ++i) start.push_back(period_start[i % 25] + period_pairs * (i / 25));
        for (int i = 0; i < 801; ++i) {
            ThreePairs t{};
            for (int k = 0; k < 3; ++k) {
                int const p = std::min(start[i] + k, start[i + 1] - 1);
                t.source[k] = pairs[p].source;
                t.weight[k] = start[i] + k < start[i + 1] ? pairs[p].weight : 0;
            }
            three.push_back(t);
        }
    }
};

// What the resampler keeps from call to call: three source rows, the column sums of one output row and
// the output row.
struct Buffers {
    RowRing rows{3};
    std::vector<std::uint16_t> column_sums;
    std::vector<unsigned char> out;
};

// A row write differs from the pixel writer only on the free byte of a format without alpha, which
// rows read from that same format never fill; other 4-byte formats go pixel by pixel.
void put_row(SDL_Surface* s, int y, int n, unsigned char* buf)
{
    if (s->format->BytesPerPixel != 4 || byte_layout(*s->format).ok) {
        _xSDL_put_pixel_scan(s, 0, static_cast<unsigned short>(y), static_cast<unsigned short>(n), buf);
        return;
    }
    for (int x = 0; x < n; ++x) {
        unsigned char const* p = buf + 4 * x;
        _xSDL_put_pixel(s, static_cast<unsigned short>(x), static_cast<unsigned short>(y), p[0], p[1], p[2], p[3]);
    }
}

typedef std::uint8_t bytes16 __attribute__((vector_size(16)));
typedef std::uint16_t sums16 __attribute__((vector_size(32)));

// One output pixel from the column sums of its two or three source columns, four bytes of each; inlined
// into both resamplings, as a call per pixel would cost more than its work.
[[gnu::always_inline]] inline std::uint32_t weigh_columns(std::uint16_t const* sums, ThreePairs const& t)
{
#if defined(__SSE2__)
    // The sums (below 8192) and weights (at most 25) fit signed 16 bits: pairs of them multiply and add
    // in one step, the first two columns interleaved, the third beside zeros.
    __m128i const a = _mm_loadl_epi64(reinterpret_cast<__m128i const*>(sums + 4 * t.source[0]));
    __m128i const b = _mm_loadl_epi64(reinterpret_cast<__m128i const*>(sums + 4 * t.source[1]));
    __m128i const c = _mm_loadl_epi64(reinterpret_cast<__m128i const*>(sums + 4 * t.source[2]));
    __m128i const ab = _mm_madd_epi16(_mm_unpacklo_epi16(a, b), _mm_set1_epi32(int(t.weight[0] | t.weight[1] << 16)));
    __m128i const cz = _mm_madd_epi16(_mm_unpacklo_epi16(c, _mm_setzero_si128()), _mm_set1_epi32(t.weight[2]));
    __m128i v = _mm_srli_epi32(_mm_add_epi32(ab, cz), 10);
    v = _mm_packs_epi32(v, v);
    return std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
#else
    std::uint8_t bytes[4];
    for (int c = 0; c < 4; ++c) {
        std::uint32_t acc = 0;
        for (int k = 0; k < 3; ++k) acc += std::uint32_t(t.weight[k]) * sums[4 * t.source[k] + c];
        bytes[c] = std::uint8_t(acc >> 10);
    }
    std::uint32_t pixel;
    std::memcpy(&pixel, bytes, 4);
    return pixel;
#endif
}

// Each output row first sums its two or three source rows by their vertical weights (at most 32 x 255,
// which 16 bits hold), then each output pixel its columns by their horizontal weights; the products of
// the weights add up to 1024 per output. Every byte of a pixel is averaged alike, so the rows come in and
// go out through Rows in whatever byte order it keeps them: source_row(y) gives source row y, 4 bytes a
// pixel; output_row(j) is where output row j goes and output_done(j) stores it.
template <class Rows>
void resample(int src_w, int w, int h, ExpandedWeights const& table, std::vector<std::uint16_t>& column_sums,
              Rows rows)
{
    std::size_t const n = std::size_t(src_w) * 4;
    // A copy of its own, which the pixels written cannot alias: it stays in a register.
    std::uint32_t const keep = rows.keep;
    if (column_sums.size() < n) column_sums.resize(n);
    std::uint16_t* const sums = column_sums.data();
    for (int j = 0; j < h; ++j) {
        for (int p = table.start[j]; p < table.start[j + 1]; ++p) {
            std::uint8_t const* const row = rows.source_row(table.pairs[p].source);
            std::uint16_t const wt = table.pairs[p].weight;
            bool const first = p == table.start[j];
            std::size_t i = 0;
            for (; i + 16 <= n; i += 16) {
                bytes16 r;
                sums16 sum{};
                std::memcpy(&r, row + i, 16);
                if (!first) std::memcpy(&sum, sums + i, 32);
                sum += __builtin_convertvector(r, sums16) * wt;
                std::memcpy(sums + i, &sum, 32);
            }
            for (; i < n; ++i) sums[i] = std::uint16_t((first ? 0 : sums[i]) + wt * row[i]);
        }
        std::uint8_t* o = rows.output_row(j);
        for (int i = 0; i < w; ++i, o += 4) {
            std::uint32_t const pixel = weigh_columns(sums, table.three[i]) & keep;
            std::memcpy(o, &pixel, 4);
        }
        rows.output_done(j);
    }
}

// For 32-bit pixels whose channels are whole bytes: the bytes as they are stored, without a conversion
// on the way in or out. The free byte of a format without alpha comes out 0, as the row write leaves it.
struct StoredRows {
    SDL_Surface const* src;
    SDL_Surface* out;
    std::uint32_t keep;
    std::uint8_t const* source_row(int y) const
    {
        return static_cast<std::uint8_t const*>(src->pixels) + std::size_t(y) * src->pitch;
    }
    std::uint8_t* output_row(int j) const { return static_cast<std::uint8_t*>(out->pixels) + std::size_t(j) * out->pitch; }
    void output_done(int) const {}
};

// Any other format: rows read into the working format, each once, and written back from it.
struct WorkingFormatRows {
    RowRing& ring;
    SDL_Surface* out;
    std::vector<unsigned char>& buffer;
    static constexpr std::uint32_t keep = ~0u;
    std::uint8_t const* source_row(int y) { return ring.row(y); }
    std::uint8_t* output_row(int) { return buffer.data(); }
    void output_done(int j) { put_row(out, j, out->w, buffer.data()); }
};

}  // namespace

SDL_Surface* _xSDL_resize_25x32(SDL_Surface const* src)
{
    static ExpandedWeights const table;
    // The expanded weights reach 1024 source pixels; a larger image would read past them.
    if (!src || src->w > 1024 || src->h > 1024) return nullptr;
    int const w = 25 * src->w / 32;
    int const h = 25 * src->h / 32;
    SDL_Surface* out = resampler_surface(src, w, h);
    if (!out) return nullptr;

    static Buffers b;
    ByteLayout const layout = byte_layout(*src->format);
    auto const resample_all = [&] {
        if (layout.ok && w > 0) {
            StoredRows rows{src, out, layout.akeep ? ~0u : ~(0xFFu << layout.fs)};
            resample(src->w, w, h, table, b.column_sums, rows);
            return;
        }
        b.rows.start(src);
        if (b.out.size() < std::size_t(w) * 4) b.out.resize(std::size_t(w) * 4);
        WorkingFormatRows rows{b.rows, out, b.out};
        resample(src->w, w, h, table, b.column_sums, rows);
    };
    return kept_if(with_locked(src, out, resample_all), out);
}
