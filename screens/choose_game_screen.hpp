// The choice of difficulty before a new game, with the best stars the current player has earned in each.
#pragma once

#include "engine/vec2.hpp"
#include "frame/button_sprite.hpp"
#include "frame/menu_tde.hpp"
#include "frame/sprite.hpp"

#include <SDL.h>

#include <array>
#include <cstdint>

// A click on a difficulty chooses it at once (in the current player, in memory); a second click on
// the same one within 400 ms, continue or Escape go on to the game, through the how-to-play pages
// when the player wants them.
class ChooseGameScreen : public MenuTDE, public ButtonSprite::Listener {
public:
    static constexpr unsigned double_click_ms = 400;

    ChooseGameScreen() = default;
    ~ChooseGameScreen() override;

    void tick(unsigned now, unsigned dt) override;
    void display(SDL_Surface* screen) const override;
    bool proc_event(SDL_Event* ev) override;
    // Registers the images, schedules the buttons' and the current player's stars.
    void load(Loader* l) override;
    void start() override;
    // Loads the background, the glow and the marker, then reads the current player again.
    void on_enqueue() override;
    // Frees the background and the glow; the marker and the stars stay loaded.
    void on_dequeue() override;
    bool on_click(ButtonSprite* b) override;
    // The marker on the player's difficulty, and the star picture of each best rank.
    virtual void resync();

    static Kt::Vec2<int> star_point(unsigned type);
    static Kt::Vec2<int> marker_point(unsigned type);

    Sprite bg;
    ButtonSprite bcontinue;
    std::array<ButtonSprite, 4> bdifficulty;  // by game type
    std::array<Sprite, 4> stars;              // by game type
    Sprite marker;

private:
    // The time of the last tick: a click is handled in the frame that tick began, so it is the click's.
    std::uint32_t _now_ms = 0;
    std::uint32_t _last_click_ms = 0;
    std::int32_t _last_click_index = -1;
};

// The one choice of difficulty, made on the first call.
ChooseGameScreen* choosegamescreen();
