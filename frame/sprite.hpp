// Sprites: display elements drawn at a position in world units, animated by their effectors.
#pragma once

#include "engine/color.hpp"
#include "engine/rect.hpp"
#include "engine/vec2.hpp"
#include "frame/tde.hpp"
#include "media/compose/blit_job.hpp"

#include <list>

class Surf;
class SpriteEffector;

// Never on tde_stack: its owner ticks it, draws it and offers it events. The image belongs to
// the loader; the effectors belong to the sprite.
class Sprite : public TDE {
public:
    Sprite() = default;
    Sprite(Surf* image, Kt::Vec2<int> pos);
    Sprite(Sprite const&) = delete;
    Sprite& operator=(Sprite const&) = delete;
    ~Sprite() override;

    // Ticks the effectors; subclasses that override it call this first.
    void tick(unsigned now, unsigned dt) override;
    // The image at its own size, alpha-blended at full strength, when it is loaded.
    void display(SDL_Surface* screen) const override;
    // Button events inside the image go to on_mouse_down/up when the button flag is set; motion
    // events go to on_mouse_motion wherever the pointer is when the motion flag is set.
    bool proc_event(SDL_Event* ev) override;
    using TDE::load;

    // no_button is true when no mouse button is held.
    virtual bool on_mouse_motion(int x, int y, bool no_button);
    virtual bool on_mouse_down(int x, int y);
    virtual bool on_mouse_up(int x, int y);
    // Inside the loaded image, right and bottom edges excluded; never without a loaded image.
    virtual bool is_inside(int x, int y) const;
    virtual bool is_inside(Kt::Vec2<int> const& p) const;
    virtual void set_pos(int x, int y);
    virtual void set_pos(Kt::Vec2<int> const& p);
    // Centres the image on the middle of the world.
    virtual void set_pos_center();
    // Centres the loaded image on p; without one, the position becomes p.
    virtual void center_at(Kt::Vec2<int> const& p);
    virtual Kt::Vec2<int> pos() const;
    // The image's world rectangle, loaded or not; (x, y, 1, 1) without an image.
    virtual Kt::Rect<int> display_region() const;
    // Load and free the sprite's own image.
    virtual void load();
    virtual void unload();
    // Takes ownership; the effector runs beside those already there.
    virtual void add_eff(SpriteEffector* e);
    // Takes ownership; the effector runs after those already there.
    virtual void chain_eff(SpriteEffector* e);
    virtual void clear_effs();

    std::list<SpriteEffector*> const& effectors() const { return effectors_; }

    Surf* image = nullptr;
    bool motion_events = false;  // wants mouse-motion events
    bool button_events = false;  // wants mouse-button events

    // The job every plain image is drawn with: the loaded image at its own screen size with its
    // top-left corner at the world position.
    static BlitJob image_job(Surf const* s, Kt::Vec2<int> const& world_pos, Kt::Color cl, unsigned char ai);
    // Queues that job.
    static void queue_image(Surf const* s, Kt::Vec2<int> const& world_pos, Kt::Color cl, unsigned char ai);

protected:
    int x = 0;
    int y = 0;

private:
    std::list<SpriteEffector*> effectors_;
};
