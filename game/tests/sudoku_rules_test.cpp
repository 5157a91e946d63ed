// The board: star ranks, the deal, hit test, keys and clicks, conflicts, unpencilling and sparks,
// undo and clear, drawing order, the win test and the debugging aids.
#include "game/sudoku_rules.hpp"

#include "frame/effect_levels.hpp"
#include "frame/tests/test_events.hpp"
#include "game/tests/board_test_support.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using board_test::alpha;
using board_test::holds;
using board_test::solution;

TEST(RankOfTime, StarsByMinutes)
{
    struct Case {
        unsigned ms;
        int rank;
    };
    Case const cases[] = {
        {0, 5},       {360000, 5},  {360001, 4},   {600000, 4},   {600001, 3},     {900000, 3},
        {900001, 2},  {1200000, 2}, {1200001, 1},  {1800000, 1},  {1800001, 0},    {0xFFFFFFFFu, 0},
    };
    for (Case c : cases) EXPECT_EQ(SudokuRulesBase::rank_of_time(c.ms), c.rank) << c.ms << " ms";
}

TEST(DealIndex, NeverTheRecordCount)
{
    struct Case {
        float r;
        std::uint32_t count;
        int index;
    };
    Case const cases[] = {{0.0f, 100, 0}, {0.5f, 100, 50}, {0.999f, 100, 99}, {1.0f, 100, 99},
                          {1.0f, 1, 0},   {0.3f, 0, 0}};
    for (Case c : cases) EXPECT_EQ(SudokuRules::deal_index(c.r, c.count), c.index) << c.r << " of " << c.count;
}

// A board dealt from a one-record file of difficulty 0 that the test writes in a folder of its own.
class Board : public ::testing::Test {
protected:
    void SetUp() override
    {
        board_test::load_board_images();
        work.emplace();
        // The three right columns are given; the rest is the player's.
        deal([](int x, int) { return x >= 6; });
    }
    void TearDown() override
    {
        base.reset();
        work.reset();
        set_effects_quality_level(1.0f);
        bjmgr.flip();
    }

    void deal(std::function<bool(int, int)> const& given)
    {
        board_test::write_puzzles(0, board_test::puzzle_file(given));
        base = SudokuRulesBase::create(0);
        rules = dynamic_cast<SudokuRules*>(base.get());
        ASSERT_NE(rules, nullptr);
        rules->load();
        rules->deal();
    }

    bool key(SDLKey k)
    {
        SDL_Event e = frame_test::key_down(k);
        return rules->proc_event(&e);
    }
    static SDLKey digit_key(int d) { return SDLKey(SDLK_0 + d); }
    // A click in the middle of the cell, left for normal mode, right for pencil mode.
    bool click(int x, int y, bool pencil = false)
    {
        Kt::Vec2<int> const c = rules->cell(x, y).centre();
        return pencil ? rules->on_mouse2_down(c.x, c.y) : rules->on_mouse_down(c.x, c.y);
    }
    void type(int x, int y, int d, bool pencil = false)
    {
        click(x, y, pencil);
        key(digit_key(d));
    }
    Slot const& at(int x, int y) const { return rules->cell(x, y); }
    // "(x,y) normal" or "(x,y) pencil", or "none".
    std::string focus_text() const
    {
        Slot const* f = rules->focused_cell();
        if (!f) return "none";
        return "(" + std::to_string(f->x) + "," + std::to_string(f->y) + ") " +
               (f->in_pencil_mode() ? "pencil" : "normal");
    }
    // Every cell's content, given and conflict flags (not the focus), for comparing whole boards.
    std::string board_text() const
    {
        std::uint32_t const kept = Slot::given | Slot::conflicting;
        std::string out;
        for (int x = 0; x < 9; ++x) {
            for (int y = 0; y < 9; ++y) out += holds(at(x, y)) + "/" + std::to_string(at(x, y).flags & kept) + ";";
        }
        return out;
    }
    int spark_count() const
    {
        int n = 0;
        for (Kt::ParticleBase const* p = rules->spark_engine().head(); p; p = p->next) ++n;
        return n;
    }
    bool red(int x, int y) const { return at(x, y).digit && at(x, y).digit->image == Slot::_num_red[at(x, y).num]; }

    std::optional<game_testing::ScopedWorkDir> work;
    std::unique_ptr<SudokuRulesBase> base;
    SudokuRules* rules = nullptr;
};

