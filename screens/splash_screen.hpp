// The splash screen: the logo on black for three seconds at the start of every run.
#pragma once

#include "frame/menu_tde.hpp"
#include "frame/sprite.hpp"

#include <cstdint>

// Takes no input; leaves for the title screen by itself and starts the menu music as it goes.
class SplashScreen : public MenuTDE {
public:
    static constexpr unsigned duration_ms = 3000;

    SplashScreen() = default;
    ~SplashScreen() override;

    // Counts the frame time; from three seconds on, the switch to the title.
    void tick(unsigned now, unsigned dt) override;
    // Black, then the logo fading in for a second, standing for one and fading out for one.
    void display(SDL_Surface* screen) const override;
    bool proc_event(SDL_Event* ev) override;
    // The logo, loaded at once: it is the first thing shown.
    void load(Loader* l) override;
    void on_enqueue() override;
    void on_dequeue() override;

    // Leaves the stack and brings the title in, without waiting for the three seconds.
    void finish();

    // The logo's alpha intensity at a time since the screen became current; -1 from the end on,
    // when no logo is drawn.
    static int logo_alpha(std::uint32_t elapsed);

    Sprite logo;

private:
    std::uint32_t _elapsed = 0;
};

extern SplashScreen splashscreen;
