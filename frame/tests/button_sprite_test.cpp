// Buttons: the state table with its glow, sounds and clicks; the glow's alphas; hit tests; sparks.
#include "frame/button_sprite.hpp"
#include "frame/effect_levels.hpp"
#include "frame/tests/frame_test_support.hpp"
#include "frame/tests/test_events.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using frame_test::button;
using frame_test::drawn;
using frame_test::motion;
using frame_test::test_image;
using frame_test::unloaded_image;
using Log = std::vector<std::string>;

// Sounds and clicks are logged instead of played.
class ProbeButton : public ButtonSprite {
public:
    explicit ProbeButton(Log& log) : log_(log) {}
    void _play_snd_click() const override { log_.push_back("click sound"); }
    void _play_snd_over() const override { log_.push_back("hover sound"); }

private:
    Log& log_;
};

class Named : public ButtonSprite::Listener {
public:
    Named(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    bool on_click(ButtonSprite*) override
    {
        log_.push_back(name_);
        return true;
    }

private:
    std::string name_;
    Log& log_;
};

// One button at (100, 100) with an image for each state, a glow image and two listeners. Sounds
// and clicks land in one shared log, so a test can check their order as well as their number.
class Buttons : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The quality level and motion_affected are global, so both are set here and put back in
        // TearDown; otherwise one test's values would reach the next.
        set_effects_quality_level(1.0f);
        TDE::motion_affected = false;
        b.state_images[ButtonSprite::normal] = test_image(40, 20);
        b.state_images[ButtonSprite::over] = test_image(40, 20);
        b.state_images[ButtonSprite::down] = test_image(40, 20);
        b.state_images[ButtonSprite::disabled] = test_image(40, 21);
        b.glow_image = test_image(48, 28);
        b.set_pos(100, 100);
        b.set_state(ButtonSprite::normal);
        // Registered twice, called once.
        b.register_listener(&first);
        b.register_listener(&second);
        b.register_listener(&first);
    }
    void TearDown() override
    {
        set_effects_quality_level(1.0f);
        TDE::motion_affected = false;
        bjmgr.flip();
    }

    // The glow jobs queued by one display.
    std::vector<BlitJob> glow_jobs()
    {
        b.display(nullptr);
        std::vector<BlitJob> glow;
        // Comparing the whole flags value leaves out jobs made by Sprite::image_job, which blend
        // with BLEND_ALPHA.
        for (BlitJob const& j : drawn())
            if (j.flags == (Kt::BLIT_SURF | Kt::BLEND_ADDITIVE)) glow.push_back(j);
        return glow;
    }

    // Declared before the button and the listeners because they hold references to it: members are
    // built in this order and destroyed in reverse.
    Log log;
    ProbeButton b{log};
    Named first{"first listener", log};
    Named second{"second listener", log};
};

SDL_Event free_motion(int x, int y) { return motion(x, y); }
// The last argument is the mask of held buttons, here the left one, which Sprite::proc_event turns
// into a false no_button.
SDL_Event held_motion(int x, int y) { return motion(x, y, 0, 0, SDL_BUTTON(1)); }

