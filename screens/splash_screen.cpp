// The splash screen.
#include "screens/splash_screen.hpp"

#include "engine/color.hpp"
#include "engine/rect.hpp"
#include "frame/overlays.hpp"
#include "frame/sounds.hpp"
#include "frame/tde_manager.hpp"
#include "media/assets/loader.hpp"
#include "media/assets/surf.hpp"
#include "media/audio/music_ctl.hpp"
#include "media/compose/blit_job_manager.hpp"
#include "screens/title_screen.hpp"

namespace {

// Runs the splash on a clock made of added frame times: tick() advances it and calls finish() when
// the time is up, and display() takes the logo's alpha from the same clock. Leaving the screen
// frees the logo and starts the menu music.
constexpr unsigned fade_ms = 1000;

}  // namespace

SplashScreen splashscreen;

SplashScreen::~SplashScreen() = default;

void SplashScreen::tick(unsigned, unsigned dt)
{
    _elapsed += dt;
    if (_elapsed >= duration_ms) finish();
}

void SplashScreen::display(SDL_Surface*) const
{
    bjmgr.insert(BlitJob(Kt::BLIT_RECT, Kt::BLEND_ALPHA, nullptr, Kt::Rect<int>(0, 0, 1024, 768), Kt::Color::black,
                         255));
    int const ai = logo_alpha(_elapsed);
    if (ai >= 0 && Surf::ok(logo.image))
        Sprite::queue_image(logo.image, logo.pos(), Kt::Color(0x000000FFu), static_cast<unsigned char>(ai));
}

bool SplashScreen::proc_event(SDL_Event*) { return false; }

void SplashScreen::load(Loader* l)
{
    logo.image = l->get_surface(".i/menu/splashlogo.png");
    logo.set_pos(312, 184);
}

void SplashScreen::on_enqueue() {}

void SplashScreen::on_dequeue()
{
    logo.unload();
    MusicCtl::ctl()->play_loop(_mus_menu, 500);
}

void SplashScreen::finish()
{
    // On the then empty stack the title always comes in behind a fade from black.
    tde_stack.pop_front();
    tev_transition_to(&titlescreen);
}

int SplashScreen::logo_alpha(std::uint32_t t)
{
    // Multiplying before dividing keeps the fraction: at 500 ms, 500 * 255 / 1000 = 127, where 500
    // / 1000 alone would be 0. The fade-out mirrors it, with 127 again at 2500 ms.
    if (t < fade_ms) return int(t * 255 / fade_ms);
    if (t < 2 * fade_ms) return 255;
    if (t < duration_ms) return int((duration_ms - t) * 255 / fade_ms);
    // display() takes a negative value as no logo, so a frame drawn after the end is plain black.
    return -1;
}
