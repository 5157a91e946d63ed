// Check boxes and sliders: hit areas, toggling, knob values, jumps and drags, and who is told.
#include "frame/checkbox_sprite.hpp"
#include "frame/hslider_sprite.hpp"
#include "frame/tests/frame_test_support.hpp"
#include "frame/tests/test_events.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using frame_test::button;
using frame_test::drawn;
using frame_test::motion;
using frame_test::test_image;
using frame_test::unloaded_image;

class BoxCount : public CheckboxSprite::Listener {
public:
    bool on_change(CheckboxSprite* box) override
    {
        seen.push_back(box->checked());
        return true;
    }
    std::vector<bool> seen;
};

SDL_Event press(int x, int y) { return button(SDL_MOUSEBUTTONDOWN, x, y); }
SDL_Event release(int x, int y) { return button(SDL_MOUSEBUTTONUP, x, y); }
SDL_Event drag(int x, int y) { return motion(x, y, 0, 0, SDL_BUTTON(1)); }

TEST(Checkbox, TogglesOnEveryPressInsideItsHitRectangle)
{
    CheckboxSprite box;
    BoxCount l;
    box.register_listener(&l);
    box.register_listener(&l);
    box.checked_image = test_image(30, 30);
    box.set_pos(361, 520);
    box.hit_rect = Kt::Rect<int>(0, 0, 238, 40);
    box.set_checked(false);
    EXPECT_EQ(box.hit_region(), Kt::Rect<int>(361, 520, 238, 40));

    struct Case {
        int x, y;
        bool taken;
    };
    for (Case c : std::vector<Case>{{598, 559, true}, {361, 520, true}, {599, 520, false}, {361, 560, false},
                                     {360, 530, false}}) {
        SDL_Event e = press(c.x, c.y);
        EXPECT_EQ(box.proc_event(&e), c.taken) << c.x << "," << c.y;
    }
    EXPECT_EQ(l.seen, (std::vector<bool>{true, false}));  // two presses: back where it began
    EXPECT_FALSE(box.checked());

    // Unchecked without an image: nothing drawn, presses still taken; releases are left alone.
    box.display(nullptr);
    EXPECT_TRUE(drawn().empty());
    SDL_Event up = release(400, 530);
    EXPECT_FALSE(box.proc_event(&up));
    SDL_Event down = press(400, 530);
    EXPECT_TRUE(box.proc_event(&down));
    box.display(nullptr);
    ASSERT_EQ(drawn().size(), 1u);
}

TEST(Checkbox, WithoutAHitRectangleItsImageIsTheArea)
{
    CheckboxSprite box;
    box.set_pos(10, 20);
    box.unchecked_image = unloaded_image(".i/test/box_off_never.png");
    box.checked_image = test_image(30, 30);
    box.set_checked(false);
    EXPECT_EQ(box.hit_region(), Kt::Rect<int>(10, 20, 0, 0));
    EXPECT_FALSE(box.is_inside(10, 20));
    box.set_checked(true);
    EXPECT_EQ(box.hit_region(), Kt::Rect<int>(10, 20, 30, 30));
    EXPECT_TRUE(box.is_inside(39, 49));
    EXPECT_FALSE(box.is_inside(40, 49));

    // Only a change is told; load puts the image of the value in place.
    BoxCount l;
    box.register_listener(&l);
    box.set_checked_and_notify(true);
    box.set_checked_and_notify(false);
    EXPECT_EQ(l.seen, std::vector<bool>{false});
    box.unchecked_image = test_image(30, 31);
    box.image = nullptr;
    box.load();
    EXPECT_EQ(box.image, box.unchecked_image);
}

class Moves : public HSliderSprite::Listener {
public:
    bool on_slider_changed(HSliderSprite* s) override
    {
        xs.push_back(s->pos().x);
        return true;
    }
    std::vector<int> xs;
};

