"""A damaged resource pack: cut in the middle of the splash logo, which start-up loads at once, and
no pack at all. Either way the game ends with a non-zero status, not by a signal, and says on
stderr which asset it could not read."""
import os
import sys

import harness
import pictures

LOGO = ".i/menu/splashlogo.png"


def cut_inside(pack_path, asset):
    """The pack's bytes up to the middle of an asset that it holds whole."""
    with open(pack_path, "rb") as f:
        pack = f.read()
    with open(pictures.asset_path(asset), "rb") as f:
        member = f.read()
    at = pack.find(member)
    if at < 0:
        raise harness.HarnessError("the pack does not hold %s" % asset)
    return pack[:at + len(member) // 2]


def main():
    with harness.Session("damaged-pack", screen=(1024, 768)) as s:
        cut = cut_inside(os.path.join(s.data_dir, "q.dat"), LOGO)
        for what, pack in [("a pack cut inside the logo", cut), ("no pack", None)]:
            game = s.start_game("-A", data_files={"q.dat": pack})
            status = game.wait_exit()
            with open(game.log_path, errors="replace") as f:
                said = f.read()
            assert status > 0, "%s: the game ended with status %d" % (what, status)
            assert '"%s"' % LOGO in said and "data/q.dat" in said, "%s: it said %r" % (what, said)
    return 0


if __name__ == "__main__":
    sys.exit(main())
