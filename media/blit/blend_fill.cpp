// Blend fills of a rectangle with one colour, and the plain fills that set all four channels.
#include "media/blit/blend_blit.hpp"

#include "media/blit/blend_rules.hpp"
#include "media/blit/packed_jobs.hpp"
#include "media/blit/pixel_access.hpp"
#include "media/blit/pixel_coord.hpp"
#include "media/blit/scanline_pool.hpp"
#include "media/blit/surface_lock.hpp"

using namespace blit_detail;

namespace {

// Shared by the five blend fills, which differ only in the Fill rule. Surfaces with whole-byte
// channels go to the packed loops; other formats are read, combined and written back row by row
// through the working format.
template <class Fill>
int fill_rows(SDL_Surface* s, SDL_Rect const* r, unsigned int colour)
{
    if (!s) return -1;
    SDL_Rect cr;
    // Tested after the null check, so a null surface gives -1 here even for a colour that changes
    // nothing. Both early returns come before the lock.
    if (!_xSDL_calc_dest_rect(s, r, cr) || Fill::no_op(colour)) return 0;
    SurfaceLock const lock(s);
    if (!lock.ok()) return -1;

    unsigned const f[3] = {colour >> 24, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF};
    unsigned const a = colour & 0xFF;
    ByteLayout const l = byte_layout(*s->format);
    if (l.ok) {
        // With shifts 16, 8 and 0, colour 0x11223344 is placed as 0x00112233; its alpha 0x44
        // travels separately in a.
        std::uint32_t const placed = f[0] << l.rs | f[1] << l.gs | f[2] << l.bs;
        run_fill_packed<Fill>(PackedFill{pixel_address(s, cr.x, cr.y), s->pitch, cr.w, cr.h, placed, a, packed_format(l, l)});
        return 0;
    }
    scoped_scanline const buf(cr.w * 4ul);
    unsigned char* const d = buf.data();
    for (int i = 0; i < cr.h; ++i) {
        _xSDL_get_pixel_scan(s, u16(cr.x), u16(cr.y + i), cr.w, d);
        // Byte 3 of each pixel stays as read, so the write puts the destination's own alpha back.
        for (unsigned p = 0; p < cr.w; ++p)
            for (int c = 0; c < 3; ++c) d[4 * p + c] = Uint8(Fill::apply(unsigned(d[4 * p + c]), f[c], a));
        _xSDL_put_pixel_scan(s, u16(cr.x), u16(cr.y + i), cr.w, d);
    }
    return 0;
}

}  // namespace

int _xSDL_fillrect_matte(SDL_Surface* s, SDL_Rect const* r, unsigned int colour)
{
    return fill_rows<MatteFill>(s, r, colour);
}

int _xSDL_fillrect_alpha(SDL_Surface* s, SDL_Rect const* r, unsigned int colour)
{
    if (AlphaFill::no_op(colour)) return 0;
    // The general formula would fall short at A = 255: F = 200 gives (200 x 255) >> 8 = 199, while
    // matte stores 200.
    if ((colour & 0xFF) == 0xFF) return _xSDL_fillrect_matte(s, r, colour);
    // For black, F x A is 0, so one product per channel gives the same pixels: d = 200 with A =
    // 128 becomes (200 x 127) >> 8 = 99.
    if ((colour >> 8) == 0) return fill_rows<DarkenFill>(s, r, colour);
    return fill_rows<AlphaFill>(s, r, colour);
}

int _xSDL_fillrect_additive_blend(SDL_Surface* s, SDL_Rect const* r, unsigned int colour)
{
    return fill_rows<AdditiveFill>(s, r, colour);
}

int _xSDL_fillrect_multiply_blend(SDL_Surface* s, SDL_Rect const* r, unsigned int colour)
{
    return fill_rows<MultiplyFill>(s, r, colour);
}

int _xSDL_fillrect_dodge_blend(SDL_Surface* s, SDL_Rect const* r, unsigned int colour)
{
    return fill_rows<DodgeFill>(s, r, colour);
}

int _xSDL_fillrect_move(SDL_Surface* s, SDL_Rect const* r, unsigned int colour)
{
    if (!s) return -1;
    SDL_Rect cr;
    if (!_xSDL_calc_dest_rect(s, r, cr)) return 0;
    scoped_scanline const buf(cr.w * 4ul);
    unsigned char* const d = buf.data();
    // Every row is alike, so one is built and written cr.h times.
    for (unsigned p = 0; p < cr.w; ++p) {
        d[4 * p] = Uint8(colour >> 24);
        d[4 * p + 1] = Uint8(colour >> 16);
        d[4 * p + 2] = Uint8(colour >> 8);
        d[4 * p + 3] = Uint8(colour);
    }
    for (int i = 0; i < cr.h; ++i) _xSDL_put_pixel_scan(s, u16(cr.x), u16(cr.y + i), cr.w, d);
    return 0;
}

int _xSDL_fill(SDL_Surface* s, unsigned int colour)
{
    // The null rectangle is still clipped, so pixels outside the clip rectangle keep their values.
    return _xSDL_fillrect_move(s, nullptr, colour);
}
