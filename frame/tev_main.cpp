// The program: start-up, the frame loop and shutdown.
#include "frame/tev_main.hpp"

#include "engine/messages.hpp"
#include "engine/os/hangup.hpp"
#include "engine/os/os.hpp"
#include "engine/perf_mon.hpp"
#include "engine/video_mode.hpp"
#include "frame/command_line.hpp"
#include "frame/ending.hpp"
#include "frame/first_mode.hpp"
#include "frame/frame_loop.hpp"
#include "frame/glyph_set.hpp"
#include "frame/options_screen.hpp"
#include "frame/overlays.hpp"
#include "frame/pointer.hpp"
#include "frame/settings_file.hpp"
#include "frame/sounds.hpp"
#include "frame/tde.hpp"
#include "frame/tde_manager.hpp"
#include "media/assets/loader.hpp"
#include "media/assets/screen_hacks.hpp"
#include "media/audio/sound.hpp"
#include "media/compose/blit_job_manager.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <strings.h>

namespace {

int refuse(std::string const& what)
{
    Kt::say(what);
    return 1;
}

// SDL 1.2 falls back on a text-mode driver (aalib, libcaca) when X cannot be opened, and draws the
// game as characters on stdout for ever. The game is an X11 program: it asks for x11 unless the
// user (or a test) has named a driver, and refuses to run on any other than the one asked for.
// Empty when video is up on that driver; otherwise why not, with SDL shut down again.
std::string start_video(bool no_parachute)
{
    char const* const asked = std::getenv("SDL_VIDEODRIVER");
    std::string const driver = asked && *asked ? asked : "x11";
    if (!asked || !*asked) Kt::os()->env_set("SDL_VIDEODRIVER", driver);
    if (SDL_Init(SDL_INIT_VIDEO | (no_parachute ? SDL_INIT_NOPARACHUTE : 0)) != 0) {
        std::string why = SDL_GetError();
        SDL_Quit();
        if (driver != "x11") return "cannot start SDL's video driver \"" + driver + "\": " + why;
        char const* const display = std::getenv("DISPLAY");
        if (!display || !*display) return "cannot open an X display: DISPLAY is not set";
        return "cannot open the X display \"" + std::string(display) + "\": " + why;
    }
    char name[32] = "";
    SDL_VideoDriverName(name, sizeof name);
    if (::strcasecmp(name, driver.c_str()) == 0) return "";
    SDL_Quit();
    return "SDL started the video driver \"" + std::string(name) + "\" instead of \"" + driver + "\"";
}

}  // namespace

int tev_main(int argc, char** argv, ProgramParts const& parts)
{
    if (!parts.first_screen) return refuse("no first screen to show");

    Kt::os()->env_set("SDL_VIDEO_CENTERED", "1");
    Kt::catch_hangup();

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
    remove_stale_settings_temporaries();

    // The command line overrides the stored setting; the change reaches "options.dat" only when
    // the options screen is next left.
    options.read();
    if (parts.read_players) parts.read_players();
    SavesAtEveryEnd saves(parts.save_players);
    apply_window_options(cl, options.fullscreen);

    if (cl.no_sound) Snd::set_enabled(false);
    std::string const no_video = start_video(cl.no_parachute);
    if (!no_video.empty()) return refuse(no_video);
    // Without a device the game goes on silent: loads then fail quietly.
    if (Snd::is_enabled() && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024);

    // The display-mode manager records the desktop's size on its first use, here.
    Kt::VideoMode const req = first_video_mode(cl, options.fullscreen);
    SDL_WM_SetCaption("Tandril Games - Velmora Sudoku!", nullptr);
    Kt::os()->set_title_icon("IDI_ICON1", 102);

    SDL_Surface* screen = nullptr;
    if (Kt::get_video()->set_recommended_mode(req)) screen = SDL_GetVideoSurface();
    if (!screen) {
        std::string const why = "cannot open a " + std::to_string(req.w) + "x" + std::to_string(req.h) +
                                (req.is_fullscreen ? " full screen: " : " window: ") + SDL_GetError();
        SDL_Quit();
        return refuse(why);
    }
    saves.media_started();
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
    delete_unfinished_transitions();
    saves.end_normally();
    // A display lost mid-run (a mode switch it refused) ends the game like a quit, but not as a success.
    if (loop.display_lost()) return refuse("the display is gone, so the game ends; the players are saved");
    return 0;
}
