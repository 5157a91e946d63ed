// The first video mode and the size rule it shares with the full-screen switch.
#include "frame/first_mode.hpp"

#include <SDL.h>

Kt::VideoMode window_fitting_mode(bool fullscreen)
{
    Kt::VideoMode m;
    m.w = 1024;
    m.h = 768;
    m.is_fullscreen = fullscreen;
    Kt::VideoMode const& desk = Kt::get_video()->desktop_mode();
    if (!fullscreen && desk.w != 0 && desk.h != 0 && desk.w <= 1024 && desk.h <= 768) {
        m.w = 800;
        m.h = 600;
    }
    return m;
}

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
