// The ways the game ends once the players are read: each saves them first, and only once.
#include "frame/ending.hpp"

#include "engine/messages.hpp"
#include "engine/os/lost_display.hpp"
#include "frame/options_screen.hpp"
#include "media/assets/loader.hpp"

#include <SDL.h>

namespace {

void (*players_saver)() = nullptr;
bool saved = false;
bool media_up = false;

// A failure or a lost display during the normal end's own shutdown must not save again.
void save_once(bool with_options)
{
    if (saved) return;
    saved = true;
    if (players_saver) players_saver();
    if (with_options && options.is_open()) options.save();
}

void shut_media_down()
{
    media_up = false;
    loader.unload();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_Quit();
}

void end_after_failure()
{
    save_once(false);
    // A full-screen mode gives the desktop back its own.
    if (media_up) shut_media_down();
}

// File work and a message only: every X call would find the connection broken again.
void end_at_lost_display()
{
    save_once(true);
    Kt::say("the connection to the X display is lost, so the game ends; the players are saved");
}

}  // namespace

SavesAtEveryEnd::SavesAtEveryEnd(void (*save_players)())
{
    players_saver = save_players;
    saved = false;
    media_up = false;
    Kt::set_failure_shutdown(end_after_failure);
}

SavesAtEveryEnd::~SavesAtEveryEnd()
{
    Kt::set_failure_shutdown(nullptr);
    // Only a test's own X connection can be lost after this, with nothing of the game's to save.
    saved = true;
    players_saver = nullptr;
}

void SavesAtEveryEnd::media_started()
{
    media_up = true;
    Kt::catch_lost_display(end_at_lost_display);
}

void SavesAtEveryEnd::end_normally()
{
    save_once(false);
    shut_media_down();
}
