// The how-to-play pages: the done button by where it leads, the player's box, and the paging.
#include "frame/tests/frame_test_support.hpp"
#include "media/assets/surf.hpp"
#include "screens/how_to_play_screen.hpp"
#include "screens/main_menu_screen.hpp"
#include "screens/tests/screens_test_support.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using screens_test::click;
using screens_test::settle;

class HowToPlay : public screens_test::ScreensTest {
protected:
    // The pictures asked for by load() are fetched by load_scheduled(), so both must run before a
    // test looks at an image.
    void SetUp() override
    {
        ScreensTest::SetUp();
        h.load(&loader);
        screens_test::load_scheduled();
    }
    void enter(TDE* return_to)
    {
        // Clearing first leaves this screen alone on the stack, whatever an earlier case ended on.
        // The box takes its state from the player on entry, so a test must set the player's wish
        // before calling this.
        tde_stack.clear();
        h.set_return_to(return_to);
        tde_stack.push_front(&h);
    }

    HowToPlayScreen h;
};

TEST_F(HowToPlay, TheDoneButtonLeadsBackToWhoeverOpenedThePages)
{
    struct Case {
        char const* what;
        TDE* return_to;
        bool escape;
        char const* picture;
    };
    // Each way back is tried by button and by Escape, which must agree. The picture follows the
    // target: a continue button before a game, a main menu button from the menu.
    for (Case c : std::vector<Case>{{"before a game", &game, false, ".i/menu/continue_up.png"},
                                    {"before a game, Escape", &game, true, ".i/menu/continue_up.png"},
                                    {"from the menu", &mainmenu, false, ".i/menu/mainmenu_up.png"},
                                    {"from the menu, Escape", &mainmenu, true, ".i/menu/mainmenu_up.png"}}) {
        enter(c.return_to);
        Surf const* const normal = h.bdone.state_images[ButtonSprite::normal];
        EXPECT_EQ(normal->name(), c.picture) << c.what;
        EXPECT_TRUE(Surf::ok(normal)) << c.what;
        // The image being shown must change along with the state's picture. The screen is reused,
        // so in the third case a stale pointer would still show the continue button of the second.
        EXPECT_EQ(h.bdone.image, normal) << c.what;
        if (c.escape)
            screens_test::key(h, SDLK_ESCAPE);
        else
            click(h, 320, 680);
        EXPECT_EQ(settle(), c.return_to) << c.what;
    }
}

TEST_F(HowToPlay, TheBoxIsThePlayersWishAndEveryPlayerIsSavedOnLeaving)
{
    Player::cur().show_how_to_play = true;
    enter(&mainmenu);
    EXPECT_TRUE(h.cbshow.checked());
    // The whole 271 x 54 area at (13, 692) toggles the box, nothing beside it.
    struct Case {
        int x, y;
        bool toggles;
    };
    // Both corners belong to the box: 13 + 271 - 1 = 283 and 692 + 54 - 1 = 745. The misses at x =
    // 284, y = 746 and x = 12 are each one pixel outside.
    std::vector<Case> const cases{{13, 692, true},   {283, 745, true}, {150, 720, true},
                                  {284, 700, false}, {20, 746, false}, {12, 700, false}};
    for (Case c : cases) {
        bool const before = h.cbshow.checked();
        SDL_Event press = frame_test::button(SDL_MOUSEBUTTONDOWN, c.x, c.y);
        // The result says whether the press was taken, so a press beside the box must be reported
        // as not handled, besides leaving the box alone.
        EXPECT_EQ(h.proc_event(&press), c.toggles) << c.x << "," << c.y;
        // Reads as an exclusive or: a hit must flip the earlier state, a miss must keep it.
        EXPECT_EQ(h.cbshow.checked(), before != c.toggles) << c.x << "," << c.y;
    }
    // The box started checked and three hits flipped it, so it should be clear by now; this
    // settles the state the checks below rely on.
    if (h.cbshow.checked()) h.cbshow.set_checked(false);

    click(h, 320, 680);
    EXPECT_EQ(settle(), &mainmenu);
    EXPECT_FALSE(Player::cur().show_how_to_play);
    // Leaving writes a file for every slot, not just for the player whose wish changed.
    for (unsigned i = 0; i < Player::slot_count; ++i) EXPECT_TRUE(std::filesystem::exists(Player::filename(i))) << i;
    // Reading the file into a separate player shows what was stored, apart from what is still in
    // memory.
    Player stored;
    FILE* f = std::fopen(Player::filename(0).c_str(), "rb");
    ASSERT_NE(f, nullptr);
    stored.read(f);
    std::fclose(f);
    EXPECT_FALSE(stored.show_how_to_play);
    EXPECT_FALSE(Surf::ok(h.pages[0]->image)) << "the page is freed as the screen leaves";

    // The box is read from the player again on the next entry.
    Player::cur().show_how_to_play = true;
    enter(&mainmenu);
    EXPECT_TRUE(h.cbshow.checked());
    EXPECT_TRUE(Surf::ok(h.pages[0]->image));
}

