// The high-score table: the ten fastest solves of all players and difficulties, its screen and its
// file "highscores.dat".
#pragma once

#include "frame/button_sprite.hpp"
#include "frame/sprite.hpp"
#include "frame/text_sprite.hpp"
#include "game/high_scores_base.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The file is read once, at start-up; from then on the table in memory is the master, and the file
// is replaced whole after every insertion.
class HighScoresScreen : public HighScoresScreenBase {
public:
    struct HSEntry {
        std::string name;        // as it was when the time was added
        std::uint32_t time = 0;  // ms; 0 marks an empty row
        std::uint32_t type = 0;  // Player::Game_Type
    };

    static constexpr unsigned row_count = 10;
    static constexpr std::uint32_t file_magic = 0xA5743714u;

    HighScoresScreen();
    ~HighScoresScreen() override;

    void tick(unsigned now, unsigned dt) override;
    void display(SDL_Surface* screen) const override;
    // Escape is the main-menu button.
    bool proc_event(SDL_Event* ev) override;
    // Reads the file, then registers the background, schedules the button and lays out the columns.
    void load(Loader* l) override;
    void on_enqueue() override;
    void on_dequeue() override;

    // Without a file, or with a foreign or damaged one: ten rows of ten minutes in the program's
    // name. Names are cut to a player name's length.
    void read() override;
    // Replaces the file when the table differs from what it holds. A failed write leaves the old
    // file, and so does one that could not be read; the table stays in memory all the same.
    void save() override;
    // The bytes of the file for the table as it is.
    std::string stored_form() const;
    bool is_highscore(unsigned int time) const override;
    // Below every row of the same time; the file is written at once.
    int add_score(std::string const& name, unsigned int time, unsigned int type) override;
    bool on_click(ButtonSprite* b) override;

    // The rows into the texts.
    void resync();
    std::string filename() const;

    Sprite bg;
    ButtonSprite bmainmenu;
    std::vector<HSEntry> rows;  // always row_count, fastest first
    std::array<TextSprite, row_count> names;
    std::array<TextSprite, row_count> times;
    std::array<TextSprite, row_count> types;
};

// The one high-score screen and table, made on the first call.
HighScoresScreen* highscoresscreen();
