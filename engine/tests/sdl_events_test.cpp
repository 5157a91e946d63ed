// The input-event predicates, key-code translation and the input flushers (SDL dummy video).
#include "engine/sdl_events.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// SDL_Event is a union, and the members not set here stay zero. The pressed state follows from the
// type, so the two cannot disagree. The modifiers come as an int and need the cast because SDLMod
// is an enum.
SDL_Event key(Uint8 type, SDLKey sym, int mod = KMOD_NONE)
{
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = static_cast<SDLMod>(mod);
    return e;
}

// The state field stays zero even for a button-down event, so the predicates have to go by the
// event type to give the expected results.
SDL_Event button(Uint8 type, Uint8 b)
{
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = b;
    return e;
}

// For events of which the tests use the type alone.
SDL_Event plain(Uint8 type)
{
    SDL_Event e{};
    e.type = type;
    return e;
}

TEST(SdlEvents, QuitAndEscape)
{
    struct Case {
        char const* what;
        SDL_Event e;
        // The columns build on each other: quit is the quit event or Command+q, quit_escape adds
        // Escape, and quit_escape_or_q adds a plain q as well. The q and esc columns ignore
        // modifiers.
        bool quit_escape, quit_escape_or_q, quit, q, esc;
    };
    // The rows near the limits matter most: releasing a key never counts, Ctrl does not replace
    // Command, and Command with another letter is no quit. Command+q sets both quit and q.
    std::vector<Case> const cases = {
        {"quit", plain(SDL_QUIT), true, true, true, false, false},
        {"escape", key(SDL_KEYDOWN, SDLK_ESCAPE), true, true, false, false, true},
        {"Command+escape", key(SDL_KEYDOWN, SDLK_ESCAPE, KMOD_LMETA), true, true, false, false, true},
        {"escape up", key(SDL_KEYUP, SDLK_ESCAPE), false, false, false, false, false},
        {"q", key(SDL_KEYDOWN, SDLK_q), false, true, false, true, false},
        {"left Command+q", key(SDL_KEYDOWN, SDLK_q, KMOD_LMETA), true, true, true, true, false},
        {"right Command+q", key(SDL_KEYDOWN, SDLK_q, KMOD_RMETA), true, true, true, true, false},
        {"Ctrl+q", key(SDL_KEYDOWN, SDLK_q, KMOD_LCTRL), false, true, false, true, false},
        {"Command+q up", key(SDL_KEYUP, SDLK_q, KMOD_LMETA), false, false, false, false, false},
        {"Command+w", key(SDL_KEYDOWN, SDLK_w, KMOD_LMETA), false, false, false, false, false},
    };
    // The helpers with a leading underscore are checked beside the combined predicates, so a
    // failure shows which part of the combination went wrong.
    for (Case const& c : cases) {
        EXPECT_EQ(Kt::is_quit_escape(&c.e), c.quit_escape) << c.what;
        EXPECT_EQ(Kt::is_quit_escape_or_q(&c.e), c.quit_escape_or_q) << c.what;
        EXPECT_EQ(Kt::_is_quit(&c.e), c.quit) << c.what;
        EXPECT_EQ(Kt::_is_sdlk_q(&c.e), c.q) << c.what;
        EXPECT_EQ(Kt::_is_sdlk_esc(&c.e), c.esc) << c.what;
    }
}

using Predicate = bool (*)(SDL_Event const*);

