// The game screen: the board with its clock, label and five buttons, the celebration of a win, and
// the game music; its clock and its transparent dialog.
#pragma once

#include "frame/button_sprite.hpp"
#include "frame/clock_sprite.hpp"
#include "frame/dialogs.hpp"
#include "frame/sprite.hpp"
#include "frame/tde.hpp"
#include "frame/text_sprite.hpp"

#include <SDL.h>

#include <array>
#include <memory>

class Loader;
class Surf;
class SudokuRulesBase;
class WonDlg;

// The game clock: whatever sets its time also sets the current player's.
class PlayerClock : public ClockSprite {
public:
    PlayerClock() = default;
    ~PlayerClock() override;

    void set_time(unsigned ms) override;
};

// A dialog that, once shown, swallows input until the next tick, which hides it again and runs an
// operation on the game screen. Nothing in the program shows it, so it stays hidden and the screen
// never draws it.
class TransparentDialog : public ContinueDialog {
public:
    TransparentDialog() = default;
    ~TransparentDialog() override;

    void tick(unsigned now, unsigned dt) override;
    bool proc_event(SDL_Event* ev) override;

    // Shows the dialog; op (may be null) runs on the game screen at the next tick.
    void show(void (TDE::*op)());
    using ContinueDialog::show;

private:
    void (TDE::*op_)() = nullptr;
};

// The one screen on which a puzzle is played, reached through playscreen(). It keeps its board
// while it is off the stack: the main menu comes back to it as long as the current player's game is
// in progress and the board was dealt for that player. Its background image stays loaded when it
// leaves.
class PlayScreen : public TDE, public ButtonSprite::Listener, public ClockListener {
public:
    PlayScreen();
    ~PlayScreen() override;
    PlayScreen(PlayScreen const&) = delete;
    PlayScreen& operator=(PlayScreen const&) = delete;

    // The clock runs and the win is tested only while no dialog is up.
    void tick(unsigned now, unsigned dt) override;
    void display(SDL_Surface* screen) const override;
    // Every event is consumed, except that a shown celebration has every event and answers for it.
    // Escape is the main-menu button.
    bool proc_event(SDL_Event* e) override;
    // Once, at start-up: places the widgets and schedules every image of the screen, the board and
    // the celebration.
    void load(Loader* l) override;
    // Drops the queued music, fades out what plays and stops the clock.
    void on_app_input_focus_lost(AppState const& state) override;
    // Queues the game tracks again from the first one and lets the clock run.
    void on_app_input_focus_gained(AppState const& state) override;
    // Resumes the current player's board or deals a new one, then starts the game music.
    void on_enqueue() override;
    // The five buttons; false for anything else.
    bool on_click(ButtonSprite* b) override;
    void clock_seconds_changed(ClockSprite* clock) override;

    // A new puzzle of the current player's difficulty: clock at 0, a new board, the next picture.
    void new_game();
    void do_restart() { new_game(); }
    // The resume steps of coming to the front, without the music.
    void prepare_level();
    // Ends the game in progress and goes to the choice of difficulty, with the menu music.
    void do_changegame();
    // The table, the stars and the player's record for the time just solved, then the celebration.
    void do_won();
    // All five disabled while a dialog is up; otherwise enabled, undo only with something to undo.
    // The label names the current difficulty.
    void sync_buttons();
    // The three game tracks, one play each, 16 times over.
    void plan_music();
    // The background picture of the current player's difficulty and background counter; registered,
    // not loaded.
    Surf* bg_surf() const;
    bool has_dlg() const;

    SudokuRulesBase* rules() const { return rules_.get(); }
    // Null but from a win until the celebration closes.
    WonDlg* celebration() const { return won_.get(); }
    // The player slot the board was dealt for; -1 before the first deal.
    int dealt_for() const { return dealt_for_; }
    // In the order they are ticked, drawn and offered events.
    std::array<ButtonSprite*, 5> buttons();
    std::array<ButtonSprite const*, 5> buttons() const;

    static constexpr int background_count = 22;

    Sprite background;
    Sprite panel;
    ButtonSprite newpuzzle_button;
    ButtonSprite clear_button;
    ButtonSprite undo_button;
    ButtonSprite changedifficulty_button;
    ButtonSprite mainmenu_button;
    PlayerClock clock;
    TransparentDialog transparent_dialog;
    TextSprite label;

private:
    // Menu music and the players saved, then the screen of the link (when set).
    void leave_to(TDE* next);

    std::unique_ptr<SudokuRulesBase> rules_;
    std::unique_ptr<WonDlg> won_;
    int dealt_for_ = -1;
};

// The one game screen, made on first use.
PlayScreen* playscreen();
