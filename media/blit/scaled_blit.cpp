// Scaled blend blits, their clipping, and the intensity-map blit.
#include "media/blit/scaled_blit.hpp"

#include "media/blit/blend_rules.hpp"
#include "media/blit/packed_jobs.hpp"
#include "media/blit/pixel_access.hpp"
#include "media/blit/pixel_coord.hpp"
#include "media/blit/scanline_pool.hpp"
#include "media/blit/surface_lock.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace blit_detail;

namespace {

// Rounds toward zero, so a negative overhang shrinks in size as a positive one does: -3.75 gives
// -3 and 3.75 gives 3. The clipping below relies on this to treat both ends of an axis alike.
long trunc_to_long(float v)
{
    return static_cast<long>(std::trunc(v));
}

// The source coordinate of successive destination pixels along one axis: src_len source pixels spread
// over dst_len destination pixels with an integer error term, as a midpoint line would step.
class SampleStep {
public:
    // The remainder is stored doubled, so a full source pixel of error is 2 x dst_len and the test
    // against dst_len falls at half a pixel. dst_len must not be 0; callers build a step only
    // after the clipping has rejected empty rectangles. One source pixel onto four runs 0, 0, 0,
    // 1, and pos() holds that 1 at last.
    SampleStep(long first, unsigned long src_len, unsigned long dst_len, long last)
        : pos_(first), last_(last), q_(long(src_len / dst_len)), r_(long(2 * (src_len % dst_len))), dst_(long(dst_len))
    {
    }
    // Magnifying more than twice steps one pixel past the end on the last samples: they are held on the
    // source rectangle's last pixel instead of reading outside it.
    long pos() const { return std::min(pos_, last_); }
    // Adds the whole part q_ on each step and one pixel more when the error has reached half. For
    // 10 onto 4, q_ is 2 and r_ is 4: the error goes 0, 4, 0, 4, so the second step moves 3
    // pixels, from 2 to 5.
    void next()
    {
        if (err_ >= dst_) {
            err_ += r_ - 2 * dst_;
            ++pos_;
        } else {
            err_ += r_;
        }
        pos_ += q_;
    }

private:
    long pos_, last_, q_, r_, dst_;
    long err_ = 0;
};

// One axis of the scaled clipping: the source's first pixel and length, and the destination's.
struct ScaledAxis {
    long src, src_len, dst, dst_len;
};

// In single precision with the factor of the unclipped lengths. With a source rectangle, first against
// the source itself (a start before it moves the destination on by as much, scaled); then against the
// destination's clip [clip, clip + clip_len), which moves the source on by the cut, scaled back.
ScaledAxis clip_scaled_axis(ScaledAxis a, bool within_source, long source_len, long clip, long clip_len)
{
    float const f = float(a.dst_len) / float(a.src_len);
    if (within_source) {
        if (a.src < 0) {
            long const t = trunc_to_long(float(a.src) * f);
            a.dst -= t;
            a.dst_len += t;
            a.src_len += a.src;
            a.src = 0;
        }
        if (source_len - a.src < a.src_len) {
            a.dst_len = trunc_to_long(float(source_len - a.src) * f);
            a.src_len = source_len - a.src;
        }
    }
    if (clip > a.dst) {
        long const d = clip - a.dst;
        a.dst += d;
        a.dst_len -= d;
        long const k = trunc_to_long(float(d) / f);
        a.src += k;
        a.src_len -= k;
    }
    if (a.dst + a.dst_len > clip + clip_len) {
        long const e = a.dst + a.dst_len - (clip + clip_len);
        a.dst_len -= e;
        a.src_len -= trunc_to_long(float(e) / f);
    }
    return a;
}

// What both scaled walks need: the sizes the steps come from and the last pixel of the source rectangle.
struct Sampling {
    // Kept unclipped on purpose: the step ratio is given size to destination rectangle size, so
    // clipping changes where a walk starts and how long it runs, but not its scale.
    SDL_Rect given;  // the source rectangle, or the whole source
    // The last readable pixel on each axis, limited by the source rectangle and by the surface, as
    // the rectangle may reach past the surface.
    long last_x, last_y;
    Sampling(SDL_Surface const* src, SDL_Rect const* srect)
        : given(srect ? *srect : SDL_Rect{0, 0, Uint16(src->w), Uint16(src->h)}),
          last_x(std::min<long>(given.x + given.w, src->w) - 1),
          last_y(std::min<long>(given.y + given.h, src->h) - 1)
    {
    }
};

// The same pixels as the rows below for a source and destination whose channels sit alike, drawn by the
// packed loops from source pixels gathered into a row. The pixel reader of the rows takes the free byte
// of a source in one of the two fixed layouts for its alpha, with an alpha mask or without.
template <class Blend, bool Full>
void scale_packed(SDL_Surface const* src, SDL_Rect const& cs, SDL_Surface* dst, SDL_Rect const& cd,
                  Sampling const& sm, SDL_Rect const& drect, ByteLayout const& sl, ByteLayout const& dl, unsigned ai,
                  unsigned char* row)
{
    bool const fixed_layout = _is_pf_XRGB(*src->format) || _is_pf_RGBX(*src->format);
    PackedFormat f = packed_format(sl, dl);
    // Must follow packed_format, whose alpha mask it replaces. With 0xFF the packed loops see the
    // same source alpha as the pixel reader, so both routes give the same result.
    f.sakeep = fixed_layout ? 0xFF : sl.akeep;
    // Buffers of one size for the two tables: the pool then serves every blit without replacing one.
    unsigned long const table_bytes = std::max(dst->w, dst->h) * 4ul;
    // One 32-bit entry per destination column or row is needed, and the clipped rectangle is no
    // wider or higher than the destination. Both buffers go back to the pool when the function
    // ends, so the tables must not be kept beyond the call.
    scoped_scanline const column_buf(table_bytes), row_buf(table_bytes);
    auto* const columns = reinterpret_cast<std::uint32_t*>(column_buf.data());
    auto* const rows = reinterpret_cast<std::uint32_t*>(row_buf.data());
    // Both axes are worked out once up front, which leaves the blend loop with table lookups. The
    // tables hold source coordinates, not byte offsets, and start at the clipped source corner.
    SampleStep xs(cs.x, sm.given.w, drect.w, sm.last_x);
    for (unsigned i = 0; i < cd.w; ++i, xs.next()) columns[i] = std::uint32_t(xs.pos());
    SampleStep ys(cs.y, sm.given.h, drect.h, sm.last_y);
    for (unsigned j = 0; j < cd.h; ++j, ys.next()) rows[j] = std::uint32_t(ys.pos());
    run_blend_scaled<Blend, Full>(PackedScale{static_cast<std::uint8_t const*>(src->pixels), src->pitch, columns, rows,
                                              reinterpret_cast<std::uint32_t*>(row), pixel_address(dst, cd.x, cd.y),
                                              dst->pitch, cd.w, cd.h, f, ai});
}

// The common body of the scaled blends: clip, then take the packed route if blend and formats
// allow it, else go row by row. Full chooses the blend form without partial intensity; ai is
// passed on in either case.
template <class Blend, bool Full>
int scale_rows(SDL_Surface const* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect, unsigned ai)
{
    if (!src || !dst || !drect) return -1;
    // SDL keeps the clip rectangle inside the surface, so a clipped row never exceeds dst->w
    // pixels of four bytes. The packed route borrows this same buffer to gather its source pixels.
    scoped_scanline const buf(dst->w * 4ul);
    return locked_call(src, dst, [&] {
        SDL_Rect cs, cd;
        if (!_xSDL_calc_src_dest_rects_with_scale(src, srect, dst, drect, &cs, &cd)) return -1;

        Sampling const sm(src, srect);
        // Decided at compile time, so a blend that is not per_channel never instantiates the
        // packed loops and goes by rows whatever the formats are.
        if constexpr (Blend::per_channel) {
            ByteLayout const sl = byte_layout(*src->format), dl = byte_layout(*dst->format);
            // A surface stretched onto itself goes through the rows, as the unscaled blits do.
            if (src != dst && same_channels(sl, dl)) {
                scale_packed<Blend, Full>(src, cs, dst, cd, sm, *drect, sl, dl, ai, buf.data());
                return 0;
            }
        }
        _xSDL_get_pixel_t const get = _xSDL_get_pixel_fun(src);
        unsigned char* const d = buf.data();
        SampleStep ys(cs.y, sm.given.h, drect->h, sm.last_y);
        for (int j = 0; j < cd.h; ++j, ys.next()) {
            // The destination row is read into the buffer, blended there and written back whole.
            // When a surface is stretched onto itself, a row thus does not sample its own new
            // pixels, though later rows can sample rows already written.
            _xSDL_get_pixel_scan(dst, u16(cd.x), u16(cd.y + j), cd.w, d);
            // Built anew for each row, since the walk across has to start again at the clipped
            // left edge with no error carried over.
            SampleStep xs(cs.x, sm.given.w, drect->w, sm.last_x);
            for (unsigned i = 0; i < cd.w; ++i, xs.next()) {
                unsigned char s[4];
                get(src, u16(xs.pos()), u16(ys.pos()), s, s + 1, s + 2, s + 3);
                blend_pixel<Blend, Full>(s, d + 4 * i, ai);
            }
            _xSDL_put_pixel_scan(dst, u16(cd.x), u16(cd.y + j), cd.w, d);
        }
        return 0;
    });
}

template <class Blend>
int scale_full(SDL_Surface const* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect)
{
    // 255 only fills the parameter here; the template argument true is what selects the full form.
    return scale_rows<Blend, true>(src, srect, dst, drect, 255);
}

// The zero test comes before any look at the pointers, so ai 0 returns 0 even for a null surface.
// With 255 handed over as well, the partial form runs only for 1 to 254.
template <class Blend>
int scale_part(SDL_Surface const* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect, unsigned ai)
{
    if (ai == 0) return 0;
    if (ai == 255) return scale_full<Blend>(src, srect, dst, drect);
    return scale_rows<Blend, false>(src, srect, dst, drect, ai);
}

}  // namespace

