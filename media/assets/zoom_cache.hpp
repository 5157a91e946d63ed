// A cache of zoomed copies of surfaces, one copy per source surface.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <map>
#include <memory>

// A zoomed copy of a surface, owned; its zoom in 1/1024 units (1024 = actual size).
struct ZoomedSurface {
    ZoomedSurface() = default;
    ZoomedSurface(SDL_Surface* copy, unsigned zoom) : surface(copy), zoom(zoom) {}
    ~ZoomedSurface();
    ZoomedSurface(ZoomedSurface const&) = delete;
    ZoomedSurface& operator=(ZoomedSurface const&) = delete;

    SDL_Surface* surface = nullptr;
    unsigned zoom = 1024;
};

class ZoomCache {
public:
    // s zoomed by zoom / 1024 on both axes with smoothing; the cache keeps the copy, which the caller
    // must not free. Null for a null s or a zoom of 0; s itself for 1024. A copy of another zoom made
    // from s is freed first.
    SDL_Surface* get(SDL_Surface const* s, unsigned zoom);
    // Frees and forgets the copy made from s, if any.
    void clear(SDL_Surface const* s);
    // Frees and forgets every copy.
    void clear();

    std::size_t size() const { return copies_.size(); }
    unsigned hits() const { return hits_; }
    unsigned misses() const { return misses_; }

private:
    std::map<SDL_Surface const*, std::unique_ptr<ZoomedSurface>> copies_;
    unsigned hits_ = 0;
    unsigned misses_ = 0;
};

// The global zoom cache; freeing an image removes its copy. Nothing in the game fills it.
extern ZoomCache _zcache;
