// The program's entry on Linux: finds the data folder, then runs the game over its screens.
#include "engine/color.hpp"
#include "engine/rect.hpp"
#include "engine/sdl_events.hpp"
#include "frame/data_folder.hpp"
#include "frame/pointer.hpp"
#include "frame/tde.hpp"
#include "frame/tde_manager.hpp"
#include "frame/tev_main.hpp"
#include "media/assets/loader.hpp"
#include "media/compose/blit_job_manager.hpp"

namespace {

// The first screen: a plain backdrop that loads the scheduled images a few per frame, then shows
// the pointer, and ends the program on Escape.
class BackdropScreen : public TDE {
public:
    void tick(unsigned now, unsigned) override
    {
        // At least one image a frame, more while the frame is young, so the window stays responsive.
        do {
            loader.process_job();
        } while (loader.has_jobs() && SDL_GetTicks() - now < 32);
        if (!loader.has_jobs()) _pointer.show();
    }
    void display(SDL_Surface*) const override
    {
        bjmgr.insert(BlitJob(Kt::BLIT_RECT, Kt::BLEND_MATTE, nullptr, Kt::Rect<int>(0, 0, 1024, 768),
                             Kt::Color::midnightblue, 255));
    }
    bool proc_event(SDL_Event* ev) override
    {
        if (Kt::is_quit_escape(ev)) tde_stack.pop_front();
        return true;
    }
};

BackdropScreen backdrop;

}  // namespace

int SDL_main(int argc, char** argv);

int SDL_main(int argc, char** argv)
{
    ProgramParts parts;
    parts.first_screen = &backdrop;
    return tev_main(argc, argv, parts);
}

int main(int argc, char** argv)
{
    // Without a data folder the working directory stays; a missing asset is then reported by name.
    enter_data_folder();
    return SDL_main(argc, argv);
}
