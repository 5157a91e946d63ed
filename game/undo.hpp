// Undo entries: what one typing or erasing changed in a cell, and how to put it back.
#pragma once

#include <vector>

class Slot;

// Executing an entry restores its cell through the cell's own operations and never records a new
// entry. The cell is not owned: the board drops its entries before its cells.
class UndoEntry {
public:
    UndoEntry() = default;
    UndoEntry(UndoEntry const&) = delete;
    UndoEntry& operator=(UndoEntry const&) = delete;
    virtual ~UndoEntry();
    virtual void execute() = 0;
};

// A digit was typed: the cell held prev (0 for none) or the marks.
class UndoNormalDigit : public UndoEntry {
public:
    UndoNormalDigit(Slot* cell, int prev, std::vector<int> marks);
    ~UndoNormalDigit() override;
    void execute() override;

    Slot* cell;
    int prev;
    std::vector<int> marks;  // digits in entry order
};

// The pencil mark digit was typed, over the digit prev (0 for none).
class UndoPencilDigit : public UndoEntry {
public:
    UndoPencilDigit(Slot* cell, int digit, int prev);
    ~UndoPencilDigit() override;
    void execute() override;

    Slot* cell;
    int digit;
    int prev;
};

// The digit was erased.
class UndoEraseNormalDigit : public UndoEntry {
public:
    UndoEraseNormalDigit(Slot* cell, int digit);
    ~UndoEraseNormalDigit() override;
    void execute() override;

    Slot* cell;
    int digit;
};

// The most recent mark, of this digit, was erased.
class UndoErasePencilDigit : public UndoEntry {
public:
    UndoErasePencilDigit(Slot* cell, int digit);
    ~UndoErasePencilDigit() override;
    void execute() override;

    Slot* cell;
    int digit;
};
