// Dialogs: the half-second input guard, their keys and buttons, their drawing, the name prompt's
// field and button, and the images each concrete dialog takes.
#include "frame/dialogs.hpp"
#include "frame/glyph_set.hpp"
#include "frame/tests/frame_test_support.hpp"
#include "frame/tests/test_events.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using frame_test::button;
using frame_test::drawn;
using frame_test::key_down;
using frame_test::test_image;

SDL_Event press(int x, int y) { return button(SDL_MOUSEBUTTONDOWN, x, y); }
SDL_Event release(int x, int y) { return button(SDL_MOUSEBUTTONUP, x, y); }

// A click is a press and a release; true when the dialog took both.
bool click(TDE& d, int x, int y)
{
    SDL_Event down = press(x, y), up = release(x, y);
    // Both events are sent before the results are joined, so the release reaches the dialog even
    // when the press was refused.
    bool const a = d.proc_event(&down);
    bool const b = d.proc_event(&up);
    return a && b;
}

bool key(TDE& d, SDLKey k)
{
    SDL_Event e = key_down(k);
    return d.proc_event(&e);
}

// Each dialog here darkens the whole 1024 x 768 screen first: black at alpha 51 of 255, which is
// one fifth.
BlitJob const dimming(Kt::BLIT_RECT, Kt::BLEND_ALPHA, nullptr, Kt::Rect<int>(0, 0, 1024, 768), Kt::Color::black, 51);

// A two-button dialog with test images, counting its closes.
class Counted : public ConfirmDialog {
public:
    // These tests do not call load on this dialog, so it registers itself with both buttons here.
    // Without that a click would never reach on_click.
    Counted()
    {
        bg.image = test_image(784, 400);
        for (ButtonSprite* b : {&bconfirm, &bcancel}) {
            b->state_images[ButtonSprite::normal] = test_image(100, 50);
            b->set_state(ButtonSprite::normal);
            b->register_listener(this);
        }
    }
    // Counts first and then closes as usual, so a test can tell that one click closes the dialog
    // exactly once.
    void finish(bool r) override
    {
        ++closes;
        ConfirmDialog::finish(r);
    }
    int closes = 0;
};

class Dialogs : public ::testing::Test {
protected:
    void TearDown() override { bjmgr.flip(); }
};

TEST_F(Dialogs, ConfirmTakesNoInputForHalfASecond)
{
    Counted d;
    d.show();
    // The second argument is the time passed since the last tick, and it adds up: 300, then 500,
    // then 600 ms. Input is taken only once the sum is above 500.
    d.tick(0, 300);
    EXPECT_FALSE(click(d, 210, 470));
    EXPECT_FALSE(key(d, SDLK_RETURN));
    EXPECT_TRUE(d.shown);
    d.tick(0, 200);  // exactly 500 ms: still guarded
    EXPECT_FALSE(key(d, SDLK_ESCAPE));
    EXPECT_TRUE(d.shown);
    d.tick(0, 100);
    // The confirm button covers x 202 to 301 and y 466 to 515, so this point lies inside it. The
    // same click was refused at 300 ms.
    EXPECT_TRUE(click(d, 210, 470));
    EXPECT_FALSE(d.shown);
    EXPECT_TRUE(d.result);
    EXPECT_EQ(d.closes, 1);

    // Showing again restarts the guard and clears the result.
    d.show();
    EXPECT_FALSE(d.result);
    EXPECT_FALSE(d.allow_events());
}

