// The unit and peer tables, and plain checks on whole grids.
#include "tools/puzzlegen/grid.hpp"

namespace puzzlegen {

namespace {

// Computes the cell geometry once and shares it read-only through tables(). The remaining
// functions are stateless passes over a Grid.
CellTables build_tables()
{
    CellTables t{};
    for (int i = 0; i < 9; ++i) {
        for (int j = 0; j < 9; ++j) {
            t.unit_cells[unit_row(i)][j] = std::uint8_t(i * 9 + j);
            t.unit_cells[unit_col(i)][j] = std::uint8_t(j * 9 + i);
            // Box i starts at row i / 3 * 3 and column i % 3 * 3, and j walks it row by row: i =
            // 4, j = 5 gives 27 + 3 + 9 + 2 = 41, which is row 4, column 5.
            t.unit_cells[unit_box(i)][j] = std::uint8_t((i / 3) * 27 + (i % 3) * 3 + (j / 3) * 9 + j % 3);
        }
    }
    for (int c = 0; c < 81; ++c) {
        t.cell_units[c] = {std::uint8_t(unit_row(row_of(c))), std::uint8_t(unit_col(col_of(c))),
                           std::uint8_t(unit_box(box_of(c)))};
    }
    for (int a = 0; a < 81; ++a) {
        int n = 0;
        for (int b = 0; b < 81; ++b) {
            bool peer = a != b && (row_of(a) == row_of(b) || col_of(a) == col_of(b) || box_of(a) == box_of(b));
            t.is_peer[a][b] = peer;
            // Eight cells of the row, eight of the column and four more of the box make exactly
            // 20, the size of the array.
            if (peer) t.peers[a][n++] = std::uint8_t(b);
        }
    }
    return t;
}

}  // namespace

CellTables const& tables()
{
    // A local static is initialised once, even when several threads make the first call together.
    static CellTables const t = build_tables();
    return t;
}

int count_givens(Grid const& g)
{
    int n = 0;
    for (auto v : g) n += v != 0;
    return n;
}

bool is_valid_solution(Grid const& g)
{
    for (auto const& unit : tables().unit_cells) {
        unsigned seen = 0;
        for (int c : unit) {
            // Must come before digit_bit, which would shift by a negative count for 0.
            if (g[c] < 1 || g[c] > 9) return false;
            seen |= digit_bit(g[c]);
        }
        // Nine cells can fill nine bits only when no digit repeats.
        if (seen != all_digits) return false;
    }
    return true;
}

bool agrees_with(Grid const& p, Grid const& s)
{
    for (int c = 0; c < 81; ++c) {
        if (p[c] != 0 && p[c] != s[c]) return false;
    }
    return true;
}

bool is_symmetric(Grid const& g)
{
    for (int c = 0; c < 81; ++c) {
        if ((g[c] != 0) != (g[mirror_of(c)] != 0)) return false;
    }
    return true;
}

std::string to_text(Grid const& g)
{
    std::string s(81, '.');
    for (int c = 0; c < 81; ++c) {
        if (g[c] >= 1 && g[c] <= 9) s[c] = char('0' + g[c]);
    }
    return s;
}

Grid from_text(std::string const& text)
{
    Grid g{};
    for (int c = 0; c < 81 && c < int(text.size()); ++c) {
        if (text[c] >= '1' && text[c] <= '9') g[c] = std::uint8_t(text[c] - '0');
    }
    return g;
}

}  // namespace puzzlegen