TEST_F(Board, DealFadesInTheGivensOfTheRecordInBlue)
{
    ASSERT_NE(rules->record(), nullptr);
    EXPECT_EQ(rules->record()->index, 0);
    for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < 9; ++y) {
            Slot const& s = at(x, y);
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            EXPECT_EQ(s.x, x);
            EXPECT_EQ(s.y, y);
            EXPECT_EQ(s.is_given(), x >= 6);
            EXPECT_EQ(s.num, x >= 6 ? solution(x, y) : 0);
            if (s.digit) {
                EXPECT_EQ(s.digit->image, Slot::_num_blue[s.num]);
            }
        }
    }
    EXPECT_EQ(alpha(*at(6, 0).digit), 0);
    rules->tick(1000, 1000);
    EXPECT_EQ(alpha(*at(6, 0).digit), 255);
    EXPECT_EQ(focus_text(), "none");
    EXPECT_FALSE(rules->may_undo());
    EXPECT_TRUE(rules->in_play());
    EXPECT_FALSE(rules->has_animation());
    EXPECT_FALSE(rules->has_effects());
}

TEST(BoardDeal, AFileWithoutRecordsDealsAnEmptyBoard)
{
    struct Case {
        char const* what;
        std::string bytes;  // empty: no file
    };
    std::string const header = game_testing::u32(PuzFile::magic) + game_testing::u32(0);
    Case const cases[] = {
        {"no file", ""},
        {"no records", header + game_testing::u32(0)},
        {"foreign", "PK\3\4 not a puzzle file"},
        {"one record claimed, none there", header + game_testing::u32(1)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        game_testing::ScopedWorkDir work;
        if (!c.bytes.empty()) board_test::write_puzzles(2, c.bytes);
        std::unique_ptr<SudokuRulesBase> rules = SudokuRulesBase::create(2);
        rules->load();
        rules->deal();
        auto const& board = dynamic_cast<SudokuRules&>(*rules);
        for (int x = 0; x < 9; ++x) {
            for (int y = 0; y < 9; ++y) EXPECT_EQ(board.cell(x, y).num + int(board.cell(x, y).flags), 0);
        }
        EXPECT_FALSE(rules->is_won());
    }
}

TEST_F(Board, PointsHitTheSquaresOfTheCellsOnly)
{
    struct Case {
        int px, py;
        int x, y;  // -1: no cell
    };
    Case const cases[] = {
        {29, 60, 0, 0},   {98, 129, 0, 0},   {100, 100, -1, -1}, {99, 60, -1, -1},  {101, 60, 1, 0},
        {28, 60, -1, -1}, {29, 59, -1, -1},  {29, 132, 0, 1},    {605, 636, 8, 8},  {674, 705, 8, 8},
        {675, 636, -1, -1}, {677, 636, -1, -1}, {605, 708, -1, -1}, {-43, 60, -1, -1},
    };
    for (Case c : cases) {
        Slot const* s = rules->hit(c.px, c.py);
        SCOPED_TRACE(std::to_string(c.px) + "," + std::to_string(c.py));
        if (c.x < 0) {
            EXPECT_EQ(s, nullptr);
        } else {
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->x, c.x);
            EXPECT_EQ(s->y, c.y);
        }
    }
}

TEST_F(Board, ClicksFocusThePlayersCells)
{
    EXPECT_FALSE(rules->on_mouse_down(100, 100));
    EXPECT_TRUE(click(2, 3));
    EXPECT_EQ(focus_text(), "(2,3) normal");
    EXPECT_EQ(at(2, 3).cursor->image, Slot::_cell_normal);
    // A given cell takes the click and leaves the focus where it was.
    EXPECT_TRUE(click(7, 7, true));
    EXPECT_EQ(focus_text(), "(2,3) normal");
    EXPECT_TRUE(click(4, 4, true));
    EXPECT_EQ(focus_text(), "(4,4) pencil");
    EXPECT_EQ(at(2, 3).cursor, nullptr);
    EXPECT_FALSE(at(2, 3).has_focus_flag());
    EXPECT_EQ(at(4, 4).cursor->image, Slot::_cell_pencil);
    // The same cell again, with the other button.
    EXPECT_TRUE(click(4, 4));
    EXPECT_EQ(focus_text(), "(4,4) normal");
    EXPECT_FALSE(rules->on_mouse_up(64, 95));
    EXPECT_FALSE(rules->on_mouse_motion({64, 95}, {1, 1}, true));
    EXPECT_EQ(focus_text(), "(4,4) normal");
}

