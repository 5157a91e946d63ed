// Fading, pulsing and message sprites: the alpha they are drawn at over time.
#include "frame/effect_levels.hpp"
#include "frame/fade_sprite.hpp"
#include "frame/tests/frame_test_support.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using frame_test::drawn;

// The alpha each sprite is drawn at after being ticked to each time in turn; -1 for nothing drawn.
std::vector<int> alphas(Sprite& s, std::vector<unsigned> const& times)
{
    std::vector<int> out;
    unsigned t = 0;
    for (unsigned at : times) {
        s.tick(at, at - t);
        t = at;
        s.display(nullptr);
        std::vector<BlitJob> jobs = drawn();
        out.push_back(jobs.empty() ? -1 : int(jobs.back().ai));
    }
    return out;
}

class Fades : public ::testing::Test {
protected:
    void TearDown() override { set_effects_quality_level(1.0f); }
    Surf* img = frame_test::test_image(20, 20);
    Kt::Vec2<int> const at{40, 60};
};

TEST_F(Fades, FadeOutAndFadeIn)
{
    FadeSprite out(img, at);
    EXPECT_EQ(alphas(out, {0, 500, 999, 1000, 5000}), (std::vector<int>{255, 127, 0, 0, 0}));
    FadeInSprite in(img, at);
    EXPECT_EQ(alphas(in, {0, 500, 1000, 2000}), (std::vector<int>{0, 127, 255, 255}));

    // The job: the image at its own size, untinted.
    in.display(nullptr);
    std::vector<BlitJob> jobs = drawn();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0], BlitJob(Kt::BLIT_SURF, Kt::BLEND_ALPHA, img, Kt::Rect<int>(40, 60, 20, 20),
                               Kt::Color(0x00000000u), 255));
}

TEST_F(Fades, StartDelayAndRestart)
{
    FadeSprite s(img, at);
    s.set_fade_start(300);
    std::vector<unsigned> const times = {0, 299, 300, 800, 1299, 1300, 2000};
    std::vector<bool> started, complete;
    unsigned t = 0;
    for (unsigned at_ms : times) {
        s.tick(at_ms, at_ms - t);
        t = at_ms;
        started.push_back(s.is_fade_started());
        complete.push_back(s.is_fade_complete());
    }
    EXPECT_EQ(started, (std::vector<bool>{false, false, true, true, true, true, true}));
    EXPECT_EQ(complete, (std::vector<bool>{false, false, false, false, false, true, true}));

    s.start_fade();
    EXPECT_EQ(alphas(s, {0, 300, 800, 1300}), (std::vector<int>{255, 255, 127, 0}));
}

TEST_F(Fades, ZeroDurationAndMissingImages)
{
    FadeSprite instant(img, at);
    instant.set_fade_duration(0);
    EXPECT_EQ(alphas(instant, {0}), (std::vector<int>{0}));

    FadeSprite none(nullptr, at);
    EXPECT_EQ(alphas(none, {0}), (std::vector<int>{-1}));
    // A job is still queued for an image that is not loaded.
    FadeSprite not_loaded(frame_test::unloaded_image(".i/test/never.png"), at);
    EXPECT_EQ(alphas(not_loaded, {0}), (std::vector<int>{255}));
}

TEST_F(Fades, CopiesImageAndPositionOfAnotherSprite)
{
    Sprite from(img, Kt::Vec2<int>(5, 6));
    FadeInSprite copy(&from);
    EXPECT_EQ(copy.image, img);
    EXPECT_EQ(copy.pos(), Kt::Vec2<int>(5, 6));
    EXPECT_EQ(copy.get_fade_ai_t0(), 0);
    FadeSprite empty(static_cast<Sprite const*>(nullptr));
    EXPECT_EQ(empty.image, nullptr);
}

TEST_F(Fades, Pulse)
{
    PulseSprite p;
    p.image = img;
    EXPECT_EQ(alphas(p, {0, 2000, 4000, 8000}), (std::vector<int>{64, 255, 64, 64}));
    p.set_pulse_enabled(false);
    EXPECT_EQ(alphas(p, {9000}), (std::vector<int>{-1}));
    // Switching it on again restarts the period.
    p.set_pulse_enabled(true);
    EXPECT_EQ(alphas(p, {0}), (std::vector<int>{64}));
}

TEST_F(Fades, Message)
{
    MsgSprite m;
    m.image = img;
    m.show();
    EXPECT_EQ(alphas(m, {100, 200, 3199, 3700, 4200, 9000}), (std::vector<int>{127, 255, 255, 127, -1, -1}));

    // Without message fades it appears at once and vanishes at the end of the hold.
    set_effects_quality_level(0.3f);
    MsgSprite quick;
    quick.image = img;
    quick.show();
    EXPECT_EQ(alphas(quick, {0, 2999, 3000, 3001}), (std::vector<int>{255, 255, -1, -1}));
}

}  // namespace
