"""Named pipes without a writer where the game reads files, on a 1024 x 768 screen. As player0.dat
the pipe is a settings file that cannot be read: the start says so once, leaves it alone, and the
game plays with the other slots (the second one's player is greeted) and quits well, saving over
it nothing. As a puzzle file of the data folder it is damaged data: the start says which file and
ends with a failure, and so it is as the resource pack, whose first image is then found nowhere. No
start waits on the pipe."""
import os
import stat
import sys

import fixture
import harness
import pictures
import saved
import steps


def main():
    with harness.Session("fifo-files", screen=(1024, 768)) as s:
        game = s.start_game("-A", settings={saved.player_name(0): fixture.FIFO,
                                             saved.player_name(1): saved.player_file("bo", current=True)})
        game.wait_window(timeout=steps.FIRST_TIMEOUT)
        steps.arrive(game, "title ready", "title", timeout=steps.FIRST_TIMEOUT)
        steps.click_to(game, (512, 420), "main menu", what="the main menu greeting bo",
                       also=lambda s: pictures.shows_text(s, steps.greeting("bo"), 512, 713, "center"))
        steps.quit_from_main_menu(game)
        message = "velmora-sudoku: cannot read %s (it is not a regular file)" % game.settings_path(
            saved.player_name(0))
        assert game.said().count(message) == 1, game.said()
        assert stat.S_ISFIFO(os.lstat(game.settings_path(saved.player_name(0))).st_mode), "the pipe was replaced"

        game = s.start_game("-A", data_files={"1.dat": fixture.FIFO})
        status = game.wait_exit()
        assert status > 0, "the game ended with status %d" % status
        assert "velmora-sudoku: cannot open the puzzle file data/1.dat: it is not a regular file" in game.said(), \
            game.said()

        game = s.start_game("-A", data_files={"q.dat": fixture.FIFO})
        status = game.wait_exit()
        assert status > 0, "the game ended with status %d" % status
        assert "from data/q.dat or as a file" in game.said(), game.said()
    return 0


if __name__ == "__main__":
    sys.exit(main())