TEST_F(Dialogs, ConfirmKeysAndButtons)
{
    struct Case {
        char const* what;
        SDL_Event ev;
        bool result;
    };
    SDL_Event quit = frame_test::of_type(SDL_QUIT);
    std::vector<Case> const cases{{"space", key_down(SDLK_SPACE), true},   {"return", key_down(SDLK_RETURN), true},
                                  {"enter", key_down(SDLK_KP_ENTER), true}, {"escape", key_down(SDLK_ESCAPE), false},
                                  {"quit", quit, false}};
    for (Case c : cases) {
        Counted d;
        d.show();
        // Set to the opposite of what is expected, so the check passes only if the event itself
        // writes the result. This has to follow show, which clears it.
        d.result = !c.result;
        d.tick(0, 501);
        EXPECT_TRUE(d.proc_event(&c.ev)) << c.what;
        EXPECT_FALSE(d.shown) << c.what;
        EXPECT_EQ(d.result, c.result) << c.what;
    }

    Counted d;
    d.show();
    d.tick(0, 600);
    // A key without a meaning is handed back as not taken, where ContinueDialog swallows it.
    EXPECT_FALSE(key(d, SDLK_a));  // nothing takes it
    EXPECT_TRUE(d.shown);
    // Cancel starts at x 523 and is 100 wide, so 530 falls on it.
    EXPECT_TRUE(click(d, 530, 470));  // cancel
    EXPECT_FALSE(d.shown);
    EXPECT_FALSE(d.result);

    // Buttons that are not its own, and its own while hidden, change nothing.
    ButtonSprite other;
    d.show();
    EXPECT_FALSE(d.on_click(&other));
    EXPECT_TRUE(d.shown);
    d.finish(false);
    // The dialog is closed by now, so even its own confirm button is ignored and the result stays
    // false.
    EXPECT_FALSE(d.on_click(&d.bconfirm));
    EXPECT_FALSE(d.result);
}

TEST_F(Dialogs, AClosedDialogNeitherCountsNorDraws)
{
    Counted d;
    // A full second, twice the guard time, passes while the dialog is closed, and events are still
    // barred.
    d.tick(0, 1000);
    EXPECT_FALSE(d.allow_events());
    d.display(nullptr);
    EXPECT_TRUE(drawn().empty());
    EXPECT_FALSE(key(d, SDLK_RETURN));

    // Shown: the dimming, the background, then both buttons.
    d.show();
    d.display(nullptr);
    std::vector<BlitJob> const jobs = drawn();
    ASSERT_EQ(jobs.size(), 4u);
    EXPECT_EQ(jobs[0], dimming);
    // The background is centred across the screen: (1024 - 784) / 2 = 120. The buttons lie at
    // fixed offsets from it: 120 + 82 = 202 and 120 + 403 = 523, both at 162 + 304 = 466.
    EXPECT_EQ(jobs[1].r, Kt::Rect<int>(120, 162, 784, 400));
    EXPECT_EQ(jobs[2].r, Kt::Rect<int>(202, 466, 100, 50));
    EXPECT_EQ(jobs[3].r, Kt::Rect<int>(523, 466, 100, 50));
}

TEST_F(Dialogs, FactoriesPlaceAndWire)
{
    Surf* const n = test_image(100, 50);
    auto d = ConfirmDialog::CreateOMatic(Kt::Vec2<int>(10, 20), test_image(784, 400), Kt::Vec2<int>(5, 6), n, n, n,
                                         Kt::Vec2<int>(300, 6), n, n, n);
    EXPECT_EQ(d->bg.pos(), Kt::Vec2<int>(10, 20));
    // Button places are given relative to the background: 10 + 5 = 15 and 20 + 6 = 26, and for
    // cancel 10 + 300 = 310.
    EXPECT_EQ(d->bconfirm.pos(), Kt::Vec2<int>(15, 26));
    EXPECT_EQ(d->bcancel.pos(), Kt::Vec2<int>(310, 26));
    EXPECT_EQ(d->bconfirm.image, n);
    d->show();
    d->tick(0, 501);
    // The factory has already made the dialog a listener of its buttons, so the click closes it
    // without further set-up.
    EXPECT_TRUE(click(*d, 20, 30));
    EXPECT_TRUE(d->result);

    auto c = ContinueDialog::CreateOMatic(ContinueDialog::default_bg_pos(), test_image(784, 400),
                                          ContinueDialog::default_bconfirm_pos_offset(), n, n, n);
    EXPECT_EQ(c->bconfirm.pos(), Kt::Vec2<int>(437, 451));
    c->show();
    c->tick(0, 501);
    EXPECT_TRUE(click(*c, 440, 455));
    EXPECT_FALSE(c->shown);
}

