// Reads puzzle files through the game's own reader, back in row-by-row cell order.
#pragma once

#include "game/puzzle_file.hpp"
#include "tools/puzzlegen/tests/plain_counter.hpp"

#include <unistd.h>

#include <string>
#include <vector>

namespace plain {

struct PuzzleRecord {
    Cells givens;
    Cells solution;
};

// Every record the header counts, as PuzFile deals them from "data/<type>.dat" below folder.
inline std::vector<PuzzleRecord> read_records(std::string const& folder, int type, std::uint32_t* count = nullptr)
{
    std::vector<PuzzleRecord> records;
    if (::chdir(folder.c_str()) != 0) return records;
    PuzFile file(type);
    if (count) *count = file.count();
    for (std::uint32_t i = 0; i < file.count(); ++i) {
        auto rec = file.get_puz(int(i));
        PuzzleRecord r;
        for (int k = 0; k < 81; ++k) {
            // The reader keeps cell (x, y) at 9 x + y; k runs row by row.
            r.givens[k] = (unsigned char)rec->puzzle[9 * (k % 9) + k / 9];
            r.solution[k] = (unsigned char)rec->solution[9 * (k % 9) + k / 9];
        }
        records.push_back(r);
    }
    return records;
}

}  // namespace plain
