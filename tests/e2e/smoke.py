"""Smoke scenario: on a 1024 x 768 screen the game opens an 800 x 600 window and ends cleanly."""
import sys

import harness


def main():
    with harness.Session("smoke", screen=(1024, 768)) as s:
        game = s.start_game("-A")
        window = game.wait_window()
        game.screenshot("window")
        if window.size != (800, 600):
            raise harness.HarnessError("the window is %dx%d, not 800x600" % window.size)
        game.key("Escape")
        # The splash screen ignores input for its first seconds: then the close button ends it.
        if not game.has_ended(within=2):
            game.close_window()
        status = game.wait_exit()
        if status != 0:
            raise harness.HarnessError("the game ended with status %d" % status)
    return 0


if __name__ == "__main__":
    sys.exit(main())
