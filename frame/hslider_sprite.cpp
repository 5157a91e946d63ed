// Horizontal sliders.
#include "frame/hslider_sprite.hpp"

#include <algorithm>
#include <cmath>

HSliderSprite::Listener::~Listener() = default;

HSliderSprite::HSliderSprite()
{
    motion_events = true;
    button_events = true;
}

HSliderSprite::~HSliderSprite() = default;

bool HSliderSprite::on_mouse_motion(int px, int, bool no_button)
{
    // A release outside the slider is never delivered: the first motion without a button ends the drag.
    if (no_button) {
        dragging_ = false;
        return false;
    }
    if (!dragging_) return false;
    move_knob(px);
    return true;
}

bool HSliderSprite::on_mouse_down(int px, int py)
{
    if (Sprite::is_inside(px, py))
        dragging_ = true;
    else
        move_knob(px);
    return true;
}

bool HSliderSprite::on_mouse_up(int, int)
{
    dragging_ = false;
    return true;
}

bool HSliderSprite::is_inside(int px, int py) const
{
    return Sprite::is_inside(px, py) || track.contains(Kt::Vec2<int>(px, py));
}

float HSliderSprite::value() const { return float(x - min_x) / float(max_x - min_x); }

void HSliderSprite::set_value(float v)
{
    x = int(std::lround(float(max_x - min_x) * v + float(min_x)));
}

void HSliderSprite::register_listener(Listener* l) { listeners_.push_back(l); }

void HSliderSprite::_notify_slider_listeners()
{
    for (Listener* l : listeners_) l->on_slider_changed(this);
}

void HSliderSprite::move_knob(int px)
{
    // The knob's left edge follows the pointer; where it was grabbed is not kept.
    int const nx = std::clamp(px, min_x, max_x);
    if (nx == x) return;
    x = nx;
    _notify_slider_listeners();
}
