// The title screen: works off the images and sounds scheduled at start-up, then waits for a click.
#pragma once

#include "frame/button_sprite.hpp"
#include "frame/menu_tde.hpp"
#include "frame/sprite.hpp"

#include <cstdint>

// While it loads it shows the loading picture; once everything is in, the pointer appears and the
// click-to-begin picture breathes. A release of a mouse button or a key leaves, once the images are
// loaded: to the new-player screen when the current slot is empty, else to the main menu.
class TitleScreen : public MenuTDE, public ButtonSprite::Listener {
public:
    // Loading goes on within a frame until this much of it has passed.
    static constexpr unsigned load_budget_ms = 32;
    static constexpr unsigned pulse_period_ms = 4000;

    TitleScreen() = default;
    ~TitleScreen() override;

    // Loads the scheduled images, then the sounds, at least one a frame; afterwards shows the
    // pointer and runs the pulse.
    void tick(unsigned now, unsigned dt) override;
    void display(SDL_Surface* screen) const override;
    // Swallows every event.
    bool proc_event(SDL_Event* ev) override;
    // The background and the loading picture at once; the click-to-begin picture is scheduled.
    void load(Loader* l) override;
    // Frees the pictures, loads the sounds still queued and shows the pointer if still hidden.
    void on_dequeue() override;
    // Leaves for the next screen; refused while images remain, for another button, or once the
    // title has already left the front.
    bool on_click(ButtonSprite* b) override;

    // The switch of an accepted click, without its checks.
    void finish();

    // The click-to-begin picture's alpha intensity at a time of the pulse clock.
    static unsigned char pulse_alpha(std::uint32_t pulse_ms);

    Sprite bg;
    ButtonSprite bbegin;
    Sprite loading;

    // The test's view: the game does not use this.
    std::uint32_t pulse_ms() const { return _pulse_ms; }

private:
    std::uint32_t _pulse_ms = 0;
};

extern TitleScreen titlescreen;
