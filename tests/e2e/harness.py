"""Whole-program test harness: the real velmora-sudoku on an X server of its own, played with xdotool
and watched through ImageMagick screenshots.

    import harness

    with harness.Session("first-run", screen=(1024, 768)) as s:
        game = s.start_game("-A")                # puzzles={0: [(puzzle, solution)]}: known puzzles
        game.wait_window(size=(800, 600))
        game.wait_not_black((312, 234, 400, 300), timeout=60, what="the splash logo")
        game.screenshot("splash")                # build/e2e-screenshots/first-run/01-splash.png
        game.click_world(512, 400)
        game.type_text("ann")
        game.key("Return")
        assert game.pixel_is(100, 50, (255, 0, 0))
        game.key("Escape")
        assert game.wait_exit() == 0
        data = game.wait_file("player0.dat")

Positions and rectangles (x, y, w, h) are in the game's 1024 x 768 world; the harness maps them to
the screen pixels of the window as it is at that moment (800 x 600 or 1024 x 768, windowed or full
screen). Every wait is bounded: it raises Timeout (an AssertionError) and saves a screenshot beside
the others; a wait for the screen stops at once when the game has ended. The bounds are generous
(WAIT_TIMEOUT unless a wait is given its own): a busy machine may be slow, and a wait whose
condition comes early costs nothing. Leaving the with-block,
however it is left (a failed step, Ctrl+C, SIGTERM from CTest), stops every game and the X server
that the session started, each with its whole process group; they are also killed if the harness
itself is killed. Each session has an X server of its own, so sessions run in parallel.

The scenarios build on it with steps.py (the ways through the screens and what tells each one
apart), pictures.py (the generated pictures and the menu font, found in a screenshot) and saved.py
(the bytes of the settings files).

Session(..., x_server=False) starts no X server: its games run with DISPLAY unset, or naming a
display given in env, to see how the game meets a missing display.

Paths: VELMORA_BUILD_DIR (default: build/ at the top of the tree) holds velmora-sudoku, data/ and
e2e-screenshots/<scenario>/, where the screenshots, the X server's log and each game's stderr
(gameN.log) and stdout (gameN.stdout) are kept. VELMORA_E2E_KEEP=1 keeps the session's working
folder (game folders, settings folders).
"""
import ctypes
import io
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

from PIL import Image

import fixture

CAPTION = "Tandril Games - Velmora Sudoku!"
WORLD = (1024, 768)
WORLD_RECT = (0, 0) + WORLD
BUTTONS = {"left": 1, "middle": 2, "right": 3}
TOOLS = ("Xvfb", "xdotool", "import", "xwininfo")
CLOSE_TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "x_close.py")
# Seconds for one call of an X tool: they answer in milliseconds, unless the machine is busy.
TOOL_TIMEOUT = 60
WAIT_TIMEOUT = 60  # seconds for a condition on the game, by default
STOP_GRACE = 3     # seconds a process has to end after SIGTERM before it is killed

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUILD_DIR = os.path.abspath(os.environ.get("VELMORA_BUILD_DIR") or os.path.join(TOP, "build"))


class HarnessError(AssertionError):
    pass


class Timeout(HarnessError):
    pass


