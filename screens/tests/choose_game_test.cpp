// The choice of difficulty: choosing, the double click, the way on to the game and the stars shown.
#include "media/assets/surf.hpp"
#include "screens/choose_game_screen.hpp"
#include "screens/how_to_play_screen.hpp"
#include "screens/tests/screens_test_support.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using screens_test::click;
using screens_test::settle;

// Shown on its own, as the only screen.
void enter(ChooseGameScreen& c)
{
    tde_stack.clear();
    tde_stack.push_front(&c);
}

// A click on difficulty k in a frame that began at the time given; whether the screen was left.
bool click_difficulty(ChooseGameScreen& c, unsigned k, Uint32 at)
{
    // The click event carries no time of its own, so the tick's now is what dates it for the
    // double-click window.
    c.tick(at, 0);
    // The buttons stand 165 apart from x 190, so difficulty 1 is clicked at 190 + 165 = 355.
    click(c, 190 + 165 * int(k), 170);
    bool const left = tde_stack.front() != &c;
    // A switch puts another screen in front at once; its fade is run out and the screen put back,
    // so the next click of a sequence lands on it again.
    if (left) {
        settle();
        enter(c);
    }
    return left;
}

class ChooseGame : public screens_test::ScreensTest {
protected:
    void SetUp() override
    {
        // The base goes first: it writes the picture files that load and load_scheduled then need,
        // and empties the players.
        ScreensTest::SetUp();
        c.load(&loader);
        screens_test::load_scheduled();
        enter(c);
    }

    // The base's TearDown clears the stack before this member is destroyed, so no pointer to it
    // stays behind.
    ChooseGameScreen c;
};

TEST_F(ChooseGame, AClickChoosesTheDifficultyInThePlayerAndStays)
{
    // The marker moves 165 per difficulty from x 246: 411 for difficulty 1, 246 + 3 * 165 = 741
    // for expert.
    EXPECT_EQ(c.marker.pos(), Kt::Vec2<int>(246, 334));
    EXPECT_FALSE(click_difficulty(c, 1, 5000));
    EXPECT_EQ(c.marker.pos(), Kt::Vec2<int>(411, 334));
    EXPECT_EQ(Player::cur().game_type, Player::medium);
    // Coming back reads the player again.
    Player::cur().game_type = Player::expert;
    c.on_dequeue();
    c.on_enqueue();
    EXPECT_EQ(c.marker.pos(), Kt::Vec2<int>(741, 334));
}

TEST_F(ChooseGame, TheSameDifficultyTwiceWithin400MsGoesOn)
{
    struct Click {
        unsigned k;
        Uint32 at;
        bool leaves;
    };
    struct Case {
        char const* what;
        std::vector<Click> clicks;
    };
    // 1399 - 1000 = 399 leaves, but 1400 - 1000 = 400 only counts as a new first click, which 1799
    // then completes. A click on another difficulty in between breaks the pair, and a double click
    // uses up both its clicks, so a third one 100 ms later stays.
    std::vector<Case> const cases{
        {"399 ms", {{1, 1000, false}, {1, 1399, true}}},
        {"400 ms restarts the window", {{1, 1000, false}, {1, 1400, false}, {1, 1799, true}}},
        {"two difficulties", {{0, 1000, false}, {1, 1100, false}, {0, 1200, false}}},
        {"a third click after a double click", {{2, 1000, false}, {2, 1100, true}, {2, 1200, false}}},
    };
    for (Case const& cs : cases) {
        // Each case starts its clock at 1000 again, so a screen kept from the case before would
        // remember a later click.
        ChooseGameScreen fresh;
        fresh.load(&loader);
        enter(fresh);
        for (std::size_t i = 0; i < cs.clicks.size(); ++i) {
            Click const& k = cs.clicks[i];
            EXPECT_EQ(click_difficulty(fresh, k.k, k.at), k.leaves) << cs.what << ", click " << i;
        }
        EXPECT_EQ(fresh.marker.pos(), ChooseGameScreen::marker_point(cs.clicks.back().k)) << cs.what;
        // The stack must not keep the screen past its scope.
        tde_stack.clear();
    }
}

TEST_F(ChooseGame, ContinueAndEscapeGoToTheGameThroughTheHowToPlayPagesWhenWanted)
{
    struct Case {
        bool show_how_to_play;
        bool escape;
    };
    for (Case k : std::vector<Case>{{true, false}, {true, true}, {false, false}, {false, true}}) {
        enter(c);
        Player::cur().show_how_to_play = k.show_how_to_play;
        // Cleared so that the target set by an earlier pass cannot satisfy the check below.
        howtoplayscreen()->set_return_to(nullptr);
        if (k.escape)
            screens_test::key(c, SDLK_ESCAPE);
        else
            click(c, 320, 680);
        if (k.show_how_to_play) {
            EXPECT_EQ(settle(), howtoplayscreen()) << k.escape;
            EXPECT_EQ(howtoplayscreen()->return_to(), &game);
        } else {
            EXPECT_EQ(settle(), &game) << k.escape;
        }
    }
}

TEST_F(ChooseGame, EachDifficultyShowsThePictureOfItsBestRank)
{
    struct Case {
        std::array<int, 4> ranks;
        std::array<char const*, 4> pictures;  // null: none
    };
    // Rank 0 shows no star and rank r shows star_rank(r - 1), so 5 gives star_rank4. The second
    // row turns slot 2 from a star to none, which fails if an old picture is kept.
    std::vector<Case> const cases{
        {{0, 3, 5, 1}, {nullptr, "star_rank2", "star_rank4", "star_rank0"}},
        {{4, 2, 0, 5}, {"star_rank3", "star_rank1", nullptr, "star_rank4"}},
    };
    for (Case const& k : cases) {
        Player::cur().best_ranks = k.ranks;
        c.on_enqueue();
        for (unsigned i = 0; i < 4; ++i) {
            EXPECT_EQ(c.stars[i].pos(), ChooseGameScreen::star_point(i));
            if (!k.pictures[i]) {
                EXPECT_EQ(c.stars[i].image, nullptr) << i;
                continue;
            }
            // An assert, since the next line reads through the pointer.
            ASSERT_NE(c.stars[i].image, nullptr) << i;
            EXPECT_EQ(c.stars[i].image->name(), std::string(".i/game/") + k.pictures[i] + ".png") << i;
            EXPECT_TRUE(Surf::ok(c.stars[i].image)) << i;
        }
    }
}

}  // namespace
