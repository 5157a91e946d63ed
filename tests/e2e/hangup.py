"""A hangup (SIGHUP, as when the terminal the game was started from is closed) on a 1024 x 768
screen, right after a first run made the new player "ann": the game ends as a quit does, with status
0, and the player is saved (only her file: the slots never used get none)."""
import os
import signal
import sys

import harness
import saved
import steps


def main():
    with harness.Session("hangup", screen=(1024, 768)) as s:
        game = s.start_game("-A")
        steps.first_run(game, "ann", window=(800, 600))
        assert game.settings_file(saved.player_name(0)) is None, "the new player was saved before the end"
        os.kill(game.pid, signal.SIGHUP)
        status = game.wait_exit()
        assert status == 0, "the game ended with status %d" % status
        files = [game.settings_file(saved.player_name(n)) for n in saved.PLAYER_SLOTS]
        # The slots never used stay without a file.
        assert files == [saved.player_file("ann")] + [None] * 4, files
    return 0


if __name__ == "__main__":
    sys.exit(main())
