"""The ways of a player through the game's screens, shared by the scenarios: where the buttons are,
what tells each screen apart, and waits on what the screen shows.

Every place is in the 1024 x 768 world. A screen counts as shown once its picture is there at full
strength in two captures a moment apart, so the fade that brought it in is over and input reaches
it; every arrival keeps a screenshot for review.
"""
import itertools
import time

import harness
import pictures

PARK = (1020, 4)       # where the pointer rests between steps: over no button and no sample point
SETTLE = 0.15          # seconds between the two captures that find a screen shown
DIALOG_GUARD = 0.6     # a dialog takes no input for its first 500 ms of frame time
# A fade out and in take a second, loading the title's images some more; a busy machine many more.
SCREEN_TIMEOUT = harness.WAIT_TIMEOUT
FIRST_TIMEOUT = 2 * harness.WAIT_TIMEOUT  # from the start to the ready title: the splash alone stands 3 s
SPLASH_SECONDS = 3     # the splash's length in the game's time, which runs no faster than ours


class Look:
    """A picture that a screen draws at a world position, and the part of it that nothing covers."""

    def __init__(self, picture, at=(0, 0), region=None):
        self.picture, self.at, self.region = picture, at, region

    def on(self, shot):
        return pictures.shows(shot, self.picture, self.at, self.region)


# The corner where the pointer rests lies outside every region.
SCREENS = {
    "splash": Look(".i/menu/splashlogo.png", (312, 184)),
    "title": Look(".i/menu/title_bg.jpg", region=(0, 40, 1024, 300)),
    # Once the title has loaded everything it shows the pointer at the world's centre.
    "title ready": Look(".i/menu/cursor_normal.png", (506, 378)),
    "new player": Look(".i/menu/newplayer_bg.jpg", region=(0, 40, 1024, 240)),
    "main menu": Look(".i/menu/mainmenu_bg.jpg", region=(0, 0, 300, 680)),
    "options": Look(".i/menu/options_bg.jpg", region=(0, 0, 340, 660)),
    "high scores": Look(".i/menu/highscores_bg.jpg", region=(0, 40, 1024, 190)),
    "how to play": Look(".i/menu/howtoplay_bg.jpg", region=(0, 40, 1024, 600)),
    "choose player": Look(".i/menu/chooseplayer_bg.jpg", region=(0, 40, 1024, 110)),
    "choose difficulty": Look(".i/game/choosedifficulty_bg.jpg", region=(0, 40, 1024, 110)),
    # The game screen's first button; its background picture changes with every win.
    "game": Look(".i/game/newpuzzle_up.png", (696, 58)),
    "quit dialog": Look(".i/menu/popup_quit_bg.png", (120, 162), region=(120, 162, 784, 280)),
    "delete dialog": Look(".i/menu/popup_deleteplayer_bg.png", (120, 162), region=(120, 162, 784, 280)),
    "name prompt": Look(".i/menu/popup_typename_bg.png", (120, 162), region=(120, 162, 784, 150)),
    "celebration": Look(".i/game/congrats.png", (302, 146)),
}


