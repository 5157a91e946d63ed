// Hidden and naked singles: the survey of every single the board offers at once.
#include "tools/puzzlegen/techniques.hpp"

namespace puzzlegen {

namespace {

// One scan gathers the single moves of the board, first cell by cell for naked singles, then unit
// by unit for hidden ones, and leaves the board as it was. The two technique functions each run
// that whole scan again and place just the first move of their kind in cell order.
bool place_first(Board& b, std::array<std::uint8_t, 81> const& digits)
{
    for (int c = 0; c < 81; ++c) {
        if (digits[c] != 0) {
            b.place(c, digits[c]);
            return true;
        }
    }
    return false;
}

}  // namespace

SingleMoves find_singles(Board const& b)
{
    SingleMoves m;
    auto const& t = tables();
    for (int c = 0; c < 81; ++c) {
        if (b.value(c) != 0) continue;
        DigitMask cand = b.candidates(c);
        if (cand == 0) m.contradiction = true;
        if (popcount(cand) == 1) {
            m.naked[c] = std::uint8_t(first_digit(cand));
            ++m.naked_count;
        }
    }
    for (int u = 0; u < 27; ++u) {
        unsigned once = 0, twice = 0, placed = 0;
        for (int c : t.unit_cells[u]) {
            if (b.value(c) != 0) placed |= digit_bit(b.value(c));
            // The order matters: with once updated first, each candidate would count as seen
            // twice. Cells holding 12 and 23 give once 123 and twice 2, so 1 and 3 are hidden.
            twice |= once & b.candidates(c);
            once |= b.candidates(c);
        }
        if ((once | placed) != all_digits) m.contradiction = true;
        for (unsigned hidden = once & ~twice; hidden; hidden &= hidden - 1) {
            int d = first_digit(hidden);
            int c = 0;
            for (int cell : t.unit_cells[u]) {
                if (b.candidates(cell) & digit_bit(d)) c = cell;
            }
            // A cell can be the only place for one digit in its row, column and box alike, and
            // counts once.
            if (m.hidden[c] == 0) ++m.hidden_count;
            else if (m.hidden[c] != d) m.contradiction = true;
            m.hidden[c] = std::uint8_t(d);
        }
    }
    for (int c = 0; c < 81; ++c) {
        if (m.naked[c] != 0 && m.hidden[c] != 0 && m.naked[c] != m.hidden[c]) m.contradiction = true;
    }
    return m;
}

bool hidden_single(Board& b) { return place_first(b, find_singles(b).hidden); }

bool naked_single(Board& b) { return place_first(b, find_singles(b).naked); }

}  // namespace puzzlegen
