// Cells: what typing and erasing change and the entries they yield, the places of the marks, the
// colour and alpha of digits and cursors, clearing, and the image tables.
#include "game/slot.hpp"

#include "game/tests/board_test_support.hpp"
#include "game/undo.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using board_test::alpha;
using board_test::holds;

class Cells : public board_test::WithBoardImages {};

// The kind of entry and what it recorded; "none" for null. Deletes the entry.
std::string entry_text(UndoEntry* e)
{
    // Takes ownership at once, so the entry is freed whichever branch runs. Null is fine: each
    // dynamic_cast then yields null and the text is "none".
    std::unique_ptr<UndoEntry> const owned(e);
    std::ostringstream out;
    if (auto* n = dynamic_cast<UndoNormalDigit*>(e)) {
        out << "digit over " << n->prev << " and marks";
        for (int d : n->marks) out << " " << d;
    } else if (auto* p = dynamic_cast<UndoPencilDigit*>(e)) {
        out << "mark " << p->digit << " over " << p->prev;
    } else if (auto* en = dynamic_cast<UndoEraseNormalDigit*>(e)) {
        out << "erased digit " << en->digit;
    } else if (auto* ep = dynamic_cast<UndoErasePencilDigit*>(e)) {
        out << "erased mark " << ep->digit;
    } else {
        out << "none";
    }
    return out.str();
}

// Puts the digit, or else the marks in their order, into the cell, unrecorded.
void fill(Slot& s, int digit, std::vector<int> const& marks)
{
    // The typing functions hand their undo entry to the caller, so it is deleted here. Digit and
    // marks exclude each other: a mark typed after a digit would take its place.
    if (digit) delete s._type_normal_num(digit);
    for (int d : marks) delete s._type_pencil_num(d);
}

