// The screens of the layers above the frame that frame code leads to, set by the program at start-up.
#pragma once

class HighScoresScreenBase;
class TDE;

// Null until the program sets them at start-up, before any screen takes input; a screen that would
// lead to a null link stays where it is. Not owned.
struct ScreenLinks {
    TDE* main_menu = nullptr;
    TDE* choose_game = nullptr;
    HighScoresScreenBase* high_scores = nullptr;
    TDE* game = nullptr;
};

ScreenLinks& screen_links();
