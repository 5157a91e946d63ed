// The how-to-play pages.
#include "screens/how_to_play_screen.hpp"

#include "engine/sdl_events.hpp"
#include "frame/overlays.hpp"
#include "frame/screen_links.hpp"
#include "game/player.hpp"
#include "media/assets/loader.hpp"
#include "media/assets/surf.hpp"

#include <cstddef>
#include <string>
#include <utility>

// Runs a set of page sprites with previous, next and done buttons and a checkbox, and supplies the
// one screen built on it. on_enqueue() loads the current page and the buttons and copies the
// player's wish into the box; on_dequeue() stores it back and unloads the page. Page changes go
// through set_pageno(), which swaps the loaded images. The derived load() fills the page list that
// the base deletes, and the return screen has to be set before entry, because the done button's
// pictures depend on it.
HowToPlayBase::~HowToPlayBase()
{
    for (Sprite* p : pages) delete p;
}

Sprite* HowToPlayBase::current_page() const { return _pageno < pages.size() ? pages[_pageno] : nullptr; }

void HowToPlayBase::tick(unsigned now, unsigned dt)
{
    if (Sprite* page = current_page()) page->tick(now, dt);
    if (paged()) {
        bprev.tick(now, dt);
        bnext.tick(now, dt);
    }
    bdone.tick(now, dt);
    cbshow.tick(now, dt);
}

void HowToPlayBase::display(SDL_Surface* screen) const
{
    if (Sprite const* page = current_page()) page->display(screen);
    if (paged()) {
        bprev.display(screen);
        bnext.display(screen);
    }
    bdone.display(screen);
    cbshow.display(screen);
}

bool HowToPlayBase::proc_event(SDL_Event* ev)
{
    if (Kt::is_quit_escape(ev)) return on_click(&bdone);
    if (paged() && (bprev.proc_event(ev) || bnext.proc_event(ev))) return true;
    if (bdone.proc_event(ev) || cbshow.proc_event(ev)) return true;
    if (Sprite* page = current_page()) page->proc_event(ev);
    return false;
}

void HowToPlayBase::load(Loader*) {}

void HowToPlayBase::on_enqueue()
{
    if (Sprite* page = current_page()) page->load();
    bnext.load();
    bprev.load();
    bdone.load();
    cbshow.load();
    sync_ui();
}

void HowToPlayBase::on_dequeue()
{
    // The box has to reach the player before save_all(), or the files would keep the old choice.
    Player::cur().show_how_to_play = cbshow.checked();
    Player::save_all();
    if (Sprite* page = current_page()) page->unload();
}

bool HowToPlayBase::on_click(ButtonSprite* b)
{
    if (b == &bprev)
        prev_page();
    else if (b == &bnext)
        next_page();
    else if (b == &bdone)
        finish();
    else
        return false;
    return true;
}

void HowToPlayBase::set_pageno(unsigned k)
{
    // Asking for the page already set does nothing, so the main menu can call set_pageno(0) before
    // the screen is up without loading page 0 early.
    if (k == _pageno || k >= pages.size()) return;
    // The old page is unloaded before _pageno changes, since current_page() goes by that index.
    if (Sprite* page = current_page()) page->unload();
    _pageno = k;
    if (Sprite* page = current_page()) page->load();
}

void HowToPlayBase::next_page()
{
    std::size_t const n = pages.size();
    // The test for no pages also keeps the modulo below from dividing by zero.
    if (n == 0 || (_pageno + 1 >= n && !_should_wrap)) return;
    // On the last of three pages this gives (2 + 1) % 3 = 0, the first page.
    set_pageno(unsigned((_pageno + 1) % n));
}

void HowToPlayBase::prev_page()
{
    std::size_t const n = pages.size();
    if (n == 0 || (_pageno == 0 && !_should_wrap)) return;
    // Adding n first keeps the unsigned index from going below zero: from page 0 of three, (0 + 3
    // - 1) % 3 = 2.
    set_pageno(unsigned((_pageno + n - 1) % n));
}

void HowToPlayBase::finish()
{
    if (_return_to) tev_transition_to(_return_to);
}

void HowToPlayBase::sync_ui()
{
    bprev.set_enabled(_pageno > 0 || _should_wrap);
    bnext.set_enabled(_should_wrap || _pageno + 1 < pages.size());
    cbshow.set_checked(Player::cur().show_how_to_play);
}

HowToPlayScreen::~HowToPlayScreen() = default;

void HowToPlayScreen::load(Loader* l)
{
    // Each call appends a page, so load() is to run once; a second page would bring out the
    // previous and next buttons.
    pages.push_back(new Sprite(l->get_surface_delayed(".i/menu/howtoplay_bg.jpg"), Kt::Vec2<int>(0, 0)));
    bdone.set_up_as_foot_button(l, ".i/menu/mainmenu", this);
    // No unchecked picture: an unchecked box shows nothing. The label beside it takes presses too.
    cbshow.checked_image = l->schedule_surface(".i/menu/checkbox.png");
    cbshow.set_pos(13, 692);
    cbshow.set_checked(true);
    cbshow.hit_rect = Kt::Rect<int>(0, 0, 271, 54);
}

void HowToPlayScreen::on_enqueue()
{
    // The null test comes first because the linked game may be null too, and two nulls would
    // compare equal and pick "continue".
    std::string const stem = _return_to && _return_to == screen_links().game ? ".i/menu/continue" : ".i/menu/mainmenu";
    for (auto [state, suffix] : {std::pair{ButtonSprite::normal, "_up.png"}, std::pair{ButtonSprite::over, "_over.png"},
                                 std::pair{ButtonSprite::down, "_down.png"}}) {
        Surf* const s = loader.get_surface(stem + suffix);
        s->load();
        bdone.state_images[state] = s;
    }
    bdone.set_state(ButtonSprite::normal);
    HowToPlayBase::on_enqueue();
}

HowToPlayScreen* howtoplayscreen()
{
    static HowToPlayScreen screen;
    return &screen;
}
