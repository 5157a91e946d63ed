// Unscaled blend blits, their clipping, and the rectangle and line helpers.
#include "media/blit/blend_blit.hpp"

#include "media/blit/alpha_runs.hpp"
#include "media/blit/blend_rules.hpp"
#include "media/blit/packed_jobs.hpp"
#include "media/blit/pixel_access.hpp"
#include "media/blit/pixel_coord.hpp"
#include "media/blit/scanline_pool.hpp"
#include "media/blit/surface_lock.hpp"

#include <algorithm>
#include <cassert>
#include <cstdlib>

using namespace blit_detail;

namespace {

// The common path of the blends in this part: it clips, then either hands the whole rectangle to
// the packed loops or blends row by row through two buffers. Full goes with an intensity of 255
// and its opposite with 1 to 254, as blit_full and blit_part see to.
template <class Blend, bool Full>
int blit_rows(SDL_Surface const* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect, unsigned ai)
{
    return locked_call(src, dst, [&] {
        SDL_Rect sr, dr;
        // Nothing left after clipping counts as success, so a blit that lies wholly outside the
        // clip returns 0.
        if (!_xSDL_calc_src_dest_rects(src, srect, dst, drect, &sr, &dr)) return 0;

        // The two layouts decide between the paths: the packed loops are used only where the
        // channels of both surfaces agree, and other pairs take the buffers below. For a blend
        // that is not per_channel the packed call is not even instantiated.
        ByteLayout const sl = byte_layout(*src->format), dl = byte_layout(*dst->format);
        // A surface blitted onto itself goes row by row through the buffers, so that overlapping runs read
        // the source before any of it is written.
        if constexpr (Blend::per_channel) {
            if (src != dst && same_channels(sl, dl)) {
                run_blend_packed<Blend, Full>(PackedBlit{pixel_address(src, sr.x, sr.y), src->pitch,
                                                         pixel_address(dst, dr.x, dr.y), dst->pitch, sr.w, sr.h,
                                                         packed_format(sl, dl), ai});
                return 0;
            }
        }
        // Four bytes a pixel in the buffers, whatever the surfaces' own formats. They are sized by
        // the full widths, which the clipped sr.w does not exceed.
        scoped_scanline const sbuf(src->w * 4ul), dbuf(dst->w * 4ul);
        unsigned char* const s = sbuf.data();
        unsigned char* const d = dbuf.data();
        for (int i = 0; i < sr.h; ++i) {
            _xSDL_get_pixel_scan(src, u16(sr.x), u16(sr.y + i), sr.w, s);
            // The destination's row is read too, since each blend works on it in place in d before
            // the row is written back.
            _xSDL_get_pixel_scan(dst, u16(dr.x), u16(dr.y + i), sr.w, d);
            for (unsigned p = 0; p < sr.w; ++p) blend_pixel<Blend, Full>(s + 4 * p, d + 4 * p, ai);
            _xSDL_put_pixel_scan(dst, u16(dr.x), u16(dr.y + i), sr.w, d);
        }
        return 0;
    });
}

template <class Blend>
int blit_full(SDL_Surface const* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect)
{
    return blit_rows<Blend, true>(src, srect, dst, drect, 255);
}

template <class Blend>
int blit_part(SDL_Surface const* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect, unsigned ai)
{
    // An intensity of 0 leaves the destination as it is under every blend, and returns before the
    // surfaces are looked at. With 255 sent to the full version, blit_rows<Blend, false> gets only
    // 1 to 254 from here.
    if (ai == 0) return 0;
    if (ai == 255) return blit_full<Blend>(src, srect, dst, drect);
    return blit_rows<Blend, false>(src, srect, dst, drect, ai);
}

// SDL's blit of an ARGB source with per-pixel alpha (its per-surface alpha then plays no part) onto a
// 32-bit surface with the same colour masks, with or without alpha in the fourth byte, copies the colour
// of each opaque source pixel (the destination's fourth byte kept) and leaves the destination alone
// under each clear one; that much can be done by copying. Surfaces that SDL would refuse or treat
// otherwise (locked, needing a lock, keyed, to be run-length encoded, of other formats) are left to SDL.
bool sdl_copies_opaque_pixels(SDL_Surface const* src, SDL_Surface const* dst)
{
    // The null tests must stay first, as the later ones read through both pointers.
    if (!src || !dst || src == dst || src->locked || dst->locked || SDL_MUSTLOCK(src) || SDL_MUSTLOCK(dst))
        return false;
    SDL_PixelFormat const& s = *src->format;
    SDL_PixelFormat const& d = *dst->format;
    // One comparison asks for SDL_SRCALPHA set and both other flags clear: a picture with alpha
    // and a colour key keeps two bits under the mask and so fails.
    return (src->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY | SDL_RLEACCELOK)) == SDL_SRCALPHA && s.BytesPerPixel == 4 &&
           s.Rmask == 0x00FF0000 && s.Gmask == 0x0000FF00 && s.Bmask == 0x000000FF && s.Amask == 0xFF000000 &&
           d.BytesPerPixel == 4 && d.Rmask == s.Rmask && d.Gmask == s.Gmask && d.Bmask == s.Bmask &&
           (d.Amask == 0 || d.Amask == s.Amask);
}

