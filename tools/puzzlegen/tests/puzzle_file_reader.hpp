// A small reader of the puzzle file format, written apart from the generator's writer so that
// the tests read the files as the game will.
#pragma once

#include "tools/puzzlegen/tests/plain_counter.hpp"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace plain {

struct PuzzleRecord {
    Cells givens;
    Cells solution;
};

struct PuzzleFileContents {
    bool opened = false;
    std::size_t size = 0;
    std::uint32_t magic = 0;
    std::uint32_t second = 0;
    std::uint32_t count = 0;
    std::vector<PuzzleRecord> records;  // the whole records that the file holds
};

inline std::uint32_t be32(std::vector<unsigned char> const& b, std::size_t at)
{
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

inline PuzzleFileContents read_puzzle_file(std::string const& path)
{
    PuzzleFileContents f;
    std::ifstream in(path, std::ios::binary);
    if (!in) return f;
    f.opened = true;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    f.size = bytes.size();
    if (bytes.size() < 12) return f;
    f.magic = be32(bytes, 0);
    f.second = be32(bytes, 4);
    f.count = be32(bytes, 8);
    for (std::size_t at = 12; at + 162 <= bytes.size(); at += 162) {
        PuzzleRecord r;
        for (int k = 0; k < 81; ++k) {
            r.givens[k] = bytes[at + k];
            r.solution[k] = bytes[at + 81 + k];
        }
        f.records.push_back(r);
    }
    return f;
}

}  // namespace plain
