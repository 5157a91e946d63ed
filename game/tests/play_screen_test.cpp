// The game screen: the deal and the resume, the background pictures, the win with its offer to the
// table, its stars and its celebration, the next deal, the buttons, the clock and the music.
#include "game/play_screen.hpp"

#include "engine/testing/scoped_config_dir.hpp"
#include "frame/effect_levels.hpp"
#include "frame/overlays.hpp"
#include "frame/screen_links.hpp"
#include "frame/sounds.hpp"
#include "frame/tde_manager.hpp"
#include "frame/tests/recorder.hpp"
#include "frame/tests/test_events.hpp"
#include "game/player.hpp"
#include "game/sudoku_rules.hpp"
#include "game/tests/screen_test_support.hpp"
#include "game/tests/test_files.hpp"
#include "game/won_dialog.hpp"
#include "media/audio/music_ctl.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using board_test::solution;
using frame_test::button;
using frame_test::key_down;
using screen_test::endless_ms;
using screen_test::fade_out_ms;
using screen_test::queue_runs;

// The fixture puzzle leaves this one cell to the player.
constexpr int gap_x = 4;
// With column 4 and row 7, solution() gives (21 + 2 + 4) % 9 + 1 = 1, so 1 wins. The wrong digit
// below is then 1 % 9 + 1 = 2, which row 7 already holds in column 5.
constexpr int gap_y = 7;
// A digit that conflicts there, so typing it wins nothing.
int const wrong_digit = solution(gap_x, gap_y) % 9 + 1;

// The list is taken by value, so the fade goes into a copy and the caller's list stays as it was.
std::vector<unsigned> with_fade(std::vector<unsigned> jobs)
{
    // The fade must come first: queue_runs() steps through the lengths in the order given, and
    // whatever played before fades out ahead of the new tracks.
    jobs.insert(jobs.begin(), fade_out_ms);
    return jobs;
}

// queue_runs() ticks the music through these lengths and fails if the queue runs out before the
// last one or still has jobs after it.
std::vector<unsigned> const entering_music = with_fade(screen_test::game_music());

class GameScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen_test::open_music();
        screen_test::load_screen_images();
        // Each difficulty gets a file, because the background test deals all four. The four files
        // hold the same puzzle, so the gap and its solution don't depend on the difficulty.
        for (int type = 0; type < 4; ++type)
            board_test::write_puzzles(type, board_test::puzzle_file([](int x, int y) { return x != gap_x || y != gap_y; }));
        // The player slots are process-wide, so names, ranks and counters from the test before
        // would otherwise carry over. Slot 0 is then the current one, on the easy level.
        for (unsigned i = 0; i < Player::slot_count; ++i) Player::delete_i(i);
        Player::set_cur(0);
        Player::cur().name = "ann";
        register_sounds();
        // The links are global and point at members of this fixture, so they have to be set again
        // for each test object and reset in TearDown().
        screen_links().main_menu = &menu;
        screen_links().choose_game = &choose;
        screen_links().high_scores = &table;
        fresh_screen();
    }
    void TearDown() override
    {
        // The stack holds plain pointers to the screen and the recorders, which are destroyed soon
        // after this returns, so it is emptied while they still exist.
        tde_stack.clear();
        screen_links() = ScreenLinks();
        set_effects_quality_level(1.0f);
        // Jobs left here would stand ahead of the next test's and make its queue_runs() fail.
        MusicCtl::ctl()->clear();
        bjmgr.flip();
    }

    // Starts over with a screen that has no board and no celebration. It is not on tde_stack until
    // enter() puts it there, so a test that needs a board calls both, in this order.
    void fresh_screen()
    {
        screen = std::make_unique<PlayScreen>();
        screen->load(&loader);
    }
    // Arriving at the front of the stack is what makes the screen deal or resume: rules() is null
    // before the first arrival. The stack is cleared first so that a second enter() counts as an
    // arrival too.
    void enter()
    {
        tde_stack.clear();
        tde_stack.push_front(screen.get());
    }
    // Leaves or comes back at once, without the fades.
    void transition_to(TDE* next)
    {
        // At level 0 the next screen is at the front of tde_stack as soon as the call returns, so
        // a test can check it on the following line. Full level comes back at once, so nothing
        // else runs without effects.
        set_effects_quality_level(0.0f);
        tev_transition_to(next);
        set_effects_quality_level(1.0f);
    }

    // The event comes by value because proc_event() wants a pointer, which a temporary from
    // button() or key_down() could not give. The result tells whether the screen consumed it.
    bool send(SDL_Event e) { return screen->proc_event(&e); }
    void click_at(Kt::Vec2<int> p)
    {
        send(button(SDL_MOUSEBUTTONDOWN, p.x, p.y));
        send(button(SDL_MOUSEBUTTONUP, p.x, p.y));
    }
    // Ten pixels in from the top left corner is inside the button: undo, third in the column,
    // stands at (696, 262) and is clicked at (706, 272).
    void click(ButtonSprite const& b) { click_at(b.pos() + Kt::Vec2<int>(10, 10)); }
    void type_in_gap(int d)
    {
        // The click gives the cell the focus, and the key that follows goes to the focused cell.
        // The digit keys have consecutive codes, so d = 2 sends SDLK_2.
        click_at(Slot::origin_of(gap_x, gap_y) + Kt::Vec2<int>(35, 35));
        send(key_down(SDLKey(SDLK_0 + d)));
    }
    // Solves the puzzle with the clock at ms.
    void win_in(unsigned ms)
    {
        // The digit goes in before the tick, so one tick both moves the clock on and finds the
        // board solved. The winning time equals ms only if the clock stood at 0, as it does just
        // after a deal.
        type_in_gap(solution(gap_x, gap_y));
        tick(ms);
    }
    void tick(unsigned dt)
    {
        // The screen gets both the absolute time and the step, so the two must advance together.
        // The absolute time runs on when a test makes a fresh screen.
        now += dt;
        screen->tick(now, dt);
    }
    // Needs a dealt board, since rules() is null until the screen has been entered. The reference
    // cast throws if the rules are of another type.
    SudokuRules& board() const { return dynamic_cast<SudokuRules&>(*screen->rules()); }
    int gap() const { return board().cell(gap_x, gap_y).num; }
    // "1 1 0 1 1": which of the five buttons are enabled.
    std::string enabled() const
    {
        std::string out;
        // The third digit is the undo button, which is off until the board has a move to take
        // back.
        for (ButtonSprite const* b : screen->buttons()) out += std::string(out.empty() ? "" : " ") + (b->is_enabled() ? "1" : "0");
        return out;
    }
    // Slot 0's file holds the slot as it is now.
    bool players_saved() const { return game_testing::file_bytes(Player::filename(0)) == Player::get(0).stored_form(); }

    // Declared first, so it is made before SetUp() touches a profile and destroyed after the
    // screen: whatever is saved in between lands in the scratch folder.
    Kt::testing::ScopedConfigDir config;
    // Has to stand above the recorders, whose initialisers are handed it.
    std::vector<std::string> log;
    frame_test::Recorder menu{"menu", log, Kt::Color::red};
    frame_test::Recorder choose{"choose", log, Kt::Color::green};
    screen_test::StandInTable table;
    // Declared after the recorders and the table, so it is destroyed before the screens it links
    // to.
    std::unique_ptr<PlayScreen> screen;
    unsigned now = 1000;
};

// There is no enter() here. Loading only schedules, so the loop runs the loader's jobs by hand,
// and the last check holds that loading alone deals no board.
TEST_F(GameScreen, LoadSchedulesEveryImageAndPlacesTheWidgets)
{
    while (loader.has_jobs()) loader.process_job();
    ASSERT_NE(screen->panel.image, nullptr);
    EXPECT_EQ(screen->panel.image->name(), ".i/game/time_diff_bg.png");
    EXPECT_EQ(screen->panel.pos(), Kt::Vec2<int>(696, 568));
    char const* const suffixes[] = {"_up.png", "_over.png", "_down.png", "_off.png"};
    for (int i = 0; i < 5; ++i) {
        ButtonSprite const& b = *screen->buttons()[i];
        // The five buttons form a column 102 pixels apart: the first at y = 58, the last at 58 +
        // 408 = 466.
        EXPECT_EQ(b.pos(), Kt::Vec2<int>(696, 58 + 102 * i)) << i;
        EXPECT_EQ(b.glow_image, nullptr) << i;
        for (int s = 0; s < 4; ++s) {
            ASSERT_TRUE(Surf::ok(b.state_images[s])) << i;
            EXPECT_EQ(b.state_images[s]->name(), ".i/game/" + screen_test::button_stems()[i] + suffixes[s]);
        }
    }
    EXPECT_EQ(screen->clock.pos(), Kt::Vec2<int>(848, 604));
    EXPECT_EQ(screen->clock.align, TextSprite::ALIGN_CENTER);
    EXPECT_EQ(screen->label.pos(), Kt::Vec2<int>(844, 668));
    EXPECT_TRUE(Surf::ok(loader.get_surface_delayed(".i/game/congrats2.png"))) << "the celebration's images too";
    EXPECT_EQ(screen->rules(), nullptr);
}

