// Resizing of whole surfaces: the dispatch, nearest neighbour, box, bilinear and bicubic.
#include "media/blit/resize.hpp"

#include "media/blit/pixel_access.hpp"
#include "media/blit/pixel_coord.hpp"
#include "media/blit/resample_rows.hpp"
#include "media/blit/scanline_pool.hpp"
#include "media/blit/surface_create.hpp"
#include "media/blit/surface_lock.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace blit_detail;

namespace {

// Resizes whole surfaces by a pair of factors. _xSDL_resize_by_fxy is the centre: it returns the
// source for factors near 1, tries the special 25x32 case, and then picks a resampler by type.
// Bilinear and bicubic share interpolate, which feeds them four source rows at a time, while
// nearest and box fill a surface made by the dispatcher. The work runs under with_locked, as the
// pixel functions do not lock.
bool near(double a, double b)
{
    return std::fabs(a - b) <= 0.001;
}

int clamp_index(int v, int size)
{
    return std::clamp(v, 0, size - 1);
}

void nearest(SDL_Surface const* src, SDL_Surface* out, double fx, double fy)
{
    float const xs = float(1 / fx), ys = float(1 / fy);
    scoped_scanline const in_row(src->w * 4ul), out_row(out->w * 4ul);
    unsigned char const* const s = in_row.data();
    unsigned char* const o = out_row.data();
    for (int y = 0; y < out->h; ++y) {
        _xSDL_get_pixel_scan(src, 0, u16(std::trunc(float(y) * ys)), u16(src->w), in_row.data());
        // Cutting the position down picks the source pixel that holds it: 3 pixels at factor 1.5
        // make 5, and the last one, x = 4, falls at 4 / 1.5 = 2.67 and reads pixel 2.
        for (int x = 0; x < out->w; ++x) std::copy_n(s + 4 * long(std::trunc(float(x) * xs)), 4, o + 4 * x);
        _xSDL_put_pixel_scan(out, 0, u16(y), u16(out->w), o);
    }
}

// The area average over the source pixels that output pixel (x, y) covers, each weighed by the part of
// it inside the box.
void box(SDL_Surface const* src, SDL_Surface* out, double fx, double fy)
{
    float const xs = float(1 / fx), ys = float(1 / fy);
    for (int y = 0; y < out->h; ++y) {
        float const y0 = float(y) * ys, y1 = y0 + ys;
        float const yl = std::min(y1, float(src->h));
        int const row_first = int(y / fy), row_end = std::min(src->h, int(y1) + 1);
        for (int x = 0; x < out->w; ++x) {
            float const x0 = float(x) * xs, x1 = x0 + xs;
            float const xl = std::min(x1, float(src->w));
            int const col_first = int(x / fx), col_end = std::min(src->w, int(x1) + 1);
            // The area of the clipped box, not xs * ys, so that a box cut off at the source's edge
            // is divided by just what was summed.
            float const area = (yl - y0) * (xl - x0);
            float sum[4] = {0, 0, 0, 0};
            float cy = y0;
            for (int r = row_first; r < row_end; ++r) {
                float const edge_y = std::min(std::floor(cy + 1), yl);
                float const hy = edge_y - cy;
                cy = edge_y;
                float cx = x0;
                for (int c = col_first; c < col_end; ++c) {
                    // floor(cx + 1) is the next pixel border. At fx = 0.4, output x = 1 covers 2.5
                    // to 5, so columns 2, 3 and 4 weigh 0.5, 1 and 1.
                    float const edge_x = std::min(std::floor(cx + 1), xl);
                    float const share = (edge_x - cx) * hy;
                    cx = edge_x;
                    unsigned char p[4];
                    _xSDL_get_pixel(src, u16(c), u16(r), p, p + 1, p + 2, p + 3);
                    for (int k = 0; k < 4; ++k) sum[k] += float(p[k]) * share;
                }
            }
            unsigned char v[4];
            for (int k = 0; k < 4; ++k) v[k] = static_cast<unsigned char>(int(sum[k] / area));
            _xSDL_put_pixel(out, u16(x), u16(y), v[0], v[1], v[2], v[3]);
        }
    }
}

// Where output pixel i falls in the source: the pixel at or before it and the fraction beyond.
struct Position {
    int index;
    float t;
    // index must stay declared before t, because members are set in declaration order and t is
    // worked out from index: i = 3 with step 0.5 gives index 1 and t 0.5.
    Position(int i, float step) : index(int(float(i) * step)), t(float(i) * step - float(index)) {}
};

// What the bilinear and bicubic resamplers keep from call to call: four source rows and one output row.
struct InterpolationBuffers {
    RowRing rows{4};
    std::vector<unsigned char> out;
};

// Runs an interpolating resampler: out_pixel(rows, ix, tx, ty, result) fills one output pixel from the
// source rows iy - 1 .. iy + 2 (held inside the source) around output row y.
template <class OutPixel>
SDL_Surface* interpolate(SDL_Surface const* src, double fx, double fy, InterpolationBuffers& b, OutPixel out_pixel)
{
    if (!src) return nullptr;
    int w, h;
    if (!size_from(std::floor(src->w * fx), w) || !size_from(std::floor(src->h * fy), h)) return nullptr;
    SDL_Surface* out = resampler_surface(src, w, h);
    if (!out) return nullptr;
    auto const resample = [&] {
        b.rows.start(src);
        if (b.out.size() < std::size_t(w) * 4) b.out.resize(std::size_t(w) * 4);
        float const xs = float(1 / fx), ys = float(1 / fy);
        for (int y = 0; y < h; ++y) {
            Position const py(y, ys);
            unsigned char const* rows[4];
            // Four neighbouring rows fall in four different slots of the ring, so the pointers
            // hold good together. At the top, index 0 asks for row -1 and gets row 0 twice.
            for (int k = 0; k < 4; ++k) rows[k] = b.rows.row(clamp_index(py.index - 1 + k, src->h));
            for (int x = 0; x < w; ++x) out_pixel(rows, Position(x, xs), py.t, b.out.data() + 4 * x);
            _xSDL_put_pixel_scan(out, 0, u16(y), u16(w), b.out.data());
        }
    };
    return kept_if(with_locked(src, out, resample), out);
}

unsigned char to_channel(int v)
{
    return static_cast<unsigned char>(std::clamp(v, 0, 255));
}

}  // namespace

