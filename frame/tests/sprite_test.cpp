// Sprites: drawing, hit tests, event routing and placement; the effectors that move them.
#include "frame/effectors.hpp"
#include "frame/sprite.hpp"
#include "frame/tests/frame_test_support.hpp"
#include "frame/tests/test_events.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using frame_test::button;
using frame_test::drawn;
using frame_test::motion;
using frame_test::test_image;
using frame_test::unloaded_image;

// Records what reaches the sprite's mouse handlers.
class Probe : public Sprite {
public:
    using Sprite::Sprite;
    // The handlers return true so that the result of proc_event tells a handled event from one
    // that was not passed on.
    bool on_mouse_motion(int px, int py, bool no_button) override
    {
        calls.push_back("motion " + std::to_string(px) + "," + std::to_string(py) + (no_button ? " free" : " held"));
        return true;
    }
    bool on_mouse_down(int px, int py) override
    {
        calls.push_back("down " + std::to_string(px) + "," + std::to_string(py));
        return true;
    }
    bool on_mouse_up(int px, int py) override
    {
        calls.push_back("up " + std::to_string(px) + "," + std::to_string(py));
        return true;
    }
    // Kept in order of arrival, so that one comparison checks which events came through, their
    // coordinates and their sequence.
    std::vector<std::string> calls;
};

TEST(Sprite, DrawsItsLoadedImageOnly)
{
    Surf* img = test_image(32, 16);
    Sprite s(img, Kt::Vec2<int>(100, 50));
    s.display(nullptr);
    std::vector<BlitJob> jobs = drawn();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0], BlitJob(Kt::BLIT_SURF, Kt::BLEND_ALPHA, img, Kt::Rect<int>(100, 50, 32, 16),
                               Kt::Color(0x000000FFu), 255));

    // At 800 x 600 the position is converted and the image is the rescaled one.
    frame_test::set_screen(800, 600);
    // A change of screen size alone does not rescale images already loaded. The loaded set is
    // noted first, then dropped, then loaded again at the new scale.
    loader.save_loaded();
    loader.unload();
    loader.reload();
    s.display(nullptr);
    jobs = drawn();
    // Back at full size, with every image rescaled again for the tests that follow.
    frame_test::set_screen(1024, 768);
    loader.save_loaded();
    loader.unload();
    loader.reload();
    // A failed ASSERT leaves the test at once, so it stands after the return to 1024 x 768;
    // otherwise later tests would run at the small size.
    ASSERT_EQ(jobs.size(), 1u);
    // The factor is 800 / 1024 = 0.78125: x 78.125, y 39.06, width 25 and height 12.5, with the
    // fractions dropped.
    EXPECT_EQ(jobs[0].r, Kt::Rect<int>(78, 39, 25, 12));

    Sprite none;
    none.display(nullptr);
    Sprite not_loaded(unloaded_image(".i/test/never.png"), Kt::Vec2<int>(0, 0));
    not_loaded.display(nullptr);
    EXPECT_TRUE(drawn().empty());
}

TEST(Sprite, InsideAndDisplayRegion)
{
    Sprite s(test_image(32, 16), Kt::Vec2<int>(100, 50));
    struct Case {
        int px, py;
        bool inside;
    };
    // The right and bottom edges are exclusive: 100 + 32 = 132 and 50 + 16 = 66 are already
    // outside, while 131,65 is the last pixel hit.
    for (Case c : std::vector<Case>{{100, 50, true}, {131, 65, true}, {132, 50, false}, {100, 66, false},
                                     {99, 50, false}, {100, 49, false}})
        EXPECT_EQ(s.is_inside(Kt::Vec2<int>(c.px, c.py)), c.inside) << c.px << "," << c.py;
    EXPECT_EQ(s.display_region(), Kt::Rect<int>(100, 50, 32, 16));

    Sprite none;
    none.set_pos(7, 8);
    EXPECT_FALSE(none.is_inside(7, 8));
    // Without an image the region is still one unit in size, although the same point is not a hit.
    EXPECT_EQ(none.display_region(), Kt::Rect<int>(7, 8, 1, 1));

    // An image never loaded has no world size yet, and is never hit.
    Sprite not_loaded(unloaded_image(".i/test/never.png"), Kt::Vec2<int>(3, 4));
    EXPECT_FALSE(not_loaded.is_inside(3, 4));
    EXPECT_EQ(not_loaded.display_region(), Kt::Rect<int>(3, 4, 0, 0));
}

