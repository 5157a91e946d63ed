// The main menu: play, options, high scores, help and quit, the greeting that leads to the choice of
// player, and the quit confirmation.
#pragma once

#include "frame/button_sprite.hpp"
#include "frame/dialogs.hpp"
#include "frame/menu_tde.hpp"
#include "frame/sprite.hpp"
#include "frame/text_sprite.hpp"

#include <array>

// While the quit dialog is up it has every event, and only the background shows beneath it.
class MainMenuScreen : public MenuTDE, public ButtonSprite::Listener {
public:
    MainMenuScreen() = default;
    ~MainMenuScreen() override;

    // The buttons' sparks keep moving under the dialog.
    void tick(unsigned now, unsigned dt) override;
    void display(SDL_Surface* screen) const override;
    // Escape asks whether to quit; a confirmed quit saves the players and empties the stack.
    bool proc_event(SDL_Event* ev) override;
    // Schedules every image and loads the quit dialog's at once.
    void load(Loader* l) override;
    // Switches to the screen of the button; quit opens the dialog.
    bool on_click(ButtonSprite* b) override;

    // The greeting names the current player; called by the screens that change the player before
    // they switch here.
    void resync();

    // In the order they are ticked, drawn and offered events.
    std::array<ParticleButton*, 6> buttons();
    std::array<ParticleButton const*, 6> buttons() const;

    Sprite bg;
    ParticleButton bplay;
    ParticleButton boptions;
    ParticleButton bhelp;
    ParticleButton bhighscores;
    ParticleButton bquit;
    ParticleButton bchangeplayer;
    QuitDialog quitdlg;
    TextSprite welcome;
};

extern MainMenuScreen mainmenu;
