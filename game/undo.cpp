// Undo entries: what one typing or erasing changed in a cell, and how to put it back.
#include "game/undo.hpp"

#include "game/slot.hpp"

#include <utility>

UndoEntry::~UndoEntry() = default;

UndoNormalDigit::UndoNormalDigit(Slot* cell_, int prev_, std::vector<int> marks_)
    : cell(cell_), prev(prev_), marks(std::move(marks_))
{
}

UndoNormalDigit::~UndoNormalDigit() = default;

void UndoNormalDigit::execute()
{
    // A cell that held a digit held no marks, so at most one of the two restores has work to do.
    cell->remove_digit();
    if (prev > 0) delete cell->_type_normal_num(prev);
    for (int d : marks) delete cell->_type_pencil_num(d);
}

UndoPencilDigit::UndoPencilDigit(Slot* cell_, int digit_, int prev_) : cell(cell_), digit(digit_), prev(prev_) {}

UndoPencilDigit::~UndoPencilDigit() = default;

void UndoPencilDigit::execute()
{
    // Only the mark it typed, if it is still there: a peer's correct digit may have taken it
    // since, and the other marks are the player's own work.
    cell->remove_mark(digit);
    if (prev > 0) delete cell->_type_normal_num(prev);
}

UndoEraseNormalDigit::UndoEraseNormalDigit(Slot* cell_, int digit_) : cell(cell_), digit(digit_) {}

UndoEraseNormalDigit::~UndoEraseNormalDigit() = default;

void UndoEraseNormalDigit::execute()
{
    if (digit >= 1) delete cell->_type_normal_num(digit);
}

UndoErasePencilDigit::UndoErasePencilDigit(Slot* cell_, int digit_) : cell(cell_), digit(digit_) {}

UndoErasePencilDigit::~UndoErasePencilDigit() = default;

void UndoErasePencilDigit::execute()
{
    // Erasing took the last mark, so appending it restores the order.
    if (digit >= 1) delete cell->_type_pencil_num(digit);
}