// Each row forces a start state, performs one action and compares everything the action may
// change: the state, the glow's clock, the log, motion_affected, the image shown and the event
// flags.
TEST_F(Buttons, StateTable)
{
    using S = ButtonSprite::State;
    // The inner lambda keeps its own copy of the event and is mutable because proc_event takes a
    // pointer to a non-const event.
    auto ev = [this](SDL_Event e) { return [this, e]() mutable { b.proc_event(&e); }; };
    std::function<void()> const in_free = ev(free_motion(110, 110)), in_held = ev(held_motion(110, 110)),
                                out = ev(free_motion(10, 10)), press = ev(button(SDL_MOUSEBUTTONDOWN, 110, 110)),
                                release = ev(button(SDL_MOUSEBUTTONUP, 110, 110)), enable = [this] { b.enable(); },
                                disable = [this] { b.disable(); };
    struct Row {
        S from;
        char const* event;
        // Refers to one of the std::function variables above, which outlive the rows. A bare
        // lambda in a row would bind to a temporary and leave this reference dangling.
        std::function<void()> const& act;
        S to;
        bool glow_restarts;
        Log heard;
        bool motion_affected;
    };
    // The sound comes before the listeners, and the listener registered twice appears once, at its
    // first place.
    Log const click{"click sound", "first listener", "second listener"};
    // A release clicks only from down: from over it does nothing, and from normal it merely counts
    // as the pointer's arrival. The glow restarts when the state crosses between normal and either
    // over or down, not between over and down. In these rows motion_affected is set just by motion
    // events that change the state, never by presses, releases or direct calls.
    std::vector<Row> const rows{
        {S::normal, "moves in", in_free, S::over, true, {"hover sound"}, true},
        {S::normal, "moves in held", in_held, S::down, true, {"hover sound"}, true},
        {S::normal, "pressed", press, S::down, true, {"hover sound"}, false},
        {S::over, "pressed", press, S::down, false, {}, false},
        {S::over, "moves held", in_held, S::down, false, {}, true},
        {S::down, "moves free", in_free, S::over, false, {}, true},
        {S::down, "released", release, S::over, false, click, false},
        {S::over, "moves out", out, S::normal, true, {}, true},
        {S::down, "moves out", out, S::normal, true, {}, true},
        {S::normal, "moves out", out, S::normal, false, {}, false},
        {S::over, "released", release, S::over, false, {}, false},
        {S::normal, "released", release, S::over, true, {"hover sound"}, false},
        {S::over, "enabled", enable, S::normal, true, {}, false},
        {S::down, "enabled", enable, S::normal, true, {}, false},
        {S::normal, "enabled", enable, S::normal, false, {}, false},
        {S::over, "disabled", disable, S::disabled, false, {}, false},
        {S::disabled, "pressed", press, S::disabled, false, {}, false},
        {S::disabled, "released", release, S::disabled, false, {}, false},
        {S::disabled, "moves in", in_free, S::disabled, false, {}, false},
        {S::disabled, "enabled", enable, S::normal, false, {}, false},
    };
    for (Row const& r : rows) {
        std::string const what = std::to_string(r.from) + " " + r.event;
        b.set_state(r.from);
        // Lets the glow's clock move away from 0. Without this, a reading of 0 after the action
        // would look the same whether the glow had restarted or been left alone.
        b.tick(0, 500);
        unsigned const glow_before = b.glow_ms();
        // Cleared after set_state and tick, so that what the preparation logs or flags is not
        // counted as the action's doing.
        log.clear();
        TDE::motion_affected = false;

        r.act();
        EXPECT_EQ(b.state(), r.to) << what;
        EXPECT_EQ(b.glow_ms(), r.glow_restarts ? 0u : glow_before) << what;
        EXPECT_EQ(log, r.heard) << what;
        EXPECT_EQ(TDE::motion_affected, r.motion_affected) << what;
        EXPECT_EQ(b.image, b.state_images[r.to]) << what;
        // Sprite::proc_event drops mouse events whose flag is off, so a disabled button must not
        // have both set, and enabling it must bring both back.
        EXPECT_EQ(b.motion_events && b.button_events, r.to != S::disabled) << what;
    }
}

TEST_F(Buttons, PressesDragsAndReleases)
{
    struct Case {
        char const* what;
        std::vector<SDL_Event> events;
        Log heard;
    };
    // The state at the moment of release decides, not where the press happened. In the second case
    // the held motion takes the button from normal to down, so the release clicks although the
    // press was outside. In the third the drag has already returned it to normal, and the release
    // at (10, 10) misses it.
    std::vector<Case> const cases{
        // The pointer arrived without a motion event.
        {"press and release on it",
         {button(SDL_MOUSEBUTTONDOWN, 110, 110), button(SDL_MOUSEBUTTONUP, 110, 110)},
         {"hover sound", "click sound", "first listener", "second listener"}},
        {"press outside, drag on, release",
         {button(SDL_MOUSEBUTTONDOWN, 10, 10), held_motion(110, 110), button(SDL_MOUSEBUTTONUP, 110, 110)},
         {"hover sound", "click sound", "first listener", "second listener"}},
        {"press on it, drag off, release outside",
         {button(SDL_MOUSEBUTTONDOWN, 110, 110), held_motion(10, 10), button(SDL_MOUSEBUTTONUP, 10, 10)},
         {"hover sound"}},
    };
    for (Case const& c : cases) {
        b.set_state(ButtonSprite::normal);
        log.clear();
        for (SDL_Event e : c.events) b.proc_event(&e);
        EXPECT_EQ(log, c.heard) << c.what;
    }

    // Firing on the press instead.
    b.click_on_press = true;
    // Starting from over keeps the hover sound out of the log. One click for the whole press and
    // release shows that the release does not fire a second time.
    b.set_state(ButtonSprite::over);
    log.clear();
    SDL_Event press = button(SDL_MOUSEBUTTONDOWN, 110, 110), release = button(SDL_MOUSEBUTTONUP, 110, 110);
    b.proc_event(&press);
    b.proc_event(&release);
    EXPECT_EQ(log, (Log{"click sound", "first listener", "second listener"}));
}

