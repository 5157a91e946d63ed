"""Sound, on a 1024 x 768 screen: the game with sound on, its audio recorded by SDL's disk driver
into a file of raw samples (signed 16-bit, two channels, 22050 Hz) as a sound card would play them.
Once the splash has left and the title has loaded, the samples recorded from then on carry the
menu music, not silence.

(The splash is a menu screen too: the window's first input focus may start the menu track while
the logo still stands, so the samples before the title prove nothing either way.)"""
import array
import os
import sys

import harness
import steps

LOUD = 100  # a sample beyond this is not the mixer's silence nor a fade's first step
TIMEOUT = harness.WAIT_TIMEOUT


def recorded(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return b""


def loudest(data):
    """The largest magnitude of the whole 16-bit samples in data; 0 for none."""
    samples = array.array("h", data[:len(data) // 2 * 2])
    if sys.byteorder != "little":
        samples.byteswap()
    return max((abs(v) for v in samples), default=0)


def main():
    with harness.Session("sound-plays", screen=(1024, 768)) as s:
        raw = os.path.join(s.work_dir, "sound.raw")
        game = s.start_game(env={"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": raw})
        game.wait_window(size=(800, 600), timeout=steps.FIRST_TIMEOUT)
        steps.pass_splash(game)
        steps.arrive(game, "title ready", "title", timeout=steps.FIRST_TIMEOUT)
        after_splash = len(recorded(raw))
        game.wait_until(lambda: loudest(recorded(raw)[after_splash:]) > LOUD, TIMEOUT,
                        "the menu music in the samples recorded after the splash")

        game.close_window()
        status = game.wait_exit(TIMEOUT)
        assert status == 0, "the game ended with status %d" % status
    return 0


if __name__ == "__main__":
    sys.exit(main())
