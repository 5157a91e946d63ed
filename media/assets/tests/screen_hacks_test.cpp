// World/screen conversions at both display sizes, for points, rectangles and mouse events.
#include "media/assets/screen_hacks.hpp"

#include <gtest/gtest.h>

#include <climits>

namespace {

using Kt::Rect;
using Kt::Vec2;

// Every test leaves the display at the world's size.
class ScreenHacksTest : public ::testing::Test {
protected:
    // The views are static state shared by all tests, and this runs after a failed assertion too.
    // It resets only the screen view; a test that changes the world view must put it back itself.
    void TearDown() override { ScreenHacks::set_screen_view({1024, 768}); }
};

SDL_Event motion(Uint16 x, Uint16 y, Sint16 xrel, Sint16 yrel)
{
    // Zeroes the whole event, so fields not set below have known values.
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = xrel;
    e.motion.yrel = yrel;
    return e;
}

// The type selects press or release; both use the same button fields, which have no relative move.
SDL_Event button(Uint8 type, Uint16 x, Uint16 y)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

}  // namespace

TEST_F(ScreenHacksTest, AtTheWorldsSizeEveryConversionIsAnExactCopy)
{
    EXPECT_TRUE(ScreenHacks::screen_is_identity());
    // Values that float arithmetic could not carry exactly would show here.
    for (int v : {0, -16, 1023, 1024, -100000, INT_MAX, INT_MIN, 16777217}) {
        // For example, 16777217 is 2^24 + 1, which a float would round to 16777216, and INT_MAX
        // would become 2147483648.
        Vec2<int> const p(v, -7);
        Rect<int> const r(v, 3, v, -9);
        EXPECT_EQ(ScreenHacks::world_to_screen_pos(p), p) << v;
        EXPECT_EQ(ScreenHacks::screen_to_world_pos(p), p) << v;
        EXPECT_EQ(ScreenHacks::world_to_screen(r), r) << v;
        EXPECT_EQ(ScreenHacks::screen_to_world(r), r) << v;
    }
    // 65535 and -32768 are the limits of the helper's parameter types, and must come through
    // without a change of sign or a cut.
    SDL_Event const e = motion(65535, 7, -32768, 5);
    EXPECT_EQ(ScreenHacks::screen_to_world(&e), Vec2<int>(65535, 7));
    EXPECT_EQ(ScreenHacks::screen_to_world_rel(&e), Vec2<int>(-32768, 5));
}

TEST_F(ScreenHacksTest, WorldToScreenAt800x600RoundsHalvesAwayFromZero)
{
    ScreenHacks::set_screen_view({800, 600});
    EXPECT_FALSE(ScreenHacks::screen_is_identity());
    // 800 / 1024 and 600 / 768 are both 25 / 32, which a float holds exactly, so exact comparison
    // is right here.
    EXPECT_EQ(ScreenHacks::world_to_screen_factor().x, 0.78125f);
    EXPECT_EQ(ScreenHacks::world_to_screen_factor().y, 0.78125f);
    struct Case {
        int world, screen;
    };
    // 16 gives 12.5 and so 13, -16 gives -12.5 and so -13, 100 gives 78.125 and so 78, and 1023
    // gives 799.21875 and so 799.
    Case const cases[] = {{16, 13}, {-16, -13}, {100, 78}, {1023, 799}, {1024, 800}, {0, 0}};
    for (auto const& c : cases) {
        EXPECT_EQ(ScreenHacks::world_to_screen_pos({c.world, 0}).x, c.screen) << c.world;
        EXPECT_EQ(ScreenHacks::world_to_screen_pos({0, c.world}).y, c.screen) << c.world;
    }
    EXPECT_EQ(ScreenHacks::world_to_screen_pos({0, 767}).y, 599);
    // x and w round 1.5625 up on their own, h rounds 0.78125 up.
    EXPECT_EQ(ScreenHacks::world_to_screen(Rect<int>(2, 0, 2, 1)), Rect<int>(2, 0, 2, 1));
    // The top is 18.75 and so 19, the height 581.25 and so 581; together they end exactly at the
    // display's bottom, 600.
    EXPECT_EQ(ScreenHacks::world_to_screen(Rect<int>(0, 24, 1024, 744)), Rect<int>(0, 19, 800, 581));
}