// A cubic weighed in eighteenths that smooths rather than passing through the samples: at t = 0 it
// gives (p0 + 16 * p1 + p2) / 18, so 0, 180, 0, 0 gives 160. Equal inputs come back unchanged,
// while 0, 255, 255, 0 at t = 0.5 gives 272, so a caller that stores bytes must clamp.
int _xSDL_bicubic_interpolate(int p0, int p1, int p2, int p3, float t)
{
    int const c0 = p0 + 16 * p1 + p2;
    int const c1 = 9 * (p2 - p0);
    int const c2 = 15 * p0 - 36 * p1 + 27 * p2 - 6 * p3;
    int const c3 = 7 * (p3 - p0) + 21 * (p1 - p2);
    return int(std::trunc((((float(c3) * t + float(c2)) * t + float(c1)) * t + float(c0)) / 18.0f));
}

SDL_Surface* _xSDL_resize_bilinear(SDL_Surface const* src, double fx, double fy)
{
    // One set of buffers serves every call, so two calls must not run at the same time.
    static InterpolationBuffers b;
    return interpolate(src, fx, fy, b, [src](unsigned char const* const* rows, Position px, float ty, unsigned char* o) {
        int const c0 = 4 * clamp_index(px.index, src->w), c1 = 4 * clamp_index(px.index + 1, src->w);
        float const tx = px.t;
        // Blends along x in two rows, then along y. Adding 0.5 makes the cut to int round to
        // nearest: 10 and 21 at tx = 0.25 give 12.75, stored as 13.
        for (int k = 0; k < 4; ++k) {
            // rows[1] and rows[2] are source rows iy and iy + 1.
            int const top = int(float(rows[1][c0 + k]) * (1 - tx) + float(rows[1][c1 + k]) * tx + 0.5f);
            int const bottom = int(float(rows[2][c0 + k]) * (1 - tx) + float(rows[2][c1 + k]) * tx + 0.5f);
            o[k] = to_channel(int(float(top) * (1 - ty) + float(bottom) * ty + 0.5f));
        }
    });
}

SDL_Surface* _xSDL_resize_bicubic(SDL_Surface const* src, double fx, double fy)
{
    static InterpolationBuffers b;
    return interpolate(src, fx, fy, b, [src](unsigned char const* const* rows, Position px, float ty, unsigned char* o) {
        int c[4];
        for (int i = 0; i < 4; ++i) c[i] = 4 * clamp_index(px.index - 1 + i, src->w);
        for (int k = 0; k < 4; ++k) {
            int v[4];
            for (int r = 0; r < 4; ++r)
                v[r] = _xSDL_bicubic_interpolate(rows[r][c[0] + k], rows[r][c[1] + k], rows[r][c[2] + k],
                                                 rows[r][c[3] + k], px.t);
            o[k] = to_channel(_xSDL_bicubic_interpolate(v[0], v[1], v[2], v[3], ty));
        }
    });
}

bool _is_eligible_for_xSDL_resize_25x32(SDL_Surface const* src, double fx, double fy)
{
    return src && src->w <= 1024 && src->h <= 1024 && near(fy, fx) && near(0.78125, fx);
}

SDL_Surface* _xSDL_resize_by_fxy(SDL_Surface const* src, double fx, double fy, _xSDL_Resize_Type type)
{
    if (!src) return nullptr;
    // The source itself comes back, not a copy, so a caller must compare pointers before it frees
    // both.
    if (near(1, fx) && near(1, fy)) return const_cast<SDL_Surface*>(src);
    // Comes before the type is looked at, so near 25 / 32 = 0.78125 a source within the size limit
    // takes this path whatever type was asked for.
    if (_is_eligible_for_xSDL_resize_25x32(src, fx, fy)) return _xSDL_resize_25x32(src);
    if (type == 5 || type == 6) return _xSDL_resize_bicubic(src, fx, fy);
    if (type == 3 || type == 4) return _xSDL_resize_bilinear(src, fx, fy);

    int w, h;
    // Sizes are rounded here but cut down in interpolate: 5 pixels at 0.5 become 3 here and 2
    // there.
    if (!size_from(std::round(src->w * fx), w) || !size_from(std::round(src->h * fy), h)) return nullptr;
    SDL_Surface* out = _xSDL_copy_blank(src, w, h);
    if (!out) return nullptr;
    // Types outside 2 to 6 end up with nearest.
    return kept_if(with_locked(src, out, [&] { (type == 2 ? box : nearest)(src, out, fx, fy); }), out);
}

SDL_Surface* _xSDL_resize_by_f(SDL_Surface const* src, double f, _xSDL_Resize_Type type)
{
    return _xSDL_resize_by_fxy(src, f, f, type);
}

SDL_Surface* _xSDL_resize_to(SDL_Surface const* src, int w, int h, _xSDL_Resize_Type type)
{
    if (!src) return nullptr;
    if (src->w == w && src->h == h) return const_cast<SDL_Surface*>(src);
    return _xSDL_resize_by_fxy(src, double(w) / src->w, double(h) / src->h, type);
}