TEST_F(HowToPlay, WithOnePageThereIsNoPaging)
{
    // Pictures, so that the previous and next buttons would show and take clicks if they were offered.
    for (ButtonSprite* b : {&h.bprev, &h.bnext}) {
        for (Surf*& s : b->state_images) s = frame_test::test_image(40, 40);
        b->register_listener(&h);
    }
    // With pictures of 40 x 40, the buttons cover x from 600 to 639 and from 700 to 739, so the
    // presses at 610 and 710, y = 110, would hit them.
    h.bprev.set_pos(600, 100);
    h.bnext.set_pos(700, 100);
    enter(&mainmenu);
    h.display(nullptr);
    for (BlitJob const& j : frame_test::drawn()) EXPECT_NE(j.sp, h.bprev.state_images[0]);
    for (int x : {610, 710}) {
        SDL_Event press = frame_test::button(SDL_MOUSEBUTTONDOWN, x, 110);
        EXPECT_FALSE(h.proc_event(&press)) << x;
    }
    // The button did not even go down: a press that was refused but still changed its state would
    // be caught here.
    EXPECT_EQ(h.bprev.state(), ButtonSprite::normal);
    // Nor does the page take a click.
    SDL_Event press = frame_test::button(SDL_MOUSEBUTTONDOWN, 50, 30);
    EXPECT_FALSE(h.proc_event(&press));
}

TEST_F(HowToPlay, PagesTurnWithOrWithoutWrappingAround)
{
    // The base class is used directly so that the test can choose the number of pages; three give
    // a first, a middle and a last one.
    HowToPlayBase b;
    for (int i = 0; i < 3; ++i) {
        std::string const name = ".i/test/page" + std::to_string(i) + ".png";
        screens_test::write_image_file(name);
        b.pages.push_back(new Sprite(loader.get_surface_delayed(name), Kt::Vec2<int>(0, 0)));
    }
    struct Case {
        bool wrap;
        unsigned from;
        bool next;
        unsigned to;
    };
    // With wrapping, next from page 2 goes to 0 and previous from 0 goes to 2. Without it, the
    // same clicks at the ends stay where they are.
    for (Case c : std::vector<Case>{{true, 2, true, 0},
                                    {true, 0, false, 2},
                                    {true, 1, true, 2},
                                    {false, 2, true, 2},
                                    {false, 0, false, 0},
                                    {false, 1, false, 0}}) {
        b.set_should_wrap(c.wrap);
        b.set_pageno(c.from);
        b.on_enqueue();
        // The last page is 2, so without wrapping previous is offered from page 1 on and next up
        // to page 1.
        EXPECT_EQ(b.bprev.is_enabled(), c.wrap || c.from > 0);
        EXPECT_EQ(b.bnext.is_enabled(), c.wrap || c.from < 2);
        // Calling the handler directly bypasses the disabled state, so the handler itself has to
        // stop at the ends. It reports the click as handled even when the page stays.
        EXPECT_TRUE(b.on_click(c.next ? &b.bnext : &b.bprev));
        EXPECT_EQ(b.pageno(), c.to) << c.wrap << " " << c.from << (c.next ? " next" : " previous");
        for (unsigned i = 0; i < 3; ++i) EXPECT_EQ(Surf::ok(b.pages[i]->image), i == c.to) << "page " << i;
        // Frees the page this case ended on. The fourth case ends on page 2 and the fifth stays on
        // page 0, so a page 2 left loaded would fail the check that only the current one is.
        b.pages[c.to]->unload();
    }
}

}  // namespace
