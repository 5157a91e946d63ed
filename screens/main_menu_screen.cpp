// The main menu.
#include "screens/main_menu_screen.hpp"

#include "engine/sdl_events.hpp"
#include "frame/glyph_set.hpp"
#include "frame/options_screen.hpp"
#include "frame/overlays.hpp"
#include "frame/screen_links.hpp"
#include "frame/tde_manager.hpp"
#include "game/player.hpp"
#include "media/assets/loader.hpp"
#include "screens/choose_game_screen.hpp"
#include "screens/choose_player_screen.hpp"
#include "screens/high_scores_screen.hpp"
#include "screens/how_to_play_screen.hpp"

// Leads from one menu to the program's other screens: the buttons report to on_click(), which
// prepares the target where needed and asks for the transition. Once the quit dialog is shown,
// proc_event() hands it the events, while the buttons and the greeting are ticked but not drawn.
// The greeting is stored text, so a change of player shows after a call of resync(). load() has to
// come before input, as it registers this screen as the buttons' listener.
MainMenuScreen mainmenu;

MainMenuScreen::~MainMenuScreen() = default;

std::array<ParticleButton*, 6> MainMenuScreen::buttons()
{
    return {&bplay, &boptions, &bhelp, &bhighscores, &bquit, &bchangeplayer};
}

// Serves display(), which is const; its list has to match the other overload's, or the buttons
// drawn would differ from those that are ticked and take clicks.
std::array<ParticleButton const*, 6> MainMenuScreen::buttons() const
{
    return {&bplay, &boptions, &bhelp, &bhighscores, &bquit, &bchangeplayer};
}

void MainMenuScreen::tick(unsigned now, unsigned dt)
{
    if (quitdlg.shown) quitdlg.tick(now, dt);
    bg.tick(now, dt);
    for (ParticleButton* b : buttons()) b->tick(now, dt);
    welcome.tick(now, dt);
}

void MainMenuScreen::display(SDL_Surface* screen) const
{
    bg.display(screen);
    if (!quitdlg.shown) {
        for (ParticleButton const* b : buttons()) b->display(screen);
        welcome.display(screen);
    }
    quitdlg.display(screen);
}

bool MainMenuScreen::proc_event(SDL_Event* ev)
{
    if (quitdlg.shown) {
        bool const taken = quitdlg.proc_event(ev);
        // The dialog was up before the event, so finding it closed here means that this event
        // answered it. A refusal leaves result false, and the menu simply shows its buttons again.
        if (!quitdlg.shown && quitdlg.result) {
            Player::save_all();
            // The stack is left empty, which ends the frame loop and the program.
            tde_stack.pop_front();
        }
        // Returned even when the dialog did not take the event, so that nothing gets through to
        // the hidden buttons.
        return taken;
    }
    if (Kt::is_quit_escape(ev)) return on_click(&bquit);
    for (ParticleButton* b : buttons())
        if (b->proc_event(ev)) return true;
    return bg.proc_event(ev);
}

void MainMenuScreen::load(Loader* l)
{
    bg.image = l->schedule_surface(".i/menu/mainmenu_bg.jpg");
    bg.set_pos(0, 0);

    // The button is held by reference, so the loop below sets up the members themselves although
    // it copies each Big.
    struct Big {
        ParticleButton& button;
        char const* stem;
        int y;
    };
    // 102 units apart.
    for (Big b : {Big{bplay, ".i/menu/play", 163}, Big{boptions, ".i/menu/options", 265},
                  Big{bhighscores, ".i/menu/highscores", 367}, Big{bhelp, ".i/menu/help", 469},
                  Big{bquit, ".i/menu/quit", 571}}) {
        b.button.schedule_images(l, b.stem, false, ".i/menu/menu_glow.png");
        b.button.set_pos(313, b.y);
    }
    // Invisible until the pointer is on it; its hit area is that of its lit picture.
    Surf* const strip = l->schedule_surface(".i/menu/changeplayer_over.png");
    bchangeplayer.state_images[ButtonSprite::over] = strip;
    bchangeplayer.state_images[ButtonSprite::down] = strip;
    bchangeplayer.set_pos(0, 688);
    for (ParticleButton* b : buttons()) {
        b->set_state(ButtonSprite::normal);
        b->register_listener(this);
    }

    welcome.gs = &menu_glyphs;
    welcome.align = TextSprite::ALIGN_CENTER;
    welcome.set_pos(512, 713);

    quitdlg.load(l);
}

bool MainMenuScreen::on_click(ButtonSprite* b)
{
    if (b == &bplay) {
        // A game in progress skips the choice of difficulty. If no game screen is linked, the
        // click still counts as taken but leads nowhere.
        if (!Player::cur().in_progress) {
            tev_transition_to(choosegamescreen());
        } else if (TDE* game = screen_links().game) {
            // The game screen resumes the game in progress.
            tev_transition_to(game);
        }
    } else if (b == &boptions) {
        tev_transition_to(&options);
    } else if (b == &bhighscores) {
        tev_transition_to(highscoresscreen());
    } else if (b == &bhelp) {
        HowToPlayBase* help = howtoplayscreen();
        // The page and the return screen are set before the switch, since the help screen's
        // on_enqueue() loads the page and picks the done button's pictures from them.
        help->set_pageno(0);
        help->set_return_to(this);
        tev_transition_to(help);
    } else if (b == &bchangeplayer) {
        chooseplayerscreen.start();
        tev_transition_to(&chooseplayerscreen);
    } else if (b == &bquit) {
        quitdlg.show();
    } else {
        return false;
    }
    return true;
}

void MainMenuScreen::resync()
{
    welcome.set_text("Welcome, " + Player::cur().name + "! If this is not you, click here.");
}
