// Locks a surface for the length of a scope, only where SDL_MUSTLOCK holds.
#pragma once

#include <SDL.h>

namespace blit_detail {

// A null surface counts as a failed lock. Guards of the source and then the destination, declared in
// that order, unlock the destination first.
class SurfaceLock {
public:
    explicit SurfaceLock(SDL_Surface const* s) : s_(const_cast<SDL_Surface*>(s))
    {
        // Locking only bumps SDL's lock count and maps the pixels; the pixels stay untouched.
        if (!s_)
            ok_ = false;
        else if (SDL_MUSTLOCK(s_))
            locked_ = ok_ = SDL_LockSurface(s_) == 0;
    }
    ~SurfaceLock()
    {
        if (locked_) SDL_UnlockSurface(s_);
    }
    SurfaceLock(SurfaceLock const&) = delete;
    SurfaceLock& operator=(SurfaceLock const&) = delete;

    bool ok() const { return ok_; }

private:
    SDL_Surface* s_;
    bool ok_ = true;
    bool locked_ = false;
};

// Runs fn with a source and then a second surface locked; false, without running it, when a lock fails.
template <class Fn>
bool with_locked(SDL_Surface const* src, SDL_Surface const* out, Fn fn)
{
    SurfaceLock const lock_src(src);
    if (!lock_src.ok()) return false;
    SurfaceLock const lock_out(out);
    if (!lock_out.ok()) return false;
    fn();
    return true;
}

// Runs body with a source and then a destination locked and returns its result; -1 for a null
// surface or a failed lock.
template <class Body>
int locked_call(SDL_Surface const* src, SDL_Surface const* dst, Body body)
{
    int result = -1;
    with_locked(src, dst, [&] { result = body(); });
    return result;
}

// A surface made by a resampler or a copy: kept when it was filled, freed (null) when it could not be.
inline SDL_Surface* kept_if(bool filled, SDL_Surface* out)
{
    if (filled) return out;
    SDL_FreeSurface(out);
    return nullptr;
}

}  // namespace blit_detail
