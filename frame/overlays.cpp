// Screen switches through black.
#include "frame/overlays.hpp"

#include "engine/color.hpp"
#include "engine/rect.hpp"
#include "frame/effect_levels.hpp"
#include "frame/tde_manager.hpp"
#include "media/compose/blit_job_manager.hpp"

namespace {

unsigned const screen_fade_ms = 500;

// How far a fade has gone, 0 to 255.
unsigned char fade_progress(unsigned elapsed, unsigned duration)
{
    if (duration == 0) return 255;
    return static_cast<unsigned char>(float(elapsed) * 255.0f / float(duration));
}

// Covers the whole display at both resolutions.
void queue_black(unsigned char ai)
{
    bjmgr.insert(BlitJob(Kt::BLIT_RECT, Kt::BLEND_ALPHA, nullptr, Kt::Rect<int>(0, 0, 1024, 768),
                         Kt::Color::black, ai));
}

// Both fades end in the first tick in which their time exceeds the duration.
bool fade_over(TDE* overlay, unsigned elapsed, unsigned duration)
{
    return elapsed > duration && tde_stack.front() == overlay;
}

}  // namespace

void TDEOverlay::display(SDL_Surface* screen) const
{
    if (inner_) inner_->display(screen);
}

bool TDEOverlay::proc_event(SDL_Event*) { return true; }

FadeToBlackOverlay::FadeToBlackOverlay(TDE* inner, TDE* next, unsigned duration)
    : TDEOverlay(inner), duration_(duration), next_(next)
{
}

FadeToBlackOverlay::~FadeToBlackOverlay() { delete next_; }

void FadeToBlackOverlay::tick(unsigned, unsigned dt)
{
    elapsed_ += dt;
    if (fade_over(this, elapsed_, duration_)) tde_stack.pop_front();  // deletes this
}

void FadeToBlackOverlay::display(SDL_Surface* screen) const
{
    TDEOverlay::display(screen);
    if (elapsed_ <= duration_) queue_black(fade_progress(elapsed_, duration_));
}

void FadeToBlackOverlay::on_enqueue() { elapsed_ = 0; }

void FadeToBlackOverlay::on_dequeue()
{
    if (inner_) {
        inner_->on_dequeue();
        inner_ = nullptr;
    }
    TDE* const next = next_;
    next_ = nullptr;
    tde_stack.push_front(next);
    delete this;
}

FadeFromBlackOverlay::FadeFromBlackOverlay(TDE* inner, unsigned duration) : TDEOverlay(inner), duration_(duration) {}

void FadeFromBlackOverlay::tick(unsigned, unsigned dt)
{
    elapsed_ += dt;
    if (fade_over(this, elapsed_, duration_)) tde_stack.pop_front();  // deletes this
}

void FadeFromBlackOverlay::display(SDL_Surface* screen) const
{
    TDEOverlay::display(screen);
    if (elapsed_ <= duration_) queue_black(static_cast<unsigned char>(255 - fade_progress(elapsed_, duration_)));
}

void FadeFromBlackOverlay::on_enqueue()
{
    elapsed_ = 0;
    if (inner_) inner_->on_enqueue();
}

void FadeFromBlackOverlay::on_dequeue()
{
    // The new screen was told at the start of the fade; it becomes the front quietly.
    if (inner_) tde_stack.link_front(inner_);
    delete this;
}

void tev_transition_to(TDE* next)
{
    if (tde_stack.empty()) {
        tde_stack.push_front(new FadeFromBlackOverlay(next, screen_fade_ms));
        return;
    }
    TDE* const cur = tde_stack.front();
    tde_stack.unlink_front();
    if (_screen_fade_enabled()) {
        auto* const fade_in = new FadeFromBlackOverlay(next, screen_fade_ms);
        tde_stack.push_front(new FadeToBlackOverlay(cur, fade_in, screen_fade_ms));
    } else {
        if (cur) cur->on_dequeue();
        tde_stack.push_front(next);
    }
}
