// The high-score table as the game screen sees it; the menu screens provide the table itself.
#pragma once

#include "frame/button_sprite.hpp"
#include "frame/menu_tde.hpp"

#include <string>

// A menu screen that also keeps the table of the ten fastest solves.
class HighScoresScreenBase : public MenuTDE, public ButtonSprite::Listener {
public:
    ~HighScoresScreenBase() override = default;

    // Fills the table from its file, or with the defaults.
    virtual void read() = 0;
    // Writes the whole table to its file.
    virtual void save() = 0;
    // Whether a solving time in ms would enter the table; a time of 0 never does.
    virtual bool is_highscore(unsigned int time) const = 0;
    // Inserts the row and writes the file at once; the row it went into, or -1 when it did not
    // qualify.
    virtual int add_score(std::string const& name, unsigned int time, unsigned int type) = 0;
};
