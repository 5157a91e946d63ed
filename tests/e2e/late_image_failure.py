"""A picture that is loaded only when its screen opens, damaged in the pack: the options
background, whose first bytes are no image format. A first run makes the new player "ann"; opening
the options then ends the game with a non-zero status, not by a signal, naming the picture on
stderr, and the new player is saved first."""
import os
import sys

import damaged_pack
import harness
import saved
import steps

BACKGROUND = ".i/menu/options_bg.jpg"


def main():
    with harness.Session("late-image-failure", screen=(1024, 768)) as s:
        with open(os.path.join(s.data_dir, "q.dat"), "rb") as f:
            pack = damaged_pack.flipped_inside(f.read(), BACKGROUND, 0)
        game = s.start_game("-A", data_files={"q.dat": pack})
        steps.first_run(game, "ann", window=(800, 600))
        game.click_world(*steps.MAIN_MENU["options"])
        status, said = game.wait_exit(), game.said()
        assert status > 0, "the game ended with status %d: %r" % (status, said)
        assert 'velmora-sudoku: cannot decode the image "%s" in data/q.dat' % BACKGROUND in said, said
        assert game.settings_file(saved.player_name(0)) == saved.player_file("ann")
    return 0


if __name__ == "__main__":
    sys.exit(main())
