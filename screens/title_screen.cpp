// The title screen.
#include "screens/title_screen.hpp"

#include "engine/sdl_events.hpp"
#include "frame/overlays.hpp"
#include "frame/pointer.hpp"
#include "frame/tde_manager.hpp"
#include "game/player.hpp"
#include "media/assets/loader.hpp"
#include "media/assets/screen_hacks.hpp"
#include "media/assets/surf.hpp"
#include "media/audio/sound.hpp"
#include "screens/main_menu_screen.hpp"
#include "screens/new_player_screen.hpp"

#include <cmath>

namespace {

bool loading_left() { return loader.has_jobs() || Snd::has_jobs(); }

// One job at least, however long it takes, and more while the frame is young.
template <class HasJobs, class ProcessJob>
void work_off(unsigned now, HasJobs has_jobs, ProcessJob process_job)
{
    do {
        process_job();
    } while (has_jobs() && SDL_GetTicks() - now < TitleScreen::load_budget_ms);
}

void show_pointer()
{
    if (_pointer.is_shown()) return;
    Kt::Vec2<int> const centre = ScreenHacks::world_to_screen_pos(Kt::Vec2<int>(512, 384));
    SDL_WarpMouse(Uint16(centre.x), Uint16(centre.y));
    _pointer.show();
}

}  // namespace

TitleScreen titlescreen;

TitleScreen::~TitleScreen() = default;

void TitleScreen::tick(unsigned now, unsigned dt)
{
    if (loader.has_jobs()) {
        work_off(now, [] { return loader.has_jobs(); }, [] { loader.process_job(); });
    } else if (Snd::has_jobs()) {
        work_off(now, Snd::has_jobs, Snd::process_job);
    } else {
        show_pointer();
        _pulse_ms += dt;
    }
}

void TitleScreen::display(SDL_Surface* screen) const
{
    bg.display(screen);
    if (loading_left()) {
        loading.display(screen);
        return;
    }
    // Drawn by hand, so the picture has no glow.
    if (Surf::ok(bbegin.image)) Sprite::queue_image(bbegin.image, bbegin.pos(), Kt::Color(0u), pulse_alpha(_pulse_ms));
}

bool TitleScreen::proc_event(SDL_Event* ev)
{
    bool const images_left = loader.has_jobs();
    if (!images_left) bbegin.proc_event(ev);
    bg.proc_event(ev);
    if (!images_left && (Kt::is_mouse_button_up_event(ev) || Kt::is_key_up_event(ev))) on_click(&bbegin);
    return true;
}

void TitleScreen::load(Loader* l)
{
    bg.image = l->get_surface(".i/menu/title_bg.jpg");
    bg.set_pos(0, 0);
    Surf* const begin = l->schedule_surface(".i/menu/clicktobegin.png");
    for (ButtonSprite::State s : {ButtonSprite::normal, ButtonSprite::over, ButtonSprite::down})
        bbegin.state_images[s] = begin;
    bbegin.set_pos(313, 651);
    bbegin.set_state(ButtonSprite::normal);
    bbegin.register_listener(this);
    loading.image = l->get_surface(".i/menu/loading.png");
    loading.set_pos(313, 651);
}

void TitleScreen::on_dequeue()
{
    bg.unload();
    bbegin.unload();
    // Nothing else works the sound queue, and a sound that is not loaded never plays.
    while (Snd::has_jobs()) Snd::process_job();
    show_pointer();
}

bool TitleScreen::on_click(ButtonSprite* b)
{
    // A release on the button reaches here twice, as its click and as a release anywhere; only the
    // first one switches.
    if (loader.has_jobs() || b != &bbegin || tde_stack.front() != this) return false;
    finish();
    return true;
}

void TitleScreen::finish()
{
    if (Player::cur().empty) {
        tev_transition_to(&newplayerscreen);
        return;
    }
    mainmenu.resync();
    tev_transition_to(&mainmenu);
}

unsigned char TitleScreen::pulse_alpha(std::uint32_t pulse_ms)
{
    float const pi = 3.14159265358979f;
    float const a = 2.0f * pi * float(pulse_ms % pulse_period_ms) / float(pulse_period_ms) - pi / 2.0f;
    return static_cast<unsigned char>(64 + int(191.0f * (std::sin(a) + 1.0f) / 2.0f));
}
