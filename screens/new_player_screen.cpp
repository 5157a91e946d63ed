// The new-player screen.
#include "screens/new_player_screen.hpp"

#include "engine/sdl_events.hpp"
#include "frame/glyph_set.hpp"
#include "frame/overlays.hpp"
#include "game/player.hpp"
#include "media/assets/loader.hpp"
#include "screens/main_menu_screen.hpp"

NewPlayerScreen newplayerscreen;

NewPlayerScreen::NewPlayerScreen() { name.set_editable(true); }

NewPlayerScreen::~NewPlayerScreen() = default;

void NewPlayerScreen::tick(unsigned now, unsigned dt)
{
    bg.tick(now, dt);
    bcontinue.tick(now, dt);
    name.tick(now, dt);
}

void NewPlayerScreen::display(SDL_Surface* screen) const
{
    bg.display(screen);
    name.display(screen);
    bcontinue.display(screen);
}

bool NewPlayerScreen::proc_event(SDL_Event* ev)
{
    if (Kt::is_quit_escape(ev)) return true;
    if (name.proc_event(ev)) {
        bool const typed = !name.text().empty();
        // Only a change: set_enabled puts an enabled button back to normal, which would drop the
        // glow of one under the pointer at every key.
        if (bcontinue.is_enabled() != typed) bcontinue.set_enabled(typed);
        return true;
    }
    // The field keeps Return while it is empty, so this comes with a name.
    if (Kt::is_key_down_event(ev) && Kt::_is_key_enter(ev->key.keysym.sym)) {
        finish();
        return true;
    }
    if (bcontinue.proc_event(ev)) return true;
    return bg.proc_event(ev);
}

void NewPlayerScreen::load(Loader* l)
{
    bg.image = l->get_surface_delayed(".i/menu/newplayer_bg.jpg");
    bg.set_pos(0, 0);
    bcontinue.schedule_images(l, ".i/menu/continue", true, ".i/menu/menu_glow.png");
    bcontinue.disable();
    bcontinue.set_pos(313, 660);
    bcontinue.register_listener(this);
    name.set_pos(512, 334);
    name.align = TextSprite::ALIGN_CENTER;
    name.gs = &menu_glyphs;
    name.cursor.image = l->schedule_surface(".i/menu/cursor.png");
    name.cursor.set_pos(509, 322);
    name.max_len = Player::max_name_length;
}

void NewPlayerScreen::on_enqueue() { bg.load(); }

void NewPlayerScreen::on_dequeue() { bg.unload(); }

bool NewPlayerScreen::on_click(ButtonSprite* b)
{
    if (b != &bcontinue) return false;
    finish();
    return true;
}

void NewPlayerScreen::finish()
{
    Player& p = Player::cur();
    p.name = name.text();
    // The current flag is left as it is: slot 0 is current by default, and it is saved as such later.
    p.empty = false;
    tev_transition_to(&mainmenu);
    mainmenu.resync();
}
