"""Measures the game as a player meets it, at both window sizes; a measuring script, not a test.

For each size it prints the time from start until a screen is ready, the CPU use of the game process
while it stands still (from /proc/<pid>/stat, as a percentage of one core), and its peak resident
memory (VmHWM from /proc/<pid>/status) after the screens have been visited; then the goals.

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


class Plan:
    """ready(game) -> true once the screen to time is shown; visit(game) goes through the screens;
    stand(game) brings the game to the screen that stands still; came_in(game) -> true once the
    ready screen has come in, before it is ready (None: not timed); start: keywords of
    Session.start_game."""

    def __init__(self, ready, visit=lambda game: None, stand=lambda game: None, came_in=None,
                 start=None):
        self.ready, self.visit, self.stand, self.came_in = ready, visit, stand, came_in
        self.start = start or {}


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
                 start=dict(puzzles={0: [(fixture.PUZZLE, fixture.SOLUTION)]})),
}


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()  # the command name may hold spaces
    # utime and stime, the 14th and 15th fields, count every thread in clock ticks.
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def peak_resident_mb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) * 1024 / 1e6
    raise harness.HarnessError("no VmHWM for process %d" % pid)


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
        before, start = cpu_seconds(game.pid), time.monotonic()
        time.sleep(seconds)
        cpu = 100 * (cpu_seconds(game.pid) - before) / (time.monotonic() - start)
        memory = peak_resident_mb(game.pid)
        game.screenshot("stood-still")
        if not game.is_running():
            raise harness.HarnessError("the game ended while it was measured")
    return ready, cpu, memory, window, loading


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--plan", choices=sorted(PLANS), default="game")
    parser.add_argument("--seconds", type=float, default=10, help="how long the game stands still")
    parser.add_argument("--runs", type=int, default=1, help="runs per size; the median ready time")
    parser.add_argument("args", nargs="*", help="the game's command line")
    opts = parser.parse_args()
    plan = PLANS[opts.plan]
    results = {}
    for window, screen in SIZES:
        runs = [measure_once(plan, window, screen, opts.seconds, opts.args) for _ in range(opts.runs)]
        ready = statistics.median(r[0] for r in runs)
        loading = statistics.median(r[4] for r in runs) if plan.came_in else None
        cpu = max(r[1] for r in runs)
        memory = max(r[2] for r in runs)
        results[window] = (ready if loading is None else loading, cpu, memory)
        got = "%dx%d window" % runs[0][3]
        if runs[0][3] != window:
            got += " (not %dx%d)" % window
        after = "" if loading is None else " (%.3f s after the screen came in)" % loading
        print("%s on a %dx%d screen: ready after %.3f s%s, %.2f %% of a core standing still for "
              "%g s, peak resident %.1f MB"
              % ((got,) + screen + (ready, after, cpu, opts.seconds, memory)))
    large, small = results[(1024, 768)], results[(800, 600)]
    # A screen that comes in after one of fixed length (the splash) is timed from its coming in.
    timed = "ready" if not plan.came_in else "ready after coming in"
    goals = [
        ("under 2 % of a core standing still", all(r[1] < 2 for r in results.values())),
        ("%s within 1.5 s at 1024x768" % timed, large[0] <= 1.5),
        ("%s at 800x600 within 1.3 times 1024x768 (%.3f s)" % (timed, 1.3 * large[0]),
         small[0] <= 1.3 * large[0]),
        ("under 100 MB resident", all(r[2] < 100 for r in results.values())),
    ]
    for goal, met in goals:
        print("goal %-58s %s" % (goal, "met" if met else "MISSED"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
