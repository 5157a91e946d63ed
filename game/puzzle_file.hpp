// The read-only puzzle files, one per difficulty, and the start-up check that they can deal.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class PuzFile {
public:
    static constexpr std::uint32_t magic = 0x3BF7CBC8;
    static constexpr long header_size = 12;
    static constexpr int cells = 81;
    static constexpr long record_size = 2 * cells;

    // One record. Cell (x, y), x the column, is at [9 * x + y]: column by column, unlike the file.
    struct Record {
        int index = 0;
        int puzzle[cells] = {};    // 0 for an empty cell, else the given digit
        int solution[cells] = {};
    };

    // Why a file cannot deal, for the start-up check.
    enum class Status { ok, missing, foreign };

    // Opens "data/<type>.dat" below the working directory and reads its header. Anything there but
    // a regular file counts as missing: the open does not wait on a FIFO.
    explicit PuzFile(int type);
    ~PuzFile();
    PuzFile(PuzFile const&) = delete;
    PuzFile& operator=(PuzFile const&) = delete;

    static std::string filename(int type);

    // 0 unless the file opened and its magic matched.
    std::uint32_t count() const { return count_; }
    Status status() const { return status_; }
    // Why the file did not open, as Kt::io::open_to_read gives it; 0 when it did.
    int open_error() const { return open_error_; }
    // The file's size in bytes; 0 when it did not open.
    std::uint64_t size() const { return size_; }

    // Record i of the file; bytes beyond the end of the file read as empty cells.
    std::unique_ptr<Record> get_puz(int i);
    // Every record the header counts, one record_size bytes after another; false when the file
    // does not hold them all.
    bool read_records(std::vector<unsigned char>& out);
    // The digit a puzzle byte deals: only 1 to 9 have digit images, and anything larger comes from
    // damage and stays an empty cell.
    static int dealt_digit(unsigned char byte) { return byte <= 9 ? byte : 0; }

private:
    FILE* file_ = nullptr;
    std::uint32_t count_ = 0;
    std::uint64_t size_ = 0;
    Status status_ = Status::missing;
    int open_error_ = 0;
};

// Empty when every difficulty's puzzle file can deal; otherwise one line per unusable file, naming
// it and, for a record that could never be won, the record. A file must hold exactly the records
// its header counts, and every record givens that break no rule and agree with its stored solution,
// itself a solved grid. Start-up prints that on stderr and stops: without puzzles there is no game.
std::string check_puzzle_files();
