"""No X display: DISPLAY unset, and DISPLAY naming a display where no server listens. SDL 1.2 would
fall back on drawing the game as characters on the terminal for ever; the game says on stderr that
it cannot open the display and ends with a non-zero status, printing nothing on stdout."""
import os
import sys

import harness


def free_display():
    """A display number that no X server has taken: no socket and no lock file."""
    for number in range(4000, 5000):
        if not any(os.path.exists(p % number) for p in ("/tmp/.X11-unix/X%d", "/tmp/.X%d-lock")):
            return ":%d" % number
    raise harness.HarnessError("no free display number")


def main():
    with harness.Session("no-display", x_server=False) as s:
        display = free_display()
        cases = [("unset", {}, "velmora-sudoku: cannot open an X display: DISPLAY is not set"),
                 ("no server", {"DISPLAY": display}, 'velmora-sudoku: cannot open the X display "%s": ' % display)]
        for name, env, message in cases:
            game = s.start_game(env=env)
            status = game.wait_exit()
            said, printed = game.said(), game.printed()
            assert status > 0, "%s: the game ended with status %d" % (name, status)
            assert said.startswith(message), "%s: it said %r" % (name, said)
            assert printed == b"", "%s: %d bytes on stdout" % (name, len(printed))
            # Nothing was saved over what the player had: there was nothing, and there is nothing.
            assert game.settings_file("player0.dat") is None, name
    return 0


if __name__ == "__main__":
    sys.exit(main())