TEST_F(Buttons, GlowRisesAndFades)
{
    EXPECT_TRUE(glow_jobs().empty());  // a new button is past its fade

    SDL_Event in = free_motion(110, 110);
    b.proc_event(&in);
    struct Step {
        unsigned dt;
        // An alpha of 0 still expects a job, which is not the same as expecting none.
        int ai;  // -1: no glow job
    };
    // Steps add up: each dt continues from the one before, and the running total t serves only the
    // failure messages.
    auto run = [this](std::vector<Step> const& steps, char const* what) {
        unsigned t = 0;
        for (Step s : steps) {
            b.tick(0, s.dt);
            t += s.dt;
            std::vector<BlitJob> const glow = glow_jobs();
            if (s.ai < 0) {
                EXPECT_TRUE(glow.empty()) << what << " at " << t;
                continue;
            }
            // Stops this run before glow[0] is read from an empty vector; inside a lambda it
            // leaves the lambda alone, not the whole test.
            ASSERT_EQ(glow.size(), 1u) << what << " at " << t;
            // The glow is drawn at its own 48 x 28 size with its corner on the button's position
            // (100, 100); it is not centred on the 40 x 20 state image.
            EXPECT_EQ(glow[0], BlitJob(Kt::BLIT_SURF, Kt::BLEND_ADDITIVE, b.glow_image, Kt::Rect<int>(100, 100, 48, 28),
                                       Kt::Color(0x000000FFu), static_cast<unsigned char>(s.ai)))
                << what << " at " << t;
        }
    };
    // The values fit a linear rise over 150 ms: at 75 ms half of 255 is 127.5, cut to 127, and
    // from 150 ms on the alpha stays at 255.
    run({{0, 0}, {75, 127}, {75, 255}, {1000, 255}}, "rising");
    SDL_Event out = free_motion(10, 10);
    b.proc_event(&out);
    // The fade fits 400 ms: 127 at 200 ms, and at 399 ms a value below 1 that is cut to 0 but
    // still queued. At 400 ms the job disappears.
    run({{0, 255}, {200, 127}, {199, 0}, {1, -1}}, "fading");

    // Below the glow level no glow is drawn, but the pointer is still heard.
    set_effects_quality_level(0.14f);
    log.clear();
    b.proc_event(&in);
    EXPECT_EQ(log, Log{"hover sound"});
    // At full quality 200 ms would be past the end of the rise, so the missing glow is due to the
    // quality level and not to an alpha that is still low.
    b.tick(0, 200);
    EXPECT_TRUE(glow_jobs().empty());

    // A disabled button never glows and shows its own image.
    set_effects_quality_level(1.0f);
    b.disable();
    b.display(nullptr);
    std::vector<BlitJob> const jobs = drawn();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].sp, b.state_images[ButtonSprite::disabled]);
}

TEST_F(Buttons, WithoutAGlowImageItIsSilent)
{
    // An image that is not loaded counts as no glow image: the state still becomes over, but
    // neither the hover sound nor a glow job follows.
    b.glow_image = unloaded_image(".i/test/no_glow.png");
    SDL_Event in = free_motion(110, 110);
    b.proc_event(&in);
    EXPECT_EQ(b.state(), ButtonSprite::over);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(glow_jobs().empty());
}

TEST_F(Buttons, HitAreaFallsBackToTheFirstLoadedStateImage)
{
    ProbeButton c(log);
    c.set_pos(100, 100);
    c.state_images[ButtonSprite::normal] = unloaded_image(".i/test/normal_never.png");
    c.state_images[ButtonSprite::down] = test_image(30, 10);
    c.set_state(ButtonSprite::normal);
    // The normal image is not loaded, so the 30 x 10 down image sets the hit area: x from 100 to
    // 129 and y from 100 to 109, which makes 130 the first column outside.
    EXPECT_TRUE(c.is_inside(129, 109));
    EXPECT_FALSE(c.is_inside(130, 109));
    c.display(nullptr);
    EXPECT_TRUE(drawn().empty());  // invisible in this state, still clickable

    ProbeButton none(log);
    none.set_state(ButtonSprite::normal);
    // Without any image there is no hit area, so even the button's own position, (0, 0) by
    // default, is outside.
    EXPECT_FALSE(none.is_inside(0, 0));

    // A disabled button without a disabled image draws nothing.
    c.disable();
    c.display(nullptr);
    EXPECT_TRUE(drawn().empty());
}

class Sparks : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The particle images are global; each slot gets one here, and TearDown sets them back to
        // null so that no later test finds them.
        for (Surf*& p : particles) p = test_image(32, 32);
        set_effects_quality_level(1.0f);
    }
    void TearDown() override
    {
        for (Surf*& p : particles) p = nullptr;
        set_effects_quality_level(1.0f);
        TDE::motion_affected = false;
        bjmgr.flip();
    }

    static std::size_t count(ParticleButton const& pb)
    {
        std::size_t n = 0;
        for (Kt::ParticleBase const* p = pb.sparks().head(); p; p = p->next) ++n;
        return n;
    }

    // A lit button with a w x h image.
    static void light(ParticleButton& pb, int w, int h)
    {
        // No glow image is set, so the jobs queued are those of the sparks and the state image.
        // The over state is what makes the button give off sparks.
        pb.state_images[ButtonSprite::normal] = pb.state_images[ButtonSprite::over] = test_image(w, h);
        pb.set_pos(200, 300);
        pb.set_state(ButtonSprite::over);
    }
};

