// A horizontal slider: the sprite is the knob, whose x between two bounds is the value.
#pragma once

#include "engine/rect.hpp"
#include "frame/sprite.hpp"

#include <list>

// The owner sets the position, the bounds, the track and the knob image. A press on the knob
// starts a drag; a press on the track makes the knob jump there. Listeners hear every move of
// the knob under the mouse, never a set_value.
class HSliderSprite : public Sprite {
public:
    class Listener {
    public:
        virtual ~Listener();
        // The slider ignores the answer.
        virtual bool on_slider_changed(HSliderSprite* s) = 0;
    };

    HSliderSprite();
    ~HSliderSprite() override;

    bool on_mouse_motion(int x, int y, bool no_button) override;
    bool on_mouse_down(int x, int y) override;
    bool on_mouse_up(int x, int y) override;
    // On the knob or on the track.
    bool is_inside(int x, int y) const override;
    using Sprite::is_inside;

    // Where the knob stands between the bounds: 0 at min x, 1 at max x.
    virtual float value() const;
    // Places the knob at the nearest whole unit of that value, neither clamped nor told. The
    // options keep their levels in hundredths and round the knob's value back to them: from the
    // nearest unit that gives the stored hundredth again on any track over 100 units long, where
    // truncating would need one over 200.
    virtual void set_value(float v);
    // The same listener registered twice is told twice.
    virtual void register_listener(Listener* l);

    void _notify_slider_listeners();
    bool dragging() const { return dragging_; }

    int min_x = 0;
    int max_x = 1024;
    Kt::Rect<int> track;  // world rectangle that takes presses besides the knob

private:
    // The knob to px within the bounds; the listeners hear of it when it moved.
    void move_knob(int px);

    bool dragging_ = false;
    std::list<Listener*> listeners_;
};
