// The program: start-up, the frame loop and shutdown over the screens the upper layers provide.
#pragma once

#include <string>
#include <vector>

class TDE;

// What start-up needs of the layers above the frame: their screens and their files.
struct ProgramParts {
    // Registers its images first and is shown at once, without a fade.
    TDE* first_screen = nullptr;
    // Register their images in this order, after the first screen, the particle images and the
    // options screen, the name prompt among them; the menu font follows them.
    std::vector<TDE*> screens;
    // Checks the data the game cannot run without, before the window opens: what is wrong, one
    // line a problem, or empty. A problem ends the program with it on stderr and a non-zero status.
    std::string (*check_data)() = nullptr;
    // Reads every player file, after the options.
    void (*read_players)() = nullptr;
    // Writes every player file, when the loop has ended.
    void (*save_players)() = nullptr;
};

// 0 after a normal end, a quit or a hangup; non-zero, with a message on stderr, when the command
// line is refused, the data check fails or no video mode can be set, and when the display is lost
// mid-run or a failure ends the game (after the players are saved, as at a quit).
int tev_main(int argc, char** argv, ProgramParts const& parts);