def centre(x, y, w, h):
    return (x + w // 2, y + h // 2)


# Buttons by their screens, at the centres of their pictures.
MAIN_MENU = {name: centre(313, 163 + 102 * i, 398, 90)
             for i, name in enumerate(["play", "options", "high scores", "help", "quit"])}
MAIN_MENU["change player"] = centre(0, 688, 1024, 80)
BACK_BUTTON = centre(313, 670, 398, 90)  # main menu or continue, on every menu screen
NEW_PLAYER_CONTINUE = centre(313, 660, 398, 90)
DIALOG_CONFIRM_AT = (202, 466)
DIALOG_CONFIRM = centre(*DIALOG_CONFIRM_AT, 300, 80)
DIALOG_CANCEL = centre(523, 466, 300, 80)
PROMPT_OK = centre(362, 466, 300, 80)
GAME_BUTTONS = {name: centre(696, 58 + 102 * i, 300, 90)
                for i, name in enumerate(["new puzzle", "clear", "undo", "change difficulty",
                                          "main menu"])}
DIFFICULTY = [centre(185 + 165 * k, 161, 160, 230) for k in range(4)]


# The confirm button of each dialog that guards its input, as drawn while the button is not lit.
CONFIRM_UP = {"quit dialog": ".i/menu/popup_quit_up.png", "delete dialog": ".i/menu/popup_delete_up.png"}


def greeting(name):
    return "Welcome, %s! If this is not you, click here." % name


def park(game):
    game.move_world(*PARK)


def rest(game, moves=6):
    """Moves the pointer to and fro beside its resting place and leaves it there. A button whose
    click led away keeps its hover glow until the pointer next moves, and one motion reaches only
    the first button whose hover it changes, so each lit button needs a motion of its own."""
    for i in range(moves):
        game.move_world(PARK[0] - 8 * (i % 2), PARK[1] + 8 * (i % 2))
        time.sleep(0.02)
    park(game)


def wait_shown(game, condition, what, timeout=SCREEN_TIMEOUT):
    """Waits until condition(shot) holds in two captures SETTLE apart; returns the later shot."""
    def settled():
        if not condition(game.capture()):
            return None
        time.sleep(SETTLE)
        shot = game.capture()
        return shot if condition(shot) else None
    return game.wait_until(settled, timeout, what, interval=0.05)


def arrive(game, screen, shot_name=None, timeout=SCREEN_TIMEOUT, also=None, what=None):
    """Waits until the screen is shown (and also(shot) holds, if given), keeps a screenshot named
    after it, and returns the shot."""
    look = SCREENS[screen]
    what = what or "the " + screen
    wait_shown(game, look.on, what, timeout)
    if also is not None:
        rest(game)
        wait_shown(game, lambda s: look.on(s) and also(s), what, timeout)
    return game.screenshot(shot_name or screen)


def pass_splash(game):
    """The splash as the first screen, kept as a screenshot. Its logo stands at full strength for a
    second only, which a machine busy enough may let pass between two captures: the title may then
    be the first screen seen, but only once the splash's seconds have surely passed since the start."""
    def first_screen():
        shot = game.capture()
        return next(((name, shot) for name in ("splash", "title") if shows(shot, name)), None)
    name, shot = game.wait_until(first_screen, SCREEN_TIMEOUT, "the splash", interval=0.02)
    shot.window_image().save(game.session.next_shot_path(name))
    if name == "title":
        assert time.monotonic() - game.started >= SPLASH_SECONDS, "the title came without the splash"


def shows(shot, screen):
    return SCREENS[screen].on(shot)


def click_to(game, point, screen, **kw):
    """Clicks a world point, rests the pointer and waits for the screen it leads to."""
    game.click_world(*point)
    park(game)
    return arrive(game, screen, **kw)


def key_to(game, key, screen, **kw):
    game.key(key)
    return arrive(game, screen, **kw)


def open_dialog(game, screen, **kw):
    """Waits for a dialog and until it takes input; the pointer is left on its confirm button."""
    shot = arrive(game, screen, **kw)
    wait_takes_input(game, screen)
    return shot


def wait_takes_input(game, screen):
    """A confirmation dialog takes no input for its first 500 ms of frame time, which no picture
    shows; but its confirm button lights under a moving pointer only once the dialog takes input.
    So the pointer goes to and fro on the button until it lights, and stays there."""
    time.sleep(DIALOG_GUARD)  # no motion can light the button before
    x, y = DIALOG_CONFIRM
    moves = itertools.count()

    def lit():
        game.move_world(x + 8 * (next(moves) % 2), y)
        shot = game.capture()
        # The button's left part, clear of the pointer.
        return shows(shot, screen) and not pictures.shows(
            shot, CONFIRM_UP[screen], DIALOG_CONFIRM_AT, region=DIALOG_CONFIRM_AT + (120, 80))
    game.wait_until(lit, SCREEN_TIMEOUT, "the %s to take input" % screen)


def quit_from_main_menu(game):
    """Escape, and Return in the quit dialog once it takes input: the game ends, and well."""
    game.key("Escape")
    open_dialog(game, "quit dialog")
    game.key("Return")
    status = game.wait_exit()
    assert status == 0, "the game ended with status %d" % status


def first_run(game, name, window):
    """From the start of a first run to the main menu greeting the new player: splash, title,
    new-player screen, the name typed and Return. Returns the main menu's shot."""
    game.wait_window(size=window, timeout=FIRST_TIMEOUT)
    pass_splash(game)
    arrive(game, "title ready", "title", timeout=FIRST_TIMEOUT)
    return name_new_player(game, name)


def name_new_player(game, name):
    """From the ready title of a first run to the main menu greeting the new player."""
    shot = click_to(game, (512, 420), "new player")
    assert pictures.shows(shot, ".i/menu/continue_off.png", (313, 660)), \
        "the new player's continue button is not disabled"
    game.type_text(name)
    # The field's cursor blinks right after the name, so the name shows once it is off.
    arrive(game, "new player", "name typed", what="the typed name and an enabled continue button",
           also=lambda s: pictures.shows_text(s, name, 512, 334, "center", band=(300, 334, 424, 38))
           and pictures.shows(s, ".i/menu/continue_up.png", (313, 660)))
    return key_to(game, "Return", "main menu", what="the main menu greeting " + name,
                  also=lambda s: pictures.shows_text(s, greeting(name), 512, 713, "center"))


# --- the board ---

TYPED = (246, 241, 230)  # the typed digits' white
TYPED_PIXELS = 40        # of that white in a cell with a typed digit: a thin 1 has 80 at 800 x 600


def cell_origin(x, y):
    """The top-left corner of the cell in column x and row y."""
    return (29 + 72 * x, 60 + 72 * y)


def cell(x, y):
    ox, oy = cell_origin(x, y)
    return (ox + 35, oy + 35)


def shows_digit(shot, x, y, d, kind):
    """Whether the cell shows digit d: "blue" given, "white" typed, "red" in conflict."""
    return pictures.shows(shot, ".i/game/numbers/%d_%s.png" % (d - 1, kind), cell_origin(x, y))


def solution_keys(puzzle, solution, start):
    """Keys that type the solution into every empty cell of a puzzle (81 cells row by row, "." for
    an empty one), walking the rows to and fro from (0, 0); the focus starts at (start, 0)."""
    keys = ["Left"] * start
    for y in range(9):
        xs = range(9) if y % 2 == 0 else range(8, -1, -1)
        for i, x in enumerate(xs):
            if puzzle[9 * y + x] == ".":
                keys.append(solution[9 * y + x])
            if i < 8:
                keys.append("Right" if y % 2 == 0 else "Left")
        if y < 8:
            keys.append("Down")
    return keys


def type_solution(game, puzzle, solution):
    """Focuses the first empty cell of the top row and types the whole solution, a row at a time:
    SDL queues no more than 128 events and drops the rest, so each row's keys wait until the game
    has shown the row before. The last digit solves the puzzle; the caller waits for what follows."""
    start = puzzle.index(".")
    assert start < 9, "the top row has no empty cell to focus"
    game.click_world(*cell(start, 0))
    park(game)  # off the board, which the pointer would hide a part of
    keys = solution_keys(puzzle, solution, start)
    for y in range(9):
        # Each row's keys but the last row's end with the move down.
        row = keys[:keys.index("Down") + 1] if y < 8 else keys
        keys = keys[len(row):]
        game.key(*row, delay=25)
        if y < 8:
            game.wait_until(lambda: row_typed(game.capture(), puzzle, y), SCREEN_TIMEOUT,
                            "the typed digits of row %d" % y)


def row_typed(shot, puzzle, y):
    """Whether every empty cell of row y shows a typed digit: counted in the digits' white, since
    the thin strokes do not keep their sample points at 800 x 600."""
    return all(pictures.count_colour(shot, cell_origin(x, y) + (70, 70), TYPED) > TYPED_PIXELS
               for x in range(9) if puzzle[9 * y + x] == ".")
