// The choice of player: the rows' enabling, choosing, creating with the name prompt, deleting.
#include "frame/frame_loop.hpp"
#include "frame/tests/frame_test_support.hpp"
#include "screens/choose_player_screen.hpp"
#include "screens/main_menu_screen.hpp"
#include "screens/tests/screens_test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using screens_test::click;
using screens_test::key;
using screens_test::name_player;
using screens_test::settle;

// Plays visits to the choice of player through clicks and keys, and checks the rows, the current
// slot, the name prompt and the delete dialog. The fixture names slot 0 "ann", starts the screen
// and puts it in front; rows() turns each row into a string, so that a whole table can be compared
// at once. The players and the name prompt outlive a single case, so the loops set up the slots
// they use on every pass. Rows are 101 apart: row 3 is at 163 + 303 = 466.
int row_y(unsigned i) { return 163 + 101 * int(i); }

class ChoosePlayer : public screens_test::ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        // Named before load() and start(), so the rows show it at once; the tests that name a
        // player later call resync() themselves.
        name_player(0, "ann");
        p.load(&loader);
        screens_test::load_scheduled();
        p.start();
        tde_stack.push_front(&p);
    }
    void click_select(unsigned i) { click(p, 50, row_y(i) + 10); }
    // The create or the delete button, whichever the row has.
    void click_end(unsigned i) { click(p, 830, row_y(i) + 10); }
    // The distance from the start of the list gives the slot number, which holds because cur()
    // refers to an element of that list.
    unsigned cur_slot() const { return unsigned(&Player::cur() - Player::plist().data()); }
    // Past the delete dialog's guard.
    void wait_for_dialog() { p.tick(0, 501); }

    // Each row as it shows: "name select-state end-state", the end being the create button's or
    // the delete button's, whichever the row draws.
    std::vector<std::string> rows() const
    {
        std::vector<std::string> out;
        for (unsigned i = 0; i < ChoosePlayerScreen::row_count; ++i) {
            Player const& pl = Player::get(i);
            // The current row counts as a delete row even if its slot is empty, so being current
            // is tested along with the empty flag.
            bool const create = !pl.is_cur() && pl.empty;
            ButtonSprite const& end = create ? p.bcreate[i] : p.bdelete[i];
            // For a row named "bo" with select enabled and delete disabled this gives "bo select
            // delete-off".
            out.push_back(p.names[i].text() + (p.bselect[i].is_enabled() ? " select" : " -") +
                          (create ? " create" : " delete") + (end.is_enabled() ? "" : "-off"));
        }
        return out;
    }

    ChoosePlayerScreen p;
};

TEST_F(ChoosePlayer, OnTheFirstVisitOnlyTheCurrentRowCanBeChosen)
{
    EXPECT_EQ(rows(), (std::vector<std::string>{"ann select delete-off", "empty - create", "empty - create",
                                                "empty - create", "empty - create"}));
    // The mark sits 23 below its row's y: 163 + 23 = 186 here, 365 + 23 = 388 for row 2 and 466 +
    // 23 = 489 for row 3.
    EXPECT_EQ(p.mark.pos(), Kt::Vec2<int>(64, 186));
    // The current row's buttons do nothing.
    click_select(0);
    click_end(0);
    EXPECT_FALSE(p.deletedlg.shown);
    EXPECT_EQ(cur_slot(), 0u);
    // What the rows draw at their ends: the current row its disabled delete picture.
    p.display(nullptr);
    // Drawing is queued as blit jobs, so the pictures can be counted here although display() was
    // given no surface.
    std::vector<BlitJob> const jobs = frame_test::drawn();
    auto drawn = [&](Surf const* s) {
        return std::count_if(jobs.begin(), jobs.end(), [s](BlitJob const& j) { return j.sp == s; });
    };
    EXPECT_EQ(drawn(p.bdelete[0].state_images[ButtonSprite::disabled]), 1);
    // The four empty rows are counted through the picture of row 1 alone, so their create buttons
    // have to share one surface.
    EXPECT_EQ(drawn(p.bcreate[1].state_images[ButtonSprite::normal]), 4);

    EXPECT_TRUE(key(p, SDLK_ESCAPE));
    EXPECT_EQ(settle(), &mainmenu);
}

TEST_F(ChoosePlayer, ChoosingAnotherPlayerMovesTheMarkAndTheGreeting)
{
    name_player(2, "bo");
    p.resync();
    click_select(2);
    EXPECT_EQ(cur_slot(), 2u);
    EXPECT_EQ(rows(), (std::vector<std::string>{"ann select delete", "empty - create", "bo select delete-off",
                                                "empty - create", "empty - create"}));
    EXPECT_EQ(p.mark.pos(), Kt::Vec2<int>(64, 388));
    // The pointer is still on the row after the click, so its button stays lit.
    EXPECT_EQ(p.bselect[2].state(), ButtonSprite::over);
    // The greeting does not follow the player by itself; choosing has to refresh the main menu as
    // well.
    EXPECT_EQ(mainmenu.welcome.text(), "Welcome, bo! If this is not you, click here.");
    // An empty row cannot be chosen.
    click_select(1);
    EXPECT_EQ(cur_slot(), 2u);
}