int sdl_blit(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect)
{
    // SDL_UpperBlit writes the final rectangle into its destination argument: hand it copies.
    SDL_Rect s{}, d{};
    // A null rectangle is passed on as null, not as the empty copy, so that SDL takes it as the
    // whole source or the destination's origin. The caller's rectangles stay unchanged.
    if (srect) s = *srect;
    if (drect) d = *drect;
    return SDL_UpperBlit(src, srect ? &s : nullptr, dst, drect ? &d : nullptr);
}

// One axis of the unscaled clipping: the source's first pixel and the length taken from it, and where
// the first lands in the destination.
struct ClippedAxis {
    int src, dst, len;
};

// With a source rectangle, first against the source itself (a start before it moves the destination
// on); then against the destination's clip [clip, clip + clip_len).
ClippedAxis clip_axis(ClippedAxis a, bool within_source, int source_len, int clip, int clip_len)
{
    if (within_source) {
        // For example src -5, dst 10, len 20 becomes src 0, dst 15, len 15: the five pixels before
        // the source are dropped and the rest still land where they would have.
        if (a.src < 0) {
            a.dst -= a.src;
            a.len += a.src;
            a.src = 0;
        }
        // This needs the corrected start. A start beyond the source's end makes the length
        // negative, which the caller takes as empty.
        a.len = std::min(a.len, source_len - a.src);
    }
    // Source and destination move on together, as nothing is scaled. Going on from src 0, dst 15,
    // len 15, a clip starting at 20 gives src 5, dst 20, len 10.
    if (clip > a.dst) {
        a.src += clip - a.dst;
        a.len -= clip - a.dst;
        a.dst = clip;
    }
    // With a clip 8 long the same example ends at 28 instead of 30, so len becomes 8. A span
    // wholly outside the clip comes out with len of 0 or less.
    if (a.dst + a.len > clip + clip_len) a.len = clip + clip_len - a.dst;
    return a;
}

}  // namespace

int _xSDL_blit_ai(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect, unsigned char ai)
{
    // Intensity 255 is SDL's own blit, with its handling of flags and its error codes; only 1 to
    // 254 go through AlphaBlend.
    if (ai == 0) return 0;
    if (ai == 255) return sdl_blit(src, srect, dst, drect);
    return blit_rows<AlphaBlend, false>(src, srect, dst, drect, ai);
}

