// Image buttons: four states, a glow under the pointer, hover and click sounds, and sparks.
#pragma once

#include "engine/rect.hpp"
#include "frame/particles.hpp"
#include "frame/sprite.hpp"

#include <cstdint>
#include <list>
#include <string>

class Loader;

// The owner assigns the images (they belong to the loader), then puts the button in a state with
// set_state, registers itself as a listener, and ticks, draws and offers it mouse events.
class ButtonSprite : public Sprite {
public:
    enum State : std::uint32_t { normal = 0, over = 1, down = 2, disabled = 3 };

    class Listener {
    public:
        virtual ~Listener();
        // Whether the listener handled that button; the button ignores the answer.
        virtual bool on_click(ButtonSprite* b) = 0;
    };

    ButtonSprite();
    ~ButtonSprite() override;

    // Runs the glow timer.
    void tick(unsigned now, unsigned dt) override;
    // The image of the state, then the glow while it rises or fades.
    void display(SDL_Surface* screen) const override;
    bool on_mouse_motion(int x, int y, bool no_button) override;
    bool on_mouse_down(int x, int y) override;
    bool on_mouse_up(int x, int y) override;
    // Against the current image, or the first loaded state image when that one is not loaded.
    bool is_inside(int x, int y) const override;
    using Sprite::is_inside;
    // Load and free the four state images; the glow image stays as it is.
    void load() override;
    void unload() override;
    using Sprite::load;

    virtual void set_enabled(bool on);
    virtual bool is_enabled() const { return state_ != disabled; }
    // Restarts the glow timer when the glow starts to rise or to fade.
    virtual void sync_glow(State old);
    // Shows the state's image and plays the hover sound when the pointer arrives; no click.
    virtual void set_state(State s);
    // set_state, marking for the frame loop a change that motion caused; whether it changed.
    virtual bool set_state_by_motion(State s);
    virtual void disable();
    // Always back to the normal state, also from another enabled one.
    virtual void enable();
    // set_state, then a click when the change completes a press.
    virtual void change_state(State s);
    // A listener already registered is not added again.
    virtual void register_listener(Listener* l);
    virtual void _play_snd_click() const;
    virtual void _play_snd_over() const;

    // Schedules stem + "_up.png", "_over.png", "_down.png" (and "_off.png" when with_disabled) as
    // the state images, and glow_name (none when empty) as the glow image.
    void schedule_images(Loader* l, std::string const& stem, bool with_disabled, std::string const& glow_name);
    // The menus' wide glowing button at the foot of the screen: stem's images, placed at (313, 670),
    // normal, reporting to owner.
    void set_up_as_foot_button(Loader* l, std::string const& stem, Listener* owner);

    State state() const { return state_; }
    unsigned glow_ms() const { return glow_ms_; }

    Surf* state_images[4] = {nullptr, nullptr, nullptr, nullptr};  // by State; not owned
    Surf* glow_image = nullptr;                                      // not owned
    bool click_on_press = false;  // click on entering down instead of on release

protected:
    // The glow timer counts from here; a new button is past its fade, so it draws no glow.
    static constexpr unsigned glow_start_ms = 1024;
    unsigned glow_ms_ = glow_start_ms;

private:
    State state_ = normal;
    std::list<Listener*> listeners_;
};

// A button that streams sparks sideways from its centre while the pointer is on it.
class ParticleButton : public ButtonSprite {
public:
    ParticleButton() = default;
    ~ParticleButton() override;

    void tick(unsigned now, unsigned dt) override;
    // The sparks first, so they lie under the button and its glow.
    void display(SDL_Surface* screen) const override;

    Kt::ParticleEngine const& sparks() const { return engine_; }

private:
    // Drawing stores each spark's position.
    mutable Kt::ParticleEngine engine_;
};

// One spark of a particle button; it dies once it comes within 32 units of the button's edge.
class ButtonParticle : public Kt::Particle {
public:
    explicit ButtonParticle(ParticleButton const& b);
    ~ButtonParticle() override;

    void tick(unsigned now, unsigned dt) override;

    Kt::Rect<int> region;  // the button's display region at the spark's birth
};
