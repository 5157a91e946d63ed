// The choice of player: pick one of the five profile slots, create a player in an empty one, or
// delete one who is not current.
#pragma once

#include "frame/button_sprite.hpp"
#include "frame/dialogs.hpp"
#include "frame/menu_tde.hpp"
#include "frame/sprite.hpp"
#include "frame/text_sprite.hpp"

class Surf;

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One row a slot: a select button with the name, and a create button (empty slot) or a delete button
// (used slot) at its end; a mark on the current row. Deleting asks first; creating asks for the name
// with the global prompt. Changes stay in memory until the players are next saved.
class ChoosePlayerScreen : public MenuTDE, public ButtonSprite::Listener {
public:
    static constexpr unsigned row_count = 5;

    ChoosePlayerScreen() = default;
    ~ChoosePlayerScreen() override;

    void tick(unsigned now, unsigned dt) override;
    void display(SDL_Surface* screen) const override;
    // A dialog that is up has every event; otherwise Escape is the main-menu button.
    bool proc_event(SDL_Event* ev) override;
    // Registers the rows' images (loaded while the screen is up) and schedules the main-menu button's.
    void load(Loader* l) override;
    void start() override;
    void on_enqueue() override;
    void on_dequeue() override;
    bool on_click(ButtonSprite* b) override;
    // The rows, the mark and the main menu's greeting from the players.
    virtual void resync();
    // A name prompt still up closes as a quit request closes it: without a name the new slot is
    // given back.
    void close_prompt();

    Sprite bg;
    ButtonSprite bmainmenu;
    std::array<ButtonSprite, row_count> bselect;
    std::array<ButtonSprite, row_count> bcreate;
    std::array<ButtonSprite, row_count> bdelete;
    std::array<TextSprite, row_count> names;
    DeleteDialog deletedlg;
    Sprite mark;

private:
    // The row buttons offered an event: select, and create or delete unless the row is current.
    void offer_to_row(unsigned i, SDL_Event* ev);
    // A prompt closed without a name gives the new slot back and the player before it the turn.
    void name_created_player(std::string const& name);
    // Every image loaded while the screen is up: the background, the mark and the rows' buttons.
    std::vector<Surf*> images_held_while_up() const;

    std::uint32_t _pending_row = 0;  // whose delete button was clicked last
    std::uint32_t _previous_row = 0;  // current before the last create
};

extern ChoosePlayerScreen chooseplayerscreen;

// The players saved at shutdown. A quit empties the stack without telling any screen, so a create
// still waiting for its name is settled first, whichever way the program was quit.
void save_players_at_exit();
