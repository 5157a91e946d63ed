// Test support for the board: its images as loaded files, cell states as text, the alpha a sprite
// is drawn at, and puzzle files made from a grid.
#pragma once

#include "frame/tests/frame_test_support.hpp"
#include "game/digit_sprites.hpp"
#include "game/puzzle_file.hpp"
#include "game/slot.hpp"
#include "game/sudoku_rules.hpp"
#include "game/tests/test_files.hpp"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace board_test {

// Every image of the board, registered through the game's own schedule and loaded from files of
// its real size written on first use.
inline void load_board_images()
{
    SudokuRulesBase::schedule_load(&loader);
    for (int d = 1; d <= Slot::digits; ++d) {
        for (Surf* s : {Slot::_num_white[d], Slot::_num_blue[d], Slot::_num_red[d]})
            frame_test::image_file(s->name(), Slot::size, Slot::size);
        frame_test::image_file(Slot::_num_pencil[d]->name(), Slot::mark_pitch, Slot::mark_pitch);
    }
    frame_test::image_file(Slot::_cell_normal->name(), Slot::size, Slot::size);
    frame_test::image_file(Slot::_cell_pencil->name(), Slot::size, Slot::size);
    frame_test::image_file(SudokuRules::_grid_surf->name(), 666, 666);
    for (Surf*& p : particles) p = frame_test::test_image(32, 32);
}

// For tests of cells and entries: the images loaded, and no jobs left over for the next test.
class WithBoardImages : public ::testing::Test {
protected:
    void SetUp() override { load_board_images(); }
    void TearDown() override { bjmgr.flip(); }
};

// The alpha the sprite is drawn at now; -1 when it draws nothing.
inline int alpha(Sprite const& s)
{
    s.display(nullptr);
    std::vector<BlitJob> const jobs = frame_test::drawn();
    return jobs.empty() ? -1 : int(jobs.back().ai);
}

// "digit 5" or "marks 1 6": what the cell holds.
inline std::string holds(Slot const& s)
{
    if (s.num) return "digit " + std::to_string(s.num);
    std::string out = "marks";
    for (int d : s.mark_digits()) out += " " + std::to_string(d);
    return out;
}

// A valid solved grid: digit of column x, row y.
inline int solution(int x, int y) { return (3 * y + y / 3 + x) % 9 + 1; }

// A one-record puzzle file of the solved grid, the cells for which given() holds being given.
inline std::string puzzle_file(std::function<bool(int, int)> const& given)
{
    std::string puzzle;
    std::string solved;
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            puzzle += static_cast<char>(given(x, y) ? solution(x, y) : 0);
            solved += static_cast<char>(solution(x, y));
        }
    }
    return game_testing::u32(PuzFile::magic) + game_testing::u32(0) + game_testing::u32(1) + puzzle + solved;
}

// Writes data/<type>.dat below the working folder.
inline void write_puzzles(int type, std::string const& bytes)
{
    std::filesystem::create_directories("data");
    game_testing::write_file(PuzFile::filename(type), bytes);
}

}  // namespace board_test
