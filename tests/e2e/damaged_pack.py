"""A damaged resource pack: cut in the middle of the splash logo, which start-up loads at once, no
pack at all, and whole packs with bytes flipped inside one member: the splash logo, the pointer's
image that the title screen loads among the others, and a sound effect that it loads after them.
Every time the game ends with a non-zero status, not by a signal, and says on stderr which asset it
could not read or decode."""
import os
import sys

import harness
import pictures

LOGO = ".i/menu/splashlogo.png"
POINTER = ".i/menu/cursor_normal.png"
CLICK_SOUND = ".a/button_down.wav"


def find_member(pack, asset):
    """Where an asset that the pack holds whole begins in it, and its length."""
    with open(pictures.asset_path(asset), "rb") as f:
        member = f.read()
    at = pack.find(member)
    if at < 0:
        raise harness.HarnessError("the pack does not hold %s" % asset)
    return at, len(member)


def cut_inside(pack, asset):
    """The pack's bytes up to the middle of an asset."""
    at, length = find_member(pack, asset)
    return pack[:at + length // 2]


def flipped_inside(pack, asset, start, count=16):
    """The whole pack with count bytes of the asset flipped from start (negative: from its middle)."""
    at, length = find_member(pack, asset)
    begin = at + (start if start >= 0 else length // 2)
    return pack[:begin] + bytes(b ^ 0xFF for b in pack[begin:begin + count]) + pack[begin + count:]


def main():
    with harness.Session("damaged-pack", screen=(1024, 768)) as s:
        with open(os.path.join(s.data_dir, "q.dat"), "rb") as f:
            pack = f.read()
        # A WAV's format tag lies 20 bytes in: flipped, the sound is no format the mixer knows.
        cases = [("a pack cut inside the logo", cut_inside(pack, LOGO), ["-A"],
                  '"%s" from data/q.dat' % LOGO),
                 ("no pack", None, ["-A"], '"%s" from data/q.dat' % LOGO),
                 ("the logo damaged", flipped_inside(pack, LOGO, -1), ["-A"],
                  'cannot decode the image "%s" in data/q.dat' % LOGO),
                 ("the pointer damaged", flipped_inside(pack, POINTER, -1), ["-A"],
                  'cannot decode the image "%s" in data/q.dat' % POINTER),
                 ("a sound damaged", flipped_inside(pack, CLICK_SOUND, 20, 2), [],
                  'cannot decode the sound "%s" in data/q.dat' % CLICK_SOUND)]
        for what, damaged, args, message in cases:
            game = s.start_game(*args, data_files={"q.dat": damaged})
            status = game.wait_exit()
            with open(game.log_path, errors="replace") as f:
                said = f.read()
            assert status > 0, "%s: the game ended with status %d" % (what, status)
            assert "velmora-sudoku: " in said and message in said, "%s: it said %r" % (what, said)
    return 0


if __name__ == "__main__":
    sys.exit(main())
