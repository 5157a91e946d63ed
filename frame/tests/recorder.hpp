// Test support: a stand-in screen that logs what it is told and draws a fill of its own colour.
#pragma once

#include "engine/color.hpp"
#include "engine/rect.hpp"
#include "frame/tde.hpp"
#include "frame/tde_manager.hpp"
#include "media/compose/blit_job_manager.hpp"

#include <functional>
#include <string>
#include <vector>

namespace frame_test {

class Recorder : public TDE {
public:
    Recorder(std::string name, std::vector<std::string>& log, Kt::Color colour)
        : name_(std::move(name)), log_(log), colour_(colour)
    {
    }

    void tick(unsigned now, unsigned dt) override
    {
        log_.push_back(name_ + " tick");
        ticked_now = now;
        ticked_dt = dt;
        if (on_tick) on_tick();
    }
    void display(SDL_Surface*) const override
    {
        bjmgr.insert(BlitJob(Kt::BLIT_RECT, Kt::BLEND_MATTE, nullptr, Kt::Rect<int>(0, 0, 10, 10), colour_, 255));
    }
    bool proc_event(SDL_Event* ev) override
    {
        log_.push_back(name_ + " event " + std::to_string(int(ev->type)));
        return on_event ? on_event(ev) : true;
    }
    void load(Loader*) override { log_.push_back(name_ + " load"); }
    void on_enqueue() override
    {
        log_.push_back(name_ + " enqueue");
        front_when_enqueued = tde_stack.front() == this;
    }
    void on_dequeue() override
    {
        // Told after leaving the stack.
        log_.push_back(name_ + (tde_stack.front() == this ? " dequeue on the stack" : " dequeue"));
    }
    void on_app_input_focus_lost(AppState const&) override { log_.push_back(name_ + " focus lost"); }
    void on_app_input_focus_gained(AppState const&) override { log_.push_back(name_ + " focus gained"); }
    void on_app_iconified(AppState const&) override { log_.push_back(name_ + " iconified"); }
    void on_app_deiconified(AppState const&) override { log_.push_back(name_ + " deiconified"); }

    Kt::Color colour() const { return colour_; }

    std::function<void()> on_tick;
    // The frame's time and step as the last tick was told them.
    unsigned ticked_now = 0;
    unsigned ticked_dt = 0;
    // Whether it was the front when last told on_enqueue (a fade from black tells it beforehand).
    bool front_when_enqueued = false;
    std::function<bool(SDL_Event*)> on_event;

private:
    std::string name_;
    std::vector<std::string>& log_;
    Kt::Color colour_;
};

}  // namespace frame_test
