"""Tests of the whole-program harness: puzzle files, game folders, screen geometry, and that it
never leaves a process behind."""
import os
import signal
import shutil
import subprocess
import sys
import tempfile
import unittest

import fixture
import harness

PUZZLE, SOLUTION = fixture.PUZZLE, fixture.SOLUTION


class PuzzleFileTest(unittest.TestCase):
    def test_header_and_records_row_by_row(self):
        data = fixture.puzzle_file_bytes([(PUZZLE, SOLUTION), ([0] * 81, SOLUTION)])
        self.assertEqual(data[:12], bytes.fromhex("3BF7CBC8 00000000 00000002"))
        self.assertEqual(len(data), 12 + 2 * 162)
        first = data[12:12 + 162]
        self.assertEqual(list(first[:10]), [5, 3, 0, 0, 7, 0, 0, 0, 0, 6])  # row 0, then row 1
        self.assertEqual(first[81:], bytes(int(c) for c in SOLUTION))
        self.assertEqual(data[174:174 + 81], bytes(81))  # record 1 starts at byte 174

    def test_bad_grids_are_refused(self):
        for puzzle, solution in [(PUZZLE[:80], SOLUTION),       # a cell short
                                 (PUZZLE, SOLUTION[:80] + "."),  # a solution with a hole
                                 (PUZZLE[:80] + "x", SOLUTION),
                                 ([10] + [0] * 80, SOLUTION)]:
            with self.assertRaises(ValueError):
                fixture.puzzle_file_bytes([(puzzle, solution)])


class GameFolderTest(unittest.TestCase):
    def test_replaced_puzzle_file_beside_links_to_the_built_ones(self):
        with tempfile.TemporaryDirectory() as tmp:
            build = os.path.join(tmp, "build")
            os.makedirs(os.path.join(build, "data"))
            for name in ("q.dat", "0.dat", "1.dat", "2.dat", "3.dat"):
                with open(os.path.join(build, "data", name), "wb") as f:
                    f.write(name.encode())
            exe = os.path.join(build, "velmora-sudoku")
            with open(exe, "wb") as f:
                f.write(b"#!")
            game_exe = fixture.make_game_folder(os.path.join(tmp, "app"), exe,
                                                os.path.join(build, "data"),
                                                {2: [(PUZZLE, SOLUTION)]}, {"1.dat": b"cut"})
            data = os.path.join(tmp, "app", "data")
            self.assertFalse(os.path.islink(game_exe))
            self.assertEqual(sorted(os.listdir(data)), ["0.dat", "1.dat", "2.dat", "3.dat", "q.dat"])
            with open(os.path.join(data, "2.dat"), "rb") as f:
                self.assertEqual(f.read(), fixture.puzzle_file_bytes([(PUZZLE, SOLUTION)]))
            with open(os.path.join(data, "1.dat"), "rb") as f:
                self.assertEqual(f.read(), b"cut")
            fixture.make_game_folder(os.path.join(tmp, "nopack"), exe, os.path.join(build, "data"),
                                     files={"q.dat": None})
            self.assertNotIn("q.dat", os.listdir(os.path.join(tmp, "nopack", "data")))
            for name in ("q.dat", "0.dat", "3.dat"):
                self.assertEqual(os.readlink(os.path.join(data, name)),
                                 os.path.join(build, "data", name))
            with self.assertRaises(ValueError):
                fixture.make_game_folder(os.path.join(tmp, "bad"), exe,
                                         os.path.join(build, "data"), {4: []})


