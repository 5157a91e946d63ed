// Check boxes.
#include "frame/checkbox_sprite.hpp"

#include "media/assets/surf.hpp"

#include <algorithm>

// A press flips the value, swaps the drawn image to match and calls the listeners in the order
// they registered. set_checked keeps value and image in step and stays silent; notify does the
// telling, so whoever wants a change announced has to go through both.
CheckboxSprite::Listener::~Listener() = default;

CheckboxSprite::CheckboxSprite() { button_events = true; }

CheckboxSprite::~CheckboxSprite() = default;

bool CheckboxSprite::on_mouse_down(int, int)
{
    set_checked(!checked_);
    notify();
    return true;
}

bool CheckboxSprite::is_inside(int px, int py) const
{
    if (!hit_rect) return Sprite::is_inside(px, py);
    return hit_region().contains(Kt::Vec2<int>(px, py));
}

void CheckboxSprite::load()
{
    if (unchecked_image) unchecked_image->load();
    if (checked_image) checked_image->load();
    // image is a copy of one of the two pointers, so it has to be picked again once the owner has
    // assigned them.
    set_checked(checked_);
}

void CheckboxSprite::unload()
{
    if (unchecked_image) unchecked_image->unload();
    if (checked_image) checked_image->unload();
}

void CheckboxSprite::set_checked(bool on)
{
    checked_ = on;
    image = on ? checked_image : unchecked_image;
}

void CheckboxSprite::register_listener(Listener* l)
{
    if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}

Kt::Rect<int> CheckboxSprite::hit_region() const
{
    // A box at (100, 200) with a hit rectangle of (-5, -5, 120, 30) answers to (95, 195, 120, 30).
    if (hit_rect) return Kt::Rect<int>(x + hit_rect->x, y + hit_rect->y, hit_rect->w, hit_rect->h);
    if (!Surf::ok(image)) return Kt::Rect<int>(x, y, 0, 0);
    return Kt::Rect<int>(x, y, image->world_w(), image->world_h());
}

void CheckboxSprite::set_checked_and_notify(bool on)
{
    // Compared first, because set_checked overwrites the old value.
    bool const changed = on != checked_;
    set_checked(on);
    if (changed) notify();
}

void CheckboxSprite::notify()
{
    for (Listener* l : listeners_) l->on_change(this);
}
