// Pixel access: readers and writers of single pixels, their choice per format, and row and column runs.
#include "media/blit/pixel_access.hpp"

#include "media/blit/byte_layout.hpp"

#include <cstring>

using blit_detail::byte_layout;
using blit_detail::ByteLayout;
using blit_detail::pixel_address;

namespace {

// Converts surface pixels of 1 to 4 bytes to the working bytes R, G, B, A and, for 2 to 4 bytes,
// back again. load_value and store_value move the raw pixel value; mask helpers or fixed shifts
// take it apart and join it. The _fun selectors test a surface's format once and return the
// fitting pixel function, which the column, fill and converting copy loops then call for each
// pixel. Row reads and writes bypass the selectors: they ask byte_layout for a quicker whole-byte
// path and fall back to the masks.
Uint8 mask_read(Uint32 p, Uint32 mask, Uint8 shift, Uint8 loss)
{
    return Uint8(((p & mask) >> shift) << loss);
}

// Undoes mask_read except for the lost low bits: with mask 0xF800, shift 11 and loss 3, the value
// 255 becomes 31 and is stored as 0xF800, which mask_read turns into 31 << 3 = 248. The final mask
// keeps a channel out of its neighbours' bits, and a zero mask stores nothing.
Uint32 mask_write(Uint8 v, Uint32 mask, Uint8 shift, Uint8 loss)
{
    return ((Uint32(v) >> loss) << shift) & mask;
}

void mask_read_all(SDL_PixelFormat const& f, Uint32 p, Uint8* out)
{
    out[0] = mask_read(p, f.Rmask, f.Rshift, f.Rloss);
    out[1] = mask_read(p, f.Gmask, f.Gshift, f.Gloss);
    out[2] = mask_read(p, f.Bmask, f.Bshift, f.Bloss);
    out[3] = mask_read(p, f.Amask, f.Ashift, f.Aloss);
}

Uint32 mask_write_all(SDL_PixelFormat const& f, Uint8 r, Uint8 g, Uint8 b, Uint8 a)
{
    return mask_write(r, f.Rmask, f.Rshift, f.Rloss) | mask_write(g, f.Gmask, f.Gshift, f.Gloss) |
           mask_write(b, f.Bmask, f.Bshift, f.Bloss) | mask_write(a, f.Amask, f.Ashift, f.Aloss);
}

// The pixel value of a 2-, 3- or 4-byte pixel; 3-byte pixels keep SDL's byte order.
Uint32 load_value(Uint8 const* p, unsigned bpp)
{
    switch (bpp) {
    case 2: {
        // memcpy asks for no alignment of p. The value widens to 32 bits with zeros on top, so one
        // set of mask functions serves the different pixel sizes.
        Uint16 v;
        std::memcpy(&v, p, 2);
        return v;
    }
    case 3:
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
        // Read byte by byte, since a 4-byte load would reach one byte past the pixel. Bytes 0x11,
        // 0x22, 0x33 give 0x332211 here.
        return Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16;
#else
        return Uint32(p[0]) << 16 | Uint32(p[1]) << 8 | Uint32(p[2]);
#endif
    default: {
        Uint32 v;
        std::memcpy(&v, p, 4);
        return v;
    }
    }
}

// Mirrors load_value, so a value stored and loaded with the same bpp keeps its low 8 * bpp bits.
// Sizes other than 2 and 3 write four bytes, so callers must pass only 2, 3 or 4.
void store_value(Uint8* p, unsigned bpp, Uint32 v)
{
    switch (bpp) {
    case 2: {
        Uint16 const w = Uint16(v);
        std::memcpy(p, &w, 2);
        break;
    }
    case 3:
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
        // Three single writes leave the first byte of the next pixel alone, which a 4-byte store
        // would overwrite.
        p[0] = Uint8(v);
        p[1] = Uint8(v >> 8);
        p[2] = Uint8(v >> 16);
#else
        p[0] = Uint8(v >> 16);
        p[1] = Uint8(v >> 8);
        p[2] = Uint8(v);
#endif
        break;
    default:
        std::memcpy(p, &v, 4);
        break;
    }
}

// The cast to Uint8 cuts off the higher channels, so whole-byte channels need no mask: 0x80112233
// with shifts 16, 8, 0, 24 gives 0x11, 0x22, 0x33, 0x80.
void read_shifts(Uint32 p, unsigned rs, unsigned gs, unsigned bs, unsigned as, Uint8* r, Uint8* g, Uint8* b, Uint8* a)
{
    *r = Uint8(p >> rs);
    *g = Uint8(p >> gs);
    *b = Uint8(p >> bs);
    *a = Uint8(p >> as);
}

void deliver(Uint8 const* px, Uint8* r, Uint8* g, Uint8* b, Uint8* a)
{
    *r = px[0];
    *g = px[1];
    *b = px[2];
    *a = px[3];
}

void read_masked(SDL_Surface const* s, unsigned x, unsigned y, unsigned bpp, Uint8* r, Uint8* g, Uint8* b, Uint8* a)
{
    Uint8 px[4];
    mask_read_all(*s->format, load_value(pixel_address(s, x, y), bpp), px);
    deliver(px, r, g, b, a);
}

bool is_colour_key(SDL_Surface const* s, Uint8 index)
{
    return (s->flags & SDL_SRCCOLORKEY) && index == s->format->colorkey;
}

// A keyed index keeps its palette colour and loses only its alpha. The index is used directly, so
// the palette must have an entry for every index the surface holds.
void palette_read(SDL_Surface const* s, Uint8 index, Uint8* out)
{
    SDL_Color const& c = s->format->palette->colors[index];
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = is_colour_key(s, index) ? 0 : 255;
}

// A zero loss says that the channel fills eight bits, which lets the fixed readers and writers use
// plain byte shifts.
bool has_masks(SDL_PixelFormat const& f, Uint32 r, Uint32 g, Uint32 b)
{
    return f.Rmask == r && f.Gmask == g && f.Bmask == b && f.Rloss == 0 && f.Gloss == 0 && f.Bloss == 0;
}

// Memory index of the byte at a given shift of a 32-bit pixel.
constexpr unsigned byte_index(unsigned shift)
{
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    return shift / 8;
#else
    return 3 - shift / 8;
#endif
}

// Stored bytes already in the working order R, G, B, A with a real alpha: rows copy unchanged.
bool stores_working_order(ByteLayout const& l)
{
    // With R, G and B at bytes 0, 1 and 2, alpha can only be byte 3, so it needs no test of its
    // own. Without the akeep test a plain copy would carry the unused byte across as alpha, where
    // the shifting path gives 0.
    return l.ok && l.akeep && byte_index(l.rs) == 0 && byte_index(l.gs) == 1 && byte_index(l.bs) == 2;
}

void split(unsigned int c, Uint8& r, Uint8& g, Uint8& b, Uint8& a)
{
    r = Uint8(c >> 24);
    g = Uint8(c >> 16);
    b = Uint8(c >> 8);
    a = Uint8(c);
}

}  // namespace

