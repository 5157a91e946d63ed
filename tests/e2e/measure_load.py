"""Measures how long the title screen takes from its coming in to being ready, at 800 x 600 and at
1024 x 768, and the ratio of the two; a measuring script, not a test.

    /usr/bin/python3 tests/e2e/measure_load.py [--runs 7] [-- game args]

The runs alternate between the sizes, so that a busy machine weighs on both alike. It prints each
run, the median at each size and the ratio of the medians against its goal (800 x 600 within 1.2
times 1024 x 768). A strip of the title's picture and the pointer are read straight from the X
server every few milliseconds: the title has come in from the first reading after which the strip
no longer changes (its fade from black is over), and it is ready when the game warps the pointer to
the middle of the world, which it does once every image and sound is loaded.
"""
import argparse
import ctypes
import statistics
import sys
import time

import harness

SIZES = [  # (window, screen that gives it)
    ((800, 600), (1024, 768)),
    ((1024, 768), (1280, 800)),
]
GOAL = 1.2
TIMEOUT = 30
POLL = 0.002
CORNER = (1, 1)               # where the pointer waits, away from the middle of either window
STRIP = (100, 100, 320, 8)    # a part of the title's picture that nothing covers (world units)
Z_PIXMAP = 2


class XImage(ctypes.Structure):  # the leading fields of Xlib's XImage, which are all that is read
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class Probe:
    """A connection of its own to the session's X server, for readings cheaper than a screenshot."""

    def __init__(self, display):
        x = self.x = ctypes.CDLL("libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XGetImage.restype = ctypes.POINTER(XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        x.XQueryPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 7
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = x.XOpenDisplay(display.encode())
        if not self.display:
            raise harness.HarnessError("cannot open the X display %s" % display)
        self.root = x.XDefaultRootWindow(self.display)

    def close(self):
        self.x.XCloseDisplay(self.display)

    def pixels(self, box):
        left, top, right, bottom = box
        image = self.x.XGetImage(self.display, self.root, left, top, right - left, bottom - top,
                                 ctypes.c_ulong(-1).value, Z_PIXMAP)
        if not image:
            raise harness.HarnessError("XGetImage failed")
        try:
            return ctypes.string_at(image.contents.data, image.contents.bytes_per_line * (bottom - top))
        finally:
            self.x.XDestroyImage(image)

    def pointer(self):
        root, child = ctypes.c_ulong(), ctypes.c_ulong()
        x, y, wx, wy, mask = ctypes.c_int(), ctypes.c_int(), ctypes.c_int(), ctypes.c_int(), ctypes.c_uint()
        self.x.XQueryPointer(self.display, self.root, ctypes.byref(root), ctypes.byref(child),
                             ctypes.byref(x), ctypes.byref(y), ctypes.byref(wx), ctypes.byref(wy),
                             ctypes.byref(mask))
        return x.value, y.value


def measure_once(window, screen, args):
    """Seconds from the title's coming in to its being ready."""
    with harness.Session("measure-load-%dx%d" % window, screen=screen) as s:
        game = s.start_game(*args)
        game.wait_window(timeout=TIMEOUT, size=window)
        s.x_tool("xdotool", "mousemove", *CORNER)
        where = game.current_window()
        strip, middle = where.box(STRIP), where.to_screen(512, 384)
        probe = Probe(s.display)
        try:
            readings = []  # (time, strip)
            deadline = time.monotonic() + TIMEOUT
            while probe.pointer() != middle:
                if time.monotonic() > deadline or not game.is_running():
                    raise harness.Timeout("the title was not ready within %d s" % TIMEOUT)
                readings.append((time.monotonic(), probe.pixels(strip)))
                time.sleep(POLL)
            ready = time.monotonic()
        finally:
            probe.close()
        game.screenshot("ready")
    final = readings[-1][1]
    came_in = ready
    for t, pixels in reversed(readings):
        if pixels != final:
            break
        came_in = t
    return ready - came_in


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runs", type=int, default=7, help="runs at each size")
    parser.add_argument("args", nargs="*", help="the game's command line")
    opts = parser.parse_args()
    times = {window: [] for window, _ in SIZES}
    for run in range(opts.runs):
        for window, screen in SIZES:
            t = measure_once(window, screen, opts.args)
            times[window].append(t)
            print("run %d, %dx%d: %.3f s from the title's coming in to ready" % ((run + 1,) + window + (t,)))
            sys.stdout.flush()
    small, large = (statistics.median(times[w]) for w, _ in SIZES)
    print("median: %.3f s at 800x600, %.3f s at 1024x768" % (small, large))
    ratio = small / large
    print("ratio 800x600 / 1024x768: %.2f (goal <= %.1f) %s"
          % (ratio, GOAL, "met" if ratio <= GOAL else "MISSED"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