TEST_F(GameScreen, EnteringDealsAndDrawsTheBoardWithItsPanelAndButtons)
{
    enter();
    ASSERT_NE(screen->rules(), nullptr);
    EXPECT_EQ(screen->dealt_for(), 0);
    EXPECT_TRUE(Player::cur().in_progress);
    EXPECT_EQ(gap(), 0);
    EXPECT_EQ(board().cell(0, 0).num, solution(0, 0));
    EXPECT_EQ(enabled(), "1 1 0 1 1");
    EXPECT_EQ(screen->label.text(), "Easy");
    EXPECT_EQ(screen->clock.text(), "0:00");
    EXPECT_TRUE(queue_runs(entering_music));

    // Drops the jobs queued so far, so that drawn() returns those of the one display() call below.
    bjmgr.flip();
    screen->display(nullptr);
    std::vector<BlitJob> const jobs = frame_test::drawn();
    // Stops the test when there are too few jobs, because the indexes up to 9 below would run past
    // the end.
    ASSERT_GE(jobs.size(), 10u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(jobs[i].flags, unsigned(Kt::BLIT_RECT | Kt::BLEND_MATTE)) << "bar " << i;
        EXPECT_EQ(jobs[i].cl, Kt::Color::black);
        EXPECT_EQ(jobs[i].ai, 255);
    }
    // The bars cover 24 rows at the top and 24 from 744 on, which leaves rows 24 to 743 for the
    // picture, placed at y = 24.
    EXPECT_EQ(jobs[0].r, Kt::Rect<int>(0, 0, 1024, 24));
    EXPECT_EQ(jobs[1].r, Kt::Rect<int>(0, 744, 1024, 24));
    std::vector<Surf const*> images;
    for (std::size_t i = 2; i < 10; ++i) images.push_back(jobs[i].sp);
    // Jobs are compared in drawing order, back to front: the picture lies under the panel and the
    // buttons, and the grid comes after them. The undo button shows its disabled image because no
    // move has been made.
    std::vector<Surf const*> const expected = {screen->background.image,
                                               screen->panel.image,
                                               screen->newpuzzle_button.state_images[ButtonSprite::normal],
                                               screen->clear_button.state_images[ButtonSprite::normal],
                                               screen->undo_button.state_images[ButtonSprite::disabled],
                                               screen->changedifficulty_button.state_images[ButtonSprite::normal],
                                               screen->mainmenu_button.state_images[ButtonSprite::normal],
                                               SudokuRules::_grid_surf};
    EXPECT_EQ(images, expected);
}

TEST_F(GameScreen, TheBackgroundFollowsDifficultyAndCounter)
{
    struct Case {
        Player::Game_Type type;
        unsigned counter;
        int picture;
        char const* label;
    };
    // The pictures fit (5 * type + counter) % 22, with easy as type 0: medium with 4 gives 9,
    // difficult with 12 gives 22 and wraps to 0, expert with 21 gives 36 and wraps to 14. Expert
    // with 6 reaches 21, the highest number.
    Case const cases[] = {
        {Player::easy, 0, 0, "Easy"},       {Player::medium, 4, 9, "Medium"}, {Player::difficult, 12, 0, "Difficult"},
        {Player::expert, 21, 14, "Expert"}, {Player::expert, 6, 21, "Expert"},
    };
    for (Case const& c : cases) {
        Player::cur().game_type = c.type;
        Player::cur().background_counter = c.counter;
        // The same screen and player are used for each case, so a game still in progress would be
        // resumed instead of dealt for the new difficulty.
        Player::cur().in_progress = false;
        enter();
        ASSERT_NE(screen->background.image, nullptr);
        EXPECT_EQ(screen->background.image->name(), ".i/game/bg/bg" + std::to_string(c.picture) + ".jpg") << c.label;
        EXPECT_TRUE(Surf::ok(screen->background.image)) << c.label;
        EXPECT_EQ(screen->background.pos(), Kt::Vec2<int>(0, 24));
        EXPECT_EQ(screen->label.text(), c.label);
    }
}