TEST_F(Board, KeysActOnTheFocusedCell)
{
    struct Case {
        SDLKey k;
        bool handled;
        std::string focus;
        std::string cell;  // what (4, 4) holds afterwards
    };
    Case const cases[] = {
        {SDLK_5, true, "(4,4) normal", "digit 5"},
        {SDLK_KP7, true, "(4,4) normal", "digit 7"},
        {SDLK_0, true, "(4,4) normal", "marks"},
        {SDLK_KP0, true, "(4,4) normal", "marks"},
        {SDLK_KP_MINUS, true, "(4,4) normal", "marks"},
        {SDLK_BACKSPACE, true, "(4,4) normal", "marks"},
        {SDLK_DELETE, true, "(4,4) normal", "marks"},
        {SDLK_UP, true, "(4,3) normal", "digit 3"},
        {SDLK_DOWN, true, "(4,5) normal", "digit 3"},
        {SDLK_RIGHT, true, "(5,4) normal", "digit 3"},
        {SDLK_LEFT, true, "(3,4) normal", "digit 3"},
        {SDLK_SPACE, true, "(4,4) pencil", "digit 3"},
        {SDLK_a, false, "(4,4) normal", "digit 3"},
        {SDLK_RETURN, false, "(4,4) normal", "digit 3"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.k));
        rules->clear();
        type(4, 4, 3);
        EXPECT_EQ(key(c.k), c.handled);
        EXPECT_EQ(focus_text(), c.focus);
        EXPECT_EQ(holds(at(4, 4)), c.cell);
    }
    // Space goes back and forth, each time with a fresh cursor of the mode.
    key(SDLK_SPACE);
    EXPECT_EQ(at(4, 4).cursor->image, Slot::_cell_pencil);
    key(SDLK_SPACE);
    EXPECT_EQ(focus_text(), "(4,4) normal");
    EXPECT_EQ(at(4, 4).cursor->image, Slot::_cell_normal);
    // Only a key press counts.
    SDL_Event up = frame_test::key_down(SDLK_5);
    up.type = SDL_KEYUP;
    EXPECT_FALSE(rules->proc_event(&up));
    EXPECT_EQ(holds(at(4, 4)), "digit 3");
}

TEST_F(Board, ArrowsStopAtTheEdgesAndVisitGivenCells)
{
    click(0, 0, true);
    EXPECT_TRUE(key(SDLK_LEFT));
    EXPECT_TRUE(key(SDLK_UP));
    EXPECT_EQ(focus_text(), "(0,0) pencil");
    click(5, 8);
    key(SDLK_RIGHT);
    EXPECT_EQ(focus_text(), "(6,8) normal");
    key(SDLK_DOWN);
    EXPECT_EQ(focus_text(), "(6,8) normal");
    // On a given cell digits and erasing change nothing; Space changes only the cursor.
    EXPECT_TRUE(key(SDLK_1));
    EXPECT_TRUE(key(SDLK_BACKSPACE));
    EXPECT_TRUE(key(SDLK_SPACE));
    EXPECT_TRUE(key(SDLK_2));
    EXPECT_EQ(holds(at(6, 8)), "digit " + std::to_string(solution(6, 8)));
    EXPECT_EQ(focus_text(), "(6,8) pencil");
    EXPECT_FALSE(rules->may_undo());
    // The mode goes along with the focus.
    key(SDLK_LEFT);
    EXPECT_EQ(focus_text(), "(5,8) pencil");
}

TEST_F(Board, RightClickTypesMarksInEntryOrder)
{
    click(1, 2, true);
    key(SDLK_3);
    key(SDLK_7);
    EXPECT_EQ(holds(at(1, 2)), "marks 3 7");
    EXPECT_EQ(rules->undo_count(), 2u);
    key(SDLK_7);
    EXPECT_EQ(holds(at(1, 2)), "marks 3 7");
    EXPECT_EQ(rules->undo_count(), 2u);
    EXPECT_EQ(spark_count(), 0);
}