class GeometryTest(unittest.TestCase):
    def test_world_to_screen(self):
        small = harness.Window("0x1", "0x2", 112, 84, 800, 600)  # centred on 1024 x 768
        large = harness.Window("0x1", "0x2", 128, 16, 1024, 768)
        for window, world, screen in [
                (small, (0, 0), (112, 84)), (small, (16, 100), (112 + 13, 84 + 78)),
                (small, (1023, 767), (112 + 799, 84 + 599)), (small, (1024, 768), (912, 684)),
                (large, (16, 100), (144, 116)), (large, (1023, 767), (1151, 783))]:
            self.assertEqual(window.to_screen(*world), screen, (window, world))
        self.assertEqual(small.box((0, 0, 1024, 768)), (112, 84, 912, 684))
        self.assertEqual(small.box((2, 0, 0, 0)), (114, 84, 115, 85))  # never empty

    WINDOWED = """
xwininfo: Window id: 0x50d (the root window) (has no name)

  Root window id: 0x50d (the root window) (has no name)
  Parent window id: 0x0 (none)
     2 children:
     0x200002 (has no name): ()  1x1+0+0  +0+0
     0x200003 "Tandril Games - Velmora Sudoku!": ("velmora-sudoku" "velmora-sudoku")  800x600+112+84  +112+84
        1 child:
        0x20000d (has no name): ()  800x600+0+0  +112+84
"""
    FULL_SCREEN = """
     2 children:
     0x200002 (has no name): ()  1280x800+0+0  +0+0
        1 child:
        0x20000d (has no name): ()  1024x768+128+16  +128+16
     0x200003 "Tandril Games - Velmora Sudoku!": ("velmora-sudoku" "velmora-sudoku")  1024x768+0+0  +0+0
"""

    def test_find_window_windowed_full_screen_and_not_yet(self):
        w = harness.find_window(self.WINDOWED)
        self.assertEqual((w.xid, w.top, w.x, w.y, w.size), ("0x20000d", "0x200003", 112, 84, (800, 600)))
        w = harness.find_window(self.FULL_SCREEN)
        self.assertEqual((w.xid, w.top, w.x, w.y, w.size), ("0x20000d", "0x200002", 128, 16, (1024, 768)))
        self.assertIsNone(harness.find_window(self.WINDOWED.replace("Velmora", "Other")))
        self.assertIsNone(harness.find_window(""))


def gone(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "Z"
    except FileNotFoundError:
        return True


class CleanupTest(unittest.TestCase):
    def test_a_failed_step_stops_the_game_and_the_server(self):
        with self.assertRaises(harness.Timeout):
            with harness.Session("harness-cleanup") as s:
                game = s.start_game("-A")
                game.wait_window()
                pids = [game.pid, s.server.pid]
                work = s.work_dir
                game.wait_pixel(0, 0, (255, 0, 255), timeout=0.5, what="a magenta corner")
        self.assertTrue(all(gone(p) for p in pids), pids)
        self.assertFalse(os.path.exists(work))
        self.assertIn("01-timeout-a-magenta-corner.png", os.listdir(s.shots_dir))

    def test_a_wait_on_an_ended_game_fails_at_once(self):
        with harness.Session("harness-ended") as s:
            game = s.start_game("-A")
            game.wait_window()
            game.stop()
            with self.assertRaisesRegex(harness.HarnessError, "ended"):
                game.wait_not_black((0, 0, 100, 100), timeout=60, what="a picture")

    def test_a_killed_harness_takes_its_processes_along(self):
        here = os.path.dirname(os.path.abspath(__file__))
        with subprocess.Popen(
                [sys.executable, "-c",
                 "import harness, time\n"
                 "with harness.Session('harness-killed') as s:\n"
                 "    g = s.start_game('-A'); g.wait_window()\n"
                 "    print(g.pid, s.server.pid, s.work_dir, flush=True); time.sleep(60)\n"],
                cwd=here, stdout=subprocess.PIPE, text=True) as child:
            try:
                said = child.stdout.readline().split()
            finally:
                child.send_signal(signal.SIGKILL)
                child.wait(harness.WAIT_TIMEOUT)
        self.assertEqual(len(said), 3, said)
        shutil.rmtree(said[2])  # the work folder that the killed harness could not remove
        pids = [int(p) for p in said[:2]]
        harness.wait_until(lambda: all(gone(p) for p in pids), harness.WAIT_TIMEOUT, "the orphans to die")


if __name__ == "__main__":
    unittest.main()