TEST_F(Dialogs, ContinueGuardsThenTakesEverything)
{
    for (SDLKey k : {SDLK_ESCAPE, SDLK_SPACE, SDLK_RETURN, SDLK_KP_ENTER}) {
        // Each key closes the dialog, so each gets a fresh one with its own guard time.
        ContinueDialog d;
        d.show();
        d.tick(0, 500);
        EXPECT_FALSE(key(d, k)) << int(k);
        // One more millisecond makes 501, the first moment at which input is taken.
        d.tick(0, 1);
        EXPECT_TRUE(key(d, k)) << int(k);
        EXPECT_FALSE(d.shown) << int(k);
    }

    ContinueDialog d;
    d.bconfirm.state_images[ButtonSprite::normal] = test_image(100, 50);
    d.bconfirm.set_pos(437, 451);
    d.bconfirm.set_state(ButtonSprite::normal);
    d.load(&loader);  // wires the button
    d.show();
    d.tick(0, 501);
    // After the guard an unrelated key is taken but does not close the dialog, so it cannot reach
    // whatever lies behind.
    EXPECT_TRUE(key(d, SDLK_a));
    EXPECT_TRUE(d.shown);
    d.display(nullptr);
    std::vector<BlitJob> const jobs = drawn();
    ASSERT_EQ(jobs.size(), 2u);  // no background image
    EXPECT_EQ(jobs[0], dimming);
    EXPECT_TRUE(click(d, 440, 455));
    EXPECT_FALSE(d.shown);
    EXPECT_FALSE(d.on_click(&d.bconfirm));
}

// A prompt with a 14-character field and a button with an enabled and a disabled image.
class Prompt : public Dialogs {
protected:
    // The two images differ in height, 50 against 51, so the size of the drawn button tells which
    // state it is in.
    void SetUp() override
    {
        p.bconfirm.state_images[ButtonSprite::normal] = test_image(100, 50);
        p.bconfirm.state_images[ButtonSprite::disabled] = test_image(100, 51);
        p.bconfirm.register_listener(&p);
        p.text.max_len = 14;
    }
    PromptDialog p;
};

TEST_F(Prompt, TheButtonFollowsTheField)
{
    p.show("");
    EXPECT_FALSE(p.bconfirm.is_enabled());
    EXPECT_TRUE(key(p, SDLK_a));  // no guard
    EXPECT_TRUE(p.bconfirm.is_enabled());
    EXPECT_TRUE(key(p, SDLK_BACKSPACE));
    EXPECT_FALSE(p.bconfirm.is_enabled());
    // Return is taken even with an empty field, but the prompt closes on it only when there is
    // text.
    EXPECT_TRUE(key(p, SDLK_RETURN));  // empty: nothing happens
    EXPECT_TRUE(p.shown);
    // Only the outcome matters here, so whether the click was taken is not checked.
    click(p, 210, 470);  // a disabled button does not close it
    EXPECT_TRUE(p.shown);

    // SDL's key codes for lower-case letters equal their ASCII values, so the cast makes a key of
    // each character. Sixteen are typed into a field of 14, and the last two, o and p, are
    // dropped.
    for (char c : std::string("abcdefghijklmnop")) key(p, SDLKey(c));
    EXPECT_EQ(p.text.text(), "abcdefghijklmn");
    EXPECT_TRUE(key(p, SDLK_KP_ENTER));
    EXPECT_FALSE(p.shown);
    EXPECT_FALSE(key(p, SDLK_a));  // hidden

    // The text stays for the next time, and the button is set from it.
    p.show();
    // Calling show without an argument keeps the old text, while show("") empties the field and so
    // disables the button.
    EXPECT_TRUE(p.bconfirm.is_enabled());
    EXPECT_TRUE(click(p, 210, 470));
    EXPECT_FALSE(p.shown);
    EXPECT_EQ(p.text.text(), "abcdefghijklmn");
}

TEST_F(Prompt, EscapeClosesWithWhateverWasTyped)
{
    p.show("");
    key(p, SDLK_x);
    // Escape keeps the typed text and works on an empty field too, so the text alone does not tell
    // a caller how the prompt was closed.
    EXPECT_TRUE(key(p, SDLK_ESCAPE));
    EXPECT_FALSE(p.shown);
    EXPECT_EQ(p.text.text(), "x");
    p.show("");
    EXPECT_TRUE(key(p, SDLK_ESCAPE));
    EXPECT_EQ(p.text.text(), "");

    // While shown every event is taken.
    p.show("");
    // The pointer is far from the button and the field, yet the event is taken and goes no
    // further.
    SDL_Event far = frame_test::motion(5, 5);
    EXPECT_TRUE(p.proc_event(&far));
    ButtonSprite other;
    EXPECT_FALSE(p.on_click(&other));
    p.finish();
    EXPECT_FALSE(p.on_click(&p.bconfirm));
}