int _xSDL_blit_alpha_runs(SDL_Surface* src, AlphaRuns const& runs, SDL_Rect const* srect, SDL_Surface* dst,
                          SDL_Rect const* drect)
{
    // This must come before the assert: null surfaces fail the second test and end in SDL's call,
    // which reports the error, so src is not read through here.
    if (runs.sdl_alone() || !sdl_copies_opaque_pixels(src, dst)) return sdl_blit(src, srect, dst, drect);
    // The runs must have been found from this picture with its present pixels. The assert checks
    // only the size, and only in builds that keep asserts; the row table has just h + 1 entries.
    assert(runs.w() == src->w && runs.h() == src->h);
    SDL_Rect sr, dr;
    if (!_xSDL_calc_src_dest_rects(src, srect, dst, drect, &sr, &dr)) return 0;
    // The source address is the picture's first pixel, not the clipped corner, because the runs
    // count columns and rows from there. The clipped corner goes along separately as sr.x and
    // sr.y, while the destination address is already that of dr's corner.
    run_copy_runs(PackedRunCopy{pixel_address(src, 0, 0), src->pitch, pixel_address(dst, dr.x, dr.y), dst->pitch,
                                unsigned(sr.x), unsigned(sr.y), sr.w, sr.h, runs.row_runs(), runs.runs(),
                                src->format->Ashift});
    // The soft pixels are SDL's to blend, rectangle by rectangle, without clipping again.
    for (SDL_Rect const& soft : runs.soft()) {
        // Soft rectangles are in the picture's coordinates, so each is cut to sr and then shifted.
        // With sr.x 12 and dr.x 100, one at x 10 of width 8 becomes x 12, width 6, drawn at 100.
        SDL_Rect part;
        if (!_xSDL_IntersectRect(&soft, &sr, &part)) continue;
        SDL_Rect to{Sint16(dr.x + (part.x - sr.x)), Sint16(dr.y + (part.y - sr.y)), part.w, part.h};
        // The first failure ends the blit, with the opaque runs and the earlier rectangles already
        // drawn.
        if (int const r = SDL_LowerBlit(src, &part, dst, &to)) return r;
    }
    return 0;
}

int _xSDL_blit_matte(SDL_Surface const* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect)
{
    return blit_full<MatteBlend>(src, srect, dst, drect);
}

// As in the other _ai versions built on blit_part, 0 draws nothing and 255 gives just what the
// version without an intensity gives.
int _xSDL_blit_matte_ai(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect,
                        unsigned char ai)
{
    return blit_part<MatteBlend>(src, srect, dst, drect, ai);
}

int _xSDL_blit_additive_blend(SDL_Surface const* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect)
{
    return blit_full<AdditiveBlend>(src, srect, dst, drect);
}

int _xSDL_blit_additive_blend_ai(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect,
                                 unsigned char ai)
{
    return blit_part<AdditiveBlend>(src, srect, dst, drect, ai);
}

int _xSDL_blit_multiply_blend(SDL_Surface const* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect)
{
    return blit_full<MultiplyBlend>(src, srect, dst, drect);
}

int _xSDL_blit_multiply_blend_ai(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect,
                                 unsigned char ai)
{
    return blit_part<MultiplyBlend>(src, srect, dst, drect, ai);
}

int _xSDL_blit_dodge_blend(SDL_Surface const* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect)
{
    return blit_full<DodgeBlend>(src, srect, dst, drect);
}

int _xSDL_blit_dodge_blend_ai(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect,
                              unsigned char ai)
{
    return blit_part<DodgeBlend>(src, srect, dst, drect, ai);
}

int _xSDL_blit_gray(SDL_Surface const* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect)
{
    return blit_full<GrayBlend>(src, srect, dst, drect);
}

int _xSDL_blit_gray_ai(SDL_Surface* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect,
                       unsigned char ai)
{
    return blit_part<GrayBlend>(src, srect, dst, drect, ai);
}

// Clips as the blends do, then copies row by row with no blend rule or intensity.
int _xSDL_blit_move(SDL_Surface const* src, SDL_Rect const* srect, SDL_Surface* dst, SDL_Rect const* drect)
{
    return locked_call(src, dst, [&] {
        SDL_Rect sr, dr;
        if (!_xSDL_calc_src_dest_rects(src, srect, dst, drect, &sr, &dr)) return 0;
        for (int i = 0; i < sr.h; ++i)
            _xSDL_copy_pixel_scan(src, u16(sr.x), u16(sr.y + i), sr.w, dst, u16(dr.x), u16(dr.y + i));
        return 0;
    });
}

