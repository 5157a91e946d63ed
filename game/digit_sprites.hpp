// The sprites of a cell's digit and of its pencil marks.
#pragma once

#include "frame/fade_sprite.hpp"
#include "frame/sprite.hpp"

class Slot;

// The cell's digit in the colour of its state, at the cell's origin; rebuilt whenever the digit or
// its colour changes.
class NormalDigit : public FadeInSprite {
public:
    // With fade the digit comes in over a second (a dealt digit); without, at full strength at once.
    NormalDigit(Slot& s, bool fade);
    ~NormalDigit() override;

    int digit;
};

// One pencil mark, at the place of its rank k in the cell's marks.
class PencilDigit : public Sprite {
public:
    PencilDigit(Slot& s, int d, int k);
    ~PencilDigit() override;

    int digit;
};
