// Modal dialogs over the screen that owns them: two buttons, a name prompt, one button.
#pragma once

#include "engine/vec2.hpp"
#include "frame/button_sprite.hpp"
#include "frame/sprite.hpp"
#include "frame/tde.hpp"
#include "frame/text_sprite.hpp"

#include <memory>
#include <string>

// A dialog never stands on tde_stack. While shown, its owner ticks it, draws it over itself,
// passes it every event and nothing else, and after each event reads shown to learn whether it
// closed and how.

// Yes or no. For its first 500 ms of frame time it takes no input, so a click or key meant for
// the screen underneath does not answer it by accident.
class ConfirmDialog : public TDE, public ButtonSprite::Listener {
public:
    ConfirmDialog();
    ~ConfirmDialog() override;

    // Only while shown.
    void tick(unsigned now, unsigned dt) override;
    void display(SDL_Surface* screen) const override;
    // Escape cancels; Space, Return and keypad Enter confirm; mouse events go to the buttons.
    bool proc_event(SDL_Event* ev) override;
    // The background and the buttons' state images into memory at once.
    void load(Loader* l) override;
    bool on_click(ButtonSprite* b) override;

    // Clears the result and restarts the input guard.
    virtual void show();
    virtual bool allow_events() const { return _elapsed > input_guard_ms; }
    // Dims the whole screen by a fifth.
    virtual void _display_overlay(SDL_Surface* screen) const;
    virtual void _display_bg(SDL_Surface* screen) const;
    virtual void _display_buttons(SDL_Surface* screen) const;
    // Every way of closing comes through here.
    virtual void finish(bool r);

    static Kt::Vec2<int> default_bg_pos() { return {120, 162}; }
    static Kt::Vec2<int> default_bconfirm_pos_offset() { return {82, 304}; }
    static Kt::Vec2<int> default_bcancel_pos_offset() { return {403, 304}; }
    // A dialog with its background at bg_pos and each button at bg_pos plus its offset, wired.
    static std::unique_ptr<ConfirmDialog> CreateOMatic(Kt::Vec2<int> bg_pos, Surf* bg_image,
                                                       Kt::Vec2<int> confirm_offset, Surf* confirm_normal,
                                                       Surf* confirm_over, Surf* confirm_down,
                                                       Kt::Vec2<int> cancel_offset, Surf* cancel_normal,
                                                       Surf* cancel_over, Surf* cancel_down);

    static constexpr unsigned input_guard_ms = 500;

    bool shown = false;
    bool result = false;  // how it was last closed: true when confirmed
    Sprite bg;
    ButtonSprite bconfirm;
    ButtonSprite bcancel;

protected:
    // Schedules the background and the confirm button's images from their names, the common
    // cancel button's, and wires both buttons.
    void schedule_images(Loader* l, std::string const& bg_name, std::string const& confirm_stem);

private:
    unsigned _elapsed = 0;
};

// Asks whether to quit; its images are in memory from start-up on.
class QuitDialog : public ConfirmDialog {
public:
    ~QuitDialog() override;
    void load(Loader* l) override;
};

// Asks whether to delete a player.
class DeleteDialog : public ConfirmDialog {
public:
    ~DeleteDialog() override;
    void load(Loader* l) override;
};

// A text field and a button that is enabled while the field is not empty. It has no result:
// the owner reads the text, also after Escape.
class PromptDialog : public TDE, public ButtonSprite::Listener {
public:
    PromptDialog();
    ~PromptDialog() override;

    void tick(unsigned now, unsigned dt) override;
    void display(SDL_Surface* screen) const override;
    // Consumes every event while shown; Escape closes, and so does Enter on a non-empty text.
    bool proc_event(SDL_Event* ev) override;
    using TDE::load;
    bool on_click(ButtonSprite* b) override;

    // The text stays from the last time.
    virtual void show();
    virtual void show(std::string const& s);
    virtual void finish();

    bool shown = false;
    Sprite bg;
    ButtonSprite bconfirm;
    TextSprite text;

private:
    void sync_button();
};

// The prompt for a new player's name, at most 14 characters centred on the dialog.
class EnterNameDialog : public PromptDialog {
public:
    ~EnterNameDialog() override;
    void load(Loader* l) override;
};

// One button; the same input guard as the two-button dialog. Its images are a subclass's.
class ContinueDialog : public TDE, public ButtonSprite::Listener {
public:
    ContinueDialog();
    ~ContinueDialog() override;

    void tick(unsigned now, unsigned dt) override;
    void display(SDL_Surface* screen) const override;
    // Consumes every event while shown and past the guard; Escape, Space and Enter close it.
    bool proc_event(SDL_Event* ev) override;
    // Registers the dialog with its button.
    void load(Loader* l) override;
    bool on_click(ButtonSprite* b) override;

    virtual void show();
    virtual bool allow_events() const { return _elapsed > ConfirmDialog::input_guard_ms; }
    virtual void finish();

    static Kt::Vec2<int> default_bg_pos() { return {120, 162}; }
    static Kt::Vec2<int> default_bconfirm_pos_offset() { return {317, 289}; }
    static std::unique_ptr<ContinueDialog> CreateOMatic(Kt::Vec2<int> bg_pos, Surf* bg_image,
                                                        Kt::Vec2<int> button_offset, Surf* normal, Surf* over,
                                                        Surf* down);

    bool shown = false;
    Sprite bg;
    ButtonSprite bconfirm;

private:
    unsigned _elapsed = 0;
};

// The one name prompt of the program.
extern EnterNameDialog entername;
