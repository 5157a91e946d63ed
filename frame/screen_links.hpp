// The screens of the layers above the frame that frame code leads to, set by the program at start-up.
#pragma once

class HighScoresScreenBase;
class TDE;

// Null until the program sets them; not owned.
struct ScreenLinks {
    TDE* main_menu = nullptr;
    TDE* choose_game = nullptr;
    HighScoresScreenBase* high_scores = nullptr;
};

ScreenLinks& screen_links();
