// The drawn mouse pointer and the decoration beside it.
#pragma once

#include "frame/sprite.hpp"

// Follows the mouse in world units and shows its pressed image while the left button is held.
// Drawn above everything once shown; never given events.
class PointerSprite : public Sprite {
public:
    PointerSprite() = default;
    ~PointerSprite() override;

    // Polls the mouse.
    void tick(unsigned now, unsigned dt) override;
    // The image's point (6, 6) lies on the mouse position.
    void display(SDL_Surface* screen) const override;
    using Sprite::load;
    // Schedules the two images on the loader; they load with the other scheduled images.
    void load() override;
    void unload() override;

    // Where the mouse is (in screen pixels) and which buttons it holds, as SDL reports them.
    void track(Kt::Vec2<int> const& screen_pos, Uint8 buttons);

    bool is_shown() const { return shown_; }
    void show() { shown_ = true; }
    void hide() { shown_ = false; }

private:
    bool shown_ = false;
    Surf* normal_ = nullptr;
    Surf* pressed_ = nullptr;
};

extern PointerSprite _pointer;

// A plain sprite that draws nothing and consumes nothing; made on the first call.
Sprite* _pointer_butterfly();