TEST_F(GameScreen, AWinOffersTheTimeRatesItAndCelebrates)
{
    struct Case {
        unsigned ms;
        bool qualifies;
        int best_before;
        int rank;
        bool new_rank;
        // The button moves down with what stands above it: 269 with neither line, 38 more for a
        // high score, 122 more for a new rank, and 269 + 38 + 122 = 429 with both.
        int confirm_y;
        char const* clock;
    };
    // Six minutes exactly still earns rank 5 on easy. One millisecond more earns 4, though the
    // clock shows 6:00 for both because it drops the fraction. A rank is new only when it beats
    // the best before, so 5 against 5 is not.
    Case const cases[] = {
        {360000, true, 4, 5, true, 429, "6:00"},
        {360001, false, 4, 4, false, 269, "6:00"},
        {360000, true, 5, 5, false, 307, "6:00"},
        {1800000, false, 0, 1, true, 391, "30:00"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.ms) + " ms");
        fresh_screen();
        // Empties the lists of the case before. Assigning keeps the object's address, so the link
        // set in SetUp() still points at it.
        table = screen_test::StandInTable();
        table.qualifies = c.qualifies;
        Player& p = Player::cur();
        p.best_ranks[Player::easy] = c.best_before;
        // Picture counter 21 is the last before the wrap, so the win has to bring it to 0 and not
        // to 22.
        p.background_counter = 21;
        enter();
        win_in(c.ms);

        WonDlg const* won = screen->celebration();
        ASSERT_NE(won, nullptr);
        EXPECT_TRUE(won->shown);
        EXPECT_EQ(table.offered, std::vector<unsigned>{c.ms});
        std::vector<std::string> const row = {"ann " + std::to_string(c.ms) + " 0"};
        EXPECT_EQ(table.added, c.qualifies ? row : std::vector<std::string>{});
        EXPECT_EQ(won->high_score, c.qualifies);
        EXPECT_EQ(won->rank, c.rank);
        EXPECT_EQ(won->new_rank, c.new_rank);
        // The best rank is raised by a better one and stays when the new one is equal or lower.
        EXPECT_EQ(p.best_ranks[Player::easy], std::max(c.best_before, c.rank));
        if (c.new_rank) {
            // The star images count from 0, so rank 5 shows congrats_stars4.png.
            EXPECT_EQ(won->stars->image->name(), ".i/game/congrats_stars" + std::to_string(c.rank - 1) + ".png");
        }
        EXPECT_EQ(won->bconfirm.pos().y, c.confirm_y);
        EXPECT_FALSE(p.in_progress);
        EXPECT_EQ(p.background_counter, 0u);

        // Celebrating: no clock, no buttons (not even undo, though the board could undo), no second win.
        EXPECT_TRUE(board().may_undo());
        EXPECT_EQ(enabled(), "0 0 0 0 0");
        tick(5000);
        EXPECT_EQ(p.time, c.ms);
        EXPECT_EQ(screen->clock.text(), c.clock);
        // The same pointer after five more seconds means the solved board did not open a second
        // dialog.
        EXPECT_EQ(screen->celebration(), won);
        EXPECT_EQ(table.offered.size(), 1u);
        EXPECT_EQ(enabled(), "0 0 0 0 0");
    }
}

TEST_F(GameScreen, ClosingTheCelebrationDealsTheNextPuzzle)
{
    struct Case {
        char const* what;
        unsigned after_ms;
        SDL_Event close;
    };
    Case const cases[] = {
        {"Space", 600, key_down(SDLK_SPACE)},
        {"Escape", 600, key_down(SDLK_ESCAPE)},
        {"a mouse release in the last stage", 2100, button(SDL_MOUSEBUTTONUP, 5, 5)},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        fresh_screen();
        table.qualifies = false;
        Player::cur().background_counter = 0;
        enter();
        // Gives rank 4. The profile lives on through the loop, so this rank is new in the first
        // case and merely equal to the best in the other two.
        win_in(360001);
        // Small steps let the celebration pass through its stages: 600 ms is enough for the keys
        // to close it, while a mouse release works only in the last stage, which the 2100 ms case
        // has reached.
        for (unsigned t = 0; t < c.after_ms; t += 100) tick(100);
        SDL_Event early = button(SDL_MOUSEBUTTONUP, 5, 5);
        if (c.after_ms < 2000) {
            EXPECT_FALSE(send(early)) << "a release before the last stage does nothing";
            ASSERT_NE(screen->celebration(), nullptr);
        }
        EXPECT_TRUE(send(c.close));
        EXPECT_EQ(screen->celebration(), nullptr);
        EXPECT_TRUE(Player::cur().in_progress);
        EXPECT_EQ(Player::cur().time, 0u);
        EXPECT_EQ(screen->clock.text(), "0:00");
        EXPECT_EQ(gap(), 0) << "a fresh board";
        EXPECT_FALSE(board().may_undo());
        EXPECT_EQ(enabled(), "1 1 0 1 1");
        // The win moved the counter from 0 to 1, and the new deal picks its picture from that.
        EXPECT_EQ(screen->background.image->name(), ".i/game/bg/bg1.jpg");
        EXPECT_EQ(tde_stack.front(), screen.get()) << "on the same screen";
        tick(1000);
        EXPECT_EQ(Player::cur().time, 1000u);
    }
}