// Each entry must hold what is needed to go back: a mark over a digit notes the digit it replaced,
// a digit over marks notes all of them in order. Typing the same digit again still yields an
// entry, while an existing mark, or a digit outside 1 to 9, changes nothing and yields null.
TEST_F(Cells, TypingAndErasingYieldTheEntryThatTakesThemBack)
{
    enum Op { normal, pencil, erase_normal, erase_pencil };
    struct Case {
        char const* what;
        int digit;
        std::vector<int> marks;
        Op op;
        int d;
        std::string want_cell;
        std::string want_entry;
    };
    Case const cases[] = {
        {"mark over a digit", 3, {}, pencil, 5, "marks 5", "mark 5 over 3"},
        {"mark already there", 0, {5}, pencil, 5, "marks 5", "none"},
        {"mark appended", 0, {9, 1}, pencil, 5, "marks 9 1 5", "mark 5 over 0"},
        {"digit over marks", 0, {1, 6}, normal, 6, "digit 6", "digit over 0 and marks 1 6"},
        {"digit over a digit", 3, {}, normal, 7, "digit 7", "digit over 3 and marks"},
        {"the same digit again", 3, {}, normal, 3, "digit 3", "digit over 3 and marks"},
        {"no digit 0", 3, {}, normal, 0, "digit 3", "none"},
        {"no digit 10", 0, {2}, normal, 10, "marks 2", "none"},
        {"erase takes the last mark entered", 0, {2, 7, 4}, erase_pencil, 0, "marks 2 7", "erased mark 4"},
        {"erase in pencil mode spares a digit", 4, {}, erase_pencil, 0, "digit 4", "none"},
        {"erase a digit", 4, {}, erase_normal, 0, "marks", "erased digit 4"},
        {"erase an empty cell", 0, {}, erase_normal, 0, "marks", "none"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Slot s;
        fill(s, c.digit, c.marks);
        UndoEntry* e = nullptr;
        switch (c.op) {
        case normal: e = s._type_normal_num(c.d); break;
        case pencil: e = s._type_pencil_num(c.d); break;
        // _erase takes no mode. It goes by the kind of cursor in the cell, so the focus has to be
        // set first.
        case erase_normal: s.obtain_normal_focus(); e = s._erase(); break;
        case erase_pencil: s.obtain_pencil_focus(); e = s._erase(); break;
        }
        EXPECT_EQ(holds(s), c.want_cell);
        // The sprite and the number must agree: a digit sprite exists exactly when num is not 0.
        EXPECT_EQ(s.digit != nullptr, s.num != 0);
        EXPECT_EQ(entry_text(e), c.want_entry);
    }
}

// Places depend on the order of entry, not on the digit: marks stand 23 pixels apart and the
// fourth starts a new line, 23 lower. The centre lies 35 pixels from the origin both ways.
TEST_F(Cells, MarksStandThreeToALineInEntryOrder)
{
    Slot s;
    s.x = 3;
    s.y = 4;
    fill(s, 0, {1, 5, 9, 2});
    // Cell (3, 4) has its origin at (245, 348).
    std::vector<Kt::Vec2<int>> const want = {{245, 348}, {268, 348}, {291, 348}, {245, 371}};
    ASSERT_EQ(s.marks.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
        EXPECT_EQ(s.marks[k]->pos(), want[k]) << "mark " << k;
        EXPECT_EQ(s.marks[k]->image, Slot::_num_pencil[s.marks[k]->digit]);
    }
    EXPECT_EQ(s.centre(), Kt::Vec2<int>(280, 383));

    std::ostringstream text;
    text << s;
    // The boxes are counted from 0, so the middle one is 4.
    EXPECT_EQ(text.str(), "(3,4) square=4 pencil=(1 5 9 2 )");

    // Taking one out of the middle slides those behind it to their new places over 200 ms.
    ASSERT_TRUE(s.remove_mark(5));
    // The mark is already gone, so the second call reports false.
    EXPECT_FALSE(s.remove_mark(5));
    // Removing a mark does not move the others; this call starts the slide. The 9 goes from x 291
    // to 268, and halfway it stands at 279.5, cut to 279.
    s.slide_pencildigits();
    for (PencilDigit* m : s.marks) m->tick(0, 100);
    EXPECT_EQ(s.marks[1]->pos(), Kt::Vec2<int>(279, 348));  // halfway from the third place
    for (PencilDigit* m : s.marks) m->tick(0, 100);
    EXPECT_EQ(s.marks[1]->pos(), Kt::Vec2<int>(268, 348));
    EXPECT_EQ(s.marks[2]->pos(), Kt::Vec2<int>(291, 348));
}

// A conflict outranks given: red covers both, and the colour beneath returns when the conflict
// ends.
TEST_F(Cells, DigitColourFollowsGivenAndConflict)
{
    struct Case {
        bool given, conflict;
        Surf* const* table;
    };
    Case const cases[] = {
        {false, false, Slot::_num_white},
        {true, false, Slot::_num_blue},
        {false, true, Slot::_num_red},
        {true, true, Slot::_num_red},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.given ? "given" : "typed") + (c.conflict ? ", in conflict" : ""));
        Slot s;
        // The flag goes in before the digit is dealt, so the sprite is blue from the start.
        if (c.given) s.flags |= Slot::given;
        s.deal_num(6);
        if (c.conflict) s.conflict();
        EXPECT_EQ(s.digit->image, c.table[6]);
        // Unchanged flags rebuild nothing: the sprite keeps its fade halfway, where a new one
        // would stand at full strength.
        s.digit->set_fade_duration(1000);
        s.digit->start_fade();
        s.digit->tick(0, 500);
        // 127 is half of 255, a value a rebuilt sprite would not have.
        ASSERT_EQ(alpha(*s.digit), 127);
        // Repeats the state the cell is already in, which must leave the sprite untouched.
        if (c.conflict) s.conflict(); else s.clear_conflict();
        EXPECT_EQ(alpha(*s.digit), 127);
        s.clear_conflict();
        EXPECT_EQ(s.digit->image, (c.given ? Slot::_num_blue : Slot::_num_white)[6]);
    }

    // A flag left over from an erased digit goes without building a sprite.
    Slot emptied;
    emptied.deal_num(2);
    emptied.conflict();
    // Removing the digit leaves the conflict flag standing, so clear_conflict meets a flag with no
    // sprite to recolour.
    emptied.remove_digit();
    emptied.clear_conflict();
    EXPECT_FALSE(emptied.in_conflict());
    EXPECT_EQ(emptied.digit, nullptr);
}