def wait_until(cond, timeout, what, interval=0.05):
    """Calls cond until it returns something true, and returns that; Timeout after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = cond()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise Timeout("%s: not within %.1f s" % (what, timeout))
        time.sleep(interval)


# --- processes -------------------------------------------------------------------------------

def _die_with(parent):
    """A preexec_fn: the child is killed when the harness dies, even by SIGKILL."""
    libc = ctypes.CDLL(None, use_errno=True)
    pr_set_pdeathsig = 1

    def arm():
        libc.prctl(pr_set_pdeathsig, signal.SIGKILL)
        if os.getppid() != parent:  # the harness died before the request took hold
            os._exit(1)
    return arm


def spawn(args, closed_fds=(), **kw):
    """Starts args as the leader of a new process group that dies with the harness, with the
    descriptors closed_fds (0 to 2, say) closed as a launcher may leave them."""
    arm = _die_with(os.getpid())

    def prepare():
        arm()
        for fd in closed_fds:
            os.close(fd)
    return subprocess.Popen(args, stdin=subprocess.DEVNULL, start_new_session=True,
                            preexec_fn=prepare, **kw)


def stop_group(proc):
    """Ends proc and its process group: SIGTERM, then SIGKILL. Returns the exit status."""
    for sig, wait in ((signal.SIGTERM, STOP_GRACE), (signal.SIGKILL, TOOL_TIMEOUT)):
        if proc.poll() is not None:
            break
        try:
            os.killpg(proc.pid, sig)
        except ProcessLookupError:
            pass
        try:
            proc.wait(wait)
        except subprocess.TimeoutExpired:
            pass
    return proc.poll()


def _tail(path, lines=20):
    try:
        with open(path, errors="replace") as f:
            return "".join(f.readlines()[-lines:])
    except OSError:
        return ""


# --- screen geometry -------------------------------------------------------------------------

def round_half_away(v):
    """The game's rounding of scaled coordinates: halves away from zero."""
    return int(v + 0.5) if v >= 0 else -int(-v + 0.5)


class Window:
    """Where the game draws, in screen pixels: top-left corner and size."""

    def __init__(self, xid, top, x, y, w, h):
        self.xid, self.top = xid, top  # the drawing window and the top-level window holding it
        self.x, self.y, self.w, self.h = x, y, w, h

    @property
    def size(self):
        return (self.w, self.h)

    def to_screen(self, x, y):
        """A world point in screen pixels."""
        return (self.x + round_half_away(x * self.w / WORLD[0]),
                self.y + round_half_away(y * self.h / WORLD[1]))

    def box(self, rect):
        """A world rectangle as the screen box (left, top, right, bottom), right and bottom outside."""
        x, y, w, h = rect
        left, top = self.to_screen(x, y)
        right, bottom = self.to_screen(x + w, y + h)
        return (left, top, max(right, left + 1), max(bottom, top + 1))

    def __repr__(self):
        return "Window(%s, %dx%d+%d+%d)" % (self.xid, self.w, self.h, self.x, self.y)


_TREE_LINE = re.compile(r"^(\s+)(0x[0-9a-f]+) (.*?): \(.*\)\s+(\d+)x(\d+)\+-?\d+\+-?\d+"
                        r"\s+\+(-?\d+)\+(-?\d+)$")


def find_window(tree, caption=CAPTION):
    """The game's drawing window in the text of `xwininfo -root -tree`, or None.

    SDL draws into a child of the captioned top-level window, and in full screen moves that child
    into an unnamed top-level window of its own; the display is the game's alone, so the drawing
    window is the largest child of a top-level window once the captioned window exists.
    """
    nodes = []  # (indent, xid, name, w, h, x, y)
    for line in tree.splitlines():
        m = _TREE_LINE.match(line)
        if m:
            indent, xid, name, w, h, x, y = m.groups()
            nodes.append((len(indent), xid, name, int(w), int(h), int(x), int(y)))
    if not nodes:
        return None
    top_indent = min(n[0] for n in nodes)
    if not any(n[0] == top_indent and n[2] == '"%s"' % caption for n in nodes):
        return None
    child_indent = min((n[0] for n in nodes if n[0] > top_indent), default=None)
    best, parent = None, None
    for indent, xid, _, w, h, x, y in nodes:  # in tree order: a child follows its parent
        if indent == top_indent:
            parent = xid
        elif indent == child_indent and (best is None or w * h > best.w * best.h):
            best = Window(xid, parent, x, y, w, h)
    return best