// The options' geometry: a 20 x 36 knob from x 361 to 640 on a track 300 wide.
class Slider : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.image = test_image(20, 36);
        s.min_x = 361;
        s.max_x = 640;
        s.set_pos(361, 286);
        s.track = Kt::Rect<int>(361, 286, 300, 36);
        s.register_listener(&l);
    }
    bool send(SDL_Event e) { return s.proc_event(&e); }

    HSliderSprite s;
    Moves l;
};

TEST_F(Slider, ValueIsTheKnobsPlaceBetweenItsBounds)
{
    struct Case {
        int x;
        float value;
    };
    for (Case c : std::vector<Case>{{361, 0.0f}, {640, 1.0f}, {501, 0.5018f}, {389, 0.1004f}}) {
        s.set_pos(c.x, 286);
        EXPECT_NEAR(s.value(), c.value, 0.0001f) << c.x;
    }
    struct Placed {
        float value;
        int x;
    };
    // To the nearest unit; outside 0..1 the knob leaves its range.
    for (Placed p : std::vector<Placed>{{0.6f, 528}, {0.5f, 501}, {0.0f, 361}, {1.0f, 640}, {1.5f, 780}, {-0.1f, 333}}) {
        s.set_value(p.value);
        EXPECT_EQ(s.pos().x, p.x) << p.value;
    }
    EXPECT_TRUE(l.xs.empty());  // set_value tells nobody
    EXPECT_EQ(s.pos().y, 286);
}

TEST_F(Slider, ATrackPressJumpsTheKnobWithinItsBounds)
{
    s.set_pos(500, 286);
    EXPECT_TRUE(send(press(600, 300)));
    EXPECT_EQ(s.pos().x, 600);
    EXPECT_FALSE(s.dragging());
    EXPECT_TRUE(send(press(655, 300)));  // on the track past max x
    EXPECT_EQ(s.pos().x, 640);
    EXPECT_EQ(l.xs, (std::vector<int>{600, 640}));

    // Left of min x lies off the track; a knob outside its range jumps back within.
    s.set_value(-0.5f);
    s.track.x = 200;
    EXPECT_TRUE(send(press(300, 300)));
    EXPECT_EQ(s.pos().x, 361);
    EXPECT_FALSE(send(press(300, 330)));  // below the track and the knob
}

TEST_F(Slider, ADragFollowsThePointerUntilReleased)
{
    s.set_pos(400, 286);
    EXPECT_TRUE(send(press(405, 290)));  // on the knob: nothing moves yet
    EXPECT_TRUE(s.dragging());
    EXPECT_TRUE(send(drag(400, 290)));   // the same x: nobody is told
    EXPECT_TRUE(l.xs.empty());
    EXPECT_TRUE(send(drag(450, 100)));   // anywhere on the screen; the knob's left edge follows
    EXPECT_TRUE(send(drag(900, 100)));
    EXPECT_TRUE(send(drag(950, 100)));   // held at max x, told only of the change
    EXPECT_EQ(l.xs, (std::vector<int>{450, 640}));
    EXPECT_EQ(s.pos().y, 286);
    EXPECT_TRUE(send(release(640, 290)));
    EXPECT_FALSE(s.dragging());
    EXPECT_FALSE(send(drag(500, 290)));

    // Released outside: the next motion without a button ends the drag.
    send(press(645, 290));
    ASSERT_TRUE(s.dragging());
    EXPECT_FALSE(send(release(900, 500)));
    EXPECT_TRUE(s.dragging());
    EXPECT_FALSE(send(motion(900, 500)));
    EXPECT_FALSE(s.dragging());
    EXPECT_EQ(l.xs.size(), 2u);
}

TEST_F(Slider, AListenerRegisteredTwiceIsToldTwice)
{
    s.register_listener(&l);
    send(press(600, 300));
    EXPECT_EQ(l.xs, (std::vector<int>{600, 600}));
}

}  // namespace