TEST_F(GameScreen, TheBoardButtons)
{
    enter();
    type_in_gap(wrong_digit);
    // The buttons follow the board at a tick. Without this one, undo would still be disabled and
    // the click below would do nothing.
    tick(10);
    EXPECT_EQ(enabled(), "1 1 1 1 1");
    click(screen->undo_button);
    EXPECT_EQ(gap(), 0);
    tick(10);
    EXPECT_EQ(enabled(), "1 1 0 1 1");
    click(screen->undo_button);
    EXPECT_EQ(gap(), 0) << "a disabled undo button does nothing";

    type_in_gap(wrong_digit);
    click(screen->clear_button);
    EXPECT_EQ(gap(), 0);
    // Clearing also forgets the moves, so undo can't bring the digit back.
    EXPECT_FALSE(board().may_undo());

    type_in_gap(wrong_digit);
    tick(5000);
    click(screen->newpuzzle_button);
    EXPECT_EQ(gap(), 0);
    EXPECT_EQ(Player::cur().time, 0u);
    EXPECT_TRUE(Player::cur().in_progress);
    EXPECT_EQ(Player::cur().background_counter, 0u) << "only a win moves the pictures on";
    // Ticks of the screen don't advance the music, so the queue still holds what entering put
    // there. A restart by the new puzzle would show up as extra jobs.
    EXPECT_TRUE(queue_runs(entering_music)) << "a new puzzle leaves the music alone";
}

TEST_F(GameScreen, LeavingSavesThePlayersWithTheMenuMusic)
{
    struct Case {
        char const* what;
        std::function<void()> leave;
        TDE* to;
        bool resumed;
    };
    // The lambdas look up the screen when they are called, so each one acts on the fresh screen of
    // its own case.
    Case const cases[] = {
        {"main-menu button", [this] { click(screen->mainmenu_button); }, &menu, true},
        {"Escape", [this] { send(key_down(SDLK_ESCAPE)); }, &menu, true},
        {"change-difficulty button", [this] { click(screen->changedifficulty_button); }, &choose, false},
    };
    unsigned played = 5000;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // A time of its own per case: a file that holds the profile already is not written again.
        ++played;
        fresh_screen();
        Player::cur().in_progress = false;
        enter();
        type_in_gap(wrong_digit);
        tick(played);
        // Takes away the entering music, so that the check after leaving sees just the jobs that
        // leaving queues.
        MusicCtl::ctl()->clear();
        set_effects_quality_level(0.0f);
        c.leave();
        set_effects_quality_level(1.0f);
        EXPECT_EQ(tde_stack.front(), c.to);
        EXPECT_TRUE(players_saved());
        // Going to the menu keeps the game open for a return, while changing the difficulty gives
        // it up, so coming back deals a new board with the clock at 0.
        EXPECT_EQ(Player::cur().in_progress, c.resumed);
        EXPECT_TRUE(queue_runs({fade_out_ms, endless_ms})) << "the menu track, endless";

        transition_to(screen.get());
        EXPECT_EQ(tde_stack.front(), screen.get());
        EXPECT_EQ(gap(), c.resumed ? wrong_digit : 0);
        EXPECT_EQ(Player::cur().time, c.resumed ? played : 0u);
        EXPECT_EQ(screen->clock.text(), c.resumed ? "0:05" : "0:00");
        EXPECT_EQ(enabled(), c.resumed ? "1 1 1 1 1" : "1 1 0 1 1");
        EXPECT_TRUE(queue_runs(entering_music));
    }
}

