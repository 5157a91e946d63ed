// The choice of difficulty.
#include "screens/choose_game_screen.hpp"

#include "engine/sdl_events.hpp"
#include "engine/to_string.hpp"
#include "frame/overlays.hpp"
#include "frame/screen_links.hpp"
#include "game/player.hpp"
#include "media/assets/loader.hpp"
#include "media/assets/surf.hpp"
#include "screens/how_to_play_screen.hpp"

#include <cassert>
#include <string>

namespace {

// The pack holds the pictures of ranks 1 to 5, rank 0 has none; the player reader keeps stored
// ranks within 0 to 5.
Surf* star_picture(Loader* l, int rank, bool scheduled)
{
    assert(rank >= 0 && rank <= Player::max_rank);
    if (rank == 0) return nullptr;
    // File names count from 0 while ranks count from 1: rank 1 takes star_rank0.png and rank 5
    // takes star_rank4.png.
    std::string const name = ".i/game/star_rank" + Kt::util::to_string<int>(rank - 1) + ".png";
    return scheduled ? l->schedule_surface(name) : l->get_surface(name);
}

}  // namespace

ChooseGameScreen* choosegamescreen()
{
    // The object is made with new and is not deleted here, so pointers to it stay valid until the
    // process ends.
    static ChooseGameScreen* const screen = new ChooseGameScreen;
    return screen;
}

ChooseGameScreen::~ChooseGameScreen() = default;

Kt::Vec2<int> ChooseGameScreen::star_point(unsigned type)
{
    // These columns follow the buttons that load places at 185 + 165 * k: for k = 2 the button is
    // at x 515, its star at 540 and its marker at 576. Moving the buttons means changing both
    // tables too.
    static Kt::Vec2<int> const points[4] = {{211, 311}, {375, 311}, {540, 311}, {705, 311}};
    assert(type < 4);
    return points[type];
}

Kt::Vec2<int> ChooseGameScreen::marker_point(unsigned type)
{
    static Kt::Vec2<int> const points[4] = {{246, 334}, {411, 334}, {576, 334}, {741, 334}};
    assert(type < 4);
    return points[type];
}

void ChooseGameScreen::tick(unsigned now, unsigned dt)
{
    _now_ms = now;
    bg.tick(now, dt);
    bcontinue.tick(now, dt);
    for (unsigned k = 0; k < 4; ++k) {
        bdifficulty[k].tick(now, dt);
        stars[k].tick(now, dt);
    }
    marker.tick(now, dt);
}

void ChooseGameScreen::display(SDL_Surface* screen) const
{
    bg.display(screen);
    bcontinue.display(screen);
    for (unsigned k = 0; k < 4; ++k) {
        bdifficulty[k].display(screen);
        stars[k].display(screen);
    }
    // Drawn last, so the mark lies over the glow and the star of the chosen column.
    marker.display(screen);
}

bool ChooseGameScreen::proc_event(SDL_Event* ev)
{
    if (Kt::is_quit_escape(ev)) return on_click(&bcontinue);
    for (ButtonSprite& b : bdifficulty)
        if (b.proc_event(ev)) return true;
    // The result is dropped on purpose: a star must not consume an event that the continue button
    // or the background still has to see.
    for (Sprite& s : stars) s.proc_event(ev);
    if (bcontinue.proc_event(ev)) return true;
    return bg.proc_event(ev);
}

void ChooseGameScreen::load(Loader* l)
{
    bg.image = l->get_surface_delayed(".i/game/choosedifficulty_bg.jpg");
    bg.set_pos(0, 0);
    // Invisible until the pointer lights one up.
    Surf* const glow = l->get_surface_delayed(".i/game/choosegame_glow.png");
    for (unsigned k = 0; k < 4; ++k) {
        ButtonSprite& b = bdifficulty[k];
        b.state_images[ButtonSprite::over] = glow;
        b.state_images[ButtonSprite::down] = glow;
        b.set_pos(185 + 165 * int(k), 161);
        b.set_state(ButtonSprite::normal);
        b.register_listener(this);
    }
    Player const& p = Player::cur();
    for (unsigned k = 0; k < 4; ++k) {
        stars[k].image = star_picture(l, p.best_ranks[k], true);
        stars[k].set_pos(star_point(k));
    }
    bcontinue.set_up_as_foot_button(l, ".i/menu/continue", this);
    marker.image = l->get_surface_delayed(".i/menu/checkbox.png");
    // A provisional place; resync moves the mark to the player's own difficulty on start and on
    // entry.
    marker.set_pos(marker_point(0));
}

void ChooseGameScreen::start() { resync(); }

void ChooseGameScreen::on_enqueue()
{
    bg.load();
    // The glow is each difficulty button's only picture.
    for (ButtonSprite& b : bdifficulty) b.load();
    marker.load();
    // Another player may have become current since load, so the stars and the mark are taken
    // afresh on entry.
    resync();
}

void ChooseGameScreen::on_dequeue()
{
    bg.unload();
    for (ButtonSprite& b : bdifficulty) b.unload();
}

bool ChooseGameScreen::on_click(ButtonSprite* b)
{
    for (unsigned k = 0; k < 4; ++k) {
        if (b != &bdifficulty[k]) continue;
        std::uint32_t const now = _now_ms;
        // After a click on button 1 at 1000 ms, another at 1399 continues to the game, while one
        // at 1400 counts as a new first click. The starting index of -1 matches no button, so the
        // very first click can't pass as a second one.
        if (std::int32_t(k) == _last_click_index && now < _last_click_ms + double_click_ms) {
            // Forgetting the pair makes a third quick click a first click again, should the screen
            // still be up. The difficulty needs no storing here, because the first click of the
            // pair did it.
            _last_click_ms = 0;
            _last_click_index = -1;
            return on_click(&bcontinue);
        }
        _last_click_ms = now;
        _last_click_index = std::int32_t(k);
        marker.set_pos(marker_point(k));
        // The button index is the game type itself, so the order of bdifficulty must stay that of
        // Player::Game_Type.
        Player::cur().game_type = static_cast<Player::Game_Type>(k);
        return true;
    }
    if (b != &bcontinue) return false;
    TDE* const game = screen_links().game;
    // Without a game screen the click is consumed and nothing else happens.
    if (!game) return true;
    if (Player::cur().show_how_to_play) {
        HowToPlayBase* help = howtoplayscreen();
        // Set before the transition, since the done button of the help pages leads to this target.
        help->set_return_to(game);
        tev_transition_to(help);
    } else {
        // The game screen deals a new game of the chosen difficulty as it comes up.
        tev_transition_to(game);
    }
    return true;
}

void ChooseGameScreen::resync()
{
    Player const& p = Player::cur();
    marker.set_pos(marker_point(p.game_type));
    for (unsigned k = 0; k < 4; ++k) stars[k].image = star_picture(&loader, p.best_ranks[k], false);
}
