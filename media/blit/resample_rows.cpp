// Pieces the resamplers share: their output surface, their size, and their ring of source rows.
#include "media/blit/resample_rows.hpp"

#include "media/blit/pixel_access.hpp"

#include <cmath>

namespace blit_detail {

// Gives the resamplers an output surface, a checked size and cached source rows; start must come
// before row, and row y stays in slot y % slots_ until another row needs that slot.
SDL_Surface* resampler_surface(SDL_Surface const* src, int w, int h)
{
    SDL_PixelFormat const& f = *src->format;
    if (f.BitsPerPixel == 8)
        return SDL_CreateRGBSurface(0, w, h, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
    return SDL_CreateRGBSurface(0, w, h, f.BitsPerPixel, f.Rmask, f.Gmask, f.Bmask, f.Amask);
}

bool size_from(double v, int& size)
{
    // Tested before the cast, which is undefined for values beyond int.
    if (!std::isfinite(v) || v < 0 || v > 1 << 24) return false;
    size = int(v);
    return true;
}

void RowRing::start(SDL_Surface const* src)
{
    src_ = src;
    stride_ = src->w * 4ul;
    if (data_.size() < stride_ * slots_) data_.resize(stride_ * slots_);
    // -1 matches no source row, so rows left from an earlier surface are read afresh.
    held_.assign(slots_, -1);
}

unsigned char const* RowRing::row(int y)
{
    unsigned const slot = unsigned(y) % slots_;
    unsigned char* r = data_.data() + slot * stride_;
    if (held_[slot] != y) {
        _xSDL_get_pixel_scan(src_, 0, static_cast<unsigned short>(y), static_cast<unsigned short>(src_->w), r);
        held_[slot] = y;
    }
    return r;
}

}  // namespace blit_detail