int _xSDL_blit_scale(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect)
{
    return scale_full<AlphaBlend>(src, srect, dst, drect);
}

int _xSDL_blit_scale_ai(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect,
                        unsigned char ai)
{
    return scale_part<AlphaBlend>(src, srect, dst, drect, ai);
}

int _xSDL_blit_scale_matte(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect)
{
    return scale_full<MatteBlend>(src, srect, dst, drect);
}

int _xSDL_blit_scale_matte_ai(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect,
                              unsigned char ai)
{
    return scale_part<MatteBlend>(src, srect, dst, drect, ai);
}

int _xSDL_blit_scale_additive_blend(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst,
                                    SDL_Rect const* drect)
{
    return scale_full<AdditiveBlend>(src, srect, dst, drect);
}

int _xSDL_blit_scale_additive_blend_ai(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst,
                                       SDL_Rect const* drect, unsigned char ai)
{
    return scale_part<AdditiveBlend>(src, srect, dst, drect, ai);
}

int _xSDL_blit_scale_multiply_blend(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst,
                                    SDL_Rect const* drect)
{
    return scale_full<MultiplyBlend>(src, srect, dst, drect);
}

int _xSDL_blit_scale_multiply_blend_ai(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst,
                                       SDL_Rect const* drect, unsigned char ai)
{
    return scale_part<MultiplyBlend>(src, srect, dst, drect, ai);
}