// The callers here check for 4 bytes first, because a 3-byte format can have these same masks and
// would then be read past its end.
bool _is_pf_XRGB(SDL_PixelFormat const& f)
{
    return has_masks(f, 0x00FF0000, 0x0000FF00, 0x000000FF);
}

bool _is_pf_RGBX(SDL_PixelFormat const& f)
{
    return has_masks(f, 0xFF000000, 0x00FF0000, 0x0000FF00);
}

void _xSDL_get_pixel_ARGB(SDL_Surface const* s, unsigned short x, unsigned short y, unsigned char* r,
                          unsigned char* g, unsigned char* b, unsigned char* a)
{
    read_shifts(load_value(pixel_address(s, x, y), 4), 16, 8, 0, 24, r, g, b, a);
}

void _xSDL_put_pixel_ARGB(SDL_Surface* s, unsigned short x, unsigned short y, unsigned char r, unsigned char g,
                          unsigned char b, unsigned char a)
{
    store_value(pixel_address(s, x, y), 4, Uint32(a) << 24 | Uint32(r) << 16 | Uint32(g) << 8 | b);
}

void _xSDL_get_pixel_RGBA(SDL_Surface const* s, unsigned short x, unsigned short y, unsigned char* r,
                          unsigned char* g, unsigned char* b, unsigned char* a)
{
    read_shifts(load_value(pixel_address(s, x, y), 4), 24, 16, 8, 0, r, g, b, a);
}