TEST(Sprite, RoutesMouseEventsByItsFlags)
{
    Probe p(test_image(32, 16), Kt::Vec2<int>(100, 50));
    SDL_Event inside_down = button(SDL_MOUSEBUTTONDOWN, 110, 60);
    SDL_Event inside_up = button(SDL_MOUSEBUTTONUP, 110, 60);
    SDL_Event outside_down = button(SDL_MOUSEBUTTONDOWN, 10, 10);
    SDL_Event far_motion = motion(900, 700);
    // The left button's bit in the motion state makes no_button false, which the probe logs as
    // "held".
    SDL_Event held_motion = motion(5, 6, 0, 0, SDL_BUTTON(1));

    // No flags: nothing reaches the handlers.
    EXPECT_FALSE(p.proc_event(&inside_down));
    EXPECT_FALSE(p.proc_event(&far_motion));
    EXPECT_TRUE(p.calls.empty());

    p.button_events = true;
    p.motion_events = true;
    EXPECT_TRUE(p.proc_event(&inside_down));
    EXPECT_TRUE(p.proc_event(&inside_up));
    // A press at 10,10 misses the image, so it is reported as not handled and leaves no entry in
    // the log compared below.
    EXPECT_FALSE(p.proc_event(&outside_down));
    // Motion needs no hit.
    EXPECT_TRUE(p.proc_event(&far_motion));
    EXPECT_TRUE(p.proc_event(&held_motion));
    SDL_Event key = frame_test::key_down(SDLK_a);
    EXPECT_FALSE(p.proc_event(&key));
    EXPECT_EQ(p.calls, (std::vector<std::string>{"down 110,60", "up 110,60", "motion 900,700 free",
                                                 "motion 5,6 held"}));
}

TEST(Sprite, Placement)
{
    // Odd sizes show the rounding: half of 33 x 17 is taken as 16 x 8, so centring at 100,100
    // gives 84,92.
    Sprite s(test_image(33, 17), Kt::Vec2<int>(0, 0));
    s.center_at(Kt::Vec2<int>(100, 100));
    EXPECT_EQ(s.pos(), Kt::Vec2<int>(84, 92));
    s.set_pos_center();
    EXPECT_EQ(s.pos(), Kt::Vec2<int>(512 - 16, 384 - 8));

    Sprite none;
    none.center_at(Kt::Vec2<int>(100, 100));
    // With no image there is no half size to subtract, and the point itself becomes the position.
    EXPECT_EQ(none.pos(), Kt::Vec2<int>(100, 100));
    none.set_pos_center();
    EXPECT_EQ(none.pos(), Kt::Vec2<int>(512, 384));
}

TEST(Effectors, MoveToPlacesTheSpriteAlongTheWay)
{
    Sprite s;
    s.set_pos(0, 0);
    // The sprite takes over the effector and deletes it from its own tick, so the test must not
    // delete it.
    s.add_eff(new MoveToEffector(&s, Kt::Vec2<int>(100, -40), 200));
    struct Step {
        Kt::Vec2<int> pos;
        std::size_t effectors;
    };
    // dt 50: a quarter, a half, three quarters, the destination; done when the time passes 200 ms;
    // deleted on the tick after.
    std::vector<Step> const steps = {{{25, -10}, 1}, {{50, -20}, 1}, {{75, -30}, 1},
                                     {{100, -40}, 1}, {{100, -40}, 1}, {{100, -40}, 0}};
    // The fourth tick brings the time to exactly 200 ms, which does not finish the move yet. The
    // fifth passes it, and the sixth removes the effector, so the list empties two ticks after the
    // arrival.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        s.tick(0, 50);
        EXPECT_EQ(s.pos(), steps[i].pos) << "tick " << i;
        EXPECT_EQ(s.effectors().size(), steps[i].effectors) << "tick " << i;
    }
}

TEST(Effectors, MoveToTruncatesTowardZeroAndStartsWhereTheSpriteIsAtItsFirstTick)
{
    Sprite s;
    s.add_eff(new MoveToEffector(&s, Kt::Vec2<int>(-10, 0), 100));
    s.tick(0, 55);
    EXPECT_EQ(s.pos().x, -5);  // -5.5

    Sprite moved;
    auto* m = new MoveToEffector(&moved, Kt::Vec2<int>(100, 0), 100);
    moved.add_eff(m);
    // Moved after the effector was added but before its first tick. The way then runs from 50 to
    // 100, and half of it is 75; a start noted at construction would give 50.
    moved.set_pos(50, 0);
    EXPECT_FALSE(m->has_moved_yet());
    moved.tick(0, 50);
    EXPECT_EQ(moved.pos().x, 75);
    EXPECT_TRUE(m->has_moved_yet());
}

TEST(Effectors, ChainRunsOneAfterAnother)
{
    Sprite s;
    s.chain_eff(new MoveToEffector(&s, Kt::Vec2<int>(100, 0), 100));  // no effectors: starts at once
    // The effector already in the list is wrapped together with the new one, so the list still
    // holds a single entry, now a chain.
    s.chain_eff(new MoveToEffector(&s, Kt::Vec2<int>(100, 100), 100));
    ASSERT_EQ(s.effectors().size(), 1u);
    EXPECT_NE(dynamic_cast<ChainedEffector const*>(s.effectors().front()), nullptr);

    // 100,0 comes twice because the first move, at exactly 100 ms, needs one more tick to be done.
    // The second takes its start on the tick after that, hence 100,50 and not a jump.
    std::vector<Kt::Vec2<int>> const path = {{50, 0}, {100, 0}, {100, 0}, {100, 50}, {100, 100}};
    for (std::size_t i = 0; i < path.size(); ++i) {
        s.tick(0, 50);
        EXPECT_EQ(s.pos(), path[i]) << "tick " << i;
    }
    // A third joins the chain that is there.
    s.chain_eff(new NullEffector(0));
    EXPECT_EQ(s.effectors().size(), 1u);
}

