"""Measures the game as a player meets it, at both window sizes; a measuring script, not a test.

For each size it prints the time from start until a screen is ready, the CPU use of the game process
while it stands still (from /proc/<pid>/stat, as a percentage of one core), and its peak resident
memory (VmHWM from /proc/<pid>/status) after the screens have been visited; then the goals.

    /usr/bin/python3 tests/e2e/measure.py [--plan window] [--seconds 10] [--runs 3] [-- game args]

A plan says when the game is ready, which screens to visit and where to stand still; PLANS below
holds them. The finished game's plan is ready on the title screen, visits every screen and stands
still on the main menu. Ready times are as fine as one poll of the plan's condition: a few
milliseconds for a window, some 70 ms for a screenshot.
"""
import argparse
import os
import statistics
import sys
import time

import harness

SIZES = [  # (window, screen that gives it)
    ((1024, 768), (1280, 800)),  # a wide desktop: a 1024 x 768 window
    ((800, 600), (1024, 768)),
]
READY_TIMEOUT = 30
SETTLE = 1.0  # seconds between the last step and the measurement, for fades and the last frames


class Plan:
    """ready(game) -> true once the screen to time is shown; visit(game) goes through the screens;
    stand(game) brings the game to the screen that stands still."""

    def __init__(self, ready, visit=lambda game: None, stand=lambda game: None):
        self.ready, self.visit, self.stand = ready, visit, stand


PLANS = {
    "window": Plan(ready=lambda game: game.shown_window()),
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
        game = s.start_game(*args)
        game.wait_until(lambda: plan.ready(game), READY_TIMEOUT, "the ready screen", interval=0.005)
        ready = time.monotonic() - game.started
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
    return ready, cpu, memory, window


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--plan", choices=sorted(PLANS), default="window")
    parser.add_argument("--seconds", type=float, default=10, help="how long the game stands still")
    parser.add_argument("--runs", type=int, default=1, help="runs per size; the median ready time")
    parser.add_argument("args", nargs="*", help="the game's command line")
    opts = parser.parse_args()
    plan = PLANS[opts.plan]
    results = {}
    for window, screen in SIZES:
        runs = [measure_once(plan, window, screen, opts.seconds, opts.args) for _ in range(opts.runs)]
        ready = statistics.median(r[0] for r in runs)
        cpu = max(r[1] for r in runs)
        memory = max(r[2] for r in runs)
        results[window] = (ready, cpu, memory)
        got = "%dx%d window" % runs[0][3]
        if runs[0][3] != window:
            got += " (not %dx%d)" % window
        print("%s on a %dx%d screen: ready after %.3f s, %.2f %% of a core standing still for "
              "%g s, peak resident %.1f MB" % ((got,) + screen + (ready, cpu, opts.seconds, memory)))
    large, small = results[(1024, 768)], results[(800, 600)]
    goals = [
        ("under 2 % of a core standing still", all(r[1] < 2 for r in results.values())),
        ("ready within 1.5 s at 1024x768", large[0] <= 1.5),
        ("ready at 800x600 within 1.3 times 1024x768 (%.3f s)" % (1.3 * large[0]),
         small[0] <= 1.3 * large[0]),
        ("under 100 MB resident", all(r[2] < 100 for r in results.values())),
    ]
    for goal, met in goals:
        print("goal %-58s %s" % (goal, "met" if met else "MISSED"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
