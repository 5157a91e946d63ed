"""First run on a 1024 x 768 screen, in an 800 x 600 window: splash, title, the new-player screen,
a name typed, the main menu greeting it, and quitting through the quit dialog; the player file
then holds the name, and it is the only file written."""
import sys

import harness
import saved
import steps


def main():
    with harness.Session("first-run", screen=(1024, 768)) as s:
        game = s.start_game("-A")
        steps.first_run(game, "ann", window=(800, 600))

        game.key("Escape")
        shot = steps.open_dialog(game, "quit dialog")
        assert not steps.shows(shot, "main menu"), "the quit dialog does not dim the menu"
        game.click_world(*steps.DIALOG_CONFIRM)
        status = game.wait_exit()
        assert status == 0, "the game ended with status %d" % status

        files = {saved.player_name(n): game.settings_file(saved.player_name(n))
                 for n in saved.PLAYER_SLOTS}
        # The slot named on the first run is the current player without being flagged so; only what
        # changed is written, so the slots never used have no file.
        expected = {saved.player_name(0): saved.player_file("ann")}
        expected.update({saved.player_name(n): None for n in range(1, 5)})
        assert files == expected, files
        # Options are saved only when their screen is left, the table only when a time enters it.
        for name in ("options.dat", "highscores.dat"):
            assert game.settings_file(name) is None, name + " was written"
    return 0


if __name__ == "__main__":
    sys.exit(main())
