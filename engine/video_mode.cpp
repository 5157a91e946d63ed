// Display modes: the desktop's size, completion of a requested mode, and the one place that sets it.
#include "engine/video_mode.hpp"

#include <SDL.h>

namespace Kt {

// Completes a requested mode, asks SDL for it and records what SDL really gave. A recommended
// request goes through recommended() into set_mode_exactly(), which alone calls SDL to set a mode
// and updates the current one. The desktop's size is static state filled by init(), which
// get_video() runs when it builds its single manager. This must happen before the first mode is
// set, because SDL afterwards reports that mode's size instead of the desktop's.
VideoMode Video::_desktop_mode{};
// Becomes true on the first init() even if SDL had no information to give; the desktop size then
// stays 0 x 0.
bool Video::desktop_recorded_ = false;

std::ostream& operator<<(std::ostream& out, VideoMode const& m)
{
    return out << "VideoMode {\n"
               << "\tw: " << m.w << "\n"
               << "\th: " << m.h << "\n"
               << "\tbpp: " << unsigned(m.bpp) << "\n"
               << "\tflags: " << m.flags << "\n"
               << "\tis_fullscreen: " << m.is_fullscreen << "\n"
               << "\tis_resizable: " << m.is_resizable << "\n"
               << "\tv_gamma_r: " << m.v_gamma_r << "\n"
               << "\tv_gamma_g: " << m.v_gamma_g << "\n"
               << "\tv_gamma_b: " << m.v_gamma_b << "\n"
               << "}\n";
}

bool Video::is_widescreen() const
{
    // An unrecorded size counts as not wide, and the division below never sees a zero height.
    if (_desktop_mode.w == 0 || _desktop_mode.h == 0) return false;
    return float(_desktop_mode.w) / float(_desktop_mode.h) >= 1.4f;
}

VideoMode Video::recommended(VideoMode const& m)
{
    VideoMode r = m;
    if (r.w == 0 && r.h == 0) {
        r.w = 1024;
        r.h = 768;
    } else if (r.h == 0) {
        // Only a width of 800 is paired with 600; any other width, 640 included, gets 768.
        r.h = r.w == 800 ? 600 : 768;
    } else if (r.w == 0) {
        r.w = r.h == 600 ? 800 : 1024;
    }
    // The caller's own flags are overwritten. If both booleans are set, full screen wins, though
    // r.is_resizable stays as asked.
    r.flags = r.is_fullscreen ? SDL_FULLSCREEN : r.is_resizable ? SDL_RESIZABLE : 0;
    // Zero gammas make set_mode_exactly() skip the gamma call.
    r.v_gamma_r = r.v_gamma_g = r.v_gamma_b = 0.0f;
    return r;
}

bool Video::set_recommended_mode(VideoMode const& m) { return set_mode_exactly(recommended(m)); }

bool Video::set_mode_exactly(VideoMode const& m)
{
    // A refusal returns before current_ is touched, so the previous record stays valid. A zero
    // depth lets SDL choose.
    if (!SDL_SetVideoMode(m.w, m.h, m.bpp, m.flags)) return false;
    // All three values must be nonzero: 1, 1, 0 counts as no gamma request.
    bool gamma_asked = m.v_gamma_r != 0.0f && m.v_gamma_g != 0.0f && m.v_gamma_b != 0.0f;
    bool gamma_set = gamma_asked && SDL_SetGamma(m.v_gamma_r, m.v_gamma_g, m.v_gamma_b) == 0;
    // The record is read from the surface and not from m, since SDL may grant a different depth or
    // other flags than those asked for.
    if (SDL_Surface const* s = SDL_GetVideoSurface()) {
        current_.w = static_cast<std::uint16_t>(s->w);
        current_.h = static_cast<std::uint16_t>(s->h);
        current_.bpp = s->format ? s->format->BitsPerPixel : 0;
        current_.flags = s->flags;
        current_.is_fullscreen = (s->flags & SDL_FULLSCREEN) != 0;
        current_.is_resizable = (s->flags & SDL_RESIZABLE) != 0;
    }
    // A gamma that was refused or not asked for is recorded as 0, which also clears an earlier
    // one; the mode itself still counts as set.
    current_.v_gamma_r = gamma_set ? m.v_gamma_r : 0.0f;
    current_.v_gamma_g = gamma_set ? m.v_gamma_g : 0.0f;
    current_.v_gamma_b = gamma_set ? m.v_gamma_b : 0.0f;
    return true;
}

Video::Window* Video::window()
{
    // The record is made on first use, with all members zero, and kept, so callers get the same
    // pointer each time.
    if (!window_) window_ = new Window();
    return window_;
}

void Video::init()
{
    if (desktop_recorded_) return;
    if (SDL_VideoInfo const* info = SDL_GetVideoInfo()) {
        _desktop_mode.w = static_cast<std::uint16_t>(info->current_w);
        _desktop_mode.h = static_cast<std::uint16_t>(info->current_h);
        _desktop_mode.is_fullscreen = false;
        _desktop_mode.is_resizable = false;
    }
    desktop_recorded_ = true;
}

Video* get_video()
{
    // The static is initialised once, on the first call, and the object is never deleted, so it
    // stays usable while other statics are destroyed at exit.
    static Video* const instance = [] {
        Video* v = new Video();
        v->init();
        return v;
    }();
    return instance;
}

}  // namespace Kt