void _xSDL_put_pixel_RGBA(SDL_Surface* s, unsigned short x, unsigned short y, unsigned char r, unsigned char g,
                          unsigned char b, unsigned char a)
{
    store_value(pixel_address(s, x, y), 4, Uint32(r) << 24 | Uint32(g) << 16 | Uint32(b) << 8 | a);
}

void _xSDL_get_pixel_32(SDL_Surface const* s, unsigned short x, unsigned short y, unsigned char* r,
                        unsigned char* g, unsigned char* b, unsigned char* a)
{
    read_masked(s, x, y, 4, r, g, b, a);
}

void _xSDL_put_pixel_32(SDL_Surface* s, unsigned short x, unsigned short y, unsigned char r, unsigned char g,
                        unsigned char b, unsigned char a)
{
    store_value(pixel_address(s, x, y), 4, mask_write_all(*s->format, r, g, b, a));
}

void _xSDL_get_pixel_16(SDL_Surface const* s, unsigned short x, unsigned short y, unsigned char* r,
                        unsigned char* g, unsigned char* b, unsigned char* a)
{
    read_masked(s, x, y, 2, r, g, b, a);
}

void _xSDL_put_pixel_16(SDL_Surface* s, unsigned short x, unsigned short y, unsigned char r, unsigned char g,
                        unsigned char b, unsigned char a)
{
    store_value(pixel_address(s, x, y), 2, mask_write_all(*s->format, r, g, b, a));
}

void _xSDL_get_pixel(SDL_Surface const* s, unsigned short x, unsigned short y, unsigned char* r, unsigned char* g,
                     unsigned char* b, unsigned char* a)
{
    SDL_PixelFormat const& f = *s->format;
    switch (f.BytesPerPixel) {
    case 1: {
        Uint8 px[4];
        palette_read(s, *pixel_address(s, x, y), px);
        return deliver(px, r, g, b, a);
    }
    case 4:
        if (_is_pf_XRGB(f)) return _xSDL_get_pixel_ARGB(s, x, y, r, g, b, a);
        if (_is_pf_RGBX(f)) return _xSDL_get_pixel_RGBA(s, x, y, r, g, b, a);
        [[fallthrough]];
    case 2:
    case 3:
        return read_masked(s, x, y, f.BytesPerPixel, r, g, b, a);
    default:
        *r = *g = *b = *a = 127;
        return;
    }
}

void _xSDL_put_pixel(SDL_Surface* s, unsigned short x, unsigned short y, unsigned char r, unsigned char g,
                     unsigned char b, unsigned char a)
{
    SDL_PixelFormat const& f = *s->format;
    switch (f.BytesPerPixel) {
    case 4:
        if (_is_pf_XRGB(f)) return _xSDL_put_pixel_ARGB(s, x, y, r, g, b, a);
        if (_is_pf_RGBX(f)) return _xSDL_put_pixel_RGBA(s, x, y, r, g, b, a);
        [[fallthrough]];
    case 2:
    case 3:
        store_value(pixel_address(s, x, y), f.BytesPerPixel, mask_write_all(f, r, g, b, a));
        break;
    default:
        break;
    }
}

void _xSDL_get_pixel_r_16(SDL_Surface const* s, unsigned short x, unsigned short y, unsigned char* r)
{
    SDL_PixelFormat const& f = *s->format;
    *r = mask_read(load_value(pixel_address(s, x, y), 2), f.Rmask, f.Rshift, f.Rloss);
}

void _xSDL_get_pixel_r_32(SDL_Surface const* s, unsigned short x, unsigned short y, unsigned char* r)
{
    SDL_PixelFormat const& f = *s->format;
    *r = mask_read(load_value(pixel_address(s, x, y), 4), f.Rmask, f.Rshift, f.Rloss);
}

void _xSDL_get_pixel_r(SDL_Surface const* s, unsigned short x, unsigned short y, unsigned char* r)
{
    SDL_PixelFormat const& f = *s->format;
    switch (f.BytesPerPixel) {
    case 1: {
        // Red is the sole result and no alpha can mark the keyed pixel as transparent, so the key
        // itself reads as 0, unlike in palette_read, which keeps its colour.
        Uint8 const index = *pixel_address(s, x, y);
        *r = is_colour_key(s, index) ? 0 : f.palette->colors[index].r;
        break;
    }
    case 2:
    case 3:
    // The fixed layouts need no branch: with red mask 0x00FF0000, shift 16 and loss 0, the mask
    // form gives the same red byte.
    case 4:
        *r = mask_read(load_value(pixel_address(s, x, y), f.BytesPerPixel), f.Rmask, f.Rshift, f.Rloss);
        break;
    default:
        *r = 127;
        break;
    }
}

