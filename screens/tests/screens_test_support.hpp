// Test support for the menu screens: their pictures as small files, a stand-in for the game screen,
// fresh players in a settings folder of the test's own, and the clicks and keys of a player.
#pragma once

#include "engine/color.hpp"
#include "engine/testing/scoped_config_dir.hpp"
#include "frame/dialogs.hpp"
#include "frame/overlays.hpp"
#include "frame/screen_links.hpp"
#include "frame/tde_manager.hpp"
#include "frame/tests/recorder.hpp"
#include "frame/tests/test_events.hpp"
#include "game/player.hpp"
#include "media/assets/loader.hpp"
#include "media/compose/blit_job_manager.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace screens_test {

// Every picture has this size in the tests: large enough to aim at, small enough that no two
// widgets of a screen overlap.
constexpr int image_w = 100;
constexpr int image_h = 60;

// A picture file of that name under the working folder, written once and not registered anywhere.
inline void write_image_file(std::string const& name)
{
    if (std::filesystem::exists(name)) return;
    std::filesystem::create_directories(std::filesystem::path(name).parent_path());
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, image_w, image_h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 90, 120, 200));
    SDL_SaveBMP(s, name.c_str());
    SDL_FreeSurface(s);
}

// Every picture that the menus, their dialogs and the options screen show.
inline void write_menu_images()
{
    std::vector<std::string> names{"splashlogo.png", "title_bg.jpg", "clicktobegin.png", "loading.png",
                                   "mainmenu_bg.jpg", "menu_glow.png", "changeplayer_over.png", "checkbox.png",
                                   "howtoplay_bg.jpg", "chooseplayer_bg.jpg", "player_up.png", "player_over.png",
                                   "createdelete_glow.png", "delete_off.png", "continue_off.png", "newplayer_bg.jpg",
                                   "cursor.png", "highscores_bg.jpg", "options_bg.jpg", "slider.png",
                                   "popup_glow.png", "popup_quit_bg.png", "popup_deleteplayer_bg.png"};
    for (char const* stem : {"play", "options", "highscores", "help", "quit", "mainmenu", "continue", "create",
                             "delete", "popup_quit", "popup_delete", "popup_cancel"})
        for (char const* state : {"_up.png", "_over.png", "_down.png"}) names.push_back(std::string(stem) + state);
    for (std::string const& n : names) write_image_file(".i/menu/" + n);
    for (char const* n : {"choosedifficulty_bg.jpg", "choosegame_glow.png", "star_rank0.png", "star_rank1.png",
                          "star_rank2.png", "star_rank3.png", "star_rank4.png"})
        write_image_file(std::string(".i/game/") + n);
}

// Whatever the tests before left, the title screen would have loaded it.
inline void load_scheduled()
{
    while (loader.has_jobs()) loader.process_job();
}

// Runs the fades of a screen switch to their end; the front of the stack afterwards.
inline TDE* settle()
{
    while (dynamic_cast<FadeOverlay*>(tde_stack.front())) tde_stack.front()->tick(0, 1000);
    return tde_stack.front();
}

// A press and a release of the left button at the world point.
inline void click(TDE& screen, int x, int y)
{
    SDL_Event press = frame_test::button(SDL_MOUSEBUTTONDOWN, x, y);
    SDL_Event release = frame_test::button(SDL_MOUSEBUTTONUP, x, y);
    screen.proc_event(&press);
    screen.proc_event(&release);
}

inline bool key(TDE& screen, SDLKey k)
{
    SDL_Event e = frame_test::key_down(k);
    return screen.proc_event(&e);
}

inline void type(TDE& screen, std::string const& text)
{
    for (char c : text) key(screen, SDLKey(c));
}

// The player in slot i takes the name and is in use.
inline Player& name_player(unsigned i, std::string const& name)
{
    Player& p = Player::get(i);
    p.name = name;
    p.empty = false;
    return p;
}

// Five empty slots with slot 0 current, a settings folder of the test's own, and a game screen that
// only records what it is told.
class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        write_menu_images();
        Player::set_cur(0);
        for (Player& p : Player::plist()) p = Player();
        screen_links().game = &game;
    }
    void TearDown() override
    {
        settle();
        tde_stack.clear();
        screen_links().game = nullptr;
        entername.shown = false;
        TDE::motion_affected = false;
        bjmgr.flip();
    }

    Kt::testing::ScopedConfigDir config;
    std::vector<std::string> log;
    frame_test::Recorder game{"game", log, Kt::Color::green};
};

}  // namespace screens_test