int _xSDL_blit_scale_dodge_blend(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect)
{
    return scale_full<DodgeBlend>(src, srect, dst, drect);
}

int _xSDL_blit_scale_dodge_blend_ai(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst,
                                    SDL_Rect const* drect, unsigned char ai)
{
    return scale_part<DodgeBlend>(src, srect, dst, drect, ai);
}

int _xSDL_blit_scale_gray(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect)
{
    return scale_full<GrayBlend>(src, srect, dst, drect);
}

int _xSDL_blit_scale_gray_ai(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect,
                             unsigned char ai)
{
    return scale_part<GrayBlend>(src, srect, dst, drect, ai);
}

int _xSDL_blit_scale_additive_blend_im_ai(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst,
                                          SDL_Rect const* drect, unsigned int colour, unsigned char ai)
{
    // Comes before the null test, so ai 0 succeeds whatever the pointers are.
    if (ai == 0) return 0;
    if (!src || !dst || !drect) return -1;
    return locked_call(src, dst, [&] {
        SDL_Rect cs, cd;
        // Unlike the blends above, which give -1 here, an empty clipping counts as success.
        if (!_xSDL_calc_src_dest_rects_with_scale(src, srect, dst, drect, &cs, &cd)) return 0;

        _xSDL_get_pixel_r_t const red = _xSDL_get_pixel_r_fun(src);
        _xSDL_get_pixel_t const get = _xSDL_get_pixel_fun(dst);
        _xSDL_put_pixel_t const put = _xSDL_set_pixel_fun(dst);
        // Colour times ai is fixed for the whole blit, so it is computed once. Each factor is at
        // most 255 x 255 = 65025, and times an intensity of 255 it still fits easily in 32 bits.
        unsigned const f[3] = {(colour >> 24) * ai, ((colour >> 16) & 0xFF) * ai, ((colour >> 8) & 0xFF) * ai};
        Sampling const sm(src, srect);
        SampleStep ys(cs.y, sm.given.h, drect->h, sm.last_y);
        for (int j = 0; j < cd.h; ++j, ys.next()) {
            SampleStep xs(cs.x, sm.given.w, drect->w, sm.last_x);
            unsigned short const y = u16(cd.y + j);
            for (int i = 0; i < cd.w; ++i, xs.next()) {
                unsigned char intensity, p[4];
                red(src, u16(xs.pos()), u16(ys.pos()), &intensity);
                unsigned short const x = u16(cd.x + i);
                get(dst, x, y, p, p + 1, p + 2, p + 3);
                // With a channel of 255, ai 128 and intensity 200, 32640 x 200 >> 16 adds 99. The
                // shift divides by 65536 rather than 255 x 255, so the largest addition is 253.
                // The loop stops at three channels, and the destination's alpha is written back as
                // it was read.
                for (int c = 0; c < 3; ++c) p[c] = Uint8(saturate(p[c] + ((f[c] * intensity) >> 16)));
                put(dst, x, y, p[0], p[1], p[2], p[3]);
            }
        }
        return 0;
    });
}