TEST_F(Board, ConflictsFollowTypingErasingAndUndo)
{
    // Row 7 holds a given 5 at (8, 7); (1, 7) has the mark 5.
    type(1, 7, 5, true);
    type(0, 7, 5);
    EXPECT_TRUE(red(0, 7));
    EXPECT_TRUE(red(8, 7));
    EXPECT_EQ(holds(at(1, 7)), "marks 5");
    EXPECT_EQ(spark_count(), 0);

    key(SDLK_BACKSPACE);
    EXPECT_FALSE(at(8, 7).in_conflict());
    EXPECT_EQ(at(8, 7).digit->image, Slot::_num_blue[5]);
    EXPECT_FALSE(at(0, 7).in_conflict());

    rules->undo();
    EXPECT_EQ(holds(at(0, 7)), "digit 5");
    EXPECT_TRUE(red(0, 7));
    EXPECT_TRUE(red(8, 7));
    rules->undo();
    EXPECT_EQ(holds(at(0, 7)), "marks");
    EXPECT_EQ(at(8, 7).digit->image, Slot::_num_blue[5]);

    // Peers share the row, the column or the box; two digits elsewhere never conflict.
    struct Case {
        int x, y;
        bool conflict;
    };
    for (Case c : {Case{4, 0, true}, Case{0, 5, true}, Case{2, 2, true}, Case{3, 3, false}, Case{4, 2, false}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        rules->clear();
        type(0, 0, 2);
        type(c.x, c.y, 2);
        EXPECT_EQ(red(0, 0), c.conflict);
        EXPECT_EQ(red(c.x, c.y), c.conflict);
    }
}

TEST_F(Board, ACorrectDigitUnpencilsItsPeersAndSparks)
{
    struct Case {
        float quality;
        int sparks;
    };
    for (Case c : {Case{0.2f, 0}, Case{0.5f, 0}, Case{0.75f, 4}, Case{1.0f, 8}}) {
        SCOPED_TRACE(c.quality);
        deal([](int x, int) { return x >= 6; });
        set_effects_quality_level(c.quality);
        // (3, 0) is to hold its solution 4; its peers and one other cell have marks.
        for (int d : {1, 4, 7}) type(0, 0, d, true);  // row
        for (int d : {4, 2}) type(3, 5, d, true);     // column
        type(4, 1, 4, true);                          // box
        for (int d : {4, 5}) type(1, 3, d, true);     // no peer
        for (int d : {6, 4}) type(3, 0, d, true);     // its own
        std::size_t const entries = rules->undo_count();
        type(3, 0, 4);
        EXPECT_EQ(holds(at(3, 0)), "digit 4");
        EXPECT_EQ(holds(at(0, 0)), "marks 1 7");
        EXPECT_EQ(holds(at(3, 5)), "marks 2");
        EXPECT_EQ(holds(at(4, 1)), "marks");
        EXPECT_EQ(holds(at(1, 3)), "marks 4 5");
        EXPECT_EQ(rules->undo_count(), entries + 1);
        EXPECT_EQ(spark_count(), c.sparks);
        for (Kt::ParticleBase const* p = rules->spark_engine().head(); p; p = p->next) {
            EXPECT_LE(std::abs(p->p0.x - 280), 30);
            EXPECT_LE(std::abs(p->p0.y - 95), 30);
        }

        // The 7 behind the removed 4 slides from the third place to the second.
        Kt::Vec2<int> const third = at(0, 0).mark_pos(2);
        Kt::Vec2<int> const second = at(0, 0).mark_pos(1);
        EXPECT_EQ(at(0, 0).marks[1]->pos(), third);
        rules->tick(100, 100);
        EXPECT_EQ(at(0, 0).marks[1]->pos(), Kt::Vec2<int>((third.x + second.x) / 2, second.y));
        rules->tick(200, 100);
        EXPECT_EQ(at(0, 0).marks[1]->pos(), second);

        // Undo brings back the cell's own marks, not those of its peers.
        rules->undo();
        EXPECT_EQ(holds(at(3, 0)), "marks 6 4");
        EXPECT_EQ(holds(at(0, 0)), "marks 1 7");
        EXPECT_EQ(holds(at(4, 1)), "marks");
        // Down to the entries of (0, 0): its 7 goes, while the entry of the 4 the digit took
        // leaves the 1 typed before it alone.
        for (int i = 0; i < 9; ++i) rules->undo();
        EXPECT_EQ(holds(at(0, 0)), "marks 1");
        EXPECT_EQ(holds(at(3, 5)), "marks");
    }
    // Sparks die of age.
    rules->tick(1000, 801);
    EXPECT_EQ(spark_count(), 0);
}

TEST_F(Board, UndoTakesChangesBackNewestFirst)
{
    std::string const dealt = board_text();
    rules->undo();
    EXPECT_EQ(board_text(), dealt);

    type(0, 0, 5);
    type(1, 1, 2, true);
    key(SDLK_3);
    key(SDLK_DELETE);
    click(0, 0);
    key(SDLK_0);
    EXPECT_EQ(rules->undo_count(), 5u);
    EXPECT_EQ(holds(at(1, 1)), "marks 2");
    rules->undo();
    EXPECT_EQ(holds(at(0, 0)), "digit 5");
    for (int i = 0; i < 4; ++i) rules->undo();
    EXPECT_EQ(board_text(), dealt);
    EXPECT_FALSE(rules->may_undo());
    // Undo moves no focus.
    EXPECT_EQ(focus_text(), "(0,0) normal");
}

TEST_F(Board, ClearLeavesOnlyTheGivens)
{
    std::string const dealt = board_text();
    type(0, 7, 5);       // in conflict with the given 5 of row 7
    type(2, 2, 4, true);
    type(5, 5, 1);
    rules->clear();
    EXPECT_EQ(board_text(), dealt);
    EXPECT_FALSE(rules->may_undo());
    EXPECT_EQ(focus_text(), "none");
    EXPECT_FALSE(key(SDLK_5));
    EXPECT_EQ(board_text(), dealt);
}

TEST_F(Board, EveryActionBringsTheFadedCursorBack)
{
    struct Case {
        char const* what;
        SDLKey k;
        std::string focus;
    };
    Case const cases[] = {
        {"typing", SDLK_5, "(2,2) normal"},
        {"erasing", SDLK_BACKSPACE, "(2,2) normal"},
        {"Space", SDLK_SPACE, "(2,2) pencil"},
        {"an arrow", SDLK_DOWN, "(2,3) normal"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        click(2, 2);
        rules->tick(3000, 3000);
        EXPECT_EQ(alpha(*rules->focused_cell()->cursor), 0);
        key(c.k);
        EXPECT_EQ(focus_text(), c.focus);
        EXPECT_EQ(alpha(*rules->focused_cell()->cursor), 255);
    }
}

TEST_F(Board, DrawsGridThenEachCellThenSparks)
{
    click(0, 1, true);
    key(SDLK_4);
    key(SDLK_9);
    type(0, 0, 1);  // its solution: eight sparks
    rules->tick(0, 0);
    rules->display(nullptr);
    std::vector<BlitJob> const jobs = frame_test::drawn();
    // The grid, the focused (0, 0) with its cursor under its digit, the marks of (0, 1), the 27
    // givens, the sparks.
    ASSERT_EQ(jobs.size(), 1u + 2u + 2u + 27u + 8u);
    EXPECT_EQ(jobs[0].sp, SudokuRules::_grid_surf);
    EXPECT_EQ(jobs[1].sp, Slot::_cell_normal);
    EXPECT_EQ(jobs[2].sp, Slot::_num_white[1]);
    EXPECT_EQ(jobs[3].sp, Slot::_num_pencil[4]);
    EXPECT_EQ(jobs[4].sp, Slot::_num_pencil[9]);
    EXPECT_EQ(jobs[5].sp, Slot::_num_blue[solution(6, 0)]);
    for (std::size_t i = jobs.size() - 8; i < jobs.size(); ++i)
        EXPECT_EQ(jobs[i].flags, std::uint32_t(Kt::BLIT_SURF | Kt::BLEND_ADDITIVE)) << i;
}

TEST_F(Board, AFullBoardWinsOnlyWithoutRepeats)
{
    // Swapping the left two column stacks keeps every row, column and box free of repeats, but
    // is not the stored solution.
    auto other = [](int x, int y) { return solution(x < 3 ? x + 3 : x - 3, y); };
    for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 9; ++y) {
            if (x + y == 0) continue;
            type(x, y, other(x, y));
            EXPECT_FALSE(rules->is_won());
        }
    }
    type(0, 0, other(1, 0));  // repeats the digit of (1, 0)
    EXPECT_FALSE(rules->is_won());
    key(digit_key(other(0, 0)));
    EXPECT_NE(other(0, 0), solution(0, 0));
    EXPECT_TRUE(rules->is_won());
}

TEST_F(Board, DebugAidsPencilAndFillAllButOneCell)
{
    // The diagonal is empty: every empty cell has one candidate.
    auto off_diagonal = [](int x, int y) { return x != y; };
    deal(off_diagonal);
    rules->dbg_auto_move();
    rules->dbg_auto_pencil();
    for (int i = 0; i < 9; ++i) EXPECT_EQ(holds(at(i, i)), "marks " + std::to_string(solution(i, i)));
    EXPECT_FALSE(rules->may_undo());

    deal(off_diagonal);
    rules->dbg_win();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(holds(at(i, i)), "digit " + std::to_string(solution(i, i)));
    EXPECT_EQ(holds(at(8, 8)), "marks");
    EXPECT_EQ(focus_text(), "(8,8) normal");
    EXPECT_FALSE(rules->may_undo());
    EXPECT_FALSE(rules->is_won());
    key(digit_key(solution(8, 8)));
    EXPECT_TRUE(rules->is_won());
}

}  // namespace