// clear takes away the cursor, the marks, a typed digit and the conflict. For a given cell the
// digit stays and turns back to blue.
TEST_F(Cells, ClearKeepsOnlyAGivenDigit)
{
    Slot given;
    given.flags |= Slot::given;
    given.deal_num(8);
    given.conflict();
    given.obtain_pencil_focus();
    given.clear();
    // An exact comparison, so that no other flag, conflict included, can remain.
    EXPECT_EQ(given.flags, std::uint32_t(Slot::given));
    EXPECT_EQ(given.cursor, nullptr);
    EXPECT_EQ(given.digit->image, Slot::_num_blue[8]);

    Slot typed;
    // Two rounds on one cell, first with marks and then with a digit, because a cell cannot hold
    // both.
    fill(typed, 0, {3, 4});
    typed.obtain_normal_focus();
    typed.clear();
    EXPECT_EQ(holds(typed), "marks");
    fill(typed, 5, {});
    typed.conflict();
    typed.clear();
    EXPECT_EQ(holds(typed), "marks");
    EXPECT_EQ(typed.digit, nullptr);
    EXPECT_EQ(typed.flags, 0u);
}

TEST_F(Cells, DigitsAndCursorsFadeOnTheirClocks)
{
    // The alpha after ticking to each time in turn.
    auto alphas = [](Sprite& sp, std::vector<unsigned> const& times) {
        std::vector<int> out;
        unsigned t = 0;
        for (unsigned at : times) {
            sp.tick(at, at - t);
            t = at;
            out.push_back(alpha(sp));
        }
        return out;
    };
    Slot s;
    s.flags |= Slot::given;
    s.deal_num(4);
    // A dealt given fades in over 1000 ms, while a typed digit is at full strength from its first
    // frame.
    EXPECT_EQ(alphas(*s.digit, {0, 500, 1000}), (std::vector<int>{0, 127, 255}));
    Slot typed;
    fill(typed, 4, {});
    EXPECT_EQ(alphas(*typed.digit, {0}), std::vector<int>{255});

    s.obtain_normal_focus();
    EXPECT_EQ(s.cursor->image, Slot::_cell_normal);
    // The cursor stays solid for 2000 ms, fades out over the next 1000 and then remains invisible.
    EXPECT_EQ(alphas(*s.cursor, {0, 1999, 2000, 2500, 3000, 9000}), (std::vector<int>{255, 255, 255, 127, 0, 0}));
    // Starting again brings the faded cursor back to full strength, with the waiting time in front
    // of it once more.
    s.cursor->start_fade();
    EXPECT_EQ(alpha(*s.cursor), 255);
    s.obtain_pencil_focus();
    EXPECT_EQ(s.cursor->image, Slot::_cell_pencil);
    EXPECT_EQ(s.cursor->pos(), s.origin());
}

// Tables are indexed by the digit, but the files are numbered from 0, so digit 5 uses the file
// that starts with 4. Entry 0 is null because no digit 0 exists.
TEST_F(Cells, ImageTablesHoldTheNamedImages)
{
    struct Case {
        Surf* s;
        char const* name;
    };
    Case const cases[] = {
        {Slot::_num_white[1], ".i/game/numbers/0_white.png"},
        {Slot::_num_blue[2], ".i/game/numbers/1_blue.png"},
        {Slot::_num_pencil[5], ".i/game/numbers/4_pencil.png"},
        {Slot::_num_red[9], ".i/game/numbers/8_red.png"},
        {Slot::_cell_normal, ".i/game/cell_cursor.png"},
        {Slot::_cell_pencil, ".i/game/cell_pencilcursor.png"},
        {SudokuRules::_grid_surf, ".i/game/grid.png"},
    };
    for (Case const& c : cases) {
        // Stops before the name is read through a null pointer.
        ASSERT_NE(c.s, nullptr) << c.name;
        EXPECT_EQ(c.s->name(), c.name);
    }
    for (Surf* const* table : {Slot::_num_white, Slot::_num_blue, Slot::_num_pencil, Slot::_num_red})
        EXPECT_EQ(table[0], nullptr);
}

}  // namespace
