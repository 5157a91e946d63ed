// The celebration of a solved puzzle.
#include "game/won_dialog.hpp"

#include "engine/sdl_events.hpp"
#include "engine/to_string.hpp"
#include "frame/effect_levels.hpp"
#include "game/unit_rand.hpp"
#include "media/assets/loader.hpp"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace {

// Each picture holds for a second after its fade before the next stage begins.
constexpr unsigned hold_ms = 1000;
constexpr unsigned congrats_delay_ms = 500;
// Counted from the start of stage 1, so the new-rank picture fades in alone for up to a second and
// a half before the stars follow.
constexpr unsigned stars_delay_ms = 1500;
constexpr int most_sparks = 12;

// The number in the name is one less than the stars shown: show() passes rank - 1, so rank 1 uses
// file 0 and rank 5 file 4.
std::string stars_name(int rank) { return ".i/game/congrats_stars" + Kt::util::to_string(rank) + ".png"; }

std::unique_ptr<FadeInSprite> picture(Loader* l, std::string const& name, Kt::Vec2<int> pos)
{
    // The loader owns the Surf and keeps it, so a dialog thrown away after load() still leaves its
    // images scheduled there.
    return std::make_unique<FadeInSprite>(l->schedule_surface(name), pos);
}

// From the start of the fade through the hold.
unsigned shown_for(FadeSprite const& s) { return s.get_fade_start() + s.get_fade_duration() + hold_ms; }

// Restarts the picture's fade at once, or after the delay.
void fade_in(FadeSprite& s, unsigned delay)
{
    s.set_fade_start(delay);
    s.start_fade();
}

void set_y(Sprite& s, int y) { s.set_pos(s.pos().x, y); }

}  // namespace

WonDlg::~WonDlg() = default;

// Has to run before show(), which dereferences the four pictures made here. Of the positions
// given, x is final, while show() sets y again for whatever it will draw.
void WonDlg::load(Loader* l)
{
    ConfirmDialog::load(l);
    congrats = picture(l, ".i/game/congrats.png", {302, 146});
    new_rank_pic = picture(l, ".i/game/congrats_newrank.png", {197, 209});
    stars = picture(l, stars_name(0), {345, 259});
    hall_of_fame = picture(l, ".i/game/congrats_halloffame.png", {118, 399});

    Surf* const button = l->schedule_surface(".i/game/congrats2.png");
    // One image serves all three states, so the button looks the same whether or not the pointer
    // is over it.
    for (ButtonSprite::State s : {ButtonSprite::normal, ButtonSprite::over, ButtonSprite::down})
        bconfirm.state_images[s] = button;
    bconfirm.set_pos(312, 454);
    bcancel.set_pos(395, 505);
    for (ButtonSprite* b : {&bconfirm, &bcancel}) {
        b->set_state(ButtonSprite::normal);
        // Both buttons stay disabled until _tick_4; proc_event relies on this to tell the last
        // stage from the earlier ones.
        b->disable();
        b->register_listener(this);
    }
}

void WonDlg::show(bool high_score_, bool new_rank_, int rank_)
{
    high_score = high_score_;
    new_rank = new_rank_;
    rank = rank_;
    // Set before show(), which loads the picture's image. With rank 0 the image chosen in load()
    // stays.
    if (new_rank && rank > 0) stars->image = loader.get_surface(stars_name(rank - 1));
    show();
}

void WonDlg::show()
{
    bg.load();
    // A scheduled image may still be waiting for process_job, so each picture is loaded here
    // before its fade can begin.
    for (FadeInSprite* p : {congrats.get(), hall_of_fame.get(), new_rank_pic.get(), stars.get()}) p->load();

    // The pictures that are shown stack from the top; the button follows the last of them.
    set_y(*congrats, 146);
    int y = 209;
    if (new_rank) {
        set_y(*new_rank_pic, 209);
        set_y(*stars, 258);
        y = 331;
    }
    // With both flags the hall of fame sits at 331 and y becomes 369, which puts the buttons at
    // 429 and 523. With neither, y stays 209 and they sit at 269 and 363.
    if (high_score) {
        set_y(*hall_of_fame, y);
        y += 38;
    }
    set_y(bconfirm, y + 60);
    set_y(bcancel, y + 154);

    // Takes stage from -1 to 0 and starts the first fade. Nothing sets stage back, so the sequence
    // plays from its start only on a dialog not shown before.
    _next_seq_level(SDL_GetTicks(), 0);
    ConfirmDialog::show();
}

void WonDlg::tick(unsigned now, unsigned dt)
{
    if (!shown) return;
    // Runs first, so butterflies created on this tick are ticked below, and get their launch
    // position, before they are first drawn.
    tick_stage(now, dt);
    ConfirmDialog::tick(now, dt);
    // All four, drawn or not, so that their fade clocks run.
    for (FadeInSprite* p : {congrats.get(), new_rank_pic.get(), stars.get(), hall_of_fame.get()}) p->tick(now, dt);
    for (auto& b : butterflies) b->tick(now, dt);
    sparks.tick(now, dt);
}

void WonDlg::_next_seq_level(unsigned now, unsigned)
{
    // The order is 0, 1, 3, 4, and 4 stays 4. A stage whose flag is off calls back in here at
    // once, so with neither flag one call runs from stage 1 through to the first tick of stage 4.
    stage = stage == 1 ? 3 : std::min(stage + 1, last_stage);
    stage_time = 0;
    tick_stage(now, 0);
}

void WonDlg::tick_stage(unsigned now, unsigned dt)
{
    switch (stage) {
    case 0: _tick_0(now, dt); break;
    case 1: _tick_1(now, dt); break;
    case 3: _tick_3(now, dt); break;
    case 4: _tick_4(now, dt); break;
    default: break;
    }
}

