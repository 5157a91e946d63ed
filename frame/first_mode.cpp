// The first video mode.
#include "frame/first_mode.hpp"

#include "frame/frame_loop.hpp"

#include <SDL.h>

void apply_window_options(CommandLine const& cl, bool& fullscreen_setting)
{
    if (cl.window) fullscreen_setting = false;
    if (cl.fullscreen) fullscreen_setting = true;
}

Kt::VideoMode first_video_mode(CommandLine const& cl, bool& fullscreen_setting)
{
    bool window = cl.window;
    if (Kt::get_video()->is_widescreen()) {
        fullscreen_setting = false;
        window = true;
    }
    // The size rule sees the setting, not the final flag: with -w and -f together the window is
    // 1024 x 768 even on a small desktop.
    Kt::VideoMode req = window_fitting_mode(fullscreen_setting);
    if (cl.fullscreen) req.is_fullscreen = true;
    if (window) req.is_fullscreen = false;
    if (cl.hw_surface) req.flags |= SDL_HWSURFACE;
    if (cl.double_buf) req.flags |= SDL_DOUBLEBUF;
    return req;
}
