// A butterfly that flies to the pointer once the mouse has rested for a while, and away again.
#pragma once

#include "frame/sprite.hpp"

class PointerButterfly : public Sprite {
public:
    // What the butterfly is doing; each behaviour hands over to the next one in a cycle.
    class Behavior {
    public:
        explicit Behavior(PointerButterfly& butterfly) : butterfly_(butterfly) {}
        Behavior(Behavior const&) = delete;
        Behavior& operator=(Behavior const&) = delete;
        virtual ~Behavior();

        virtual void tick(unsigned now, unsigned dt);
        virtual void on_mouse_anything(Kt::Vec2<int> const& pos);
        virtual void on_mouse_motion(Kt::Vec2<int> const& pos, Kt::Vec2<int> const& rel);
        virtual void on_mouse_down(Kt::Vec2<int> const& pos);
        virtual void on_mouse_up(Kt::Vec2<int> const& pos);
        virtual void start();

    protected:
        PointerButterfly& butterfly_;
        unsigned elapsed_ = 0;
    };

    // Out of view, waiting for the mouse to rest 5 s.
    class Behavior_Offscreen : public Behavior {
    public:
        using Behavior::Behavior;
        ~Behavior_Offscreen() override;
        void tick(unsigned now, unsigned dt) override;
        void on_mouse_anything(Kt::Vec2<int> const& pos) override;
    };

    // Flying to the pointer; any mouse activity sends it away.
    class Behavior_Incoming : public Behavior {
    public:
        using Behavior::Behavior;
        ~Behavior_Incoming() override;
        void on_mouse_anything(Kt::Vec2<int> const& pos) override;
        void start() override;
    };

    // Flying out of view.
    class Behavior_Outgoing : public Behavior {
    public:
        using Behavior::Behavior;
        ~Behavior_Outgoing() override;
        void tick(unsigned now, unsigned dt) override;
        void start() override;
    };

    PointerButterfly();
    ~PointerButterfly() override;

    void tick(unsigned now, unsigned dt) override;
    // Mouse events drive the behaviour and are never consumed.
    bool proc_event(SDL_Event* ev) override;
    using Sprite::load;
    // Schedules the two wing frames and places the butterfly out of view.
    void load() override;

    Behavior const* behavior() const { return behavior_; }
    unsigned frame() const { return frame_; }

private:
    // Deletes the current behaviour, so a behaviour that calls it must return at once.
    void replace_behavior(Behavior* next);

    Behavior* behavior_;
    Surf* frames_[2] = {nullptr, nullptr};
    unsigned frame_ = 0;
    bool animating_ = false;
    unsigned frame_timer_ = 0;
};
