// Undo entries: each kind of change on a cell and its undo bring the cell back as it was.
#include "game/undo.hpp"

#include "game/slot.hpp"
#include "game/tests/board_test_support.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using board_test::alpha;
using board_test::holds;

// Checks that typing or erasing on a single cell returns an entry whose execute() puts the cell's
// content back. Each case prepares a slot through the same typing methods, makes one change,
// compares the text from holds() and then runs the entry. The slot hands the entry over as a bare
// pointer, so the tests delete it or keep it in a unique_ptr.
class Undo : public board_test::WithBoardImages {};

TEST_F(Undo, EveryKindOfEntryRestoresItsCell)
{
    struct Case {
        char const* what;
        int digit;
        std::vector<int> marks;
        std::function<UndoEntry*(Slot&)> change;
        std::string want_after;
    };
    auto normal = [](int d) { return [d](Slot& s) { return s._type_normal_num(d); }; };
    auto pencil = [](int d) { return [d](Slot& s) { return s._type_pencil_num(d); }; };
    // The focus is set first because its mode decides what _erase() takes: in pencil mode the mark
    // entered last (2 7 4 becomes 2 7), in normal mode the digit.
    auto erase_in = [](bool pencil_mode) {
        return [pencil_mode](Slot& s) {
            if (pencil_mode)
                s.obtain_pencil_focus();
            else
                s.obtain_normal_focus();
            return s._erase();
        };
    };
    Case const cases[] = {
        {"digit over marks", 0, {1, 2}, normal(5), "digit 5"},
        {"digit over a digit", 3, {}, normal(7), "digit 7"},
        {"digit over the same digit", 3, {}, normal(3), "digit 3"},
        {"mark over a digit", 8, {}, pencil(6), "marks 6"},
        {"mark beside marks", 0, {4, 1}, pencil(6), "marks 4 1 6"},
        {"erased mark", 0, {2, 7, 4}, erase_in(true), "marks 2 7"},
        {"erased digit", 4, {}, erase_in(false), "marks"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Slot s;
        s.x = 2;
        s.y = 5;
        // The starting state needs no undo, so these entries are deleted at once. A digit of 0
        // means that the cell starts without one.
        if (c.digit) delete s._type_normal_num(c.digit);
        for (int d : c.marks) delete s._type_pencil_num(d);
        std::string const before = holds(s);

        std::unique_ptr<UndoEntry> const entry(c.change(s));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(holds(s), c.want_after);
        entry->execute();
        EXPECT_EQ(holds(s), before);
        // Back in their places and at full strength at once.
        for (std::size_t k = 0; k < s.marks.size(); ++k) EXPECT_EQ(s.marks[k]->pos(), s.mark_pos(int(k)));
        // No tick runs between execute() and these checks, so a digit that still had to fade in
        // would fail them.
        if (s.digit) {
            EXPECT_EQ(s.digit->image, Slot::_num_white[s.num]);
            EXPECT_EQ(alpha(*s.digit), 255);
        }
    }
}

TEST_F(Undo, APencilEntryTakesOnlyTheMarkItTyped)
{
    // The board has removed the typed mark since, as a peer's correct digit does.
    struct Case {
        char const* what;
        int digit;
        std::vector<int> marks;
        int typed;
        std::string want;
    };
    Case const cases[] = {
        {"beside an older mark, the player's, which stays", 0, {3}, 8, "marks 3"},
        {"over a digit, which comes back all the same", 8, {}, 6, "digit 8"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Slot s;
        if (c.digit) delete s._type_normal_num(c.digit);
        for (int d : c.marks) delete s._type_pencil_num(d);
        std::unique_ptr<UndoEntry> const entry(s._type_pencil_num(c.typed));
        // In the first case 3 and then 8 were typed and 8 is taken away here; an entry that simply
        // dropped the last mark would now remove the 3.
        ASSERT_TRUE(s.remove_mark(c.typed));
        entry->execute();
        EXPECT_EQ(holds(s), c.want);
    }
}

}  // namespace