TEST(SdlEvents, EventKindsAndButtons)
{
    // Columns: any button, down, up, then left, middle and right as down / up / either.
    std::vector<Predicate> const columns = {
        Kt::is_mouse_button_event, Kt::is_mouse_button_down_event, Kt::is_mouse_button_up_event,
        Kt::is_mouse_button_1_down_event, Kt::is_mouse_button_1_up_event, Kt::is_mouse_button_1_event,
        Kt::is_mouse_button_left_down_event, Kt::is_mouse_button_left_up_event, Kt::is_mouse_button_left_event,
        Kt::is_mouse_button_middle_down_event, Kt::is_mouse_button_middle_up_event,
        Kt::is_mouse_button_middle_event, Kt::is_mouse_button_right_down_event,
        Kt::is_mouse_button_right_up_event, Kt::is_mouse_button_right_event, Kt::is_mouse_motion_event,
        Kt::is_key_down_event, Kt::is_key_up_event, Kt::is_key_event};
    struct Case {
        char const* what;
        SDL_Event e;
        // Character i is the expected answer of columns[i], with '1' for true. "Left down" begins
        // 110 for any and down, then 101 for button 1 and 101 for left, each as down, up, either.
        // A change in the order of the columns must be made in every row too.
        char const* row;
    };
    // Button 1 sets the "button 1" and the "left" columns alike. Buttons 4 and 5 set just the
    // general columns, so code that asks for any button also reacts to the wheel.
    std::vector<Case> const cases = {
        {"left down", button(SDL_MOUSEBUTTONDOWN, 1), "1101011010000000000"},
        {"left up", button(SDL_MOUSEBUTTONUP, 1), "1010110110000000000"},
        {"middle down", button(SDL_MOUSEBUTTONDOWN, 2), "1100000001010000000"},
        {"middle up", button(SDL_MOUSEBUTTONUP, 2), "1010000000110000000"},
        {"right down", button(SDL_MOUSEBUTTONDOWN, 3), "1100000000001010000"},
        {"right up", button(SDL_MOUSEBUTTONUP, 3), "1010000000000110000"},
        {"wheel up", button(SDL_MOUSEBUTTONDOWN, 4), "1100000000000000000"},
        {"wheel down", button(SDL_MOUSEBUTTONUP, 5), "1010000000000000000"},
        {"motion", plain(SDL_MOUSEMOTION), "0000000000000001000"},
        {"key down", key(SDL_KEYDOWN, SDLK_a), "0000000000000000101"},
        {"key up", key(SDL_KEYUP, SDLK_a), "0000000000000000011"},
        {"quit", plain(SDL_QUIT), "0000000000000000000"},
    };
    for (Case const& c : cases)
        for (std::size_t i = 0; i < columns.size(); ++i)
            EXPECT_EQ(columns[i](&c.e), c.row[i] == '1') << c.what << ", column " << i;
    // A null event is allowed and matches nothing, so callers may pass one without a check of
    // their own.
    for (Predicate p : columns) EXPECT_FALSE(p(nullptr));
    for (Predicate p : {Kt::is_quit_escape, Kt::is_quit_escape_or_q, Kt::_is_quit, Kt::_is_sdlk_q, Kt::_is_sdlk_esc})
        EXPECT_FALSE(p(nullptr));
}

TEST(SdlEvents, KeyCodes)
{
    struct Case {
        SDLKey k;
        // A 0 means that the key yields no character.
        char typed;
        bool digit, alpha, xdigit, alnum, print, enter;
    };
    // Keypad digits give a character and count as digits, but not as printable. Of the other
    // keypad keys here only minus gives a character. Both Enter keys count as enter, although the
    // keypad one has no character while Return gives 13. Hex letters end at f, so g is alpha but
    // not xdigit.
    for (Case c : {
             Case{SDLK_a, 'a', false, true, true, true, true, false},
             {SDLK_f, 'f', false, true, true, true, true, false},
             {SDLK_g, 'g', false, true, false, true, true, false},
             {SDLK_z, 'z', false, true, false, true, true, false},
             {SDLK_0, '0', true, false, true, true, true, false},
             {SDLK_9, '9', true, false, true, true, true, false},
             {SDLK_KP0, '0', true, false, true, true, false, false},
             {SDLK_KP5, '5', true, false, true, true, false, false},
             {SDLK_KP9, '9', true, false, true, true, false, false},
             {SDLK_KP_PERIOD, 0, false, false, false, false, false, false},
             {SDLK_KP_PLUS, 0, false, false, false, false, false, false},
             {SDLK_KP_MINUS, '-', false, false, false, false, false, false},
             {SDLK_KP_ENTER, 0, false, false, false, false, false, true},
             {SDLK_RETURN, 13, false, false, false, false, false, true},
             {SDLK_BACKSPACE, 8, false, false, false, false, false, false},
             {SDLK_ESCAPE, 27, false, false, false, false, false, false},
             {SDLK_SPACE, ' ', false, false, false, false, true, false},
             {SDLK_DELETE, 127, false, false, false, false, false, false},
             {SDLK_F1, 0, false, false, false, false, false, false},
             {SDLK_WORLD_0, 0, false, false, false, false, false, false},
         }) {
        // The code is printed on failure because the table has no names for its rows.
        EXPECT_EQ(Kt::sdl_key_to_char(c.k), c.typed) << c.k;
        EXPECT_EQ(Kt::is_sdl_key_digit(c.k), c.digit) << c.k;
        EXPECT_EQ(Kt::is_sdl_key_alpha(c.k), c.alpha) << c.k;
        EXPECT_EQ(Kt::is_sdl_key_xdigit(c.k), c.xdigit) << c.k;
        EXPECT_EQ(Kt::is_sdl_key_alnum(c.k), c.alnum) << c.k;
        EXPECT_EQ(Kt::is_sdl_key_print(c.k), c.print) << c.k;
        EXPECT_EQ(Kt::_is_key_enter(c.k), c.enter) << c.k;
    }
}

