// The main menu: the quit dialog, where each button leads, and the greeting.
#include "frame/options_screen.hpp"
#include "frame/tests/frame_test_support.hpp"
#include "screens/choose_game_screen.hpp"
#include "screens/choose_player_screen.hpp"
#include "screens/high_scores_screen.hpp"
#include "screens/how_to_play_screen.hpp"
#include "screens/main_menu_screen.hpp"
#include "screens/tests/screens_test_support.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace {

using screens_test::click;
using screens_test::key;
using screens_test::settle;

class MainMenu : public screens_test::ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        m.load(&loader);
        screens_test::load_scheduled();
        // The player gets a name before the menu goes on the stack, so the tests start from a menu
        // that has somebody to greet.
        screens_test::name_player(0, "sam");
        tde_stack.push_front(&m);
    }
    // Past the dialog's guard against input meant for the menu.
    void wait_for_dialog() { m.tick(0, 501); }

    MainMenuScreen m;
};

TEST_F(MainMenu, EscapeAsksAndOnlyAConfirmationQuits)
{
    EXPECT_TRUE(key(m, SDLK_ESCAPE));
    EXPECT_TRUE(m.quitdlg.shown);
    // Within the first half second nothing answers the dialog.
    key(m, SDLK_ESCAPE);
    key(m, SDLK_RETURN);
    // Five pixels in from the button's corner, so the click does land on it; only the half-second
    // guard keeps it from quitting.
    click(m, m.quitdlg.bconfirm.pos().x + 5, m.quitdlg.bconfirm.pos().y + 5);
    EXPECT_TRUE(m.quitdlg.shown);
    wait_for_dialog();
    EXPECT_TRUE(key(m, SDLK_ESCAPE));
    EXPECT_FALSE(m.quitdlg.shown);
    EXPECT_EQ(tde_stack.front(), &m);
    // Opening and cancelling the dialog saves nothing. Only the confirmed quit further down writes
    // the players, and then every slot.
    EXPECT_FALSE(std::filesystem::exists(Player::filename(0)));

    // The guard starts again each time the dialog opens, so a second wait is needed before Return
    // is accepted.
    key(m, SDLK_ESCAPE);
    wait_for_dialog();
    EXPECT_TRUE(key(m, SDLK_RETURN));
    // Quitting shows as an empty stack: no screen is left to run.
    EXPECT_TRUE(tde_stack.empty());
    for (unsigned i = 0; i < Player::slot_count; ++i) EXPECT_TRUE(std::filesystem::exists(Player::filename(i))) << i;
}

TEST_F(MainMenu, WithTheDialogUpOnlyTheBackgroundAndTheDialogShowOrTakeInput)
{
    m.display(nullptr);
    std::size_t const menu_jobs = frame_test::drawn().size();
    EXPECT_EQ(menu_jobs, 6u);  // the background and five buttons; the strip and the text show nothing

    m.on_click(&m.bquit);
    m.display(nullptr);
    std::vector<BlitJob> const jobs = frame_test::drawn();
    for (BlitJob const& j : jobs)
        for (ParticleButton const* b : m.buttons()) {
            // Buttons without a picture are skipped, since they have no image that could be looked
            // for among the drawn jobs.
            if (b->image) {
                EXPECT_NE(j.sp, b->image);
            }
        }
    // The background comes first, so the dialog is drawn on top of it.
    EXPECT_EQ(jobs.front().sp, m.bg.image);

    wait_for_dialog();
    // The wait is over by now, so it is the open dialog that keeps this click from the play
    // button, not the guard.
    click(m, 320, 170);  // where play is
    EXPECT_TRUE(m.quitdlg.shown);
    EXPECT_EQ(tde_stack.front(), &m);
}

TEST_F(MainMenu, EachButtonLeadsToItsScreen)
{
    // The target is a function, so it is looked up only after the click has been carried out.
    struct Case {
        char const* what;
        Kt::Vec2<int> at;
        bool in_progress;
        std::function<TDE*()> next;
    };
    std::vector<Case> const cases{
        {"play", {320, 170}, false, [] { return choosegamescreen(); }},
        {"play with a game in progress", {320, 170}, true, [this] { return &game; }},
        {"options", {320, 272}, false, [] { return &options; }},
        {"high scores", {320, 374}, false, [] { return highscoresscreen(); }},
        {"help", {320, 476}, false, [] { return howtoplayscreen(); }},
        {"change player", {10, 700}, false, [] { return &chooseplayerscreen; }},
    };
    // Blanked so that finding "sam" there at the end proves that opening the screen fills the rows
    // again.
    chooseplayerscreen.names[0].set_text("");
    for (Case const& c : cases) {
        tde_stack.clear();
        tde_stack.push_front(&m);
        // Set in every case, so the game in progress of the second one does not carry over to the
        // next.
        Player::cur().in_progress = c.in_progress;
        click(m, c.at.x, c.at.y);
        EXPECT_EQ(settle(), c.next()) << c.what;
        // The menu is replaced by the next screen and does not stay beneath it.
        EXPECT_EQ(tde_stack.size(), 1u) << c.what;
    }
    // The pages must lead back to the very menu that opened them, here the fixture's own and not
    // the global one.
    EXPECT_EQ(howtoplayscreen()->return_to(), &m);
    EXPECT_EQ(howtoplayscreen()->pageno(), 0u);
    EXPECT_EQ(chooseplayerscreen.names[0].text(), "sam") << "the rows are read again";
    // The dialog's confirm button is not one the menu's own handler answers to, so the click is
    // reported as not handled.
    EXPECT_FALSE(m.on_click(&m.quitdlg.bconfirm));
}

TEST_F(MainMenu, TheGreetingNamesTheCurrentPlayer)
{
    // Putting the menu on the stack does not fill in the greeting; it stays empty until resync()
    // reads the current player.
    EXPECT_EQ(m.welcome.text(), "");
    m.resync();
    EXPECT_EQ(m.welcome.text(), "Welcome, sam! If this is not you, click here.");
    EXPECT_EQ(m.welcome.align, TextSprite::ALIGN_CENTER);
    EXPECT_EQ(m.welcome.pos(), Kt::Vec2<int>(512, 713));
}

}  // namespace