class Shot:
    """One capture of the whole screen, read in world coordinates of the game's window."""

    def __init__(self, image, window):
        self.image, self.window = image, window

    def pixel_world(self, x, y):
        return self.image.getpixel(self.window.to_screen(x, y))

    def region_world(self, rect):
        return self.image.crop(self.window.box(rect))

    def is_not_black(self, rect=WORLD_RECT, threshold=24):
        """Some pixel of the region has a channel above threshold."""
        return any(hi > threshold for _, hi in self.region_world(rect).getextrema())

    def pixel_is(self, x, y, rgb, tolerance=8):
        return all(abs(a - b) <= tolerance for a, b in zip(self.pixel_world(x, y), rgb))

    def window_image(self):
        w = self.window
        return self.image.crop((w.x, w.y, w.x + w.w, w.y + w.h))


# --- the session: one X server and the games on it -------------------------------------------

class Session:
    """An X server of a given screen size, a working folder, and the games started on them.

    The scenario's screenshot folder is emptied as the session starts: one session per name.
    x_server=False: no X server, and display stays None."""

    def __init__(self, scenario, screen=(1024, 768), depth=24, build_dir=None, x_server=True):
        self.scenario, self.screen, self.depth = scenario, tuple(screen), depth
        self.x_server = x_server
        self.build_dir = build_dir or BUILD_DIR
        self.executable = os.path.join(self.build_dir, "velmora-sudoku")
        self.data_dir = os.path.join(self.build_dir, "data")
        self.shots_dir = os.path.join(self.build_dir, "e2e-screenshots", scenario)
        self.display = None
        self.games = []
        self._shots = 0
        self.server = None
        self.work_dir = None
        self._old_sigterm = None

    # Screenshots are numbered across the session, in the order they were taken.
    def next_shot_path(self, name):
        self._shots += 1
        slug = re.sub(r"[^A-Za-z0-9]+", "-", name).strip("-").lower() or "shot"
        return os.path.join(self.shots_dir, "%02d-%s.png" % (self._shots, slug))

    def __enter__(self):
        if threading.current_thread() is threading.main_thread():
            self._old_sigterm = signal.signal(signal.SIGTERM, _sigterm_to_exit)
        try:
            missing = [t for t in TOOLS if self.x_server and not shutil.which(t)]
            if missing:
                raise HarnessError("missing %s: run scripts/setup" % ", ".join(missing))
            for path in (self.executable, self.data_dir):
                if not os.path.exists(path):
                    raise HarnessError("%s is missing: build first (make build)" % path)
            shutil.rmtree(self.shots_dir, ignore_errors=True)
            os.makedirs(self.shots_dir)
            work_root = os.path.join(self.build_dir, "e2e-work")
            os.makedirs(work_root, exist_ok=True)
            self.work_dir = tempfile.mkdtemp(prefix=self.scenario + "-", dir=work_root)
            if self.x_server:
                self._start_xvfb()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        for game in self.games:
            game.stop()
        if self.server:
            stop_group(self.server)
        if self.work_dir and not os.environ.get("VELMORA_E2E_KEEP"):
            shutil.rmtree(self.work_dir, ignore_errors=True)
        if self._old_sigterm is not None:
            signal.signal(signal.SIGTERM, self._old_sigterm)
            self._old_sigterm = None
        return False

    def kill_server(self):
        """Kills the session's X server, as a crash or the end of a desktop session would end it."""
        os.killpg(self.server.pid, signal.SIGKILL)
        self.server.wait(TOOL_TIMEOUT)

    def _start_xvfb(self):
        # -displayfd: the server takes the first free display number itself and writes it once it
        # accepts clients, so parallel sessions neither race for a number nor poll for readiness.
        log = open(os.path.join(self.shots_dir, "xvfb.log"), "wb")
        r, w = os.pipe()
        try:
            self.server = spawn(["Xvfb", "-displayfd", str(w), "-nolisten", "tcp", "-noreset",
                                "-screen", "0", "%dx%dx%d" % (self.screen + (self.depth,))],
                               pass_fds=(w,), stdout=log, stderr=subprocess.STDOUT)
        finally:
            os.close(w)
            log.close()
        try:
            number = self._read_display_number(r)
        finally:
            os.close(r)
        self.display = ":" + number

    def _read_display_number(self, fd):
        text, deadline = b"", time.monotonic() + TOOL_TIMEOUT
        while b"\n" not in text:
            remaining = deadline - time.monotonic()
            if remaining <= 0 or not select.select([fd], [], [], remaining)[0]:
                raise Timeout("Xvfb gave no display number within %d s" % TOOL_TIMEOUT)
            chunk = os.read(fd, 64)
            if not chunk:
                raise HarnessError("Xvfb did not start:\n" +
                                   _tail(os.path.join(self.shots_dir, "xvfb.log")))
            text += chunk
        return text.decode().strip()

    def _run_x(self, args):
        if not self.display:
            raise HarnessError("the session has no X server for %s" % args[0])
        try:
            return subprocess.run(args, env=dict(os.environ, DISPLAY=self.display),
                                  capture_output=True, timeout=TOOL_TIMEOUT, stdin=subprocess.DEVNULL)
        except subprocess.TimeoutExpired:
            raise Timeout("%s did not answer within %d s" % (" ".join(args), TOOL_TIMEOUT))

    def x_tool(self, *args, check=True):
        """Runs an X client on the session's display; returns its output."""
        args = [str(a) for a in args]
        r = self._run_x(args)
        if check and r.returncode != 0:
            raise HarnessError("%s failed with status %d: %s"
                               % (" ".join(args), r.returncode, r.stderr.decode(errors="replace")))
        return r.stdout.decode(errors="replace")

    def capture_screen(self):
        """The whole screen now, as an RGB image."""
        r = self._run_x(["import", "-window", "root", "-depth", "8", "ppm:-"])
        if r.returncode != 0 or not r.stdout:
            raise HarnessError("import failed: " + r.stderr.decode(errors="replace"))
        return Image.open(io.BytesIO(r.stdout)).convert("RGB")

    def start_game(self, *args, puzzles=None, data_files=None, settings=None, config_home=None, env=None,
                   closed_fds=()):
        """Starts the game with extra command-line args.

        puzzles: {difficulty: [(puzzle, solution), ...]} replaces those puzzle files (fixture.py).
        data_files: {name in data/: bytes, fixture.FIFO, or None to leave it out} replaces other data files.
        settings: {file name: bytes, or fixture.FIFO} written into the settings folder before the start.
        config_home: reuse an earlier game's XDG_CONFIG_HOME (game.config_home) instead of a fresh one.
        env: {name: value} set in the game's environment over the harness's own (another
        SDL_AUDIODRIVER, say).
        closed_fds: standard descriptors the game starts without (its log then misses them).
        """
        game = Game(self, len(self.games) + 1, args, puzzles, data_files, settings, config_home, env,
                    closed_fds)
        self.games.append(game)
        return game