// The returned function is tied to the surface's format. Use it only with surfaces of the same
// pixel size and masks, since the fixed and the sized readers do not check again.
_xSDL_get_pixel_t _xSDL_get_pixel_fun(SDL_Surface const* s)
{
    SDL_PixelFormat const& f = *s->format;
    if (f.BytesPerPixel == 4) {
        if (_is_pf_XRGB(f)) return _xSDL_get_pixel_ARGB;
        if (_is_pf_RGBX(f)) return _xSDL_get_pixel_RGBA;
        return _xSDL_get_pixel_32;
    }
    return f.BytesPerPixel == 2 ? _xSDL_get_pixel_16 : _xSDL_get_pixel;
}

// Must choose by the same tests as _xSDL_get_pixel_fun; otherwise a pixel read and written back
// through the pair could have its alpha byte treated in two ways.
_xSDL_put_pixel_t _xSDL_set_pixel_fun(SDL_Surface* s)
{
    SDL_PixelFormat const& f = *s->format;
    if (f.BytesPerPixel == 4) {
        if (_is_pf_XRGB(f)) return _xSDL_put_pixel_ARGB;
        if (_is_pf_RGBX(f)) return _xSDL_put_pixel_RGBA;
        return _xSDL_put_pixel_32;
    }
    return f.BytesPerPixel == 2 ? _xSDL_put_pixel_16 : _xSDL_put_pixel;
}

_xSDL_get_pixel_r_t _xSDL_get_pixel_r_fun(SDL_Surface const* s)
{
    switch (s->format->BytesPerPixel) {
    case 2:
        return _xSDL_get_pixel_r_16;
    case 4:
        return _xSDL_get_pixel_r_32;
    default:
        return _xSDL_get_pixel_r;
    }
}

void _xSDL_get_pixel_scan(SDL_Surface const* s, unsigned short x, unsigned short y, unsigned short n,
                          unsigned char* buf)
{
    SDL_PixelFormat const& f = *s->format;
    unsigned const bpp = f.BytesPerPixel;
    Uint8 const* p = pixel_address(s, x, y);
    if (bpp == 1) {
        for (unsigned i = 0; i < n; ++i) palette_read(s, p[i], buf + 4 * i);
        return;
    }
    if (bpp < 2 || bpp > 4) return;
    ByteLayout const l = byte_layout(f);
    if (stores_working_order(l)) {
        std::memcpy(buf, p, std::size_t(n) * 4);
    } else if (l.ok) {
        Uint32 const* row = reinterpret_cast<Uint32 const*>(p);
        for (unsigned i = 0; i < n; ++i) {
            Uint32 v;
            std::memcpy(&v, row + i, 4);
            buf[4 * i] = Uint8(v >> l.rs);
            buf[4 * i + 1] = Uint8(v >> l.gs);
            buf[4 * i + 2] = Uint8(v >> l.bs);
            // akeep clears the result when the format has no alpha mask; the spare byte never
            // reaches buf.
            buf[4 * i + 3] = Uint8((v >> l.fs) & l.akeep);
        }
    } else {
        for (unsigned i = 0; i < n; ++i) mask_read_all(f, load_value(p + i * bpp, bpp), buf + 4 * i);
    }
}

void _xSDL_put_pixel_scan(SDL_Surface* s, unsigned short x, unsigned short y, unsigned short n,
                          unsigned char* buf)
{
    SDL_PixelFormat const& f = *s->format;
    unsigned const bpp = f.BytesPerPixel;
    if (bpp < 2 || bpp > 4) return;
    Uint8* p = pixel_address(s, x, y);
    ByteLayout const l = byte_layout(f);
    if (stores_working_order(l)) {
        std::memcpy(p, buf, std::size_t(n) * 4);
    } else if (l.ok) {
        Uint32* row = reinterpret_cast<Uint32*>(p);
        for (unsigned i = 0; i < n; ++i) {
            Uint8 const* w = buf + 4 * i;
            // The inverse of the row read: bytes 0x11, 0x22, 0x33 with rs 16, gs 8 and bs 0 make
            // 0x112233, and akeep decides whether w[3] is added at fs or dropped.
            Uint32 const v = Uint32(w[0]) << l.rs | Uint32(w[1]) << l.gs | Uint32(w[2]) << l.bs |
                             (Uint32(w[3]) & l.akeep) << l.fs;
            std::memcpy(row + i, &v, 4);
        }
    } else {
        for (unsigned i = 0; i < n; ++i) {
            Uint8 const* w = buf + 4 * i;
            store_value(p + i * bpp, bpp, mask_write_all(f, w[0], w[1], w[2], w[3]));
        }
    }
}