int _xSDL_blit_line(SDL_Surface* s, int x0, int y0, int x1, int y1, unsigned int colour)
{
    // The colour holds red in its top byte and alpha in its lowest. A clear line returns 0 even
    // for a null surface, as this test comes first.
    if ((colour & 0xFF) == 0) return 0;
    if (!s) return -1;
    SurfaceLock const lock(s);
    if (!lock.ok()) return -1;
    auto const plot = [&](int x, int y) {
        // Points are tested against the surface's bounds, not its clip rectangle, and before the
        // narrowing to 16 bits, which would turn a negative coordinate into a large one. A line
        // may thus start or end outside.
        if (x >= 0 && y >= 0 && x < s->w && y < s->h)
            _xSDL_put_pixel(s, u16(x), u16(y), Uint8(colour >> 24), Uint8(colour >> 16), Uint8(colour >> 8),
                            Uint8(colour));
    };
    bool const x_major = std::abs(x1 - x0) >= std::abs(y1 - y0);
    int x = x0, y = y0;
    // References to x and y themselves, so the loop steps either way round and plot(x, y) needs no
    // case for the axis.
    int& along = x_major ? x : y;  // the axis of the larger distance
    int& across = x_major ? y : x;
    int const major = x_major ? std::abs(x1 - x0) : std::abs(y1 - y0);
    int const minor = x_major ? std::abs(y1 - y0) : std::abs(x1 - x0);
    int const step_along = (x_major ? x1 >= x0 : y1 >= y0) ? 1 : -1;
    int const step_across = (x_major ? y1 >= y0 : x1 >= x0) ? 1 : -1;
    int err = 0;
    // The start is plotted outside the loop, so a line of no length still draws one point.
    plot(x, y);
    for (int i = 0; i < major; ++i) {
        along += step_along;
        err += minor;
        // The error is how far the line has drifted across, in units of 1 / major; past half a
        // pixel it steps across, and an exact half stays. From (0,0) to (5,2) err runs 2, 4 to -1,
        // 1, 3 to -2, 0, giving y 0, 0, 1, 1, 2, 2.
        if (2 * err > major) {
            across += step_across;
            err -= major;
        }
        plot(x, y);
    }
    return 0;
}

bool _xSDL_IntersectRect(SDL_Rect const* a, SDL_Rect const* b, SDL_Rect* out)
{
    int const x = std::max<int>(a->x, b->x);
    int const y = std::max<int>(a->y, b->y);
    // Edges are added as ints, beyond 16-bit overflow. Rectangles apart give a negative width,
    // here made 0, since Uint16 would wrap it to a huge one. The result is written even when
    // empty, with false returned.
    int const w = std::max(0, std::min(a->x + a->w, b->x + b->w) - x);
    int const h = std::max(0, std::min(a->y + a->h, b->y + b->h) - y);
    *out = SDL_Rect{Sint16(x), Sint16(y), Uint16(w), Uint16(h)};
    return w != 0 && h != 0;
}

// A null r stands for the whole surface. For a null surface out is left unwritten.
bool _xSDL_calc_dest_rect(SDL_Surface const* s, SDL_Rect const* r, SDL_Rect& out)
{
    if (!s) return false;
    SDL_Rect const whole{0, 0, Uint16(s->w), Uint16(s->h)};
    return _xSDL_IntersectRect(r ? r : &whole, &s->clip_rect, &out);
}

// Only drect's position counts; its size is ignored. Both results have the same size, and neither
// is written when false is returned.
bool _xSDL_calc_src_dest_rects(SDL_Surface const* src, SDL_Rect const* srect, SDL_Surface const* dst,
                               SDL_Rect const* drect, SDL_Rect* out_src, SDL_Rect* out_dst)
{
    if (!src || !dst) return false;
    SDL_Rect const& c = dst->clip_rect;
    ClippedAxis const x = clip_axis({srect ? srect->x : 0, drect ? drect->x : 0, srect ? srect->w : src->w},
                                    srect != nullptr, src->w, c.x, c.w);
    ClippedAxis const y = clip_axis({srect ? srect->y : 0, drect ? drect->y : 0, srect ? srect->h : src->h},
                                    srect != nullptr, src->h, c.y, c.h);
    // The lengths may be negative here, so they are tested before the conversion to Uint16, where
    // -3 would become 65533.
    if (x.len < 1 || y.len < 1) return false;
    *out_src = SDL_Rect{Sint16(x.src), Sint16(y.src), Uint16(x.len), Uint16(y.len)};
    *out_dst = SDL_Rect{Sint16(x.dst), Sint16(y.dst), Uint16(x.len), Uint16(y.len)};
    return true;
}

// The corners may come in any order. The size is the distance between them, so x 2 and 5 give
// width 3, which leaves column 5 outside, and equal points give an empty rectangle.
void _XSDL_pts_to_rect(int x0, int y0, int x1, int y1, SDL_Rect* out)
{
    *out = SDL_Rect{Sint16(std::min(x0, x1)), Sint16(std::min(y0, y1)), Uint16(std::abs(x1 - x0)),
                    Uint16(std::abs(y1 - y0))};
}
