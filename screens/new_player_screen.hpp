// The new-player screen: the name of the player whose profile slot is empty, asked before the menu opens.
#pragma once

#include "frame/button_sprite.hpp"
#include "frame/menu_tde.hpp"
#include "frame/sprite.hpp"
#include "frame/text_sprite.hpp"

// There is no way out but a name: Escape does nothing here. Continue is enabled while the field
// holds a name; it, or Return, gives the name to the current player and opens the main menu.
class NewPlayerScreen : public MenuTDE, public ButtonSprite::Listener {
public:
    NewPlayerScreen();
    ~NewPlayerScreen() override;

    void tick(unsigned now, unsigned dt) override;
    void display(SDL_Surface* screen) const override;
    bool proc_event(SDL_Event* ev) override;
    // Registers the background; schedules the button's pictures and the cursor.
    void load(Loader* l) override;
    void on_enqueue() override;
    void on_dequeue() override;
    bool on_click(ButtonSprite* b) override;

    // The current player takes the typed name; then the main menu, greeting it.
    void finish();

    Sprite bg;
    ButtonSprite bcontinue;
    TextSprite name;
};

extern NewPlayerScreen newplayerscreen;