TEST_F(ChoosePlayer, ACreatedPlayerIsCurrentAtOnceAndNamedWhenThePromptCloses)
{
    // Declared outside the cases because a lambda below captures it by reference and runs later,
    // inside the loop.
    SDL_Event quit = frame_test::of_type(SDL_QUIT);
    struct Case {
        char const* what;
        std::string typed;
        std::function<void(ChoosePlayerScreen&)> close;
        char const* row3;  // as rows() shows it
        unsigned cur;
    };
    // What was typed decides, not the way the prompt is closed: Escape after "d" keeps the player
    // just as Return does after "cy".
    std::vector<Case> const cases{
        {"Return", "cy", [](ChoosePlayerScreen& s) { key(s, SDLK_RETURN); }, "cy select delete-off", 3},
        {"Escape with a name", "d", [](ChoosePlayerScreen& s) { key(s, SDLK_ESCAPE); }, "d select delete-off", 3},
        // Closed without a name: the slot is given back and the player before is current again.
        {"Escape", "", [](ChoosePlayerScreen& s) { key(s, SDLK_ESCAPE); }, "empty - create", 0},
        {"a quit request", "", [&quit](ChoosePlayerScreen& s) { s.proc_event(&quit); }, "empty - create", 0},
    };
    for (Case const& c : cases) {
        // The case before may have left a player in slot 3 and made it current; both are undone,
        // so each case starts with slot 0 current and slot 3 free.
        Player::delete_i(3);
        Player::set_cur(0);
        p.resync();
        // Leftover text is planted so that the check for an empty field below proves that opening
        // the prompt clears it.
        entername.text.set_text("old");
        click_end(3);
        EXPECT_EQ(cur_slot(), 3u) << c.what;
        EXPECT_EQ(p.mark.pos(), Kt::Vec2<int>(64, 489)) << c.what;
        EXPECT_TRUE(entername.shown) << c.what;
        EXPECT_EQ(entername.text.text(), "") << c.what;
        // With the prompt up the rows take nothing.
        click_select(0);
        // Had the click got through to the rows, slot 0 would be current again.
        EXPECT_EQ(cur_slot(), 3u) << c.what;

        screens_test::type(p, c.typed);
        c.close(p);
        EXPECT_FALSE(entername.shown) << c.what;
        EXPECT_EQ(rows()[3], c.row3) << c.what;
        EXPECT_EQ(rows()[0], c.cur == 0 ? "ann select delete-off" : "ann select delete") << c.what;
        EXPECT_EQ(cur_slot(), c.cur) << c.what;
        // Holds for a slot given back too, whose row reads "empty" and not blank.
        EXPECT_FALSE(Player::get(3).name.empty()) << c.what;
        // The player's own flag has to agree with cur(), which is checked separately above.
        EXPECT_EQ(Player::get(3).current, c.cur == 3) << c.what;
    }
}

TEST_F(ChoosePlayer, QuittingAtTheNamePromptKeepsNoPlayerWithoutAName)
{
    // The window closed while the prompt is up: the frame loop's own quit, which tells no screen,
    // then the saving of shutdown; the files are what the next run starts from.
    struct Case {
        char const* typed;
        char const* row1;
        unsigned cur;
    };
    for (Case c : {Case{"", "empty", 0}, Case{"bo", "bo", 1}}) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        Player::delete_i(1);
        Player::set_cur(0);
        // Takes off the fixture's screen, so that the program's own chooseplayerscreen is alone on
        // the stack.
        tde_stack.clear();
        chooseplayerscreen.load(&loader);
        chooseplayerscreen.start();
        tde_stack.push_front(&chooseplayerscreen);
        click(chooseplayerscreen, 830, row_y(1) + 10);
        ASSERT_TRUE(entername.shown);
        screens_test::type(chooseplayerscreen, c.typed);

        SDL_Event quit = frame_test::of_type(SDL_QUIT);
        // The quit is queued before the loop starts, so that run() finds it and returns.
        ASSERT_EQ(SDL_PushEvent(&quit), 0);
        FrameLoop(4, false).run();
        ASSERT_TRUE(tde_stack.empty());
        save_players_at_exit();

        // The players in memory are wiped first, so what is checked below can come only from the
        // files just saved.
        for (Player& pl : Player::plist()) pl = Player();
        Player::read_all();
        EXPECT_EQ(Player::get(1).name, c.row1);
        // The slot is empty just when the expected current slot is 0, which is the case with
        // nothing typed.
        EXPECT_EQ(Player::get(1).empty, c.cur == 0);
        EXPECT_EQ(cur_slot(), c.cur);
        EXPECT_EQ(Player::get(0).name, "ann");
        EXPECT_FALSE(Player::get(0).empty);
        EXPECT_FALSE(entername.shown);
    }
}

TEST_F(ChoosePlayer, ADeletionHappensOnlyWhenConfirmed)
{
    struct Case {
        char const* what;
        SDLKey answer;
        bool deleted;
    };
    for (Case c : std::vector<Case>{{"Return", SDLK_RETURN, true},
                                    {"Space", SDLK_SPACE, true},
                                    {"Escape", SDLK_ESCAPE, false}}) {
        // Set up on every pass, since a confirmed deletion clears the slot. The last rank is 4, so
        // a 0 later shows that the record went with the name.
        name_player(1, "bo").best_ranks = {1, 2, 3, 4};
        p.resync();
        click_end(1);
        ASSERT_TRUE(p.deletedlg.shown) << c.what;
        // This first answer comes while the dialog is still in its guard time and has to be
        // ignored; the same key is sent again after the wait.
        key(p, c.answer);
        EXPECT_TRUE(p.deletedlg.shown) << c.what << ": the first half second takes nothing";
        // now stays 0 in this tick, so it is the 501 ms passed as dt that carries the dialog past
        // its half second.
        wait_for_dialog();
        key(p, c.answer);
        EXPECT_FALSE(p.deletedlg.shown) << c.what;
        EXPECT_EQ(rows()[1], c.deleted ? "empty - create" : "bo select delete") << c.what;
        EXPECT_EQ(Player::get(1).best_ranks[3], c.deleted ? 0 : 4) << c.what;
        // Neither answer leaves the screen; deleting and refusing both come back to the rows.
        EXPECT_EQ(tde_stack.front(), &p) << c.what;
    }
}

}  // namespace
