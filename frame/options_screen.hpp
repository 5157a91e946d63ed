// The options: full screen or window, sound and music volume, effects quality; their screen and
// their file "options.dat".
#pragma once

#include "frame/button_sprite.hpp"
#include "frame/checkbox_sprite.hpp"
#include "frame/hslider_sprite.hpp"
#include "frame/menu_tde.hpp"
#include "frame/sprite.hpp"

#include <string>

// The sliders' values are the stored volumes and, through the effect levels, the effects quality.
// Sliders take effect while dragged; a press on either box switches the display mode at once.
// The file is written whenever the screen is left, and only then.
class OptionsScreen : public MenuTDE,
                      public ButtonSprite::Listener,
                      public CheckboxSprite::Listener,
                      public HSliderSprite::Listener {
public:
    OptionsScreen();
    ~OptionsScreen() override;

    // Ticks the widgets, then applies the slider being dragged.
    void tick(unsigned now, unsigned dt) override;
    void display(SDL_Surface* screen) const override;
    // Escape is the main-menu button.
    bool proc_event(SDL_Event* ev) override;
    // Registers the images (the button's scheduled, the others loaded when the screen shows) and
    // wires the widgets.
    void load(Loader* l) override;
    void on_enqueue() override;
    // Frees the screen's images and saves the options.
    void on_dequeue() override;
    bool on_click(ButtonSprite* b) override;
    bool on_change(CheckboxSprite* box) override;
    bool on_slider_changed(HSliderSprite* s) override;

    // Reads the file and applies the volumes; without a file, the built-in defaults. A file of
    // another kind is ignored and nothing is applied.
    void read();
    // Replaces the file whole when the options differ from what it holds; a failed save leaves the
    // old file.
    void save();
    // The bytes of the file for the options as they are.
    std::string stored_form() const;
    std::string filename() const;
    // Entered and not yet left.
    bool is_open() const { return open_; }
    // Clamped to 0.0-1.0.
    void set_effects_quality(float q);

    bool fullscreen = false;
    Sprite background;
    ButtonSprite mainmenu_button;
    CheckboxSprite fullscreen_box;
    CheckboxSprite window_box;
    HSliderSprite sound_slider;
    HSliderSprite music_slider;
    HSliderSprite effects_slider;

private:
    bool open_ = false;

    // The two boxes from the full-screen flag.
    void show_mode();
    void apply_music(unsigned now);
    void apply_sound();
    void apply_effects();
};

// The program's options, and its options screen.
extern OptionsScreen options;
