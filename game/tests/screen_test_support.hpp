// Test support for the game screen and its celebration: every image they load as files, the music
// they queue as the controller runs it, and a stand-in high-score table.
#pragma once

#include "game/high_scores_base.hpp"
#include "game/tests/board_test_support.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace screen_test {

// The stems of the game screen's five buttons, in their order.
inline std::vector<std::string> const& button_stems()
{
    static std::vector<std::string> const stems = {"newpuzzle", "clear", "undo", "changedifficulty", "mainmenu"};
    return stems;
}

// Every image of the board, the screen and the celebration, written on first use and loaded.
inline void load_screen_images()
{
    board_test::load_board_images();
    frame_test::image_file(".i/game/time_diff_bg.png", 300, 150);
    for (std::string const& stem : button_stems())
        for (char const* state : {"_up", "_over", "_down", "_off"})
            frame_test::image_file(".i/game/" + stem + state + ".png", 280, 90);
    for (int n = 0; n < 22; ++n) frame_test::image_file(".i/game/bg/bg" + std::to_string(n) + ".jpg", 64, 48);
    frame_test::image_file(".i/game/congrats.png", 420, 60);
    frame_test::image_file(".i/game/congrats_newrank.png", 630, 48);
    frame_test::image_file(".i/game/congrats_halloffame.png", 788, 36);
    for (int n = 0; n < 5; ++n) frame_test::image_file(".i/game/congrats_stars" + std::to_string(n) + ".png", 334, 70);
    frame_test::image_file(".i/game/congrats2.png", 400, 40);
    for (int k = 0; k < 6; ++k)
        for (int f = 0; f < 2; ++f)
            frame_test::image_file(".i/game/bf/b" + std::to_string(k) + "_" + std::to_string(f) + ".png", 40, 30);
}

// Opens the mixer on SDL's dummy driver, once per process, with a resource pack of the program's
// four music tracks in the working folder; a failure fails the caller.
void open_music();

// Whether the music controller's queue holds exactly jobs that last these times of frame time, in
// this order: each is ticked for its time less 1 ms, then for 1 ms, and the queue must have run out
// exactly then. The controller is cleared afterwards.
::testing::AssertionResult queue_runs(std::vector<unsigned> const& lengths);

// The planned lengths of the program's tracks, and of an endless play.
constexpr unsigned game_track_ms[3] = {276000, 231000, 239000};
constexpr unsigned endless_ms = 0xFFFFFFFFu;
constexpr unsigned fade_out_ms = 500;

// The game screen's music: the three game tracks once each, 16 times over.
inline std::vector<unsigned> game_music()
{
    std::vector<unsigned> out;
    for (int round = 0; round < 16; ++round) out.insert(out.end(), std::begin(game_track_ms), std::end(game_track_ms));
    return out;
}

// A high-score table that keeps nothing: it notes the times it is asked about and the rows added.
class StandInTable : public HighScoresScreenBase {
public:
    void read() override {}
    void save() override {}
    bool is_highscore(unsigned time) const override
    {
        offered.push_back(time);
        return qualifies;
    }
    int add_score(std::string const& name, unsigned time, unsigned type) override
    {
        added.push_back(name + " " + std::to_string(time) + " " + std::to_string(type));
        return 0;
    }
    bool on_click(ButtonSprite*) override { return false; }

    bool qualifies = true;
    mutable std::vector<unsigned> offered;
    std::vector<std::string> added;
};

}  // namespace screen_test
