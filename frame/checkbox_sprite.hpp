// A check box: a two-image toggle that flips on every press inside its hit area.
#pragma once

#include "engine/rect.hpp"
#include "frame/sprite.hpp"

#include <list>
#include <optional>

// Takes presses only. The owner assigns the two images (they belong to the loader) and may give
// a hit rectangle that makes the clickable area larger than the image, such as box and label.
class CheckboxSprite : public Sprite {
public:
    class Listener {
    public:
        virtual ~Listener();
        // The box ignores the answer.
        virtual bool on_change(CheckboxSprite* box) = 0;
    };

    CheckboxSprite();
    ~CheckboxSprite() override;

    // Flips the value and tells the listeners; releases are left to others.
    bool on_mouse_down(int x, int y) override;
    bool is_inside(int x, int y) const override;
    using Sprite::is_inside;
    // Loading puts the image of the value in place.
    void load() override;
    void unload() override;
    using Sprite::load;

    // Tells nobody.
    virtual void set_checked(bool on);
    // A listener already registered is not added again.
    virtual void register_listener(Listener* l);
    // The hit rectangle placed at the box; without one the current image's area, 0 x 0 while it
    // is not loaded.
    virtual Kt::Rect<int> hit_region() const;

    // set_checked, then the listeners when the value changed.
    void set_checked_and_notify(bool on);
    bool checked() const { return checked_; }

    Surf* unchecked_image = nullptr;  // not owned; nothing is drawn while unchecked without one
    Surf* checked_image = nullptr;    // not owned
    // Relative to the box's position.
    std::optional<Kt::Rect<int>> hit_rect;

private:
    void notify();

    bool checked_ = false;
    std::list<Listener*> listeners_;
};
