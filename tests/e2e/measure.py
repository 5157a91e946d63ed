"""Measures the game as a player meets it, at both window sizes; a measuring script, not a test.

For each size it prints the time from start until a screen is ready, the CPU use of the game process
while it stands still and while the pointer rests on a particle button (from /proc/<pid>/stat, as a
percentage of one core), and its peak resident memory (VmHWM from /proc/<pid>/status) after the
screens have been visited; then the goals. In the same run and on the same X server, the bare SDL
loops (frame/benchmarks/bare_sdl_loop, paced as the game's frames are) give the yardsticks: the still
game against a loop that only polls events, the hovered button against one that blits an opaque
picture of the loader's format over the whole screen and updates all of it every frame. Each figure is the median over the runs.

    /usr/bin/python3 tests/e2e/measure.py [--plan game] [--seconds 10] [--runs 3] [-- game args]

A plan says when the game is ready, which screens to visit and where to stand still; PLANS below
holds them. The finished game's plan, --plan game, is ready once the title screen has loaded its
images and shows "click to begin", visits every screen with a solved puzzle, and stands still on the
main menu; since the title comes in only after the splash's fixed three seconds and a fade, it also
prints, and holds to the goals, the time from the title's coming in to its being ready. Ready times
are as fine as one poll of the plan's condition: a few milliseconds for a window, some 70 ms for a
screenshot.
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

from PIL import ImageChops

import fixture
import harness
import pictures
import steps

SIZES = [  # (window, screen that gives it)
    ((1024, 768), (1280, 800)),  # a wide desktop: a 1024 x 768 window
    ((800, 600), (1024, 768)),
]
READY_TIMEOUT = steps.FIRST_TIMEOUT
SETTLE = 1.0  # seconds between the last step and the measurement, and between captures that find it still
HOVERED = steps.MAIN_MENU["play"]  # a particle button of the main menu, glowing and sparking
PEER = os.path.join(harness.BUILD_DIR, "frame", "bare_sdl_loop")
PEER_CAPTION = "bare SDL loop"
PEER_TIMEOUT = 15  # seconds for the bare loop's window to come up


class Plan:
    """ready(game) -> true once the screen to time is shown; visit(game) goes through the screens;
    stand(game) brings the game to the screen that stands still; came_in(game) -> true once the
    ready screen has come in, before it is ready (None: not timed); start: keywords of
    Session.start_game."""

    def __init__(self, ready, visit=lambda game: None, stand=lambda game: None, came_in=None,
                 start=None, hover=None):
        self.ready, self.visit, self.stand, self.came_in = ready, visit, stand, came_in
        self.start = start or {}
        self.hover = hover  # hover(game) rests the pointer on a particle button (None: not measured)


def showing(screen):
    """A condition: the game's window is up and shows the screen."""
    return lambda game: game.shown_window() and steps.shows(game.capture(), screen)


def visit_every_screen(game):
    """From the ready title of a first run through every screen, a solved puzzle and its
    celebration included, back to the main menu."""
    steps.name_new_player(game, "ann")
    for button, screen in [("options", "options"), ("high scores", "high scores"),
                           ("help", "how to play"), ("change player", "choose player")]:
        steps.click_to(game, steps.MAIN_MENU[button], screen)
        steps.key_to(game, "Escape", "main menu")
    steps.click_to(game, steps.MAIN_MENU["play"], "choose difficulty")
    steps.click_to(game, steps.BACK_BUTTON, "how to play")
    steps.click_to(game, steps.BACK_BUTTON, "game")
    steps.type_solution(game, fixture.PUZZLE, fixture.SOLUTION)
    # The butterflies fly once the celebration's button shows.
    steps.arrive(game, "celebration", what="the celebration's button",
                 also=lambda s: pictures.shows(s, ".i/game/congrats2.png", (312, 429)))
    steps.click_to(game, (512, 600), "game")
    steps.click_to(game, steps.GAME_BUTTONS["main menu"], "main menu")