def _sigterm_to_exit(signum, frame):
    raise SystemExit(128 + signum)


# --- one run of the game ---------------------------------------------------------------------

class Game:
    """One process of the game on a session's display, and the player's hands on it."""

    def __init__(self, session, number, args, puzzles, data_files, settings, config_home, extra_env,
                 closed_fds=()):
        self.session = session
        folder = os.path.join(session.work_dir, "game%d" % number)
        self.config_home = config_home or os.path.join(folder, "config")
        self.settings_dir = os.path.join(self.config_home, "Tandril Games", "Velmora Sudoku")
        os.makedirs(self.config_home, exist_ok=True)  # the settings folder is the game's to make
        if settings:
            os.makedirs(self.settings_dir, exist_ok=True)
        for name, data in (settings or {}).items():
            fixture.put_file(self.settings_path(name), data)
        exe = fixture.make_game_folder(os.path.join(folder, "app"), session.executable,
                                       session.data_dir, puzzles, data_files)
        home = os.path.join(folder, "home")  # were the game to ignore XDG_CONFIG_HOME
        os.makedirs(home)
        env = dict(os.environ, XDG_CONFIG_HOME=self.config_home, HOME=home, SDL_AUDIODRIVER="dummy")
        # No display but what the session has: SDL would draw as characters on a terminal instead.
        env.pop("SDL_VIDEODRIVER", None)
        env.pop("DISPLAY", None)
        if session.display:
            env["DISPLAY"] = session.display
        env.update(extra_env or {})
        # What the game says (stderr) and what it prints (stdout), apart: it should print nothing.
        self.log_path = os.path.join(session.shots_dir, "game%d.log" % number)
        self.stdout_path = os.path.join(session.shots_dir, "game%d.stdout" % number)
        self.window = None
        self._focused = None
        with open(self.log_path, "wb") as log, open(self.stdout_path, "wb") as out:
            self.started = time.monotonic()
            self.proc = spawn([exe] + [str(a) for a in args], closed_fds, cwd=folder, env=env,
                              stdout=out, stderr=log)

    @property
    def pid(self):
        return self.proc.pid

    def is_running(self):
        return self.proc.poll() is None

    def stop(self):
        return stop_group(self.proc)

    def has_ended(self, within):
        """Whether the game ends within so many seconds (no screenshot, no error if not)."""
        try:
            self.proc.wait(within)
            return True
        except subprocess.TimeoutExpired:
            return False

    def wait_exit(self, timeout=WAIT_TIMEOUT):
        """The exit status once the game has ended; Timeout if it is still running."""
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            self._save_failure("still running")
            raise Timeout("the game did not end within %.1f s" % timeout)

    def said(self):
        """What the game has said on stderr so far."""
        with open(self.log_path, errors="replace") as f:
            return f.read()

    def printed(self):
        """The bytes the game has printed on stdout so far."""
        with open(self.stdout_path, "rb") as f:
            return f.read()

    def _ended(self, doing):
        return HarnessError("the game ended with status %s %s; its output:\n%s"
                            % (self.proc.returncode, doing, _tail(self.log_path)))

    # --- waiting ---

    def wait_until(self, cond, timeout, what, interval=0.05):
        """wait_until for a condition on the running game: a screenshot on timeout, an error as
        soon as the game has ended."""
        def check():
            if not self.is_running():
                raise self._ended("while waiting for " + what)
            return cond()
        try:
            return wait_until(check, timeout, what, interval)
        except Timeout:
            self._save_failure("timeout " + what)
            raise

    def _save_failure(self, name):
        if self.session.display and self.is_running():
            try:
                self.screenshot(name)
            except HarnessError:
                pass

    def shown_window(self, size=None):
        """The game's window if it is on the screen (and of size (w, h), if given), else None."""
        w = self.find_window()
        return w if w and (size is None or w.size == tuple(size)) and self._viewable(w) else None

    def wait_window(self, timeout=WAIT_TIMEOUT, size=None):
        """Waits until the game's window is on the screen (of size (w, h) if given); returns it."""
        self.window = self.wait_until(lambda: self.shown_window(size), timeout, "the game window%s"
                                      % (" of %dx%d" % tuple(size) if size else ""))
        self._focus(self.window)
        return self.window

    def wait_not_black(self, rect, timeout, what):
        return self.wait_until(lambda: self.region_is_not_black(rect), timeout, what, interval=0.1)

    def wait_pixel(self, x, y, rgb, timeout, what, tolerance=8):
        return self.wait_until(lambda: self.pixel_is(x, y, rgb, tolerance), timeout, what,
                               interval=0.1)

    def wait_file(self, name, timeout=WAIT_TIMEOUT, changed_from=None):
        """The bytes of a settings file once it exists (and differs from changed_from, if given).
        The game replaces a file whole, through a temporary one, so what exists is complete."""
        def written():
            data = self.settings_file(name)
            return data if data is not None and data != changed_from else None
        what = "%s %s" % (name, "to change" if changed_from is not None else "to appear")
        try:
            return wait_until(written, timeout, what)
        except Timeout:
            self._save_failure("timeout " + what)
            raise

    # --- the window ---

    def find_window(self):
        return find_window(self.session.x_tool("xwininfo", "-root", "-tree"))

    def _viewable(self, window):
        info = self.session.x_tool("xwininfo", "-id", window.xid, check=False)
        return "IsViewable" in info

    def _focus(self, window):
        # Keys then reach the game wherever the pointer is; a window manager would do this.
        if self._focused != window.top:
            self.session.x_tool("xdotool", "windowfocus", window.top, check=False)
            self._focused = window.top

    def current_window(self):
        """The window as it is now: sizes and places change with full screen and Ctrl+Page Up."""
        if not self.is_running():
            raise self._ended("before the step")
        window = self.find_window()
        if window is None:
            raise HarnessError("the game has no window")
        self.window = window
        self._focus(window)
        return window

    def to_screen(self, x, y):
        return self.current_window().to_screen(x, y)

    # --- the player's hands ---

    def move_world(self, x, y):
        self.session.x_tool("xdotool", "mousemove", *self.to_screen(x, y))

    def click_world(self, x, y, button="left", repeat=1):
        self.session.x_tool("xdotool", "mousemove", *self.to_screen(x, y),
                            "click", "--repeat", repeat, "--delay", 80, BUTTONS[button])

    def drag_world(self, start, end, button="left", steps=10, step_delay=0.03):
        """Presses at start, moves to end in steps a frame or more apart, releases there."""
        window = self.current_window()
        xdo = self.session.x_tool
        xdo("xdotool", "mousemove", *window.to_screen(*start), "mousedown", BUTTONS[button])
        for i in range(1, steps + 1):
            time.sleep(step_delay)
            x = start[0] + (end[0] - start[0]) * i / steps
            y = start[1] + (end[1] - start[1]) * i / steps
            xdo("xdotool", "mousemove", *window.to_screen(x, y))
        xdo("xdotool", "mouseup", BUTTONS[button])

    def close_window(self):
        """The window's close button."""
        self.session.x_tool(sys.executable, CLOSE_TOOL, self.current_window().top)

    def key(self, *names, delay=40):
        """Presses and releases keys by X key name: "Escape", "Return", "ctrl+Prior" (Page Up),
        delay milliseconds apart."""
        self.current_window()
        self.session.x_tool("xdotool", "key", "--delay", delay, *names)

    def type_text(self, text):
        self.current_window()
        self.session.x_tool("xdotool", "type", "--delay", 40, "--", text)

    # --- what the player sees ---

    def capture(self):
        """A Shot of the screen now, for several checks on the same frame."""
        window = self.current_window()
        return Shot(self.session.capture_screen(), window)

    def screenshot(self, name):
        """Keeps the window's picture as NN-name.png for review; returns the Shot (None, and the
        whole screen kept, while there is no window)."""
        window = self.find_window()
        image = self.session.capture_screen()
        path = self.session.next_shot_path(name)
        if window:
            shot = Shot(image, window)
            shot.window_image().save(path)
            return shot
        image.save(path)
        return None

    def pixel_world(self, x, y):
        return self.capture().pixel_world(x, y)

    def pixel_is(self, x, y, rgb, tolerance=8):
        return self.capture().pixel_is(x, y, rgb, tolerance)

    def region_is_not_black(self, rect=WORLD_RECT, threshold=24):
        return self.capture().is_not_black(rect, threshold)

    # --- what the game writes ---

    def settings_path(self, name):
        return os.path.join(self.settings_dir, name)

    def settings_file(self, name):
        """The bytes of options.dat, highscores.dat or playerN.dat, or None while it is missing."""
        try:
            with open(self.settings_path(name), "rb") as f:
                return f.read()
        except FileNotFoundError:
            return None