TEST_F(Prompt, DrawsDimmingBackgroundTextAndButton)
{
    Surf* const glyph = test_image(20, 30);
    GlyphSet font;
    font.set_glyph('a', glyph);
    p.text.gs = &font;
    p.text.set_pos(512, 334);
    p.show("a");
    p.display(nullptr);
    std::vector<BlitJob> const jobs = drawn();
    // The three jobs are the dimming, one glyph for the single letter and the button.
    ASSERT_EQ(jobs.size(), 3u);  // no background image, no cursor image
    EXPECT_EQ(jobs[0], dimming);
    EXPECT_EQ(jobs[1].sp, glyph);
    // A height of 50 is the enabled image: the field holds "a", so the button is on.
    EXPECT_EQ(jobs[2].r, Kt::Rect<int>(202, 466, 100, 50));
}

TEST_F(Dialogs, ConcreteDialogsTakeTheirImages)
{
    // The images as plain files, so that those loaded at once can be.
    for (char const* name : {"popup_quit_bg", "popup_quit_up", "popup_quit_over", "popup_quit_down", "popup_glow",
                             "popup_cancel_up", "popup_cancel_over", "popup_cancel_down"})
        frame_test::image_file(std::string(".i/menu/") + name + ".png", 20, 20)->unload();

    // A loader of its own: nothing stays scheduled on the program's.
    Loader images("dialogs");
    QuitDialog quit;
    quit.load(&images);
    EXPECT_EQ(quit.bg.image->name(), ".i/menu/popup_quit_bg.png");
    // The background and the button images checked here are usable as soon as load returns, which
    // is why their files had to exist beforehand.
    EXPECT_TRUE(Surf::ok(quit.bg.image));
    EXPECT_TRUE(Surf::ok(quit.bconfirm.state_images[ButtonSprite::down]));
    EXPECT_TRUE(Surf::ok(quit.bcancel.state_images[ButtonSprite::normal]));
    EXPECT_FALSE(Surf::ok(quit.bconfirm.glow_image));  // left to the scheduled loading
    EXPECT_EQ(quit.bcancel.state_images[ButtonSprite::over]->name(), ".i/menu/popup_cancel_over.png");
    EXPECT_EQ(quit.bcancel.pos(), Kt::Vec2<int>(523, 466));
    quit.show();
    quit.tick(0, 501);
    // No listener was registered by hand, so this click also shows that load connects the buttons.
    EXPECT_TRUE(click(quit, 205, 470));
    EXPECT_TRUE(quit.result);

    DeleteDialog del;
    del.load(&images);
    EXPECT_EQ(del.bg.image->name(), ".i/menu/popup_deleteplayer_bg.png");
    EXPECT_EQ(del.bconfirm.state_images[ButtonSprite::normal]->name(), ".i/menu/popup_delete_up.png");
    EXPECT_EQ(del.bconfirm.glow_image->name(), ".i/menu/popup_glow.png");
    // Unlike the quit dialog's background, this one is named but not yet loaded when load returns.
    EXPECT_FALSE(Surf::ok(del.bg.image));

    EnterNameDialog name;
    name.load(&images);
    EXPECT_EQ(name.bg.image->name(), ".i/menu/popup_typename_bg.png");
    EXPECT_EQ(name.bconfirm.state_images[ButtonSprite::disabled]->name(), ".i/menu/popup_enter_off.png");
    EXPECT_EQ(name.bconfirm.glow_image, nullptr);
    EXPECT_EQ(name.bconfirm.pos(), Kt::Vec2<int>(362, 466));
    // The field starts empty, so the button starts disabled, in step with the rule that it follows
    // the text.
    EXPECT_FALSE(name.bconfirm.is_enabled());
    EXPECT_EQ(name.text.gs, &menu_glyphs);
    EXPECT_EQ(name.text.align, TextSprite::ALIGN_CENTER);
    EXPECT_EQ(name.text.pos(), Kt::Vec2<int>(512, 334));
    EXPECT_EQ(name.text.max_len, 14u);
    EXPECT_TRUE(name.text.editable());
    EXPECT_EQ(name.text.cursor.image->name(), ".i/menu/cursor.png");
    // The cursor sits 3 to the left of the text's position and 12 above it: 512 - 3 = 509 and 334
    // - 12 = 322.
    EXPECT_EQ(name.text.cursor.pos(), Kt::Vec2<int>(509, 322));
    // Images not loaded at once wait as jobs on the loader that was passed in.
    EXPECT_TRUE(images.has_jobs());
}

}  // namespace
