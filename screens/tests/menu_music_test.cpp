// The menu music: the splash starts the menu track as it leaves, and every menu screen fades the
// music out when the window loses the input focus and starts the menu track over when it is back.
#include "frame/options_screen.hpp"
#include "frame/sounds.hpp"
#include "game/tests/screen_test_support.hpp"
#include "media/audio/music_ctl.hpp"
#include "screens/choose_game_screen.hpp"
#include "screens/choose_player_screen.hpp"
#include "screens/high_scores_screen.hpp"
#include "screens/how_to_play_screen.hpp"
#include "screens/main_menu_screen.hpp"
#include "screens/new_player_screen.hpp"
#include "screens/splash_screen.hpp"
#include "screens/tests/screens_test_support.hpp"
#include "screens/title_screen.hpp"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using screen_test::endless_ms;
using screen_test::queue_runs;

class MenuMusic : public screens_test::ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        screen_test::open_music();
        register_sounds();
        MusicCtl::ctl()->clear();
        Mix_HaltMusic();
    }
};

TEST_F(MenuMusic, TheSplashStartsTheMenuTrackAsItLeaves)
{
    SplashScreen s;
    s.load(&loader);
    tde_stack.push_front(&s);
    s.tick(0, 2999);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_TRUE(queue_runs({}));
    s.tick(0, 1);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN);
    EXPECT_TRUE(queue_runs({endless_ms})) << "the menu track, endless";
}

TEST_F(MenuMusic, EveryMenuScreenFadesOutOnLosingTheFocusAndStartsTheMenuTrackOnRegainingIt)
{
    std::vector<std::pair<char const*, TDE*>> const screens = {
        {"splash", &splashscreen},          {"title", &titlescreen},
        {"main menu", &mainmenu},           {"options", &options},
        {"high scores", highscoresscreen()}, {"how to play", howtoplayscreen()},
        {"choose player", &chooseplayerscreen}, {"new player", &newplayerscreen},
        {"choose game", choosegamescreen()},
    };
    MusicCtl* const ctl = MusicCtl::ctl();
    auto game_tracks = [ctl] {
        for (Mus* m : _game_mus) ctl->play(m, 1, MusicCtl::default_ms, 0);
    };
    for (auto const& [name, screen] : screens) {
        SCOPED_TRACE(name);
        game_tracks();
        screen->on_app_input_focus_lost(AppState());
        EXPECT_TRUE(queue_runs({200})) << "what played, faded out and nothing after";
        // The fade must come before the track: a fade-out drops whatever is queued.
        game_tracks();
        screen->on_app_input_focus_gained(AppState());
        EXPECT_TRUE(queue_runs({200, endless_ms})) << "a fade-out, then the menu track";
    }
}

}  // namespace