def stand_still(game):
    """Rests the pointer and waits until the picture stays the same: every glow and fade over."""
    steps.rest(game)

    def still():
        before = game.capture().window_image()
        time.sleep(SETTLE)
        return ImageChops.difference(before, game.capture().window_image()).getbbox() is None
    game.wait_until(still, READY_TIMEOUT, "the picture to stand still")


PLANS = {
    "window": Plan(ready=lambda game: game.shown_window()),
    # Ready when the title has loaded everything: it then shows the pointer and the pulsing
    # click-to-begin picture. It comes in after the splash's three seconds and a fade.
    "game": Plan(ready=showing("title ready"), came_in=showing("title"),
                 visit=visit_every_screen, stand=stand_still,
                 start=dict(puzzles={0: [(fixture.PUZZLE, fixture.SOLUTION)]}),
                 hover=lambda game: game.move_world(*HOVERED)),
}


def cpu_seconds(pid, thread=None):
    """CPU seconds of the process, or of one of its threads."""
    path = "/proc/%d/stat" % pid if thread is None else "/proc/%d/task/%d/stat" % (pid, thread)
    with open(path) as f:
        fields = f.read().rsplit(")", 1)[1].split()  # the command name may hold spaces
    # utime and stime, the 14th and 15th fields, in clock ticks; a process's count every thread.
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class Cpu:
    """CPU use over a span, in per cent of one core: the whole process, and its main thread, which
    runs the frame loop (the other is the sound mixer's)."""

    def __init__(self, pid, seconds):
        before, main_before, start = cpu_seconds(pid), cpu_seconds(pid, pid), time.monotonic()
        time.sleep(seconds)
        span = time.monotonic() - start
        self.process = 100 * (cpu_seconds(pid) - before) / span
        self.main = 100 * (cpu_seconds(pid, pid) - main_before) / span


def peer_cpu(session, mode, window_size, seconds):
    """The CPU use of the bare SDL loop in mode "idle" or "blit" in a window of that size."""
    if not os.path.exists(PEER):
        raise harness.HarnessError("%s is missing: build first (make build)" % PEER)
    log = open(os.path.join(session.shots_dir, "bare-%s.log" % mode), "wb")
    proc = harness.spawn([PEER, mode] + [str(v) for v in window_size], stdout=log,
                         stderr=subprocess.STDOUT, env=dict(os.environ, DISPLAY=session.display))
    log.close()
    try:
        def shown():
            if proc.poll() is not None:
                raise harness.HarnessError("the bare SDL loop ended with status %s" % proc.returncode)
            w = harness.find_window(session.x_tool("xwininfo", "-root", "-tree"), PEER_CAPTION)
            return w and "IsViewable" in session.x_tool("xwininfo", "-id", w.xid, check=False)
        harness.wait_until(shown, PEER_TIMEOUT, "the bare SDL loop's window")
        time.sleep(SETTLE)
        cpu = Cpu(proc.pid, seconds).process
        if proc.poll() is not None:
            raise harness.HarnessError("the bare SDL loop ended while it was measured")
        return cpu
    finally:
        harness.stop_group(proc)


def peak_resident_mb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) * 1024 / 1e6
    raise harness.HarnessError("no VmHWM for process %d" % pid)


class Run:
    """One run's figures: seconds to ready (and from coming in, or None), the window size, peak MB,
    the game's Cpu standing still and hovered (or None), and the bare loops' CPU in per cent."""

    def __init__(self, **figures):
        self.__dict__.update(figures)


def report_cpu(what, pairs, bare_name):
    """Prints the medians of the game's CPU and of its ratios to a bare loop's, from the (Cpu, bare
    loop's per cent) of each run; returns the median ratio of the whole process."""
    def median(figure):
        return statistics.median(figure(cpu, bare) for cpu, bare in pairs)

    def ratio(part):
        return median(lambda cpu, bare: part(cpu) / bare if bare else float("inf"))
    process = ratio(lambda cpu: cpu.process)
    print("    %s: %.2f %% of a core, %.2f times the bare loop that %s (%.2f %%); the frame loop's "
          "thread %.2f %%, %.2f times"
          % (what, median(lambda cpu, bare: cpu.process), process, bare_name,
             median(lambda cpu, bare: bare), median(lambda cpu, bare: cpu.main),
             ratio(lambda cpu: cpu.main)))
    return process


