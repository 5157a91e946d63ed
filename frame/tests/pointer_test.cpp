// The drawn pointer and the butterfly that visits it.
#include "frame/pointer.hpp"
#include "frame/pointer_butterfly.hpp"
#include "frame/tests/frame_test_support.hpp"
#include "frame/tests/test_events.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using frame_test::drawn;

class Pointer : public ::testing::Test {
protected:
    void SetUp() override
    {
        p.load();  // schedules the two images
        ASSERT_TRUE(loader.has_jobs());
        normal = loader.get_surface_delayed(".i/menu/cursor_normal.png");
        pressed = loader.get_surface_delayed(".i/menu/cursor_click.png");
    }
    void TearDown() override { frame_test::set_screen(1024, 768); }

    PointerSprite p;
    Surf* normal = nullptr;
    Surf* pressed = nullptr;
};

TEST_F(Pointer, FollowsTheMouseInWorldUnitsAndShowsThePressedImageForTheLeftButton)
{
    frame_test::set_screen(800, 600);
    struct Case {
        Uint8 buttons;
        bool pressed;
    };
    for (Case c : std::vector<Case>{{0, false},
                                     {SDL_BUTTON(SDL_BUTTON_RIGHT), false},
                                     {SDL_BUTTON(SDL_BUTTON_MIDDLE), false},
                                     {SDL_BUTTON(SDL_BUTTON_LEFT), true},
                                     {SDL_BUTTON(SDL_BUTTON_LEFT) | SDL_BUTTON(SDL_BUTTON_RIGHT), true}}) {
        p.track(Kt::Vec2<int>(400, 300), c.buttons);
        EXPECT_EQ(p.pos(), Kt::Vec2<int>(512, 384));
        EXPECT_EQ(p.image, c.pressed ? pressed : normal) << int(c.buttons);
    }
}

TEST_F(Pointer, DrawnOnlyWhenShownWithItsHotSpotOnTheMouse)
{
    frame_test::set_screen(800, 600);
    // Loaded images of its own size stand in for the two pointer images.
    Surf* img = frame_test::test_image(24, 24);
    p.track(Kt::Vec2<int>(400, 300), 0);
    p.image = img;
    p.display(nullptr);
    EXPECT_TRUE(drawn().empty());
    EXPECT_FALSE(p.is_shown());

    p.show();
    p.display(nullptr);
    std::vector<BlitJob> jobs = drawn();
    ASSERT_EQ(jobs.size(), 1u);
    // World (506, 378) on the 800 x 600 screen.
    EXPECT_EQ(jobs[0].r.x, 395);
    EXPECT_EQ(jobs[0].r.y, 295);
    p.hide();
    p.display(nullptr);
    EXPECT_TRUE(drawn().empty());
}

TEST_F(Pointer, TheDecorationIsAnEmptySprite)
{
    Sprite* deco = _pointer_butterfly();
    EXPECT_EQ(deco, _pointer_butterfly());
    SDL_Event e = frame_test::motion(0, 0);
    EXPECT_FALSE(deco->proc_event(&e));
    deco->tick(0, 10);
    deco->display(nullptr);
    EXPECT_TRUE(drawn().empty());
}

template <class B>
bool is(PointerButterfly const& b)
{
    return dynamic_cast<B const*>(b.behavior()) != nullptr;
}

TEST(Butterfly, VisitsThePointerAfterTheMouseRestsAndLeavesOnActivity)
{
    PointerButterfly b;
    b.load();
    EXPECT_EQ(b.pos(), Kt::Vec2<int>(-512, 300));
    EXPECT_TRUE(is<PointerButterfly::Behavior_Offscreen>(b));

    _pointer.track(Kt::Vec2<int>(600, 400), 0);
    SDL_Event move = frame_test::motion(0, 0);
    b.tick(0, 4000);
    EXPECT_FALSE(b.proc_event(&move));  // activity restarts the wait, and is never consumed
    b.tick(0, 4999);
    EXPECT_TRUE(is<PointerButterfly::Behavior_Offscreen>(b));
    b.tick(0, 1);
    ASSERT_TRUE(is<PointerButterfly::Behavior_Incoming>(b));

    // It flies to the pointer over 700 ms, beating its wings every 70 ms.
    for (int i = 0; i < 8; ++i) b.tick(0, 100);
    EXPECT_EQ(b.pos(), Kt::Vec2<int>(600, 400));

    b.proc_event(&move);
    ASSERT_TRUE(is<PointerButterfly::Behavior_Outgoing>(b));
    b.tick(0, 999);
    EXPECT_TRUE(is<PointerButterfly::Behavior_Outgoing>(b));
    EXPECT_EQ(b.pos().y, 300);
    b.tick(0, 1);
    EXPECT_TRUE(is<PointerButterfly::Behavior_Offscreen>(b));
    EXPECT_EQ(b.pos(), Kt::Vec2<int>(-200, 300));
}

TEST(Butterfly, WingFramesAdvanceByWholeBeats)
{
    PointerButterfly b;
    b.load();
    b.tick(0, 4999);
    b.tick(0, 1);  // off to the pointer: the wings start beating, this tick's 1 ms counted
    ASSERT_TRUE(is<PointerButterfly::Behavior_Incoming>(b));
    struct Step {
        unsigned dt, frame;
    };
    // A beat needs more than 70 ms; a long frame takes several beats at once.
    for (Step s : std::vector<Step>{{69, 0}, {1, 1}, {70, 0}, {139, 0}, {71, 1}}) {
        b.tick(0, s.dt);
        EXPECT_EQ(b.frame(), s.frame) << s.dt;
    }
}

}  // namespace