TEST_F(ScreenHacksTest, ScreenToWorldAt800x600UsesTheFloatNearest1Point28)
{
    ScreenHacks::set_screen_view({800, 600});
    EXPECT_EQ(ScreenHacks::screen_to_world_factor().x, 1024.0f / 800.0f);
    // The factor lies just below 1.28, so 25 times it is slightly less than 32 before rounding;
    // cutting off that fraction would give 31.
    EXPECT_LT(double(ScreenHacks::screen_to_world_factor().x), 1.28);
    struct Case {
        int screen, world;
    };
    // Results go to the nearest integer: 799 gives 1022.72 and so 1023, 5 gives 6.4 and so 6, -3
    // gives -3.84 and so -4. Multiples of 1.28 by a whole number never end in a half, so ties do
    // not arise in this direction.
    Case const cases[] = {{25, 32}, {799, 1023}, {800, 1024}, {5, 6}, {-3, -4}, {0, 0}};
    for (auto const& c : cases) {
        EXPECT_EQ(ScreenHacks::screen_to_world_pos({c.screen, c.screen}), Vec2<int>(c.world, c.world)) << c.screen;
        // Only x and h carry the value, so a result written to the wrong field shows up.
        EXPECT_EQ(ScreenHacks::screen_to_world(Rect<int>(c.screen, 0, 0, c.screen)),
                  Rect<int>(c.world, 0, 0, c.world))
            << c.screen;
    }
}

TEST_F(ScreenHacksTest, MouseEventsConvertTheirPositionAndOnlyMotionItsRelativeMove)
{
    ScreenHacks::set_screen_view({800, 600});
    SDL_Event const moved = motion(25, 599, -3, 25);
    SDL_Event const pressed = button(SDL_MOUSEBUTTONDOWN, 800, 5);
    SDL_Event const released = button(SDL_MOUSEBUTTONUP, 400, 300);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // SDL_Event is a union, so the key code shares memory with the mouse fields. A conversion that
    // did not check the type first could take it for a position.
    key.key.keysym.sym = SDLK_a;

    // 599 gives 766.72 and so 767; the relative move uses the same factor and rounding as the
    // position.
    EXPECT_EQ(ScreenHacks::screen_to_world(&moved), Vec2<int>(32, 767));
    EXPECT_EQ(ScreenHacks::screen_to_world_rel(&moved), Vec2<int>(-4, 32));
    EXPECT_EQ(ScreenHacks::screen_to_world(&pressed), Vec2<int>(1024, 6));
    EXPECT_EQ(ScreenHacks::screen_to_world(&released), Vec2<int>(512, 384));
    // A button event has a position but no move, so the relative conversion yields zero where the
    // position conversion does not.
    EXPECT_EQ(ScreenHacks::screen_to_world_rel(&pressed), Vec2<int>(0, 0));
    EXPECT_EQ(ScreenHacks::screen_to_world(&key), Vec2<int>(0, 0));
    EXPECT_EQ(ScreenHacks::screen_to_world_rel(&key), Vec2<int>(0, 0));
    // The conversions read the event and leave it alone.
    EXPECT_EQ(moved.motion.x, 25);
    EXPECT_EQ(moved.motion.xrel, -3);
}

TEST_F(ScreenHacksTest, EitherViewDecidesWhetherTheMappingIsTheIdentity)
{
    // Leaves the identity and comes back, so the factors must be worked out again on each change
    // of view.
    ScreenHacks::set_screen_view({800, 600});
    ScreenHacks::set_screen_view({1024, 768});
    EXPECT_TRUE(ScreenHacks::screen_is_identity());
    EXPECT_EQ(ScreenHacks::world_to_screen_pos({16, 16}), Vec2<int>(16, 16));
    // Equal in one axis only is not the identity.
    ScreenHacks::set_screen_view({1024, 600});
    EXPECT_FALSE(ScreenHacks::screen_is_identity());
    // Each axis has its own factor: x stays at 16 while y becomes 12.5 and so 13.
    EXPECT_EQ(ScreenHacks::world_to_screen_pos({16, 16}), Vec2<int>(16, 13));
    // Now the world view moves to match the display, which shows that the two views are compared
    // with each other and not with a fixed size.
    ScreenHacks::set_world_view({1024, 600});
    EXPECT_TRUE(ScreenHacks::screen_is_identity());
    // TearDown does not restore the world view, and later tests count on 1024x768.
    ScreenHacks::set_world_view({1024, 768});
}
