// The 32-to-25 area resampler: every image shown at 800 x 600 goes through it once, when it is loaded.
#include "media/blit/resize.hpp"

#include "media/blit/byte_layout.hpp"
#include "media/blit/pixel_access.hpp"
#include "media/blit/resample_rows.hpp"
#include "media/blit/surface_lock.hpp"

#include <cstdint>
#include <vector>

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

// The period repeated over 1024 source pixels and 800 outputs; output i uses the pairs from start[i]
// up to start[i + 1] - 1.
struct ExpandedWeights {
    std::vector<WeightPair> pairs;
    std::vector<int> start;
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
    auto const resample = [&] {
        b.rows.start(src);
        std::size_t const bytes = std::size_t(src->w) * 4;
        if (b.column_sums.size() < bytes) b.column_sums.resize(bytes);
        if (b.out.size() < std::size_t(w) * 4) b.out.resize(std::size_t(w) * 4);
        std::uint16_t* const sums = b.column_sums.data();
        // Each output row first sums its two or three source rows by their vertical weights (at most
        // 32 x 255, so 16 bits hold it), then each output pixel its columns by their horizontal weights;
        // the product of the weights adds up to 1024 per output.
        for (int j = 0; j < h; ++j) {
            int const first = table.start[j], end = table.start[j + 1];
            for (std::size_t i = 0; i < bytes; ++i) sums[i] = 0;
            for (int p = first; p < end; ++p) {
                unsigned char const* row = b.rows.row(table.pairs[p].source);
                std::uint16_t const wt = table.pairs[p].weight;
                for (std::size_t i = 0; i < bytes; ++i) sums[i] = std::uint16_t(sums[i] + wt * row[i]);
            }
            unsigned char* o = b.out.data();
            for (int i = 0; i < w; ++i, o += 4) {
                std::uint32_t acc[4] = {0, 0, 0, 0};
                for (int p = table.start[i]; p < table.start[i + 1]; ++p) {
                    std::uint16_t const* s = sums + 4 * table.pairs[p].source;
                    std::uint32_t const ws = table.pairs[p].weight;
                    for (int c = 0; c < 4; ++c) acc[c] += ws * s[c];
                }
                for (int c = 0; c < 4; ++c) o[c] = static_cast<unsigned char>(acc[c] >> 10);
            }
            put_row(out, j, w, b.out.data());
        }
    };
    return kept_if(with_locked(src, out, resample), out);
}
