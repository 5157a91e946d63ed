"""A damaged resource pack: cut in the middle of the splash logo, which start-up loads at once, no
pack at all, and whole packs with bytes changed inside one member: the splash logo, the pointer's
image that the title screen loads among the others, and sound effects that it loads after them,
one of them with the one byte changed that once made SDL crash (the high byte of its rate). Every
time the game ends with a non-zero status, not by a signal, and says on stderr which asset it could
not read or decode. A damaged music track is said once, and the game plays on without it."""
import os
import sys

import harness
import pictures
import steps

LOGO = ".i/menu/splashlogo.png"
POINTER = ".i/menu/cursor_normal.png"
CLICK_SOUND = ".a/button_down.wav"
HOVER_SOUND = ".a/button_over.wav"
MENU_TRACK = ".a/menu.ogg"
DAMAGED = "its bytes differ from those the game was built with"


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


def with_byte(pack, asset, offset, value):
    """The whole pack with the asset's byte at offset set to value."""
    at, _ = find_member(pack, asset)
    return pack[:at + offset] + bytes([value]) + pack[at + offset + 1:]


def damaged_track_is_said_once(s, pack):
    """The menu track damaged: once the splash has gone, the game says so and runs on."""
    game = s.start_game(data_files={"q.dat": flipped_inside(pack, MENU_TRACK, -1, 1)})
    game.wait_window(size=(800, 600), timeout=steps.FIRST_TIMEOUT)
    steps.pass_splash(game)
    message = 'cannot play the music "%s" (%s); the game goes on without it' % (MENU_TRACK, DAMAGED)

    def said():
        return game.said().count(message)
    game.wait_until(lambda: said() > 0, harness.WAIT_TIMEOUT, "the damaged track to be said")
    assert game.is_running(), "the game ended over a damaged track"
    game.stop()
    assert said() == 1, "the damaged track was said %d times" % said()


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
                  'cannot decode the sound "%s" in data/q.dat' % CLICK_SOUND),
                 # A WAV's rate lies 24 bytes in, little-endian: its high byte 0x60 makes it 1.6 GHz.
                 ("a sound's rate damaged", with_byte(pack, HOVER_SOUND, 27, 0x60), [],
                  'cannot decode the sound "%s" in data/q.dat: %s' % (HOVER_SOUND, DAMAGED))]
        for what, damaged, args, message in cases:
            game = s.start_game(*args, data_files={"q.dat": damaged})
            status = game.wait_exit()
            said = game.said()
            assert status > 0, "%s: the game ended with status %d" % (what, status)
            assert "velmora-sudoku: " in said and message in said, "%s: it said %r" % (what, said)
        damaged_track_is_said_once(s, pack)
    return 0


if __name__ == "__main__":
    sys.exit(main())
