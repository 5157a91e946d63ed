// Screen switches through black.
#include "frame/overlays.hpp"

#include "engine/color.hpp"
#include "engine/rect.hpp"
#include "frame/effect_levels.hpp"
#include "frame/tde_manager.hpp"
#include "media/compose/blit_job_manager.hpp"

#include <set>
#include <vector>

namespace {

// A faded switch runs as two overlays in turn: the first darkens the old screen, then tells it
// that it has left and pushes the second, which brings up the new one. Each overlay pops itself
// from its own tick and deletes itself in on_dequeue. At 500 ms apiece, the switch takes about a
// second.
unsigned const screen_fade_ms = 500;

// Every fade overlay alive: each deletes itself when done, but not when a quit cut it short.
std::set<FadeOverlay*>& live_fades()
{
    static std::set<FadeOverlay*> fades;
    return fades;
}

}  // namespace

void TDEOverlay::display(SDL_Surface* screen) const
{
    if (inner_) inner_->display(screen);
}

bool TDEOverlay::proc_event(SDL_Event*) { return true; }

FadeOverlay::FadeOverlay(TDE* inner, unsigned duration) : TDEOverlay(inner), duration_(duration)
{
    live_fades().insert(this);
}

FadeOverlay::~FadeOverlay() { live_fades().erase(this); }

void FadeOverlay::tick(unsigned, unsigned dt)
{
    elapsed_ += dt;
    // Only the front may pop, otherwise another element would be removed in its place.
    if (elapsed_ > duration_ && tde_stack.front() == this) tde_stack.pop_front();  // deletes this
}

void FadeOverlay::on_enqueue() { elapsed_ = 0; }

void FadeOverlay::display_fade(SDL_Surface* screen, bool darkening) const
{
    TDEOverlay::display(screen);
    if (elapsed_ > duration_) return;
    // Halfway, 250 of 500 ms gives 127.5, cut to 127 when darkening and leaving 128 when
    // brightening; a zero duration counts as finished, which avoids dividing by zero.
    auto const progress =
        static_cast<unsigned char>(duration_ ? float(elapsed_) * 255.0f / float(duration_) : 255.0f);
    auto const ai = static_cast<unsigned char>(darkening ? progress : 255 - progress);
    // Covers the whole display at both resolutions.
    bjmgr.insert(BlitJob(Kt::BLIT_RECT, Kt::BLEND_ALPHA, nullptr, Kt::Rect<int>(0, 0, 1024, 768),
                         Kt::Color::black, ai));
}

FadeToBlackOverlay::FadeToBlackOverlay(TDE* inner, TDE* next, unsigned duration)
    : FadeOverlay(inner, duration), next_(next)
{
}

FadeToBlackOverlay::~FadeToBlackOverlay() { delete next_; }

void FadeToBlackOverlay::display(SDL_Surface* screen) const { display_fade(screen, true); }

void FadeToBlackOverlay::on_dequeue()
{
    if (inner_) {
        inner_->on_dequeue();
        inner_ = nullptr;
    }
    // next_ is cleared before the delete below, or the destructor would free the overlay just
    // pushed.
    TDE* const next = next_;
    next_ = nullptr;
    tde_stack.push_front(next);
    delete this;
}

void FadeFromBlackOverlay::display(SDL_Surface* screen) const { display_fade(screen, false); }

void FadeFromBlackOverlay::on_enqueue()
{
    FadeOverlay::on_enqueue();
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
    // The old screen gets its on_dequeue separately: at once below, or from the fade once it has
    // reached black.
    tde_stack.unlink_front();
    if (_screen_fade_enabled()) {
        auto* const fade_in = new FadeFromBlackOverlay(next, screen_fade_ms);
        tde_stack.push_front(new FadeToBlackOverlay(cur, fade_in, screen_fade_ms));
    } else {
        if (cur) cur->on_dequeue();
        tde_stack.push_front(next);
    }
}

void delete_unfinished_transitions()
{
    // A fade to black deletes the fade from black it holds, so those go first; each overlay leaves
    // the set as it is deleted.
    std::set<FadeOverlay*>& fades = live_fades();
    std::vector<FadeOverlay*> to_black;
    for (FadeOverlay* f : fades)
        if (dynamic_cast<FadeToBlackOverlay*>(f)) to_black.push_back(f);
    for (FadeOverlay* f : to_black) delete f;
    while (!fades.empty()) delete *fades.begin();
}