TEST_F(GameScreen, AGameInProgressResumesOnlyForThePlayerItWasDealtFor)
{
    enter();
    type_in_gap(wrong_digit);
    transition_to(&menu);

    // Another player who played earlier in this run.
    Player::set_cur(1);
    // This flag alone must not be enough to resume: the board on the screen was dealt for slot 0,
    // so slot 1 gets a new deal and its 7000 ms go back to 0.
    Player::cur().in_progress = true;
    Player::cur().time = 7000;
    transition_to(screen.get());
    EXPECT_EQ(screen->dealt_for(), 1);
    EXPECT_EQ(gap(), 0);
    EXPECT_EQ(Player::cur().time, 0u);
    type_in_gap(wrong_digit);
    transition_to(&menu);

    // The first player's board is gone: a new deal for that player too.
    Player::set_cur(0);
    // Slot 0 still counts as in progress, but its board was replaced by the deal for slot 1, so
    // the wrong digit typed earlier can't come back.
    ASSERT_TRUE(Player::cur().in_progress);
    transition_to(screen.get());
    EXPECT_EQ(screen->dealt_for(), 0);
    EXPECT_EQ(gap(), 0);

    type_in_gap(wrong_digit);
    transition_to(&menu);
    transition_to(screen.get());
    EXPECT_EQ(gap(), wrong_digit) << "the same player resumes";
}

TEST_F(GameScreen, LosingFocusStopsTheClockAndTheMusic)
{
    enter();
    MusicCtl::ctl()->clear();
    tick(1500);
    screen->on_app_input_focus_lost(AppState());
    tick(3000);
    EXPECT_EQ(Player::cur().time, 1500u);
    EXPECT_EQ(screen->clock.text(), "0:01");
    EXPECT_TRUE(queue_runs({fade_out_ms}));

    // The second loss comes while the screen is already paused. It must add no music job of its
    // own, and a single gain has to undo both: the clock goes on from 1500 to 2500.
    screen->on_app_input_focus_lost(AppState());
    screen->on_app_input_focus_gained(AppState());
    EXPECT_TRUE(queue_runs(entering_music)) << "the game tracks again from the first";
    tick(1000);
    EXPECT_EQ(Player::cur().time, 2500u);
}

TEST_F(GameScreen, EveryEventReachesTheBoardAndIsConsumed)
{
    enter();
    EXPECT_TRUE(send(button(SDL_MOUSEBUTTONDOWN, 5, 700))) << "outside the cells";
    EXPECT_EQ(board().focused_cell(), nullptr);

    Kt::Vec2<int> const c = Slot::origin_of(gap_x, gap_y) + Kt::Vec2<int>(35, 35);
    SDL_Event right = button(SDL_MOUSEBUTTONDOWN, c.x, c.y);
    right.button.button = SDL_BUTTON_RIGHT;
    EXPECT_TRUE(send(right));
    ASSERT_NE(board().focused_cell(), nullptr);
    // A right click focuses the cell in pencil mode, so the 3 typed next becomes a mark and not
    // the cell's digit.
    EXPECT_TRUE(board().focused_cell()->in_pencil_mode());
    EXPECT_TRUE(send(key_down(SDLK_3)));
    EXPECT_TRUE(board().cell(gap_x, gap_y).has_mark(3));
    EXPECT_TRUE(send(frame_test::motion(300, 300)));
    EXPECT_TRUE(send(key_down(SDLK_F1)));
}

TEST_F(GameScreen, TheTransparentDialogRunsItsOperationAtTheNextTick)
{
    PlayScreen& one = *playscreen();
    // This is the shared screen, not the fixture's, and it has not been entered or ticked here.
    EXPECT_EQ(playscreen(), &one);
    // The dialog stores an operation on the base class, hence the cast. It is valid as long as the
    // object it later runs on is a PlayScreen.
    one.transparent_dialog.show(static_cast<void (TDE::*)()>(&PlayScreen::sync_buttons));
    EXPECT_TRUE(one.has_dlg());
    SDL_Event escape = key_down(SDLK_ESCAPE);
    EXPECT_TRUE(one.proc_event(&escape));
    EXPECT_TRUE(one.transparent_dialog.shown) << "it swallows everything while shown";
    EXPECT_EQ(one.label.text(), "");

    // The tick hides the dialog and runs the operation, whose effect shows in the label. It reads
    // Easy because SetUp() left an easy profile current.
    one.tick(now, 10);
    EXPECT_FALSE(one.transparent_dialog.shown);
    EXPECT_EQ(one.label.text(), "Easy") << "the operation ran on the game screen";
    // Once hidden, the dialog lets events pass.
    EXPECT_FALSE(one.transparent_dialog.proc_event(&escape));
}

}  // namespace