bool WonDlg::first_tick()
{
    if (stage_time != 0) return false;
    // Any value but 0 marks the stage as begun; the extra millisecond only brings its end forward
    // by that much.
    stage_time = 1;
    return true;
}

void WonDlg::end_after(unsigned now, unsigned dt, unsigned length)
{
    stage_time += dt;
    // Time past the length is dropped, since the next stage starts again from 0.
    if (stage_time > length) _next_seq_level(now, dt);
}

void WonDlg::burst_once(FadeSprite const& picture, bool& done)
{
    // For pictures whose fade is delayed: the stage asks on each tick, and done keeps the sparks
    // to a single burst.
    if (done || !picture.is_fade_started()) return;
    burst(picture);
    done = true;
}

void WonDlg::_tick_0(unsigned now, unsigned dt)
{
    if (first_tick()) {
        fade_in(*congrats, congrats_delay_ms);
        return;
    }
    burst_once(*congrats, congrats_burst_done);
    end_after(now, dt, congrats->get_fade_duration() + hold_ms);
}

void WonDlg::_tick_1(unsigned now, unsigned dt)
{
    if (!new_rank) {
        _next_seq_level(now, dt);
        return;
    }
    if (first_tick()) {
        fade_in(*new_rank_pic, 0);
        fade_in(*stars, stars_delay_ms);
        burst(*new_rank_pic);
        return;
    }
    burst_once(*stars, stars_burst_done);
    // Counts the delay too: with a fade of 600 ms the stage lasts 1500 + 600 + 1000 = 3100 ms.
    end_after(now, dt, shown_for(*stars));
}

void WonDlg::_tick_3(unsigned now, unsigned dt)
{
    if (!high_score) {
        _next_seq_level(now, dt);
        return;
    }
    if (first_tick()) {
        fade_in(*hall_of_fame, 0);
        burst(*hall_of_fame);
        return;
    }
    end_after(now, dt, shown_for(*hall_of_fame));
}

// The last stage lasts until the dialog is closed.
void WonDlg::_tick_4(unsigned, unsigned dt)
{
    if (!first_tick()) {
        stage_time += dt;
        return;
    }
    bconfirm.enable();
    bcancel.enable();
    for (int i = 0; i < butterfly_count; ++i) {
        auto b = std::make_unique<WonButterFly>();
        // A draw of 0.5 gives 1 + int(1.5) = layer 2. Layer 4 needs a draw that rounds to exactly
        // 1.
        b->layer = std::min(1 + int(3.0f * game::unit_rand()), 4);
        butterflies.push_back(std::move(b));
    }
    for (auto& b : butterflies) b->load();
    int const n = int(float(most_sparks) * _particles_weight());
    for (int i = 0; i < n; ++i) {
        spark_in(bconfirm.display_region());
        spark_in(bcancel.display_region());
    }
}

void WonDlg::burst(Sprite const& picture)
{
    // The product is cut to a whole number: a weight of 0.5 gives 6 sparks, and one below a
    // twelfth gives none.
    int const n = int(float(most_sparks) * _particles_weight());
    for (int i = 0; i < n; ++i) spark_in(picture.display_region());
}

// The row is drawn first. Either edge can be reached, by a draw that rounds to 1.
void WonDlg::spark_in(Kt::Rect<int> const& r)
{
    float const u_row = game::unit_rand();
    float const u_column = game::unit_rand();
    // In a region with x 300 and width 100, a column draw of 0.25 lands at 325.
    Kt::Vec2<int> const at(r.x + std::min(int(float(r.w) * u_column), r.w), r.y + std::min(int(float(r.h) * u_row), r.h));
    sparks.add(new WonParticle(at));
}

void WonDlg::display(SDL_Surface* screen) const
{
    if (!shown) return;
    _display_overlay(screen);
    switch (stage) {
    case 0: congrats->display(screen); break;
    case 1: _display_1(screen); break;
    case 3: _display_3(screen); break;
    case 4: display_pictures(screen, true, true); break;
    default: break;
    }
    // Drawn last, so sparks lie over the pictures, buttons and butterflies of every stage.
    sparks.display(screen);
}

void WonDlg::_display_1(SDL_Surface* screen) const { display_pictures(screen, false, false); }

void WonDlg::_display_3(SDL_Surface* screen) const { display_pictures(screen, true, false); }

// The butterflies fly in front of the pictures above the hall of fame, some of them also in front
// of that, and a few even in front of the button.
void WonDlg::display_pictures(SDL_Surface* screen, bool hall, bool flying) const
{
    congrats->display(screen);
    if (new_rank) {
        new_rank_pic->display(screen);
        stars->display(screen);
    }
    if (flying) {
        display_butterflies(screen, 1);
        display_butterflies(screen, 2);
    }
    if (hall && high_score) hall_of_fame->display(screen);
    if (!flying) return;
    display_butterflies(screen, 3);
    _display_buttons(screen);
    display_butterflies(screen, 4);
}

void WonDlg::display_butterflies(SDL_Surface* screen, int layer) const
{
    for (auto const& b : butterflies)
        if (b->layer == layer) b->display(screen);
}

bool WonDlg::proc_event(SDL_Event* ev)
{
    if (!shown || !allow_events()) return false;
    // In the last stage a release anywhere closes the dialog, as the button would.
    if (bconfirm.is_enabled() && Kt::is_mouse_button_up_event(ev)) return on_click(&bconfirm);
    return ConfirmDialog::proc_event(ev);
}

void WonDlg::finish(bool r)
{
    // Pairs with bg.load() in show().
    bg.unload();
    ConfirmDialog::finish(r);
}
