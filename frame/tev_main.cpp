// The program: start-up, the frame loop and shutdown.
#include "frame/tev_main.hpp"

#include "engine/os/os.hpp"
#include "engine/perf_mon.hpp"
#include "engine/video_mode.hpp"
#include "frame/command_line.hpp"
#include "frame/first_mode.hpp"
#include "frame/frame_loop.hpp"
#include "frame/glyph_set.hpp"
#include "frame/options_screen.hpp"
#include "frame/pointer.hpp"
#include "frame/program_messages.hpp"
#include "frame/sounds.hpp"
#include "frame/tde.hpp"
#include "frame/tde_manager.hpp"
#include "media/assets/loader.hpp"
#include "media/assets/screen_hacks.hpp"
#include "media/audio/sound.hpp"
#include "media/compose/blit_job_manager.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

int refuse(std::string const& what)
{
    tell(what);
    return 1;
}

}  // namespace

int tev_main(int argc, char** argv, ProgramParts const& parts)
{
    if (!parts.first_screen) return refuse("no first screen to show");

    Kt::os()->env_set("SDL_VIDEO_CENTERED", "1");

    CommandLine cl;
    std::string error;
    if (!parse_command_line(argc, argv, cl, error)) return refuse(error);
    if (parts.check_data) {
        std::string const problems = parts.check_data();
        if (!problems.empty()) return refuse(problems);
    }

    Kt::PerfMon::push_enabled(cl.measure);
    FrameLoop loop(cl.grid_count, cl.debug_rects);

    std::srand(unsigned(std::time(nullptr)));

    // The command line overrides the stored setting; the change reaches "options.dat" only when
    // the options screen is next left.
    options.read();
    if (parts.read_players) parts.read_players();
    apply_window_options(cl, options.fullscreen);

    if (cl.no_sound) Snd::set_enabled(false);
    Uint32 init_flags = SDL_INIT_VIDEO;
    if (Snd::is_enabled()) init_flags |= SDL_INIT_AUDIO;
    if (cl.no_parachute) init_flags |= SDL_INIT_NOPARACHUTE;
    SDL_Init(init_flags);
    // Without a device the game goes on silent: loads then fail quietly.
    if (Snd::is_enabled()) Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024);

    // The display-mode manager records the desktop's size on its first use, here.
    Kt::VideoMode const req = first_video_mode(cl, options.fullscreen);
    SDL_WM_SetCaption("Tandril Games - Velmora Sudoku!", nullptr);
    Kt::os()->set_title_icon("IDI_ICON1", 102);

    SDL_Surface* screen = nullptr;
    if (Kt::get_video()->set_recommended_mode(req)) screen = SDL_GetVideoSurface();
    if (!screen) {
        std::fprintf(stderr, "%s: cannot open a %ux%u %s: %s\n", program_name, unsigned(req.w), unsigned(req.h),
                     req.is_fullscreen ? "full screen" : "window", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    ScreenHacks::set_screen_view(Kt::Vec2<int>(screen->w, screen->h));
    // The program draws its own pointer.
    SDL_ShowCursor(SDL_DISABLE);

    parts.first_screen->load(&loader);
    load_particles();
    options.load(&loader);
    for (TDE* s : parts.screens) s->load(&loader);
    schedule_menu_glyphs(&loader);
    _pointer.load();
    _pointer_butterfly()->load();
    register_sounds();
    bjmgr.reset(Kt::Vec2<int>(screen->w, screen->h), cl.grid_count);
    tde_stack.push_front(parts.first_screen);

    loop.run();

    tde_stack.clear();
    if (parts.save_players) parts.save_players();
    loader.unload();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_Quit();
    // A display lost mid-run (a mode switch it refused) ends the game like a quit, but not as a success.
    if (loop.display_lost()) return refuse("the display is gone, so the game ends; the players are saved");
    return 0;
}