TEST(Effectors, ChainingAfterAChainIsOverStillRunsTheNewEffector)
{
    for (bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled chain" : "finished chain");
        Sprite s;
        s.chain_eff(new MoveToEffector(&s, Kt::Vec2<int>(10, 0), 10));
        s.chain_eff(new MoveToEffector(&s, Kt::Vec2<int>(10, 10), 10));
        // A borrowed pointer: the sprite deletes the chain on the tick after it is done, so
        // is_done is read before any further tick.
        auto const* chain = dynamic_cast<ChainedEffector const*>(s.effectors().front());
        ASSERT_NE(chain, nullptr);
        if (cancelled) {
            // Half of the first move, so the cancelled chain leaves the sprite at 5,0 with its
            // second move not begun.
            s.tick(0, 5);
            s.effectors().front()->cancel();
        } else {
            // Each move ends on the tick after it arrives, and the chain with its last one.
            for (int i = 0; i < 4; ++i) s.tick(0, 10);
        }
        ASSERT_TRUE(chain->is_done());
        Kt::Vec2<int> const stood = s.pos();

        // Still in the list until the next tick deletes it, with whatever it holds.
        s.chain_eff(new MoveToEffector(&s, Kt::Vec2<int>(0, 40), 20));
        // Two ticks of 10 ms make up the whole 20 ms of the new move. The tick that deletes the
        // old chain must therefore already advance the new effector, or the sprite would stop
        // short of 0,40.
        s.tick(0, 10);
        s.tick(0, 10);
        EXPECT_EQ(s.pos(), Kt::Vec2<int>(0, 40));
        EXPECT_NE(stood, s.pos());
    }
}

TEST(Effectors, ChainingBesideAPlainEffectorKeepsTheOthersInParallel)
{
    Sprite s;
    auto* wait = new NullEffector(1000);
    auto* move = new MoveToEffector(&s, Kt::Vec2<int>(10, 0), 10);
    s.add_eff(move);
    s.add_eff(wait);
    // The move was added first, so it is the one taken into the chain; the wait goes on alone and
    // must not hold the second move back for its 1000 ms.
    s.chain_eff(new MoveToEffector(&s, Kt::Vec2<int>(10, 10), 10));
    // The first one is chained with the new one and the chain stands last.
    ASSERT_EQ(s.effectors().size(), 2u);
    EXPECT_EQ(s.effectors().front(), wait);
    s.tick(0, 10);
    EXPECT_EQ(s.pos(), Kt::Vec2<int>(10, 0));
    // This tick finishes the first move without changing the position; the next one carries the
    // second move to its end.
    s.tick(0, 10);
    s.tick(0, 10);
    EXPECT_EQ(s.pos(), Kt::Vec2<int>(10, 10));
}

TEST(Effectors, CancelAndClearLeaveTheSpriteWhereItStands)
{
    Sprite s;
    s.add_eff(new MoveToEffector(&s, Kt::Vec2<int>(100, 0), 100));
    s.tick(0, 50);
    s.clear_effs();
    s.tick(0, 50);
    EXPECT_EQ(s.pos(), Kt::Vec2<int>(50, 0));
    EXPECT_TRUE(s.effectors().empty());

    auto* m = new MoveToEffector(&s, Kt::Vec2<int>(0, 0), 100);
    s.add_eff(m);
    // Cancelled before its first tick: had it run, 50 ms would have brought x from 50 to 25. The
    // same tick that skips it also removes it.
    m->cancel();
    s.tick(0, 50);
    EXPECT_EQ(s.pos(), Kt::Vec2<int>(50, 0));
    EXPECT_TRUE(s.effectors().empty());
}

TEST(Effectors, NullEffectorWaitsPastItsDuration)
{
    NullEffector wait(100);
    // Exactly 100 ms is not enough; the time has to exceed the duration, as with the moves.
    wait.tick(0, 100);
    EXPECT_FALSE(wait.is_done());
    wait.tick(0, 1);
    EXPECT_TRUE(wait.is_done());
}

TEST(Effectors, IfHasMovedYet)
{
    IfHasMovedYet const moved(true);
    IfHasMovedYet const still(false);
    Sprite s;
    // The flag given at construction is the answer being asked for. A sprite without effectors
    // counts as not moved, so the two conditions give opposite results.
    EXPECT_FALSE(moved(&s));
    EXPECT_TRUE(still(&s));

    s.add_eff(new NullEffector(1000));
    s.chain_eff(new MoveToEffector(&s, Kt::Vec2<int>(100, 0), 100));
    s.tick(0, 10);
    EXPECT_FALSE(moved(&s));  // the move inside the chain has not begun
    // Added beside the chain and not to it, so it starts on the next tick. One move that has begun
    // is enough, even while the chained one still waits.
    s.add_eff(new MoveToEffector(&s, Kt::Vec2<int>(0, 100), 100));
    s.tick(0, 10);
    EXPECT_TRUE(moved(&s));
    EXPECT_FALSE(still(&s));
}

}  // namespace