def measure_once(plan, window_size, screen, seconds, args):
    name = "measure-%dx%d" % window_size
    with harness.Session(name, screen=screen) as s:
        game = s.start_game(*args, **plan.start)
        came_in = []

        def ready_now():
            if plan.came_in and not came_in and plan.came_in(game):
                came_in.append(time.monotonic())
            return plan.ready(game)
        game.wait_until(ready_now, READY_TIMEOUT, "the ready screen", interval=0.005)
        now = time.monotonic()
        ready = now - game.started
        loading = now - came_in[0] if came_in else None
        window = game.current_window().size
        game.screenshot("ready")
        plan.visit(game)
        plan.stand(game)
        time.sleep(SETTLE)
        still = Cpu(game.pid, seconds)
        game.screenshot("stood-still")
        hovered = None
        if plan.hover:
            plan.hover(game)
            time.sleep(SETTLE)
            hovered = Cpu(game.pid, seconds)
            game.screenshot("hovered")
        memory = peak_resident_mb(game.pid)
        if not game.is_running():
            raise harness.HarnessError("the game ended while it was measured")
        game.stop()
        # The yardsticks on the same X server, with the game gone.
        idle = peer_cpu(s, "idle", window, seconds)
        blit = peer_cpu(s, "blit", window, seconds) if plan.hover else None
    return Run(ready=ready, loading=loading, window=window, memory=memory, still=still,
               hovered=hovered, idle=idle, blit=blit)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--plan", choices=sorted(PLANS), default="game")
    parser.add_argument("--seconds", type=float, default=10, help="how long the game stands still")
    parser.add_argument("--runs", type=int, default=1, help="runs per size; the median of each figure")
    parser.add_argument("args", nargs="*", help="the game's command line")
    opts = parser.parse_args()
    plan = PLANS[opts.plan]
    results = {}
    for window, screen in SIZES:
        runs = [measure_once(plan, window, screen, opts.seconds, opts.args) for _ in range(opts.runs)]

        def median(figure):
            return statistics.median(figure(r) for r in runs)
        ready = median(lambda r: r.ready)
        loading = median(lambda r: r.loading) if plan.came_in else None
        memory = max(r.memory for r in runs)
        got = "%dx%d window" % runs[0].window
        if runs[0].window != window:
            got += " (not %dx%d)" % window
        after = "" if loading is None else " (%.3f s after the screen came in)" % loading
        print("%s on a %dx%d screen: ready after %.3f s%s, peak resident %.1f MB; over %g s:"
              % ((got,) + screen + (ready, after, memory, opts.seconds)))
        still = report_cpu("standing still", [(r.still, r.idle) for r in runs], "polls events")
        hovered = None
        if plan.hover:
            hovered = report_cpu("pointer on a particle button", [(r.hovered, r.blit) for r in runs],
                                 "blits the whole screen")
        results[window] = (ready if loading is None else loading,
                           median(lambda r: r.still.process), memory, still, hovered)
    large, small = results[(1024, 768)], results[(800, 600)]
    # A screen that comes in after one of fixed length (the splash) is timed from its coming in.
    timed = "ready" if not plan.came_in else "ready after coming in"
    goals = [
        ("under 2 % of a core standing still", all(r[1] < 2 for r in results.values())),
        ("standing still within 1.3 times the bare idle loop",
         all(r[3] <= 1.3 for r in results.values())),
        ("%s within 1.5 s at 1024x768" % timed, large[0] <= 1.5),
        ("%s at 800x600 within 1.3 times 1024x768 (%.3f s)" % (timed, 1.3 * large[0]),
         small[0] <= 1.3 * large[0]),
        ("under 100 MB resident", all(r[2] < 100 for r in results.values())),
    ]
    if plan.hover:
        goals.insert(2, ("a hovered button within 0.35 times the bare blitting loop",
                         all(r[4] <= 0.35 for r in results.values())))
    for goal, met in goals:
        print("goal %-58s %s" % (goal, "met" if met else "MISSED"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
