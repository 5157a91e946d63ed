"""The X server killed under the game, each time on an X server of its own. First a new player
"ann" made on a first run, with the music dragged down on the options screen that is still open:
the player file and the options file hold both, the game says why it ends and ends with a non-zero
status, not by a signal. Then a player who skips how to play, on a board whose clock has moved on a
second: the time played is in the player file, and the options, whose screen is closed, are not
saved."""
import sys
import time

from PIL import ImageChops

import change_options
import harness
import saved
import steps

MESSAGE = "velmora-sudoku: the connection to the X display is lost, so the game ends; the players are saved"
CLOCK = (720, 604, 256, 38)  # the game's clock
BOB = saved.player_file("bob", current=True, how_to_play=False)


def lose_display(s, game):
    """Kills the X server; the game's exit status and what it said."""
    s.kill_server()
    return game.wait_exit(), game.said()


def new_player_and_options():
    with harness.Session("display-lost-new-player", screen=(1024, 768)) as s:
        game = s.start_game("-A")
        steps.first_run(game, "ann", window=(800, 600))
        assert game.settings_file(saved.player_name(0)) is None, "the new player was saved before the end"
        steps.click_to(game, steps.MAIN_MENU["options"], "options")
        game.drag_world((538, change_options.MUSIC_Y + 18), (change_options.DRAGGED_TO, change_options.MUSIC_Y + 18))
        steps.park(game)
        change_options.arrive_options(game, "music dragged", "window", change_options.DRAGGED_TO)

        status, said = lose_display(s, game)
        assert status > 0, "the game ended with status %d: %r" % (status, said)
        assert MESSAGE in said, said
        assert game.settings_file(saved.player_name(0)) == saved.player_file("ann"), \
            game.settings_file(saved.player_name(0))
        assert game.settings_file("options.dat") == saved.options_file(music=20), game.settings_file("options.dat")


def time_played():
    with harness.Session("display-lost-time-played", screen=(1024, 768)) as s:
        game = s.start_game("-A", settings={saved.player_name(0): BOB})
        game.wait_window(size=(800, 600), timeout=steps.FIRST_TIMEOUT)
        steps.arrive(game, "title ready", "title", timeout=steps.FIRST_TIMEOUT)
        steps.click_to(game, (512, 420), "main menu")
        steps.click_to(game, steps.MAIN_MENU["play"], "choose difficulty")
        # Before the click that leads to the board: the clock runs only after it.
        started = time.monotonic()
        shown = steps.click_to(game, steps.BACK_BUTTON, "game").region_world(CLOCK)
        # The digits are all as wide as each other: the clock is seen to move, not read.
        game.wait_until(lambda: ImageChops.difference(game.capture().region_world(CLOCK), shown).getbbox(),
                        harness.WAIT_TIMEOUT, "the clock to show the next second")
        status, said = lose_display(s, game)
        elapsed_ms = (time.monotonic() - started) * 1000
        assert status > 0 and MESSAGE in said, "status %d: %r" % (status, said)
        player = saved.read_player(game.settings_file(saved.player_name(0)))
        assert player["name"] == "bob" and 1000 <= player["time"] <= elapsed_ms, player
        # Away from their screen the options are not saved: the file would take in the window
        # that the desktop chose, which only leaving that screen stores.
        assert game.settings_file("options.dat") is None


def main():
    new_player_and_options()
    time_played()
    return 0


if __name__ == "__main__":
    sys.exit(main())
