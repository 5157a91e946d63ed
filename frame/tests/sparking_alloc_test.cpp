// A sparking particle button takes nothing from the general heap frame after frame: its sparks and
// the compositor's jobs, lists and rectangles recycle their memory. Every allocation of this process
// is counted, so the test has a binary of its own.
#include "engine/testing/counted_allocations.hpp"
#include "frame/button_sprite.hpp"
#include "frame/effect_levels.hpp"
#include "frame/tests/frame_test_support.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using frame_test::test_image;

// The main menu's lit play button over its background, frame by frame in the frame loop's order.
class SparkingMenu {
public:
    SparkingMenu() : screen_(SDL_CreateRGBSurface(SDL_SWSURFACE, 1024, 768, 32, 0xFF0000, 0xFF00, 0xFF, 0))
    {
        background_ = test_image(1024, 768);
        button_.state_images[ButtonSprite::normal] = button_.state_images[ButtonSprite::over] = test_image(398, 90);
        button_.glow_image = test_image(398, 90);
        button_.set_pos(313, 163);
        bjmgr.reset({1024, 768}, 8);
    }
    ~SparkingMenu()
    {
        bjmgr.clear();
        SDL_FreeSurface(screen_);
    }

    // From a forgotten screen and a button that the pointer has just reached, frames of 10 ms.
    void play(int frames)
    {
        bjmgr.clear();
        button_.set_state(ButtonSprite::normal);
        button_.tick(0, 10);
        button_.set_state(ButtonSprite::over);
        for (int i = 0; i < frames; ++i) {
            button_.tick(0, 10);
            bjmgr.tick(0, 10);
            bjmgr.insert(BlitJob(Kt::BLIT_SURF, Kt::BLEND_ALPHA, background_, Kt::Vec2<int>(0, 0), 0, 255));
            button_.display(screen_);
            bjmgr.apply_effects();
            bjmgr.recalc_dirties();
            bjmgr.execute(screen_);
            bjmgr.flip();
        }
    }

    std::size_t sparks() const
    {
        std::size_t n = 0;
        for (Kt::ParticleBase const* p = button_.sparks().head(); p; p = p->next) ++n;
        return n;
    }

private:
    SDL_Surface* screen_;
    Surf* background_;
    ParticleButton button_;
};

TEST(SparkingButton, AllocatesNothingOnceItsFramesHaveBeenSeen)
{
    for (Surf*& p : particles) p = test_image(32, 32);
    set_effects_quality_level(1.0f);
    SparkingMenu menu;
    // Four seconds of sparks, twice over with the same random draws: the second time every spark,
    // job and rectangle finds memory that the first time left behind.
    unsigned const seed = 7;
    int const frames = 400;
    std::srand(seed);
    menu.play(frames);
    ASSERT_GT(menu.sparks(), 100u);
    std::srand(seed);
    long const before = counted::allocations;
    menu.play(frames);
    EXPECT_EQ(counted::allocations - before, 0) << "heap calls in " << frames << " frames";
    for (Surf*& p : particles) p = nullptr;
}

}  // namespace
