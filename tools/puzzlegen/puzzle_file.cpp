// The puzzle file writer.
#include "tools/puzzlegen/puzzle_file.hpp"

#include <cstdio>

namespace puzzlegen {

namespace {

// Assembles the whole file in memory, header words high byte first whatever the machine's byte
// order, and then writes it in one call.
void put_u32(std::string& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((v >> shift) & 0xFF));
}

}  // namespace

bool write_puzzle_file(std::string const& path, std::vector<Puzzle> const& puzzles)
{
    std::string bytes;
    // Three header words, then 81 + 81 bytes for each puzzle.
    bytes.reserve(12 + 162 * puzzles.size());
    put_u32(bytes, puzzle_file_magic);
    // The reader skips this word.
    put_u32(bytes, 0);
    put_u32(bytes, std::uint32_t(puzzles.size()));
    for (auto const& p : puzzles) {
        bytes.append(p.givens.begin(), p.givens.end());
        bytes.append(p.solution.begin(), p.solution.end());
    }
    std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose flushes the buffer and can be the first to report a full disk; standing left of &&,
    // it runs even after a short write.
    ok = std::fclose(f) == 0 && ok;
    if (ok && std::rename(tmp.c_str(), path.c_str()) == 0) return true;
    std::remove(tmp.c_str());
    return false;
}

}  // namespace puzzlegen
