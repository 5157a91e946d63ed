"""A game on a 1280 x 800 screen, in a 1024 x 768 window: the choice of difficulty, how to play and
the board; a digit, pencil marks, a conflict in red and undo; the full solution typed, the
celebration, the time in the high-score file and the star rank in the player file, and the next
puzzle dealt. Then the same at 800 x 600 after Ctrl+Page Up: a second solve, which enters the table
again without a new rank, and the table on its screen."""
import sys
import time

import fixture
import harness
import pictures
import saved
import steps

MEDIUM = 1
PENCIL = (233, 217, 166)  # the pencil marks' colour
GOLD = (226, 180, 93)     # the check mark of the chosen difficulty, in the gold of the empty boxes
CREAM = (248, 241, 224)   # the letters of the celebration's line on the high scores
STAR = (243, 202, 116)    # the filled stars of a best rank; the background has hollow grey ones
MARKER = [(246 + 165 * k, 334) for k in range(4)]
STARS = [(211, 311), (375, 311), (540, 311), (705, 311)]


def mark_box(x, y, k):
    ox, oy = steps.cell_origin(x, y)
    return (ox + 23 * (k % 3), oy + 23 * (k // 3), 23, 23)


def marked_difficulty(shot):
    """The difficulties whose marker place holds the gold check mark."""
    return [k for k, (x, y) in enumerate(MARKER) if pictures.count_colour(shot, (x, y, 40, 40), GOLD) > 50]


def choose_medium(game):
    """From the choice of difficulty through how to play to a fresh board of Medium. Returns the
    test's time from before the click that leads to the board."""
    game.click_world(*steps.DIFFICULTY[MEDIUM])
    steps.park(game)
    steps.arrive(game, "choose difficulty", "medium chosen", what="the marker on Medium",
                 also=lambda s: marked_difficulty(s) == [MEDIUM])
    # Before a game its button leads on to the board.
    steps.click_to(game, steps.BACK_BUTTON, "how to play", what="how to play with its continue button",
                   also=lambda s: pictures.shows(s, ".i/menu/continue_up.png", (313, 670)))
    # The game's clock runs from the first frame after the fade in to the board, so from a frame
    # that began after this click was handled: a stopwatch started before the click holds it.
    started = time.monotonic()
    steps.click_to(game, steps.BACK_BUTTON, "game")
    board_dealt(game, "board")
    return started


def board_dealt(game, shot_name):
    """Waits until the givens have faded in on an otherwise empty board."""
    def dealt(s):
        return (steps.shows_digit(s, 0, 0, 5, "blue") and steps.shows_digit(s, 8, 8, 9, "blue")
                and not steps.shows_digit(s, 2, 0, 4, "white"))
    return steps.arrive(game, "game", shot_name, also=dealt, what="a fresh deal")


def wait_confirm(game, y, shot_name):
    """The celebration's last stage: its button, enabled and drawn at y."""
    return steps.arrive(game, "celebration", shot_name, what="the celebration's button",
                        also=lambda s: pictures.shows(s, ".i/game/congrats2.png", (312, y)))


def shows_hall_of_fame(shot, y):
    """The celebration's line on the high scores, of thin letters on a translucent band, at y."""
    return pictures.count_colour(shot, (118, y, 788, 38), CREAM) > 60


def play_first_board(game, started):
    # A digit typed in an empty cell is white.
    game.click_world(*steps.cell(2, 0))
    game.key("4")
    steps.park(game)
    steps.wait_shown(game, lambda s: steps.shows_digit(s, 2, 0, 4, "white"), "a white 4")
    # Pencil marks: a right click, then two digits.
    boxes = [mark_box(3, 0, k) for k in range(2)]
    assert all(pictures.count_colour(game.capture(), b, PENCIL) == 0 for b in boxes)
    game.click_world(*steps.cell(3, 0), button="right")
    game.key("2", "6")
    steps.park(game)
    steps.wait_shown(game, lambda s: all(pictures.count_colour(s, b, PENCIL) >= 4 for b in boxes),
                     "two pencil marks")
    # A 5 in the row and column of given 5s: all three are red.
    game.click_world(*steps.cell(5, 0))
    game.key("5")
    steps.park(game)
    conflict = [(5, 0), (0, 0), (5, 1)]
    steps.wait_shown(game, lambda s: all(steps.shows_digit(s, x, y, 5, "red") for x, y in conflict),
                     "three red 5s")
    game.screenshot("conflict")
    # Undo takes the 5 back, and the givens are blue again.
    game.click_world(*steps.GAME_BUTTONS["undo"])
    steps.park(game)
    steps.wait_shown(game, lambda s: steps.shows_digit(s, 0, 0, 5, "blue") and steps.shows_digit(s, 5, 1, 5, "blue")
                     and not steps.shows_digit(s, 5, 0, 5, "red"), "the 5 undone")

    steps.type_solution(game, fixture.PUZZLE, fixture.SOLUTION)
    steps.arrive(game, "celebration")
    # The clock stopped in the frame that found the board solved, before the celebration showed.
    solved = time.monotonic() - started
    # A first solve within six minutes: five stars, a new rank and a place in the table.
    shot = wait_confirm(game, 429, "celebration button")
    assert pictures.shows(shot, ".i/game/congrats_stars4.png", (345, 258)), "no five stars"
    assert pictures.shows(shot, ".i/game/congrats_newrank.png", (197, 209)), "no new rank"
    assert shows_hall_of_fame(shot, 331), "no hall of fame"
    rows = saved.read_highscores(game.wait_file("highscores.dat"))
    name, ms, game_type = rows[0]
    assert (name, game_type) == ("ann", MEDIUM) and 0 < ms <= solved * 1000, (rows[0], solved)
    assert rows[1:] == [saved.DEFAULT_ROW] * 9, rows
    return ms


def main():
    with harness.Session("solve-puzzle", screen=(1280, 800)) as s:
        game = s.start_game("-A", puzzles={MEDIUM: [(fixture.PUZZLE, fixture.SOLUTION)]})
        steps.first_run(game, "ann", window=(1024, 768))
        shot = steps.click_to(game, steps.MAIN_MENU["play"], "choose difficulty")
        assert marked_difficulty(shot) == [0], "a new player's difficulty is not Easy"
        first = play_first_board(game, choose_medium(game))

        # Any click closes the celebration once its button shows, and the next puzzle is dealt
        # on the next background picture.
        game.click_world(512, 600)
        steps.park(game)
        shot = board_dealt(game, "next board")
        assert pictures.shows(shot, ".i/game/bg/bg6.jpg", (0, 24), region=(1000, 40, 24, 700))

        game.key("ctrl+Prior")
        game.wait_window(size=(800, 600))
        steps.arrive(game, "game", "board at 800x600")
        # The way out saves the players: the five stars of Medium are stored and shown.
        steps.click_to(game, steps.GAME_BUTTONS["change difficulty"], "choose difficulty",
                       what="five stars for Medium alone, and Medium marked",
                       also=lambda s: [pictures.count_colour(s, (x, y, 108, 22), STAR) > 100 for x, y in STARS]
                       == [False, True, False, False] and marked_difficulty(s) == [MEDIUM])
        player = saved.read_player(game.settings_file(saved.player_name(0)))
        assert (player["ranks"], player["counter"], player["game_type"]) == ((0, 5, 0, 0), 1, MEDIUM), player
        started = choose_medium(game)

        steps.type_solution(game, fixture.PUZZLE, fixture.SOLUTION)
        steps.arrive(game, "celebration", "second celebration")
        solved = time.monotonic() - started
        # No new rank this time: the hall of fame follows the congratulations at once.
        shot = wait_confirm(game, 307, "second celebration button")
        assert shows_hall_of_fame(shot, 209), "no hall of fame"
        assert not pictures.shows(shot, ".i/game/congrats_stars4.png", (345, 258), share=0.5)
        game.key("Return")
        board_dealt(game, "third board")

        rows = saved.read_highscores(game.settings_file("highscores.dat"))
        # The two solves may take the same time to the millisecond.
        times = [ms for _, ms, _ in rows[:2]]
        assert first in times, (rows, first)
        times.remove(first)
        second = times[0]
        assert 0 < second <= solved * 1000, (rows, first, solved)
        assert rows == sorted([("ann", first, MEDIUM), ("ann", second, MEDIUM)], key=lambda r: r[1]) \
            + [saved.DEFAULT_ROW] * 8, rows

        steps.click_to(game, steps.GAME_BUTTONS["main menu"], "main menu")
        shot = steps.click_to(game, steps.MAIN_MENU["high scores"], "high scores")
        for row, name in [(0, "ann"), (1, "ann"), (2, "Tandril Games!")]:
            assert pictures.shows_text(shot, name, 185, 247 + 38 * row, band=(180, 247 + 38 * row, 300, 38)), row
        steps.key_to(game, "Escape", "main menu")
        steps.quit_from_main_menu(game)
        player = saved.read_player(game.settings_file(saved.player_name(0)))
        assert (player["ranks"], player["counter"]) == ((0, 5, 0, 0), 2), player
    return 0


if __name__ == "__main__":
    sys.exit(main())
