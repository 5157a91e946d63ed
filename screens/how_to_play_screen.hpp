// The how-to-play pages: a paged screen with a done button back to whoever opened it, and the box
// with which the current player asks for these pages before every new game.
#pragma once

#include "frame/button_sprite.hpp"
#include "frame/checkbox_sprite.hpp"
#include "frame/menu_tde.hpp"
#include "frame/sprite.hpp"

#include <cstdint>
#include <vector>

// The paging: a list of owned page sprites, previous and next buttons shown from two pages on, and
// optional wrap-around. Only the current page's images are loaded while the screen is up. The box is
// read from the current player on every entry and stored back, with every player file, on every exit.
class HowToPlayBase : public MenuTDE, public ButtonSprite::Listener {
public:
    HowToPlayBase() = default;
    ~HowToPlayBase() override;
    HowToPlayBase(HowToPlayBase const&) = delete;
    HowToPlayBase& operator=(HowToPlayBase const&) = delete;

    void tick(unsigned now, unsigned dt) override;
    void display(SDL_Surface* screen) const override;
    // Escape is the done button; a click on the page itself is not consumed.
    bool proc_event(SDL_Event* ev) override;
    void load(Loader* l) override;
    void on_enqueue() override;
    void on_dequeue() override;
    bool on_click(ButtonSprite* b) override;

    // Frees the current page's images and loads page k's; an index past the last page is ignored.
    virtual void set_pageno(unsigned k);
    virtual unsigned pageno() const { return _pageno; }
    virtual bool should_wrap() const { return _should_wrap; }
    virtual void set_should_wrap(bool on) { _should_wrap = on; }
    virtual void next_page();
    virtual void prev_page();
    // Back to the screen set with set_return_to.
    virtual void finish();
    // Must be set before the screen is shown. Not owned.
    virtual void set_return_to(TDE* s) { _return_to = s; }
    // Enables the buttons that lead to a page and reads the player's wish into the box.
    virtual void sync_ui();

    std::vector<Sprite*> pages;  // owned
    ButtonSprite bprev;
    ButtonSprite bnext;
    ButtonSprite bdone;
    CheckboxSprite cbshow;

    // The test's view: the game does not use this.
    TDE* return_to() const { return _return_to; }

protected:
    std::uint32_t _pageno = 0;
    bool _should_wrap = true;
    TDE* _return_to = nullptr;

private:
    Sprite* current_page() const;
    bool paged() const { return pages.size() >= 2; }
};

// The instructions: one page. Before a game the done button reads "continue", else "main menu".
class HowToPlayScreen : public HowToPlayBase {
public:
    HowToPlayScreen() = default;
    ~HowToPlayScreen() override;

    void load(Loader* l) override;
    // Picks the done button's pictures by where it leads, then the base's entry.
    void on_enqueue() override;
};

// The one how-to-play screen, made on the first call.
HowToPlayScreen* howtoplayscreen();