bool _xSDL_calc_src_dest_rects_with_scale(SDL_Surface const* src, SDL_Rect const* srect, SDL_Surface const* dst,
                                          SDL_Rect const* drect, SDL_Rect* out_src, SDL_Rect* out_dst)
{
    if (!src || !dst || !drect) return false;
    SDL_Rect const whole{0, 0, Uint16(src->w), Uint16(src->h)};
    SDL_Rect const& given = srect ? *srect : whole;
    // An empty rectangle leaves nothing whatever the clipping does, and would make a factor 0 or infinite.
    if (given.w < 1 || given.h < 1 || drect->w < 1 || drect->h < 1) return false;
    SDL_Rect const& c = dst->clip_rect;
    ScaledAxis const x = clip_scaled_axis({given.x, given.w, drect->x, drect->w}, srect != nullptr, src->w, c.x, c.w);
    ScaledAxis const y = clip_scaled_axis({given.y, given.h, drect->y, drect->h}, srect != nullptr, src->h, c.y, c.h);
    if (x.src_len < 1 || y.src_len < 1 || x.dst_len < 1 || y.dst_len < 1) return false;
    *out_src = SDL_Rect{Sint16(x.src), Sint16(y.src), Uint16(x.src_len), Uint16(y.src_len)};
    *out_dst = SDL_Rect{Sint16(x.dst), Sint16(y.dst), Uint16(x.dst_len), Uint16(y.dst_len)};
    return true;
}
