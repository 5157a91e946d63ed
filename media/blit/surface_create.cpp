// Blank surfaces and copies of surfaces, for the raster library and the resamplers.
#include "media/blit/surface_create.hpp"

#include "media/blit/pixel_access.hpp"
#include "media/blit/pixel_coord.hpp"
#include "media/blit/surface_lock.hpp"

#include <algorithm>
#include <cstring>

using blit_detail::kept_if;
using blit_detail::u16;
using blit_detail::with_locked;

// The alpha flag together with a per-surface alpha of 0 leaves SDL blending by each pixel's own
// alpha, since the surface has an alpha mask.
SDL_Surface* _xSDL_create_rgba(int w, int h)
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SRCALPHA, w, h, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
    if (s) SDL_SetAlpha(s, SDL_SRCALPHA, 0);
    return s;
}

SDL_Surface* _xSDL_copy_blank(SDL_Surface const* model, int w, int h)
{
    // An 8-bit model has a palette and no colour masks to take over, so copies of such surfaces
    // come out as 32-bit ones.
    if (!model || model->format->BitsPerPixel == 8) return _xSDL_create_rgba(w, h);
    SDL_PixelFormat const& f = *model->format;
    return SDL_CreateRGBSurface(SDL_SRCALPHA, w, h, f.BitsPerPixel, f.Rmask, f.Gmask, f.Bmask, f.Amask);
}

SDL_Surface* _xSDL_copy(SDL_Surface const* src, int w, int h, unsigned int fill)
{
    // The size never falls below the source's, so a smaller or negative w or h simply keeps it and
    // the centring offsets stay at 0 or above.
    int const W = std::max(src->w, w);
    int const H = std::max(src->h, h);
    SDL_Surface* out = _xSDL_copy_blank(src, W, H);
    if (!out) return nullptr;
    auto const copy = [&] {
        SDL_PixelFormat const& sf = *src->format;
        SDL_PixelFormat const& of = *out->format;
        bool const same_format = sf.BytesPerPixel == of.BytesPerPixel && sf.Rmask == of.Rmask &&
                                 sf.Gmask == of.Gmask && sf.Bmask == of.Bmask && sf.Amask == of.Amask;
        // The block copy takes whole rows with their padding, so it needs equal pitch as well as
        // equal size and masks. An 8-bit source fails the test because its copy is 32-bit.
        if (W == src->w && H == src->h && out->pitch == src->pitch && same_format) {
            std::memcpy(out->pixels, src->pixels, std::size_t(src->pitch) * H);
            return;
        }
        // Halves round down, so an odd surplus goes right and below: a 5 wide source in a width of
        // 8 gets 1 column on the left and 2 on the right.
        int const ox = (W - src->w) / 2;
        int const oy = (H - src->h) / 2;
        for (int r = 0; r < src->h; ++r) _xSDL_copy_pixel_scan(src, 0, u16(r), u16(src->w), out, u16(ox), u16(oy + r));
        // The new pixels start uninitialised, so these four loops must cover the whole border; the
        // corners are written twice with the same colour.
        for (int r = 0; r < oy; ++r) _xSDL_fill_pixel_scan(out, 0, u16(r), u16(W), fill);
        for (int r = oy + src->h; r < H; ++r) _xSDL_fill_pixel_scan(out, 0, u16(r), u16(W), fill);
        for (int c = 0; c < ox; ++c) _xSDL_fill_pixel_vscan(out, u16(c), 0, u16(H), fill);
        for (int c = ox + src->w; c < W; ++c) _xSDL_fill_pixel_vscan(out, u16(c), 0, u16(H), fill);
    };
    // The locks are released when with_locked returns, before kept_if may free the new surface.
    return kept_if(with_locked(src, out, copy), out);
}

SDL_Surface* _xSDL_copy(SDL_Surface const* src, int w, int h)
{
    return _xSDL_copy(src, w, h, 0);
}

SDL_Surface* _xSDL_copy(SDL_Surface const* src)
{
    return _xSDL_copy(src, src->w, src->h, 0);
}
