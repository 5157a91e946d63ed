// A cache of zoomed copies of surfaces, one copy per source surface.
#include "media/assets/zoom_cache.hpp"

#include <SDL_rotozoom.h>

ZoomedSurface::~ZoomedSurface()
{
    if (surface) SDL_FreeSurface(surface);
}

SDL_Surface* ZoomCache::get(SDL_Surface const* s, unsigned zoom)
{
    if (!s || zoom == 0) return nullptr;
    if (zoom == 1024) return const_cast<SDL_Surface*>(s);
    auto found = copies_.find(s);
    if (found != copies_.end()) {
        if (found->second->zoom == zoom) {
            ++hits_;
            return found->second->surface;
        }
        copies_.erase(found);
    }
    ++misses_;
    double const f = double(zoom) / 1024.0;
    // zoomSurface only reads its source, though SDL_gfx declares it writable.
    SDL_Surface* copy = zoomSurface(const_cast<SDL_Surface*>(s), f, f, SMOOTHING_ON);
    if (!copy || copy == s) return copy;
    copies_[s] = std::make_unique<ZoomedSurface>(copy, zoom);
    return copy;
}

void ZoomCache::clear(SDL_Surface const* s) { copies_.erase(s); }

void ZoomCache::clear() { copies_.clear(); }