// Alpha follows the chosen reader, not the row read: an ARGB layout without an alpha mask yields
// its spare byte here, where _xSDL_get_pixel_scan yields 0. Swapping a column read for a row read
// can therefore change the result.
void _xSDL_get_pixel_vscan(SDL_Surface const* s, unsigned short x, unsigned short y, unsigned short n,
                           unsigned char* buf)
{
    _xSDL_get_pixel_t const get = _xSDL_get_pixel_fun(s);
    for (unsigned i = 0; i < n; ++i) {
        unsigned char* w = buf + 4 * i;
        get(s, x, static_cast<unsigned short>(y + i), w, w + 1, w + 2, w + 3);
    }
}

void _xSDL_put_pixel_vscan(SDL_Surface* s, unsigned short x, unsigned short y, unsigned short n,
                           unsigned char* buf)
{
    _xSDL_put_pixel_t const put = _xSDL_set_pixel_fun(s);
    for (unsigned i = 0; i < n; ++i) {
        unsigned char const* w = buf + 4 * i;
        put(s, x, static_cast<unsigned short>(y + i), w[0], w[1], w[2], w[3]);
    }
}

// The colour is split once, before the loop. On a 1-byte surface the chosen writer does nothing,
// so the fill has no effect.
void _xSDL_fill_pixel_scan(SDL_Surface* s, unsigned short x, unsigned short y, unsigned short n, unsigned int c)
{
    _xSDL_put_pixel_t const put = _xSDL_set_pixel_fun(s);
    Uint8 r, g, b, a;
    split(c, r, g, b, a);
    for (unsigned i = 0; i < n; ++i) put(s, static_cast<unsigned short>(x + i), y, r, g, b, a);
}

void _xSDL_fill_pixel_vscan(SDL_Surface* s, unsigned short x, unsigned short y, unsigned short n, unsigned int c)
{
    _xSDL_put_pixel_t const put = _xSDL_set_pixel_fun(s);
    Uint8 r, g, b, a;
    split(c, r, g, b, a);
    for (unsigned i = 0; i < n; ++i) put(s, x, static_cast<unsigned short>(y + i), r, g, b, a);
}

void _xSDL_copy_pixel_scan(SDL_Surface const* src, unsigned short sx, unsigned short sy, unsigned short n,
                           SDL_Surface* dst, unsigned short dx, unsigned short dy)
{
    SDL_PixelFormat const& sf = *src->format;
    SDL_PixelFormat const& df = *dst->format;
    if (sf.BytesPerPixel == df.BytesPerPixel && sf.Rmask == df.Rmask && sf.Gmask == df.Gmask &&
        sf.Bmask == df.Bmask && sf.Amask == df.Amask) {
        // Equal masks mean equal shifts and losses, so the bytes mean the same on both sides.
        // memcpy requires that the two runs do not overlap, which matters when src and dst are one
        // surface.
        std::memcpy(pixel_address(dst, dx, dy), pixel_address(src, sx, sy), std::size_t(n) * sf.BytesPerPixel);
        return;
    }
    _xSDL_get_pixel_t const get = _xSDL_get_pixel_fun(src);
    _xSDL_put_pixel_t const put = _xSDL_set_pixel_fun(dst);
    for (unsigned i = 0; i < n; ++i) {
        // Each pixel passes through 8-bit channels: a red of 31 from a 5-bit format becomes 248
        // and is stored as 248 in an 8-bit one.
        Uint8 r, g, b, a;
        get(src, static_cast<unsigned short>(sx + i), sy, &r, &g, &b, &a);
        put(dst, static_cast<unsigned short>(dx + i), dy, r, g, b, a);
    }
}