// SDL video on the dummy driver: an event queue, no window.
struct SdlVideo : ::testing::Test {
    void SetUp() override
    {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        // The driver variable has to be set before this call, which reads it to choose the video
        // driver. A failure here is fatal, so the test body does not run without an event queue.
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    // Each test gets its own SDL session, so events left in one queue do not reach the next test.
    void TearDown() override { SDL_Quit(); }
};

TEST_F(SdlVideo, FlushersDrainInputAndKeepEverythingElseInOrder)
{
    SDL_Event quit = plain(SDL_QUIT);
    SDL_Event active = plain(SDL_ACTIVEEVENT);
    // Even steps push a key press and odd ones a release, ten of each. The other event goes in
    // after the eleventh key, so the flusher has to take keys from both sides of it and leave it
    // in the queue.
    for (int i = 0; i < 20; ++i) {
        SDL_Event k = key(i % 2 ? SDL_KEYUP : SDL_KEYDOWN, SDLK_a);
        ASSERT_EQ(SDL_PushEvent(&k), 0);
        if (i == 10) SDL_PushEvent(&active);
    }
    // One event of each mouse kind makes the three that flush_mouse_events is to report.
    for (Uint8 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event m = type == SDL_MOUSEMOTION ? plain(type) : button(type, 1);
        SDL_PushEvent(&m);
    }
    SDL_PushEvent(&quit);

    // The result is the number of events removed. The second call returns 0, which shows that one
    // call empties the queue of keys, and the 3 after it shows that the mouse events were left
    // alone.
    EXPECT_EQ(Kt::flush_key_events(), 20u);
    EXPECT_EQ(Kt::flush_key_events(), 0u);
    EXPECT_EQ(Kt::flush_mouse_events(), 3u);
    // 18 keys and the one motion below make the 19 that flush_input_events removes in a single
    // call.
    for (int i = 0; i < 18; ++i) {
        SDL_Event k = key(SDL_KEYDOWN, SDLK_b);
        SDL_PushEvent(&k);
    }
    SDL_Event m = plain(SDL_MOUSEMOTION);
    SDL_PushEvent(&m);
    EXPECT_EQ(Kt::flush_input_events(), 19u);

    // There is room for more than the two events expected, so an input event that was missed would
    // raise the count and fail the check.
    SDL_Event left[4];
    ASSERT_EQ(SDL_PeepEvents(left, 4, SDL_GETEVENT, SDL_ALLEVENTS), 2);
    EXPECT_EQ(left[0].type, SDL_ACTIVEEVENT);
    EXPECT_EQ(left[1].type, SDL_QUIT);
}

TEST_F(SdlVideo, FullscreenNeedsAScreenWithTheFlag)
{
    // Before a video mode is set there is no screen to ask, and the answer must simply be false.
    EXPECT_FALSE(Kt::is_fullscreen());
    // The flags are 0, so this screen exists but is not fullscreen.
    ASSERT_NE(SDL_SetVideoMode(320, 200, 0, 0), nullptr);
    EXPECT_FALSE(Kt::is_fullscreen());
}

}  // namespace