TEST_F(Sparks, HowManyPerTick)
{
    struct Case {
        float q;
        unsigned dt;
        std::size_t n;
    };
    // At 10 ms the count falls from 2 to 1 and then to 0 just under quality 0.5. A longer tick
    // gives more sparks but not in proportion: 33 ms gives 4, not 6. Each case has a fresh button,
    // so no sparks carry over.
    for (Case c : std::vector<Case>{{1.0f, 10, 2}, {0.75f, 10, 1}, {0.5f, 10, 1}, {0.49f, 10, 0}, {1.0f, 33, 4}}) {
        set_effects_quality_level(c.q);
        ParticleButton pb;
        light(pb, 200, 100);
        pb.tick(0, c.dt);
        EXPECT_EQ(count(pb), c.n) << "quality " << c.q << ", dt " << c.dt;
    }
}

TEST_F(Sparks, BornAtTheCentreFlyingSidewaysUnderTheButton)
{
    ParticleButton pb;
    light(pb, 200, 100);
    pb.tick(0, 10);
    // An empty list would pass this loop unchecked; the count of three jobs below is what proves
    // that two sparks exist.
    for (Kt::ParticleBase const* p = pb.sparks().head(); p; p = p->next) {
        auto const* s = static_cast<ButtonParticle const*>(p);
        // Half the 200 x 100 image added to the corner (200, 300) gives (300, 350).
        EXPECT_EQ(s->p0, Kt::Vec2<int>(300, 350));
        EXPECT_EQ(s->region, Kt::Rect<int>(200, 300, 200, 100));
        // Life and speed vary from spark to spark, so they are checked against ranges; the far
        // wider range for v.x is what makes the flight sideways.
        EXPECT_GE(s->life, 1000u);
        EXPECT_LE(s->life, 2000u);
        EXPECT_LE(std::abs(s->v.x), 180);
        EXPECT_LE(std::abs(s->v.y), 20);
        EXPECT_EQ(s->v.x % 2, 0);
        EXPECT_EQ(s->image, 2);
        EXPECT_EQ(s->blend, Kt::BLEND_ADDITIVE);
    }
    pb.display(nullptr);
    std::vector<BlitJob> const jobs = drawn();
    ASSERT_EQ(jobs.size(), 3u);  // two sparks, then the button; no glow image
    EXPECT_EQ(jobs[0].flags, Kt::BLIT_SURF | Kt::BLEND_ADDITIVE);
    EXPECT_EQ(jobs[2].sp, pb.state_images[ButtonSprite::over]);
}

TEST_F(Sparks, VanishTogether)
{
    struct Case {
        char const* what;
        std::function<void(ParticleButton&)> act;
    };
    std::vector<Case> const cases{
        {"the pointer leaves", [](ParticleButton& pb) { pb.set_state(ButtonSprite::normal); }},
        {"the quality drops", [](ParticleButton&) { set_effects_quality_level(0.45f); }},
        {"disabled", [](ParticleButton& pb) { pb.disable(); }},
    };
    for (Case const& c : cases) {
        // Needed for each case, because the one that drops the quality leaves it at 0.45 for the
        // next.
        set_effects_quality_level(1.0f);
        ParticleButton pb;
        light(pb, 200, 100);
        pb.tick(0, 10);
        pb.display(nullptr);
        pb.tick(0, 10);
        // Two sparks from each tick: the first pair has outlived a displayed frame, so the zero
        // below is caused by the action and not by sparks ending on their own.
        ASSERT_EQ(count(pb), 4u) << c.what;
        c.act(pb);
        pb.tick(0, 10);
        EXPECT_EQ(count(pb), 0u) << c.what;
    }
}

// Only the width is small; the height stays at 200. A steady count of 2 means that each tick's new
// pair replaces the last one, where the 200-wide button in VanishTogether reaches 4 by its second
// tick.
TEST_F(Sparks, ASmallButtonLosesEachSparkAfterItsFirstFrame)
{
    for (int side : {64, 40}) {
        ParticleButton pb;
        light(pb, side, 200);
        for (int frame = 0; frame < 3; ++frame) {
            pb.tick(0, 10);
            EXPECT_EQ(count(pb), 2u) << side << ", frame " << frame;
            pb.display(nullptr);
            // The result is not needed; the call takes this frame's jobs off the queue before the
            // next display.
            drawn();
        }
    }
}

}  // namespace
