// Screen switches: the overlays that fade through black, and tev_transition_to.
#pragma once

#include "frame/tde.hpp"

// Draws the element underneath and swallows every event while it is the front.
class TDEOverlay : public TDE {
public:
    // The inner element is not owned and may be null.
    explicit TDEOverlay(TDE* inner) : inner_(inner) {}
    void display(SDL_Surface* screen) const override;
    bool proc_event(SDL_Event* ev) override;

protected:
    TDE* inner_;
};

// A fade through black over the inner element; it leaves the stack in the first tick in which its
// time exceeds its duration.
class FadeOverlay : public TDEOverlay {
public:
    ~FadeOverlay() override;
    void tick(unsigned now, unsigned dt) override;
    void on_enqueue() override;

protected:
    FadeOverlay(TDE* inner, unsigned duration);
    // The inner element, then, while the fade runs, black at the alpha of its present moment:
    // rising from 0 to 255 when darkening, falling from 255 to 0 otherwise.
    void display_fade(SDL_Surface* screen, bool darkening) const;

    unsigned duration_;
    unsigned elapsed_ = 0;
};

// Darkens the old screen to black, then hands the stack to its fade from black and deletes itself.
class FadeToBlackOverlay : public FadeOverlay {
public:
    // Owns next until it pushes it.
    FadeToBlackOverlay(TDE* inner, TDE* next, unsigned duration);
    ~FadeToBlackOverlay() override;
    void display(SDL_Surface* screen) const override;
    // Tells the old screen it has left, pushes the fade from black, deletes itself.
    void on_dequeue() override;

private:
    TDE* next_;
};

// Brings the new screen up from black, then leaves it as the front and deletes itself.
class FadeFromBlackOverlay : public FadeOverlay {
public:
    FadeFromBlackOverlay(TDE* inner, unsigned duration) : FadeOverlay(inner, duration) {}
    void display(SDL_Surface* screen) const override;
    // The new screen is told that it comes to the front as its fade-in begins.
    void on_enqueue() override;
    void on_dequeue() override;
};

// The one way to change screens: next replaces the front of tde_stack, through black when screen
// fades are on, and always fading in when the stack is empty. Returns before any fade has run.
void tev_transition_to(TDE* next);

// A quit empties tde_stack without telling anyone, so a fade that was running is left with nobody to
// delete it: deletes every such overlay, telling no screen. Shutdown calls it once the loop is over.
void delete_unfinished_transitions();
