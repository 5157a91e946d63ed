// The new-player screen: the continue button follows the field, and a name opens the main menu.
#include "screens/main_menu_screen.hpp"
#include "screens/new_player_screen.hpp"
#include "screens/tests/screens_test_support.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using screens_test::click;
using screens_test::key;
using screens_test::settle;
using screens_test::type;

class NewPlayer : public screens_test::ScreensTest {
protected:
    // The screen is on the stack before a test begins, so a test can tell from the front of the
    // stack whether it was left.
    void SetUp() override
    {
        ScreensTest::SetUp();
        n.load(&loader);
        screens_test::load_scheduled();
        tde_stack.push_front(&n);
    }

    NewPlayerScreen n;
};

TEST_F(NewPlayer, ContinueIsEnabledExactlyWhileTheFieldHoldsAName)
{
    EXPECT_FALSE(n.bcontinue.is_enabled());
    // Both keys are taken even though they lead nowhere, so a true result alone does not mean the
    // screen was left.
    EXPECT_TRUE(key(n, SDLK_RETURN));
    EXPECT_TRUE(key(n, SDLK_ESCAPE));
    click(n, 320, 670);
    EXPECT_EQ(tde_stack.front(), &n) << "no way out without a name";
    EXPECT_TRUE(Player::cur().empty);

    type(n, "b");
    EXPECT_TRUE(n.bcontinue.is_enabled());
    key(n, SDLK_BACKSPACE);
    EXPECT_FALSE(n.bcontinue.is_enabled());
    EXPECT_EQ(n.name.text(), "");

    // Sixteen letters are typed and the field keeps the first fourteen; the rest are dropped.
    type(n, "abcdefghijklmnop");
    EXPECT_EQ(n.name.text(), "abcdefghijklmn");
}

TEST_F(NewPlayer, ANameGoesToTheCurrentPlayerAndTheMainMenuGreetsIt)
{
    std::vector<std::function<void()>> const ways{[this] { key(n, SDLK_RETURN); }, [this] { click(n, 320, 670); }};
    for (auto const& finish : ways) {
        // Every player is reset on each pass, so the second way cannot succeed on the name stored
        // by the first.
        for (Player& p : Player::plist()) p = Player();
        tde_stack.clear();
        tde_stack.push_front(&n);
        // The field outlives the pass; without this the second one would type onto "bo" and get
        // "bobo".
        n.name.set_text("");
        type(n, "bo");
        finish();
        EXPECT_EQ(settle(), &mainmenu);
        Player const& p = Player::cur();
        // With all slots empty, the name goes to the first one.
        EXPECT_EQ(&p, &Player::get(0));
        EXPECT_EQ(p.name, "bo");
        EXPECT_FALSE(p.empty);
        EXPECT_FALSE(p.current);
        EXPECT_EQ(mainmenu.welcome.text(), "Welcome, bo! If this is not you, click here.");
    }
}

}  // namespace
