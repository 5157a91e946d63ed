// The sprites of a cell's digit and of its pencil marks.
#include "game/digit_sprites.hpp"

#include "game/slot.hpp"

namespace {

constexpr unsigned deal_fade_ms = 1000;

}  // namespace

NormalDigit::NormalDigit(Slot& s, bool fade) : FadeInSprite(s.digit_surf(), s.origin()), digit(s.num)
{
    set_fade_duration(fade ? deal_fade_ms : 0);
}

NormalDigit::~NormalDigit() = default;

PencilDigit::PencilDigit(Slot& s, int d, int k) : Sprite(Slot::_num_pencil[d], s.mark_pos(k)), digit(d) {}

PencilDigit::~PencilDigit() = default;
