// The drawn mouse pointer.
#include "frame/pointer.hpp"

#include "media/assets/loader.hpp"
#include "media/assets/screen_hacks.hpp"
#include "media/assets/surf.hpp"

// The pointer polls SDL in each tick instead of taking events, stores the position in world units
// and picks one of two images. Both images come from load, and display draws the one chosen last,
// provided the pointer is shown.
PointerSprite _pointer;

PointerSprite::~PointerSprite() = default;

void PointerSprite::tick(unsigned now, unsigned dt)
{
    Sprite::tick(now, dt);
    int mx = 0;
    int my = 0;
    Uint8 const buttons = SDL_GetMouseState(&mx, &my);
    track(Kt::Vec2<int>(mx, my), buttons);
}

void PointerSprite::track(Kt::Vec2<int> const& screen_pos, Uint8 buttons)
{
    Kt::Vec2<int> const p = ScreenHacks::screen_to_world_pos(screen_pos);
    x = p.x;
    y = p.y;
    image = (buttons & SDL_BUTTON(1)) ? pressed_ : normal_;
}

void PointerSprite::display(SDL_Surface*) const
{
    // The hot spot of the images is 6 units in from their top-left corner.
    if (shown_ && Surf::ok(image)) queue_image(image, Kt::Vec2<int>(x - 6, y - 6), Kt::Color(0x000000FFu), 255);
}

void PointerSprite::load()
{
    normal_ = loader.schedule_surface(".i/menu/cursor_normal.png");
    pressed_ = loader.schedule_surface(".i/menu/cursor_click.png");
}

void PointerSprite::unload()
{
    if (normal_) normal_->unload();
    if (pressed_) pressed_->unload();
}

// The sprite is not deleted here, and every call returns the same one, so callers share its state.
Sprite* _pointer_butterfly()
{
    static Sprite* const decoration = new Sprite();
    return decoration;
}
