"""No X display: DISPLAY unset, and DISPLAY naming a display where no server listens. SDL 1.2 would
fall back on drawing the game as characters on the terminal for ever; the game says on stderr that
it cannot open the display and ends with a non-zero status, printing nothing on stdout."""
import os
import subprocess
import sys
import tempfile

import fixture
import harness

LIMIT = 60  # seconds: it ends at once, and a busy machine may take a while to start it


def free_display():
    """A display number that no X server has taken: no socket and no lock file."""
    for number in range(4000, 5000):
        if not any(os.path.exists(p % number) for p in ("/tmp/.X11-unix/X%d", "/tmp/.X%d-lock")):
            return ":%d" % number
    raise harness.HarnessError("no free display number")


def run(folder, exe, display, logs, name):
    """The game's exit status, stdout and stderr, kept beside the other scenarios' logs."""
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(folder, "config"), HOME=folder,
               SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    env.pop("DISPLAY", None)
    if display is not None:
        env["DISPLAY"] = display
    out_path, err_path = (os.path.join(logs, "%s.%s" % (name, s)) for s in ("stdout", "stderr"))
    with open(out_path, "wb") as out, open(err_path, "wb") as err:
        proc = harness.spawn([exe], cwd=folder, env=env, stdout=out, stderr=err)
        try:
            status = proc.wait(LIMIT)
        except subprocess.TimeoutExpired:
            harness.stop_group(proc)
            raise harness.Timeout("%s: the game did not end within %d s" % (name, LIMIT))
    with open(out_path, "rb") as f:
        printed = f.read()
    with open(err_path, errors="replace") as f:
        said = f.read()
    return status, printed, said


def main():
    logs = os.path.join(harness.BUILD_DIR, "e2e-screenshots", "no-display")
    os.makedirs(logs, exist_ok=True)
    work = os.path.join(harness.BUILD_DIR, "e2e-work")
    os.makedirs(work, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="no-display-", dir=work) as folder:
        exe = fixture.make_game_folder(os.path.join(folder, "app"), os.path.join(harness.BUILD_DIR, "velmora-sudoku"),
                                       os.path.join(harness.BUILD_DIR, "data"))
        display = free_display()
        cases = [("unset", None, "velmora-sudoku: cannot open an X display: DISPLAY is not set"),
                 ("no-server", display, 'velmora-sudoku: cannot open the X display "%s": ' % display)]
        for name, value, message in cases:
            status, printed, said = run(folder, exe, value, logs, name)
            assert status > 0, "%s: the game ended with status %d" % (name, status)
            assert said.startswith(message), "%s: it said %r" % (name, said)
            assert printed == b"", "%s: %d bytes on stdout" % (name, len(printed))
            # Nothing was saved over what the player had: there was nothing, and there is nothing.
            assert not os.path.exists(os.path.join(folder, "config", "Tandril Games", "Velmora Sudoku",
                                                   "player0.dat")), name
    return 0


if __name__ == "__main__":
    sys.exit(main())
